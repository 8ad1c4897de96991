/*
 * Checks a limit-analysis load case within its project: naming, its link to a problem of the
 * shared matrix, the step after a solve, clearing of results, saved viewpoints, loads, and writing
 * and reading as XML. Most tests create cases through project->setLoadCaseCount() and fetch them
 * by a number that starts at 1. A case has no problem until attachProblem() is called, and
 * status() then works from that problem. Several switches are static and shared by all cases, so
 * the fixture puts them back after each test.
 */
#include "UltApplication.h"

#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/FormInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Prototype.h"
#include "kernelObj/SearchKey.h"
#include "mpl/Problem.h"
#include "shape/Point.h"
#include "ult/Matrix.h"

#include <QDomDocument>

namespace {

using ulttest::RecordingViewer;
using ulttest::UltAppTest;

class LoadCaseTest : public UltAppTest {
protected:
    // Drops the shared matrix so that problems left by an earlier test do not count; the test on
    // first and further problems expects exactly two of them.
    void SetUp() override
    {
        UltAppTest::SetUp();
        ult::Matrix::deleteInstance();
    }
    // These values are static or global and outlive the project, so a test that changes one would
    // otherwise alter the tests after it.
    void TearDown() override
    {
        ult::LoadCase::loadsShown = true;
        ult::loadCaseWord = QStringLiteral("Scenario");
        clf::FormInterface::scenarioTabFlags = 0;
        clf::LoadCase::setViewPerLoadCase(true);
        UltAppTest::TearDown();
    }
    // The case's own status word, not the step after a solve.
    static int statusWord(ult::LoadCase* loadCase) { return loadCase->clf::LoadCase::status(); }
};

TEST_F(LoadCaseTest, NewCasesAreNamedAfterTheProjectsNextNumber)
{
    project->setLoadCaseCount(2);
    EXPECT_EQ(project->loadCase(2)->name().toQString(), QStringLiteral("Scenario 2"));
    // createLoadCase() returns a case that is not yet in the project, so the test owns it and the
    // project still counts two. That is why numberedName(0) below gives number 3 again, while any
    // other argument there is used as the number itself.
    std::unique_ptr<ult::LoadCase> made(project->createLoadCase());
    EXPECT_EQ(made->name().toQString(), QStringLiteral("Scenario 3"));
    ult::loadCaseWord = QStringLiteral("Load Case");
    EXPECT_EQ(ult::LoadCase::numberedName(0), QStringLiteral("Load Case 3"));
    EXPECT_EQ(ult::LoadCase::numberedName(7), QStringLiteral("Load Case 7"));

    // Without a limit-analysis project the case is named as the first, no tab bar.
    clf::FormInterface::scenarioTabFlags = 1;
    // The project is only detached from the application, not deleted, and is handed back at the
    // end of the test so that the fixture finds it again.
    application->setProject(nullptr);
    std::unique_ptr<ult::LoadCase> orphan(new ult::LoadCase);
    EXPECT_EQ(orphan->name().toQString(), QStringLiteral("Load Case 1"));
    EXPECT_EQ(form->tabBarShows, 0);
    // Needed before TearDown(), which expects the application to hold the project as SetUp() left
    // it.
    application->setProject(project);
}

TEST_F(LoadCaseTest, TheTabBarShowsForAFurtherCaseWhenTheSwitchSaysSo)
{
    struct Case {
        int flags;
        int shows;
    };
    for (const Case c : {Case{0, 0}, Case{3, 1}}) {
        // The flags are set before cases are created because creation is what reads them. The
        // counter is cleared after emptying the project, so it covers only the two creations: none
        // for the first case, and one for the second when the flags are 3.
        clf::FormInterface::scenarioTabFlags = c.flags;
        project->setLoadCaseCount(0);
        form->tabBarShows = 0;
        project->setLoadCaseCount(1);
        EXPECT_EQ(form->tabBarShows, 0);
        project->setLoadCaseCount(2);
        EXPECT_EQ(form->tabBarShows, c.shows) << c.flags;
    }
}

TEST_F(LoadCaseTest, TheFirstCaseAfterTheProjectTakesTheFirstProblemAndLaterOnesAddTheirOwn)
{
    project->setLoadCaseCount(2);
    ult::LoadCase* first = project->loadCase(1);
    ult::LoadCase* second = project->loadCase(2);
    EXPECT_TRUE(first->usesFirstProblem());
    EXPECT_FALSE(second->usesFirstProblem());
    // Which problem a case will use is settled when it is created, but the pointer stays null
    // until attachProblem().
    EXPECT_EQ(first->problem(), nullptr);
    first->attachProblem();
    second->attachProblem();
    ult::Matrix* matrix = ult::Matrix::instance();
    EXPECT_EQ(first->problem(), matrix->firstProblem());
    ASSERT_EQ(matrix->problems().size(), 2u);
    EXPECT_EQ(second->problem(), matrix->problems().back());
    EXPECT_EQ(statusWord(second), 0);

    // Emptying the project does not free the first problem for reuse: the next first case is told
    // to add its own. Only setting nextTakesBaseProblem offers it again, and one case uses the
    // offer up, so the second of the two new cases does not get it.
    project->setLoadCaseCount(0);
    project->setLoadCaseCount(1);
    EXPECT_FALSE(project->loadCase(1)->usesFirstProblem());
    project->setLoadCaseCount(0);
    ult::LoadCase::nextTakesBaseProblem = true;
    project->setLoadCaseCount(2);
    EXPECT_TRUE(project->loadCase(1)->usesFirstProblem());
    EXPECT_FALSE(project->loadCase(2)->usesFirstProblem());
}

// A zone that records the largest displacement after a solve, as the
// layers that draw a mechanism do.
class DisplacingZone : public eng::Zone {
public:
    // The test sets this before each call of status(); identifySolids() passes it on.
    double largest = 0.0;
    // Called from within status() after an optimal solve, and the way the displacement reaches the
    // load case. It writes to case number 1, so a test using this zone has to work with that case.
    void identifySolids() override
    {
        if (auto* project = ult::Project::current())
            project->loadCase(1)->setDeformationScaleMax(largest);
    }
};

TEST_F(LoadCaseTest, StatusAfterASolveMeasuresTheMechanismOnlyWhenOptimal)
{
    project->setLoadCaseCount(1);
    ult::LoadCase* loadCase = project->loadCase(1);
    auto* zone = new DisplacingZone;
    project->parts()->add(zone);
    // The two points span 30 by 40, so the plan diagonal is 50. The bounding box is updated after
    // both are added, because the scale is derived from it.
    zone->addShape(new clf::Point(0.0, 0.0, 0.0));
    zone->addShape(new clf::Point(30.0, 40.0, 0.0));
    project->updateBoundingBox();
    loadCase->attachProblem();
    ult::Matrix* matrix = ult::Matrix::instance();
    matrix->setCurrentProblem(loadCase->problem());
    // A start value that no computed scale below equals, so an untouched scale can be told from a
    // new one.
    loadCase->setMechanismScale(5.0);

    struct Case {
        int problemStatus;
        double largest;
        int answer;
        double scale;
    };
    // The scale is 0.03 * 50 / largest: 1.5 / 0.5 = 3, and with the divisor raised from 1e-9 to
    // 1e-6 it is 1.5 / 1e-6 = 1.5e6. The order matters, since the scale carries over from row to
    // row and the first three rows expect the initial 5.
    const Case cases[] = {
        {4, 0.5, 1, 5.0},      // not solved: nothing changes
        {2, 0.5, 1, 5.0},
        {1, 0.0, 2, 5.0},      // nothing displaced: the scale stays
        {1, 0.5, 2, 3.0},      // 3 % of the plan diagonal 50
        {1, 1e-9, 2, 1.5e6},   // the divisor is at least 1e-6
    };
    for (const Case& c : cases) {
        loadCase->problem()->setStatus(c.problemStatus);
        zone->largest = c.largest;
        // status() is more than a getter here: it runs the step after the solve. It does so again
        // on later calls, for the last two rows change the scale although the third has already
        // answered 2.
        EXPECT_EQ(loadCase->status(), c.answer) << c.problemStatus << " " << c.largest;
        EXPECT_DOUBLE_EQ(loadCase->mechanismScale(), c.scale) << c.problemStatus << " " << c.largest;
    }
    // The base class getter is read directly, which shows that the 2 was stored and not just
    // returned.
    EXPECT_EQ(statusWord(loadCase), 2);
}

TEST_F(LoadCaseTest, ClearingResultsForgetsTheProblemAndDiagramsButKeepsTheResult)
{
    project->setLoadCaseCount(1);
    ult::LoadCase* loadCase = project->loadCase(1);
    // Without a problem the combined factor is 0 and the pair factor a neutral 1. With one, the
    // objective is multiplied by the scale factor: -3 * 2 = -6.
    EXPECT_DOUBLE_EQ(loadCase->combinedFactor(), 0.0);
    EXPECT_DOUBLE_EQ(loadCase->factorPair(), 1.0);
    loadCase->attachProblem();
    loadCase->problem()->setObjectiveValue(-3.0);
    EXPECT_DOUBLE_EQ(loadCase->combinedFactor(), -3.0);
    loadCase->problem()->setScaleFactor(2.0);
    EXPECT_DOUBLE_EQ(loadCase->combinedFactor(), -6.0);
    EXPECT_DOUBLE_EQ(loadCase->factorPair(), 2.0);

    // Everything is given a value other than its default first, so that what clearResults() resets
    // can be told from what it leaves alone.
    loadCase->solveDiagrams()->add(new clf::Point(1.0, 0.0, 0.0));
    loadCase->clickDiagrams()->add(new clf::Point(2.0, 0.0, 0.0));
    loadCase->setResultText(QStringLiteral("Adequacy 1.5"));
    loadCase->setResult(1.5);
    loadCase->setResultStatus(1);
    loadCase->setMechanismScale(3.0);
    loadCase->setSolidsScale(4.0);
    loadCase->clearResults();
    EXPECT_EQ(loadCase->solveDiagrams()->count(), 0);
    EXPECT_EQ(loadCase->clickDiagrams()->count(), 0);
    EXPECT_EQ(loadCase->problem(), nullptr);
    EXPECT_DOUBLE_EQ(loadCase->solidsScale(), 1.0);
    EXPECT_EQ(loadCase->resultText(), QStringLiteral("Adequacy 1.5"));
    EXPECT_DOUBLE_EQ(loadCase->result(), 1.5);
    EXPECT_EQ(loadCase->resultStatus(), 1);
    // The mechanism scale survives clearResults(), unlike the solids scale, which returns to 1. It
    // takes the separate static call below to set it to 0.
    EXPECT_DOUBLE_EQ(loadCase->mechanismScale(), 3.0);
    EXPECT_DOUBLE_EQ(loadCase->combinedFactor(), 0.0);

    ult::LoadCase::clearMechanismScales();
    EXPECT_DOUBLE_EQ(loadCase->mechanismScale(), 0.0);
}

TEST_F(LoadCaseTest, SwitchingCasesKeepsEachViewpointOnlyWithStandardViewpoints)
{
    RecordingViewer viewer;
    project->setLoadCaseCount(2);
    ult::LoadCase* first = project->loadCase(1);
    ult::LoadCase* second = project->loadCase(2);

    viewer.camera = QStringLiteral("one");
    viewer.view3D = true;
    first->activate();
    // Activating the current case saves its view, then restores it.
    EXPECT_EQ(viewer.imported, QStringList{QStringLiteral("one")});
    EXPECT_TRUE(viewer.view3D);
    EXPECT_EQ(project->currentLoadCase(), first);
    EXPECT_TRUE(first->isActive());

    // Moving the camera after activation stands for the user changing the view. Activating the
    // other case must store this latest state in the case being left, not the state it was
    // activated with.
    viewer.camera = QStringLiteral("two");
    viewer.view3D = false;
    second->activate();
    EXPECT_EQ(first->savedView(), QStringLiteral("two"));
    EXPECT_FALSE(first->isActive());
    EXPECT_EQ(project->currentLoadCaseNumber(), 2);
    viewer.camera = QStringLiteral("three");
    viewer.view3D = true;
    first->activate();
    EXPECT_EQ(second->savedView(), QStringLiteral("three"));
    EXPECT_TRUE(second->view3D());
    // The first case gets back what was stored when it was left, both the camera and the flat
    // view, although the viewer showed "three" in 3D a moment ago.
    EXPECT_EQ(viewer.camera, QStringLiteral("two"));
    EXPECT_FALSE(viewer.view3D);

    // One viewpoint for all: nothing stored or restored.
    clf::LoadCase::setViewPerLoadCase(false);
    // Cleared so that the check below sees only imports made after the switch was turned off.
    viewer.imported.clear();
    viewer.camera = QStringLiteral("bridge");
    second->activate();
    EXPECT_TRUE(viewer.imported.isEmpty());
    // Still the view stored earlier: leaving the first case did not overwrite it with "bridge".
    EXPECT_EQ(first->savedView(), QStringLiteral("two"));
    EXPECT_EQ(viewer.camera, QStringLiteral("bridge"));
}

TEST_F(LoadCaseTest, ZoneLoadsAreRemovedAndTheLoadsFlagIsShared)
{
    project->setLoadCaseCount(2);
    auto* zone = new eng::Zone;
    auto* other = new eng::Zone;
    project->parts()->add(zone);
    project->parts()->add(other);
    ult::LoadCase* loadCase = project->loadCase(1);
    auto* point = new eng::PointLoad;
    auto* kept = new eng::PressureLoad(nullptr, other);
    // The loads of the zone alternate with a load that has no zone and one that belongs to another
    // zone. Only those of the given zone may go, whatever their class, and the rest keep their
    // order.
    loadCase->loads()->add(new eng::PressureLoad(nullptr, zone));
    loadCase->loads()->add(point);
    loadCase->loads()->add(new eng::SelfWeightLoad(nullptr, zone));
    loadCase->loads()->add(kept);
    loadCase->removeZoneLoads(zone);
    ASSERT_EQ(loadCase->loads()->count(), 2);
    EXPECT_EQ(loadCase->loads()->at(0), point);
    EXPECT_EQ(loadCase->loads()->at(1), kept);

    // Hidden through one case and shown through the other: the flag belongs to the class, and
    // activating a case does not reset it.
    loadCase->hideLoads();
    EXPECT_FALSE(ult::LoadCase::loadsShown);
    project->loadCase(2)->activate();
    EXPECT_FALSE(ult::LoadCase::loadsShown);
    project->loadCase(2)->showLoads();
    EXPECT_TRUE(ult::LoadCase::loadsShown);
}

// A pressure load that counts its updates.
class CountedPressure : public eng::PressureLoad {
public:
    using eng::PressureLoad::PressureLoad;
    // Only counts and does not call the base class, so the test needs no real pressure data.
    void update() override { ++updates; }
    int updates = 0;
};

TEST_F(LoadCaseTest, OnlyThePressureLoadsOfTheZoneAreUpdatedInEveryScenario)
{
    project->setLoadCaseCount(2);
    auto* zone = new eng::Zone;
    auto* other = new eng::Zone;
    project->parts()->add(zone);
    project->parts()->add(other);
    auto* first = new CountedPressure(nullptr, zone);
    auto* second = new CountedPressure(nullptr, zone);
    auto* elsewhere = new CountedPressure(nullptr, other);
    project->loadCase(1)->loads()->add(first);
    // A load of another class between the pressure loads has to be passed over. In the second case
    // the load of the other zone comes first, so the search must go on after a load that does not
    // match.
    project->loadCase(1)->loads()->add(new eng::PointLoad);
    project->loadCase(2)->loads()->add(elsewhere);
    project->loadCase(2)->loads()->add(second);
    EXPECT_FALSE(project->updatePressureLoadsOf(zone));
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(elsewhere->updates, 0);
}

TEST_F(LoadCaseTest, FactorsAreAlwaysWrittenAndAMissingSetIsAskedAboutUntilIgnoreAll)
{
    project->setLoadCaseCount(1);
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    const QDomElement element = project->loadCase(1)->writeXml(document, root, false);
    EXPECT_EQ(element.tagName(), QStringLiteral("ult_LoadCase"));
    EXPECT_EQ(element.attribute(QStringLiteral("factors")), QStringLiteral("0"));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("clf_LoadCase"));

    // A deep copy, so the original element with factors "0" stays available for the last part of
    // the test. No factor set has the key 999.
    QDomElement missing = element.cloneNode(true).toElement();
    missing.setAttribute(QStringLiteral("factors"), 999);
    clf::KernelHooks& hooks = clf::kernelHooks();
    // The hook is global; it is kept here and put back at the end, because the replacements refer
    // to local variables of this test.
    const auto saved = hooks.messageBoxButtons;
    struct Case {
        int answer;
        int questions;
    };
    // The answer is the index of the button. Ignore (0) settles one read, so three reads ask three
    // times; Ignore All (1) silences the remaining two.
    for (const Case c : {Case{0, 3}, Case{1, 1}}) {
        // The ignore-all choice outlasts a read, so both keys and choice are reset before each
        // round to keep the rounds independent.
        clf::SearchKey::instance().clear();
        clf::SearchKey::instance().setIgnoreAllMissing(false);
        int questions = 0;
        hooks.messageBoxButtons = [&](int, const QString& text, const QStringList& buttons) {
            ++questions;
            EXPECT_TRUE(text.contains(QStringLiteral("factors, key = 999")));
            EXPECT_EQ(buttons, (QStringList{QStringLiteral("Ignore"), QStringLiteral("Ignore All")}));
            return c.answer;
        };
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("ult::LoadCase")));
            auto* read = dynamic_cast<ult::LoadCase*>(made.get());
            ASSERT_NE(read, nullptr);
            read->readXml(missing, true);
            read->readAttributes();
            // Whatever the answer, the case ends up without a factor set and with an empty set
            // name.
            EXPECT_EQ(read->designFactors(), nullptr);
            EXPECT_TRUE(read->factorSetName().toQString().isEmpty());
        }
        EXPECT_EQ(questions, c.questions) << c.answer;
    }
    // A written 0 names no set and asks nothing.
    int questions = 0;
    // The comma expression counts the call and answers 0, so an unexpected question shows up in
    // the count.
    hooks.messageBoxButtons = [&](int, const QString&, const QStringList&) { return ++questions, 0; };
    clf::SearchKey::instance().setIgnoreAllMissing(false);
    std::unique_ptr<clf::Object> made(clf::Prototype::createByClassName(QStringLiteral("ult::LoadCase")));
    made->readXml(element, true);
    made->readAttributes();
    EXPECT_EQ(questions, 0);
    hooks.messageBoxButtons = saved;
    clf::SearchKey::instance().clear();
    clf::SearchKey::instance().setIgnoreAllMissing(false);
}

} // namespace
