// The new-project wizard's Loads page: the default loads it puts on every
// solid, made once per slab, the load case tabs that Next and Back walk,
// and a project without the unit pressure definition.
#include "NewProjectWizardFixture.h"

#include "eng/LoadInfo.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "zelk/gui/LoadCaseManager.h"

#include <QTabBar>

namespace {

// Checks the loads the wizard creates and the way its buttons move through the load case tabs. The
// tests reach the Loads page at row 3 with walkTo() and compare the project's loads with its solid
// zones, while the page's LoadCaseManager supplies the tabs and the records shown. The two helpers
// look up a load definition by name, giving null if there is none, and list a tab bar's texts from
// left to right.
eng::LoadInfo* infoNamed(const zelk::Project& project, const QString& name)
{
    for (int i = 0; i < project.loadInfos()->count(); ++i)
        if (project.loadInfos()->at(i)->name().toQString() == name)
            return project.loadInfos()->at(i);
    return nullptr;
}

QStringList tabTexts(const QTabBar* bar)
{
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i)
        texts << bar->tabText(i);
    return texts;
}

} // namespace

using WizardLoadsPage = NewProjectWizardTest;

TEST_F(WizardLoadsPage, EverySolidGetsAUnitPressureAndItsSelfWeightOnce)
{
    eng::LoadInfo* unitPressure = infoNamed(*project, "Unit pressure");
    ASSERT_NE(unitPressure, nullptr);
    // A value and category of its own, so that the load visibly takes them.
    unitPressure->setValue(2.5);
    for (bool hole : {false, true}) {
        SCOPED_TRACE(hole ? "with hole" : "without hole");
        open(hole);
        walkTo(3);
        const std::vector<eng::Zone*> solids = zones(&eng::Zone::isSolid);
        ASSERT_EQ(solids.size(), hole ? 2u : 1u);
        ASSERT_EQ(project->numLoadCases(), 1);
        const std::vector<eng::Load*> loads = loadsOf(1);
        const auto pressures = only<eng::PressureLoad>(loads);
        const auto weights = only<eng::SelfWeightLoad>(loads);
        // One pressure and one self-weight for each solid: 2 loads for the plain slab, 4 around a
        // hole.
        EXPECT_EQ(loads.size(), 2 * solids.size()) << "the cut lines are no solids and get none";
        // These sizes are asserted, not just expected, because the loop below indexes both lists
        // by solid.
        ASSERT_EQ(pressures.size(), solids.size());
        ASSERT_EQ(weights.size(), solids.size());
        for (size_t i = 0; i < solids.size(); ++i) {
            eng::PressureLoad* pressure = pressures[i];
            // The loads come in the order of the solids, so the same index has to name the same
            // zone.
            EXPECT_EQ(pressure->affectedZone(), solids[i]);
            EXPECT_EQ(pressure->info(), unitPressure);
            EXPECT_DOUBLE_EQ(pressure->fz(), -2.5) << "downward";
            EXPECT_EQ(pressure->name().toQString(), "Unit pressure");
            EXPECT_EQ(pressure->category(), unitPressure->category());
            EXPECT_EQ(pressure->direction(), 1);
            EXPECT_TRUE(pressure->adequacy());
            eng::SelfWeightLoad* weight = weights[i];
            EXPECT_EQ(weight->affectedZone(), solids[i]);
            EXPECT_EQ(weight->info(), nullptr) << "the project has no \"Self-weight Load\" definition";
            EXPECT_EQ(weight->direction(), 1);
            EXPECT_TRUE(weight->adequacy());
        }
        zelk::LoadCaseManager* manager = wizard->loadsPage()->manager();
        EXPECT_EQ(tabTexts(manager->tabBar()), QStringList({"Load Case 1", "New..."}));
        ASSERT_EQ(manager->records().size(), 1);
        EXPECT_EQ(manager->records()[0].loads.size(), loads.size()) << "the manager shows them";
        EXPECT_FALSE(manager->form().okButton->isVisibleTo(wizard.get()));

        // Shown again without a new slab: nothing more.
        walkTo(4);
        back();
        ASSERT_EQ(wizard->row(), 3);
        EXPECT_EQ(loadsOf(1).size(), loads.size());
        // Hiding and showing the page by hand repeats its show event without any change of row, a
        // second way in which loads could be doubled.
        wizard->loadsPage()->hide();
        wizard->loadsPage()->show();
        EXPECT_EQ(loadsOf(1).size(), loads.size());
        wizard->finishButton()->click();
        EXPECT_EQ(loadsOf(1).size(), loads.size());
        EXPECT_TRUE(takeMessages().isEmpty());
        // The second pass, with a hole, has to start without the slab of the first.
        zelk::clearProjectZones();
    }
}

TEST_F(WizardLoadsPage, NextWalksTheLoadCaseTabsAndBackReturnsToTheLast)
{
    open(false);
    walkTo(3);
    zelk::LoadCaseManager* manager = wizard->loadsPage()->manager();
    QTabBar* tabs = manager->tabBar();
    manager->addScenarioTab();
    ASSERT_EQ(tabTexts(tabs), QStringList({"Load Case 1", "Load Case 2", "New..."}));
    // The walk begins at the first tab, whichever one adding a load case left current.
    tabs->setCurrentIndex(0);

    next();
    EXPECT_EQ(wizard->row(), 3);
    // The first Next moves from tab 0 to tab 1 and stays on the page; the second finds only
    // "New..." ahead and leaves.
    EXPECT_EQ(tabs->currentIndex(), 1);
    next();
    EXPECT_EQ(wizard->row(), 4) << "left from the last load case, not onto \"New...\"";
    EXPECT_EQ(tabTexts(tabs).size(), 3);
    EXPECT_EQ(project->numLoadCases(), 2) << "leaving applied both";
    EXPECT_EQ(loadsOf(1).size(), 2u);

    back();
    EXPECT_EQ(wizard->row(), 3);
    // Coming back from row 4 lands on the last load case, so Back passes the tabs in reverse
    // before it reaches row 2.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Load Case 2");
    back();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(wizard->row(), 3);
    back();
    EXPECT_EQ(wizard->row(), 2);
    EXPECT_EQ(tabTexts(tabs).size(), 3) << "no load case made by walking";
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(WizardLoadsPage, WithoutUnitPressureOnlyTheSelfWeightIsMade)
{
    struct Case {
        const char* name;
        bool keepOthers;
    };
    // The order of the cases matters: the definitions are not put back, so the first case removes
    // one and the second all that remain.
    for (const Case& c : {Case{"the unit pressure removed", true}, Case{"no load definitions at all", false}}) {
        SCOPED_TRACE(c.name);
        // Counts down because a removal moves the later entries forward, and counting up would
        // pass over some.
        for (int i = project->loadInfos()->count() - 1; i >= 0; --i) {
            eng::LoadInfo* info = project->loadInfos()->at(i);
            if (!c.keepOthers || info->name().toQString() == "Unit pressure")
                project->loadInfos()->remove(info);
        }
        open(true);
        walkTo(4);
        const std::vector<eng::Load*> loads = loadsOf(1);
        // Two solids around the hole with one self-weight each; with the definition gone, no
        // pressure is made and no message is shown.
        EXPECT_EQ(loads.size(), 2u);
        EXPECT_EQ(only<eng::SelfWeightLoad>(loads).size(), 2u);
        wizard->finishButton()->click();
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(zones(&eng::Zone::isSolid).size(), 2u);
        EXPECT_TRUE(takeMessages().isEmpty());
        zelk::clearProjectZones();
    }
}
