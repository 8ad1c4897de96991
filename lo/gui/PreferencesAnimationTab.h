#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace lo {

// "Export", the preferences page of the width of exported images and
// animation frames and of the frames an animation holds. The product shows
// the width only; its hidden frame choices are loaded and written back as
// they were. A width that is no whole number from 100 to 2400 pixels is not
// stored: the image writer keeps the last good one.
class PreferencesAnimationTab : public QWidget {
    Q_OBJECT

public:
    explicit PreferencesAnimationTab(QWidget* parent = nullptr);

    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 2400;
    // The stored "exportedImageWidth"; 800 when the store holds no number.
    static int storedWidth();

    // The controls from the settings.
    void loadSettings();

    // The widgets of the form, named after what they show; their object names
    // stay the form's own, numbered ones ("label_2") among them.
    struct Ui {
        QGroupBox* groupBox = nullptr;
        QLabel* widthLabel = nullptr;
        QLineEdit* imageSizeEdit = nullptr;
        QGroupBox* groupBoxAnimation = nullptr;
        QCheckBox* initialProject = nullptr;
        QCheckBox* nodesBox = nullptr;
        QCheckBox* interimSolution = nullptr;
        QCheckBox* finalSolution = nullptr;
        QCheckBox* deformationAnimationBox = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // The frame choices, "saveAllFrames" off, and a changed width (with a
    // warning while the project is locked: it shows from the next solve).
    void applySettings();

private:
    void setupUi();
    void retranslateUi();

    Ui ui;
};

} // namespace lo
