#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace clf {
class ReportOptionsData;
}

namespace lo {

class ReportOptionsData;

// "Report Options": the scenario a report is about and the sections it
// holds. Edits the report's options object in place, on OK only; OK also
// moves the window's scenario tabs to the chosen scenario.
class ReportOptionsDialog : public QDialog {
    Q_OBJECT

public:
    // The options must be the layer's (lo::ReportOptionsData).
    explicit ReportOptionsDialog(clf::ReportOptionsData* options, QWidget* parent = nullptr);
    ~ReportOptionsDialog() override;

    // Makes the layer's reports ask this dialog, parented to the main window.
    static void install();

    // The widgets of the form, by their object names.
    struct Ui {
        QComboBox* _scenarioComboBox = nullptr;
        QGroupBox* groupBox = nullptr;
        QCheckBox* _showVerboseCheckBox = nullptr;
        QCheckBox* _showSummaryCheckBox = nullptr;
        QCheckBox* _showGeometryCheckBox = nullptr;
        QCheckBox* _showWaterCheckBox = nullptr;
        QCheckBox* _showMaterialsCheckBox = nullptr;
        QCheckBox* _showPartialFactorsCheckBox = nullptr;
        QCheckBox* _showLoadsCheckBox = nullptr;
        QCheckBox* _showFreeBodyDiagramsCheckBox = nullptr;
        QLabel* _comment = nullptr;
        QPushButton* buttonOk = nullptr;
        QPushButton* buttonCancel = nullptr;
    };
    const Ui& form() const { return ui; }

    // The scenarios with their critical and current marks, and the flags.
    void loadOptions();

private slots:
    void applyChanges();
    void cancelChanges();
    // The free-body box's caption, state and footnote for the scenario.
    void checkFreeBodiesCount();

private:
    void setupUi();

    Ui ui;
    ReportOptionsData* options_;
};

} // namespace lo
