// The report options: all sections on, the scenario that follows the
// current load case until the dialog chose one, and the dialog's answers.
#include "ReportFixture.h"

namespace {

using lotest::ReportTest;

using ReportOptionsTest = ReportTest;

// With nothing chosen, scenario() looks up the current load case at every call: the same object
// answers case 2 and then case 3 without being touched in between.
TEST_F(ReportOptionsTest, FreshOptionsAreAllOnAndFollowTheCurrentLoadCase)
{
    lo::ReportOptionsData fresh;
    const QList<bool> flags{fresh.about(),     fresh.summary(),        fresh.geometry(), fresh.water(),
                            fresh.materials(), fresh.partialFactors(), fresh.loads(),    fresh.freeBodyDiagrams()};
    EXPECT_EQ(flags, (QList<bool>{true, true, true, true, true, true, true, true}));
    project->setLoadCaseCount(3);
    project->setCurrentLoadCase(scenario(2));
    EXPECT_EQ(fresh.scenario(), scenario(2));
    project->setCurrentLoadCase(scenario(3));
    EXPECT_EQ(fresh.scenario(), scenario(3));
}

// Setting a scenario pins it: case 3 is chosen while case 1 is current, and it still answers after
// case 2 becomes current. Flags the dialog leaves alone, such as loads, keep their value.
TEST_F(ReportOptionsTest, AcceptedDialogKeepsItsScenarioWhateverBecomesCurrent)
{
    project->setLoadCaseCount(3);
    project->setCurrentLoadCase(scenario(1));
    // Captures the fixture for its scenario() helper, which is valid because TearDown resets the
    // hooks.
    lo::reportHooks().showOptionsDialog = [this](lo::ReportOptionsData& chosen) {
        chosen.setScenario(scenario(3));
        chosen.setGeometry(false);
        chosen.setFreeBodyDiagrams(false);
        return true;
    };
    EXPECT_TRUE(report->showOptionsDialog());
    project->setCurrentLoadCase(scenario(2));
    EXPECT_EQ(options()->scenario(), scenario(3));
    EXPECT_FALSE(options()->geometry());
    EXPECT_FALSE(options()->freeBodyDiagrams());
    EXPECT_TRUE(options()->loads());

    // A cancelled dialog changes nothing and answers false.
    lo::reportHooks().showOptionsDialog = [](lo::ReportOptionsData&) { return false; };
    EXPECT_FALSE(report->showOptionsDialog());
    EXPECT_EQ(options()->scenario(), scenario(3));
    EXPECT_FALSE(options()->geometry());
    // A cancelled dialog stops the generation before any content.
    EXPECT_FALSE(report->generate(clf::ReportData::Html, report->formatFolderPath() + "cancelled.html", true));
}

// With no hook installed showOptionsDialog answers true, so a caller goes on with the options as
// they stand.
TEST_F(ReportOptionsTest, WithoutTheLayersDialogTheOptionsStay)
{
    project->setLoadCaseCount(2);
    options()->setScenario(scenario(2));
    options()->setLoads(false);
    EXPECT_TRUE(report->showOptionsDialog());
    EXPECT_EQ(options()->scenario(), scenario(2));
    EXPECT_FALSE(options()->loads());
}

// The pinned scenario 3 is deleted when the count drops from 3 to 1, so the options must notice
// and not hand out the stale pointer.
TEST_F(ReportOptionsTest, ChosenScenarioThatWasDeletedGivesWayToTheCurrentOne)
{
    project->setLoadCaseCount(3);
    options()->setScenario(scenario(3));
    // Fewer load cases: case 1 current, the others deleted.
    project->setLoadCaseCount(1);
    EXPECT_EQ(options()->scenario(), scenario(1));
}

TEST_F(ReportOptionsTest, NoScenarioWithoutALoadCaseOrProject)
{
    EXPECT_EQ(options()->scenario(), nullptr);
    project->setLoadCaseCount(1);
    // The index counts from 0, unlike scenario(number). With -1 no case is current although one
    // exists, and 0 makes the first case current again.
    clf::currentLoadCaseIndex() = -1;
    EXPECT_EQ(options()->scenario(), nullptr);
    clf::currentLoadCaseIndex() = 0;
    application->setProject(nullptr);
    EXPECT_EQ(options()->scenario(), nullptr);
    // Put back so that TearDown meets the project that SetUp left.
    application->setProject(project);
}

} // namespace
