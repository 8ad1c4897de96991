/*
 * Undo and redo by snapshots of the whole project. An action saves the project to a numbered file
 * when constructed and again on commit; toggling replaces the open project with one of the two.
 * The free functions at the end drive this through a caller's guard pointer: start fills it, and
 * end, cancel or revert empties it. One failed save switches snapshots off for the rest of the
 * process, after which commits and restores are refused.
 */
#include "kernel/DefaultAction.h"

#include "clfbase/Exception.h"
#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "kernel/FormInterface.h"
#include "kernel/Project.h"
#include "kernel/RecoveryFile.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QLoggingCategory>

// The action trace, off unless asked for: QT_LOGGING_RULES="zelk.actions.debug=true".
Q_LOGGING_CATEGORY(actionTrace, "zelk.actions", QtInfoMsg)

namespace clf {

namespace {

// Shared by all actions and only counted up, so no two snapshots get the same number.
int snapshotCounter = 1;
bool enabled = true;

bool projectLocked()
{
    Project* project = Project::current();
    return project && project->isLocked();
}

void line(const char* text)
{
    qCDebug(actionTrace).noquote() << text;
}

void warn(const QString& text)
{
    if (Application* app = Application::existing())
        app->messageBox(text, Application::Warning, Application::Ok);
}

// Closes the current project, makes a new one through the main window and
// opens the file into it.
bool reopen(const QString& path)
{
    Application* app = Application::existing();
    if (Project* project = app->currentProject())
        project->close();
    FormInterface* form = app->form();
    if (form)
        form->newProject(false);
    // Covers both a missing form and a form that left no current project.
    if (!app->currentProject())
        app->createProject();
    Project* project = app->currentProject();
    return project && project->open(path);
}

// Whether the file reads as a project document of this program.
bool readableSnapshot(const QString& path)
{
    QDomDocument document;
    if (!Project::readFileIntoDocument(path, document))
        return false;
    return document.documentElement().tagName() == Project::currentFileTag();
}

} // namespace

// Must run before the model is changed, because the first snapshot is the state that undo returns
// to. The stack's position and redo count are kept so that commit can tell whether the stack has
// moved since.
DefaultAction::DefaultAction(const String& name) : Action(nullptr)
{
    if (RecoveryFile* recovery = RecoveryFile::instance())
        recovery->updateTimer();
    undoText_ = name;
    redoText_ = name;
    before_ = takeSnapshotNumber();
    saveSnapshot(before_);
    ActionsStack* stack = ActionsStack::instance();
    position_ = stack->position();
    redoCount_ = stack->redoCount();
}

// True means the stack now holds this action and the caller must not delete it; false leaves it
// with the caller. An action begun at position 3 is refused if the stack stands at 4 by now.
bool DefaultAction::commit()
{
    ActionsStack* stack = ActionsStack::instance();
    if (stack->position() != position_ || stack->redoCount() != redoCount_ || !enabled)
        return false;
    after_ = takeSnapshotNumber();
    if (!saveSnapshot(after_))
        return false;
    stack->push(this);
    return true;
}

void DefaultAction::revert()
{
    restoreSnapshot(before_);
}

bool DefaultAction::toggle()
{
    // Without snapshots the record cannot change the model: the stack keeps
    // its position so that record and model stay in step.
    if (!enabled) {
        warn(QCoreApplication::translate("clf::DefaultAction",
                                         "Undo files are not available; the model was left as it was."));
        return false;
    }
    // A redo loads after_, and -1 there means no such snapshot was taken. An undo needs only
    // before_, so it skips this test.
    if (!done_ && after_ == -1)
        throw Exception("Redo action failed due to invalid file.", 120001, 0);
    // With before_ 5 and after_ 6, a done action loads 5 and an undone one loads 6. The flag flips
    // only after the load succeeds, so a failed toggle can be tried again.
    if (!restoreSnapshot(done_ ? before_ : after_))
        return false;
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->refreshScene();
    done_ = !done_;
    markProjectModified();
    return true;
}

int DefaultAction::takeSnapshotNumber()
{
    return snapshotCounter++;
}

bool DefaultAction::snapshotsEnabled()
{
    return enabled;
}

void DefaultAction::disableSnapshots()
{
    enabled = false;
}

// A missing or locked project, or an empty path, gives false quietly and leaves snapshots on. Only
// a save that fails warns and switches them off.
bool DefaultAction::saveSnapshot(int number)
{
    Project* project = Project::current();
    if (!enabled || !project || project->isLocked())
        return false;
    ActionsStack* stack = ActionsStack::instance();
    const QString path = stack->snapshotPath(number);
    if (path.isEmpty())
        return false;
    // The stack is marked as replaying just for the save and unmarked before the result is looked
    // at, so a failed save does not leave the mark set.
    stack->setReplaying(true);
    bool compress = true;
    const bool saved = project->save(path, compress);
    stack->setReplaying(false);
    if (!saved) {
        warn(QCoreApplication::translate("clf::DefaultAction", "Unable to save an undo file. ") +
             QCoreApplication::translate("clf::DefaultAction", "Because of this, you won't be able to undo object "
                                                               "creation or splitting actions. "));
        // Later calls return at the first test, so this warning is not repeated.
        enabled = false;
    }
    return saved;
}

bool DefaultAction::restoreSnapshot(int number)
{
    if (!enabled || !Project::current())
        return false;
    ActionsStack* stack = ActionsStack::instance();
    const QString path = stack->snapshotPath(number);
    if (path.isEmpty())
        return false;
    const QString failure = QCoreApplication::translate(
        "clf::DefaultAction", "The undo file %1 could not be opened; the model was left as it was.");
    // Reopening closes the current project first, so an unreadable file has to be caught while the
    // model is still in place.
    if (!readableSnapshot(path)) {
        warn(failure.arg(path));
        return false;
    }
    // The model as it is, to go back to when the snapshot does not open.
    const int current = takeSnapshotNumber();
    // Without a fallback nothing is closed. A locked project stops here too, since saveSnapshot
    // refuses it.
    if (!saveSnapshot(current))
        return false;

    // The mark spans the reopening, a possible fallback and the form update, and is cleared before
    // any warning is shown.
    stack->setReplaying(true);
    bool opened = reopen(path);
    if (!opened)
        reopen(stack->snapshotPath(current));
    Application* app = Application::existing();
    if (FormInterface* form = app->form())
        form->update();
    if (Project* project = app->currentProject())
        project->restoreAfterUndo();
    stack->setReplaying(false);
    if (!opened)
        warn(failure.arg(path));
    // False even when the fallback opened, because the requested state was not reached.
    return opened;
}

void startDefaultAction(DefaultAction*& guard, const String& name)
{
    line((QStringLiteral("Starting DefaultAction ") + name.toQString()).toUtf8().constData());
    if (projectLocked())
        return;
    // An unfinished action is dropped, not reverted: its changes stay in the model without an undo
    // record.
    if (guard)
        cancelDefaultAction(guard);
    guard = new DefaultAction(name);
}

// With a locked project the guard is left pending, neither committed nor deleted.
void endDefaultAction(DefaultAction*& guard)
{
    line("Ending a DefaultAction");
    if (projectLocked())
        return;
    if (guard) {
        DefaultAction* pending = guard;
        // Cleared before the commit, so the caller keeps no pointer to an action that the stack
        // holds or that is deleted below.
        guard = nullptr;
        // A recorded step changed the model (drawing, moving, splitting), which sets no
        // attribute: without the mark a close would not ask and the work would be lost.
        if (pending->commit())
            markProjectModified();
        else
            delete pending;
    }
}

// Forgets the record only; the model keeps its changes. A null guard is fine, as deleting null
// does nothing.
void cancelDefaultAction(DefaultAction*& guard)
{
    line("Cancelling a DefaultAction");
    delete guard;
    guard = nullptr;
}

void revertDefaultAction(DefaultAction*& guard)
{
    line("Reverting a DefaultAction");
    // The restore needs the action's snapshot number, so it comes before the delete. The action
    // goes away even if the restore fails.
    if (guard)
        guard->revert();
    cancelDefaultAction(guard);
}

} // namespace clf
