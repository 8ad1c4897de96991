// The project's steps of a solve: preparing and building the zones in
// their order, measuring violations and collecting violators, the
// strength-factor step, rescaling the load-factor columns, and telling the
// zones of every load case.
#include "UltApplication.h"

#include "ult/LimitAnalysisClasses.h"
#include "ult/Matrix.h"
#include "ult/ProjectViolator.h"
#include "ult/Violator.h"
#include "ult/Zone.h"

#include "eng/Iteration.h"
#include "mpl/Coefficient.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "shape/Part.h"

#include <memory>

namespace {

using ulttest::UltAppTest;

// A zone that writes what is asked of it into a shared log.
class LoggingZone : public ult::Zone {
public:
    // The log is held by reference, so it must outlive the zone's calls; entries from several
    // zones land in one list in the order the project made the calls.
    LoggingZone(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    void classifyKind() override { log_ << name_ + QStringLiteral(" classify"); }
    bool fill() override
    {
        log_ << name_ + QStringLiteral(" fill");
        return fills;
    }
    void createCalculationPoints() override { log_ << name_ + QStringLiteral(" points"); }
    void buildConnections() override
    {
        // Clears the project's static flag from inside the build, which is how a zone reports
        // trouble, since this method returns nothing.
        log_ << name_ + QStringLiteral(" build");
        if (breaksBuild)
            ult::Project::buildProblemOk = false;
    }
    void connectionsBuilt() override { log_ << name_ + QStringLiteral(" built"); }
    // Reads the shared index at the moment of the call, so the log shows which case the project
    // had selected, counted from 0.
    void loadCaseHook() override { log_ << name_ + QStringLiteral(" case ") + QString::number(clf::currentLoadCaseIndex()); }
    int numberOfConnections() const override { return connections; }
    // Only ever raises the project's maximum. A lower figure therefore appears only if the project
    // resets its maximum before asking the zones.
    void computeMaxViolation() override
    {
        if (auto* project = ult::Project::current())
            if (violation > project->maxViolation())
                project->setMaxViolation(violation);
    }
    // Collecting takes this path instead of computeMaxViolation. Forwarding makes both paths
    // record the same figure, and as no violator is created, whatever a test finds in the list
    // came from the project.
    void updateViolationList(double) override { computeMaxViolation(); }

    bool fills = true;
    bool breaksBuild = false;
    int connections = 0;
    // 1.0 is the neutral value: it does not exceed the project's resting maximum, so a zone left
    // alone counts as not violating.
    double violation = 1.0;

private:
    QString name_;
    QStringList& log_;
};

class ProjectSolveTest : public UltAppTest {
protected:
    void SetUp() override
    {
        UltAppTest::SetUp();
        ult::registerLimitAnalysisClasses();
        // The matrix is a single shared instance. Deleting it here lets a test tell whether the
        // project made one, as the refine test does.
        ult::Matrix::deleteInstance();
        application->lines.clear();
    }
    void TearDown() override
    {
        // The list holds plain pointers and is shared between tests, so the objects are deleted
        // before the list is cleared; clearing alone would leak them.
        for (ult::Violator* violator : *ult::violatorList)
            delete violator;
        ult::violatorList->clear();
        ult::Matrix::deleteInstance();
        UltAppTest::TearDown();
    }
    LoggingZone* addZone(const QString& name)
    {
        auto* zone = new LoggingZone(name, log);
        project->parts()->add(zone);
        return zone;
    }
    // Makes the record of one solve. Status 1 or 32 is treated as solved in these tests, while 2,
    // 4 and 8 are not; the upper bound matters only to the strength search.
    std::unique_ptr<eng::Iteration> iteration(int status, double upperBound = 0.0)
    {
        auto made = std::make_unique<eng::Iteration>();
        made->setSolveStatus(status);
        made->setUpperBound(upperBound);
        return made;
    }
    QStringList log;
};

TEST_F(ProjectSolveTest, DeleteMatrixLeavesAFreshMatrixWithTheDefaultBackEnd)
{
    ult::Matrix* old = ult::Matrix::instance();
    old->addVariable(0.0, 1.0);
    project->deleteMatrix();
    // existing() gives null when there is no matrix and does not make one, so a non-null result
    // shows that deleteMatrix itself set up the replacement.
    ult::Matrix* fresh = ult::Matrix::existing();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->generation(), 0);
    EXPECT_EQ(fresh->solverCode(), mpl::defaultSolverCode);
    EXPECT_EQ(fresh->problems().size(), 1u);
}

TEST_F(ProjectSolveTest, PreparingStopsAtTheFirstZoneThatCannotBeFilled)
{
    addZone(QStringLiteral("A"));
    LoggingZone* b = addZone(QStringLiteral("B"));
    addZone(QStringLiteral("C"));
    // The strength factor is the reciprocal of the scale factor, here 1 / 4 = 0.25. Preparing puts
    // it back to 1.
    project->setScaleFactor(4.0);
    EXPECT_EQ(project->strengthFactor(), 0.25);
    EXPECT_TRUE(project->prepareZones());
    EXPECT_EQ(project->strengthFactor(), 1.0);
    EXPECT_EQ(log, (QStringList{"A classify", "B classify", "C classify", "A fill", "B fill", "C fill", "A points",
                                "B points", "C points"}));
    log.clear();
    b->fills = false;
    // Preparation makes three passes over all zones: classify, fill, points. When B fails to fill,
    // C is not filled and the points pass is not started, though C was already classified in the
    // first pass.
    EXPECT_FALSE(project->prepareZones());
    EXPECT_EQ(log, (QStringList{"A classify", "B classify", "C classify", "A fill", "B fill"}));
}

TEST_F(ProjectSolveTest, EveryZoneBuildsBeforeAnyIsToldAndAProblemIsReported)
{
    addZone(QStringLiteral("A"));
    LoggingZone* b = addZone(QStringLiteral("B"));
    // Two passes are needed so that a zone told "built" can count on the connections of the zones
    // after it as well.
    project->buildProblem();
    EXPECT_EQ(log, (QStringList{"A build", "B build", "A built", "B built"}));
    EXPECT_TRUE(application->lines.isEmpty());

    // B still builds, but the cleared flag makes the project write one line. Only its beginning
    // and end are compared, leaving out the address in the middle.
    b->breaksBuild = true;
    project->buildProblem();
    EXPECT_FALSE(ult::Project::buildProblemOk);
    ASSERT_EQ(application->lines.size(), 1);
    EXPECT_TRUE(application->lines.front().startsWith(
        QStringLiteral("An unexpected problem has been encountered. Solve will continue but the solution obtained "
                       "should be treated with caution.<br><br>Please save the project and send the file to <a "
                       "href=\"mailto:")));
    EXPECT_TRUE(application->lines.front().endsWith(QStringLiteral(" for detailed analysis.")));
}

TEST_F(ProjectSolveTest, ViolationsAreMeasuredOnlyForASolvedIteration)
{
    addZone(QStringLiteral("A"))->violation = 1.3;
    // The order matters: the cases after 32 start with 1.3 on record, so reading 1.0 proves that
    // an unsolved iteration resets the maximum and skips the zone, which would still report 1.3.
    const struct {
        int status;
        double expected;
    } cases[] = {{1, 1.3}, {32, 1.3}, {2, 1.0}, {4, 1.0}, {8, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto record = iteration(c.status);
        EXPECT_EQ(project->computeMaxViolation(record.get()), c.expected);
        EXPECT_EQ(project->recordedViolation(), c.expected);
        project->collectViolators(record.get());
        EXPECT_EQ(project->recordedViolation(), c.expected);
        EXPECT_TRUE(ult::violatorList->empty()); // solve type 0: no project violator
    }
}

TEST_F(ProjectSolveTest, RefineRescalesMagnitudesAndKeepsSigns)
{
    // With no matrix present refine declines and must not create one as a side effect.
    EXPECT_FALSE(project->refine(3));
    EXPECT_EQ(ult::Matrix::existing(), nullptr);

    // Type 4: +1 in the objective, -1 in the work row, mean 0 → c = 1.
    ult::Matrix* matrix = ult::Matrix::instance();
    mpl::Variable* lambda = matrix->lambda(matrix->firstProblem());
    EXPECT_TRUE(project->refine(0));
    std::vector<double> values;
    for (const mpl::Coefficient* coefficient : lambda->coefficients())
        values.push_back(coefficient->value());
    EXPECT_EQ(values, (std::vector<double>{-1.0, 1.0}));

    // Mean 1e-8 in every problem → 1e4, the signs kept.
    for (const mpl::Coefficient* coefficient : lambda->coefficients())
        const_cast<mpl::Coefficient*>(coefficient)->set(coefficient->row(), coefficient->value() > 0 ? 3e-8 : -1e-8);
    EXPECT_TRUE(project->refine(0));
    values.clear();
    for (const mpl::Coefficient* coefficient : lambda->coefficients())
        values.push_back(coefficient->value());
    EXPECT_EQ(values, (std::vector<double>{-1e4, 1e4}));
}

TEST_F(ProjectSolveTest, ConnectionsAreCountedOverTheLimitAnalysisZones)
{
    EXPECT_EQ(project->numberOfConnections(), 0);
    addZone(QStringLiteral("A"))->connections = 3;
    addZone(QStringLiteral("B"))->connections = 4;
    // A plain eng::Zone has no limit analysis connections and must be passed over, leaving 3 + 4 =
    // 7.
    project->parts()->add(new eng::Zone);
    EXPECT_EQ(project->numberOfConnections(), 7);
}

TEST_F(ProjectSolveTest, LoadCasesTellTheZonesInTurnAndTheIndexIsRestored)
{
    project->setLoadCaseCount(2);
    addZone(QStringLiteral("A"));
    // Starting from 1 makes the restore visible: an index simply set back to 0 afterwards would
    // fail the check below. The index is global, so the test returns it to 0 at the end.
    clf::currentLoadCaseIndex() = 1;
    EXPECT_FALSE(project->notifyLoadCases());
    EXPECT_EQ(log, (QStringList{"A case 0", "A case 1"}));
    EXPECT_EQ(clf::currentLoadCaseIndex(), 1);
    clf::currentLoadCaseIndex() = 0;
}

TEST_F(ProjectSolveTest, StrengthSearchStartsFromTheProjectsOptions)
{
    project->setTargetAF(1.5);
    project->startStrengthSearch();
    ASSERT_NE(project->strengthSearch(), nullptr);
    EXPECT_EQ(project->strengthSearch()->target(), 1.5);
    EXPECT_DOUBLE_EQ(project->strengthSearch()->tolerance(), 0.01);
    // No outcome has been recorded yet, so the search has no upper limit to work with.
    EXPECT_EQ(project->strengthSearch()->high().set, false);
}

// Solve type 1: each iteration steps the search once and asks for the
// next factor through a project violator.
TEST_F(ProjectSolveTest, StrengthStepProposesTheNextFactorOncePerIteration)
{
    project->setSolveType(1);
    project->startStrengthSearch();
    // The search steps from the project's current factor, so the scale is set before collecting;
    // 1.0 means a strength factor of 1.
    project->setScaleFactor(1.0);
    auto solved = iteration(1, 2.0);
    project->collectViolators(solved.get());
    eng::StrengthStatus record = solved->statusRecord();
    EXPECT_TRUE(record.continues);
    EXPECT_EQ(record.estimate, 1.25);
    // There are no zones here, so the 1.1 comes from the strength step itself: a proposed factor
    // counts as a violation still to be dealt with.
    EXPECT_EQ(project->maxViolation(), 1.1);
    ASSERT_EQ(ult::violatorList->size(), 1u);
    auto* violator = dynamic_cast<ult::ProjectViolator*>(ult::violatorList->front());
    ASSERT_NE(violator, nullptr);
    EXPECT_EQ(violator->value(), 1100.0);
    // The violator carries a scale, not a strength factor: 1 / 1.25 = 0.8. Applying it sets the
    // project's scale, from which the strength factor reads 1.25 again.
    EXPECT_EQ(violator->scale(), 1.0 / 1.25);
    violator->apply();
    EXPECT_DOUBLE_EQ(project->strengthFactor(), 1.25);

    // Locked everywhere, each iteration collected twice: nine outcomes, not eighteen.
    project->startStrengthSearch();
    project->setScaleFactor(1.0);
    for (int outcome = 1; outcome <= 9; ++outcome) {
        SCOPED_TRACE(outcome);
        auto locked = iteration(4);
        project->collectViolators(locked.get());
        for (ult::Violator* each : *ult::violatorList)
            delete each;
        ult::violatorList->clear();
        // The second collection must propose the factor again without stepping the search. If it
        // stepped, outcome 5 would already deliver the ninth step and the search would end there
        // instead of at outcome 9.
        project->collectViolators(locked.get());
        const eng::StrengthStatus step = locked->statusRecord();
        EXPECT_EQ(step.continues, outcome < 9);
        EXPECT_EQ(ult::violatorList->size(), outcome < 9 ? 1u : 0u);
        if (outcome == 9)
            EXPECT_EQ(step.status, 1);
        else
            project->setScaleFactor(1.0 / step.estimate);
        for (ult::Violator* each : *ult::violatorList)
            delete each;
        ult::violatorList->clear();
    }
}

TEST_F(ProjectSolveTest, StrengthStepWaitsWhileTheMechanismStillViolates)
{
    project->setSolveType(1);
    project->startStrengthSearch();
    // A scale of 0.8 is a strength factor of 1 / 0.8 = 1.25. Since the zone's 1.2 exceeds 1, the
    // search does not step: the estimate stays at the current factor and no project violator is
    // added.
    project->setScaleFactor(0.8);
    addZone(QStringLiteral("A"))->violation = 1.2;
    auto solved = iteration(1, 2.0);
    project->collectViolators(solved.get());
    const eng::StrengthStatus record = solved->statusRecord();
    EXPECT_EQ(record.status, 0);
    EXPECT_EQ(record.factor, 1.25);
    EXPECT_EQ(record.estimate, 1.25);
    EXPECT_TRUE(ult::violatorList->empty());
    EXPECT_EQ(project->recordedViolation(), 1.2);

    // Recovery after a contradicting outcome marks the iteration as searching.
    project->startStrengthSearch();
    // The three outcomes are unstable at factor 1, locked at factor 2 and solved at 1.5 between
    // them. The zone's violation of 1.2 does not hold up the first two, because zones are measured
    // only for solved iterations.
    auto unstable = iteration(2);
    project->setScaleFactor(1.0);
    project->collectViolators(unstable.get());
    auto locked = iteration(4);
    project->setScaleFactor(0.5);
    project->collectViolators(locked.get());
    auto contradicting = iteration(1, 0.9);
    project->setScaleFactor(1.0 / 1.5);
    ult::Zone* zone = dynamic_cast<ult::Zone*>(project->parts()->at(0));
    // The third iteration is a solved one, so the violation must drop to 1.0 first; at 1.2 the
    // step would wait as above and the contradiction would not be reached.
    static_cast<LoggingZone*>(zone)->violation = 1.0;
    project->collectViolators(contradicting.get());
    EXPECT_TRUE(contradicting->statusRecord().searching);
    // The iteration was made with status 1; the search rewrites it to 8 on the record itself.
    EXPECT_EQ(contradicting->solveStatus(), 8);
}

} // namespace

namespace {

// Notes each request for a picture in one list, so the order of the two kinds can be compared.
class PictureViewer : public ulttest::RecordingViewer {
public:
    void captureInterimFrame() override { taken << QStringLiteral("nodes"); }
    void captureInitialFrame() override { taken << QStringLiteral("pre-solve"); }
    QStringList taken;
};

TEST_F(ProjectSolveTest, ViewerTakesItsPicturesBeforeTheZonesReadTheSolution)
{
    project->readSolution(); // without a viewer: nothing to take
    // The viewer is not passed to the project anywhere in this test, so constructing it is enough
    // for the project to find it. It must therefore come after the first readSolution, which
    // checks the case without one.
    PictureViewer viewer;
    project->captureInitialView(true);
    project->readSolution();
    EXPECT_EQ(viewer.taken, (QStringList{"pre-solve", "nodes"}));
}

} // namespace
