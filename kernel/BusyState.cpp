/*
 * Switches the action groups of the main window when a long operation starts and again when it
 * ends. The constructor and destructor of BusyState pick a preset by mode, and the presets set one
 * group after another. The window is looked up afresh on each entry, so one that appears or goes
 * away meanwhile is handled; without one, only the counter and the cursor change.
 */
#include "kernel/BusyState.h"

#include "kernel/FormInterface.h"
#include "kernel/GuiHooks.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "kernel/ViewerInterface.h"
#include "kernel/BaseSettings.h"

namespace clf {

namespace {

// Counts the living BusyState objects, nested ones included and also those made without a window.
int active = 0;

// The window that exists; none is made for a busy scope.
FormInterface* mainForm()
{
    return FormInterface::existing();
}

bool threeDViewEnabled()
{
    // Without settings of the running layer there is no such preference.
    auto* settings = dynamic_cast<Settings*>(BaseSettings::instance());
    // A null or foreign settings object makes the cast null, which counts as the preference being
    // off.
    return settings && settings->loadEnable3dView();
}

void setThreeDAction(FormInterface* form, bool on)
{
    if (threeDViewEnabled())
        form->enableViewerActions(on);
}

void startPreset(FormInterface* form)
{
    // Turns the common groups off first; the lines below add what only a preview or a solve needs.
    enableFormActions(false);
    form->setSolvingState(true);
    form->enableResultActions(false);
    form->enableReportAction(false);
    form->lockStateChanged(false);
    form->forwardViewerClick();
    if (Selection* selection = Selection::instance())
        selection->clear();
    setThreeDAction(form, false);
}

void afterPreviewPreset(FormInterface* form)
{
    form->enableFileActions(true);
    form->enableEditing(true);
    form->enableResultActions(true);
}

void afterSolvePreset(FormInterface* form, bool solved)
{
    form->enableFileActions(true);
    form->enableEditing(true);
    if (solved) {
        form->enableSolveActions(false);
        form->enableReportAction(true);
        form->lockStateChanged(true);
        // Used instead of setThreeDAction() because it also restores the perspective camera when
        // that action is checked.
        setViewerActions(true);
        return;
    }
    form->enableDrawActions(true);
    form->enableSolveActions(true);
    form->lockStateChanged(false);
    setThreeDAction(form, false);
}

} // namespace

void enableFormActions(bool on)
{
    FormInterface* form = mainForm();
    if (!form)
        return;
    form->enableFileActions(on);
    form->enableEditing(on);
    form->enableDrawActions(on);
    form->enableSolveActions(on);
    form->enableResultActions(false);
    form->lockStateChanged(false);
    setThreeDAction(form, false);
}

void setNoProjectActions()
{
    FormInterface* form = mainForm();
    if (!form)
        return;
    form->enableFileActions(true);
    form->enableEditing(false);
    form->enableDrawActions(false);
    form->enableSolveActions(false);
    form->enableResultActions(false);
    form->lockStateChanged(false);
    setThreeDAction(form, false);
}

void setViewerActions(bool on)
{
    FormInterface* form = mainForm();
    if (!form || !threeDViewEnabled())
        return;
    form->enableViewerActions(on);
    if (!on)
        return;
    if (ViewerInterface* viewer = ViewerInterface::current(); viewer && viewer->isPerspectiveChecked())
        viewer->perspectiveCamera();
}

BusyState::BusyState(int mode, const QString& message) : mode_(mode), message_(message)
{
    ++active;
    // The hook may be unset, so it is tested before the call; the destructor does the same for its
    // counterpart.
    if (guiHooks().setWaitCursor)
        guiHooks().setWaitCursor();
    FormInterface* form = mainForm();
    if (!form)
        return;
    if (mode == 3 || mode == 4)
        startPreset(form);
    else
        enableFormActions(false);
    form->showMessage(message, 0);
    form->updateMainExplorers();
}

BusyState::~BusyState()
{
    --active;
    if (guiHooks().removeOverrideCursor)
        guiHooks().removeOverrideCursor();
    FormInterface* form = mainForm();
    if (!form)
        return;
    form->showMessage(QString(), 0);
    if (mode_ == 3 || mode_ == 4) {
        form->setSolvingState(false);
        if (mode_ == 3)
            afterPreviewPreset(form);
        else
            afterSolvePreset(form, form->isSolved());
    } else {
        enableFormActions(true);
    }
    form->updateMainExplorers();
}

int BusyState::activeCount()
{
    return active;
}

} // namespace clf
