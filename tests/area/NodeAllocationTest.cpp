#include "AreaTestSupport.h"

#include "geometry/DrawingPrecision.h"

#include "shape/NodeList.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/PartMask.h"

#include <cmath>
#include <limits>

namespace {

using areatest::nodeAt;
using areatest::Outline;
using areatest::PlainNodes;

// The notch of this L is the square x > 1.5, y < 1.5; its part is the
// triangle (4,1.5), (1.5,1.5), (1.5,0): edge 0 along y = 1.5, edge 1 along
// x = 1.5, edge 2 the chord.
const Outline notchBottomRight = {{0, 0}, {1.5, 0}, {1.5, 1.5}, {4, 1.5}, {4, 4}, {0, 4}};

const clf::Node* nodeNear(const clf::NodeList& nodes, double x, double y)
{
    for (const clf::Node* n : nodes)
        if (std::fabs(n->x() - x) < 1e-9 && std::fabs(n->y() - y) < 1e-9)
            return n;
    return nullptr;
}

std::uint32_t beyond(const clf::Node& node, int part = 0)
{
    return clf::maskBits(node.maskRecord(part)[clf::maskBeyond]);
}

double distanceToSegment(const clf::Node& n, const geometry::Point& a, const geometry::Point& b)
{
    const double ex = b.x() - a.x();
    const double ey = b.y() - a.y();
    double t = ((n.x() - a.x()) * ex + (n.y() - a.y()) * ey) / (ex * ex + ey * ey);
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(n.x() - a.x() - t * ex, n.y() - a.y() - t * ey);
}

TEST(CreateNodes, RectangleGridIsCentredAndClearOfTheOutline)
{
    PlainNodes hook;
    const Outline rectangle = {{1, 2}, {11, 2}, {11, 6}, {1, 6}};
    clf::ConcaveHandler handler(rectangle);
    handler.splitIntoParts();
    clf::NodeList nodes;
    handler.createNodes(nodes, 1, 1);
    ASSERT_EQ(nodes.size(), 40u);
    const double d = std::sqrt(2.0) / 10;
    EXPECT_DOUBLE_EQ(handler.offsetDistance(), d);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NE(nodeNear(nodes, 1.5 + i, 2.5 + j), nullptr) << i << ", " << j;
    for (const clf::Node* n : nodes) {
        for (std::size_t k = 0; k < rectangle.size(); ++k)
            EXPECT_GT(distanceToSegment(*n, rectangle[k], rectangle[(k + 1) % rectangle.size()]), d);
        EXPECT_TRUE(n->maskRecords().empty());
        EXPECT_EQ(n->loadingValue1(), 0.0);
        EXPECT_EQ(n->loadingValue2(), 0.0);
        EXPECT_EQ(n->loadingValue3(), 0.0);
    }
}

TEST(CreateNodes, RowOnOrJustAboveTheOffsetLowerEdgeIsSkipped)
{
    PlainNodes hook;
    const double d = std::sqrt(2.0) / 10;
    // The right half's bottom at s: its offset edge lies at s + d, near row 1.5.
    const struct {
        double belowRow;
        bool rowKept;
    } cases[] = {{0.0, false}, {0.5e-4, false}, {2e-4, true}};
    for (const auto& c : cases) {
        const double s = 1.5 - d - c.belowRow;
        clf::ConcaveHandler handler({{0, 0}, {2, 0}, {2, s}, {6, s}, {6, 4}, {0, 4}});
        handler.splitIntoParts();
        clf::NodeList nodes;
        handler.createNodes(nodes, 1, 1);
        for (double x : {3.5, 4.5}) {
            EXPECT_EQ(nodeNear(nodes, x, 1.5) != nullptr, c.rowKept) << x << ", " << c.belowRow;
            EXPECT_NE(nodeNear(nodes, x, 2.5), nullptr);
            EXPECT_EQ(nodeNear(nodes, x, 0.5), nullptr);
        }
    }
}

TEST(CreateNodes, NodesOfTheLCarryOneMaskAndNodesOnAnEdgeLineAreNotBeyondIt)
{
    PlainNodes hook;
    clf::ConcaveHandler handler(notchBottomRight);
    // Not split beforehand: the allocation cuts the parts itself.
    clf::NodeList nodes;
    handler.createNodes(nodes, 1, 1);
    EXPECT_EQ(nodes.size(), 10u);
    for (const clf::Node* n : nodes) {
        ASSERT_EQ(n->maskRecords().size(), 1u);
        EXPECT_EQ(n->maskRecord(0)[clf::maskEdgeCount], 3);
        EXPECT_EQ(nodeNear(nodes, n->x(), n->y()), n);
        EXPECT_FALSE(n->x() > 1.5 && n->y() < 1.5) << "in the notch";
    }
    const struct {
        double x, y;
        std::uint32_t beyond;
    } cases[] = {
        {0.5, 0.5, 0b010}, // left of x = 1.5
        {0.5, 1.5, 0b010}, // on the line y = 1.5: not beyond edge 0
        {0.5, 2.5, 0b011},
        {2.5, 2.5, 0b001},
        {3.5, 3.5, 0b001}, // the chord's outer side faces the notch's far corner
    };
    for (const auto& c : cases) {
        const clf::Node* n = nodeNear(nodes, c.x, c.y);
        ASSERT_NE(n, nullptr) << c.x << ", " << c.y;
        EXPECT_EQ(beyond(*n), c.beyond) << c.x << ", " << c.y;
        EXPECT_EQ(clf::maskBits(n->maskRecord(0)[clf::maskNext]), clf::rotateByOneEdge(c.beyond, 3));
    }
}

TEST(CreateNodes, PairsCrossingTheNotchAreRefused)
{
    PlainNodes hook;
    clf::ConcaveHandler handler(notchBottomRight);
    const std::vector<clf::PartCorners>& corners = handler.partCorners();
    clf::NodeList nodes;
    handler.createNodes(nodes, 0.5, 0.5);
    const struct {
        double ax, ay, bx, by;
        bool allowed;
    } cases[] = {
        {0.25, 0.25, 3.75, 1.75, false},
        {0.75, 0.75, 3.75, 1.75, false},
        {1.25, 0.25, 1.75, 1.75, false},
        {0.25, 1.25, 3.75, 1.75, false},
        {1.25, 0.25, 3.75, 3.75, false},
        {1.25, 1.25, 3.75, 1.75, false},
        {0.25, 1.25, 3.75, 3.75, true},
        {1.25, 0.25, 1.25, 3.75, true},
        {0.25, 0.25, 1.25, 0.25, true},
        {3.75, 3.75, 1.75, 1.75, true},
        {1.75, 1.75, 3.75, 1.75, true},
        {0.25, 1.75, 3.75, 1.75, true},
        {0.25, 0.25, 0.25, 3.75, true},
        {0.75, 0.25, 3.25, 3.75, false},
        {0.75, 0.25, 2.25, 3.75, true},
    };
    for (const auto& c : cases) {
        const clf::Node* a = nodeNear(nodes, c.ax, c.ay);
        const clf::Node* b = nodeNear(nodes, c.bx, c.by);
        ASSERT_TRUE(a && b) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
        EXPECT_EQ(clf::Node::canConnectAcrossParts(*a, *b, corners), c.allowed)
            << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
        EXPECT_EQ(clf::Node::canConnectAcrossParts(*b, *a, corners), c.allowed)
            << c.bx << "," << c.by << " - " << c.ax << "," << c.ay;
    }
}

// A strip bent into legs 1 wide, spaced 5: a grid spaced for its hull held
// no row in its legs. Each leg's grid runs along it instead: every node lies
// on a leg's centre line, each leg holds a row from end to end, and no two
// nodes crowd each other where the legs meet. Legs at 45 degrees as along x.
TEST(CreateNodes, LegsOfABentStripEachHoldARowAlongThem)
{
    PlainNodes hook;
    const double r = std::sqrt(0.5);
    struct Leg {
        double x0, y0, x1, y1; // its centre line
    };
    const struct {
        const char* what;
        Outline outline;
        std::vector<Leg> legs;
    } cases[] = {
        {"L", {{0, 0}, {100, 0}, {100, 1}, {1, 1}, {1, 100}, {0, 100}}, {{0, 0.5, 100, 0.5}, {0.5, 0, 0.5, 100}}},
        {"U",
         {{0, 0}, {60, 0}, {60, 80}, {59, 80}, {59, 1}, {1, 1}, {1, 80}, {0, 80}},
         {{0, 0.5, 60, 0.5}, {0.5, 0, 0.5, 80}, {59.5, 0, 59.5, 80}}},
        {"zig-zag at 45 degrees",
         {{0, 0}, {100 * r, 100 * r}, {200 * r, 0}, {200 * r, 2 * r}, {100 * r, 100 * r + 2 * r}, {0, 2 * r}},
         {{0, r, 100 * r, 100 * r + r}, {100 * r, 100 * r + r, 200 * r, r}}},
    };
    for (const auto& c : cases) {
        clf::ConcaveHandler handler(c.outline);
        handler.splitIntoParts();
        clf::NodeList nodes;
        handler.createNodes(nodes, 5, 5);
        EXPECT_EQ(handler.gridFrames().size(), c.legs.size()) << c.what;
        std::vector<int> perLeg(c.legs.size(), 0);
        for (const clf::Node* n : nodes) {
            bool onLeg = false;
            for (std::size_t k = 0; k < c.legs.size(); ++k) {
                const Leg& leg = c.legs[k];
                if (distanceToSegment(*n, {leg.x0, leg.y0}, {leg.x1, leg.y1}) < 1e-9) {
                    onLeg = true;
                    ++perLeg[k];
                }
            }
            EXPECT_TRUE(onLeg) << c.what << ": " << n->x() << "," << n->y();
            EXPECT_GE(handler.gridFrameAt(n->x(), n->y()), 0) << c.what;
            for (const clf::Node* m : nodes) {
                if (m != n) {
                    EXPECT_GT(std::hypot(m->x() - n->x(), m->y() - n->y()), 0.5) << c.what;
                }
            }
        }
        for (std::size_t k = 0; k < c.legs.size(); ++k) {
            const Leg& leg = c.legs[k];
            EXPECT_GE(perLeg[k], static_cast<int>(std::hypot(leg.x1 - leg.x0, leg.y1 - leg.y0) / 5) - 1)
                << c.what << ", leg " << k;
        }
    }
}

// A strip bent into legs a row or two wide (an L of legs of 100 m and 60 m by
// 1 m, spaced 0.8) drawn at an angle: a grid in the drawing's axes had its
// rows cross the legs aslant, 10 nodes fewer than along x, and its first
// barrier failed. Its grid turns with the legs: turned back about its outer
// corner, the L has the nodes of the L drawn along x.
TEST(CreateNodes, AnLTurnedAboutItsCornerHasTheNodesOfTheLAlongX)
{
    PlainNodes hook;
    const double pi = std::acos(-1.0);
    // The L's outline bent at bend degrees, turned by turn degrees.
    const auto outline = [pi](double bend, double turn) {
        const double phi = bend * pi / 180.0;
        const double ux = std::cos(phi), uy = std::sin(phi);
        const double inner = (1.0 + ux) / uy;
        const Outline drawn = {{0, 0}, {100, 0}, {100, 1}, {inner, 1},
                               {60 * ux + uy, 60 * uy - ux}, {60 * ux, 60 * uy}};
        const double c = std::cos(turn * pi / 180.0), s = std::sin(turn * pi / 180.0);
        Outline turned;
        for (const geometry::Point& p : drawn)
            turned.push_back({p.x() * c - p.y() * s, p.x() * s + p.y() * c});
        return turned;
    };
    for (const double bend : {90.0, 60.0}) {
        clf::ConcaveHandler alongX(outline(bend, 0.0));
        alongX.splitIntoParts();
        clf::NodeList expected;
        alongX.createNodes(expected, 0.8, 0.8);
        ASSERT_GT(expected.size(), 150u) << bend;
        for (const double turn : {17.0, 45.0, 110.0, 200.0}) {
            SCOPED_TRACE(testing::Message() << "bent at " << bend << ", turned by " << turn);
            clf::ConcaveHandler handler(outline(bend, turn));
            handler.splitIntoParts();
            clf::NodeList nodes;
            handler.createNodes(nodes, 0.8, 0.8);
            ASSERT_EQ(nodes.size(), expected.size());
            const double c = std::cos(turn * pi / 180.0), s = std::sin(turn * pi / 180.0);
            for (const clf::Node* n : nodes) {
                const double x = n->x() * c + n->y() * s;
                const double y = n->y() * c - n->x() * s;
                EXPECT_NE(nodeNear(expected, x, y), nullptr) << x << "," << y;
            }
        }
    }
}

TEST(CreateNodes, SpacingThatIsNoPositiveNumberAppendsNothingAndSaysSoOnce)
{
    PlainNodes hook;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double dx, dy;
    } cases[] = {{0, 1}, {1, 0}, {-1, 1}, {1, -0.5}, {nan, 1}, {1, nan}, {inf, 1}, {1, -inf}, {1e-300, 1}};
    clf::ConcaveHandler handler(notchBottomRight);
    handler.splitIntoParts();
    for (const auto& c : cases) {
        clf::NodeList nodes;
        testing::internal::CaptureStdout();
        handler.createNodes(nodes, c.dx, c.dy);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(nodes.empty()) << c.dx << " by " << c.dy;
        EXPECT_EQ(output.find("clf::Error: "), 0u) << output;
        EXPECT_EQ(output.find("clf::Error: ", 1), std::string::npos) << output;
    }
}

TEST(BoundaryZones, LineZoneBetweenConsecutiveVerticesGetsMasks)
{
    PlainNodes hook;
    clf::ConcaveHandler handler(notchBottomRight);
    const std::vector<clf::PartCorners>& corners = handler.partCorners();
    clf::NodeList inner;
    handler.createNodes(inner, 0.5, 0.5);

    // The left edge, (0,0) to (0,4).
    std::vector<clf::Node> line = {nodeAt(0, 1), nodeAt(0, 2), nodeAt(0, 3)};
    std::vector<clf::Node*> pointers = {&line[0], &line[1], &line[2]};
    ASSERT_TRUE(handler.fillLineZone(nodeAt(0, 0), nodeAt(0, 4), pointers));
    for (const clf::Node& n : line)
        ASSERT_EQ(n.maskRecords().size(), 1u);
    EXPECT_FALSE(clf::Node::canConnectAcrossParts(line[0], *nodeNear(inner, 3.75, 1.75), corners));
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(line[0], *nodeNear(inner, 0.25, 0.25), corners));
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(line[2], *nodeNear(inner, 3.75, 1.75), corners));

    // End points that are no consecutive vertices change nothing.
    const struct {
        const char* name;
        clf::Node a, b;
    } refused[] = {
        {"opposite corners", nodeAt(0, 0), nodeAt(4, 4)},
        {"one end on no vertex", nodeAt(0, 0), nodeAt(0, 3.5)},
        {"same vertex twice", nodeAt(0, 4), nodeAt(0, 4)},
    };
    for (const auto& c : refused) {
        clf::Node n = nodeAt(0, 1);
        n.setLoadingValue1(7);
        std::vector<clf::Node*> one = {&n};
        EXPECT_FALSE(handler.fillLineZone(c.a, c.b, one)) << c.name;
        EXPECT_TRUE(n.maskRecords().empty()) << c.name;
        EXPECT_EQ(n.loadingValue1(), 7.0) << c.name;
    }
}

TEST(BoundaryZones, VertexZoneNeedsTheExactVertex)
{
    clf::ConcaveHandler handler(notchBottomRight);
    handler.splitIntoParts();
    clf::Node corner = nodeAt(0, 0);
    corner.setLoadingValue1(7);
    EXPECT_TRUE(handler.fillVertexZone(corner));
    ASSERT_EQ(corner.maskRecords().size(), 1u);
    EXPECT_EQ(corner.loadingValue1(), 0.0);

    clf::Node reflex = nodeAt(1.5, 1.5);
    EXPECT_TRUE(handler.fillVertexZone(reflex));
    // On the part's two outline edges; the chord does not touch it.
    EXPECT_EQ(beyond(reflex), 0b011u);
    EXPECT_EQ(clf::maskBits(reflex.maskRecord(0)[clf::maskTouching]), 0u);
    clf::Node chordEnd = nodeAt(4, 1.5);
    EXPECT_TRUE(handler.fillVertexZone(chordEnd));
    EXPECT_EQ(clf::maskBits(chordEnd.maskRecord(0)[clf::maskTouching]), 0b100u);
    EXPECT_EQ(beyond(chordEnd), 0b001u) << "touching the last edge is not beyond it";

    clf::Node nearly = nodeAt(4, 4 + 1e-7);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(handler.fillVertexZone(nearly));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Nodes too close! This might indicate that evolved geometry caused points to get too close\n");
    EXPECT_TRUE(nearly.maskRecords().empty());

    clf::Node inside = nodeAt(1, 1);
    EXPECT_FALSE(handler.fillVertexZone(inside));
}

} // namespace

// A leg whose sides are out of parallel (a corner rounded by a millimetre on
// legs of 1,000 m leaves them 1e-6 rad apart) has its grid halfway between
// them: a grid along one side has its middle row drift off the leg's middle
// by half the taper, and such Ls crossed over for ten times as long. Sides
// parallel to the drawing's precision keep the grid along them.
TEST(CreateNodes, ALegsGridRunsHalfwayBetweenSidesOutOfParallel)
{
    PlainNodes hook;
    const double precision = geometry::drawingPrecision;
    const struct {
        double taper; // of the leg along x, over its 999 m inner side
        bool halfway;
    } cases[] = {
        {1e-3, true}, {0.05, true}, {1.1 * precision * 999, true}, {0.9 * precision * 999, false}, {0.0, false},
    };
    for (const auto& c : cases) {
        const Outline outline = {{0, 0}, {1000, 0}, {1000, 1 + c.taper}, {1, 1}, {1, 1000}, {0, 1000}};
        clf::ConcaveHandler handler(outline);
        handler.splitIntoParts();
        clf::NodeList nodes;
        handler.createNodes(nodes, 5, 5);
        const clf::ConcaveHandler::GridFrame* along = nullptr;
        for (const clf::ConcaveHandler::GridFrame& frame : handler.gridFrames())
            if (std::fabs(frame.alongX) > 0.5)
                along = &frame;
        ASSERT_NE(along, nullptr) << c.taper;
        // The inner side's direction, from (1, 1) towards the far end.
        const double length = std::hypot(999.0, c.taper);
        const double sideY = c.taper / length;
        const double frameY = along->alongX > 0 ? along->alongY : -along->alongY;
        if (!c.halfway) {
            EXPECT_TRUE(frameY == 0.0 || std::fabs(frameY - sideY) < 1e-15) << c.taper << ": " << frameY;
            continue;
        }
        EXPECT_NEAR(frameY, 0.5 * sideY, 1e-12 * (1 + sideY)) << c.taper;
        int inLeg = 0;
        for (const clf::Node* n : nodes) {
            if (n->x() < 2.0 || n->y() > 0.5 + c.taper)
                continue;
            ++inLeg;
            const double outer = n->y();
            const double inner = (999.0 * (1.0 - n->y()) + c.taper * (n->x() - 1.0)) / length;
            EXPECT_NEAR(outer, inner, 1e-9) << c.taper << " at " << n->x();
        }
        EXPECT_GT(inLeg, 150) << c.taper;
    }
}
