// The product window's commands around a project: a new project started
// from "New Project" (the empty one and the two slab wizards), the unit
// load definitions it is given, new load cases, Show Loads, the deformation
// slider's view, lock and unlock, the commands on a locked project, the
// animation and the import's fresh project. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/viewer/AnimationFrames.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/dialogs/ConstructLinesWizard.h"
#include "clv/explorer/LoadsExplorer.h"
#include "clv/viewer/NLSlider.h"
#include "clv/viewer/Viewer.h"
#include "eng/LineLoadInfo.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "so/Polygon.h"
#include "ult/LoadCase.h"
#include "ult/Solver.h"
#include "zelk/Project.h"
#include "zelk/Scenario.h"
#include "zelk/Zone.h"
#include "zelk/gui/Form.h"
#include "zelk/gui/LoadCaseManagerDialog.h"
#include "zelk/gui/NewProjectWizard.h"
#include "zelk/gui/ProjectSelectorDialog.h"
#include "lo/gui/DxfImportDlg.h"
#include "lo/gui/WizardProjectDetails.h"

#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoTexture2.h>

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

// Accepts the "Dxf Import" dialog as it comes.
class OnModalDxfImport : public QObject {
public:
    // The import dialog is modal, so the command that opens it does not return until it is closed.
    // The timer therefore looks for it every 20 ms from inside the dialog's own event loop.
    // Another modal widget on top fails the cast and is left alone until a later tick.
    OnModalDxfImport()
    {
        connect(&timer_, &QTimer::timeout, this, [] {
            if (auto* dialog = qobject_cast<lo::DxfImportDlg*>(QApplication::activeModalWidget()))
                dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        timer_.start(20);
    }

private:
    // A member, so the polling ends when the object goes out of scope. Keep the object alive
    // across the command that opens the dialog.
    QTimer timer_;
};

// Adds to the base fixture the saving and restoring of two settings that the tests change, and
// helpers that drive "New Project". The window, the settings and the solver outlive a test, so
// what one test leaves behind would reach the next.
class ProductWindowCommands : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function only, so it has to be
        // looked at here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Once this is set, TearDown has something to restore. After a skipped or failed SetUp it
        // stays null.
        settings = clf::Settings::instance();
        imperial = settings->isImperialUnits();
        threeD = settings->loadEnable3dView();
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp too. Then form or settings is
        // null, nothing was saved, and writing the members back would store their initial false.
        if (!form || !settings)
            return;
        settings->setIsImperialUnits(imperial);
        settings->setEnable3dView(threeD);
        // The casts give the braced list one element type, which the loop needs to deduce it. Two
        // entries can be the same wizard, and hiding it twice does no harm.
        for (QWidget* shown : {static_cast<QWidget*>(form->projectSelectorDialog()),
                               static_cast<QWidget*>(form->emptyProjectWizard()), form->shownWizard()})
            if (shown)
                shown->hide();
        if (clf::Project* project = application->currentProject()) {
            // The window's lock state and the project's flag are separate: form->unlock() resets
            // the window's actions and view, setLocked(false) clears the flag. Both modified marks
            // go too, so that the opening below and the next test meet no save question.
            if (project->isLocked())
                form->unlock();
            project->setLocked(false);
            project->setModified(false);
        }
        form->modified(false);
        // The next test finds a project, as after the program's start.
        if (!application->currentProject())
            form->openProject(zelkwindow::sampleCopy);
    }

    // Looked up at each call, so it follows File, New and the opening of a file, while a pointer
    // kept from before does not. Null when nothing is open or the open project is of another
    // class.
    zelk::Project* project() const { return dynamic_cast<zelk::Project*>(application->currentProject()); }

    // The sample, after an earlier lock is taken off the project open.
    zelk::Project* sample()
    {
        if (clf::Project* open = application->currentProject())
            open->setLocked(false);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
        // pointer cannot do. The callers check the pointer they get.
        EXPECT_TRUE(openSample());
        return project();
    }

    // File, New on an unchanged project: no question, a project without
    // load definitions, and "New Project" over the window.
    zelk::ProjectSelectorDialog* fileNew()
    {
        // The project and the window each keep a modified mark. Both are cleared, so that the
        // command has no unsaved work to ask about.
        if (clf::Project* open = application->currentProject())
            open->setModified(false);
        form->modified(false);
        form->newAction->trigger();
        QApplication::processEvents();
        return form->projectSelectorDialog();
    }

    // Picks the row and clicks OK, as a user would. Call it while the selector is up, after
    // fileNew() or after a wizard's Cancel.
    void choose(int row)
    {
        zelk::ProjectSelectorDialog* selector = form->projectSelectorDialog();
        selector->form().listWidget->setCurrentRow(row);
        QTest::mouseClick(selector->form().okPushButton, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Names in the container's order, so comparing whole lists checks the count and the order as
    // well. A project must be open, as project() is used without a null check.
    QStringList definitionNames() const
    {
        QStringList names;
        for (int i = 0; i < project()->loadInfos()->count(); ++i)
            names << project()->loadInfos()->at(i)->name().toQString();
        return names;
    }

    static SbRotation orientation(clv::Viewer* viewer) { return viewer->camera()->orientation.getValue(); }
    // A rotation by 0 is Inventor's default camera, looking along -z with y up, which is the plan
    // of a slab in the xy plane. The comparison is exact, so the slightest tilt gives false.
    static bool fromTop(clv::Viewer* viewer) { return orientation(viewer) == SbRotation(SbVec3f(0, 1, 0), 0.0f); }
    // Every face modulated by the light: the spotlight is on.
    static bool spotlightOn()
    {
        // Starts from false when there are no polygons, since a loop over none would otherwise
        // report the light as on. One polygon without a texture, or with another model, is enough
        // for false.
        bool on = !so::Polygon::instances().empty();
        for (so::Polygon* polygon : so::Polygon::instances())
            on = on && polygon->texture() && polygon->texture()->model.getValue() == so::Polygon::modulate;
        return on;
    }

    clf::Settings* settings = nullptr;
    bool imperial = false;
    bool threeD = false;
};

TEST_F(ProductWindowCommands, EmptyStartsTheEmptyProjectWizardWithTheThreeUnitLoadDefinitions)
{
    zelk::ProjectSelectorDialog* selector = fileNew();
    ASSERT_NE(selector, nullptr) << "File, New shows \"New Project\"";
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(selector->form().listWidget->currentRow(), 0);
    ASSERT_NE(project(), nullptr);
    // Zero here shows that the definitions come with the choice of a row and not with File, New
    // itself.
    ASSERT_EQ(project()->loadInfos()->count(), 0) << "a new project has no load definitions yet";
    EXPECT_FALSE(form->window()->isWindowModified());

    choose(zelk::ProjectSelectorDialog::EmptyRow);
    EXPECT_FALSE(selector->isVisible());
    ASSERT_NE(form->emptyProjectWizard(), nullptr);
    EXPECT_TRUE(form->emptyProjectWizard()->isVisible());
    EXPECT_EQ(form->emptyProjectWizard()->windowTitle(), " Empty Project");
    EXPECT_EQ(form->shownWizard(), form->emptyProjectWizard());
    EXPECT_TRUE(form->window()->isWindowModified());

    // The order matters: the casts below take the pressure, line and point definitions by position
    // 0, 1 and 2.
    EXPECT_EQ(definitionNames(), QStringList({"Unit pressure", "Unit line", "Unit point"}));
    const Container<eng::LoadInfo>* infos = project()->loadInfos();
    EXPECT_NE(dynamic_cast<eng::PressureLoadInfo*>(infos->at(0)), nullptr);
    EXPECT_NE(dynamic_cast<eng::LineLoadInfo*>(infos->at(1)), nullptr);
    EXPECT_NE(dynamic_cast<eng::PointLoadInfo*>(infos->at(2)), nullptr);
    for (int i = 0; i < infos->count(); ++i) {
        // One user unit is 1.0 in the metric system. With imperial units the same definitions hold
        // converted values, as the test of the unit definitions shows.
        EXPECT_DOUBLE_EQ(infos->at(i)->value(), 1.0) << i;
        EXPECT_EQ(infos->at(i)->category(), 1) << i;
    }
    // The loads explorer lists them at once.
    QStringList cells;
    // The whole table is searched, so the check does not depend on the column the name stands in.
    // item() is null for a cell that was never filled.
    QTableWidget* table = form->loadsDock()->tableWidget();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* item = table->item(row, column))
                cells << item->text();
    for (const char* name : {"Unit pressure", "Unit line", "Unit point"})
        EXPECT_TRUE(cells.contains(name)) << name << ": " << cells.join('|').toStdString();
}

TEST_F(ProductWindowCommands, EmptyProjectWizardKeepsOneLoadCaseAndItsCancelReturnsToTheSelector)
{
    zelk::ProjectSelectorDialog* selector = fileNew();
    ASSERT_NE(selector, nullptr);
    ASSERT_NE(project(), nullptr);
    // Three load cases to begin with, so that the count of 1 further down must come from the
    // choice of "Empty".
    project()->setLoadCaseCount(3);
    choose(zelk::ProjectSelectorDialog::EmptyRow);
    // A QPointer turns null when its object is destroyed. That is how the test later tells a
    // deleted wizard from one that was merely replaced.
    QPointer<clv::ConstructLinesWizard> wizard = form->constructionLineWizard;
    ASSERT_FALSE(wizard.isNull());
    EXPECT_EQ(wizard.data(), form->emptyProjectWizard());
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(form->shownWizard(), wizard.data());
    EXPECT_EQ(project()->numLoadCases(), 1) << "the empty project starts with one load case";
    saveScreenshot(wizard, QStringLiteral("zelk_empty_project_wizard"));

    // Cancel goes back to "New Project", as the slab wizards' does.
    QListWidget* list = selector->form().listWidget;
    list->setCurrentRow(2);
    // Row 2 was made current just before, so finding row 0 after the cancel proves that the
    // selector resets its choice.
    wizard->cancel();
    QApplication::processEvents();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(list->currentRow(), 0);

    // Chosen again: a fresh wizard, its Cancel linked once more.
    choose(zelk::ProjectSelectorDialog::EmptyRow);
    EXPECT_TRUE(wizard.isNull()) << "the first wizard is deleted";
    ASSERT_NE(form->constructionLineWizard, nullptr);
    // Cancelling the second wizard as well proves that the connection is made for each new wizard
    // and not just for the first.
    form->constructionLineWizard->cancel();
    QApplication::processEvents();
    EXPECT_TRUE(selector->isVisible());
}

TEST_F(ProductWindowCommands, UnitLoadDefinitionsAreOneUserUnitAndNeverAddedToExistingOnes)
{
    // One pound per square foot, per foot and one pound, in kN/m², kN/m, kN.
    fileNew();
    settings->setIsImperialUnits(true);
    // The units have to be switched before this call, because the values are worked out when the
    // definitions are made. fileNew() left the project without definitions, so this call is the
    // one that adds them.
    form->initNewProject();
    ASSERT_EQ(definitionNames(), QStringList({"Unit pressure", "Unit line", "Unit point"}));
    // One pound-force is 0.0044482216 kN. Divided by 0.3048 m it gives 0.0145939 kN/m for one
    // foot, and divided by 0.3048 again 0.04788026 kN/m² for one square foot. The tolerance is
    // relative, one part in a million, because the three values differ in size.
    const double expected[] = {0.04788026, 0.0145939, 0.0044482216};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(project()->loadInfos()->at(i)->value(), expected[i], expected[i] * 1e-6) << i;

    // The sample's own definitions stay as they are, and none is added.
    settings->setIsImperialUnits(false);
    ASSERT_NE(sample(), nullptr);
    const QStringList before = definitionNames();
    // With an empty list the next call would rightly add three definitions, so the comparison
    // would mean nothing.
    ASSERT_FALSE(before.isEmpty());
    form->initNewProject();
    EXPECT_EQ(definitionNames(), before);
}

TEST_F(ProductWindowCommands, SlabWizardsAreBuiltAfreshAtEachChoiceAndCancelReturnsToTheSelector)
{
    zelk::ProjectSelectorDialog* selector = fileNew();
    ASSERT_NE(selector, nullptr);
    choose(zelk::ProjectSelectorDialog::RectangularSlabRow);
    QPointer<zelk::NewProjectWizard> first = form->rectangularSlabWizard();
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->withHole());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal()) << "the window stays usable beside the wizard";
    EXPECT_EQ(form->shownWizard(), first.data());
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(form->window()->isWindowModified());
    EXPECT_EQ(definitionNames(), QStringList({"Unit pressure", "Unit line", "Unit point"}));

    // Chosen again, by a double-click: a second wizard, the first one gone.
    first->hide();
    form->viewProjectSelectorDialog();
    QListWidget* list = selector->form().listWidget;
    EXPECT_EQ(list->currentRow(), 0);
    // The item's rectangle is in the viewport's coordinates, so the clicks go to the viewport and
    // not to the list. The single click comes first because a real double-click starts with one,
    // which makes the row current.
    const QRect row = list->visualItemRect(list->item(zelk::ProjectSelectorDialog::RectangularSlabRow));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull()) << "the first wizard is deleted";
    QPointer<zelk::NewProjectWizard> second = form->rectangularSlabWizard();
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(selector->isVisible());
    EXPECT_EQ(definitionNames().size(), 3) << "a second choice adds no definitions";

    // Cancel goes back to "New Project", on the first row.
    list->setCurrentRow(2);
    // As with the empty wizard, the row was moved to 2 first so that the return to row 0 can be
    // seen.
    second->cancel();
    QApplication::processEvents();
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(selector->isVisible());
    EXPECT_EQ(list->currentRow(), 0);

    // The form holds the two kinds of slab wizard apart: making one with a hole must leave the
    // pointer to the plain one as it was.
    choose(zelk::ProjectSelectorDialog::RectangularSlabWithHoleRow);
    ASSERT_NE(form->rectangularSlabWithHoleWizard(), nullptr);
    EXPECT_TRUE(form->rectangularSlabWithHoleWizard()->withHole());
    EXPECT_EQ(form->shownWizard(), form->rectangularSlabWithHoleWizard());
    EXPECT_EQ(form->rectangularSlabWizard(), second.data()) << "the other kind is kept";
}

TEST_F(ProductWindowCommands, CancelAndEscapeCloseTheProjectUnlessTheSaveQuestionIsCancelled)
{
    // Two ways out of the selector times two answers. "Cancel" must leave the same project open,
    // while "No" drops the changes and closes it.
    const struct {
        bool escape;
        const char* answer;
        bool closed;
    } cases[] = {{false, "Cancel", false}, {true, "Cancel", false}, {false, "No", true}, {true, "No", true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.escape ? "Escape, " : "Cancel, ") + row.answer);
        ASSERT_NE(sample(), nullptr);
        // Compared by address further down, and just in the branch where the project stays open.
        // After "No" that project is closed and the pointer is not used again.
        clf::Project* open = application->currentProject();
        open->setModified(true);
        form->modified(true);
        form->viewProjectSelectorDialog();
        zelk::ProjectSelectorDialog* selector = form->projectSelectorDialog();
        ASSERT_TRUE(selector->isVisible());
        // Made before the key or click, because the message box is modal and holds up the call
        // that raises it until it is answered. The recorded texts also show that the question came
        // exactly once.
        MessageBoxes boxes({row.answer}, QStringLiteral("zelk_selector_save_question"));
        if (row.escape)
            QTest::keyClick(selector, Qt::Key_Escape);
        else
            QTest::mouseClick(selector->form().cancelPushButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(selector->isVisible());
        EXPECT_EQ(boxes.texts, QStringList{"Do you want to save the current file?"});
        if (row.closed) {
            EXPECT_EQ(application->currentProject(), nullptr);
            // Without a project the project commands do nothing.
            EXPECT_FALSE(form->createNewLoadcase());
            // setChecked() emits toggled() when the state changes and not otherwise. Setting true
            // and then false makes at least one change, whatever the state was, so the slot does
            // run without a project.
            form->showLoadsAct->setChecked(true);
            form->showLoadsAct->setChecked(false);
            form->scaleDeformationNonZero();
            form->scaleDeformationZero();
            form->viewScenarioManager();
            EXPECT_EQ(form->scenarioManagerDialog(), nullptr);
            form->initNewProject();
            EXPECT_EQ(application->currentProject(), nullptr);
        } else {
            EXPECT_EQ(application->currentProject(), open) << "the unsaved work stays open";
            EXPECT_TRUE(form->window()->isWindowModified());
        }
    }
}

TEST_F(ProductWindowCommands, NewLoadCasesAreNumberedOnTheUnitySet)
{
    zelk::Project* product = sample();
    ASSERT_NE(product, nullptr);
    // Of the two calls below only one adds a load case: from 3 the count goes to 4, not to 5. Load
    // cases are numbered from 1, so the new one is loadCase(4).
    product->setLoadCaseCount(3);
    EXPECT_TRUE(form->createNewLoadcase());
    EXPECT_TRUE(form->newLoadcaseCreate());
    ASSERT_EQ(product->numLoadCases(), 4);
    auto* added = dynamic_cast<zelk::Scenario*>(product->loadCase(4));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->name().toQString(), "Load Case 4");
    EXPECT_EQ(added->psfIndex(), 0u) << "the set \"Unity\", never the \"<New...>\" entry";
    EXPECT_EQ(added->factorSetName().toQString(), "Unity");

    // The window's command does the same.
    form->newScenarioAction->trigger();
    ASSERT_EQ(product->numLoadCases(), 5);
    EXPECT_EQ(product->loadCase(5)->name().toQString(), "Load Case 5");

    // A solved project kept locked gets none.
    product->setLocked(true);
    // A static flag that an earlier "do not ask again" may have cleared. Without it the unlock
    // question would not come and the answer would wait in vain.
    clf::Project::askBeforeUnlock = true;
    {
        ModalAnswer no(QStringLiteral("No"));
        EXPECT_FALSE(form->createNewLoadcase());
        EXPECT_EQ(no.text, "This project is locked, do you want to unlock it?");
    }
    // Nothing stands ready to answer a question here, so this call has to refuse a locked project
    // without asking.
    EXPECT_FALSE(form->newLoadcaseCreate());
    EXPECT_EQ(product->numLoadCases(), 5);
    EXPECT_TRUE(product->isLocked());
}

TEST_F(ProductWindowCommands, ShowLoadsShowsAndHidesTheCurrentLoadCasesLoadsOnly)
{
    zelk::Project* product = sample();
    ASSERT_NE(product, nullptr);
    ASSERT_GE(product->numLoadCases(), 1);
    ult::LoadCase* first = product->loadCase(1);
    ASSERT_GT(first->loads()->count(), 0);
    product->setLoadCaseCount(2);
    ult::LoadCase* second = product->loadCase(2);
    // The loop runs to the end, so the last solid zone is taken. The search for a pressure
    // definition below stops at the first one.
    zelk::Zone* slab = nullptr;
    for (int i = 0; i < product->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)))
            if (zone->isSolid())
                slab = zone;
    ASSERT_NE(slab, nullptr);
    eng::PressureLoadInfo* unit = nullptr;
    for (int i = 0; !unit && i < product->loadInfos()->count(); ++i)
        unit = dynamic_cast<eng::PressureLoadInfo*>(product->loadInfos()->at(i));
    ASSERT_NE(unit, nullptr) << "the sample has a pressure definition";
    // The second load case needs a load of its own, or there would be nothing to show that Show
    // Loads leaves the other cases alone.
    second->loads()->add(new eng::PressureLoad(unit, slab));
    form->update();
    first->activate();
    ASSERT_EQ(product->currentLoadCase(), first);

    // One entry for each load, where a load without a scene object counts as not shown. The result
    // for a case without loads is empty and would pass the contains() checks, hence the earlier
    // check that the first case has some.
    auto shown = [](ult::LoadCase* loadCase) {
        QList<bool> states;
        for (int i = 0; i < loadCase->loads()->count(); ++i) {
            eng::Load* load = loadCase->loads()->at(i);
            states << (load->hasSceneObject() && !load->sceneObject()->isHidden());
        }
        return states;
    };
    eng::Load* other = second->loads()->at(0);
    ASSERT_TRUE(other->hasSceneObject()) << "the other case's load is in the scene";
    // Before each toggle the other case's load is put in the state opposite to the one the command
    // sets: hidden before showing, shown before hiding. A command that reached too far would
    // change it.
    other->hideVisual();
    form->showLoadsAct->setChecked(true);
    EXPECT_FALSE(shown(first).contains(false)) << "every load of the current case shown";
    EXPECT_TRUE(ult::LoadCase::loadsShown);
    EXPECT_EQ(shown(second), QList<bool>{false}) << "another case's loads untouched";
    other->showVisual();
    form->showLoadsAct->setChecked(false);
    EXPECT_FALSE(shown(first).contains(true));
    EXPECT_FALSE(ult::LoadCase::loadsShown);
    EXPECT_EQ(shown(second), QList<bool>{true});
}

TEST_F(ProductWindowCommands, TheSliderTiltsAndLightsTheMechanismAndZeroGivesThePlanBack)
{
    ASSERT_NE(sample(), nullptr);
    clv::Viewer* viewer = form->viewer();
    // Show Loads is on and the view is the plan before the slider's call, so that both changes can
    // be seen.
    form->showLoadsAct->setChecked(true);
    viewer->topView();
    ASSERT_TRUE(fromTop(viewer));

    form->scaleDeformationNonZero();
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    EXPECT_TRUE(spotlightOn());
    EXPECT_FALSE(fromTop(viewer)) << "a plan view is tilted";
    // A view the user turned stays as it is.
    const SbRotation tilted = orientation(viewer);
    // The view is no longer the plan, so this second call must not turn it. The comparison is
    // exact and would notice a further tilt.
    form->scaleDeformationNonZero();
    EXPECT_TRUE(orientation(viewer) == tilted);

    form->scaleDeformationZero();
    EXPECT_TRUE(fromTop(viewer));
    EXPECT_FALSE(spotlightOn());
}

TEST_F(ProductWindowCommands, LockShowsTheMechanismUndeformedAndUnlockReturnsToThePlan)
{
    zelk::Project* product = sample();
    ASSERT_NE(product, nullptr);
    clv::Viewer* viewer = form->viewer();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    // lock() goes by the solver's status, so setting it stands in for a solve and keeps the test
    // short.
    ult::Solver::instance()->setStatus(ult::Solver::finishedState);
    product->setLoadCaseCount(2);
    // The display mode after lock: the 3D display only where the
    // preference allows it and the toggle asks for it.
    const struct {
        bool enable3dView;
        bool toggle;
        int before;
        int after;
    } cases[] = {{false, true, 0, 0}, {false, false, 1, 1}, {true, true, 0, 1}, {true, false, 0, 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(QStringLiteral("enable3dView %1, toggle %2, mode %3")
                         .arg(row.enable3dView)
                         .arg(row.toggle)
                         .arg(row.before)
                         .toStdString());
        // A scale other than 0 is set again for each row, so the 0.0 found afterwards is the work
        // of that row's lock().
        for (int k = 1; k <= 2; ++k)
            product->loadCase(k)->setMechanismScale(0.7);
        settings->setEnable3dView(row.enable3dView);
        {
            // The blocker keeps the toggle's slots from running, so checking it changes no display
            // mode by itself. It ends with the braces, before lock() reads the toggle.
            const QSignalBlocker quiet(viewer->toggle3DViewAction());
            viewer->toggle3DViewAction()->setChecked(row.toggle);
        }
        examiner->setDisplayMode(row.before);
        form->lock();
        EXPECT_DOUBLE_EQ(product->loadCase(1)->mechanismScale(), 0.0);
        EXPECT_DOUBLE_EQ(product->loadCase(2)->mechanismScale(), 0.0);
        EXPECT_EQ(examiner->displayMode(), row.after);

        // The view is turned away from the plan and the toggle is enabled, so that the plan view
        // and the disabled toggle below can only come from unlock().
        viewer->frontView();
        viewer->toggle3DViewAction()->setEnabled(true);
        form->unlock();
        EXPECT_EQ(examiner->displayMode(), 0);
        EXPECT_TRUE(fromTop(viewer));
        EXPECT_FALSE(viewer->toggle3DViewAction()->isEnabled());
        EXPECT_FALSE(viewer->togglePerspectiveAction()->isEnabled());
    }
    // The solver is one instance shared by the tests, so it must not stay marked as finished
    // without results.
    ult::Solver::instance()->setStatus(ult::Solver::runningState);
}

TEST_F(ProductWindowCommands, ALockedProjectAsksBeforeTheScenarioManagerOpens)
{
    zelk::Project* product = sample();
    ASSERT_NE(product, nullptr);
    product->setLocked(true);
    clf::Project::askBeforeUnlock = true;
    {
        ModalAnswer no(QStringLiteral("No"), QStringLiteral("zelk_scenario_manager_locked_question"));
        form->scenarioManagerAct->trigger();
        ASSERT_TRUE(no.answered);
        EXPECT_EQ(no.text, "This project is locked, do you want to unlock it?");
    }
    EXPECT_EQ(form->scenarioManagerDialog(), nullptr) << "nothing opens on No";
    EXPECT_TRUE(product->isLocked());

    {
        // The dialog that follows is modal, yet trigger() returns while it is open. That is why
        // the checks below can look at it without a timer.
        ModalAnswer yes(QStringLiteral("Yes"));
        form->scenarioManagerAct->trigger();
        ASSERT_TRUE(yes.answered);
    }
    EXPECT_FALSE(product->isLocked());
    QPointer<zelk::LoadCaseManagerDialog> dialog = form->scenarioManagerDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    dialog->reject();
    // The deletion is not immediate. The wait runs the event loop for up to 10 seconds until the
    // QPointer turns null.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.isNull(); }, 10000)) << "the rejected dialog is deleted";
    EXPECT_EQ(form->scenarioManagerDialog(), nullptr) << "the form lets go of the closed dialog";
}

TEST_F(ProductWindowCommands, TheCreateCommandRunsTheStructuralDefinitionCreationDialog)
{
    ASSERT_NE(sample(), nullptr);
    QString title;
    bool modal = false;
    // The command does not return while its dialog is up, so the dialog is examined from this
    // timer. What it finds is kept in the locals and checked after trigger() has returned.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* shown = QApplication::activeModalWidget()) {
            // Stopped before anything else, so that events handled during the screenshot cannot
            // start the handler a second time. Closing the dialog at the end lets the command
            // return.
            poll.stop();
            title = shown->windowTitle();
            modal = shown->isModal();
            saveScreenshot(shown, QStringLiteral("zelk_create_structural_definition"));
            shown->close();
        }
    });
    poll.start(20);
    form->createNewMaterialAct->trigger();
    EXPECT_EQ(title, "Create New Structural Definition");
    EXPECT_TRUE(modal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog lives for one run";
}

TEST_F(ProductWindowCommands, AnImportStartsANewProjectWithOneLoadCase)
{
    zelk::Project* product = sample();
    ASSERT_NE(product, nullptr);
    product->setLoadCaseCount(3);

    // Unsaved work kept when the question is cancelled.
    product->setModified(true);
    form->modified(true);
    {
        MessageBoxes keep({"Cancel"}, QStringLiteral("zelk_import_save_question"));
        EXPECT_FALSE(form->newImportProject());
    }
    // The same object, not a project opened again: the cancelled import has not touched it. After
    // the "No" below, product belongs to the past and the tests go through project().
    EXPECT_EQ(project(), product);
    EXPECT_EQ(product->numLoadCases(), 3);

    {
        MessageBoxes discard({"No"}, QStringLiteral("zelk_import_save_question"));
        EXPECT_TRUE(form->newImportProject());
    }
    ASSERT_NE(project(), nullptr);
    EXPECT_EQ(project()->numLoadCases(), 1);
    EXPECT_EQ(project()->parts()->count(), 0) << "a new project";
}

// File, Import, Geometry... right after the "Empty" wizard: the drawing
// becomes a project as complete as File, New's, under the name typed in the
// wizard; once it holds the drawing, a further import asks about it first.
TEST_F(ProductWindowCommands, AnImportedDrawingKeepsTheEmptyProjectsDetailsAndGetsTheUnitLoadDefinitions)
{
    // The setting is stored in one place and read by the wizards from a loaded copy, so it is
    // written and then loaded, here and again at the end when the old value goes back.
    const bool tips = clv::Wizard::showTip();
    clf::Settings::qSettings()->setValue(clf::Settings::key("showTip"), false);
    clv::Wizard::loadShowTipSetting();
    ASSERT_NE(fileNew(), nullptr);
    choose(zelk::ProjectSelectorDialog::EmptyRow);
    clv::ConstructLinesWizard* wizard = form->emptyProjectWizard();
    ASSERT_NE(wizard, nullptr);
    auto* details = dynamic_cast<lo::WizardProjectDetails*>(wizard->detailsPage());
    ASSERT_NE(details, nullptr);
    details->form().lineEditTitle->setText(QStringLiteral("Car park level 2"));
    details->form().lineEditRef->setText(QStringLiteral("CP-2"));
    wizard->finishButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(project()->title().toQString(), "Car park level 2");

    // Returns the texts of the boxes that came up, so an empty list means that the import asked
    // nothing. The answer is used only if a question comes.
    auto importDrawing = [this](const QString& answer) {
        OnModalDxfImport accept;
        MessageBoxes boxes({answer}, QStringLiteral("zelk_import_over_drawing"));
        ScriptedDialogs::install({{QStringLiteral(ZELK_DXF_DATA "/lshape.dxf"), QString()}});
        form->dxfImportAction->trigger();
        QApplication::processEvents();
        // Puts the ordinary file dialogs back after each import, so that the scripted reply does
        // not reach past this call.
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        return boxes.texts;
    };
    EXPECT_EQ(importDrawing(QStringLiteral("Cancel")), QStringList()) << "nothing to lose yet";
    zelk::Project* imported = project();
    ASSERT_NE(imported, nullptr);
    ASSERT_GT(imported->parts()->count(), 0) << "the drawing was imported";
    EXPECT_EQ(imported->title().toQString(), "Car park level 2");
    EXPECT_EQ(imported->reference(), "CP-2");
    EXPECT_EQ(definitionNames(), QStringList({"Unit pressure", "Unit line", "Unit point"}));
    EXPECT_EQ(imported->numLoadCases(), 1);
    QStringList cells;
    QTableWidget* table = form->loadsDock()->tableWidget();
    for (int row = 0; row < table->rowCount(); ++row)
        if (QTableWidgetItem* item = table->item(row, 0))
            cells << item->text();
    EXPECT_TRUE(cells.contains(QStringLiteral("Unit pressure"))) << cells.join('|').toStdString();
    form->loadsDock()->show();
    form->loadsDock()->raise();
    form->viewer()->zoomAll();
    saveScreenshot(form->window(), QStringLiteral("zelk_imported_drawing_with_load_definitions"));

    // The imported drawing is unsaved work: Cancel keeps it.
    ASSERT_TRUE(form->window()->isWindowModified());
    const QStringList asked = importDrawing(QStringLiteral("Cancel"));
    EXPECT_EQ(asked, QStringList{"Do you want to save the current file?"});
    EXPECT_EQ(project(), imported);
    EXPECT_EQ(imported->title().toQString(), "Car park level 2");

    clf::Settings::qSettings()->setValue(clf::Settings::key("showTip"), tips);
    clv::Wizard::loadShowTipSetting();
}

// After a solve: Solve unchecks Show Loads, Play Animation steps the slider
// from its first deformed position, and the animation export records afresh.
TEST_F(ProductWindowCommands, TheSolvedSampleAnimatesFromTheFirstDeformedPosition)
{
    ASSERT_NE(sample(), nullptr);
    form->showLoadsAct->setChecked(true);
    form->solve();
    ASSERT_TRUE(form->isSolved());
    EXPECT_FALSE(form->showLoadsAct->isChecked()) << "no loads over the mechanism";

    QList<int> positions;
    // The handler refers to a local list and has no receiver object that would end the connection,
    // so it is disconnected as soon as the animation is over.
    const QMetaObject::Connection watch = QObject::connect(
        form->slider(), &QSlider::valueChanged, [&positions](int value) { positions << value; });
    form->playAnimationAction->trigger();
    QObject::disconnect(watch);
    // The undeformed slab is taken first, as the export's undeformed picture.
    if (!positions.isEmpty() && positions.first() == 0)
        positions.removeFirst();
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.first(), 1);
    EXPECT_EQ(positions.last(), form->slider()->stepCount() - 1);
    clv::BaseViewer* examiner = form->viewer()->examinerViewer();
    // One frame more than the deformed positions, for the undeformed slab whose 0 was taken off
    // the list above. Positions 1 to 9, for example, would go with ten frames.
    EXPECT_EQ(examiner->animationFrames().finalFrames().size(), size_t(positions.size() + 1));

    // Every export lets the recorded frames and pictures go before it asks
    // for the file, so that a file is made from frames of the current
    // settings; a cancelled export leaves none behind.
    const QString gif = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QStringLiteral("/commands.gif");
    // Removed first, so that a file found after the export was written by it.
    QFile::remove(gif);
    ScriptedDialogs::install({{gif, QString()}});
    form->exportAnimationAction->trigger();
    EXPECT_TRUE(QFile::exists(gif));
    EXPECT_FALSE(examiner->hasNoFrames());
    form->exportAnimationAction->trigger();
    clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    // Two captions show that the second export, too, got as far as asking for a file. Its frames
    // are gone all the same, while the first export had kept its own.
    EXPECT_EQ(ScriptedDialogs::captions.size(), 2);
    EXPECT_TRUE(examiner->hasNoFrames());
    EXPECT_TRUE(examiner->animationFrames().finalFrames().empty());
}

} // namespace
