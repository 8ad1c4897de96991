#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace clv {

// The welcome dialog at start: a new project, an existing one, or one of
// the recent files, and whether to show the dialog next time. It only
// collects the choice; the main form acts on it (its OK button and a
// double-click on a row).
class StartUpDialog : public QDialog {
    Q_OBJECT

public:
    explicit StartUpDialog(QWidget* parent);
    ~StartUpDialog() override;

    // The widgets of the form, by their object names.
    struct Ui {
        QLabel* headerImage = nullptr;
        QGroupBox* whatToDoGroupBox = nullptr;
        QRadioButton* newProjectRadioButton = nullptr;
        QRadioButton* openProjectRadioButton = nullptr;
        QRadioButton* openRecentFileRadioButton = nullptr;
        QListWidget* recentFilesListWidget = nullptr;
        QCheckBox* showDlgCheckBox = nullptr;
        QPushButton* okButton = nullptr;
        QPushButton* cancelButton = nullptr;
    };
    const Ui& form() const { return *ui; }

    QRadioButton* newProjectRadioButton() const { return ui->newProjectRadioButton; }
    QRadioButton* openProjectRadioButton() const { return ui->openProjectRadioButton; }
    QRadioButton* openRecentFileRadioButton() const { return ui->openRecentFileRadioButton; }
    QPushButton* okButton() const { return ui->okButton; }
    QListWidget* recentFilesListWidget() const { return ui->recentFilesListWidget; }

    // The generated captions again (the constructor replaces some).
    virtual void retranslate();

public slots:
    virtual void okClicked();
    // Closes the dialog and asks the main form to close its project.
    virtual void cancelClicked();
    // Choosing the recent files without a row disables OK; any other choice
    // clears the row and enables OK.
    void openRecentFileRadioButtonToggled();
    void recentFileClicked();
    // Stored at once, whatever the dialog's end.
    void showDlgCheckBoxStateChanged(bool show);

protected:
    // Escape is Cancel; Return and Enter press no default button.
    void keyPressEvent(QKeyEvent* event) override;
    // Lists every recent file.
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();

    Ui* ui;
};

} // namespace clv
