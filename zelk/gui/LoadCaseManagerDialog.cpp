/*
 * Opens the scenario manager at once as a modal window and keeps the given action unticked for as
 * long as the window lives.
 */
#include "zelk/gui/LoadCaseManagerDialog.h"

#include "zelk/gui/LoadCaseManager.h"

#include "kernel/Application.h"

#include <QAction>

namespace zelk {

namespace {

QWidget* mainWidget()
{
    return clf::Application::exists() ? clf::Application::mainWindowWidget() : nullptr;
}

} // namespace

LoadCaseManagerDialog::LoadCaseManagerDialog(QAction* action)
    : QDialog(mainWidget())
    , action_(action)
    , actionWasOn_(action && action->isChecked())
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (action_)
        action_->setChecked(false);
    setModal(true);
    manager_ = new LoadCaseManager(this, this);
    show();
}

LoadCaseManagerDialog::~LoadCaseManagerDialog()
{
    if (action_)
        action_->setChecked(actionWasOn_);
    // Deleted by hand so that the manager goes while the widgets it built in this dialog still
    // exist.
    delete manager_;
}

} // namespace zelk
