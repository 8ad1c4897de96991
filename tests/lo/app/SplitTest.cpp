// Splitting crossing active connections: one node per crossing position,
// existing nodes reused, touching connections left alone, the replaced
// connections kept without variables, zero-length connections refused.
#include "LoApplication.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PotentialConnection.h"

#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <set>

namespace {

using lotest::LoAppTest;

// A connection that reports itself active whatever the solver would say, which makes it a
// candidate for splitting. The geometry and display overrides do nothing, so no result is needed.
class ActiveConnection : public lo::Connection {
public:
    using lo::Connection::Connection;
    // Answers true and counts the calls, so a test can tell a piece added once from one added
    // twice or not at all.
    bool addToProblem() override { return ++added > 0; }
    bool isActive(bool) const override { return true; }
    void buildResultGeometry() override {}
    void showActive() override {}
    void showInactive() override {}
    int added = 0;
};

class SplitZone : public lo::Zone {
public:
    // The pieces made while splitting come from here too, which is what lets the tests cast them
    // to ActiveConnection.
    lo::Connection* createConnection(lo::Node* start, lo::Node* end) override
    {
        return new ActiveConnection(start, end);
    }
    // Records the connection and does not call the base. Being a set, it counts a connection once
    // even if it is reported twice.
    void removeConnectionVariables(lo::Connection* connection) override { removed.insert(connection); }
    int kind() const { return lo::Zone::kind(); }
    std::set<lo::Connection*> removed;
};

class SplitTest : public LoAppTest {
protected:
    void SetUp() override
    {
        LoAppTest::SetUp();
        zone = new SplitZone;
        project->parts()->add(zone);
        auto* polygon = new clf::Polygon;
        for (const auto& c : {std::make_pair(0.0, 0.0), {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}})
            polygon->addVertex(new clf::Point(c.first, c.second, 0.0));
        polygon->close();
        zone->addShape(polygon);
        // The kind is worked out from the shape, so this has to follow addShape.
        zone->classifyKind();
        // The flag is static and shared by all zones, so a value left by an earlier test would
        // spoil the checks.
        lo::Zone::connectionsSplit = false;
    }
    lo::Node* node(double x, double y)
    {
        // Coordinates are compared exactly, which holds for the small whole numbers used here.
        // Asking twice for a position gives the same node, and that is how two segments come to
        // share an end.
        for (int i = 0; i < zone->nodes()->count(); ++i)
            if (zone->nodes()->at(i)->x() == x && zone->nodes()->at(i)->y() == y)
                return zone->nodes()->at(i);
        auto* made = new lo::Node;
        made->setX(x);
        made->setY(y);
        zone->nodes()->add(made);
        zone->ownNode(made);
        return made;
    }
    SplitZone* zone = nullptr;
};

TEST_F(SplitTest, CrossingsSplitAtOneNodePerPosition)
{
    struct Segment {
        double x0, y0, x1, y1;
    };
    // connectionsAfter counts the originals, which stay, plus the pieces. Two diagonals crossing
    // give 2 + 4 = 6, and three lines through one point give 3 + 6 = 9. When one line ends inside
    // another, just the crossed one is cut, so 2 + 2 = 4 with one replaced.
    const struct {
        const char* what;
        std::vector<Segment> connections;
        std::vector<std::pair<double, double>> extraNodes;
        int newNodes;
        int connectionsAfter;
        int replaced;
        bool split;
    } cases[] = {
        {"crossing inside both", {{0, 0, 2, 2}, {0, 2, 2, 0}}, {}, 1, 6, 2, true},
        {"ending inside the other", {{0, 0, 2, 0}, {1, 0, 1, 2}}, {}, 0, 4, 1, true},
        {"touching at a shared node", {{0, 0, 1, 1}, {1, 1, 2, 0}}, {}, 0, 2, 0, false},
        {"three through one point", {{0, 0, 2, 2}, {0, 2, 2, 0}, {1, 0, 1, 2}}, {}, 1, 9, 3, true},
        {"crossing on a node of the zone", {{0, 0, 2, 2}, {0, 2, 2, 0}}, {{1, 1}}, 0, 6, 2, true},
        {"parallel", {{0, 0, 2, 0}, {0, 1, 2, 1}}, {}, 0, 2, 0, false},
    };
    for (const auto& c : cases) {
        // The expected connection counts are totals, so whatever the last case left has to go
        // first, and the kind is classified anew after the reset.
        zone->reset();
        zone->classifyKind();
        zone->removed.clear();
        lo::Zone::connectionsSplit = false;
        // These go in before nodesBefore is taken, so a crossing that lands on one of them counts
        // as no new node.
        for (const auto& n : c.extraNodes)
            node(n.first, n.second);
        std::vector<lo::Connection*> original;
        for (const Segment& s : c.connections) {
            original.push_back(zone->addConnectionBetween(node(s.x0, s.y0), node(s.x1, s.y1), false));
            ASSERT_NE(original.back(), nullptr) << c.what;
        }
        const int nodesBefore = zone->nodes()->count();
        zone->rebuildConnections();
        EXPECT_EQ(zone->nodes()->count() - nodesBefore, c.newNodes) << c.what;
        EXPECT_EQ(zone->connections()->count(), c.connectionsAfter) << c.what;
        EXPECT_EQ(static_cast<int>(zone->removed.size()), c.replaced) << c.what;
        EXPECT_EQ(lo::Zone::connectionsSplit, c.split) << c.what;
        // The replaced connections stay in the container; the new ones are in the programme.
        for (lo::Connection* connection : original)
            EXPECT_GE(zone->connections()->indexOf(connection), 0) << c.what;
        // New pieces are appended behind the originals, so they start at index original.size().
        for (int i = static_cast<int>(original.size()); i < zone->connections()->count(); ++i)
            EXPECT_EQ(static_cast<ActiveConnection*>(zone->connections()->at(i))->added, 1) << c.what;
        // Leaves out "ending inside the other", whose meeting point (1, 0) is an end node already;
        // the other split cases meet at (1, 1).
        if (c.split && c.newNodes + static_cast<int>(c.extraNodes.size()) > 0) {
            // Every piece ends at the crossing node or at an original end.
            lo::Node* middle = node(1, 1);
            // Counts the pieces with an end at the middle, at most one per piece. For two
            // diagonals that is 6 - 2 = 4, meaning all of them.
            int meeting = 0;
            for (int i = static_cast<int>(original.size()); i < zone->connections()->count(); ++i) {
                lo::Connection* piece = zone->connections()->at(i);
                meeting += piece->startNode() == middle || piece->endNode() == middle;
            }
            EXPECT_EQ(meeting, c.connectionsAfter - static_cast<int>(original.size())) << c.what;
        }
    }
}

TEST_F(SplitTest, ZeroLengthConnectionIsRefusedAndReportedOnce)
{
    QStringList shown;
    clf::KernelHooks& hooks = clf::kernelHooks();
    // The replacement captures the local list by reference, so the former hook must be back before
    // the test returns.
    const auto previous = hooks.messageBox;
    hooks.messageBox = [&](int type, const QString& text) {
        shown << QString::number(type) + QLatin1Char(' ') + text;
        return 0;
    };
    lo::Node* a = node(0, 0);
    EXPECT_EQ(zone->addConnectionBetween(a, a, false), nullptr);
    // Refused like the first call, but the list checked below holds a single message for the two.
    EXPECT_EQ(zone->addConnectionBetween(a, a, true), nullptr);
    hooks.messageBox = previous;
    EXPECT_EQ(zone->connections()->count(), 0);
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("1 Zero length member was added, this could cause numerical error, please "
                                         "send the file to ")
                          + hooks.supportAddress + QStringLiteral(" and restart the application.")});
}

TEST_F(SplitTest, BoundaryZonesAndKeysOfPositions)
{
    // A key is x, y and z in exponent form with six decimals, joined without a separator. A
    // coordinate as small as 1e-13 is written as zero, so positions that differ by such rounding
    // noise share a key.
    const struct {
        double x, y;
        const char* key;
    } keys[] = {
        {1.0, 2.0, "1.000000e+002.000000e+000.000000e+00"},
        {1e-13, -0.5, "0.000000e+00-5.000000e-010.000000e+00"},
    };
    for (const auto& k : keys)
        EXPECT_EQ(lo::Zone::positionKey(geometry::Point(k.x, k.y, 0.0)), QLatin1String(k.key)) << k.x;

    // A zone whose shape is a point, not an area. It gets the same crossing diagonals that are
    // split in the square, yet rebuilding leaves both whole and the flag down.
    auto* line = new SplitZone;
    project->parts()->add(line);
    line->addShape(new clf::Point(0.0, 0.0, 0.0));
    line->classifyKind();
    // Added straight to the container, with end nodes that node() takes from the square zone.
    line->connections()->add(new ActiveConnection(node(0, 0), node(2, 2)));
    line->connections()->add(new ActiveConnection(node(0, 2), node(2, 0)));
    line->rebuildConnections();
    EXPECT_EQ(line->connections()->count(), 2);
    EXPECT_FALSE(lo::Zone::connectionsSplit);
}

} // namespace
