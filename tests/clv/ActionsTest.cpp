// The window's actions: texts, shortcuts and tips, the state after start-up,
// the enable groups and the signals that reach the form.
#include "GuiFixture.h"

#include "clv/viewer/NLSlider.h"
#include "kernel/ActionsStack.h"
#include "kernel/BusyState.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"

#include <QAction>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>

#include <functional>

namespace {

// Counts the undo updates the stack's signals bring.
class UndoCountingForm : public clv::Form {
public:
    // Takes the place of the form's own update, which is not called, so under this form the count
    // changes but the undo and redo actions are not refreshed here.
    void updateUndoActions() override { ++undoUpdates; }
    int undoUpdates = 0;
};

} // namespace

TEST_F(GuiTest, ActionsCarryTheirTextsShortcutsAndTips)
{
    start();
    // The rows hold the action pointers themselves, so the table can only be filled once start()
    // has run.
    const struct {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* tip;
        const char* whatsThis;
    } cases[] = {
        {form->updateAction, "Update", "", "Update", "Click this button to check for the latest release."},
        {form->newAction, "&New...", "Ctrl+N", "New", "Click this button to create a <em>new</em> project."},
        {form->saveAsAction, "Save &As...", "Ctrl+Shift+S", "Save As",
         "Click this button to save the current project under a new filename."},
        {form->exitAction, "E&xit", "Ctrl+Q", "Exit", "Click this button to exit the program."},
        {form->solveAction, "Solve", "F5", "Solve", "Click this button to solve the current problem."},
        {form->undoAction, "Undo", "Ctrl+Z", "Undo", "Click this button to undo the last action."},
        {form->redoAction, "Redo", "Ctrl+Y", "Redo", "Click this button to redo the last undone action."},
        {form->helpAction, "Help", "F1", "Help", "Enter the Quellmarch:ZELK help system."},
        {form->aboutAction, "About", "", "About", "About this version of Quellmarch:ZELK."},
        {form->preferencesAction, "Preferences...", "", "Preferences", "Customise zelk according to preference."},
        {form->lockAction, "Unlock", "", "Unlock Project", "Select this to unlock the project and allow editing"},
        {form->dxfExportAction, "Geometry...", "", "Export geometry to DXF", ""},
        {form->newScenarioAction, "Create New Scenario...", "", "Create New Scenario", ""},
    };
    for (const auto& row : cases) {
        // text() keeps the ampersand that marks the menu's access key, so the expected strings
        // contain it as well.
        EXPECT_EQ(row.action->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.action->shortcut().toString(), QString::fromUtf8(row.shortcut)) << row.text;
        EXPECT_EQ(row.action->toolTip(), QString::fromUtf8(row.tip)) << row.text;
        EXPECT_EQ(row.action->whatsThis(), QString::fromUtf8(row.whatsThis)) << row.text;
    }
    // On macOS Qt moves actions into the application menu by role, and by default guesses the role
    // from words such as "options" or "settings" in the text. NoRole keeps the other two in the
    // menus where they were put.
    EXPECT_EQ(form->preferencesAction->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(form->analysisOptionsAction->menuRole(), QAction::NoRole);
    EXPECT_EQ(form->drawSettingsAction->menuRole(), QAction::NoRole);
}

TEST_F(GuiTest, StartUpLeavesUndoRedoReportAndLockDisabled)
{
    start();
    for (QAction* action : {form->undoAction, form->redoAction, form->reportAction, form->lockAction})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // The slots for recent files exist from the start and stay hidden until there is a file to
    // show.
    for (QAction* action : form->recentActions())
        EXPECT_FALSE(action->isVisible());
    EXPECT_TRUE(form->newAction->isEnabled());
    EXPECT_TRUE(form->reinforcementAction->isChecked());
    EXPECT_TRUE(form->viewLinesAction->isChecked());
    // The text names what a click will do, not the present state: while the lines are shown and
    // the action is checked, it offers to hide them.
    EXPECT_EQ(form->viewLinesAction->text(), QStringLiteral("Hide lines"));

    form->viewLinesAction->setChecked(false);
    // Text and tip are checked after resetUi, which must follow the action's current state rather
    // than put back the start-up wording.
    form->resetUi();
    EXPECT_EQ(form->viewLinesAction->text(), QStringLiteral("Show lines"));
    EXPECT_EQ(form->viewLinesAction->toolTip(), QStringLiteral("Show lines"));
    EXPECT_EQ(form->slider()->label(), QStringLiteral("Magnify Displacements"));
    EXPECT_EQ(form->slider()->statusTip(), QStringLiteral("Magnify displacements (for easier viewing) after solving"));
}

TEST_F(GuiTest, EachEnableGroupSwitchesExactlyItsActions)
{
    start();
    // Opening a project also fills the first recent-file slot, which the file group below has to
    // switch off with the rest.
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    // Hidden actions (the recent files not filled) cannot be enabled.
    QList<QAction*> all;
    for (QAction* action : form->findChildren<QAction*>())
        if (action->isVisible())
            all << action;
    QAction* recent = form->recentActions().first();
    ASSERT_TRUE(recent->isVisible());
    auto set = [](std::initializer_list<QAction*> actions) { return QSet<QAction*>(actions); };
    const struct {
        const char* name;
        std::function<void(bool)> group;
        // The visible actions that the group is expected to switch off, and no others. Groups may
        // overlap: the animation and LP variable exports belong to both "file" and "results".
        QSet<QAction*> actions;
    } cases[] = {
        {"file", [this](bool on) { form->enableFileActions(on); },
         set({form->newAction, form->openAction, form->saveAction, form->saveAsAction, form->dxfExportAction,
              form->dxfImportAction, form->lpVariablesExportAction, form->closeAction, form->imageAction,
              form->exportAnimationAction, form->exitAction, recent})},
        {"editing", [this](bool on) { form->enableEditing(on); }, set({form->undoAction, form->redoAction})},
        {"solve", [this](bool on) { form->enableSolveActions(on); },
         set({form->solveAction, form->diagnosticsAction, form->previewNodesAction})},
        {"results", [this](bool on) { form->enableResultActions(on); },
         set({form->lockAction, form->playAnimationAction, form->exportAnimationAction,
              form->lpVariablesExportAction})},
        {"delete", [this](bool on) { form->enableDelete(on); }, set({form->deleteAction})},
        {"report", [this](bool on) { form->enableReportAction(on); }, set({form->reportAction})},
        {"draw", [this](bool on) { form->enableDrawActions(on); }, set({})},
        {"viewer", [this](bool on) { form->enableViewerActions(on); }, set({})},
    };
    for (const auto& row : cases) {
        // Undoes the previous row; without it the actions that row switched off would be counted
        // against this one.
        for (QAction* action : all)
            action->setEnabled(true);
        row.group(false);
        QSet<QAction*> disabled;
        for (QAction* action : all)
            if (!action->isEnabled())
                disabled.insert(action);
        // Comparing whole sets catches an action the group misses as well as one it should leave
        // alone. For "draw" and "viewer" the set is empty, so they must not disable any of the
        // visible actions.
        EXPECT_EQ(disabled, row.actions) << row.name;
    }
    // The groups reach beyond actions, to widgets the loop above cannot see: the slider here and
    // the drag lock tool bar below.
    form->enableResultActions(false);
    EXPECT_FALSE(form->slider()->isEnabled());
    form->enableEditing(false);
    EXPECT_FALSE(form->window()->dragLockToolBar()->isEnabled());

    // Without a project there is nothing to delete.
    ASSERT_TRUE(form->closeProject());
    // Asking for the action to be enabled is not enough; with the project closed the request must
    // leave it disabled.
    form->enableDelete(true);
    EXPECT_FALSE(form->deleteAction->isEnabled());
}

TEST_F(GuiTest, UndoStackAndSelectionSignalsReachTheForm)
{
    auto* counting = new UndoCountingForm;
    start(counting);
    // Start-up may already have caused updates, so only the increase from here on is compared.
    const int before = counting->undoUpdates;
    // The signals are emitted by hand, so no edit or undo is needed. One update is expected for
    // each, and a connection made twice would push the count beyond 2.
    emit clf::ActionsStack::instance()->changed();
    emit clf::ActionsStack::instance()->undoFinished();
    EXPECT_EQ(counting->undoUpdates, before + 2);
    // A connection that exists can be taken down once.
    EXPECT_TRUE(QObject::disconnect(clf::Selection::instance(), SIGNAL(changed()), counting,
                                    SLOT(updateAfterSelectionChanged())));
    // disconnect returns true only if it removed a connection. The signal and slot are matched as
    // text at run time, so renaming one shows up here as a failure and not as a compile error.
    EXPECT_TRUE(QObject::disconnect(clf::ActionsStack::instance(), SIGNAL(redoFinished()), counting, SLOT(refresh())));
}

// The undo stack of a model edited before the program started (a model
// used on its own) leaves the program its undo snapshots.
TEST_F(GuiTest, AnUndoStackMadeBeforeTheProgramStillTakesSnapshots)
{
    // Dropping the stack and asking for it again gives a new one before start() runs; that order
    // is the situation under test.
    clf::ActionsStack::destroy();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    EXPECT_TRUE(clf::DefaultAction::snapshotsEnabled());
    start();
    application->createProject();
    ASSERT_NE(application->currentProject(), nullptr);
    // Read after the project has been created, so that only the step for the added part is
    // measured.
    const int before = stack->position();
    clf::DefaultAction* guard = nullptr;
    // The change has to lie between the start and end calls, which share the guard; together they
    // should make a single undo step, moving the position by one.
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Add part")));
    application->currentProject()->parts()->add(new clf::Part);
    clf::endDefaultAction(guard);
    EXPECT_EQ(stack->position(), before + 1);
    EXPECT_TRUE(clf::DefaultAction::snapshotsEnabled());
}

TEST_F(GuiTest, BusyScopeShowsTheWaitCursorAndSwitchesTheGroupsOff)
{
    start();
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    {
        // The inner block sets how long the busy state lasts: it begins with this object and is
        // undone by its destructor at the closing brace. The checks for the busy state therefore
        // stand inside and those for the restored state after it.
        clf::BusyState busy(1, QStringLiteral("Solving"));
        // Stops the test before the next line would follow a null pointer.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(form->window()->statusBar()->currentMessage(), QStringLiteral("Solving"));
        EXPECT_FALSE(form->saveAction->isEnabled());
        EXPECT_FALSE(form->solveAction->isEnabled());
    }
    // Qt keeps override cursors on a stack and returns null only when it is empty, so a cursor set
    // twice but restored once would be noticed here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->window()->statusBar()->currentMessage().isEmpty());
    // Both actions must come back once the scope ends, which relies on the project opened above
    // still being there.
    EXPECT_TRUE(form->saveAction->isEnabled());
    EXPECT_TRUE(form->solveAction->isEnabled());
}
