/*
 * Checks how a concave outline is cut into convex remainder and notch parts, and how lines between
 * nodes are tested against the notches. An outline goes into the handler, the split yields parts
 * with their edges and corner lists, and the corner tests then read those lists together with bit
 * masks carried by the nodes. Edge numbers tie the two together: bit k of a mask stands for edge k
 * of a part, which also names the corner where that edge starts. Most expectations use one
 * L-shaped outline, whose numbers can be followed by hand.
 */
#include "AreaTestSupport.h"

#include "clfbase/Numeric.h"
#include "shape/NodeList.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/PartMask.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using areatest::nodeAt;
using areatest::Outline;
using areatest::PlainNodes;
using areatest::throwsClf;

// Signed area, positive for counter-clockwise points; the modulo closes the outline, so the first
// point must not be repeated. The L below sums to 0 + 2 + 1 + 1 + 2 + 0 = 6, which gives 3.
double shoelace(const Outline& points)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const geometry::Point& a = points[i];
        const geometry::Point& b = points[(i + 1) % points.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum / 2.0;
}

// The working contour from its start, along the next links.
Outline workingContour(const clf::ConcaveHandler& handler)
{
    Outline points;
    const clf::ConcaveVertex* v = handler.contourStart();
    // The size limit ends the walk after one point more than there are vertices, so links that
    // never lead back to the start give a wrong contour instead of an endless loop.
    do {
        points.push_back(v->point);
        v = v->next;
    } while (v != handler.contourStart() && points.size() <= handler.vertices().size());
    return points;
}

// Counter-clockwise, with its single reflex corner at (1,1); the notch is the triangle between
// that corner, (2,1) and (1,2).
const Outline lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(ConcaveHandler, RejectsOutlinesWithoutThreeSeparatePoints)
{
    const std::string coincident =
        "Concave solid has almost coincident points which will cause numerical tolerance problems.";
    const std::string tooFew = "Concave polygon has less than three distinct points.";
    const std::string notFinite = "Concave polygon has a point without finite coordinates.";
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Code 1028 needs three separate points besides the repeated one: a doubled corner among four
    // others gives it, while three points with two equal give 1004. The repeat need not be
    // adjacent, and 5e-7 apart is already too close. The value 1e30 is finite to the language but
    // is refused like infinity.
    const struct {
        const char* name;
        Outline points;
        int code;
        std::string message;
    } cases[] = {
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1028, coincident},
        {"corner given twice", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1028, coincident},
        {"corner again later", {{0, 0}, {1, 0}, {1, 1}, {1, 0.0000005}, {0, 1}}, 1028, coincident},
        {"two points", {{0, 0}, {1, 0}}, 1004, tooFew},
        {"three points, two equal", {{0, 0}, {1, 0}, {1, 0}}, 1004, tooFew},
        {"no points", {}, 1004, tooFew},
        {"not a number", {{0, 0}, {nan, 0}, {1, 1}, {0, 1}}, 1004, notFinite},
        {"infinite", {{0, 0}, {1, 0}, {1, -inf}, {0, 1}}, 1004, notFinite},
        {"the undefined value", {{0, 0}, {1e30, 0}, {1, 1}, {0, 1}}, 1004, notFinite},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(throwsClf([&] { clf::ConcaveHandler handler(c.points); }, c.code, c.message)) << c.name;
}

TEST(ConcaveHandler, ConvexOutlineHasNoPartsAndRunsClockwise)
{
    const Outline anticlockwise = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const Outline clockwise = {{0, 0}, {0, 2}, {3, 2}, {3, 0}};
    // Both directions must give the same positive area, 3 * 2 = 6, and the same clockwise contour,
    // so the direction of the input may not leak into the results.
    for (const Outline& outline : {anticlockwise, clockwise}) {
        clf::ConcaveHandler handler(outline);
        double area = 0.0;
        const std::vector<clf::PartCorners>& corners = handler.splitIntoParts(&area);
        EXPECT_TRUE(corners.empty());
        EXPECT_TRUE(handler.parts().empty());
        EXPECT_DOUBLE_EQ(area, 6.0);
        EXPECT_DOUBLE_EQ(handler.area(), 6.0);
        EXPECT_LT(shoelace(workingContour(handler)), 0.0) << "clockwise in a y-up frame";
        EXPECT_DOUBLE_EQ(handler.xMax(), 3.0);
        EXPECT_DOUBLE_EQ(handler.yMax(), 2.0);
    }
}

TEST(ConcaveHandler, LShapeGivesOneTriangularPartClosedByTheChord)
{
    clf::ConcaveHandler handler(lShape);
    double area = 0.0;
    const std::vector<clf::PartCorners>& corners = handler.splitIntoParts(&area);
    // The area is that of the solid without its notch: the contour closed by the chord encloses
    // 3.5, and the part takes away 0.5.
    EXPECT_DOUBLE_EQ(area, 3.0);
    ASSERT_EQ(handler.parts().size(), 1u);
    const clf::ConcavePart& part = handler.parts().front();
    EXPECT_EQ(part.number, 0);
    ASSERT_EQ(part.edges.size(), 3u);
    EXPECT_TRUE(part.edges[0].outlineEdge);
    EXPECT_TRUE(part.edges[1].outlineEdge);
    EXPECT_FALSE(part.edges[2].outlineEdge);
    EXPECT_TRUE(part.edges[1].startPoint == geometry::Point(1, 1)) << "the reflex corner";
    EXPECT_TRUE(part.edges[2].endPoint == part.edges[0].startPoint);
    // Counter-clockwise: the inside to the left of each edge.
    EXPECT_GT(shoelace({part.edges[0].startPoint, part.edges[1].startPoint, part.edges[2].startPoint}), 0.0);
    ASSERT_EQ(corners.size(), 1u);
    // One corner for each edge, the chord included, so that an edge's number also finds its
    // corner.
    EXPECT_EQ(corners.front().corners.size(), 3u);

    // A second split cuts nothing more and keeps the corner lists.
    double again = 0.0;
    EXPECT_EQ(handler.splitIntoParts(&again).size(), 1u);
    EXPECT_DOUBLE_EQ(again, 3.0);
    EXPECT_EQ(handler.parts().size(), 1u);
}

TEST(ConcaveHandler, LongReflexRunIsCutIntoPartsOfAtMost32Edges)
{
    // A square with its top replaced by a dent of 40 reflex vertices.
    Outline outline = {{0, 0}, {10, 0}, {10, 10}};
    const int dent = 40;
    // The arc runs from near (10,10) down to a depth of 4 and up to near (0,10). With the two
    // square corners it has 41 outline edges, more than a part of 32 edges can hold, so at least
    // two parts are needed.
    for (int i = 1; i <= dent; ++i) {
        const double t = clf::pi * i / (dent + 1);
        outline.emplace_back(5.0 + 5.0 * std::cos(t), 10.0 - 4.0 * std::sin(t));
    }
    outline.emplace_back(0, 10);
    clf::ConcaveHandler handler(outline);
    double area = 0.0;
    handler.splitIntoParts(&area);
    EXPECT_GE(handler.parts().size(), 2u);
    for (const clf::ConcavePart& part : handler.parts())
        EXPECT_LE(part.edges.size(), 32u);
    EXPECT_NEAR(area, shoelace(outline), 1e-9);
    // What remains is convex.
    const Outline remainder = workingContour(handler);
    // The index i + n - 1 avoids going below zero in unsigned arithmetic at i = 0. The small
    // negative allowance lets nearly straight corners count as convex.
    for (std::size_t i = 0; i < remainder.size(); ++i) {
        const std::size_t n = remainder.size();
        EXPECT_GE(clf::ConcaveHandler::turnAngle(remainder[(i + n - 1) % n], remainder[i], remainder[(i + 1) % n]),
                  -1e-4);
    }
}

TEST(ConcaveHandler, DegenerateOutlinesEndInAResultOrAnException)
{
    PlainNodes hook;
    const struct {
        const char* name;
        Outline points;
    } cases[] = {
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}}},
        {"all on one vertical line", {{0, 0}, {0, 1}, {0, 3}, {0, 2}}},
        {"a collinear vertex", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}},
        {"a spike back along an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 1}, {2, 3}, {1, 4}, {0, 4}}},
        {"self-crossing", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
        {"tiny", {{0, 0}, {1e-5, 0}, {1e-5, 1e-5}, {0, 1e-5}}},
    };
    const std::vector<clf::ZoneLoadingFunction*> noLoads;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Either outcome is accepted, but a result has to survive the whole chain: split, corner
        // lines with finite numbers, node creation and area preparation, here with an empty load
        // list.
        try {
            clf::ConcaveHandler handler(c.points);
            handler.splitIntoParts();
            for (const clf::ConcavePart& part : handler.parts())
                EXPECT_LE(part.edges.size(), 32u);
            for (const clf::PartCorners& part : handler.partCorners())
                for (const clf::PartCorner& corner : part.corners)
                    EXPECT_TRUE(std::isfinite(corner.slope) && std::isfinite(corner.intercept));
            clf::NodeList nodes;
            handler.createNodes(nodes, 0.25, 0.25);
            handler.prepareAreas(noLoads);
        } catch (const clf::Exception& e) {
            // A code of 0 would fail here, so these outlines must be refused with a numbered
            // error.
            EXPECT_GT(e.code(), 0) << e.message();
        }
    }
}

TEST(PassesCorner, OneBitNamesTheCornerAtTheStartOfThatEdge)
{
    // The L's notch: edges (1,2)->(1,1), (1,1)->(2,1), chord (2,1)->(1,2).
    clf::ConcaveHandler handler(lShape);
    // No call of splitIntoParts is needed before asking for the corner lists.
    const std::vector<clf::PartCorners>& corners = handler.partCorners();
    const clf::Node far = nodeAt(0.5, 0.5);
    // Bit 1 names the corner at (1,1); a node sitting on it always passes.
    EXPECT_TRUE(clf::passesCorner(clf::edgeBit(1), nodeAt(1, 1), far, 0, corners));
    EXPECT_TRUE(clf::passesCorner(clf::edgeBit(1), far, nodeAt(1, 1), 0, corners));
    // At the corner's x = 1 the first line is at y = 0.85, below the corner and inside the solid.
    // The second is at y = 1.4, above it, and so cuts through the notch.
    EXPECT_TRUE(clf::passesCorner(clf::edgeBit(1), nodeAt(1.5, 0.5), nodeAt(0.5, 1.2), 0, corners));
    EXPECT_FALSE(clf::passesCorner(clf::edgeBit(1), nodeAt(1.5, 0.9), nodeAt(0.9, 1.5), 0, corners));

    // Exactly one bit must be set, and it must belong to one of the part's three edges: none and
    // bit 5 both give 1008, two bits give 1027. Without corner lists the answer comes before the
    // bits are looked at, so the same 0 passes.
    EXPECT_TRUE(throwsClf([&] { clf::passesCorner(0u, far, far, 0, corners); }, 1008,
                          "No corner found in concave solid."));
    EXPECT_TRUE(throwsClf([&] { clf::passesCorner(clf::edgeBit(0) | clf::edgeBit(2), far, far, 0, corners); }, 1027,
                          "More than one corner found for checking in concave solid."));
    EXPECT_TRUE(throwsClf([&] { clf::passesCorner(clf::edgeBit(5), far, far, 0, corners); }, 1008,
                          "No corner found in concave solid."));
    EXPECT_TRUE(clf::passesCorner(0u, far, far, 0, {})) << "no corner lists, nothing to pass";
}

TEST(PassesCorner, CornerLineTakesTheNeighbourBesideTheCorner)
{
    // The corner is the middle argument. The neighbour with a different x is the one used, as it
    // gives a finite slope: (0,0) to (2,1) has slope 0.5, and (2,1) to (4,3) has slope 1 and
    // intercept 1 - 2 = -1. When both neighbours share the corner's x, the line is marked
    // vertical, and slope and intercept must still be finite.
    const clf::PartCorner sloped = clf::ConcaveHandler::cornerLine({0, 0}, {2, 1}, {2, 5});
    EXPECT_FALSE(sloped.vertical);
    EXPECT_DOUBLE_EQ(sloped.adjacentX, 0);
    EXPECT_DOUBLE_EQ(sloped.slope, 0.5);
    EXPECT_DOUBLE_EQ(sloped.intercept, 0);

    const clf::PartCorner fromNext = clf::ConcaveHandler::cornerLine({2, 5}, {2, 1}, {4, 3});
    EXPECT_FALSE(fromNext.vertical);
    EXPECT_DOUBLE_EQ(fromNext.adjacentX, 4);
    EXPECT_DOUBLE_EQ(fromNext.slope, 1);
    EXPECT_DOUBLE_EQ(fromNext.intercept, -1);

    const clf::PartCorner vertical = clf::ConcaveHandler::cornerLine({2, 5}, {2, 1}, {2, 0});
    EXPECT_TRUE(vertical.vertical);
    EXPECT_DOUBLE_EQ(vertical.cornerX, 2);
    EXPECT_DOUBLE_EQ(vertical.adjacentY, 0);
    EXPECT_TRUE(std::isfinite(vertical.slope) && std::isfinite(vertical.intercept));
}

TEST(PassesCorner, VerticalCornerLineComparesInY)
{
    // Corner (1,1) with its neighbour straight below at (1,0): the line must
    // pass above the corner.
    clf::PartCorners part;
    clf::PartCorner corner;
    corner.cornerX = corner.adjacentX = 1;
    corner.cornerY = 1;
    corner.vertical = true;
    corner.adjacentY = 0;
    // Listed twice because edge bit 1 reads the second entry.
    part.corners = {corner, corner};
    const std::vector<clf::PartCorners> corners = {part};
    // The line's height at x = 1 decides: 1.75 passes, 0.7 does not, and exactly 1 does not
    // either, so the comparison is strict. A line at x = 3 has no height there and is refused.
    const struct {
        double ax, ay, bx, by;
        bool passes;
    } cases[] = {
        {0, 2, 2, 1.5, true},   // above the corner
        {0, 0.5, 2, 0.9, false}, // below it, on the neighbour's side
        {0, 1, 2, 1, false},    // through the corner's height only
        {3, 0, 3, 5, false},    // parallel to the corner line
    };
    for (const auto& c : cases)
        EXPECT_EQ(clf::passesCorner(clf::edgeBit(1), nodeAt(c.ax, c.ay), nodeAt(c.bx, c.by), 0, corners), c.passes)
            << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
}

TEST(CanConnectAcrossParts, ComparesOnlyThePartsAllThreeHold)
{
    clf::ConcaveHandler handler(lShape);
    const std::vector<clf::PartCorners>& corners = handler.partCorners();
    // Masks as grid nodes either side of the notch carry them: beyond the
    // vertical edge only, and beyond the horizontal edge only.
    clf::Node left = nodeAt(0.5, 1.2);
    clf::Node below = nodeAt(1.5, 0.5);
    clf::Node belowNotch = nodeAt(1.5, 0.9);
    // Each record holds the edge count, the bits of the edges the node is beyond, those bits
    // turned by one edge, and the touching bits. The turned bits of left and the beyond bits of
    // below share the value 2, which is edge bit 1, the corner at (1,1). The second record of left
    // has no counterpart in the other node or the corner lists and must be ignored.
    left.setMaskRecords({{3, 1, 2, 0}, {3, 1, 2, 0}});
    below.setMaskRecords({{3, 2, 4, 0}});
    belowNotch.setMaskRecords({{3, 2, 4, 0}});
    // From (0.5,1.2), the line to (1.5,0.5) is at y = 0.85 at x = 1 and clears the corner; the
    // line to (1.5,0.9) is at 1.05 and crosses the notch. Swapping the nodes may not change the
    // answer.
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(left, below, corners));
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(below, left, corners));
    EXPECT_FALSE(clf::Node::canConnectAcrossParts(left, belowNotch, corners));
    EXPECT_FALSE(clf::Node::canConnectAcrossParts(belowNotch, left, corners));

    const clf::Node bare = nodeAt(0.5, 0.5);
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(left, bare, corners)) << "a node without part list";
    EXPECT_TRUE(clf::Node::canConnectAcrossParts(left, below, {})) << "corner lists of an outline cut to no part";
}

} // namespace

namespace {

TEST(PartMask, TurnsWithinTheEdgeCountIncludingBit31)
{
    // The top edge's bit wraps to bit 0: over 3 edges, 0b101 moves bit 0 to bit 1 and bit 2 to bit
    // 0, giving 0b011. Bits outside the edge count are dropped, and counts of 0 or 33 give 0. A
    // full 32 edges needs its own row because shifting a 32-bit value by 32 is undefined.
    const struct {
        std::uint32_t bits;
        int edgeCount;
        std::uint32_t next;
    } cases[] = {
        {0b001, 3, 0b010}, {0b100, 3, 0b001}, {0b101, 3, 0b011},   {0x80000000u, 32, 0x1u},
        {0x1u, 32, 0x2u},  {0xffffffffu, 32, 0xffffffffu}, {0b1000, 3, 0}, {0b1, 0, 0}, {0b1, 33, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clf::rotateByOneEdge(c.bits, c.edgeCount), c.next) << c.bits << " over " << c.edgeCount;
    // Bit 31 must survive the way into the stored form and back, or a part's 32nd edge would be
    // lost.
    EXPECT_EQ(clf::maskBits(clf::maskValue(0x80000001u)), 0x80000001u);
    EXPECT_EQ(clf::edgeBit(31), 0x80000000u);
    EXPECT_EQ(clf::edgeBit(32), 0u);
    EXPECT_EQ(clf::edgeBit(-1), 0u);
}

} // namespace
