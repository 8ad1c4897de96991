/*
 * Exercises chains of straight and arc segments: building, measuring, cutting, editing and copying
 * them. A chain holds its vertices as objects which neighbouring segments share by pointer, so
 * many checks compare addresses as well as positions. Places on a chain are given by a parameter
 * from 0 to 1, the fraction of the total length. Where an operation can fail, the tests also look
 * at the state it leaves behind, since some failures must change nothing and a failed assignment
 * empties its target.
 */
#include "GeometryTestSupport.h"

#include "geometry/PolyLine.h"
#include "geometry/SingleArc.h"

#include <cmath>
#include <memory>
#include <vector>

using geometry::Line;
using geometry::Point;
using geometry::PolyLine;
using geometry::Vector;
using namespace geometryTest;

namespace {

PolyLine chain(std::vector<Point> points)
{
    // Joins the points with straight segments, so n points give n vertices and n - 1 segments.
    return PolyLine(points);
}

::testing::AssertionResult sameVertices(const PolyLine& line, const std::vector<Point>& expected)
{
    std::vector<Point> actual;
    line.points(actual);
    // The sizes must be compared first, because the loop below indexes expected by the size of
    // actual. Only positions are compared, so separate vertex objects at the same places count as
    // the same.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " vertices, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!pointNear(actual[i], expected[i].x(), expected[i].y(), expected[i].z()))
            return ::testing::AssertionFailure() << "vertex " << i << ": " << actual[i];
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PolyLine, SinglePointAndEmptyChains)
{
    const PolyLine single(std::vector<Point>{Point(1, 2, 0)});
    EXPECT_EQ(single.vertexCount(), 1);
    EXPECT_EQ(single.segmentCount(), 0);
    // These are pointers: with a single vertex, both ends are the very same object.
    EXPECT_EQ(single.firstPoint(), single.lastPoint());
    EXPECT_TRUE(single.isDefined());
    EXPECT_TRUE(pointNear(single.point(0.5), 1, 2, 0));

    // Without a vertex there is nowhere to start from, so adding, evaluating and even clearing
    // throw. A chain of one point, in contrast, is defined and can be evaluated.
    PolyLine empty(std::vector<Point>{});
    EXPECT_FALSE(empty.isDefined());
    EXPECT_EQ(thrownMessage([&] { empty.lineTo(Point(1, 0, 0)); }), "The Line is invalid");
    EXPECT_EQ(thrownMessage([&] { (void)empty.point(0.5); }), "the PolyLine is invalid");
    EXPECT_EQ(thrownMessage([&] { double t; (void)empty.parameterOf(Point(), t); }), "Invalid PolyLine");
    EXPECT_EQ(thrownCode([&] { (void)empty.point(0.5); }), 0);
    EXPECT_EQ(thrownMessage([&] { empty.clear(); }), "Invalid PolyLine");
    EXPECT_EQ(thrownMessage([&] { PolyLine copy(static_cast<const PolyLine*>(nullptr)); }), "Null input PolyLine");
    PolyLine target = chain({Point(0, 0), Point(1, 0)});
    EXPECT_EQ(thrownMessage([&] { target = empty; }), "Invalid assigning MultiArc");
    EXPECT_EQ(thrownMessage([&] { target.lineTo(static_cast<const Point*>(nullptr)); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { target.tangentArcTo(static_cast<const Point*>(nullptr)); }), " NULL Input Points");
    EXPECT_EQ(thrownMessage([&] { target.arcTo(nullptr, 1.0, &geometry::origin); }), " NULL Input Points");
    // Counted after all the failed calls on target: neither the refused assignment nor the null
    // points may have altered its one segment.
    EXPECT_EQ(target.segmentCount(), 1);
}

TEST(PolyLine, MonotonicAboveAndArea)
{
    // x may step back by less than the tolerance: 0.5e-6 passes and 2e-6 does not. Vertical pieces
    // are allowed.
    EXPECT_TRUE(chain({Point(0, 0), Point(1, 0), Point(1 - 0.5e-6, 1), Point(2, 1)}).isMonotonic());
    EXPECT_FALSE(chain({Point(0, 0), Point(1, 0), Point(1 - 2e-6, 1), Point(2, 1)}).isMonotonic());

    const PolyLine roof = chain({Point(0, 1), Point(1, 2), Point(3, 2)});
    struct Case { Point p; double answer; bool inRange; bool atEnd; };
    // The answer is 1 when the chain runs above the point, 0.5 when it passes through it and 0
    // otherwise. At x = 0.5 the roof is 1.5 high. 0 is also returned out of range, so inRange must
    // be read with it.
    const Case cases[] = {
        {Point(0.5, 1, 0), 1.0, true, false},
        {Point(0.5, 1.5, 0), 0.5, true, false},
        {Point(2, 3, 0), 0.0, true, false},
        {Point(0, 0, 0), 1.0, true, true},
        {Point(3, 0, 0), 1.0, true, true},
        {Point(4, 0, 0), 0.0, false, false},
        {Point(-1, 0, 0), 0.0, false, false},
    };
    for (const Case& c : cases) {
        // Both flags start as the opposite of what is expected, so a call that forgets to write
        // one of them fails.
        bool inRange = !c.inRange;
        bool atEnd = !c.atEnd;
        EXPECT_EQ(roof.isAbovePoint(c.p, inRange, atEnd), c.answer) << c.p;
        EXPECT_EQ(inRange, c.inRange) << c.p;
        EXPECT_EQ(atEnd, c.atEnd) << c.p;
    }
    bool inRange = false;
    bool atEnd = false;
    EXPECT_EQ(chain({Point(0, 0), Point(0, 2), Point(1, 2)}).isAbovePoint(Point(0, 1), inRange, atEnd), 0.0);
    // x runs 0, 2, 1, 3. The point at x = 0.5 lies under the first segment only, yet the call
    // throws, so the whole chain is checked and not just the part that is hit.
    const PolyLine zigzag = chain({Point(0, 0), Point(2, 0), Point(1, 1), Point(3, 1)});
    EXPECT_EQ(thrownMessage([&] { zigzag.isAbovePoint(Point(0.5, -1), inRange, atEnd); }),
              "Error in polyline above point check. Polyline is not monotonic.");

    EXPECT_DOUBLE_EQ(chain({Point(0, 1), Point(2, 1)}).areaBelow(), 2.0);
    // The area is signed by direction of travel: running right to left gives -2.
    EXPECT_DOUBLE_EQ(chain({Point(2, 1), Point(0, 1)}).areaBelow(), -2.0);
    // One trapezoid per segment: (1 + 2) / 2 * 1 = 1.5 and 2 * 2 = 4.
    EXPECT_DOUBLE_EQ(roof.areaBelow(), 1.5 + 4.0);
    const PolyLine single(std::vector<Point>{Point(1, 1)});
    EXPECT_EQ(thrownMessage([&] { (void)single.areaBelow(); }),
              "Error in computing area below polyline. Upper line has < 2 points.");
    EXPECT_EQ(thrownCode([&] { (void)single.areaBelow(); }), 1016);
}

TEST(PolyLine, SegmentAtAndPoints)
{
    const PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1)});
    struct Case { double t; int index; double local; };
    // The total length is 2, so t = 0.6 is 1.2 along the chain: segment 1, local 0.2. A joint
    // belongs to the segment before it, so t = 0.5 gives the end of segment 0.
    const Case cases[] = {
        {0.5, 0, 1.0}, {0.25, 0, 0.5}, {0.75, 1, 0.5}, {0.6, 1, 0.2}, {0.0, 0, 0.0}, {1.0, 1, 1.0},
    };
    for (const Case& c : cases) {
        double local = -1;
        EXPECT_EQ(line.segmentAt(c.t, local), c.index) << c.t;
        EXPECT_NEAR(local, c.local, 1e-12) << c.t;
    }
    EXPECT_TRUE(pointNear(line.point(0.75), 1, 0.5, 0));
    // Parameters outside 0 to 1 are clamped, here to the start.
    EXPECT_TRUE(pointNear(line.point(-3), 0, 0, 0));
    double offset = -1;
    EXPECT_EQ(line.segmentAtX(0.5, offset), 0);
    EXPECT_DOUBLE_EQ(offset, 0.5);
    // An x beyond the chain falls back to the last segment rather than failing.
    EXPECT_EQ(line.segmentAtX(5, offset), 1);
    double t = -1;
    EXPECT_TRUE(line.parameterOf(Point(1, 0.5), t));
    EXPECT_NEAR(t, 0.75, 1e-12);
    EXPECT_FALSE(line.parameterOf(Point(3, 3), t));
    EXPECT_DOUBLE_EQ(line.dx(), 1.0);
    EXPECT_EQ(line.firstTangent(), Vector(1, 0, 0));
    EXPECT_EQ(line.lastTangent(), Vector(0, 1, 0));
    const Point odd = line.point(std::nan(""));
    (void)odd; // no crash, whatever it is
}

TEST(PolyLine, SubLines)
{
    const PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1), Point(2, 1)});
    // The length is 3, so the cuts lie 0.6 and 2.4 along the chain. Swapping the arguments gives
    // the same piece in the same direction, and the caller owns the result.
    std::unique_ptr<Line> forward(line.subLine(0.2, 0.8));
    std::unique_ptr<Line> backward(line.subLine(0.8, 0.2));
    ASSERT_TRUE(forward->isPolyLine());
    const std::vector<Point> expected{Point(0.6, 0), Point(1, 0), Point(1, 1), Point(1.4, 1)};
    EXPECT_TRUE(sameVertices(static_cast<const PolyLine&>(*forward), expected));
    EXPECT_TRUE(sameVertices(static_cast<const PolyLine&>(*backward), expected));
    // When both cuts fall in one segment the result is a plain straight line, so callers must ask
    // for its kind before casting to PolyLine.
    std::unique_ptr<Line> inside(line.subLine(0.1, 0.2));
    EXPECT_TRUE(inside->isStraightLine());
    EXPECT_NEAR(inside->length(), 0.3, 1e-12);
    // From a joint to a joint: the first part starts on the next segment.
    std::unique_ptr<Line> middle(line.subLine(1.0 / 3.0, 1.0));
    EXPECT_TRUE(sameVertices(static_cast<const PolyLine&>(*middle), {Point(1, 0), Point(1, 1), Point(2, 1)}));
    EXPECT_EQ(thrownMessage([&] { delete line.subLine(0.5, 0.5); }), "the two inputs are equal");
    // Both values clamp to 1 and then coincide, which is the same error as passing equal
    // parameters.
    EXPECT_EQ(thrownMessage([&] { delete line.subLine(1.2, 1.5); }), "the two inputs are equal");
}

TEST(PolyLine, RemoveClearAndIndexChecks)
{
    PolyLine one = chain({Point(0, 0), Point(1, 0)});
    // With a single segment left the index is not examined: everything goes, vertices included,
    // and the end pointers become null.
    one.removeSegment(5, true);
    EXPECT_EQ(one.vertexCount(), 0);
    EXPECT_EQ(one.firstPoint(), nullptr);
    EXPECT_FALSE(one.isDefined());

    struct Case { int index; bool keepStart; std::vector<Point> expected; };
    // Removing the first or last segment drops the outer vertex. Removing an inner one merges its
    // two ends, and keepStart tells which of them survives and takes over the neighbouring
    // segment.
    const Case cases[] = {
        {0, true, {Point(1, 0), Point(1, 1), Point(2, 1)}},
        {2, true, {Point(0, 0), Point(1, 0), Point(1, 1)}},
        {1, true, {Point(0, 0), Point(1, 0), Point(2, 1)}},
        {1, false, {Point(0, 0), Point(1, 1), Point(2, 1)}},
    };
    for (const Case& c : cases) {
        PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1), Point(2, 1)});
        line.removeSegment(c.index, c.keepStart);
        EXPECT_TRUE(sameVertices(line, c.expected)) << c.index << c.keepStart;
        EXPECT_EQ(line.segmentCount(), 2);
        // The joint must be one shared object; with two equal points, a later move could pull the
        // segments apart.
        EXPECT_EQ(line.segment(0)->lastPoint(), line.segment(1)->firstPoint());
        EXPECT_EQ(line.firstPoint(), line.vertices().front());
        EXPECT_EQ(line.lastPoint(), line.vertices().back());
        // The reattached segment changes length, so the total has to be renewed: keeping (1, 0)
        // gives 1 + sqrt(2), not the old 3 less 1.
        EXPECT_NEAR(line.length(), line.segment(0)->length() + line.segment(1)->length(), 1e-12);
    }
    PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1)});
    // For two segments, 2 is the first index past the end. A refused removal leaves the count
    // unchanged.
    for (int bad : {-1, 2, 100}) {
        EXPECT_EQ(thrownMessage([&] { line.removeSegment(bad, true); }), "Invalid PolyLine segment index");
        EXPECT_EQ(thrownMessage([&] { (void)line.segment(bad); }), "Invalid PolyLine segment index");
    }
    EXPECT_EQ(line.segmentCount(), 2);
    // Unlike removing the last remaining segment, clearing keeps the first vertex, so the chain
    // can be continued from it. The former length of 2 must not leak into the new total.
    line.clear();
    EXPECT_EQ(line.vertexCount(), 1);
    EXPECT_EQ(line.firstPoint(), line.lastPoint());
    EXPECT_TRUE(pointNear(*line.firstPoint(), 0, 0, 0));
    line.lineTo(Point(0, 3));
    EXPECT_DOUBLE_EQ(line.length(), 3.0);
}

TEST(PolyLine, ArcThatCannotBeReattachedLeavesTheChainWhole)
{
    // Two straight pieces, a quarter arc about (1, 1), two straight pieces.
    PolyLine line = chain({Point(0, 0), Point(0.5, 0), Point(1, 0)});
    line.tangentArcTo(Point(2, 1));
    line.lineTo(Point(2, 3));
    line.lineTo(Point(2, 4));
    ASSERT_EQ(line.segmentCount(), 5);
    const std::vector<Point> before{Point(0, 0), Point(0.5, 0), Point(1, 0), Point(2, 1), Point(2, 3), Point(2, 4)};
    struct Case { int index; bool keepStart; const char* message; };
    // The arc has radius 1, but (0.5, 0) is about 1.118 and (2, 3) about 2.236 from its centre, so
    // neither can become an end of it.
    const Case cases[] = {
        {1, true, "incorrect value of first point arc, is not valid"}, // the arc would start at (0.5, 0)
        {3, false, "incorrect value of last point, arc is not valid"}, // the arc would end at (2, 3)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thrownMessage([&] { line.removeSegment(c.index, c.keepStart); }), c.message);
        EXPECT_TRUE(sameVertices(line, before));
        // This is the rule that ties a chain together: segment i runs between the objects at
        // vertices i and i + 1. A half-finished removal would break it even with all positions
        // right.
        for (int i = 0; i < line.segmentCount(); ++i) {
            EXPECT_EQ(line.segment(i)->firstPoint(), line.vertices()[i]) << i;
            EXPECT_EQ(line.segment(i)->lastPoint(), line.vertices()[i + 1]) << i;
        }
    }
    EXPECT_NEAR(line.length(), 4 + M_PI / 2, 1e-12);
    // Taking segments off the end never reattaches a neighbour, so the arc raises no error here.
    while (line.segmentCount() > 0)
        line.removeSegment(line.segmentCount() - 1, true);
    EXPECT_EQ(line.firstPoint(), nullptr);
}

TEST(PolyLine, TransformsMoveEveryVertexOnce)
{
    PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1), Point(2, 1)});
    // Inner vertices belong to two segments. Moving segment by segment would shift them twice and
    // send (1, 0, 0) to (3, 4, 6) instead of (2, 2, 3).
    line.translate(Vector(1, 2, 3));
    EXPECT_TRUE(sameVertices(line, {Point(1, 2, 3), Point(2, 2, 3), Point(2, 3, 3), Point(3, 3, 3)}));
    line.rotate(Point(1, 2, 3), geometry::unitZ, M_PI / 2);
    EXPECT_TRUE(sameVertices(line, {Point(1, 2, 3), Point(1, 3, 3), Point(0, 3, 3), Point(0, 4, 3)}));
    line.scale(Point(1, 2, 3), 2.0);
    EXPECT_TRUE(sameVertices(line, {Point(1, 2, 3), Point(1, 4, 3), Point(-1, 4, 3), Point(-1, 6, 3)}));
    EXPECT_EQ(thrownMessage([&] { line.scale(geometry::origin, 0.0); }), "factor is Zero");
    PolyLine single(std::vector<Point>{Point(1, 1)});
    // This chain has no segments, so the move must work on the vertices themselves.
    single.translate(Vector(1, 0, 0));
    EXPECT_TRUE(pointNear(*single.firstPoint(), 2, 1, 0));
}

TEST(PolyLine, CopiesAssignmentAndSplitting)
{
    PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1)});
    PolyLine copy(line);
    copy.translate(Vector(5, 0, 0));
    EXPECT_TRUE(pointNear(*line.lastPoint(), 1, 1, 0));

    PolyLine target = chain({Point(9, 9), Point(8, 8), Point(7, 7), Point(6, 6)});
    // Kept to show that assigning a shorter chain writes into the existing first vertex, so a
    // pointer held to it stays valid.
    Point* const firstVertex = target.vertices().front();
    target = line;
    EXPECT_EQ(target.vertices().front(), firstVertex); // vertex objects survive
    EXPECT_TRUE(sameVertices(target, {Point(0, 0), Point(1, 0), Point(1, 1)}));
    // The rebuilt segments must point at the vertices of target, not at those of the source.
    EXPECT_EQ(target.segment(1)->firstPoint(), target.vertices()[1]);

    PolyLine first;
    PolyLine second;
    // The cut point becomes the end of one part and the start of the other. The next call reuses
    // both outputs, so earlier contents have to be replaced.
    EXPECT_TRUE(line.splitAt(Point(1, 0.25), first, second));
    EXPECT_TRUE(sameVertices(first, {Point(0, 0), Point(1, 0), Point(1, 0.25)}));
    EXPECT_TRUE(sameVertices(second, {Point(1, 0.25), Point(1, 1)}));
    EXPECT_TRUE(line.splitAt(Point(0.5, 0), first, second));
    EXPECT_TRUE(sameVertices(first, {Point(0, 0), Point(0.5, 0)}));
    EXPECT_TRUE(sameVertices(second, {Point(0.5, 0), Point(1, 0), Point(1, 1)}));
    PolyLine untouched = chain({Point(7, 7), Point(8, 8)});
    EXPECT_FALSE(line.splitAt(Point(5, 5), untouched, second));
    EXPECT_TRUE(sameVertices(untouched, {Point(7, 7), Point(8, 8)}));
}

TEST(PolyLine, PointsOnASegmentsExtensionAreNotOnTheChain)
{
    // Two straight segments and a half circle about (0, 1) through (0, 2).
    PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1)});
    line.tangentArcTo(Point(-1, 1));
    const double length = 2 + M_PI;
    struct Case {
        Point point;
        bool onChain;
        double t;
    };
    // The arc runs over the upper half of the circle. (0.6, 0.2) satisfies 0.36 + 0.64 = 1 but
    // lies on the lower half, so matching the radius alone is not enough.
    const Case cases[] = {
        {Point(1, 0.5), true, 1.5 / length},
        {Point(0, 2), true, (2 + M_PI / 2) / length},
        {Point(0, 0), true, 0},
        {Point(-1, 1), true, 1},
        {Point(2, 0), false, 0},      // beyond the first segment's end
        {Point(1, -1), false, 0},     // before the second segment's start
        {Point(0.6, 0.2), false, 0},  // on the arc's circle, off the arc
    };
    for (const Case& c : cases) {
        double t = -7;
        EXPECT_EQ(line.parameterOf(c.point, t), c.onChain) << c.point;
        // A miss must leave t as it was, hence the odd starting value of -7.
        EXPECT_NEAR(t, c.onChain ? c.t : -7, 1e-9) << c.point;
        PolyLine first = chain({Point(7, 7), Point(8, 8)});
        PolyLine second = chain({Point(7, 7), Point(8, 8)});
        EXPECT_EQ(line.splitAt(c.point, first, second), c.onChain) << c.point;
        if (!c.onChain) {
            EXPECT_TRUE(sameVertices(first, {Point(7, 7), Point(8, 8)}));
            EXPECT_TRUE(sameVertices(second, {Point(7, 7), Point(8, 8)}));
        }
    }
}

TEST(PolyLine, TangentArcContinuesTheLastSegment)
{
    // The first segment runs along x, the last along y: the arc must follow the last.
    PolyLine line = chain({Point(0, 0), Point(1, 0), Point(1, 1)});
    // The chord runs along x. A tangent taken from the first segment would be parallel to it and
    // allow no arc, while the last segment gives a half circle.
    line.tangentArcTo(Point(-1, 1));
    ASSERT_EQ(line.segmentCount(), 3);
    const Line& arc = *line.segment(2);
    ASSERT_TRUE(arc.isCurve());
    EXPECT_EQ(arc.firstTangent(), line.segment(1)->lastTangent());
    EXPECT_NEAR(arc.length(), M_PI, 1e-9);
    EXPECT_TRUE(pointNear(line.point(1.0), -1, 1, 0));
    EXPECT_EQ(arc.firstPoint(), line.vertices()[2]);
    EXPECT_EQ(arc.lastPoint(), line.vertices()[3]);
    EXPECT_EQ(line.lastTangent(), Vector(0, -1, 0));
    line.tangentArcTo(Point(-2, 0)); // continues smoothly from the arc's end
    EXPECT_EQ(line.segment(3)->firstTangent(), Vector(0, -1, 0));

    PolyLine single(std::vector<Point>{Point(0, 0)});
    // A lone point has no last segment to take a direction from. The failure must come before the
    // new vertex is added.
    EXPECT_EQ(thrownMessage([&] { single.tangentArcTo(Point(1, 1)); }), "invalid tangent vector ");
    EXPECT_EQ(single.vertexCount(), 1);
}

TEST(PolyLine, ArcSegmentsCopyCutAndMove)
{
    PolyLine line(std::vector<Point>{Point(2, 0)});
    line.lineTo(Point(1, 0));
    line.arcTo(Point(0, 0), M_PI / 2, Point(0, -1)); // clockwise quarter from (1, 0) to (0, -1)
    ASSERT_EQ(line.segmentCount(), 2);
    EXPECT_TRUE(pointNear(*line.lastPoint(), 0, -1, 0));
    EXPECT_EQ(line.segment(1)->lastPoint(), line.lastPoint());
    const double length = 1 + M_PI / 2;
    EXPECT_NEAR(line.length(), length, 1e-9);

    PolyLine copy(line);
    ASSERT_TRUE(copy.segment(1)->isCurve());
    // The copied arc has to be bound to the vertices of the copy. Otherwise the translation below
    // would move the copied vertices away from it, or drag the original along.
    EXPECT_EQ(copy.segment(1)->firstPoint(), copy.vertices()[1]);
    EXPECT_NEAR(copy.length(), length, 1e-9);
    copy.translate(Vector(0, 0, 1));
    EXPECT_TRUE(pointNear(*copy.lastPoint(), 0, -1, 1));
    EXPECT_TRUE(pointNear(*line.lastPoint(), 0, -1, 0));
    EXPECT_NEAR(copy.length(), length, 1e-9);

    // The cuts lie 0.5 along the straight part and halfway round the quarter arc, which ends the
    // piece 45 degrees below the x axis. The arc part stays a true arc, not a chord.
    std::unique_ptr<Line> part(line.subLine(0.5 / length, (1 + M_PI / 4) / length));
    ASSERT_TRUE(part->isPolyLine());
    const PolyLine& cut = static_cast<const PolyLine&>(*part);
    ASSERT_EQ(cut.segmentCount(), 2);
    EXPECT_TRUE(cut.segment(1)->isCurve());
    EXPECT_NEAR(cut.length(), 0.5 + M_PI / 4, 1e-9);
    EXPECT_TRUE(pointNear(*cut.lastPoint(), std::sqrt(0.5), -std::sqrt(0.5), 0));
    EXPECT_EQ(cut.segment(1)->firstPoint(), cut.vertices()[1]);

    PolyLine noEnd;
    EXPECT_EQ(thrownMessage([&] { noEnd.arcTo(Point(0, 0), 1.0, Point(0, 1)); }), "null input Point");
}

TEST(PolyLine, ArcThatNoLongerFitsItsVerticesFailsTheCopyCleanly)
{
    PolyLine line(std::vector<Point>{Point(2, 0)});
    line.lineTo(Point(1, 0));
    line.arcTo(Point(0, 0), M_PI / 2, Point(0, -1));
    // Writing through the vertex pointer bypasses the chain, so the arc still has radius 1 while
    // its end is now 5 from the centre. Copying has to rebuild the arc from its ends, and that
    // fails.
    line.vertices()[2]->setCoordinates(0, -5, 0); // the arc's end leaves its circle
    EXPECT_NE(thrownMessage([&] { PolyLine copy(line); }), "");
    PolyLine target = chain({Point(0, 0), Point(1, 0)});
    EXPECT_NE(thrownMessage([&] { target = line; }), "");
    // This differs from assigning an empty chain, which is refused with target intact. Here the
    // old contents are already gone when the arc fails, so target ends with no segments and length
    // 0.
    EXPECT_EQ(target.segmentCount(), 0); // emptied, never left with a missing segment
    EXPECT_DOUBLE_EQ(target.length(), 0.0);
    EXPECT_EQ(line.segmentCount(), 2);
}
