// The evolution step between evolving passes: what the connections along an
// evolving boundary ask moves the vertices, the area report, the stretches
// that could not move, the chain of outer boundaries and its repair.
#include "LoApplication.h"

#include "lo/BoundaryChain.h"
#include "lo/Connection.h"
#include "lo/EvolvingNodeList.h"
#include "lo/EvolvingVertices.h"
#include "lo/GeometryManager.h"
#include "lo/Node.h"

#include "ult/CalculationPoint.h"
#include "ult/Solver.h"

#include "clfbase/Exception.h"
#include "kernelObj/DrawingOffset.h"
#include "eng/Zone.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <cmath>
#include <limits>

namespace {

// The application's boxes, recorded.
class BoxApplication : public ulttest::LayerApplication {
public:
    using LayerApplication::LayerApplication;
    // Answering Ok at once keeps a test from waiting for a user, and the kept text lets it check
    // both the wording and the number of boxes.
    int messageBox(const QString& text, int type, int, int, int) override
    {
        boxes << text;
        Q_UNUSED(type)
        return Ok;
    }
    QStringList boxes;
};

// A connection that asks the movements it is given.
class MovingConnection : public lo::Connection {
public:
    // The two nodes go to the base class; the three vectors are only stored, to be handed out
    // unchanged by reservedHook.
    MovingConnection(lo::Node* start, lo::Node* end, const geometry::Vector& whole, const geometry::Vector& atStart,
                     const geometry::Vector& atEnd)
        : lo::Connection(start, end)
        , whole_(whole)
        , start_(atStart)
        , end_(atEnd)
    {
    }
    // The overrides down to showInactive are stubs: the connection counts as active and draws
    // nothing, so these tests need no solved problem behind it.
    bool addToProblem() override { return true; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    // The movements leave through the three reference parameters, overwriting whatever the caller
    // put there. The vector for the whole connection is separate from those at its two ends.
    void reservedHook(geometry::Vector& whole, geometry::Vector& start, geometry::Vector& end) override
    {
        whole = whole_;
        start = start_;
        end = end_;
    }

private:
    geometry::Vector whole_;
    geometry::Vector start_;
    geometry::Vector end_;
};

// The solve's pass counter, as a running solve has it.
struct PassCounter : ult::Solver {
    // Naming the member through the derived struct gives access to the protected counter, while
    // the pointer's type still belongs to ult::Solver. It can therefore be applied to the plain
    // solver instance without a cast.
    static void set(int pass) { ult::Solver::instance()->*(&PassCounter::passCount_) = pass; }
};

// Builds a fresh application and project for each test around the shared geometry manager, solver
// and zone cache. Because those outlive a test, both SetUp and TearDown reset them. The helpers
// build a unit square and attach connections with chosen movements, so a test can call the
// evolution step without running a solve.
class EvolutionStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static storage lets the count and the argument array outlive each application
        // constructed from them.
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<BoxApplication>(count, arguments);
        application->form(new ulttest::RecordingForm);
        project = new lo::Project(4);
        application->setProject(project);
        manager = lo::GeometryManager::instance();
        manager->logChanges = true;
        // The manager is a singleton, so objects and cached zones from an earlier test are dropped
        // before new geometry is made.
        manager->forgetProjectObjects();
        eng::Zone::clearCache();
        // The evolution step reads this counter: it appears in the report as the iteration number,
        // and pass 1 makes the step take its reference area.
        PassCounter::set(1);
    }
    void TearDown() override
    {
        // The counter and the manager are put back while the application still exists; the
        // application goes only after pending deletions are done and the caches are emptied.
        PassCounter::set(0);
        manager->deletePending();
        manager->forgetProjectObjects();
        manager->logChanges = true;
        eng::Zone::clearCache();
        application.reset();
        clf::Settings::level = "ult";
    }

    clf::Point* point(double x, double y) { return manager->findOrCreatePoint(x, y, 0.0); }
    // The corners run anticlockwise from the origin, so point(0) is (0, 0) and point(2) is (1, 1).
    // The check uses EXPECT because ASSERT cannot be used in a function that returns a value.
    clf::Polygon* unitSquare()
    {
        clf::Polygon* made = manager->createPolygon({point(0, 0), point(1, 0), point(1, 1), point(0, 1)});
        bool changed = false;
        EXPECT_TRUE(manager->checkPolygon(made, changed));
        return made;
    }
    // Gives null when the shape's zone is not a lo::Zone; the callers here use the result
    // directly, so they must pass a shape that has one.
    static lo::Zone* zone(const clf::Object* shape) { return dynamic_cast<lo::Zone*>(lo::GeometryManager::zoneOf(shape)); }
    // The polygon's edge with these end points, either way round.
    static clf::Line* edge(clf::Polygon* polygon, double x1, double y1, double x2, double y2)
    {
        const geometry::Point a(x1, y1, 0.0);
        const geometry::Point b(x2, y2, 0.0);
        // Searching by end points keeps the tests independent of the order and direction of the
        // polygon's lines. The fixed count of four suits only the unit square, and null comes back
        // when no edge matches.
        for (unsigned i = 0; i < 4; ++i) {
            clf::Line* line = polygon->line(i);
            const geometry::Point& first = *line->firstPoint();
            const geometry::Point& last = *line->lastPoint();
            if ((first == a && last == b) || (first == b && last == a))
                return line;
        }
        return nullptr;
    }
    // A new node is made on each call, even at a position already used, and it is both listed in
    // the zone and registered with ownNode.
    static lo::Node* node(lo::Zone* owner, double x, double y)
    {
        auto* made = new lo::Node;
        made->setX(x);
        made->setY(y);
        made->setZ(0.0);
        owner->nodes()->add(made);
        owner->ownNode(made);
        return made;
    }
    // The unit square with its top edge Free (Evolving) and one connection
    // of the square along that edge from (x1, 1) to (x2, 1), asking the
    // movements given; the edge's own connection joins the same nodes.
    clf::Polygon* squareMovingAlongTop(double x1, double x2, const geometry::Vector& atStart,
                                       const geometry::Vector& atEnd)
    {
        // The connection on the edge asks for no movement, and the one on the square has a zero
        // whole vector, so any motion comes from the two end vectors. With x1 = 0 and x2 = 1 the
        // nodes lie on the corners; with 0.25 and 0.75 no vertex lies under them.
        clf::Polygon* square = unitSquare();
        lo::Zone* top = zone(edge(square, 0, 1, 1, 1));
        top->setSupportTypeIndex(6);
        lo::Node* a = node(top, x1, 1);
        lo::Node* b = node(top, x2, 1);
        top->connections()->add(new MovingConnection(a, b, {}, {}, {}));
        zone(square)->connections()->add(new MovingConnection(a, b, {}, atStart, atEnd));
        return square;
    }
    // Keeps just the two kinds of area line from everything the application recorded. One
    // evolution step adds one of each, so two steps give four lines.
    QStringList reportLines() const
    {
        QStringList found;
        for (const QString& line : application->lines)
            if (line.startsWith(QLatin1String("At iteration")) || line.startsWith(QLatin1String("In all previous")))
                found << line;
        return found;
    }

    std::unique_ptr<BoxApplication> application;
    // Not deleted by the fixture: SetUp hands the project to the application.
    lo::Project* project = nullptr;
    lo::GeometryManager* manager = nullptr;
};

// The first differing coordinate decides, so (0.9, 9, 9) comes before (1, 0, 0) whatever y and z
// say. Equal positions must give false, as an ordering used by sorted containers has to be strict.
TEST(EvolutionOrderTest, PositionsCompareExactlyByXThenYThenZ)
{
    const struct {
        geometry::Point a;
        geometry::Point b;
        bool less;
    } cases[] = {
        {{1, 2, 0}, {1, 2, 0.5}, true},
        {{1, 2, 0.5}, {1, 2, 0}, false},
        {{1, 2, 5}, {1, 3, 0}, true},
        {{1, 3, 0}, {1, 2, 5}, false},
        {{0.9, 9, 9}, {1, 0, 0}, true},
        {{1, 2, 3}, {1, 2, 3}, false},
        // No tolerance: a hair apart is apart.
        {{1, 2, 3}, {1, 2, 3 + 1e-12}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lo::lessByPosition(c.a, c.b), c.less)
            << c.a.x() << "," << c.a.y() << "," << c.a.z() << " vs " << c.b.x() << "," << c.b.y() << "," << c.b.z();
}

// The first part checks when a connection's end movements are recorded and how they are scaled;
// the second checks the limit on edges per node.
TEST_F(EvolutionStepTest, ANodeMovementCountsFromOneThousandthAndANodeHoldsTwoEdges)
{
    clf::Polygon* square = unitSquare();
    lo::Zone* solid = zone(square);
    lo::Node* a = node(solid, 0, 1);
    lo::Node* b = node(solid, 1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The factor passed below is 2, yet 0.0009 leaves no record although 2 × 0.0009 = 0.0018
    // exceeds a thousandth: the limit applies to the movement before scaling. Exactly 0.001
    // counts, and one end reaching it is enough to record both nodes. A NaN component rejects the
    // connection even though its y component is 1.
    const struct {
        const char* what;
        geometry::Vector atStart;
        geometry::Vector atEnd;
        std::size_t records;
    } cases[] = {
        {"both shorter", {0.0009, 0, 0}, {0, 0.0009, 0}, 0},
        {"one a thousandth", {0.001, 0, 0}, {0, 0, 0}, 2},
        {"the other a thousandth", {0, 0, 0}, {0, 0.001, 0}, 2},
        {"not finite", {nan, 1, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        // Records accumulate in a list, so each case needs its own. The whole vector (5, 5, 5) is
        // there to show that it has no effect on the outcome.
        lo::EvolvingNodeList list;
        MovingConnection connection(a, b, {5, 5, 5}, c.atStart, c.atEnd);
        list.addConnectionMovement(&connection, nullptr, 2.0);
        ASSERT_EQ(list.records().size(), c.records) << c.what;
        if (c.records) {
            EXPECT_EQ(list.records()[0].edges.size(), 1u);
            // The stored movement is the start vector times the factor: 0.001 becomes 0.002, and a
            // zero start stays zero even when the other end moves.
            EXPECT_DOUBLE_EQ(list.records()[0].edges[0].movement.length(), c.atStart.length() * 2.0) << c.what;
            // The second record belongs to b at (1, 1), and its edge refers back to a at (0, 1),
            // hence x = 0.
            EXPECT_EQ(list.records()[1].edges[0].other.x(), 0.0) << c.what;
        }
    }

    lo::EvolvingNodeList list;
    lo::Node* c = node(solid, 0.5, 1);
    // After the first two connections c has an edge to a and another to b, while a and b have one
    // each. The third joins c and a again: a still has room, but c does not, so the message names
    // (0.5, 1).
    MovingConnection first(a, c, {}, {0, 1, 0}, {0, 1, 0});
    MovingConnection second(b, c, {}, {0, 1, 0}, {0, 1, 0});
    MovingConnection third(c, a, {}, {0, 1, 0}, {0, 1, 0});
    list.addConnectionMovement(&first, nullptr, 1.0);
    list.addConnectionMovement(&second, nullptr, 1.0);
    EXPECT_EQ(list.records().size(), 3u);
    try {
        list.addConnectionMovement(&third, nullptr, 1.0);
        ADD_FAILURE() << "a third edge was accepted";
    } catch (const clf::Exception& exception) {
        EXPECT_STREQ(exception.message(), "This node (0.5, 1) has already two edges and cannot add a third one!");
    }
}

// Both nodes sit on the top corners, so the whole edge rises by 0.1.
TEST_F(EvolutionStepTest, TheTopVerticesFollowTheEvolvingEdgeAndTheAreaReportSaysSo)
{
    clf::Polygon* square = squareMovingAlongTop(0, 1, {0, 0.1, 0}, {0, 0.1, 0});
    EXPECT_TRUE(project->evolveGeometry());
    for (unsigned i = 0; i < 4; ++i) {
        const clf::Point* corner = square->point(i);
        // Each corner's own height picks its expected value: above 0.5 it must be 1.1, otherwise
        // still 0. That alone would not show how many corners are on top; the new area of 1.1 in
        // the report does.
        EXPECT_DOUBLE_EQ(corner->y(), corner->y() > 0.5 ? 1.1 : 0.0) << i;
    }
    // The change is (1.1 - 1) / 1 = 10%. The space at the end of the first line is part of the
    // text.
    EXPECT_EQ(reportLines(),
              QStringList({"At iteration 1: Original area = 1, new area = 1.1 (1.1, feed in: 0, feed out: 0): Change "
                           "in area = 10% ",
                           "In all previous 1 iteration(s), total change in area = 10%"}));
    EXPECT_TRUE(application->boxes.isEmpty()) << application->boxes.join('\n').toStdString();
    EXPECT_EQ(lo::boundaryChain().size(), 4u);
    // The step must leave the flag as SetUp set it.
    EXPECT_TRUE(manager->logChanges);
}

// The edge is still marked evolving here; only the requested movements are zero. The step reports
// a change of 0% and returns false.
TEST_F(EvolutionStepTest, WithoutMovementNothingMovesAndTheChangeIsNought)
{
    clf::Polygon* square = squareMovingAlongTop(0, 1, {}, {});
    // At the first pass the reference area is taken afresh.
    PassCounter::set(1);
    EXPECT_FALSE(project->evolveGeometry());
    PassCounter::set(1);
    EXPECT_FALSE(project->evolveGeometry());
    EXPECT_EQ(project->referenceArea(), 1.0);
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_TRUE(square->point(i)->y() == 0.0 || square->point(i)->y() == 1.0);
    const QStringList lines = reportLines();
    // The list must hold both steps' lines before it is indexed; entries 2 and 3 belong to the
    // second step.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2], "At iteration 1: Original area = 1, new area = 1 (1, feed in: 0, feed out: 0): Change in "
                        "area = 0% ");
    EXPECT_EQ(lines[3], "In all previous 1 iteration(s), total change in area = 0%");
    // The vertex map knows the two ends of the evolving edge only.
    EXPECT_EQ(lo::evolvingVertices().size(), 2u);
}

// The connection on the square asks for a full unit of movement, but the top edge keeps its
// default support type. The request must not reach the vertex map, and the area stays 1.
TEST_F(EvolutionStepTest, AProjectWithoutEvolvingBoundariesHandsNothingOn)
{
    clf::Polygon* square = unitSquare();
    lo::Zone* top = zone(edge(square, 0, 1, 1, 1));
    lo::Node* a = node(top, 0, 1);
    lo::Node* b = node(top, 1, 1);
    top->connections()->add(new MovingConnection(a, b, {}, {}, {}));
    zone(square)->connections()->add(new MovingConnection(a, b, {}, {0, 1, 0}, {0, 1, 0}));
    EXPECT_FALSE(project->evolveGeometry());
    EXPECT_TRUE(lo::evolvingVertices().empty());
    EXPECT_DOUBLE_EQ(square->area(), 1.0);
    EXPECT_TRUE(reportLines().last().endsWith("= 0%"));
}

TEST_F(EvolutionStepTest, AnEvolvingBoundaryWithoutALineIsLeftOut)
{
    clf::Polygon* square = squareMovingAlongTop(0, 1, {0, 0.1, 0}, {0, 0.1, 0});
    // A zone a damaged file left without its shape, marked evolving.
    auto* empty = new lo::Zone;
    // This zone carries the evolving type but no shape, so it can supply no line. The square
    // beside it must still evolve to 1.1, and the chain must keep four records, not five.
    project->parts()->add(empty);
    empty->setSupportTypeIndex(6);
    EXPECT_TRUE(project->evolveGeometry());
    EXPECT_DOUBLE_EQ(square->area(), 1.1);
    EXPECT_EQ(lo::boundaryChain().size(), 4u);
}

TEST_F(EvolutionStepTest, ARecordInsideABoundaryMovesNothingAndIsNamedOnce)
{
    // The nodes at x = 0.25 and 0.75 lie between the corners, so there is no vertex to move. Each
    // end of the stretch has its own record, yet the message lists the pair a single time.
    clf::Polygon* square = squareMovingAlongTop(0.25, 0.75, {0, 0.1, 0}, {0, 0.1, 0});
    EXPECT_FALSE(project->evolveGeometry());
    EXPECT_DOUBLE_EQ(square->area(), 1.0);
    EXPECT_EQ(application->boxes,
              QStringList("Boundaries between these points did not evolve:\n(0.25, 1)-(0.75, 1)\nYou may consider "
                          "increasing project resolution or splitting boundaries."));
}

// While the solve works in the slab's own frame the messages name where the
// points lie in the drawing, every digit of them: the user's slab, not the
// frame's.
TEST_F(EvolutionStepTest, MessagesNameTheDrawingsCoordinatesWhileTheSolveWorksInTheSlabsFrame)
{
    // Ties the global offset to a scope, so it is cleared even if a check throws. The inner block
    // ends before the last three expectations, which need it gone.
    struct Offset {
        Offset() { clf::DrawingOffset::set(4000000.125, 2500000.5); }
        ~Offset() { clf::DrawingOffset::clear(); }
    };
    {
        const Offset offset;
        clf::Polygon* square = squareMovingAlongTop(0.25, 0.75, {0, 0.1, 0}, {0, 0.1, 0});
        EXPECT_FALSE(project->evolveGeometry());
        // The square still has local coordinates from 0 to 1; only the text is shifted:
        // 4000000.125 + 0.25 = 4000000.375 and 2500000.5 + 1 = 2500001.5. The offsets are binary
        // fractions, so these sums are exact.
        EXPECT_EQ(application->boxes,
                  QStringList("Boundaries between these points did not evolve:\n(4000000.375, 2500001.5)-(4000000.875, "
                              "2500001.5)\nYou may consider increasing project resolution or splitting boundaries."));

        lo::Zone* solid = zone(square);
        lo::Node* a = node(solid, 0, 1);
        lo::Node* b = node(solid, 1, 1);
        lo::Node* c = node(solid, 0.5, 1);
        lo::EvolvingNodeList list;
        MovingConnection first(a, c, {}, {0, 1, 0}, {0, 1, 0});
        MovingConnection second(b, c, {}, {0, 1, 0}, {0, 1, 0});
        MovingConnection third(c, a, {}, {0, 1, 0}, {0, 1, 0});
        list.addConnectionMovement(&first, nullptr, 1.0);
        list.addConnectionMovement(&second, nullptr, 1.0);
        try {
            list.addConnectionMovement(&third, nullptr, 1.0);
            ADD_FAILURE() << "a third edge was accepted";
        } catch (const clf::Exception& exception) {
            // Node c is at (0.5, 1) locally, and 4000000.125 + 0.5 gives the 4000000.625 in the
            // text.
            EXPECT_STREQ(exception.message(),
                         "This node (4000000.625, 2500001.5) has already two edges and cannot add a third one!");
        }
    }
    // Near the origin nothing is moved and the texts are as they always were.
    EXPECT_EQ(lo::drawingXText(0.25), QStringLiteral("0.25"));
    EXPECT_EQ(lo::drawingYText(1.0), QStringLiteral("1"));
    // A large value must appear as plain digits; six significant digits would turn it into an
    // exponent form.
    EXPECT_EQ(lo::drawingXText(4000000.0), QStringLiteral("4000000"));
}

// Moving the top by -2 takes it from y = 1 to y = -1, below the bottom edge at 0, which would
// reverse the square's orientation. The step restores the corners, returns false and names the
// edge as one that did not evolve.
TEST_F(EvolutionStepTest, AMoveThatWouldTurnTheSolidInsideOutIsPutBack)
{
    clf::Polygon* square = squareMovingAlongTop(0, 1, {0, -2, 0}, {0, -2, 0});
    EXPECT_FALSE(project->evolveGeometry());
    EXPECT_DOUBLE_EQ(square->area(), 1.0);
    // Exactly one box must exist before its text is read.
    ASSERT_EQ(application->boxes.size(), 1);
    EXPECT_TRUE(application->boxes[0].contains("(0, 1)-(1, 1)")) << application->boxes[0].toStdString();
}

TEST_F(EvolutionStepTest, TheVertexMapKeepsTheLaterPointOfAPosition)
{
    lo::EvolvingVertexMap& vertices = lo::evolvingVertices();
    // The map is shared between callers, so it is emptied first for the size check to count only
    // these two points.
    vertices.clear();
    clf::Point first(1.0, 2.0, 0.0);
    clf::Point second(1.0, 2.0, 0.0);
    // The two points are separate objects at equal positions. The second assignment finds the
    // existing key and replaces the pointer, leaving one entry.
    vertices[first] = &first;
    vertices[second] = &second;
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices.begin()->second, &second);
    // The map holds addresses of local points, which must not stay there once the test returns.
    vertices.clear();
}

TEST_F(EvolutionStepTest, FreeBoundariesLinkIntoOneChainOrSayHowManyCouldNot)
{
    // Listed top, bottom, left, right.
    manager->createLine(point(0, 1), point(1, 1));
    // The lines are deliberately out of sequence, and the bottom one points against the walk. The
    // chain starts with the first line, (0,1)-(1,1), then follows shared end points.
    manager->createLine(point(0, 0), point(1, 0));
    manager->createLine(point(0, 0), point(0, 1));
    manager->createLine(point(1, 1), point(1, 0));
    lo::linkExternalBoundaries();
    QStringList chain;
    // A record's end points follow the direction of the chain, not that of the line: the bottom
    // was created as (0,0)-(1,0) but must be listed as (1,0)-(0,0).
    for (const lo::BoundaryChainRecord& record : lo::boundaryChain())
        chain << QStringLiteral("(%1,%2)-(%3,%4)")
                     .arg(record.firstPoint()->x())
                     .arg(record.firstPoint()->y())
                     .arg(record.lastPoint()->x())
                     .arg(record.lastPoint()->y());
    EXPECT_EQ(chain, QStringList({"(0,1)-(1,1)", "(1,1)-(1,0)", "(1,0)-(0,0)", "(0,0)-(0,1)"}));

    // This line touches none of the other four, so linking again leaves exactly one over, and the
    // exception reports that count.
    manager->createLine(point(5, 5), point(6, 5));
    try {
        lo::linkExternalBoundaries();
        ADD_FAILURE() << "the lone boundary was linked";
    } catch (const clf::Exception& exception) {
        EXPECT_STREQ(exception.message(), "There is/are 1 external boundaries unlinked!");
    }
}

TEST_F(EvolutionStepTest, ABoundaryCrossingAnEarlierOneCollapsesTheLoopBetween)
{
    // Line 4 crosses line 1 at (2, 1).
    manager->createLine(point(0, 0), point(2, 0));
    manager->createLine(point(2, 0), point(2, 2));
    manager->createLine(point(2, 2), point(1, 2));
    manager->createLine(point(1, 2), point(1, 1));
    clf::StraightLine* last = manager->createLine(point(1, 1), point(3, 1));
    lo::linkExternalBoundaries();
    // All five records must be linked before the test indexes the chain.
    ASSERT_EQ(lo::boundaryChain().size(), 5u);
    lo::repairBoundaryOverlaps();
    const std::vector<lo::BoundaryChainRecord>& chain = lo::boundaryChain();
    EXPECT_FALSE(chain[0].handled);
    EXPECT_TRUE(chain[1].handled);
    EXPECT_TRUE(chain[2].handled);
    EXPECT_FALSE(chain[3].handled);
    // The start of the crossing line moves from (1, 1) to the crossing point.
    EXPECT_DOUBLE_EQ(last->firstPoint()->x(), 2.0);
    EXPECT_DOUBLE_EQ(last->firstPoint()->y(), 1.0);
    // (2, 2) and (1, 2) went into (2, 0).
    EXPECT_EQ(manager->findPointAt(2, 2, 0, nullptr), nullptr);
    EXPECT_EQ(manager->findPointAt(1, 2, 0, nullptr), nullptr);
    EXPECT_TRUE(manager->logChanges);
    EXPECT_TRUE(application->boxes.isEmpty()) << application->boxes.join('\n').toStdString();
}

TEST_F(EvolutionStepTest, AChainOfThreeTestsNoCrossing)
{
    // Line 2 crosses line 0, but the last line is never tested against the first.
    manager->createLine(point(0, 0), point(2, 0));
    manager->createLine(point(2, 0), point(1, 1));
    clf::StraightLine* last = manager->createLine(point(1, 1), point(1, -1));
    lo::linkExternalBoundaries();
    // The crossing stays, and the validation on the way out finds it.
    EXPECT_THROW(lo::repairBoundaryOverlaps(), clf::Exception);
    // The flag must be on again even though the repair left by an exception.
    EXPECT_TRUE(manager->logChanges);
    // No repair was made: the last line still starts at y = 1, and no record is marked handled.
    EXPECT_DOUBLE_EQ(last->firstPoint()->y(), 1.0);
    for (const lo::BoundaryChainRecord& record : lo::boundaryChain())
        EXPECT_FALSE(record.handled);
}

} // namespace
