// The program's window with the example slab open: its menus and toolbars
// driven by the mouse and keys, Delete through the drawing viewer, the
// scenario tabs with the lock, the drawing aids and the view commands.
#include "ViewerFixture.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/window/FullForm.h"
#include "clv/window/LoadCaseSpin.h"
#include "clv/window/ScenarioTabs.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"

#include <Inventor/nodes/SoCamera.h>

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Lists a menu's or toolbar's actions in their order, with "-" for each separator, so one
// comparison checks the texts, the order and the grouping together. Texts are taken raw, so a
// mnemonic ampersand would show up in the result.
QStringList entries(const QWidget* widget)
{
    QStringList texts;
    for (QAction* action : widget->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

// Runs the inherited project and view fixture with a FullForm in place of the form it would make,
// by overriding makeForm.
class FullWindowTest : public ProjectViewTest {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, so whatever that builds already sees bits 0 and 1 on.
        clv::ScenarioTabs::scenarioTabFlags = 3;
        ProjectViewTest::SetUp();
    }
    void TearDown() override
    {
        // A test may install a lambda that holds a reference to its own local list. That list is
        // gone once the test body returns, so the source is dropped before the base class takes
        // anything down.
        clv::ScenarioTabs::setNameSource(nullptr);
        // The flags are static and outlive the window, so a value left here would leak into the
        // next test.
        clv::ScenarioTabs::scenarioTabFlags = 0;
        ProjectViewTest::TearDown();
    }
    clv::Form* makeForm() override { return new clv::FullForm; }
    // The unchecked cast holds because makeForm above returns a FullForm.
    clv::FullForm* full() const { return static_cast<clv::FullForm*>(form); }

    // Clicks the button that the named toolbar made for the action, so the test takes the user's
    // path rather than calling trigger. The action must be on that bar, otherwise no button is
    // found. A failed ASSERT leaves this helper only, not the test that called it.
    void clickTool(const char* bar, QAction* action)
    {
        auto* button = qobject_cast<QToolButton*>(full()->toolBar(bar)->widgetForAction(action));
        ASSERT_NE(button, nullptr) << bar;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(FullWindowTest, MenusOpenFromTheMenuBarAndHoldTheViewersActions)
{
    waitForTheView();
    saveScreenshot(form->window(), QStringLiteral("full_window"));
    EXPECT_EQ(entries(full()->menu("selectMenu")), (QStringList{"Click", "Lasso", "Rectangle", "-", "Filter..."}));
    EXPECT_EQ(entries(full()->menu("zoomMenu")), (QStringList{"Zoom All", "Zoom In", "Zoom Out"}));
    EXPECT_EQ(entries(full()->menu("view3DMenu")), (QStringList{"Top", "Bottom", "Left", "Right", "Front", "Back", "-",
                                                                 "Show Global Axis", "Toggle Perspective"}));
    EXPECT_EQ(entries(full()->toolBar("_view2Tool")),
              (QStringList{"Top", "Bottom", "Left", "Right", "Front", "Back"}));
    EXPECT_EQ(entries(full()->toolBar("_cursor1Tool")),
              (QStringList{"Click", "Lasso", "Rectangle", "-", "Select", "Zoom", "Pan", "Rotate"}));
    // The same action objects in menu and toolbar.
    EXPECT_EQ(full()->menu("selectMenu")->actions().at(0), full()->toolBar("_cursor1Tool")->actions().at(0));
    EXPECT_EQ(form->window()->toolBarArea(full()->toolBar("_view2Tool")), Qt::LeftToolBarArea);

    // Every menu opened from the menu bar by the mouse, then File by Alt+F.
    QMenuBar* bar = form->menuBar();
    // Each action here must own a menu, since the loop dereferences action->menu() without a
    // check.
    for (QAction* action : bar->actions()) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([action] { return action->menu()->isVisible(); }, 10000)) << action->text().toStdString();
        // Turns the title into a file name: "Load Case" would give full_menu_load_case.
        QString name = action->menu()->windowTitle().toLower();
        saveScreenshot(form->window(), QStringLiteral("full_menu_") + name.replace(QLatin1Char(' '), QLatin1Char('_')));
        // An open popup takes the mouse, so it is hidden and the events are processed before the
        // next title is clicked.
        action->menu()->hide();
        QApplication::processEvents();
    }
    for (const char* submenu : {"zoomMenu", "toolbarsMenu", "view3DMenu", "importMenu", "exportMenu"}) {
        QMenu* menu = full()->menu(submenu);
        // These menus are popped up directly instead of being reached through a parent menu.
        // popup() takes screen coordinates, hence the mapping from a point in the window.
        menu->popup(form->window()->mapToGlobal(QPoint(200, 100)));
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000)) << submenu;
        saveScreenshot(form->window(), QStringLiteral("full_menu_") + QLatin1String(submenu));
        menu->hide();
    }
    // Keyboard shortcuts and mnemonics are matched against the active window, so it is activated
    // before Alt+F is sent.
    form->window()->activateWindow();
    QTest::keyClick(form->window(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return full()->menu("fileMenu")->isVisible(); }, 10000)) << "Alt+F opens File";
    QTest::keyClick(full()->menu("fileMenu"), Qt::Key_Escape);
}

TEST_F(FullWindowTest, DeleteFromTheToolbarReachesTheDrawingViewerAndKeysUndoAndRedo)
{
    ASSERT_NE(clv::BaseDesignViewer::instance(), nullptr);
    form->enableEditing(true);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int before = stack->position();
    // Square a clicked in the plan, once the window has laid out its toolbars.
    for (int attempt = 0; attempt < 8 && !selection()->contains(a); ++attempt) {
        // At most eight tries, 400 ms apart, so about 3.2 s in all. The loop tests the selection
        // before every click, so a square that is already selected is not clicked a second time.
        QTest::qWait(400);
        click(at(0.5, 0.5));
    }
    ASSERT_TRUE(selection()->contains(a));
    ASSERT_TRUE(form->deleteAction->isEnabled());
    // The drawing viewer takes the selection to delete it.
    clickTool("_editTool", form->deleteAction);
    EXPECT_TRUE(selection()->isEmpty());
    EXPECT_TRUE(clv::BaseViewer::selectedShapes().isEmpty());
    EXPECT_EQ(stack->position(), before + 1) << "the deletion is one undo step";

    // Ctrl+Z and Ctrl+Y from the keyboard.
    const int deleted = stack->position();
    // Output from here on is captured and dropped. The positions are saved in constants and
    // compared only after the capture ends, because a failure message printed in between would be
    // swallowed with the rest.
    testing::internal::CaptureStdout();
    // The start and end calls bracket the change with the same guard, so adding the part counts as
    // one undo step. If the deletion left the stack at 5, the part makes it 6, Ctrl+Z gives 5 and
    // Ctrl+Y gives 6 again.
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Add part")));
    project->parts()->add(new clf::Part);
    clf::endDefaultAction(guard);
    const int added = stack->position();
    form->window()->activateWindow();
    QTest::keyClick(form->window(), Qt::Key_Z, Qt::ControlModifier);
    const int undone = stack->position();
    QTest::keyClick(form->window(), Qt::Key_Y, Qt::ControlModifier);
    const int redone = stack->position();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(added, deleted + 1);
    EXPECT_EQ(undone, deleted);
    EXPECT_EQ(redone, deleted + 1);
    // The squares went with the undo's snapshot.
    a = b = nullptr;
}

TEST_F(FullWindowTest, DeletionIsUndoneAndRedoneFromTheKeyboard)
{
    form->enableEditing(true);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // Walks from the application to the facets on every call. Undo replaces objects with those of
    // its snapshot, so a project, part or list pointer kept from before could be stale.
    auto facets = [this] { return application->currentProject()->parts()->at(0)->facets()->count(); };
    const int before = stack->position();
    const int drawn = facets();
    for (int attempt = 0; attempt < 8 && !selection()->contains(a); ++attempt) {
        QTest::qWait(400);
        click(at(0.5, 0.5));
    }
    ASSERT_TRUE(selection()->contains(a));
    testing::internal::CaptureStdout();
    clickTool("_editTool", form->deleteAction);
    QTest::qWait(300);
    const int deleted = facets();
    // Keys through the window system, to whichever widget has the focus.
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->window()->isActiveWindow(); }, 10000)) << "the window is active";
    // Sent to the native window handle rather than to a widget, so Qt itself routes the key to the
    // focused widget, as it does with real typing.
    QTest::keyClick(form->window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::qWait(300);
    const int undonePosition = stack->position();
    const int undone = facets();
    // Has to be read between the undo and the redo: the redo uses up the step, and the action is
    // expected to be disabled again afterwards.
    const bool redoEnabled = form->redoAction->isEnabled();
    QTest::keyClick(form->window()->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QTest::qWait(300);
    const int redonePosition = stack->position();
    const int redone = facets();
    testing::internal::GetCapturedStdout();
    // The undo's snapshot replaced the squares.
    a = b = nullptr;
    // With 2 facets at the start, the counts run 1 after the deletion, 2 after undo and 1 after
    // redo, while the stack returns to its first position and then moves one past it.
    EXPECT_EQ(deleted, drawn - 1);
    EXPECT_EQ(undonePosition, before);
    EXPECT_EQ(undone, drawn);
    EXPECT_TRUE(redoEnabled);
    EXPECT_EQ(redonePosition, before + 1);
    EXPECT_EQ(redone, drawn - 1);
    EXPECT_FALSE(form->redoAction->isEnabled());
    EXPECT_TRUE(form->undoAction->isEnabled());
}

TEST_F(FullWindowTest, LockShowsTheScenarioTabsThatFollowTheBox)
{
    // "Dead*" starts out marked, so the check after locking can show that the mark is removed.
    QStringList names{"Dead*", "Live", "Wind"};
    clv::ScenarioTabs::setNameSource([&names] { return names; });
    auto* tabs = qobject_cast<clv::ScenarioTabs*>(form->loadCaseTabBar());
    ASSERT_NE(tabs, nullptr);
    // The bar existed before the name source was set, so it is rebuilt to pick up the three names.
    tabs->rebuildTabs();
    // The lock is set on the project, not through the form, which shows that the tabs and the lock
    // action follow the project's state.
    project->setLocked(true);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(form->lockAction->isChecked());
    auto texts = [tabs] {
        QStringList all;
        for (int i = 0; i < tabs->count(); ++i)
            all << tabs->tabText(i);
        return all;
    };
    // The lock cleared the marks.
    EXPECT_EQ(texts(), (QStringList{"Dead", "Live", "Wind"}));
    // Scenario numbers count from 1, so 2 marks the tab at index 1. The rows run in sequence on
    // the same bar: 5 and -1 match no tab and must clear the mark left by the row before, and 3
    // must leave just one mark.
    const struct {
        int n;
        QStringList expected;
    } marks[] = {
        {2, {"Dead", "Live*", "Wind"}},
        {5, {"Dead", "Live", "Wind"}},
        {3, {"Dead", "Live", "Wind*"}},
        {-1, {"Dead", "Live", "Wind"}},
    };
    for (const auto& row : marks) {
        form->markScenarioTab(row.n);
        EXPECT_EQ(texts(), row.expected) << row.n;
    }
    form->markScenarioTab(2);
    viewer->forceRedrawIfVisible();
    saveScreenshot(form->window(), QStringLiteral("full_window_locked_tabs"));

    // A tab click sets the box, the box sets the tab.
    form->loadCaseSpin()->setMaximum(3);
    // The box counts from 1 and the tabs from 0: the tab at index 2 gives 3, and 1 in the box
    // gives index 0. The maximum was set to 3 first so that the last tab's number is within the
    // box's range.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
    EXPECT_EQ(form->loadCaseSpinValue(), 3);
    form->loadCaseSpin()->setValue(1);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Unlocked with bit 0 set, the bar stays.
    project->setLocked(false);
    EXPECT_TRUE(tabs->isVisible());
    // 3 has bit 0 set and 2 does not. Changing the flags does not itself update the bar, so the
    // project is locked and unlocked once more to have them applied.
    clv::ScenarioTabs::scenarioTabFlags = 2;
    project->setLocked(true);
    project->setLocked(false);
    EXPECT_FALSE(tabs->isVisible());
}

TEST_F(FullWindowTest, DrawingAidsReachTheDrawingViewer)
{
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    ASSERT_NE(design, nullptr);
    ASSERT_NE(design->snapGrid(), nullptr);
    // setChecked signals only a real change. Switching on first makes the switch to off a change
    // whatever state the action started in, so the viewer and the stored setting are both sure to
    // be told.
    form->window()->snapAction()->setChecked(true);
    form->window()->snapAction()->setChecked(false);
    EXPECT_FALSE(design->isSnapEnabled());
    EXPECT_FALSE(stored("snap").toBool());
    form->window()->snapAction()->setChecked(true);
    EXPECT_TRUE(design->isSnapEnabled());
    EXPECT_TRUE(stored("snap").toBool());
    form->enableGrid(true);
    EXPECT_TRUE(design->snapGrid()->isShown());
    EXPECT_TRUE(stored("showGrid").toBool());
    form->enableGrid(false);
    EXPECT_FALSE(design->snapGrid()->isShown());
    form->enableShowConstLn(false);
    EXPECT_FALSE(stored("showConstructionLines").toBool());
    form->enableShowConstLn(true);
    EXPECT_TRUE(stored("showConstructionLines").toBool());

    // With enable3dView a draw mode takes the 3D-view toggle away; without it, nothing changes.
    QAction* toggle = viewer->toggle3DViewAction();
    for (bool enable3d : {false, true}) {
        clf::Settings::instance()->setEnable3dView(enable3d);
        // Both passes start from an enabled and checked toggle, so the result depends on the
        // setting alone. With false it stays checked and enabled; with true it loses both, and
        // leaving the draw mode enables it again.
        toggle->setEnabled(true);
        toggle->setChecked(true);
        form->drawModeActivated();
        EXPECT_EQ(toggle->isChecked(), !enable3d) << enable3d;
        EXPECT_EQ(toggle->isEnabled(), !enable3d) << enable3d;
        form->drawModeDeactivated();
        EXPECT_TRUE(toggle->isEnabled()) << enable3d;
    }
    // The settings object is shared, so the option is switched off again for later tests.
    clf::Settings::instance()->setEnable3dView(false);
}

TEST_F(FullWindowTest, TheDrawingViewersMenuToolbarAndModesBelongToTheWindow)
{
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    ASSERT_NE(design, nullptr);
    form->enableEditing(true);
    form->enableDrawActions(true);
    QMenu* draw = full()->menu("drawMenu");
    // Compares pointers: the window shows the drawing viewer's own menu, not a copy with the same
    // entries.
    EXPECT_EQ(draw, design->drawMenu());
    EXPECT_EQ(draw->title(), QStringLiteral("&Draw"));
    EXPECT_TRUE(draw->isTearOffEnabled());
    EXPECT_TRUE(form->menuBar()->actions().contains(draw->menuAction()));
    QToolBar* tool = full()->toolBar("_drawTool");
    EXPECT_EQ(tool, design->drawToolBar());
    EXPECT_EQ(entries(tool), (QStringList{"Rectangle", "Polygon", "-", "Line", "-", "Vertex", "-", "Horizontal",
                                          "Vertical", "Custom"}));
    EXPECT_EQ(form->window()->toolBarArea(tool), Qt::LeftToolBarArea);
    EXPECT_TRUE(tool->isVisible());

    // The indicators are shown and reach the viewer.
    for (QAction* indicator : {form->window()->dragAction(), form->window()->trackAction(),
                               form->window()->orthoAction(), form->window()->snapAction()})
        EXPECT_TRUE(indicator->isVisible()) << indicator->text().toStdString();
    // Each indicator is driven in both directions. Drag and tracking end switched on and ortho
    // ends off, which is the state the drawing steps below run with.
    form->window()->dragAction()->setChecked(false);
    EXPECT_FALSE(design->dragEnabled());
    form->window()->dragAction()->setChecked(true);
    EXPECT_TRUE(design->dragEnabled());
    // Tracking is kept by the selection, not by the drawing viewer, so it is checked there.
    form->window()->trackAction()->setChecked(false);
    EXPECT_FALSE(selection()->tracking());
    form->window()->trackAction()->setChecked(true);
    EXPECT_TRUE(selection()->tracking());
    form->window()->orthoAction()->setChecked(true);
    EXPECT_TRUE(design->isOrthoEnabled());
    form->window()->orthoAction()->setChecked(false);
    EXPECT_FALSE(design->isOrthoEnabled());

    // A draw mode entered from the toolbar takes the 3D-view toggle; Escape in the view gives it back.
    clf::Settings::instance()->setEnable3dView(true);
    QAction* toggle = viewer->toggle3DViewAction();
    toggle->setEnabled(true);
    toggle->setChecked(true);
    clickTool("_drawTool", design->rectangleAction());
    EXPECT_EQ(design->interactionMode(), clv::BaseViewer::drawInteractionMode);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    viewer->forceRedrawIfVisible();
    saveScreenshot(form->window(), QStringLiteral("full_window_drawing"));
    key(Qt::Key_Escape);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_TRUE(toggle->isEnabled());

    // Undo first makes the viewer abandon the polygon being drawn.
    testing::internal::CaptureStdout();
    clf::DefaultAction* guard = nullptr;
    clf::startDefaultAction(guard, clf::String(QStringLiteral("Add part")));
    project->parts()->add(new clf::Part);
    clf::endDefaultAction(guard);
    // Read before the polygon is begun, to show that there is a step Ctrl+Z could undo at that
    // point.
    const bool undoEnabled = form->undoAction->isEnabled();
    design->polygonAction()->setChecked(true);
    const int mode = design->interactionMode();
    // Two corners cannot close a polygon, so it is still in progress when Ctrl+Z arrives.
    click(at(3.5, 0.5));
    click(at(4.5, 0.5));
    const bool drawing = design->polygonInProgress() != nullptr;
    form->window()->activateWindow();
    QTest::keyClick(form->window(), Qt::Key_Z, Qt::ControlModifier);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(undoEnabled);
    EXPECT_EQ(mode, clv::BaseViewer::drawInteractionMode);
    EXPECT_TRUE(drawing);
    EXPECT_EQ(design->polygonInProgress(), nullptr);
    EXPECT_EQ(design->interactionMode(), 0);
    EXPECT_FALSE(design->drawAction()->isChecked());
    EXPECT_TRUE(toggle->isEnabled());
    clf::Settings::instance()->setEnable3dView(false);
    // The squares went with the undo's snapshot.
    a = b = nullptr;
}

TEST_F(FullWindowTest, ViewCommandsResetAndDecorateTheView)
{
    viewer->frontView();
    viewer->zoomAll();
    // Gives the camera time to come to rest, so that the orientation read next is the final one
    // and not a stage on the way.
    QTest::qWait(1800);
    // Stored as a value, since the camera's own field changes with the next view command.
    const SbRotation front = camera()->orientation.getValue();
    viewer->topView();
    QTest::qWait(1800);
    // The view is at the top when this runs, so matching the front orientation shows that the
    // reset really turned the camera. The comparison allows 1e-4 for float rounding.
    form->resetViewer();
    QTest::qWait(1800);
    EXPECT_TRUE(camera()->orientation.getValue().equals(front, 1e-4f));

    const QString image = homeFile(QStringLiteral("sky.png"));
    QImage sky(64, 64, QImage::Format_RGB32);
    sky.fill(QColor(30, 120, 220));
    ASSERT_TRUE(sky.save(image));
    // Each row gives the scripted dialog answers, the action and the status message expected. One
    // answer means an image was picked, while an empty script leaves the background as it is. The
    // clear row comes last, when the first row's image is there to be cleared.
    const struct {
        QList<ScriptedDialogs::Answer> script;
        QAction* action;
        const char* message;
    } cases[] = {
        {{{image, QString()}}, form->backgroundAction, "Background changed."},
        {{}, form->backgroundAction, "Background did not change."},
        {{}, form->clearBackgroundAction, "Background was cleared."},
    };
    for (const auto& row : cases) {
        // Installed anew for every row, so each action runs with its own answers.
        ScriptedDialogs::install(row.script);
        row.action->trigger();
        EXPECT_EQ(form->window()->statusBar()->currentMessage(), QString::fromLatin1(row.message));
        // Only the first row has an answer, so the screenshot is taken just once, while the image
        // is showing.
        if (row.script.size() == 1) {
            viewer->forceRedrawIfVisible();
            saveScreenshot(form->window(), QStringLiteral("full_window_background"));
        }
    }
}
