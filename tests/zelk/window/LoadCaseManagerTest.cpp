// The load case manager on the sample slab: its tabs and the main window's
// frozen copy of them, deleting and adding load cases, the apply in one undo
// step with its self-weight and pressure check, the embedded use, the set
// chooser with its commands and the set manager, the load table and its
// position editors. Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/window/LoadCaseSpin.h"
#include "clv/viewer/Viewer.h"
#include "clv/viewer/BaseDesignViewer.h"
#include "clv/dialogs/ManageDataSetDialog.h"
#include "clv/dialogs/RenameDataSetDialog.h"
#include "clv/window/ScenarioTabs.h"
#include "clv/window/ScenarioTabsFreeze.h"
#include "eng/LoadInfo.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "shape/Point.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "shape/Part.h"
#include "kernelObj/UnitTable.h"
#include "lo/Project.h"
#include "lo/gui/CopyLoadsDialog.h"
#include "lo/gui/PSFDialog.h"
#include "clv/properties/NumericEditor.h"
#include "lo/Scenario.h"
#include "ult/LoadCase.h"
#include "zelk/gui/DesignViewer.h"
#include "zelk/gui/Form.h"
#include "zelk/gui/LoadCaseManager.h"
#include "zelk/gui/LoadCaseManagerDialog.h"
#include "zelk/gui/LoadCaseTab.h"
#include "zelk/gui/PSFCombo.h"
#include "zelk/gui/PositionLineEditLine.h"
#include "zelk/gui/PositionLineEditPoint.h"
#include "zelk/gui/PositionLineEditSolids.h"
#include "zelk/gui/QCheckBoxCentre.h"

#include <Inventor/SbLinear.h>
#include <Inventor/nodes/SoCamera.h>

#include <QAction>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QCheckBox>
#include <QVBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QGroupBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using zelk::LoadCaseTab;

// The tests drive the load case manager through its real widgets on the opened sample and compare
// three places: the dialog's tabs and table, the records the manager holds, and the project's
// scenarios. Edits live in the dialog until OK or applySettings() carries them into the project;
// cancelling or deleting the dialog drops them. The fixture opens the sample for each test and
// TearDown resets the settings that outlive a dialog. The helpers choose entries and answer modal
// windows, and an answer has to be armed before the step that opens its window. Set positions 0 to
// 5 are fixed entries, so the first user set is at 6.
QStringList tabTexts(const QTabBar* bar)
{
    QStringList texts;
    for (int i = 0; bar && i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

// Picks the entry of a definition box as the user does.
void choose(QComboBox* box, const QString& text)
{
    // findText() gives -1 for an unknown entry. The assertion then leaves this helper alone; the
    // calling test goes on with the box unchanged.
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    // Setting the index from code does not emit activated(), which Qt keeps for the user's own
    // choice, so it is emitted by hand for the handlers connected to it.
    emit box->activated(index);
}

// Answers the next copy dialog: the offset along x, the number of copies
// and the load case to start at (0: into new load cases).
std::unique_ptr<WhenShown<lo::CopyLoadsDialog>> answerCopy(double dx, int copies, int start)
{
    // The answer is returned as an owned object because it has to stay alive until the dialog
    // comes up: the caller holds it in a variable for the whole block. The three values are
    // captured by copy, as the parameters are gone by then.
    return std::make_unique<WhenShown<lo::CopyLoadsDialog>>([=](lo::CopyLoadsDialog* copy) {
        copy->form().lineEditX->setValue(dx, 3);
        copy->form().lineEditY->setValue(0.0, 3);
        copy->form().spinBoxCopies->setValue(copies);
        // With start 0 the box is unticked and the start number is left alone; with start 4 the
        // copies go into load cases from the fourth on.
        copy->form().copyExisting->setChecked(start > 0);
        if (start > 0)
            copy->form().spinBoxStart->setValue(start);
        saveScreenshot(copy, QStringLiteral("zelk_load_case_copy"));
        copy->accept();
    });
}

// Ticks the "Do not show this again" box of the next modal window, then
// answers it with the button.
class TickAndAnswer : public QObject {
public:
    // A modal window holds up the test's own code, so the answer comes from a timer that keeps
    // firing in the window's event loop, every 20 ms, until a modal window is reported by the
    // poll.
    explicit TickAndAnswer(const QString& button) : button_(button)
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = settled_.poll();
            if (!modal || answered)
                return;
            // Set before the boxes are ticked and the button clicked, so that a timer tick
            // arriving during the screenshot or the click does not answer a second time.
            answered = true;
            for (QCheckBox* box : modal->findChildren<QCheckBox*>())
                box->setChecked(true);
            saveScreenshot(modal, QStringLiteral("zelk_load_case_delete_question"));
            clickOrClose(modal, button_);
        });
        timer_.start(20);
    }
    bool answered = false;

private:
    QString button_;
    SettledModal settled_;
    QTimer timer_;
};

} // namespace

// Fixture of the manager tests. It holds the sample as a lo::Project and offers short ways to the
// window's tabs, the scenarios and the load definitions. The project pointer belongs to the
// application, so a test that runs Undo has to fetch it again before using it.
class LoadCaseManagerTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Called without answers here; a test that needs file paths installs its own list later.
        // TearDown puts a default platform back.
        ScriptedDialogs::install();
        ASSERT_TRUE(openSample());
        project = dynamic_cast<lo::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
    }

    void TearDown() override
    {
        // A test may end, or fail, with the dialog still open. It is deleted before the settings
        // below are reset; the check of the form covers a SetUp that stopped early.
        if (form && form->scenarioManagerDialog())
            delete form->scenarioManagerDialog();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        clf::Settings::instance()->setIsImperialUnits(false);
        // The choice not to be asked again is static and would otherwise silence the delete
        // question in the tests that follow.
        zelk::LoadCaseManager::setSkipsDeleteQuestion(false);
    }

    // Returns the form's current dialog, with the test free to go on working in it. The form owns
    // the pointer's meaning: it is null again once the dialog has been closed and settled.
    zelk::LoadCaseManagerDialog* openManager()
    {
        form->scenarioManagerAct->trigger();
        QApplication::processEvents();
        return form->scenarioManagerDialog();
    }

    static void settle()
    {
        // Closing works through posted events and deferred deletion. The first pass runs what is
        // pending, the second step carries out the deletions that processEvents() alone may leave
        // waiting, and the last pass handles what those deletions posted.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    clv::ScenarioTabs* mainTabs() const { return qobject_cast<clv::ScenarioTabs*>(form->loadCaseTabBar()); }

    // The first zone whose selection type is named "Solid", or null when the project has none;
    // callers assert on it before use.
    eng::Zone* solid() const
    {
        for (clf::Part* part : *project->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                if (zone->selectionTypeId().name() == QLatin1String("Solid"))
                    return zone;
        return nullptr;
    }

    // Makes a load definition and adds it to the project's list. The shape uses the same numbers
    // as the table's kinds, so shape 1 appears in the point load group. Definitions must be added
    // before the manager opens if its boxes are to offer them from the start.
    eng::LoadInfo* define(int shape, const QString& name, double value = 1.0, int category = 0)
    {
        eng::LoadInfo* info = eng::LoadInfo::create(shape, name);
        info->setValue(value);
        info->setCategory(category);
        project->loadInfos()->add(info);
        return info;
    }

    // The first definition with the pressure shape, or null. The tests rely on the sample bringing
    // one and assert that it does.
    eng::LoadInfo* pressureDefinition() const
    {
        for (int i = 0; i < project->loadInfos()->count(); ++i)
            if (project->loadInfos()->at(i)->shape() == LoadCaseTab::PressureKind)
                return project->loadInfos()->at(i);
        return nullptr;
    }

    // Load cases count from 1, while tabs and records count from 0: scenario(2) belongs to tab 1
    // and records().at(1).
    lo::Scenario* scenario(int number) const { return dynamic_cast<lo::Scenario*>(project->loadCase(number)); }

    QStringList scenarioNames() const
    {
        QStringList names;
        for (int i = 1; i <= project->numLoadCases(); ++i)
            names << project->loadCase(i)->name().toQString();
        return names;
    }

    lo::Project* project = nullptr;
};

TEST_F(LoadCaseManagerTest, TheDialogMirrorsItsTabsInTheFrozenMainWindowAndCancelChangesNothing)
{
    project->setLoadCaseCount(2);
    project->loadCase(2)->setName(QStringLiteral("Wind"));
    // The count and name were changed directly on the project, so the window's tabs and number box
    // have to be brought up to date before they are compared.
    form->updateLoadCaseSpin();
    const QStringList before = scenarioNames();
    // The second tab and the shown loads are a starting state that differs from what the dialog
    // sets, so the checks after Cancel can tell a real restore from a default.
    mainTabs()->setCurrentIndex(1);
    form->showLoadsAct->setChecked(true);

    zelk::LoadCaseManagerDialog* dialog = openManager();
    ASSERT_NE(dialog, nullptr);
    zelk::LoadCaseManager* manager = dialog->manager();
    EXPECT_EQ(dialog->windowTitle(), "Load Case Manager");
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(zelk::LoadCaseManager::instance(), manager);
    QTabBar* tabs = manager->tabBar();
    EXPECT_EQ(tabTexts(tabs), QStringList({before.at(0), "Wind", "New..."}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(form->showLoadsAct->isChecked());
    QStringList tips;
    // A tab's close button counts when it is visible and has a width. Two tips for three tabs
    // means that the last tab, "New...", has none to click.
    for (QAbstractButton* button : tabs->findChildren<QAbstractButton*>())
        if (button->inherits("CloseButton") && button->isVisible() && button->width() > 0)
            tips << button->toolTip();
    EXPECT_EQ(tips, QStringList({"Delete Scenario", "Delete Scenario"})) << "none on New...";

    // Each "New..." names the next load case and takes the set chosen then.
    eng::PartialSafetyFactors user(QStringLiteral("EC"), 1.35, 1.5, 1.0);
    manager->form().factorsCombo->addSet(user);
    // Position 6 is the set just added, behind the six fixed entries. It is given to the shown
    // tab, the first load case.
    manager->form().factorsCombo->selectSet(6);
    // Showing the last tab is what creates a load case: "New..." moves one place on and the new
    // tab takes its index. The new one inherits set 6, hence 6, 0, 6.
    tabs->setCurrentIndex(tabs->count() - 1);
    EXPECT_EQ(manager->usedPsfIndices(), QList<int>({6, 0, 6}));
    // This changes the third load case, which is now shown, from 6 to 0. The fourth is then made
    // with 0 chosen, so the list becomes 6, 0, 0, 0 and the first keeps its own set.
    manager->form().factorsCombo->selectSet(0);
    tabs->setCurrentIndex(tabs->count() - 1);
    EXPECT_EQ(tabTexts(tabs), QStringList({before.at(0), "Wind", "Load Case 3", "Load Case 4", "New..."}));
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(manager->usedPsfIndices(), QList<int>({6, 0, 0, 0}));
    // The main window shows the same tabs, out of use.
    EXPECT_EQ(tabTexts(mainTabs()), QStringList({before.at(0), "Wind", "Load Case 3", "Load Case 4"}));
    EXPECT_EQ(mainTabs()->currentIndex(), 3);
    EXPECT_FALSE(mainTabs()->isEnabled());
    EXPECT_FALSE(form->loadCaseSpin()->isEnabled());
    // The number box follows the dialog's four load cases although the project still has two.
    EXPECT_EQ(form->loadCaseSpin()->maximum(), 4);
    saveScreenshot(dialog, QStringLiteral("zelk_load_case_manager"));
    saveScreenshot(form->window(), QStringLiteral("zelk_load_case_main_window_frozen"));

    manager->form().cancelButton->click();
    // The dialog's removal is deferred, so the null checks and the restored window can be tested
    // after the events have run.
    settle();
    EXPECT_EQ(form->scenarioManagerDialog(), nullptr);
    EXPECT_EQ(zelk::LoadCaseManager::instance(), nullptr);
    EXPECT_EQ(scenarioNames(), before);
    EXPECT_EQ(tabTexts(mainTabs()), before);
    // Back on the tab chosen before the dialog opened, not on the one the dialog showed first or
    // last.
    EXPECT_EQ(mainTabs()->currentIndex(), 1);
    EXPECT_TRUE(mainTabs()->isEnabled());
    EXPECT_TRUE(form->loadCaseSpin()->isEnabled());
    EXPECT_EQ(form->loadCaseSpin()->maximum(), 2);
    EXPECT_TRUE(form->showLoadsAct->isChecked());
    // The window's handlers are back: a tab makes its load case current.
    mainTabs()->setCurrentIndex(0);
    EXPECT_EQ(project->currentLoadCaseNumber(), 1);
}

TEST_F(LoadCaseManagerTest, TheFreezeRestoresTheTabsAndTheNumberBox)
{
    project->setLoadCaseCount(3);
    form->updateLoadCaseSpin();
    const QStringList names = scenarioNames();
    mainTabs()->setCurrentIndex(2);
    {
        // Creating the object empties and disables the tabs and cuts off the number box. restore()
        // fills them again, and both are checked to be usable after the block has ended and the
        // object is gone.
        clv::ScenarioTabsFreeze freeze;
        EXPECT_EQ(mainTabs()->count(), 0);
        EXPECT_FALSE(mainTabs()->isEnabled());
        EXPECT_FALSE(form->loadCaseSpin()->isEnabled());
        // Cut off: the box changes nothing.
        form->loadCaseSpin()->setMaximum(3);
        form->loadCaseSpin()->setValue(1);
        // Still load case 3, from tab index 2 chosen above, though the box was set to 1.
        EXPECT_EQ(project->currentLoadCaseNumber(), 3);
        freeze.restore();
        EXPECT_EQ(tabTexts(mainTabs()), names);
        EXPECT_EQ(mainTabs()->currentIndex(), 2);
        EXPECT_EQ(form->loadCaseSpin()->minimum(), 1);
        EXPECT_EQ(form->loadCaseSpin()->maximum(), 3);
    }
    EXPECT_TRUE(mainTabs()->isEnabled());
    EXPECT_TRUE(form->loadCaseSpin()->isEnabled());
    // The same change as inside the block, now with effect, which shows that the box is connected
    // again.
    form->loadCaseSpin()->setValue(1);
    EXPECT_EQ(project->currentLoadCaseNumber(), 1);

    // One scenario: no tabs, its name kept, a box of one.
    project->setLoadCaseCount(1);
    form->updateLoadCaseSpin();
    clv::ScenarioTabsFreeze single;
    // With a single load case the tab bar is empty and has no current index, so -1 is saved. The
    // name then has to come from somewhere other than the tabs.
    EXPECT_EQ(single.savedIndex(), -1);
    EXPECT_EQ(single.savedNames(), QStringList{project->loadCase(1)->name().toQString()});
    single.restore();
    EXPECT_EQ(mainTabs()->count(), 0);
    EXPECT_EQ(form->loadCaseSpin()->maximum(), 1);
}

TEST_F(LoadCaseManagerTest, DeletingTabsAsksOnceKeepsOneAndKeepsTheShownEdits)
{
    // One load case: it stays.
    {
        zelk::LoadCaseManagerDialog* dialog = openManager();
        ASSERT_NE(dialog, nullptr);
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_keep_one"));
        // The signal is emitted directly, as a tab bar does when a close button is clicked, so the
        // test does not depend on where the button is drawn.
        emit dialog->manager()->tabBar()->tabCloseRequested(0);
        EXPECT_EQ(boxes.texts, QStringList{"You need to keep at least one load case!"});
        // One load case and "New...".
        EXPECT_EQ(dialog->manager()->tabBar()->count(), 2);
        // Deleted before the project gets five load cases, so that the next dialog is built from
        // the new state.
        delete dialog;
    }
    project->setLoadCaseCount(5);
    form->updateLoadCaseSpin();
    eng::LoadInfo* point = define(1, QStringLiteral("P1"));
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    QTabBar* tabs = manager->tabBar();
    // The first five texts, without "New...", kept to name the tabs that remain after each
    // deletion.
    const QStringList names = tabTexts(tabs).mid(0, 5);
    // Shows the tab, then chooses the definition in the first row of the point group. That row is
    // the add row here, since the tab has no point load yet, and choosing in it makes a new load
    // row.
    auto addPointIn = [&](int tab) {
        tabs->setCurrentIndex(tab);
        choose(manager->table()->definitionBox(manager->table()->group(LoadCaseTab::PointKind)->child(0)),
               point->name().toQString());
    };
    // The fifth shown and edited, the third closed: the edits stay (saved
    // before the tab goes), the second is shown.
    addPointIn(4);
    {
        ModalAnswer no(QStringLiteral("No"));
        emit tabs->tabCloseRequested(2);
        EXPECT_TRUE(no.answered);
        // Five load cases and "New...".
        EXPECT_EQ(tabs->count(), 6) << "No keeps the tab";
    }
    {
        ModalAnswer yes(QStringLiteral("Yes"), QStringLiteral("zelk_load_case_delete"));
        emit tabs->tabCloseRequested(2);
        EXPECT_TRUE(yes.answered);
    }
    EXPECT_EQ(tabTexts(tabs), QStringList({names[0], names[1], names[3], names[4], "New..."}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // With index 2 removed, the fifth load case has moved from record 4 to record 3. Its point
    // load was entered in the table and had not been applied, so finding it here proves the table
    // was saved first.
    EXPECT_EQ(manager->records().at(3).loads.size(), 1) << "the fifth's point load";
    // The second shown and edited, the third closed: the second stays shown
    // with its edit. Ticked, the question does not come again.
    addPointIn(1);
    {
        TickAndAnswer yes(QStringLiteral("Yes"));
        emit tabs->tabCloseRequested(2);
        EXPECT_TRUE(yes.answered);
    }
    // The closed tab lies to the right of the shown one, so the shown index needs no shift.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(manager->table()->loadRows(LoadCaseTab::PointKind).size(), 1);
    EXPECT_TRUE(zelk::LoadCaseManager::skipsDeleteQuestion());
    // The last tab while shown: the one before is shown, never "New...".
    tabs->setCurrentIndex(2);
    // No answer is armed: the question was switched off by the tick above. Index 2 is the last
    // load case here, just before "New...".
    emit tabs->tabCloseRequested(2);
    EXPECT_EQ(tabTexts(tabs), QStringList({names[0], names[1], "New..."}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The tab bar's index and the manager's own record of what it shows must agree, or the next
    // save would write the table into the wrong record.
    EXPECT_EQ(manager->shownIndex(), 1);
    // Deleting the dialog applies nothing, so the project keeps its five load cases for the dialog
    // opened next.
    delete dialog;
    settle();
    // Later dialogs do not ask either.
    dialog = openManager();
    emit dialog->manager()->tabBar()->tabCloseRequested(0);
    // Six tabs at opening, five load cases and "New...", less the one closed without a question.
    EXPECT_EQ(dialog->manager()->tabBar()->count(), 5);
    EXPECT_EQ(project->numLoadCases(), 5) << "nothing applied";
}

TEST_F(LoadCaseManagerTest, ApplyReplacesTheScenariosInOneUndoStep)
{
    project->setLoadCaseCount(2);
    form->updateLoadCaseSpin();
    const QStringList before = scenarioNames();
    eng::LoadInfo* point = define(1, QStringLiteral("P1"), 2.0);
    auto* set = new eng::PartialSafetyFactors(QStringLiteral("EC"), 1.35, 1.5, 1.0);
    // The project's list already holds the six fixed entries, so this set lands at position 6, the
    // number the scenarios store.
    project->addPartialSafetyFactorSet(set);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    // The position before the change; a missing stack counts as 0 here and is asserted further
    // down before it is used.
    const int steps = stack ? stack->position() : 0;

    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    QTabBar* tabs = manager->tabBar();
    tabs->setCurrentIndex(1);
    manager->form().factorsCombo->selectSet(6);
    LoadCaseTab* table = manager->table();
    choose(table->definitionBox(table->group(LoadCaseTab::PointKind)->child(0)), point->name().toQString());
    // The third load case is made while the second tab with set 6 is shown, so it starts with that
    // set and with no loads.
    tabs->setCurrentIndex(tabs->count() - 1);
    manager->form().okButton->click();
    settle();
    EXPECT_EQ(form->scenarioManagerDialog(), nullptr);
    EXPECT_EQ(scenarioNames(), QStringList({before[0], before[1], "Load Case 3"}));
    // Set 6 was chosen with the second tab shown, so the first load case stays at 0.
    EXPECT_EQ(scenario(1)->psfIndex(), 0u);
    EXPECT_EQ(scenario(2)->psfIndex(), 6u);
    EXPECT_EQ(scenario(3)->psfIndex(), 6u) << "made while EC was chosen";
    ASSERT_EQ(scenario(2)->loads()->count(), 1);
    auto* load = dynamic_cast<eng::PointLoad*>(scenario(2)->loads()->at(0));
    ASSERT_NE(load, nullptr);
    // The load points at the project's own definition and not at a copy, so a later change of the
    // definition reaches the load.
    EXPECT_EQ(load->info(), point);
    // The new scenario must be the load's parent, as the loads were held in the dialog's records
    // before.
    EXPECT_EQ(load->parent(), scenario(2));
    // After the apply the first load case is current, whatever tab the dialog showed last.
    EXPECT_EQ(project->currentLoadCaseNumber(), 1);
    EXPECT_EQ(form->loadCaseSpin()->maximum(), 3);
    EXPECT_TRUE(mainTabs()->isEnabled());
    ASSERT_NE(stack, nullptr);
    // Three scenarios were written and the position rose by one, so a single Undo takes everything
    // back.
    EXPECT_EQ(stack->position(), steps + 1);
    // The position points behind the last step, so the step just made is at position - 1.
    EXPECT_TRUE(stack->undoTip(stack->position() - 1).toQString().contains("Edit Scenarios"))
        << stack->undoTip(stack->position() - 1).toQString().toStdString();
    stack->undo();
    // Undo may put another project object in place. The member is fetched again, as
    // scenarioNames() reads through it.
    project = dynamic_cast<lo::Project*>(application->currentProject());
    EXPECT_EQ(scenarioNames(), before);
}

// A load case added and OK: a step Undo can take back, so the title shows
// the project modified, as the project's own flag does; after Undo too.
TEST_F(LoadCaseManagerTest, OkWithALoadCaseAddedMarksTheTitleModified)
{
    // The starting state matters: had the sample opened as modified, the checks after OK would
    // pass without the apply doing anything.
    ASSERT_FALSE(form->window()->isWindowModified()) << "the sample as opened";
    const int count = project->numLoadCases();
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack->position();

    zelk::LoadCaseManagerDialog* dialog = openManager();
    ASSERT_NE(dialog, nullptr);
    zelk::LoadCaseManager* manager = dialog->manager();
    // Showing "New..." adds the load case; nothing else is edited, so this one addition has to be
    // enough to make a step.
    manager->tabBar()->setCurrentIndex(manager->tabBar()->count() - 1);
    manager->form().okButton->click();
    settle();
    ASSERT_EQ(project->numLoadCases(), count + 1);
    ASSERT_EQ(stack->position(), steps + 1);
    EXPECT_TRUE(form->undoAction->isEnabled());
    EXPECT_TRUE(application->currentProject()->isModified());
    EXPECT_TRUE(form->isModified());
    EXPECT_TRUE(form->window()->isWindowModified()) << form->window()->windowTitle().toStdString();
    saveScreenshot(form->window(), QStringLiteral("zelk_load_case_added_title"));

    stack->undo();
    project = dynamic_cast<lo::Project*>(application->currentProject());
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->numLoadCases(), count);
    // Going back a step leaves the project marked as modified, and the title has to agree with the
    // project's flag.
    EXPECT_TRUE(application->currentProject()->isModified());
    EXPECT_TRUE(form->window()->isWindowModified()) << "after Undo";
}

TEST_F(LoadCaseManagerTest, TheSelfWeightAndPressureCheckFixesOrKeepsTheDialog)
{
    eng::Zone* slab = solid();
    ASSERT_NE(slab, nullptr);
    eng::LoadInfo* pressure = pressureDefinition();
    ASSERT_NE(pressure, nullptr);
    // Two equal pressure loads on one solid: the sample's and its twin.
    eng::PressureLoad* own = nullptr;
    // Stops at the first pressure load; the cast gives null for loads of another type, so the
    // search goes on past them.
    for (int i = 0; i < scenario(1)->loads()->count() && !own; ++i)
        own = dynamic_cast<eng::PressureLoad*>(scenario(1)->loads()->at(i));
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->affectedZone(), slab);
    // An exact copy in the same scenario, added to the project directly. The table alone could not
    // make this state, since it merges equal loads.
    scenario(1)->loads()->add(new eng::PressureLoad(*own));
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    LoadCaseTab* table = manager->table();
    // Two loads, one row: loads that agree in definition, action and adequacy share a row and
    // differ in the solids listed there.
    ASSERT_EQ(table->loadRows(LoadCaseTab::PressureKind).size(), 1);
    // A pressure row without a solid: the sample's row differs in its action.
    auto* action = qobject_cast<QComboBox*>(
        manager->form().loadsTree->itemWidget(table->loadRows(LoadCaseTab::PressureKind).at(0), 1));
    // Any action other than the present one will do: 1 becomes 2, and 0 or 2 becomes 1. Without
    // the change the row added next could equal this one and be merged into it.
    action->setCurrentIndex(action->currentIndex() == 1 ? 2 : 1);
    // Child 0 is the load row, so the add row is child 1: it stays behind the loads of its group.
    choose(table->definitionBox(table->group(LoadCaseTab::PressureKind)->child(1)), pressure->name().toQString());
    ASSERT_EQ(table->loadRows(LoadCaseTab::PressureKind).size(), 2);
    const QString both = QStringLiteral(
        "Detected issues with self-weight / pressure loading:\n\n - Load(s) without an associated solid\n - Load(s) "
        "duplicated in the same solid\n\nClick 'Fix' to fix automatically or 'Cancel' to fix manually.");
    {
        MessageBoxes boxes({QStringLiteral("Cancel")}, QStringLiteral("zelk_load_case_check"));
        // Cancel makes the apply report false and leaves everything as it was. The project still
        // has its two loads, and the dialog is there for a correction by hand.
        EXPECT_FALSE(manager->applySettings());
        EXPECT_EQ(boxes.texts, QStringList{both});
    }
    EXPECT_EQ(form->scenarioManagerDialog(), dialog) << "Cancel keeps the dialog";
    EXPECT_EQ(scenario(1)->loads()->count(), 2);
    {
        MessageBoxes boxes({QStringLiteral("Fix")}, QStringLiteral("zelk_load_case_fix"));
        // Three loads go into the check: the twins and the one without a solid. The fix drops the
        // last and one twin, which leaves a single load.
        EXPECT_TRUE(manager->applySettings());
        EXPECT_EQ(boxes.texts.size(), 1);
    }
    settle();
    ASSERT_EQ(project->numLoadCases(), 1);
    EXPECT_EQ(scenario(1)->loads()->count(), 1) << "the first of the twins";
}

TEST_F(LoadCaseManagerTest, EmbeddedItHasNoButtonsNoMirrorAndNoUndoStep)
{
    // An empty project list, to show that the manager makes a first load case itself when it has
    // nothing to load.
    project->setLoadCaseCount(0);
    form->updateLoadCaseSpin();
    QWidget host;
    QWidget wizard;
    zelk::LoadCaseManager manager(&host, &wizard);
    manager.hideDialogButtons();
    manager.setFramed(false);
    EXPECT_EQ(zelk::LoadCaseManager::instance(), &manager);
    manager.reloadFromProject();
    EXPECT_EQ(tabTexts(manager.tabBar()), QStringList({"Load Case 1", "New..."})) << "a first load case";
    // The host is not shown yet, so isVisible() would be false for any child. isVisibleTo() tells
    // whether the button would appear with its host.
    EXPECT_FALSE(manager.form().okButton->isVisibleTo(&host));
    EXPECT_EQ(manager.form().frameLayout->contentsMargins(), QMargins());
    // Embedded, the manager does not freeze the main window, unlike the dialog.
    EXPECT_TRUE(mainTabs()->isEnabled());
    host.show();
    saveScreenshot(&host, QStringLiteral("zelk_load_case_manager_embedded"));

    // A second tab with a pressure row without solid; after the Fix the
    // table shows the tab shown.
    manager.tabBar()->setCurrentIndex(1);
    eng::LoadInfo* pressure = pressureDefinition();
    ASSERT_NE(pressure, nullptr);
    LoadCaseTab* table = manager.table();
    // The new load case has no pressure row, so the add row is child 0.
    choose(table->definitionBox(table->group(LoadCaseTab::PressureKind)->child(0)), pressure->name().toQString());
    // Changing the tab saves the table into the second record. The faulty row is therefore not on
    // show when the check runs, and the check must look at the records.
    manager.tabBar()->setCurrentIndex(0);
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    const int steps = stack ? stack->position() : 0;
    {
        MessageBoxes boxes({QStringLiteral("Fix")}, QStringLiteral("zelk_load_case_embedded_fix"));
        EXPECT_TRUE(manager.applySettings());
    }
    // The fix must neither change the tab nor leave the rows of another load case in the table.
    EXPECT_EQ(manager.shownIndex(), 0);
    EXPECT_EQ(table->loadRows(LoadCaseTab::PressureKind).size(), 0);
    EXPECT_EQ(scenarioNames(), QStringList({"Load Case 1", "Load Case 2"}));
    // The embedded manager writes the project without recording a step; the surrounding use has to
    // see to that.
    EXPECT_EQ(stack ? stack->position() : 0, steps);
    // The pressure row without a solid was the second load case's one load, and the fix removed
    // it.
    EXPECT_EQ(scenario(2)->loads()->count(), 0);
}

TEST_F(LoadCaseManagerTest, TheSetChooserWorksOnCopiesUntilApplied)
{
    auto* a = new eng::PartialSafetyFactors(QStringLiteral("A"), 1.1, 1.1, 1.1);
    auto* b = new eng::PartialSafetyFactors(QStringLiteral("B"), 1.2, 1.2, 1.2);
    auto* c = new eng::PartialSafetyFactors(QStringLiteral("C"), 1.3, 1.3, 1.3);
    for (auto* set : {a, b, c})
        project->addPartialSafetyFactorSet(set);
    project->setLoadCaseCount(3);
    for (int i = 1; i <= 3; ++i)
        scenario(i)->setPsfIndex(5 + i);
    form->updateLoadCaseSpin();
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::PSFCombo* combo = dialog->manager()->form().factorsCombo;
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    EXPECT_EQ(entries, QStringList({"Unity", "<New...>", "<Delete...>", "{Export...}", "{Import...}", "{Manage...}",
                                    "A", "B", "C"}));
    // Where the three factors of a group are equal the text names the group once. The varying set
    // below differs within its groups, so its text lists all nine factors.
    EXPECT_EQ(combo->itemData(0, Qt::ToolTipRole).toString(), "Permanent = 1, Variable = 1, Accidental = 1");
    EXPECT_EQ(combo->currentText(), "A");
    saveScreenshot(dialog, QStringLiteral("zelk_load_case_sets"));
    eng::PartialSafetyFactors varying(QStringLiteral("V"), 1.35, 1.5, 0.9, 1, 1.5, 0, 1, 1, 1);
    EXPECT_EQ(zelk::PSFCombo::detailsText(varying),
              "Neutral Permanent = 1.35, Unfavourable Permanent = 1.5, Favourable Permanent = 0.9, Neutral Variable "
              "= 1, Unfavourable Variable = 1.5, Favourable Variable = 0, Neutral Accidental = 1, Unfavourable "
              "Accidental = 1, Favourable Accidental = 1");
    // A deleted position moves the tabs on later sets down one.
    {
        zelk::LoadCaseManager* manager = dialog->manager();
        // A copy of the records is kept and put back, so that this direct check leaves no trace in
        // the deletions tested next.
        QList<zelk::LoadCaseRecord> kept = manager->records();
        manager->records()[0].psfIndex = 7;
        manager->records()[1].psfIndex = 9;
        // Deleting position 7 sends a load case using it to 0, Unity. One using 9 goes to 8,
        // because the sets behind the gap move up; without the shift it would name a different
        // set.
        manager->deletePSFfromAllLoadCases(7);
        EXPECT_EQ(manager->usedPsfIndices().mid(0, 2), QList<int>({0, 8}));
        manager->records() = kept;
    }

    // Delete A, then C: the chosen set goes to Unity.
    {
        ModalAnswer ok(QStringLiteral("OK"), QStringLiteral("zelk_load_case_delete_set"));
        // Choosing an entry from 1 to 5 runs a command. Entry 2 asks which set to delete, and OK
        // without a change takes A, the one chosen in the box.
        combo->setCurrentIndex(2);
        EXPECT_TRUE(ok.answered);
    }
    EXPECT_EQ(combo->currentText(), "Unity");
    {
        WhenShown<QInputDialog> ok([](QInputDialog* input) {
            input->setTextValue(QStringLiteral("C"));
            clickOrClose(input, QStringLiteral("OK"));
        });
        combo->setCurrentIndex(2);
    }
    EXPECT_EQ(combo->count(), 7);
    // The positions are those at the moment of each deletion. A went from 6; C, first at 8, had by
    // then moved to 7. An apply has to repeat them in this order to hit the same sets.
    EXPECT_EQ(combo->deletedPositions(), QList<int>({6, 7}));
    // The first and third load case lost their sets and fall back to Unity, while the second
    // follows B from 7 to 6.
    EXPECT_EQ(dialog->manager()->usedPsfIndices(), QList<int>({0, 6, 0}));
    // Six fixed entries and three sets, still untouched.
    EXPECT_EQ(project->partialSafetyFactors()->count(), 9) << "nothing reaches the project before apply";
    dialog->manager()->form().okButton->click();
    settle();
    EXPECT_EQ(scenario(1)->psfIndex(), 0u);
    EXPECT_EQ(scenario(2)->psfIndex(), 6u);
    EXPECT_EQ(scenario(3)->psfIndex(), 0u);
    ASSERT_EQ(project->partialSafetyFactors()->count(), 7);
    EXPECT_EQ(project->partialSafetyFactors()->at(6)->name().toQString(), "B");
    // The fixed entries are part of the project's list too, and a deletion must not shift them:
    // position 5 is still a command.
    EXPECT_EQ(project->partialSafetyFactors()->at(5)->name().toQString(), "{Manage...}");
}

TEST_F(LoadCaseManagerTest, TheSetCommandsReturnToTheChosenSet)
{
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::PSFCombo* combo = dialog->manager()->form().factorsCombo;
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_no_set"));
        // The command finds no user set and says so. It must not stay selected in the box, or a
        // command would be taken for the load case's set.
        combo->setCurrentIndex(2);
        EXPECT_EQ(boxes.texts, QStringList{"There is no user-defined Partial Safety Factor set to delete!"});
    }
    EXPECT_EQ(combo->currentText(), "Unity");
    {
        ModalAnswer cancel(QStringLiteral("Cancel"));
        // A cancelled new set adds nothing, and the box returns to the set chosen before the
        // command.
        combo->setCurrentIndex(1);
        EXPECT_TRUE(cancel.answered);
    }
    EXPECT_EQ(combo->currentText(), "Unity");
    {
        ModalAnswer save(QStringLiteral("Save"), QStringLiteral("zelk_load_case_new_set"));
        combo->setCurrentIndex(1);
        EXPECT_TRUE(save.answered);
    }
    // The saved set becomes the chosen one, at the first position behind the fixed entries.
    EXPECT_EQ(combo->currentIndex(), 6);
    EXPECT_EQ(combo->currentText(), "User");

    // Export, and the export imported again adds nothing.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sets.csv"));
    // Two answers, one for the export and one for the import, both with the same path, so the
    // import reads the file just written.
    ScriptedDialogs::install({{path, QString()}, {path, QString()}});
    combo->setCurrentIndex(3);
    EXPECT_EQ(combo->currentText(), "User");
    EXPECT_EQ(ScriptedDialogs::captions.value(0), "Export Partial Safety Factor sets");
    EXPECT_EQ(ScriptedDialogs::filters.value(0), "CSV comma delimited (*.csv)");
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_import"));
        combo->setCurrentIndex(4);
        // The file holds a set the box already has, so it is left out and the count of imported
        // sets is nothing.
        EXPECT_EQ(boxes.texts, QStringList{"No Partial Safety Factor set was imported."});
    }
    EXPECT_EQ(ScriptedDialogs::captions.value(1), "Import Partial Safety Factor sets");
    // The two filter texts differ by the blank before the bracket and are compared exactly as they
    // are.
    EXPECT_EQ(ScriptedDialogs::filters.value(1), "CSV comma delimited(*.csv)");
    EXPECT_EQ(combo->currentText(), "User");

    // Renaming the chosen set in the manager keeps it chosen; it cannot be
    // deleted there.
    {
        WhenShown<clv::ManageDataSetDialog> answer([](clv::ManageDataSetDialog* manage) {
            manage->listWidget()->setCurrentRow(0);
            // Armed inside the first answer, because renameSet() opens its dialog from within the
            // manager dialog that is being answered.
            WhenShown<clv::RenameDataSetDialog> renamed([](clv::RenameDataSetDialog* rename) {
                rename->nameField()->setText(QStringLiteral("Mine"));
                rename->applyChanges();
            });
            manage->renameSet();
            manage->applyChanges();
        });
        combo->setCurrentIndex(5);
    }
    EXPECT_EQ(combo->currentText(), "Mine");
    EXPECT_EQ(combo->itemText(6), "Mine");

    // A damaged scenario's set: Unity, and no command runs.
    combo->selectSet(3, QStringLiteral("Load Case 1"));
    EXPECT_EQ(combo->currentIndex(), 0);
    // A position beyond the last entry is treated the same way.
    combo->selectSet(40);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(LoadCaseManagerTest, TheSetManagerRefusesSetsInUse)
{
    const QStringList names{"A", "B", "C", "D"};
    // Each call uses a fresh dialog: it selects the given sets, deletes, and returns two texts,
    // the names now hidden and the messages shown. One comparison thus covers what went and what
    // was refused.
    auto run = [&](const QStringList& selected, const QStringList& inUse, const QString& current) {
        clv::ManageDataSetDialog dialog(form->window(), names, inUse, current);
        for (int i = 0; i < names.size(); ++i)
            dialog.listWidget()->item(i)->setSelected(selected.contains(names[i]));
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_manage_sets"));
        dialog.show();
        saveScreenshot(&dialog, QStringLiteral("zelk_load_case_manage_sets"));
        dialog.deleteSet();
        // A deleted set is hidden in the list and not taken out, so row i still belongs to
        // names[i] after the deletion.
        QStringList hidden;
        for (int i = 0; i < names.size(); ++i)
            if (dialog.listWidget()->item(i)->isHidden())
                hidden << names[i];
        return QStringList{hidden.join(QLatin1Char(' ')), boxes.texts.join(QLatin1Char('|'))};
    };
    EXPECT_EQ(run({"A", "B", "C"}, {"B"}, QString()),
              QStringList({"A C", "The selected partial factor set 'B' is currently in use and cannot be deleted!"}));
    // A is in use twice but named once, and B is refused because it is the current set although no
    // load case lists it. D is free and goes, so a refusal does not stop the rest.
    EXPECT_EQ(run({"A", "B", "D"}, {"A", "A"}, QStringLiteral("B")),
              QStringList({"D", "The selected partial factor sets 'A', 'B' are currently in use and cannot be "
                                "deleted!"}));
    EXPECT_EQ(run({"C"}, {}, QString()), QStringList({"C", QString()}));

    clv::RenameDataSetDialog rename(form->window(), QStringLiteral("A"));
    EXPECT_EQ(rename.windowTitle(), "Rename Partial Factor Set");
    EXPECT_EQ(rename.size(), QSize(200, 100));
}

TEST_F(LoadCaseManagerTest, TheLoadTableTurnsRecordsIntoRowsAndBack)
{
    eng::LoadInfo* point = define(1, QStringLiteral("P1"), 2.5, 1);
    define(1, QStringLiteral("P2"));
    eng::LoadInfo* pressure = pressureDefinition();
    ASSERT_NE(pressure, nullptr);
    eng::Zone* slab = solid();
    ASSERT_NE(slab, nullptr);
    project->setLoadCaseCount(2);
    form->updateLoadCaseSpin();
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    LoadCaseTab* table = manager->table();
    QTreeWidget* tree = manager->form().loadsTree;
    // The second load case is empty, so the sample's own loads do not enter the counts below.
    manager->tabBar()->setCurrentIndex(1);
    auto groupTexts = [&] {
        QStringList texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(0);
        return texts;
    };
    EXPECT_EQ(groupTexts(), QStringList({"Self-Weight Loads", "Pressure Loads (0)", "Line Loads (0)",
                                         "Point Loads (0)"}));
    QStringList header;
    for (int i = 1; i < 5; ++i)
        header << tree->headerItem()->text(i);
    EXPECT_EQ(header, QStringList({"Action Type", "Adequacy", "Position", "Select"}));
    // With no loads each group still has one child, the add row, which waits on "Select...".
    for (int kind : {1, 2, 3, 4})
        EXPECT_EQ(table->definitionBox(table->group(kind)->child(0))->currentText(), "Select...") << kind;

    // A point definition in its add row.
    QComboBox* pointAdd = table->definitionBox(table->group(LoadCaseTab::PointKind)->child(0));
    choose(pointAdd, "P1");
    // loadRows() leaves out the add row, so one choice gives exactly one row.
    ASSERT_EQ(table->loadRows(LoadCaseTab::PointKind).size(), 1);
    QTreeWidgetItem* row = table->loadRows(LoadCaseTab::PointKind).at(0);
    EXPECT_EQ(table->definitionBox(row)->currentText(), "P1");
    auto* position = dynamic_cast<zelk::PositionLineEditPoint*>(tree->itemWidget(row, 3));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->lineEdit()->text(), "(0.000000,0.000000)");
    EXPECT_EQ(qobject_cast<QComboBox*>(tree->itemWidget(row, 1))->currentText(), "Neutral");
    EXPECT_EQ(qobject_cast<QComboBox*>(tree->itemWidget(row, 2))->currentText(), "True");
    EXPECT_EQ(row->toolTip(0), "2.5 kN Variable Load load");
    // The add row is back on its prompt, ready for the next load; the chosen definition moved to
    // the new row.
    EXPECT_EQ(pointAdd->currentText(), "Select...");
    EXPECT_EQ(groupTexts().at(3), "Point Loads (1)");

    // Self-weight: once per action type and adequacy.
    QComboBox* selfWeightAdd = table->definitionBox(table->group(LoadCaseTab::SelfWeightKind)->child(0));
    // The second choice would give a row with the same action and adequacy as the first, so it
    // adds nothing.
    choose(selfWeightAdd, "Self-weight Load");
    choose(selfWeightAdd, "Self-weight Load");
    ASSERT_EQ(table->loadRows(LoadCaseTab::SelfWeightKind).size(), 1);
    QTreeWidgetItem* selfWeight = table->loadRows(LoadCaseTab::SelfWeightKind).at(0);
    EXPECT_EQ(qobject_cast<QComboBox*>(tree->itemWidget(selfWeight, 2))->currentText(), "False");
    auto* solids = dynamic_cast<zelk::PositionLineEditSolids*>(tree->itemWidget(selfWeight, 3));
    ASSERT_NE(solids, nullptr);
    EXPECT_TRUE(solids->lineEdit()->text().isEmpty());
    EXPECT_TRUE(solids->lineEdit()->isReadOnly());

    // A position typed and a solid picked come back in the saved loads.
    position->lineEdit()->setText(QStringLiteral("(1.25,-3)"));
    // The same solid is given twice on purpose: the editor does not filter it, and each entry
    // becomes a load of its own when saved.
    solids->setSolids({slab, slab}, slab->shortLabel() + ", " + slab->shortLabel());
    zelk::LoadCaseRecord record;
    table->saveToRecord(record);
    // One point load and two self-weight loads, one for each solid entry. The point load comes
    // first, though its group stands last in the table.
    ASSERT_EQ(record.loads.size(), 3);
    auto* saved = dynamic_cast<eng::PointLoad*>(record.loads.at(0));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->info(), point);
    EXPECT_DOUBLE_EQ(saved->point()->x(), 1.25);
    EXPECT_DOUBLE_EQ(saved->point()->y(), -3.0);
    EXPECT_EQ(saved->direction(), 2);
    EXPECT_TRUE(saved->adequacy());
    EXPECT_NE(dynamic_cast<eng::SelfWeightLoad*>(record.loads.at(2)), nullptr);
    EXPECT_FALSE(record.loads.at(2)->adequacy());
    // Shown again: the two self-weight loads share one row.
    table->showRecord(record);
    ASSERT_EQ(table->loadRows(LoadCaseTab::SelfWeightKind).size(), 1);
    EXPECT_EQ(dynamic_cast<zelk::PositionLineEditSolids*>(
                  tree->itemWidget(table->loadRows(LoadCaseTab::SelfWeightKind).at(0), 3))
                  ->solids()
                  .size(),
              2);

    // Delete the ticked rows of two groups; the add rows stay.
    QComboBox* pressureAdd = table->definitionBox(table->group(LoadCaseTab::PressureKind)->child(0));
    choose(pressureAdd, pressure->name().toQString());
    choose(pressureAdd, pressure->name().toQString());
    EXPECT_EQ(table->loadRows(LoadCaseTab::PressureKind).size(), 1) << "chosen twice, one row";
    for (int kind : {LoadCaseTab::PointKind, LoadCaseTab::PressureKind})
        dynamic_cast<QCheckBoxCentre*>(tree->itemWidget(table->loadRows(kind).at(0), 4))->checkBox()->setChecked(true);
    saveScreenshot(dialog, QStringLiteral("zelk_load_case_table"));
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_nothing_ticked"));
        dynamic_cast<QCheckBoxCentre*>(tree->itemWidget(table->loadRows(LoadCaseTab::SelfWeightKind).at(0), 4));
        // Entry 2 deletes the ticked rows, and the box then returns to entry 0, so the same
        // command can be chosen again.
        manager->form().comboBoxAction->setCurrentIndex(2);
    }
    EXPECT_EQ(manager->form().comboBoxAction->currentIndex(), 0);
    EXPECT_EQ(groupTexts(), QStringList({"Self-Weight Loads", "Pressure Loads (0)", "Line Loads (0)",
                                         "Point Loads (0)"}));
    // What is left is the add row.
    EXPECT_EQ(table->group(LoadCaseTab::PointKind)->childCount(), 1);
    {
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_nothing_ticked"));
        // Entry 1 copies. Nothing is ticked any more after the deletion, so a message comes in
        // place of the copy dialog.
        manager->form().comboBoxAction->setCurrentIndex(1);
        EXPECT_EQ(boxes.texts, QStringList{"Please select loads first"});
    }
}

TEST_F(LoadCaseManagerTest, CopiesGoIntoNewLoadCasesMovedByTheOffset)
{
    eng::LoadInfo* point = define(1, QStringLiteral("P1"));
    project->setLoadCaseCount(2);
    form->updateLoadCaseSpin();
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    LoadCaseTab* table = manager->table();
    QTreeWidget* tree = manager->form().loadsTree;
    choose(table->definitionBox(table->group(LoadCaseTab::PointKind)->child(0)), point->name().toQString());
    dynamic_cast<QCheckBoxCentre*>(tree->itemWidget(table->loadRows(LoadCaseTab::PointKind).at(0), 4))
        ->checkBox()
        ->setChecked(true);
    dynamic_cast<QCheckBoxCentre*>(tree->itemWidget(table->loadRows(LoadCaseTab::PressureKind).at(0), 4))
        ->checkBox()
        ->setChecked(true);
    {
        // Held by name until the block ends; an unnamed result would be destroyed at once and the
        // copy dialog would find no answer.
        const auto copy = answerCopy(1.0, 2, 0);
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("zelk_load_case_copy_note"));
        manager->form().comboBoxAction->setCurrentIndex(1);
        EXPECT_EQ(boxes.texts, QStringList{"Note that self-weight and pressure loads do not offset."});
    }
    EXPECT_EQ(tabTexts(manager->tabBar()).mid(2), QStringList({"Load Case 3", "Load Case 4", "New..."}));
    // The last load case made is shown, the fourth at index 3.
    EXPECT_EQ(manager->currentTabIndex(), 3);
    ASSERT_EQ(manager->records().size(), 4);
    // Copy m lies in record 2 + m and is moved m + 1 times the offset: x is 1 in the third load
    // case and 2 in the fourth. Both hold two loads, as the pressure load is copied along without
    // being moved.
    for (int m : {0, 1}) {
        const QList<eng::Load*>& loads = manager->records().at(2 + m).loads;
        ASSERT_EQ(loads.size(), 2) << m;
        auto* moved = dynamic_cast<eng::PointLoad*>(loads.at(0));
        ASSERT_NE(moved, nullptr);
        EXPECT_DOUBLE_EQ(moved->point()->x(), m + 1.0);
        EXPECT_DOUBLE_EQ(moved->point()->y(), 0.0);
    }
    EXPECT_EQ(table->loadRows(LoadCaseTab::PointKind).size(), 1) << "load case 4 shown";

    // Into the shown load case, no offset: the ticked rows double at once.
    dynamic_cast<QCheckBoxCentre*>(tree->itemWidget(table->loadRows(LoadCaseTab::PointKind).at(0), 4))
        ->checkBox()
        ->setChecked(true);
    {
        // Start 4 is a load case number, so it means tab index 3, the one on show. The copy has to
        // appear in the table and not just in the record behind it.
        const auto copy = answerCopy(0.0, 1, 4);
        manager->form().comboBoxAction->setCurrentIndex(1);
    }
    EXPECT_EQ(manager->records().size(), 4);
    // The original and its copy stay two rows although they are equal: point loads are not merged
    // as the loads on solids are.
    EXPECT_EQ(table->loadRows(LoadCaseTab::PointKind).size(), 2);
}

TEST_F(LoadCaseManagerTest, PositionEditorsTakeCompletePositionsOnly)
{
    QWidget window;
    zelk::PositionLineEditPoint point(&window, eng::PointLoad::positionText(geometry::Point(0, 0, 0)));
    EXPECT_EQ(point.lineEdit()->text(), "(0.000000,0.000000)");
    // The keys are sent one by one, so the editor judges the text after each of them and drops a
    // key it does not accept while the later ones still arrive.
    auto typed = [](zelk::PositionLineEdit& editor, const QString& keys) {
        editor.lineEdit()->clear();
        QTest::keyClicks(editor.lineEdit(), keys);
        return editor.lineEdit()->text();
    };
    EXPECT_EQ(typed(point, "(1.25,-3)"), "(1.25,-3)");
    const struct {
        // In "(1,2,3)" the second comma is refused and the 3 still follows the 2, which gives
        // "(1,23)". In "(1.1234567,2)" the seventh decimal is dropped.
        const char* keys;
        const char* kept;
    } refused[] = {{"(1, 2)", "(1,2)"}, {"(1a,2)", "(1,2)"}, {"(1,2,3)", "(1,23)"}, {"(1.1234567,2)", "(1.123456,2)"}};
    for (const auto& each : refused)
        EXPECT_EQ(typed(point, each.keys), each.kept) << each.keys;
    // Left half typed, the last complete text stands.
    typed(point, "(4,5)");
    typed(point, "(1.5,");
    // The field itself holds the half-typed "(1.5,", but positionText() goes on giving the last
    // text that was a whole position.
    EXPECT_EQ(point.positionText(), "(4,5)");

    zelk::PositionLineEditLine line(&window, QString());
    EXPECT_EQ(typed(line, "(0,0) - (5,0)"), "(0,0) - (5,0)");
    // The separator is taken as " - " with its blanks, so a hyphen directly after the bracket is
    // refused.
    EXPECT_EQ(typed(line, "(0,0)-"), "(0,0)");

    // Feet: the same texts are feet.
    clf::Settings::instance()->setIsImperialUnits(true);
    // Points are kept in metres whatever the setting, and 0.3048 m is one foot.
    EXPECT_EQ(eng::PointLoad::positionText(geometry::Point(0.3048, 0, 0)), "(1.000000,0.000000)");
    eng::PointLoad load;
    load.setLocationText(QStringLiteral("(2.5,4)"));
    // The typed feet are converted on reading: 2.5 x 0.3048 = 0.762 and 4 x 0.3048 = 1.2192.
    EXPECT_NEAR(load.point()->x(), 0.762, 1e-12);
    EXPECT_NEAR(load.point()->y(), 1.2192, 1e-12);
    // The setting is global, so it is put back before the manager opens; TearDown repeats it for a
    // test that ends early.
    clf::Settings::instance()->setIsImperialUnits(false);

    // The solids editor and the selection's answers through the manager.
    eng::Zone* slab = solid();
    ASSERT_NE(slab, nullptr);
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    zelk::PositionLineEditSolids none(manager, nullptr);
    EXPECT_TRUE(none.lineEdit()->text().isEmpty());
    zelk::PositionLineEditSolids solids(manager, slab);
    EXPECT_EQ(solids.lineEdit()->text(), slab->shortLabel());
    solids.addSolid(slab);
    EXPECT_EQ(solids.lineEdit()->text(), slab->shortLabel() + ", " + slab->shortLabel());
    // Hidden by hand to stand for the time in which the user picks in the main window. Both
    // endings, cancelled or done, have to bring the dialog back.
    dialog->hide();
    manager->cancelSelection();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(solids.solids().size(), 2) << "a cancelled selection keeps the solids";
    dialog->hide();
    manager->solidsSelected({slab}, slab->shortLabel(), &solids);
    EXPECT_TRUE(dialog->isVisible());
    // The picked solids replace the editor's list and are not added to it: two entries become one.
    EXPECT_EQ(solids.solids().size(), 1);
    EXPECT_EQ(solids.lineEdit()->text(), slab->shortLabel());
}

TEST_F(LoadCaseManagerTest, ChangeTakesThePointClickedInThePlan)
{
    eng::LoadInfo* point = define(1, QStringLiteral("P1"));
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    LoadCaseTab* table = manager->table();
    choose(table->definitionBox(table->group(LoadCaseTab::PointKind)->child(0)), point->name().toQString());
    auto* editor = dynamic_cast<zelk::PositionLineEditPoint*>(
        manager->form().loadsTree->itemWidget(table->loadRows(LoadCaseTab::PointKind).at(0), 3));
    ASSERT_NE(editor, nullptr);
    auto* design = dynamic_cast<clv::BaseDesignViewer*>(clv::BaseDesignViewer::instance());
    ASSERT_NE(design, nullptr);
    // Seen from above, a click in the view maps to a position in the plan, which the pixel
    // computed below depends on.
    form->viewer()->topView();
    // The dialog gives way to the main window while the point is picked, and the checked action
    // marks that the picking is on.
    editor->button()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(editor->pickAction()->isChecked());
    QApplication::processEvents();
    saveScreenshot(form->window(), QStringLiteral("zelk_load_case_pick_point"));

    // The GL area's pixel of the plan position (1.5, 2).
    QWidget* area = design->getGLWidget();
    const SbViewportRegion& region = design->getViewportRegion();
    const SbVec2s size = region.getViewportSizePixels();
    const float aspect = region.getViewportAspectRatio();
    SbViewVolume volume = design->getCamera()->getViewVolume(aspect);
    // In a view narrower than it is high the volume is enlarged to keep the width in sight; at an
    // aspect of 0.8 the factor is 1.25. Left out, the computed pixel would miss the point.
    if (aspect > 0.0f && aspect < 1.0f)
        volume.scale(1.0f / aspect);
    SbVec3f screen;
    volume.projectToScreen(SbVec3f(1.5f, 2.0f, 0.0f), screen);
    const qreal ratio = area->devicePixelRatioF();
    // The projection runs from 0 to 1 with y upwards, while widget pixels count downwards, hence 1
    // - y. Dividing by the device ratio turns device pixels into widget units: 0.25 across 801
    // pixels at ratio 2 is 0.25 x 800 / 2 = 100.
    const QPoint at(qRound(screen[0] * (size[0] - 1) / ratio), qRound((1.0f - screen[1]) * (size[1] - 1) / ratio));
    // The move comes first so the view knows the cursor's place before the button goes down. As in
    // Qt's own events, a move names no button, and the held buttons are empty again on release.
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, area->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    }
    QApplication::processEvents();
    EXPECT_FALSE(editor->pickAction()->isChecked());
    EXPECT_TRUE(dialog->isVisible());
    const geometry::Point picked = eng::PointLoad::parsePosition(editor->lineEdit()->text());
    // The click falls on a whole pixel, so the position is met within a tolerance and not exactly.
    EXPECT_NEAR(picked.x(), 1.5, 0.02) << editor->lineEdit()->text().toStdString();
    EXPECT_NEAR(picked.y(), 2.0, 0.02);
    // The picked point is written with six decimals for both coordinates, the same form a new row
    // starts with.
    EXPECT_TRUE(editor->lineEdit()->text().contains(QRegularExpression("^\\(-?\\d+\\.\\d{6},-?\\d+\\.\\d{6}\\)$")))
        << editor->lineEdit()->text().toStdString();
}

TEST_F(LoadCaseManagerTest, TheDatabaseAndTheSetDetailsRefreshTheBoxes)
{
    define(1, QStringLiteral("P1"));
    eng::LoadInfo* second = define(1, QStringLiteral("P2"));
    project->addPartialSafetyFactorSet(new eng::PartialSafetyFactors(QStringLiteral("EC"), 1.35, 1.5, 1.0));
    scenario(1)->setPsfIndex(6);
    zelk::LoadCaseManagerDialog* dialog = openManager();
    zelk::LoadCaseManager* manager = dialog->manager();
    LoadCaseTab* table = manager->table();
    choose(table->definitionBox(table->group(LoadCaseTab::PointKind)->child(0)), second->name().toQString());
    QComboBox* row = table->definitionBox(table->loadRows(LoadCaseTab::PointKind).at(0));
    EXPECT_EQ(row->currentText(), "P2");
    // "<Add New...>" in a load row, accepted: the row is on the kind's
    // first definition.
    {
        // Armed first, as choosing the entry below opens the load database at once.
        ModalAnswer ok(QStringLiteral("OK"), QStringLiteral("zelk_load_case_database"));
        choose(row, "<Add New...>");
        EXPECT_TRUE(ok.answered);
    }
    QString firstPoint;
    // The expected name is looked up in the project's list and not written out, since definitions
    // of the sample may stand before P1.
    for (int i = 0; i < project->loadInfos()->count() && firstPoint.isEmpty(); ++i)
        if (project->loadInfos()->at(i)->shape() == LoadCaseTab::PointKind)
            firstPoint = project->loadInfos()->at(i)->name().toQString();
    EXPECT_EQ(row->currentIndex(), 0);
    EXPECT_EQ(row->currentText(), firstPoint);
    // A definition renamed in the database: the row keeps it, by its new name.
    second->setName(clf::String(QStringLiteral("P2 renamed")));
    // The name was changed on the definition alone, so the box still lists it as "P2". Accepting
    // the database refreshes the boxes, and the row must find its definition by identity, as the
    // old name is gone.
    choose(row, "P2");
    {
        ModalAnswer ok(QStringLiteral("OK"));
        manager->form().loadsButton->click();
    }
    EXPECT_EQ(row->currentText(), "P2 renamed");

    // Details... renames the chosen set in the combo only.
    zelk::PSFCombo* combo = manager->form().factorsCombo;
    EXPECT_EQ(combo->currentText(), "EC");
    {
        WhenShown<lo::PSFDialog> answer([](lo::PSFDialog* details) {
            details->form().lineEditName->setText(QStringLiteral("EC 2"));
            saveScreenshot(details, QStringLiteral("zelk_load_case_set_details"));
            details->form().pushButtonSave->click();
        });
        manager->form().factorsButton->click();
    }
    EXPECT_EQ(combo->currentText(), "EC 2");
    EXPECT_EQ(combo->currentSetName(), "EC 2");
    // The new name stays with the dialog's copy of the set; the project keeps "EC" because nothing
    // has been applied.
    EXPECT_EQ(project->partialSafetyFactors()->at(6)->name().toQString(), "EC");
}
