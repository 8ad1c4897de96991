#pragma once

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace clf {
class TestInformation;
}

namespace clv {

// "Test Information": describes a project file as a regression test (when
// and where it runs, the accepted answer with its tolerance, the online
// page it belongs to, comments and temperature checks at picked points).
// It edits the record it is given, else the current project's; OK writes
// every field back, Cancel leaves the record as it was.
class TestInformation : public QDialog {
    Q_OBJECT

public:
    // Shown window-modal at once; the opener may exec() it.
    explicit TestInformation(QWidget* parent = nullptr, clf::TestInformation* record = nullptr);
    ~TestInformation() override;

    // The open dialog, which a picked point is delivered to; null after
    // save or cancel.
    static TestInformation* current;

    // The widgets of the form, by their object names.
    struct Ui {
        QComboBox* frequent = nullptr;
        QComboBox* mode = nullptr;
        QComboBox* platform = nullptr;
        QComboBox* arch = nullptr;
        QLineEdit* answerAccepted = nullptr;
        QLineEdit* answerTol = nullptr;
        QPlainTextEdit* comments = nullptr;
        QGroupBox* moreGroupBox = nullptr;
        QPlainTextEdit* morePlainText = nullptr;
        QPushButton* pickPoint = nullptr;
        QCheckBox* failOnDiagnosticWarning = nullptr;
        QGroupBox* onlineGroup = nullptr;
        QLineEdit* testName = nullptr;
        QLineEdit* answerTheory = nullptr;
        QLineEdit* discrepancy = nullptr;
        QLineEdit* section = nullptr;
        QLineEdit* subsection = nullptr;
        QPlainTextEdit* projectComments = nullptr;
        QDialogButtonBox* saveCancelBox = nullptr;
    };
    const Ui& form() const { return ui; }
    clf::TestInformation* record() const { return record_; }

    // After a pick in the viewer (the Escape key): shows the dialog again
    // and appends the picked point's temperature test, or warns when the
    // viewer's texts hold no temperature. Nothing while the dialog is shown.
    virtual void pickedPointReady();
    // True when every line under "More tests" (empty ones included) is a
    // temperature test, or the group is unchecked.
    virtual bool validateTemperatureTests();

public slots:
    virtual void save();
    virtual void cancel();
    // |theory - accepted| / theory x 100, one decimal.
    virtual void calcDiscrepancy();
    // Hides the dialog until a point is picked in the viewer.
    virtual void pickPoint();

private:
    void setupUi();
    void retranslateUi();
    void fill();

    Ui ui;
    clf::TestInformation* record_ = nullptr;
    // The record of a dialog opened with no project and no record.
    std::unique_ptr<clf::TestInformation> ownRecord;
};

} // namespace clv
