// Potential connections and connections: cosines, lengths, the initial
// test, violations over the zone's definitions, intersections, replacing a
// node in the programme, marking variables, running along an edge, the
// scene line and the property rows.
#include "LoFixture.h"

#include "lo/Intersection.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernel/ViewerInterface.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using lotest::TestConnection;
using lotest::TestZone;

// Supplies loose nodes that belong to no zone, and helpers to read the programme's terms. The
// fixture owns the nodes, so the connections declared in a test body are destroyed before the
// nodes they point to. Most tests run a table of cases, with the case's name in the failure
// message.
class LoConnectionTest : public LoTest {
protected:
    // A node with a point of its own at the place, with one equality row.
    lo::Node* node(double x, double y, double z = 0.0)
    {
        auto* made = new lo::Node;
        made->setX(x);
        made->setY(y);
        made->setZ(z);
        // The single row is the one rowOf() returns.
        made->calculationPoint()->buildConstraints(1);
        loose.emplace_back(made);
        return made;
    }
    // Searches the column's terms for the given row. A missing term gives 0.0, so it cannot be
    // told from a stored zero; the tests read 0.0 as "no term here".
    static double coefficientIn(const mpl::Variable* column, const mpl::Constraint* row)
    {
        for (const mpl::Coefficient* coefficient : column->coefficients())
            if (coefficient->row() == row)
                return coefficient->value();
        return 0.0;
    }
    // Needs at least one constraint on the point, which node() provides.
    static mpl::Constraint* rowOf(lo::Node* node) { return node->calculationPoint()->constraints().front(); }
    std::vector<std::unique_ptr<lo::Node>> loose;
};

TEST_F(LoConnectionTest, DirectionCosinesAreSeenFromAnEndByIdentity)
{
    lo::Node* start = node(0, 0);
    lo::Node* end = node(3, 4);
    // Lies at the same place as the start but has a point of its own. Its cosines are expected to
    // be 0, which shows that ends are told apart by pointer and not by coordinates.
    lo::Node* elsewhere = node(0, 0);
    lo::PotentialConnection potential(start, end);
    // From (0, 0) to (3, 4) the length is 5, so the cosines are 3/5 = 0.6 and 4/5 = 0.8. They
    // change sign when seen from the end, and null counts as the start.
    const struct {
        const geometry::Point* from;
        double x;
        double y;
    } cases[] = {
        {start->calculationPoint(), 0.6, 0.8},
        {end->calculationPoint(), -0.6, -0.8},
        {nullptr, 0.6, 0.8},
        {elsewhere->calculationPoint(), 0.0, 0.0},
    };
    for (const auto& row : cases) {
        EXPECT_DOUBLE_EQ(potential.directionCosineX(row.from), row.x);
        EXPECT_DOUBLE_EQ(potential.directionCosineY(row.from), row.y);
    }
    EXPECT_DOUBLE_EQ(potential.length(), 5.0);
}

TEST_F(LoConnectionTest, MissingNodesAndTheInitialTest)
{
    eng::Zone* square = solid({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    eng::Zone* bottom = boundaryOf(square, 0, 0, 10, 0);
    // The qualified name calls eng::Zone's own version, even where a derived zone overrides it.
    square->eng::Zone::classifyKind();
    bottom->eng::Zone::classifyKind();
    lo::Node* a = node(0, 0);
    lo::Node* b = node(8, 0);
    lo::Node* inside = node(5, 5);
    // The positions decide the test below: a and b share the bottom boundary, while the third node
    // belongs to the solid.
    a->setPosition(bottom);
    b->setPosition(bottom);
    inside->setPosition(square);

    lo::PotentialConnection missing(a, nullptr);
    // A connection with a missing node counts as 1e30 long, and its violation is 0 even on a zone
    // whose definition would report 5.
    EXPECT_EQ(missing.length(), 1e30);
    auto* definition = new lotest::CheckingDefinition(5.0);
    square->addPhysicalDefinition(definition);
    EXPECT_EQ(missing.violation(square), 0.0);

    const double all = 1e30;
    const double short_ = 2.0;
    // A maximum of 1e30 admits any pair, even one with a missing node. Under a maximum of 2 the
    // pair a and b, 8 apart, still passes because both lie on one boundary, while a and the inside
    // node, about 7.07 apart, fail.
    const struct {
        const char* name;
        lo::Node* start;
        lo::Node* end;
        double maximum;
        bool initial;
    } cases[] = {
        {"any pair under 1e30", a, inside, all, true},
        {"a missing node under 1e30", a, nullptr, all, true},
        {"long, on one boundary", a, b, short_, true},
        {"long, across the solid", a, inside, short_, false},
        {"exactly the maximum", a, b, 8.0, true},
    };
    for (const auto& row : cases) {
        lo::PotentialConnection potential(row.start, row.end);
        EXPECT_EQ(potential.isInitial(row.maximum), row.initial) << row.name;
    }
    // Removed before it is deleted, so the zone is not left with a pointer to a dead definition.
    square->removePhysicalDefinition(definition);
    delete definition;
}

TEST_F(LoConnectionTest, ViolationIsTheLargestCheckOfTheLayoutDefinitions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The result does not go below 0, so -2 and -1 give 0. A NaN is passed over; it stands once
    // before and once after 0.4 because every comparison with NaN is false, and a careless running
    // maximum could depend on the order. A plain engine definition adds nothing.
    const struct {
        std::vector<double> checks;
        bool engineDefinition;
        double violation;
    } cases[] = {
        {{}, false, 0.0},
        {{}, true, 0.0},
        {{0.3, 1.7, 0.9}, true, 1.7},
        {{-2.0, -1.0}, false, 0.0},
        {{nan, 0.4}, false, 0.4},
        {{0.4, nan}, false, 0.4},
    };
    for (const auto& row : cases) {
        TestZone zone;
        std::vector<std::unique_ptr<eng::PhysicalDefinition>> definitions;
        if (row.engineDefinition)
            definitions.emplace_back(new eng::PhysicalDefinition);
        for (double value : row.checks)
            definitions.emplace_back(new lotest::CheckingDefinition(value));
        for (auto& definition : definitions)
            zone.addPhysicalDefinition(definition.get());
        lo::PotentialConnection potential(node(0, 0), node(1, 0));
        EXPECT_EQ(potential.violation(&zone), row.violation);
        TestConnection connection(potential.startNode(), potential.endNode());
        // A connection's own violation() takes no zone and is 1 here whatever the checks are.
        EXPECT_EQ(connection.violation(), 1.0);
        // The definitions are declared after the zone and so destroyed before it; they have to
        // leave it first.
        for (auto& definition : definitions)
            zone.removePhysicalDefinition(definition.get());
    }
}

TEST_F(LoConnectionTest, IntersectionsCarryWhetherTheyLieOnBoth)
{
    // Each segment is given as x and y of its start, then of its end. The lines y = x and y = 4 -
    // x meet at (2, 2). The segment from (0, 4) to (1, 3) stops short of that point, so the point
    // is still reported but does not lie on both.
    const struct {
        const char* name;
        double a[4];
        double b[4];
        bool onBoth;
        double x;
        double y;
    } cases[] = {
        {"crossing", {0, 0, 4, 4}, {0, 4, 4, 0}, true, 2, 2},
        {"crossing outside the second", {0, 0, 4, 4}, {0, 4, 1, 3}, false, 2, 2},
        {"crossing outside the first", {0, 0, 1, 1}, {0, 4, 4, 0}, false, 2, 2},
        {"parallel", {0, 0, 4, 0}, {0, 1, 4, 1}, false, 0, 0},
    };
    for (const auto& row : cases) {
        TestConnection first(node(row.a[0], row.a[1]), node(row.a[2], row.a[3]));
        TestConnection second(node(row.b[0], row.b[1]), node(row.b[2], row.b[3]));
        // Even parallel connections give an intersection object, not null, and the caller has to
        // delete it.
        std::unique_ptr<lo::Intersection> crossing(first.intersect(&second));
        ASSERT_NE(crossing, nullptr);
        EXPECT_EQ(crossing->onBoth(), row.onBoth) << row.name;
        // Leaves out only the parallel case, which has no meeting point to compare.
        if (row.onBoth || std::string(row.name) != "parallel") {
            EXPECT_NEAR(crossing->x(), row.x, 1e-9) << row.name;
            EXPECT_NEAR(crossing->y(), row.y, 1e-9) << row.name;
        }
    }
}

TEST_F(LoConnectionTest, ReplacingANodeMovesTheTermsBetweenRows)
{
    lo::Node* a = node(0, 0);
    lo::Node* b = node(1, 0);
    lo::Node* c = node(2, 0);
    lo::Node* stranger = node(3, 0);
    TestConnection connection(a, b);
    connection.addToProblem();
    ASSERT_NE(connection.column, nullptr);
    // Adding the connection puts a term of 1 in the row of each end node.
    EXPECT_EQ(coefficientIn(connection.column, rowOf(a)), 1.0);
    EXPECT_EQ(coefficientIn(connection.column, rowOf(b)), 1.0);

    // Neither the stranger nor null is an end of this connection, so the call returns false,
    // leaves the ends and terms alone, and the count of additions stays at 1.
    EXPECT_FALSE(connection.replaceNode(stranger, c));
    EXPECT_FALSE(connection.replaceNode(nullptr, c));
    EXPECT_EQ(connection.added, 1);
    EXPECT_EQ(coefficientIn(connection.column, rowOf(a)), 1.0);
    EXPECT_EQ(connection.startNode(), a);

    // The term leaves the row of a and appears in the row of c, while the term of the other end,
    // b, is kept.
    EXPECT_TRUE(connection.replaceNode(a, c));
    EXPECT_EQ(connection.startNode(), c);
    EXPECT_EQ(connection.endNode(), b);
    EXPECT_EQ(coefficientIn(connection.column, rowOf(a)), 0.0);
    EXPECT_EQ(coefficientIn(connection.column, rowOf(c)), 1.0);
    EXPECT_EQ(coefficientIn(connection.column, rowOf(b)), 1.0);

    // With both ends on the same node only the start is replaced; the end needs a second call.
    // This connection was not added to the problem, and the replacement still succeeds.
    TestConnection loop(a, a);
    EXPECT_TRUE(loop.replaceNode(a, c));
    EXPECT_EQ(loop.startNode(), c);
    EXPECT_EQ(loop.endNode(), a);
}

TEST_F(LoConnectionTest, VariablesFollowTheZonesTableAndNoneWithoutAZone)
{
    TestZone zone;
    // The table is built for the flags 2 and 8 only, so asking for 4 further down gives null.
    zone.connectionVariableTable(0).build(2 | 8);
    auto* connection = new TestConnection(node(0, 0), node(1, 0));
    connection->variables().create(zone.connectionVariableTable(0), 3);
    // The variables exist by now, but their place is looked up through the zone's table, and the
    // connection is not in a zone yet.
    EXPECT_EQ(connection->variable(2), nullptr);
    // Without a zone this call marks nothing: the flags are still 0 when they are read after the
    // connection has joined the zone.
    connection->removeVariables();
    zone.connections()->add(connection);
    ASSERT_NE(connection->variable(2), nullptr);
    ASSERT_NE(connection->constraint(8), nullptr);
    EXPECT_EQ(connection->variable(4), nullptr);
    EXPECT_EQ(connection->variable(2)->flags(), 0);
    connection->removeVariables();
    // Both variables are only marked for removal, and the constraint is left unmarked.
    EXPECT_EQ(connection->variable(2)->flags(), mpl::Variable::MarkedForRemoval);
    EXPECT_EQ(connection->variable(8)->flags(), mpl::Variable::MarkedForRemoval);
    EXPECT_FALSE(connection->constraint(2)->isRemoved());
}

TEST_F(LoConnectionTest, RunsAlongBoundaryOneWayOnly)
{
    // Along the edge's own direction the answer is true only with a solid
    // above (a clockwise outline); against it, only without.
    const struct {
        const char* name;
        std::initializer_list<std::pair<double, double>> corners;
        bool above;
        bool alongEdge;
        bool againstEdge;
    } cases[] = {
        {"anticlockwise", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, false, false, true},
        {"clockwise", {{10, 0}, {10, 4}, {14, 4}, {14, 0}}, true, true, false},
    };
    for (const auto& row : cases) {
        eng::Zone* square = solid(row.corners);
        // Both outlines start at their lower left corner, at x = 0 and x = 10, so the bottom edge
        // runs from x0 to x0 + 4 in either case.
        const double x0 = row.corners.begin()->first;
        eng::Zone* bottom = boundaryOf(square, x0, 0, x0 + 4, 0);
        ASSERT_NE(bottom, nullptr) << row.name;
        square->eng::Zone::classifyKind();
        bottom->eng::Zone::classifyKind();
        TestZone* zone = lo(square);
        EXPECT_EQ(zone->isSolidAbove(), row.above) << row.name;
        // Answers the zone's question for a boundary common to two nodes with the bottom edge,
        // whatever the nodes are. It holds this pass's variable by reference, so it must be
        // cleared before the pass ends.
        zone->common = [&](lo::Node*, lo::Node*) { return lo(bottom); };
        lo::Node* left = nodeAt(zone, x0 + 1, 0);
        lo::Node* right = nodeAt(zone, x0 + 3, 0);
        // The bottom edge runs rightwards in the anticlockwise outline and
        // leftwards in the clockwise one.
        TestConnection rightwards(left, right);
        TestConnection leftwards(right, left);
        // Sorts the two directions by the edge's own. Both cases come out the same on the plane:
        // anticlockwise the leftward connection runs against the edge and is accepted, clockwise
        // it runs along the edge and is accepted too.
        TestConnection& along = row.above ? leftwards : rightwards;
        TestConnection& against = row.above ? rightwards : leftwards;
        EXPECT_EQ(along.runsAlongBoundary(), row.alongEdge) << row.name;
        EXPECT_EQ(against.runsAlongBoundary(), row.againstEdge) << row.name;

        lo::Node* inside = nodeAt(zone, x0 + 2, 2);
        // Goes from (x0 + 1, 0) to (x0 + 2, 2) and so leaves the edge. It is refused although the
        // lookup still names the bottom edge as common.
        TestConnection across(left, inside);
        EXPECT_FALSE(across.runsAlongBoundary()) << row.name;
        // With no common boundary even the direction accepted in the anticlockwise case is
        // refused.
        zone->common = nullptr;
        EXPECT_FALSE(against.runsAlongBoundary()) << row.name;
    }
}

// A viewer that records scene lines and ignores everything else. It is the current viewer for as
// long as it lives, so only one should exist at a time.
class LineViewer : public clf::ViewerInterface {
public:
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
    int addSceneLine(double x1, double y1, double z1, double x2, double y2, double z2) override
    {
        lines << QStringLiteral("%1,%2,%3 %4,%5,%6").arg(x1).arg(y1).arg(z1).arg(x2).arg(y2).arg(z2);
        // The list already holds the new line, so the first gets number 1. Lines are not taken out
        // of the list on removal, and a number is therefore not given twice.
        return lines.size();
    }
    void removeSceneLine(int line) override { removed << line; }
    QStringList lines;
    QList<int> removed;
};

TEST_F(LoConnectionTest, SceneLineLiesJustAboveTheSlabAndLeavesWithTheConnection)
{
    // Declared outside the block, so it is still the current viewer when the connection is
    // destroyed and removes its line.
    LineViewer viewer;
    {
        // The nodes lie at z = -3 and z = 5, but the line is drawn at z = 0.01 at both ends.
        TestConnection connection(node(0, 0, -3), node(2, 1, 5));
        connection.showLine();
        // A second call while the line is shown adds no other.
        connection.showLine();
        EXPECT_EQ(viewer.lines, QStringList{QStringLiteral("0,0,0.01 2,1,0.01")});
        EXPECT_TRUE(connection.hasSceneLine());
        connection.removeLine();
        EXPECT_FALSE(connection.hasSceneLine());
        // This line gets number 2 and is left for the destructor, so the removals recorded are 1
        // and then 2.
        connection.showLine();
    }
    EXPECT_EQ(viewer.removed, (QList<int>{1, 2}));
}

TEST_F(LoConnectionTest, InactiveConnectionsWriteOnlyTheirVariablesLine)
{
    TestConnection connection(node(0, 0), node(1, 2));
    // Switched off by hand; the bar row, the line block, the geometry and the mechanism must then
    // write nothing.
    connection.active = false;
    QString out;
    QTextStream stream(&out);
    connection.writeBarRow(stream);
    connection.writeLineBlock(stream);
    connection.writeGeometry(stream);
    lotest::RecordingWriter writer;
    connection.drawMechanism(&writer);
    stream.flush();
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(writer.lines.isEmpty());
    // This export does not depend on the connection being active and writes its line all the same.
    connection.exportLPVariables(stream);
    stream.flush();
    EXPECT_EQ(out, QStringLiteral("lo::Connection::exportLPVariables\n"));
}

TEST_F(LoConnectionTest, RowsColourAndCreationByName)
{
    TestConnection connection(node(0, 0), node(3, 4));
    clf::PEAttributes rows;
    connection.peAttributes(rows);
    const struct {
        const char* name;
        const char* sortKey;
        const char* help;
    } cases[] = {
        {"Start Node", "A00", ""},
        {"End Node", "A01", ""},
        // The unit placeholder of the caption is shown filled in.
        {"Length (m)", "A02", "Straight-line distance between Start Node and End Node."},
    };
    for (const auto& row : cases) {
        clf::PEAttrib* found = nullptr;
        for (clf::PEAttrib* descriptor : rows)
            if (descriptor->name().toQString() == QLatin1String(row.name))
                found = descriptor;
        // Stops the test here, as the pointer is used in the checks that follow.
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->sortKey(), QLatin1String(row.sortKey));
        EXPECT_EQ(found->helpText(), QLatin1String(row.help));
        EXPECT_TRUE(found->isReadOnly());
    }
    EXPECT_DOUBLE_EQ(connection.length(), 5.0);
    const lo::Connection::Color& color = lo::Connection::color();
    EXPECT_EQ(color.red, 255);
    EXPECT_EQ(color.green, 255);
    EXPECT_EQ(color.blue, 255);
    EXPECT_EQ(color.alpha, 255);
    // Connections cannot be made from their class name; the request gives null.
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("lo::Connection")), nullptr);
}

} // namespace
