#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace clv {

// "Analysis Options": the current project's solution tolerance, target
// factor on the loads, artificial cohesion and automatic-adequacy flag.
// The values live in the project; the dialog keeps none of its own, is
// filled each time it is shown and writes only on OK.
class AnalysisOptions : public QDialog {
    Q_OBJECT

public:
    explicit AnalysisOptions(QWidget* parent = nullptr);
    ~AnalysisOptions() override;

    // The widgets of the form, by their object names.
    struct Ui {
        QStackedWidget* stackedWidget = nullptr;
        QLineEdit* lineEditStrengthTolerance = nullptr;
        QLineEdit* lineEditTargetFactor = nullptr;
        QLineEdit* lineEditArtificialCoh = nullptr;
        QCheckBox* checkBoxUserAdequacy = nullptr;
        QPushButton* pushButtonAdvanced = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
        QPushButton* resetButton = nullptr;
    };
    const Ui& form() const { return *ui; }

    // Fills the fields from the current project and shows the standard view,
    // without blocking.
    virtual void showOptions();

public slots:
    // Standard view (the tolerance alone) and advanced view in turn.
    virtual void toggleAdvanced();
    // The fields into the current project: tolerance, target factor,
    // cohesion, then the flag. A field holding text that is not a number
    // writes nothing and says so in the output; an empty one stores 0.
    virtual void applySettings();
    // The values of a new project into the fields; the project keeps its own.
    virtual void resetUi();

private:
    void setupUi();

    Ui* ui;
};

} // namespace clv
