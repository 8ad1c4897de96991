// Scenarios: the set index in the file, the partial factor by action and
// category, following removed sets, the shapes shown with them.
#include "LoApplication.h"

#include "lo/Scenario.h"

#include "clfbase/Exception.h"
#include "eng/PartialSafetyFactors.h"
#include "shape/Point.h"

namespace {

using lotest::LoAppTest;

class ScenarioTest : public LoAppTest {
protected:
    lo::Scenario* scenario(int number) { return dynamic_cast<lo::Scenario*>(project->loadCase(number)); }
};

// The scenario's own element carries psfIndex and wraps the load case's element as its child. The
// second half writes index 3 and reads it into another scenario.
TEST_F(ScenarioTest, NewScenarioWritesItsSetIndexAroundTheLoadCase)
{
    project->setLoadCaseCount(1);
    ASSERT_NE(scenario(1), nullptr);
    QDomDocument document;
    const QDomElement element = written(*scenario(1), document);
    EXPECT_EQ(element.tagName(), QStringLiteral("lo_Scenario"));
    // The fallback "absent" tells a missing attribute from a written 0.
    EXPECT_EQ(element.attribute(QStringLiteral("psfIndex"), QStringLiteral("absent")), QStringLiteral("0"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("ult_LoadCase"));

    scenario(1)->setPsfIndex(3);
    QDomDocument second;
    const QDomElement three = written(*scenario(1), second);
    // This scenario is never added to the project, so the test deletes it itself. The index is
    // checked after both readXml and readAttributes have run.
    auto* read = new lo::Scenario;
    read->readXml(three, true);
    read->readAttributes();
    EXPECT_EQ(read->psfIndex(), 3u);
    delete read;
}

TEST_F(ScenarioTest, LoadFactorByActionAndCategory)
{
    // Neutral, unfavourable, favourable per category.
    project->addPartialSafetyFactorSet(
        new eng::PartialSafetyFactors(QStringLiteral("Varying"), 1.1, 1.35, 0.9, 1.2, 1.5, 0.0, 1.3, 1.05, 0.95));
    project->setLoadCaseCount(1);
    // The set just added is the last one, hence count minus 1.
    scenario(1)->setPsfIndex(project->partialSafetyFactors()->count() - 1);
    // Rows are actions 0 to 2 and columns categories 0 to 2, with a last row and column for codes
    // outside them. The set's arguments come in threes per category, so action 0 with category 1
    // gives 0.0, the third number of the second triple.
    const double table[4][4] = {
        {0.9, 0.0, 0.95, 1.0},  // favourable
        {1.35, 1.5, 1.05, 1.0}, // unfavourable
        {1.1, 1.2, 1.3, 1.0},   // neutral
        {1.0, 1.0, 1.0, 1.0},   // any other code
    };
    // Action index 3 stands for an unknown code and is passed as 7, while category 3 is passed as
    // it is. Either one alone is enough to give 1.0.
    for (int action = 0; action < 4; ++action)
        for (int category = 0; category < 4; ++category)
            EXPECT_EQ(scenario(1)->loadFactor(action == 3 ? 7 : action, category == 3 ? 3 : category),
                      table[action][category])
                << action << " " << category;
    EXPECT_EQ(scenario(1)->loadFactor(-1, 0), 1.0);
}

// An index equal to the count is the first invalid one. setPsfIndex accepts it without complaint;
// the exception comes when the set is looked up, directly or through loadFactor.
TEST_F(ScenarioTest, IndexBeyondTheSetsRaises)
{
    project->setLoadCaseCount(1);
    scenario(1)->setPsfIndex(project->partialSafetyFactors()->count());
    for (const auto& call : {std::function<void()>([&] { scenario(1)->partialSafetyFactors(); }),
                             std::function<void()>([&] { scenario(1)->loadFactor(0, 0); })}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const clf::Exception& exception) {
            EXPECT_STREQ(exception.message(), "Index out of range\n");
        }
    }
}

// An index drops by the number of removed sets below it, and a scenario whose own set is removed
// falls back to set 0. With 1 and 3 removed, 4 becomes 2 and 2 becomes 1, while 3 and 1 both
// become 0.
TEST_F(ScenarioTest, RemovedSetsMoveTheIndexes)
{
    const struct {
        int before;
        unsigned int after;
    } cases[] = {{4, 2}, {3, 0}, {2, 1}, {0, 0}, {1, 0}};
    for (const auto& c : cases) {
        lo::Scenario scenario;
        scenario.setPsfIndex(c.before);
        scenario.followRemovedSets({1, 3});
        EXPECT_EQ(scenario.psfIndex(), c.after) << c.before;
    }
}

TEST_F(ScenarioTest, ShowingOrHidingSetsTheFlagAndClearingDeletesTheLines)
{
    project->setLoadCaseCount(1);
    lo::Scenario* s = scenario(1);
    for (bool visible : {true, true, false, false}) {
        // Cleared in each round, so the 1 must come from this very call. The repeated values show
        // that the flag is raised even when the visibility stays the same.
        s->setVisibilityChanged(0);
        s->setLoadsVisible(visible);
        EXPECT_EQ(s->visibilityChanged(), 1) << visible;
    }
    s->lines()->add(new clf::Point(0.0, 0.0, 0.0));
    s->lines()->add(new clf::Point(1.0, 0.0, 0.0));
    s->setResult(2.5);
    s->clearResults();
    EXPECT_EQ(s->lines()->count(), 0);
    EXPECT_EQ(s->result(), 0.0);
}

} // namespace
