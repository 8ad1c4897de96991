// The layout-optimisation form's welcome dialog, diagnostics and preferences commands.
#include "lo/gui/Form.h"

#include "clv/dialogs/ConstructLinesWizard.h"
#include "clv/dialogs/DiagnosticDialog.h"
#include "clv/dialogs/StartUpDialog.h"
#include "kernel/Application.h"
#include "lo/gui/Preferences.h"
#include "shape/DiagnosticList.h"
#include "ult/Project.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace lo {

void Form::buildAndTriggerStartUpDialog()
{
    // The dialog is made and connected once, in the same branch, so showing it again adds no
    // second connection and one click runs startUpAction once.
    if (!startUpDialog) {
        startUpDialog = new clv::StartUpDialog(clf::Application::mainWindowWidget());
        connect(startUpDialog->okButton(), &QPushButton::clicked, this, &Form::startUpAction);
        connect(startUpDialog->recentFilesListWidget(), &QListWidget::itemDoubleClicked, this, &Form::startUpAction);
    }
    startUpDialog->show();
}

void Form::startUpAction()
{
    if (!startUpDialog)
        return;
    // The choice replaces the empty project of the start without asking.
    auto markUnmodified = [this] {
        modified(false);
        if (clf::Project* project = currentProject())
            project->setModified(false);
    };
    if (startUpDialog->newProjectRadioButton()->isChecked()) {
        viewProjectSelectorDialog();
    } else if (startUpDialog->openProjectRadioButton()->isChecked()) {
        markUnmodified();
        clv::Form::openProject();
    } else if (startUpDialog->openRecentFileRadioButton()->isChecked()) {
        // With no recent file picked the command stops here, before the modified marks are
        // cleared, and the dialog stays open for another choice.
        QListWidgetItem* item = startUpDialog->recentFilesListWidget()->currentItem();
        if (!item)
            return;
        markUnmodified();
        // The file name is copied out of the list item first, so opening the file needs neither
        // the item nor the open dialog.
        const QString file = item->text();
        startUpDialog->close();
        openRecent(file);
    }
}

void Form::viewConstructionLineWizard()
{
    clv::FullForm::viewConstructionLineWizard();
    constructionLineWizard = emptyProjectWizard();
    // Without a wizard nothing is connected or shown, and the project's load case count is left as
    // it is.
    if (!constructionLineWizard)
        return;
    connect(constructionLineWizard, &clv::Wizard::cancelled, this, &Form::viewProjectSelectorDialog);
    constructionLineWizard->show();
    if (auto* project = dynamic_cast<ult::Project*>(currentProject()))
        project->setLoadCaseCount(1);
}

void Form::viewDiagnosticAct()
{
    auto* project = dynamic_cast<ult::Project*>(currentProject());
    if (!project)
        return;
    // checkModel fills the list, which is then handed to a dialog on the stack. exec() blocks
    // until the dialog is closed, so both live long enough. Without a ult::Project nothing opens.
    clf::DiagnosticList list;
    project->checkModel(list);
    clv::DiagnosticDialog dialog(clf::Application::mainWindowWidget());
    dialog.setDiagnostics(list);
    dialog.exec();
}

void Form::preferences()
{
    if (!preferencesDialog)
        preferencesDialog = new Preferences(clf::Application::mainWindowWidget());
    preferencesDialog->loadAndShow();
}

} // namespace lo
