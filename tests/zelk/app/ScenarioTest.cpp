// The product scenario: made by name from its element with its loads and
// set index, nothing of its own level in the file, the set's name, and the
// DLO zones shown at its own scale when it becomes current (undeformed
// while the project holds no solution).
#include "ZelkApplication.h"

#include "zelk/Scenario.h"

#include "dlo/Zone.h"
#include "eng/PartialSafetyFactors.h"
#include "eng/PointLoad.h"
#include "eng/Zone.h"
#include "obj/LoadCase.h"

#include "kernelObj/Prototype.h"

#include <memory>

namespace {

using zelktest::ZelkAppTest;

// A DLO zone recording the scales it was shown at.
class RecordingZone : public dlo::Zone
{
public:
    void updateDeformedDisplay(double scale) override { scales.push_back(scale); }
    std::vector<double> scales;
};

class ScenarioTest : public ZelkAppTest {
protected:
    zelk::Scenario* addScenario()
    {
        auto* scenario = new zelk::Scenario;
        project->loadCases()->add(scenario);
        return scenario;
    }
};

TEST_F(ScenarioTest, ReadBackByNameWithItsLoadsAndIndex)
{
    zelk::Scenario* scenario = addScenario();
    EXPECT_EQ(scenario->psfIndex(), 0u);
    scenario->setPsfIndex(2);
    scenario->loads()->add(new eng::PointLoad);
    scenario->loads()->add(new eng::PointLoad);

    QDomDocument document;
    const QDomElement element = written(*scenario, document);
    EXPECT_EQ(element.tagName(), QStringLiteral("zelk_Scenario"));
    EXPECT_EQ(element.attributes().count(), 0);
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("lo_Scenario"));

    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(clf::String("zelk::Scenario")));
    auto* read = dynamic_cast<zelk::Scenario*>(made.get());
    ASSERT_NE(read, nullptr);
    read->readXml(element, true);
    read->readAttributes();
    EXPECT_EQ(read->psfIndex(), 2u);
    EXPECT_EQ(read->loads()->count(), 2);
}

TEST_F(ScenarioTest, FactorSetNameFromTheProjectsList)
{
    const int first = project->partialSafetyFactors()->count();
    for (const char* name : {"First", "Second", "Third"})
        ASSERT_TRUE(project->addPartialSafetyFactorSet(
            new eng::PartialSafetyFactors(QString::fromLatin1(name), 1.0, 1.0, 1.0)));
    zelk::Scenario* scenario = addScenario();
    const struct {
        int index;
        QString name;
    } cases[] = {
        {first + 2, QStringLiteral("Third")},
        {first, QStringLiteral("First")},
        // No such set: an empty name, no exception.
        {project->partialSafetyFactors()->count(), QString()},
    };
    for (const auto& row : cases) {
        scenario->setPsfIndex(row.index);
        EXPECT_EQ(scenario->factorSetName().toQString(), row.name) << row.index;
    }
}

TEST_F(ScenarioTest, ActivationShowsEveryDloZoneAtItsOwnScale)
{
    const bool perLoadCase = clf::LoadCase::viewPerLoadCase();
    clf::LoadCase::setViewPerLoadCase(true);
    auto* first = new RecordingZone;
    auto* second = new RecordingZone;
    project->parts()->add(first);
    project->parts()->add(new eng::Zone);
    project->parts()->add(second);
    zelk::Scenario* scenario = addScenario();
    // Only a locked (solved) project has a mechanism to show: a file's
    // stored scale leaves the zones of an unsolved one undeformed.
    project->setLocked(true);
    for (double scale : {2.5, 0.0}) {
        scenario->setDeformationScale(scale);
        scenario->activate();
        EXPECT_EQ(project->currentLoadCase(), scenario);
    }
    project->setLocked(false);
    scenario->setDeformationScale(2.5);
    scenario->activate();
    EXPECT_EQ(first->scales, (std::vector<double>{2.5, 0.0, 0.0}));
    EXPECT_EQ(second->scales, (std::vector<double>{2.5, 0.0, 0.0}));
    clf::LoadCase::setViewPerLoadCase(perLoadCase);
}

} // namespace
