// The full window without a 3D view: its menus and toolbars, the save
// prompt, the edit, selection and lock commands, the deformation slider,
// the scenario box and the loads explorer, driven through real widgets.
#include "GuiFixture.h"

#include "clv/window/FullForm.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/window/Output.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/viewer/NLSlider.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/ReportViewWindow.h"
#include "eng/LoadInfo.h"
#include "eng/Project.h"
#include "kernel/Action.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "obj/LoadCase.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include <stdexcept>

namespace {

// Stands in as the current scenario that RecordingProject hands out. Both overrides leave the
// object untouched, so whatever a test later reads from it, such as deformationScale(), was put
// there by the window.
class ScenarioCase : public clf::LoadCase {
public:
    double combinedFactor() override { return 0.0; }
    void activate() override {}
};

// An engine project that records what the window asks of it.
class RecordingProject : public eng::Project {
public:
    // The answer to hasFewerThanTwoZones(). When true, maybeSave() lets the caller go on without a
    // prompt, even with a modified and named project.
    bool fewZones = false;
    // While set, update_display() throws before it records anything, so a failed redraw leaves the
    // displayed list as it was.
    bool failDisplay = false;
    QStringList names;
    // The deformation of each redraw that succeeded, in call order. The size tells how often the
    // window redrew, the values with which magnification.
    QList<double> displayed;
    // Held by value, so the pointer from currentLoadCase() stays valid just as long as this
    // project does.
    ScenarioCase scenario;

    bool hasFewerThanTwoZones() const override { return fewZones; }
    QStringList loadCaseNames() const override { return names; }
    // A fixed factor for whatever load case is asked about, which lets expected values be worked
    // out by hand: slider value 3 gives 3 * 3 * 2.5 = 22.5.
    double deformationScaleFactor(int) const override { return 2.5; }
    clf::Object* currentLoadCase() override { return &scenario; }
    void update_display(double deformation) override
    {
        if (failDisplay)
            throw std::runtime_error("The deformation could not be drawn.");
        displayed << deformation;
    }
};

// An undo record whose tip cannot be made.
class BrokenTipAction : public clf::Action {
public:
    BrokenTipAction()
        : clf::Action(nullptr)
    {
    }
    // Throws while the window builds the undo tool tip, which happens as soon as the action is
    // pushed on the stack.
    clf::String tipText() const override { throw std::runtime_error("no tip"); }
    bool toggle() override { return true; }
};

// Each entry's text, "-" for a separator.
QStringList entries(const QWidget* widget)
{
    // Works for menus and toolbars alike, since both keep their entries in QWidget::actions(). A
    // submenu shows up under its title, and an action without text gives an empty string, which
    // stays distinct from the "-" of a separator.
    QStringList texts;
    for (QAction* action : widget->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Runs each test against a freshly started FullForm. Tests reach it through two pointers: full for
// the members of FullForm itself, and form for the rest of the window. The project comes from
// openSlab() when real geometry is needed, or from recording() when the test has to see what the
// window asks of its project.
class FullFormTest : public GuiTest {
protected:
    // The scripted dialogs go in before the window starts, so no file dialog can open for real.
    // The events are processed at the end so that the work queued while the window was being shown
    // is finished before a test looks at visibility or layout.
    void SetUp() override
    {
        GuiTest::SetUp();
        names = std::make_unique<DefaultNames>();
        ScriptedDialogs::install();
        start(full = new clv::FullForm);
        QApplication::processEvents();
    }

    // The design viewer hooks are static and outlive a test, while the tests fill them with
    // lambdas that capture locals by reference. They are replaced by empty ones first, so that
    // closing the window and the tests that follow cannot call into a stack frame that is gone.
    void TearDown() override
    {
        clv::Form::designViewer() = clv::Form::DesignViewerHooks();
        GuiTest::TearDown();
        names.reset();
    }

    // slab.zelk copied into the home folder and opened.
    clf::Project* openSlab()
    {
        // Any earlier copy is removed because QFile::copy does not overwrite an existing file, and
        // a test may call this twice. The checks are EXPECT and not ASSERT, since a fatal
        // googletest assertion can be used only in a function that returns void.
        slabFile = homeFile(QStringLiteral("slab.zelk"));
        QFile::remove(slabFile);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), slabFile));
        EXPECT_TRUE(form->openProject(slabFile));
        return application->currentProject();
    }

    // A recording project, current, under a file name.
    RecordingProject* recording()
    {
        // The old project is closed before the new one is constructed. The file name belongs to
        // the form and not to the project, so it is set separately; without one maybeSave() would
        // stay silent.
        if (clf::Project* old = application->currentProject())
            old->close();
        auto* project = new RecordingProject;
        form->setFileName(homeFile(QStringLiteral("recorded.zelk")));
        return project;
    }

    // Records one undoable step with the given name. The part has to be added between the start
    // and end calls to belong to that step, and the same guard must be passed to both. Each call
    // moves the stack position up by one. It needs an open project.
    void step(const char* name)
    {
        clf::DefaultAction* guard = nullptr;
        clf::startDefaultAction(guard, clf::String(QString::fromLatin1(name)));
        application->currentProject()->parts()->add(new clf::Part);
        clf::endDefaultAction(guard);
    }

    // Kept in a pointer and not as a plain member, so that it can be created after the base SetUp
    // and released after the base TearDown.
    std::unique_ptr<DefaultNames> names;
    clv::FullForm* full = nullptr;
    // Path of the copy made by openSlab(), empty until then. Save tests delete this file and look
    // whether it comes back.
    QString slabFile;
};

TEST_F(FullFormTest, MenuBarHoldsTheMenusInOrderAsTearOffs)
{
    QStringList titles;
    for (QAction* action : form->menuBar()->actions()) {
        titles << action->text();
        // The action pointer is dereferenced without a check, so each entry of the menu bar has to
        // carry a menu.
        EXPECT_TRUE(action->menu()->isTearOffEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Select", "&View", "&Draw", "&Tools", "&Analysis", "&Help "}));
    QStringList torn;
    for (QAction* action : form->menuBar()->actions())
        torn << action->menu()->windowTitle();
    // The window title is what a torn-off menu shows in its title bar. It is set apart from the
    // menu title and carries no mnemonic ampersand.
    EXPECT_EQ(torn, (QStringList{"File", "Edit", "Select", "View", "Draw", "Tools", "Analysis", "Help"}));

    // Each row gives the complete list in order, so an entry that is added, dropped or moved in
    // the window must be changed here too. Empty strings are actions that have no text in this
    // state, and an empty list is a menu without entries.
    const struct {
        const char* menu;
        QStringList texts;
    } menus[] = {
        {"fileMenu", {"&New...", "&Open...", "&Close", "-", "&Save", "Save &As...", "-", "Import...", "Export...",
                      "-", "", "", "", "", "", "-", "-", "E&xit"}},
        {"importMenu", {"Geometry...", "XML..."}},
        {"exportMenu", {"Geometry...", "Image...", "Animation...", "LPVariables..."}},
        {"editMenu", {"Undo", "Redo", "-", "Delete"}},
        {"toolsMenu", {}},
        {"explorersMenu", {}},
        {"analysisMenu", {"Solve", "Unlock", "-", "Play Animation", "Re&port..."}},
        {"helpMenu", {"Help", "-", "Update", "-", "About"}},
        {"toolbarsMenu",
         {"File", "Edit", "Cursor", "Draw", "Rotate 3D", "Analysis", "Animation", "Zoom", "Show", "View 3D", "Help"}},
    };
    for (const auto& row : menus) {
        QMenu* menu = full->menu(row.menu);
        // Stops the test on an unknown name, because entries() would dereference the null pointer.
        ASSERT_NE(menu, nullptr) << row.menu;
        EXPECT_EQ(entries(menu), row.texts) << row.menu;
    }
    // Tearing off is a property of the top-level menus; the menus nested in them have it switched
    // off.
    for (const char* submenu : {"importMenu", "exportMenu", "zoomMenu", "explorersMenu", "toolbarsMenu", "view3DMenu"})
        EXPECT_FALSE(full->menu(submenu)->isTearOffEnabled()) << submenu;
    QStringList viewTitles;
    for (const char* submenu : {"zoomMenu", "explorersMenu", "toolbarsMenu", "view3DMenu"})
        viewTitles << full->menu(submenu)->title() + QLatin1Char('|') + full->menu(submenu)->windowTitle();
    EXPECT_EQ(viewTitles, (QStringList{"Zoom|Zoom", "Explorers|Explorers", "Toolbars|Toolbars", "3D View|3D View"}));
    // The three dock toggles follow the Zoom submenu.
    const QStringList view = entries(full->menu("viewMenu"));
    // The dock titles are read from the docks, so renaming one does not break this test, while
    // changing their order does. The second half is taken with mid(6), which runs to the end, so a
    // surplus entry at the bottom is noticed as well.
    EXPECT_EQ(view.mid(0, 6), (QStringList{"Zoom", "-", form->propertyEditor()->windowTitle(),
                                           form->geometryEditor()->windowTitle(),
                                           form->output()->windowTitle(), "-"}));
    EXPECT_EQ(view.mid(6), (QStringList{"Explorers", "Toolbars", "3D View"}));
    EXPECT_EQ(form->newAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(form->solveAction->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(form->filterAction->isEnabled());
    saveScreenshot(form->window(), QStringLiteral("full_window_offscreen"));
}

TEST_F(FullFormTest, ToolbarsArePlacedTitledAndShownAsTheWindowNeedsThem)
{
    // A fixed, wide size makes the toolbar layout independent of the default window size. The
    // resize takes effect through events, hence the call that follows.
    form->window()->resize(1600, 1000);
    QApplication::processEvents();
    // The expected state of each bar, used twice: once after the start and again after
    // refreshToolBars(). The last column has to hold both times. Only the "Rotate 3D" and "Help"
    // bars start hidden.
    const struct {
        const char* name;
        const char* title;
        Qt::ToolBarArea area;
        bool shown;
    } bars[] = {
        {"_fileTool", "File", Qt::TopToolBarArea, true},
        {"_editTool", "Edit", Qt::TopToolBarArea, true},
        {"_cursor1Tool", "Cursor", Qt::LeftToolBarArea, true},
        {"_drawTool", "Draw", Qt::LeftToolBarArea, true},
        {"_cursor2Tool", "Rotate 3D", Qt::BottomToolBarArea, false},
        {"_analysisTool", "Analysis", Qt::TopToolBarArea, true},
        {"_scaleTool", "Animation", Qt::TopToolBarArea, true},
        {"_loadCasesTool", "Scenarios", Qt::TopToolBarArea, true},
        {"_zoomTool", "Zoom", Qt::TopToolBarArea, true},
        {"_view1Tool", "Show", Qt::TopToolBarArea, true},
        {"_view2Tool", "View 3D", Qt::LeftToolBarArea, true},
        {"_helpTool", "Help", Qt::TopToolBarArea, false},
    };
    for (const auto& row : bars) {
        QToolBar* bar = full->toolBar(row.name);
        ASSERT_NE(bar, nullptr) << row.name;
        EXPECT_EQ(bar->windowTitle(), QString::fromLatin1(row.title)) << row.name;
        EXPECT_EQ(form->window()->toolBarArea(bar), row.area) << row.name;
        EXPECT_EQ(bar->isVisible(), row.shown) << row.name;
    }
    // A name that matches no toolbar gives null. The null check in the loop above depends on this
    // to notice a missing bar.
    EXPECT_EQ(full->toolBar("_propertiesTool"), nullptr);
    EXPECT_EQ(entries(full->toolBar("_editTool")), (QStringList{"Undo", "Redo", "-", "Delete"}));
    EXPECT_EQ(entries(full->toolBar("_analysisTool")), (QStringList{"Solve", "Unlock"}));
    QToolBar* scale = full->toolBar("_scaleTool");
    EXPECT_EQ(scale->allowedAreas(), Qt::TopToolBarArea | Qt::BottomToolBarArea);
    ASSERT_NE(scale->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(scale->findChild<QLabel*>()->text(), QString::fromUtf8("\u03b4 "));
    // Visibility alone would not show where the slider sits, so its place inside the animation bar
    // is checked separately; the scenario box gets the same treatment below.
    EXPECT_TRUE(scale->isAncestorOf(form->slider()));
    EXPECT_TRUE(form->slider()->isVisible());
    EXPECT_TRUE(form->loadCaseSpin()->isVisible());
    EXPECT_TRUE(full->toolBar("_loadCasesTool")->isAncestorOf(form->loadCaseSpin()));

    // Refreshing keeps hidden toolbars hidden and shown ones shown.
    full->refreshToolBars();
    // The hidden rows matter here as much as the shown ones: a refresh that simply showed each bar
    // would pass for ten rows and fail for the two that start hidden.
    for (const auto& row : bars)
        EXPECT_EQ(full->toolBar(row.name)->isVisible(), row.shown) << row.name << " after refresh";

    const QString filter = QStringLiteral("Quellmarch:ZELK files (*.zelk)");
    // Opening and saving use the same filter, so a file written through one dialog is listed by
    // the other.
    EXPECT_EQ(form->openDialog()->filter(), filter);
    EXPECT_EQ(form->saveDialog()->filter(), filter);
}

TEST_F(FullFormTest, PropertyEditorChangeSetsTheModifiedMark)
{
    openSlab();
    EXPECT_FALSE(form->isModified());
    // Qt signals are public, so the test can send this one itself and needs no property to edit.
    // The check before it shows that opening a file leaves the mark clear.
    emit form->propertyEditor()->valueChanged();
    EXPECT_TRUE(form->isModified());
}

TEST_F(FullFormTest, SavePromptStaysSilentWhenNothingCanBeLost)
{
    // Each row breaks exactly one of the conditions for a prompt and fulfils the others. For
    // example, "no file name" has an open, modified project with enough zones and batch mode off,
    // so silence can come only from the missing name. A new condition in maybeSave() needs its own
    // row and a harmless value in the others.
    const struct {
        const char* why;
        bool batch;
        bool project;
        bool named;
        bool modified;
        bool fewZones;
    } cases[] = {
        {"batch mode", true, true, true, true, false},
        {"no project", false, false, true, true, false},
        {"no file name", false, true, false, true, false},
        {"nothing modified", false, true, true, false, false},
        {"fewer than two zones", false, true, true, true, true},
    };
    for (const auto& row : cases) {
        RecordingProject* project = recording();
        project->fewZones = row.fewZones;
        // The modified state is kept in two places, in the project and in the form, and both are
        // set so that the row does not depend on which one is consulted.
        project->setModified(row.modified);
        form->modified(row.modified);
        // The name is dropped and the project closed only after recording() has set up both, since
        // that call would restore them.
        if (!row.named)
            form->setFileName(QString());
        if (!row.project)
            project->close();
        clf::Application::setBatchMode(row.batch);
        // The prompt must not appear. If it does, this answers Cancel, so the test fails on the
        // checks below and does not hang in a modal loop.
        ModalAnswer box(QStringLiteral("Cancel"));
        EXPECT_TRUE(full->maybeSave()) << row.why;
        QApplication::processEvents();
        EXPECT_FALSE(box.answered) << row.why;
        // Batch mode is global. Left on, it would silence the following rows for the wrong reason.
        clf::Application::setBatchMode(false);
    }
}

TEST_F(FullFormTest, SavePromptCancelKeepsNoGoesOnYesWrites)
{
    openSlab();
    form->modified(true);
    // A marker value that the real window width would replace. If closing stored the geometry
    // before asking, 1234 would be gone after Cancel.
    store()->setValue(clf::Settings::key("FormW"), 1234);
    {
        // Closing the window: Cancel keeps the window, project and stored geometry.
        ModalAnswer box(QStringLiteral("Cancel"), QStringLiteral("full_save_prompt"));
        // The box is modal, so close() returns only after it has been answered. The answer must
        // therefore be armed beforehand, and each case has its own block so that one answer ends
        // before the next begins.
        form->window()->close();
        EXPECT_EQ(box.text, QStringLiteral("Do you want to save the current file?"));
        EXPECT_TRUE(form->window()->isVisible());
        EXPECT_EQ(stored("FormW").toInt(), 1234);
        EXPECT_NE(application->currentProject(), nullptr);
    }
    {
        // New: Cancel keeps the project.
        clf::Project* kept = application->currentProject();
        // The comparison below is with the same pointer, because a replaced project would also be
        // non-null.
        ModalAnswer box(QStringLiteral("Cancel"));
        form->newAction->trigger();
        EXPECT_TRUE(box.answered);
        EXPECT_EQ(application->currentProject(), kept);
    }
    {
        // Close: No goes on without writing.
        QFile::remove(slabFile);
        ModalAnswer box(QStringLiteral("No"));
        form->closeAction->trigger();
        EXPECT_TRUE(box.answered);
        EXPECT_EQ(application->currentProject(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(slabFile));
    }
    {
        // Yes writes the file and goes on.
        openSlab();
        // The mark has to be set again, because opening a file clears it and an unmodified project
        // would be closed without a question.
        form->modified(true);
        QFile::remove(slabFile);
        ModalAnswer box(QStringLiteral("Yes"));
        // True means that the project was closed and the caller may go on.
        EXPECT_TRUE(form->closeProject());
        EXPECT_TRUE(QFileInfo::exists(slabFile));
        EXPECT_EQ(application->currentProject(), nullptr);
    }
    {
        // A new project's first write asks for a name; cancelling it keeps the project.
        form->newProject(true);
        clf::Project* fresh = application->currentProject();
        form->modified(true);
        fresh->setModified(true);
        // Installed without answers, so the file dialog is cancelled. The single caption counted
        // below shows that it was opened once and not offered again.
        ScriptedDialogs::install();
        ModalAnswer box(QStringLiteral("Yes"));
        // Giving up in the file dialog counts like Cancel in the prompt: the caller must not go
        // on, and the project stays modified.
        EXPECT_FALSE(full->maybeSave());
        EXPECT_EQ(ScriptedDialogs::captions.size(), 1);
        EXPECT_EQ(application->currentProject(), fresh);
        EXPECT_TRUE(form->isModified());
    }
    {
        // Named this time: written, mark cleared.
        const QString named = homeFile(QStringLiteral("named.zelk"));
        ScriptedDialogs::install({{named, QString()}});
        ModalAnswer box(QStringLiteral("Yes"));
        // The same project as before, still modified. With a file name supplied the save
        // completes, and only then is the mark cleared and true returned.
        EXPECT_TRUE(full->maybeSave());
        EXPECT_TRUE(QFileInfo::exists(named));
        EXPECT_FALSE(form->isModified());
    }
}

TEST_F(FullFormTest, ExitClosesTheReportWindowFirst)
{
    full->reportWindow()->show();
    // Without this check the test could pass with a report window that had never been shown.
    ASSERT_TRUE(full->isReportViewVisible());
    full->exitApplication();
    EXPECT_FALSE(full->isReportViewVisible());
    EXPECT_FALSE(form->window()->isVisible());
}

TEST_F(FullFormTest, UndoTipsCountTheStepsLeft)
{
    openSlab();
    form->enableEditing(true);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // The stack is a singleton, so steps left by earlier work would shift the positions and counts
    // expected below.
    stack->clear();
    step("Add part");
    EXPECT_EQ(stack->position(), 1);
    EXPECT_TRUE(form->undoAction->isEnabled());
    // The argument of undoTip() is the number of steps left minus one: 0 for a single step here,
    // and 2 for three steps further down. redoTip() counts in the same way. The suffix changes
    // from "one step" to a figure as soon as there is more than one.
    EXPECT_EQ(form->undoAction->toolTip(), stack->undoTip(0).toQString() + QStringLiteral(" : one step remaining"));
    EXPECT_EQ(form->redoAction->toolTip(), QStringLiteral("Redo"));
    step("Add part");
    step("Add part");
    EXPECT_EQ(form->undoAction->toolTip(), stack->undoTip(2).toQString() + QStringLiteral(" : 3 steps remaining"));

    // Undo and redo end a drawing first.
    QList<int> positionsAtStop;
    // Notes the stack position at the moment drawing is stopped. Undo starts at 3 and redo at 2,
    // which gives {3, 2}. If drawing were stopped after the step had been taken, the list would
    // read {2, 3}.
    clv::Form::designViewer().stopDrawing = [&] { positionsAtStop << stack->position(); };
    // Keeps what the commands print out of the test log. The captured text is fetched and dropped
    // after the redo, which also ends the capture.
    testing::internal::CaptureStdout();
    form->undoAction->trigger();
    EXPECT_EQ(stack->position(), 2);
    EXPECT_EQ(form->redoAction->toolTip(), stack->redoTip(0).toQString() + QStringLiteral(" : one step remaining"));
    form->redoAction->trigger();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(stack->position(), 3);
    EXPECT_EQ(positionsAtStop, (QList<int>{3, 2}));
}

TEST_F(FullFormTest, BrokenUndoTipDisablesUndoAndRedoAndEmptiesTheStack)
{
    openSlab();
    form->enableEditing(true);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // A sound step goes first, so undo is enabled and the change below can come only from the
    // broken one.
    step("Add part");
    ASSERT_TRUE(form->undoAction->isEnabled());
    // No events are processed after the push, so the window has to react to it directly. The
    // exception from tipText() must not escape. The whole stack is emptied, including the sound
    // step made before.
    stack->push(new BrokenTipAction);
    EXPECT_FALSE(form->undoAction->isEnabled());
    EXPECT_FALSE(form->redoAction->isEnabled());
    EXPECT_EQ(stack->count(), 0);
}

TEST_F(FullFormTest, SelectionCommandsSteerTheSelection)
{
    clf::Project* project = openSlab();
    clf::Selection* selection = clf::Selection::instance();
    clf::Part* part = project->parts()->at(0);

    // Delete follows the selection while unlocked and stays off while locked.
    selection->select(part);
    EXPECT_TRUE(form->deleteAction->isEnabled());
    selection->clear();
    EXPECT_FALSE(form->deleteAction->isEnabled());
    // Selecting the part again while locked separates the two conditions: the selection alone
    // would enable Delete, so it stays off because of the lock.
    project->setLocked(true);
    selection->select(part);
    EXPECT_FALSE(form->deleteAction->isEnabled());
    project->setLocked(false);
    selection->clear();

    // Delete asks the design viewer.
    int deletes = 0;
    // The count shows that the command is passed on exactly once. The hook does nothing else, so
    // the part stays in the project for the checks below.
    clv::Form::designViewer().deleteSelectedGeometry = [&] { ++deletes; };
    form->deleteSelected();
    EXPECT_EQ(deletes, 1);

    // A QAction signals a toggle only when its state changes, so switching off and on again
    // exercises both directions.
    form->selectAnyTypeAction->setChecked(false);
    EXPECT_FALSE(selection->allTypesSelectable());
    form->selectAnyTypeAction->setChecked(true);
    EXPECT_TRUE(selection->allTypesSelectable());

    // Something has to be selected first, because hiding the reinforcement is also expected to
    // clear the selection. The flag it sets is static, and checking the action again afterwards
    // restores it for later tests.
    selection->select(part);
    form->reinforcementAction->setChecked(false);
    EXPECT_TRUE(clv::ListModel::hideReinforcement);
    EXPECT_TRUE(selection->isEmpty());
    form->reinforcementAction->setChecked(true);
    EXPECT_FALSE(clv::ListModel::hideReinforcement);
}

TEST_F(FullFormTest, SelectionLevelPromptKeepsOnCancelAndClearsOnOk)
{
    clf::Project* project = openSlab();
    clf::Selection* selection = clf::Selection::instance();
    // The first two rows type the same text and differ only in the button, so a level of 0 with
    // the selection intact can be put down to Cancel.
    const struct {
        const char* typed;
        bool ok;
        int level;
        bool cleared;
    } cases[] = {
        {"7", false, 0, false},
        {"7", true, 7, true},
        // The box refuses the digit that would pass 100.
        {"250", true, 25, true},
    };
    for (const auto& row : cases) {
        // Level and selection are set afresh for each row, since an accepted row changes both.
        selection->setLevel(0);
        selection->select(project->parts()->at(0));
        ASSERT_FALSE(selection->isEmpty());
        QString label;
        // selectLevel() runs a modal dialog and returns only once it is closed. The handler must
        // be in place before the call, and must end with accept() or reject() on every path.
        WhenShown<QInputDialog> answer([&](QInputDialog* dialog) {
            label = dialog->labelText();
            auto* box = dialog->findChild<QSpinBox*>();
            // Selects the number already in the box, so that the typed digits replace it and are
            // not added to it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(row.typed));
            saveScreenshot(dialog, QStringLiteral("full_selection_level"));
            if (row.ok)
                dialog->accept();
            else
                dialog->reject();
        });
        form->selectLevel();
        EXPECT_EQ(label, QStringLiteral("Set the parent level to select, \nwhen level is zero the same object is "
                                        "selected.\notherwise the parent is."));
        EXPECT_EQ(selection->level(), row.level) << row.typed << " ok " << row.ok;
        EXPECT_EQ(selection->isEmpty(), row.cleared) << row.typed;
        selection->clear();
    }
    // The selection is a singleton, so its level would carry over into other tests.
    selection->setLevel(0);
}

TEST_F(FullFormTest, LockAndUnlockSwitchTheWindowBetweenEditingAndResults)
{
    clf::Project* project = openSlab();
    form->enableEditing(true);
    // With a cleared stack and two fresh steps, there is something to undo and nothing to redo.
    // That fixes what the two actions must show after unlocking.
    clf::ActionsStack::instance()->clear();
    step("Add part");
    step("Add part");
    // Locking happens on the project and not through the action, so these checks show that the
    // window follows a lock made elsewhere.
    project->setLocked(true);
    EXPECT_TRUE(form->lockAction->isChecked());
    EXPECT_TRUE(form->lockAction->isEnabled());
    EXPECT_TRUE(form->slider()->isEnabled());
    EXPECT_TRUE(form->playAnimationAction->isEnabled());
    EXPECT_FALSE(form->deleteAction->isEnabled());

    // The report action is switched on and the slider moved off zero, so that unlocking has
    // something to reset. Otherwise the checks below could pass without any effect.
    form->enableReportAction(true);
    form->slider()->setValue(3);
    form->lockAction->setChecked(false);
    EXPECT_FALSE(project->isLocked());
    EXPECT_TRUE(form->solveAction->isEnabled());
    EXPECT_TRUE(form->undoAction->isEnabled());
    EXPECT_FALSE(form->redoAction->isEnabled());
    EXPECT_FALSE(form->lockAction->isEnabled());
    EXPECT_FALSE(form->lockAction->isChecked());
    EXPECT_FALSE(form->slider()->isEnabled());
    EXPECT_EQ(form->slider()->value(), 0);
    for (QAction* off : {form->playAnimationAction, form->exportAnimationAction, form->lpVariablesExportAction,
                         form->reportAction})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    EXPECT_FALSE(form->isSolved());
    EXPECT_EQ(form->window()->statusBar()->currentMessage(), QStringLiteral("Unlocked."));

    // Unlocking by hand while the report shows asks about the report first.
    project->setLocked(true);
    full->reportWindow()->show();
    ModalAnswer box(QStringLiteral("No"));
    form->lockAction->setChecked(false);
    EXPECT_EQ(box.text, QStringLiteral("Do you wish to save the generated report before it is closed?"));
    EXPECT_FALSE(full->isReportViewVisible());
    EXPECT_FALSE(project->isLocked());
}

TEST_F(FullFormTest, SliderAppliesTheSquaredMagnificationOnce)
{
    RecordingProject* project = recording();
    // The slider is off outside the results state, and this project has not been locked, so it is
    // enabled by hand.
    form->slider()->setEnabled(true);
    form->slider()->setValue(3);
    // The project gets the square of the slider value times its own factor, 3 * 3 * 2.5 = 22.5,
    // while the scenario keeps the plain slider value 3.
    EXPECT_EQ(project->displayed, (QList<double>{9 * 2.5}));
    EXPECT_EQ(project->scenario.deformationScale(), 3.0);
    // The value has not changed since the last redraw, so scaleDeformation() does nothing.
    // forceScaleDeformation() skips that comparison and draws the same magnification again.
    form->scaleDeformation();
    EXPECT_EQ(project->displayed.size(), 1);
    form->forceScaleDeformation();
    EXPECT_EQ(project->displayed, (QList<double>{9 * 2.5, 9 * 2.5}));

    // A failure is told and leaves the slider where the user put it.
    project->failDisplay = true;
    ModalAnswer box(QStringLiteral("OK"));
    form->slider()->setValue(5);
    EXPECT_EQ(box.text, QStringLiteral("The deformation could not be drawn."));
    EXPECT_EQ(form->slider()->value(), 5);
    project->failDisplay = false;
    // The slider still stands at 5, yet this call draws 25 * 2.5 = 62.5. A failed magnification
    // must therefore not be remembered as applied, or the retry would be skipped as unchanged.
    form->scaleDeformation();
    EXPECT_EQ(project->displayed.last(), 25 * 2.5);
}

TEST_F(FullFormTest, ScenarioBoxFollowsTheProjectsScenarios)
{
    RecordingProject* project = recording();
    int switches = 0;
    QObject::connect(form->loadCaseSpin(), QOverload<int>::of(&QSpinBox::valueChanged), [&] { ++switches; });
    auto name = [project](int count) {
        project->names.clear();
        for (int i = 1; i <= count; ++i)
            project->names << QStringLiteral("Scenario %1").arg(i);
    };
    // Each count after the box stood at 250 of 300: the range follows, the value is clamped.
    for (int count : {3, 300, 0}) {
        // Puts the box back to 250 of 300 before each count. Then 3 clamps the value to 3, 300
        // leaves it at 250, and 0 gives the range 1 to 1, as the box has no empty state.
        name(300);
        form->updateLoadCaseSpin();
        form->loadCaseSpin()->setValue(250);
        name(count);
        form->updateLoadCaseSpin();
        EXPECT_EQ(form->loadCaseSpin()->minimum(), 1);
        EXPECT_EQ(form->loadCaseSpin()->maximum(), qMax(1, count)) << count;
        EXPECT_EQ(form->loadCaseSpin()->value(), qMin(250, qMax(1, count))) << count;
    }
    project->names = QStringList{"a", "b"};
    form->updateLoadCaseSpin();
    // Refreshing the range may already have moved the value, so the count starts here. The box
    // stands at 1 after the last count of 0, which makes 2 a real change with one signal.
    switches = 0;
    form->setLoadCaseSpinValue(2);
    EXPECT_EQ(form->loadCaseSpinValue(), 2);
    EXPECT_EQ(switches, 1);
}

TEST_F(FullFormTest, LoadsExplorerListsTheDefinitionsReadOnly)
{
    clv::LoadsExplorer* dock = form->loadsDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Loads"));
    EXPECT_EQ(form->window()->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QTableWidget* table = dock->tableWidget();
    auto headers = [table] {
        QStringList texts;
        // "#" marks a column without a header item, which differs from a header whose text is
        // empty, like the sixth one.
        for (int c = 0; c < table->columnCount(); ++c)
            texts << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QStringLiteral("#"));
        return texts;
    };

    RecordingProject* project = recording();
    dock->readProject();
    EXPECT_EQ(headers(), (QStringList{"Name", "Pattern", "Value", "Units", "Load Type", ""}));
    EXPECT_EQ(table->rowCount(), 0);

    // The shape number selects the pattern and the category its text. Category 7 has no name and
    // must give an empty cell, not an error or a neighbouring name.
    const struct {
        int shape;
        const char* name;
        double value;
        int category;
        const char* categoryText;
    } loads[] = {
        {1, "Column", 2.0, 0, "Permanent"},
        {2, "Wall", 3.0, 1, "Variable"},
        {3, "Snow", 4.0, 2, "Accidental"},
        {3, "Other", 5.0, 7, ""},
    };
    for (const auto& row : loads) {
        eng::LoadInfo* info = eng::LoadInfo::create(row.shape, QString::fromLatin1(row.name));
        info->setValue(row.value);
        info->setCategory(row.category);
        project->loadInfos()->add(info);
    }
    form->updateMainExplorers();
    ASSERT_EQ(table->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Pattern, value and units are taken from the load itself, so the test follows its
        // formatting. The table adds one space on each side of the unit.
        const eng::LoadInfo* info = project->loadInfos()->at(i);
        const QStringList expected{QString::fromLatin1(loads[i].name), info->shapeName(), info->valueText(),
                                   QStringLiteral(" %1 ").arg(info->unitText()),
                                   QString::fromLatin1(loads[i].categoryText), QString()};
        for (int c = 0; c < 6; ++c) {
            EXPECT_EQ(table->item(i, c)->text(), expected[c]) << i << "," << c;
            // Compared as a whole, so any further flag, above all the editable one, fails the
            // test.
            EXPECT_EQ(table->item(i, c)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
        EXPECT_EQ(table->rowHeight(i), 21);
    }
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("Pressure"));
    saveScreenshot(dock, QStringLiteral("full_loads_explorer"));

    // A double click starts no editor.
    const QRect cell = table->visualItemRect(table->item(0, 0));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Qt's default cell editor for text is a QLineEdit created inside the table, so none may be
    // found there after the double click.
    EXPECT_EQ(table->findChild<QLineEdit*>(), nullptr);

    // Hidden dock or no project: every cell emptied, labels dropped, rows kept.
    dock->hide();
    dock->readProject();
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(0, 0), nullptr);
    EXPECT_EQ(headers(), (QStringList{"#", "#", "#", "#", "#", "#"}));
    dock->show();
    project->close();
    dock->readProject();
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(3, 4), nullptr);
}

TEST_F(FullFormTest, ViewCommandsReportWhatTheyDid)
{
    // viewLines() takes the check state as given and sets the text for the next click, so the
    // state is set first and the command is called directly.
    form->viewLinesAction->setChecked(false);
    form->viewLines();
    EXPECT_EQ(form->viewLinesAction->text(), QStringLiteral("Show lines."));
    EXPECT_EQ(form->viewLinesAction->toolTip(), QStringLiteral("Show lines."));
    form->viewLinesAction->setChecked(true);
    form->viewLines();
    EXPECT_EQ(form->viewLinesAction->text(), QStringLiteral("Hide lines."));
    EXPECT_EQ(form->viewLinesAction->toolTip(), QStringLiteral("Hide line.,"));
    form->resetUi();
    EXPECT_EQ(form->viewLinesAction->text(), QStringLiteral("Hide lines"));

    // Without a scripted answer the colour or file choice is cancelled, and the status bar must
    // say that nothing changed.
    ScriptedDialogs::install();
    form->backgroundAction->trigger();
    EXPECT_EQ(form->window()->statusBar()->currentMessage(), QStringLiteral("Background did not change."));
    form->clearBackgroundAction->trigger();
    EXPECT_EQ(form->window()->statusBar()->currentMessage(), QStringLiteral("Background was cleared."));

    // The drawing aids reach the design viewer and the preferences.
    QStringList told;
    // A reference to the static hooks, not a copy, so the assignments below take effect in the
    // window at once.
    clv::Form::DesignViewerHooks& hooks = clv::Form::designViewer();
    hooks.setDragEnabled = [&](bool on) { told << QStringLiteral("drag %1").arg(on); };
    hooks.setTrack = [&](bool on) { told << QStringLiteral("track %1").arg(on); };
    hooks.setOrtho = [&](bool on) { told << QStringLiteral("ortho %1").arg(on); };
    hooks.setSnap = [&](bool on) { told << QStringLiteral("snap %1").arg(on); };
    hooks.showGrid = [&](bool on) {
        told << QStringLiteral("grid %1").arg(on);
        return true;
    };
    // Each call must really change the state, since an action that already stands there sends no
    // signal and would leave a gap in the list. The flags are printed as 0 or 1.
    form->window()->dragAction()->setChecked(false);
    form->window()->trackAction()->setChecked(false);
    form->window()->orthoAction()->setChecked(true);
    form->window()->snapAction()->setChecked(true);
    form->enableGrid(true);
    EXPECT_EQ(told, (QStringList{"drag 0", "track 0", "ortho 1", "snap 1", "grid 1"}));
    EXPECT_TRUE(stored("snap").toBool());
    EXPECT_TRUE(stored("showGrid").toBool());
}
