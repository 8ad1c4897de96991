#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QCheckBox;

namespace lo {

// "Solve", the preferences page of the pre-solve diagnostics, the solver's
// output, the animation after a solve and (in the product only) the
// animation camera. A threshold of 0 target nodes means no animation after
// a solve; "animateAfterSolve" itself is always written as true.
class PreferencesSolveTab : public QWidget {
    Q_OBJECT

public:
    explicit PreferencesSolveTab(QWidget* parent = nullptr);

    // 0 until loaded in the product; then 1 the default animation camera,
    // 2 the user's.
    int cameraMode() const { return cameraMode_; }

    // The controls from the settings (not the camera choice: see
    // loadCamera).
    void loadSettings();
    // In the product, the stored camera choice.
    void loadCamera();
    // The page's settings, cached and written key by key.
    void applySettings();
    // In the product: the default camera, or the 3D view's orientation now.
    void applyCamera();
    // The animate choice with its field enabled (the count stays).
    void resetSettings();

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* presolveBox = nullptr;
        QLabel* diagnosticLabel = nullptr;
        QComboBox* comboBoxWarningLevel = nullptr;
        QGroupBox* solverOptionsBox = nullptr;
        QLabel* precisionLabel = nullptr;
        QSpinBox* precisionSpinBox = nullptr;
        QCheckBox* checkBoxDisplayIteration = nullptr;
        QCheckBox* checkBoxDisplayScaling = nullptr;
        QGroupBox* groupBoxAnimation = nullptr;
        QRadioButton* radioButtonAnimate = nullptr;
        QLineEdit* lineEditAnimateNodesNum = nullptr;
        QLabel* targetNodesLabel = nullptr;
        QRadioButton* radioButtonDontAnimate = nullptr;
        QGroupBox* groupBoxCamera = nullptr;
        QLabel* label = nullptr;
        QLineEdit* cameraLineEdit = nullptr;
        QPushButton* pushButtonCameraSet = nullptr;
        QPushButton* pushButtonCameraReset = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // "1000" into the node count with the animate choice, else "0".
    void toggleAnimate();
    void defaultCamera();
    void userCamera();
    // The colour dialog over the layer's connection colour: a chosen colour
    // gives its red, green and blue (the opacity stays).
    void connectionColor();

private:
    void setupUi();
    void retranslateUi();

    Ui ui;
    int cameraMode_ = 0;
};

} // namespace lo
