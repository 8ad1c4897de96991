// The solution handed to the connections: lines in the view during the
// adaptive rounds, result geometry after the final one, none left behind;
// the guarded potential-connection list.
#include "LoApplication.h"

#include "lo/Connection.h"
#include "lo/Material.h"
#include "lo/Node.h"
#include "lo/PCL.h"
#include "lo/PhysicalDefinition.h"

#include "kernel/ViewerInterface.h"
#include "mpl/Problem.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

namespace {

using lotest::LoAppTest;

// What each connection was asked to do, in order.
class ResultConnection : public lo::Connection {
public:
    // The log is held by reference: the three connections write into the fixture's one list, so
    // their entries appear in the order of the calls across connections.
    ResultConnection(lo::Node* start, lo::Node* end, bool active, bool common, QStringList& log)
        : lo::Connection(start, end), active_(active), common_(common), log_(log)
    {
    }
    bool addToProblem() override { return true; }
    // With commonZoneCounts an inactive connection on a common zone counts as active too: the
    // third connection answers true for true and false for false.
    bool isActive(bool commonZoneCounts) const override { return active_ || (commonZoneCounts && common_); }
    bool hasCommonZone() const override { return common_; }
    void buildResultGeometry() override { log_ << QStringLiteral("geometry %1").arg(x()); }
    void showActive() override { log_ << QStringLiteral("active %1").arg(x()); }
    void showInactive() override { log_ << QStringLiteral("inactive %1").arg(x()); }

private:
    // The start node's x serves as the connection's name in the log, since connection i starts at
    // the node with x = i.
    double x() const { return startNode()->x(); }
    bool active_;
    bool common_;
    QStringList& log_;
};

class LineViewer : public clf::ViewerInterface {
public:
    // Being alive is what makes this the current viewer. A test that creates none runs without a
    // viewer, as a batch run does.
    LineViewer() { setCurrent(this); }
    ~LineViewer() override { setCurrent(nullptr); }
    void zoomSize(const clf::BoundingBox&) override {}
    void zoomAll() override {}
    void frontView() override {}
    void orthographicCamera() override {}
    void deselectAll() override {}
    QStringList cameraDescription() override { return {}; }
    void loadView(const QStringList&) override {}
    QImage renderImage(int, int) override { return {}; }
    void forceRedrawIfVisible() override {}
    void refreshScene() override {}
    // Ids start at 1 and are not reused after a removal, so last also tells how many lines were
    // ever added, while shown holds those still in the scene.
    int addSceneLine(double x1, double, double, double, double, double) override
    {
        shown.insert(++last, x1);
        return last;
    }
    void removeSceneLine(int line) override { shown.remove(line); }
    // Line id -> start x of the lines in the scene.
    QMap<int, double> shown;
    int last = 0;
};

class ReadSolutionTest : public LoAppTest {
protected:
    void SetUp() override
    {
        LoAppTest::SetUp();
        auto* definition = new lo::PhysicalDefinition(new lo::Material);
        project->addDefaultPhysicalDefinition(definition);
        zone = new lo::Zone(definition);
        project->parts()->add(zone);
        // x 0: active; 1: inactive; 2: inactive on a common zone.
        for (int i = 0; i < 4; ++i) {
            // Four nodes in a row give three connections, each sharing a node with the next.
            auto* node = new lo::Node;
            node->setX(i);
            zone->nodes()->add(node);
            zone->ownNode(node);
        }
        const struct {
            bool active, common;
        } kinds[] = {{true, false}, {false, false}, {false, true}};
        for (int i = 0; i < 3; ++i)
            zone->connections()->add(new ResultConnection(zone->nodes()->at(i), zone->nodes()->at(i + 1),
                                                          kinds[i].active, kinds[i].common, log));
    }
    void TearDown() override
    {
        // Solver, settings and matrix are shared instances, so what a round sets in them would
        // otherwise carry over to the next test.
        ult::Solver::instance()->setFinalSolution(false);
        ult::Settings::instance()->setAdaptiveProblemRefinement(false);
        ult::Matrix::deleteInstance();
        LoAppTest::TearDown();
    }
    // Status and final flag must be set before readSolution. The log is cleared first, so each
    // expectation covers one round alone.
    void round(int status, bool final)
    {
        log.clear();
        ult::Matrix::instance()->matrixProblem()->setStatus(status);
        ult::Solver::instance()->setFinalSolution(final);
        project->readSolution();
    }

    lo::Zone* zone = nullptr;
    QStringList log;
};

TEST_F(ReadSolutionTest, RoundsDrawTheActiveLinesAndTheFinalResultReplacesThem)
{
    LineViewer viewer;
    // The first pass ends with a final round that empties the scene, so the second pass starts
    // without lines.
    for (bool refinement : {false, true}) {
        ult::Settings::instance()->setAdaptiveProblemRefinement(refinement);
        // Optimal and slow-but-usable rounds draw the active connection only.
        for (int status : {1, 32}) {
            round(status, false);
            EXPECT_EQ(viewer.shown.values(), QList<double>{0.0}) << status;
            EXPECT_EQ(log, (QStringList{"active 0", "inactive 1", "inactive 2"})) << status;
        }
        // With refinement each round's line is a new one.
        const int lines = viewer.last;
        // Repeats a round whose line is already drawn. Without refinement the line keeps its id;
        // with it the old line gives way to one with the next id.
        round(1, false);
        EXPECT_EQ(viewer.last, refinement ? lines + 1 : lines);

        round(1, true);
        EXPECT_TRUE(viewer.shown.isEmpty()) << refinement;
        EXPECT_EQ(log, (QStringList{"geometry 0", "active 0", "inactive 1", "geometry 2", "inactive 2"}));
    }
}

TEST_F(ReadSolutionTest, AnUnsolvedProgrammeDrawsNothingAndKeepsNoLine)
{
    LineViewer viewer;
    // Draws a line first, so that there is one the failed last round could leave behind.
    round(1, false);
    ASSERT_EQ(viewer.shown.size(), 1);
    // An infeasible last round: no active connection; the common one still
    // gets its (hidden) geometry.
    round(2, true);
    EXPECT_TRUE(viewer.shown.isEmpty());
    EXPECT_EQ(log, (QStringList{"active 0", "inactive 1", "geometry 2", "inactive 2"}));
    round(4, false);
    EXPECT_TRUE(viewer.shown.isEmpty());
}

TEST_F(ReadSolutionTest, ABatchRunDrawsNoLine)
{
    round(1, false);
    for (int i = 0; i < zone->connections()->count(); ++i)
        EXPECT_FALSE(zone->connections()->at(i)->hasSceneLine());
}

TEST_F(ReadSolutionTest, TheListIsRefusedWhenTheSolverUsesNone)
{
    // The list is there at first, so the null below comes from the solver's switch.
    ASSERT_NE(zone->fullGroundStructure(), nullptr);
    ult::Solver::instance()->setUseConnectivityList(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(zone->fullGroundStructure(), nullptr);
    // Ends the capture, so it must come before any expectation that may print. The switch is put
    // back before the output is judged, because the solver is shared.
    const std::string output = testing::internal::GetCapturedStdout();
    ult::Solver::instance()->setUseConnectivityList(true);
    EXPECT_NE(output.find("PCL should not be accessed when the solver set useConnectivityList to false"),
              std::string::npos)
        << output;
}

} // namespace
