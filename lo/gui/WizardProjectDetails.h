#pragma once

#include "clv/dialogs/WizardTabs.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace lo {

// "Project Details": the project's name, reference, location, map
// reference, engineer, organisation, comments and tags, as a page of the
// new-project wizard or alone in the project-details dialog. A new project
// starts from the stored engineer and organisation (else the registered
// owner and organisation, else "None"), and applying that page stores the
// names it ends with as the next defaults; editing an existing project's
// details never changes them.
class WizardProjectDetails : public clv::WizardTabs {
    Q_OBJECT

public:
    explicit WizardProjectDetails(QWidget* parent = nullptr);

    // A new project's page: rows hidden by application, the default names
    // into the project, then the fields from it.
    void defaults() override;
    // The fields into the current project (and the defaults after defaults()).
    void apply() override;
    // The fields from the current project.
    void load() override;
    void retranslateUi() override;

    // The widgets of the form, by their object names.
    struct Ui {
        QTabWidget* tabWidgetProject = nullptr;
        QLabel* textLabelProjectName = nullptr;
        QLineEdit* lineEditTitle = nullptr;
        QLabel* textLabelRef = nullptr;
        QLineEdit* lineEditRef = nullptr;
        QLabel* textLabelLocation = nullptr;
        QLineEdit* lineEditLocation = nullptr;
        QLabel* textLabelMap = nullptr;
        QLineEdit* lineEditMap = nullptr;
        QLabel* textLabelAssessorName = nullptr;
        QLineEdit* lineEditAssessorName = nullptr;
        QLabel* labelAssessorOrganization = nullptr;
        QLineEdit* lineEditAssessorOrganization = nullptr;
        QLabel* commentsLabel = nullptr;
        QPushButton* testInformationButton = nullptr;
        QPlainTextEdit* textEditComments = nullptr;
        QLabel* textLabelTags = nullptr;
        QLineEdit* lineEditTags = nullptr;
    };
    const Ui& form() const { return ui; }

public slots:
    // The test-information dialog on the current project, modal over the page.
    void showTestInformation();
    // With the cursor at the end of the tags, the tags end with ";" and the
    // cursor stands before it.
    void updateTagsMask(int oldPos, int newPos);

protected:
    // A click into an empty tags field moves no cursor, so it reports no
    // move: it counts as the cursor reaching the end.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();

    Ui ui;
    // Set by defaults(): the names applied become the next defaults.
    bool saveDefaults = false;
};

} // namespace lo
