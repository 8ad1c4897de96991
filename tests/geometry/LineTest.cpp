/*
 * Checks lines on two levels: the base class through a subclass that overrides nothing but its
 * length, and straight lines with their crossings, positions, divisions and tangents. A line needs
 * both ends before it can be used. It either borrows points from its caller, which other lines may
 * share, or keeps copies of its own. Misuse is mostly reported by exceptions whose exact text is
 * compared here, while the crossing queries answer false instead. The definition check hangs on a
 * global switch, so a test that turns it off has to turn it on again.
 */
#include "GeometryTestSupport.h"

#include "geometry/Line.h"
#include "geometry/StraightLine.h"

#include <cmath>
#include <memory>

using geometry::Line;
using geometry::Point;
using geometry::StraightLine;
using geometry::Vector;
using namespace geometryTest;

namespace {

// A line kind that keeps every base behaviour.
class BareLine : public Line
{
public:
    // Zero even for ends that lie 2 apart, as in the test of the neutral values, so nothing there
    // can rest on a measured length.
    double length() const override { return 0.0; }
};

// Restores the definition-check switch.
struct DefinitionCheckScope
{
    // The earlier value isn't saved. The destructor sets the switch to true, so the scope expects
    // the check to be on when it is opened.
    explicit DefinitionCheckScope(bool on) { geometry::lineDefinitionCheck = on; }
    ~DefinitionCheckScope() { geometry::lineDefinitionCheck = true; }
};

} // namespace

TEST(AbstractLine, DefinitionNeedsBothEnds)
{
    // The line borrows these points by address, so they are declared before it and outlive it.
    Point first(0, 0, 0);
    Point last(1, 0, 0);
    BareLine line;
    line.setFirstPoint(&first);
    EXPECT_FALSE(line.isDefined());
    line.setLastPoint(&last);
    EXPECT_TRUE(line.isDefined());
    // Asked twice because the first positive answer is cached, and the second has to agree with
    // it.
    EXPECT_TRUE(line.isDefined());
    EXPECT_EQ(thrownMessage([&] { line.setFirstPoint(nullptr); }), " NULL Input Point");
}

TEST(AbstractLine, SwitchOffCountsEveryLineDefined)
{
    BareLine empty;
    {
        // The scope closes before the last check, which needs the switch on again to see that the
        // empty line is still undefined.
        DefinitionCheckScope off(false);
        EXPECT_TRUE(empty.isDefined());
    }
    EXPECT_FALSE(empty.isDefined()); // the cached flag was left alone
}

TEST(AbstractLine, BaseKindAnswersNeutralValues)
{
    BareLine line;
    line.copyFirstPoint(Point(1, 0, 0));
    line.copyLastPoint(Point(3, 0, 0));
    // Between its ends the base class answers the origin and not the true midpoint (2,0,0).
    // Parameters outside 0 to 1 give the nearer end: -1 the first and 2 the last.
    EXPECT_TRUE(pointNear(line.point(0.5), 0, 0, 0));
    EXPECT_TRUE(pointNear(line.point(-1), 1, 0, 0));
    EXPECT_TRUE(pointNear(line.point(2), 3, 0, 0));
    EXPECT_EQ(line.tangent(0.3), geometry::unitZ);
    EXPECT_EQ(line.subLine(0, 1), nullptr);
    std::vector<Point> points;
    line.dividePoints(3, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(pointNear(points[1], 0, 0, 0));
    // Both flags start as true so that the check sees the base class clear them.
    bool inRange = true;
    bool atEnd = true;
    EXPECT_EQ(line.isAbovePoint(Point(), inRange, atEnd), 0.0);
    EXPECT_FALSE(inRange || atEnd);
    EXPECT_EQ(thrownMessage([&] { BareLine().point(0.5); }), "The Line is invalid");
    // The cast picks the pointer overload, the one that can receive null.
    EXPECT_EQ(thrownMessage([&] { line.setFirstTangent(static_cast<const Vector*>(nullptr)); }), "Null input Vector");
}

TEST(AbstractLine, DivisionsCheckTheirCounts)
{
    StraightLine line(Point(0, 0, 0), Point(2, 0, 0));
    std::vector<Point> points;
    // The count includes both ends, so 2 gives just the ends and 3 adds the middle at x = 1.
    line.dividePoints(2, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(pointNear(points[1], 2, 0, 0));
    points.clear();
    line.dividePoints(3, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(pointNear(points[1], 1, 0, 0));

    struct Case { int n; const char* message; };
    const Case pointCases[] = {{1, "number of Points division less than 2"}, {0, "number of Points division less than 2"},
                               {-5, "number of Points division less than 2"}};
    for (const Case& c : pointCases) {
        // A fresh vector for each count shows that the refusal comes before any point is added.
        std::vector<Point> out;
        EXPECT_EQ(thrownMessage([&] { line.dividePoints(c.n, out); }), c.message);
        EXPECT_TRUE(out.empty());
    }
    std::vector<Line*> lines;
    EXPECT_EQ(thrownMessage([&] { line.divideLines(0, lines); }), "number of Lines division less than 1");
    // Here the count is the number of pieces, so 1 is allowed and gives the whole line. The caller
    // owns the pieces, hence the unique_ptr below.
    line.divideLines(1, lines);
    ASSERT_EQ(lines.size(), 1u);
    std::unique_ptr<Line> whole(lines[0]);
    EXPECT_EQ(*whole->firstPoint(), Point(0, 0, 0));
    EXPECT_EQ(*whole->lastPoint(), Point(2, 0, 0));
    EXPECT_EQ(thrownMessage([&] { StraightLine().dividePoints(3, points); }), "The Line is invalid");
}

TEST(AbstractLine, SharedEndPointsStayWithTheirOwner)
{
    Point a(0, 0, 0);
    Point b(1, 0, 0);
    Point c(1, 1, 0);
    {
        // Both lines hold the address of b, not a copy. Translating the first line moves b itself
        // from (1,0,0) to (2,0,0), and the second line sees it at once.
        StraightLine first(&a, &b);
        StraightLine second(&b, &c);
        first.translate(Vector(1, 0, 0));
        EXPECT_TRUE(pointNear(*second.firstPoint(), 2, 0, 0)); // the neighbour's end moved too
        // reverse() swaps the two addresses and returns the new first point. No coordinates
        // change, so a second call restores the line.
        EXPECT_EQ(first.reverse(), &b);
        first.reverse();
        EXPECT_EQ(first.firstPoint(), &a);
        EXPECT_EQ(first.lastPoint(), &b);
    }
    // Destroying the lines left the shared points alive.
    EXPECT_TRUE(pointNear(a, 1, 0, 0));
    EXPECT_TRUE(pointNear(b, 2, 0, 0));
}

TEST(AbstractLine, TransformsAndTheirErrors)
{
    StraightLine line(Point(1, 0, 0), Point(2, 0, 0));
    // The steps build on each other: scaling about the origin turns x = 1 and 2 into 2 and 4, and
    // the quarter turn about the z axis carries those to y = 2 and 4.
    line.scale(Point(0, 0, 0), 2.0);
    EXPECT_TRUE(pointNear(*line.lastPoint(), 4, 0, 0));
    line.rotate(StraightLine(Point(0, 0, 0), Point(0, 0, 1)), M_PI / 2);
    EXPECT_TRUE(pointNear(*line.firstPoint(), 0, 2, 0));
    EXPECT_TRUE(pointNear(*line.lastPoint(), 0, 4, 0));
    EXPECT_EQ(thrownMessage([&] { line.scale(static_cast<const Point*>(nullptr), 2.0); }), "Null inputs");
    EXPECT_EQ(thrownMessage([&] { line.scale(geometry::origin, 0.0); }), "factor is Zero");
    EXPECT_EQ(thrownMessage([&] { line.rotate(static_cast<const Line*>(nullptr), 1.0); }), "Null inputs");
    // An axis without ends is refused as a missing point, with another text than a null axis gets.
    EXPECT_EQ(thrownMessage([&] { line.rotate(StraightLine(), 1.0); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { StraightLine().translate(Vector(1, 0, 0)); }), "The Line is invalid");
    BareLine copy;
    EXPECT_EQ(thrownMessage([&] { copy.copy(StraightLine()); }), " NULL Input Point");
    copy.copy(line);
    EXPECT_TRUE(pointNear(*copy.lastPoint(), 0, 4, 0));
    // copy() makes points of its own, so moving one of the lines later doesn't move the other.
    EXPECT_NE(copy.lastPoint(), line.lastPoint());
}

TEST(StraightLineIntersect, CrossingsOfInfiniteLines)
{
    struct Case { Point a1, a2, b1, b2; bool crosses; Point expected; };
    // The lines count as endless: x = 3 lies beyond the first segment of the fourth pair and is
    // still a crossing. In the skew pair the plan views cross at the origin, but z is 0 on one
    // line and 1 on the other, so there is none.
    const Case cases[] = {
        {Point(0, 0, 0), Point(2, 2, 0), Point(0, 2, 0), Point(2, 0, 0), true, Point(1, 1, 0)},
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0), Point(1, 1, 0), false, Point()},  // parallel
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 1), Point(0, 2, 1), false, Point()},  // skew
        {Point(0, 0, 0), Point(1, 0, 0), Point(3, -1, 0), Point(3, 1, 0), true, Point(3, 0, 0)},
        // plan projections coincide: solved through the x–z rows
        {Point(0, 0, 0), Point(1, 1, 1), Point(0, 0, 1), Point(1, 1, 0), true, Point(0.5, 0.5, 0.5)},
        // a plane of constant x: the x row is all zero
        {Point(0, 0, 0), Point(0, 1, 1), Point(0, 1, 0), Point(0, 0, 1), true, Point(0, 0.5, 0.5)},
        {Point(2, 0, 0), Point(2, 2, 0), Point(2, 2, 0), Point(2, 0, 2), true, Point(2, 2, 0)},
        // lines that share their first point
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 0, 0), Point(0, 1, 0), true, Point(0, 0, 0)},
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 0, 0), Point(2, 0, 0), false, Point()},  // collinear
    };
    for (const Case& c : cases) {
        Point out(9, 9, 9);
        const bool crosses = StraightLine(c.a1, c.a2).intersect(StraightLine(c.b1, c.b2), out);
        EXPECT_EQ(crosses, c.crosses) << c.a1 << c.a2 << c.b1 << c.b2;
        // The point is compared just when a crossing was both expected and found. A wrong answer
        // is already reported by the check above.
        if (c.crosses && crosses) {
            EXPECT_TRUE(pointNear(out, c.expected.x(), c.expected.y(), c.expected.z()));
        }
    }
}

TEST(StraightLineIntersect, CrossingLiesOnBothWellConditionedLines)
{
    // A fixed seed gives the same number sequence on each run. Unsigned arithmetic wraps without
    // undefined behaviour, the shift drops the low bits, which repeat soonest in such a generator,
    // and the result runs from -10 to 9.999 in steps of 0.001.
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % 20000) / 1000.0 - 10.0;
    };
    for (int i = 0; i < 200; ++i) {
        // C++ leaves the order in which arguments are evaluated open, so compilers may deal the
        // numbers to x, y and z differently. The checks hold for either order.
        const Point x(next(), next(), next());
        const Vector d1(next(), next(), next());
        const Vector d2(next(), next(), next());
        // Short directions and angles below about 11.5 degrees are skipped, because rounding in
        // the ends then shifts the crossing too far for the fixed limit of 1e-6.
        if (d1.length() < 1.0 || d2.length() < 1.0 || d1.sinAngle(d2) < 0.2)
            continue;
        // Both lines are built around x, so the true crossing is known: it lies at 0.3 / 1.2 =
        // 0.25 of the first line and at 0.6 / 0.8 = 0.75 of the second.
        const StraightLine first(x - d1 * 0.3, x + d1 * 0.9);
        const StraightLine second(x + d2 * 0.6, x - d2 * 0.2);
        Point out;
        ASSERT_TRUE(first.intersect(second, out)) << x;
        EXPECT_LT(out.distanceToLine(*first.firstPoint(), *first.lastPoint()), 1e-6);
        EXPECT_LT(out.distanceToLine(*second.firstPoint(), *second.lastPoint()), 1e-6);
        EXPECT_LT(out.distance(x), 1e-6);
    }
}

TEST(StraightLineIntersect, BadInputAnswersFalse)
{
    const double notANumber = std::nan("");
    const double infinity = std::numeric_limits<double>::infinity();
    const StraightLine good(Point(0, 0, 0), Point(1, 1, 0));
    struct Case { Point a, b; };
    const Case cases[] = {
        {Point(notANumber, 0, 0), Point(1, 0, 0)},
        {Point(0, 0, 0), Point(infinity, 1, 0)},
        {Point(2, 0, 0), Point(2, 0, 0)}, // zero length
    };
    // The bad line is tried as the argument and as the object, since either one can spoil the
    // solution.
    for (const Case& c : cases) {
        Point out;
        EXPECT_FALSE(good.intersect(StraightLine(c.a, c.b), out));
        EXPECT_FALSE(StraightLine(c.a, c.b).intersect(good, out));
    }
    Point out;
    // A line without ends gives false here, whereas length() and point() throw for it.
    EXPECT_FALSE(good.intersect(StraightLine(), out));
    EXPECT_FALSE(good.intersectsSegment(BareLine(), out));
}

TEST(StraightLineCheck, CodesOfSegmentPairs)
{
    struct Case { Point a1, a2, b1, b2; int expected; };
    // The codes tell the pairs apart: 8 for a crossing within both segments, 16 for one on their
    // extensions, 1 for collinear, 2 for parallel and 4 for skew lines.
    const Case cases[] = {
        {Point(0, 0, 0), Point(2, 2, 0), Point(0, 2, 0), Point(2, 0, 0), 8},
        {Point(0, 0, 0), Point(1, 0, 0), Point(3, -1, 0), Point(3, 1, 0), 16},
        {Point(0, 0, 0), Point(2, 0, 0), Point(1, 0, 0), Point(3, 0, 0), 1},
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 0), Point(1, 1, 0), 2},
        {Point(0, 0, 0), Point(1, 0, 0), Point(0, 1, 1), Point(0, 2, 1), 4},
    };
    for (const Case& c : cases) {
        Point out;
        EXPECT_EQ(StraightLine(c.a1, c.a2).check(StraightLine(c.b1, c.b2), out), c.expected) << c.b1 << c.b2;
    }
    Point out;
    StraightLine(cases[0].a1, cases[0].a2).check(StraightLine(cases[0].b1, cases[0].b2), out);
    EXPECT_TRUE(pointNear(out, 1, 1, 0));

    const StraightLine base(Point(0, 0, 0), Point(2, 0, 0));
    // This is the collinear pair from the table above, 0 to 2 against 1 to 3. checkSegment()
    // answers 3 where check() answers 1, so the two sets of codes can't be exchanged.
    EXPECT_EQ(base.checkSegment(Point(1, 0, 0), Point(3, 0, 0)), 3);
    EXPECT_EQ(base.checkSegment(Point(0, 1, 0), Point(2, 1, 0)), 2);
    EXPECT_EQ(base.checkSegment(Point(1, -1, 0), Point(1, 1, 0)), 8);
    // The upright segment stops at y = 1. Extended it would meet the base at (1,0), hence 16 and
    // not 8.
    EXPECT_EQ(base.checkSegment(Point(1, 1, 0), Point(1, 2, 0)), 16);
    EXPECT_EQ(base.checkSegment(Point(1, 1, 1), Point(1, 2, 1)), 4);
}

TEST(StraightLinePosition, PointPositionParameterAndAbove)
{
    const StraightLine line(Point(0, 0, 0), Point(1, 0, 0));
    // 2 stands for a point between the ends, 6 for one at an end, 8 for one on the extension and 1
    // for one off the line.
    EXPECT_EQ(line.pointPosition(0.5, 0, 0), 2);
    EXPECT_EQ(line.pointPosition(Point(1, 0, 0)), 6);
    EXPECT_EQ(line.pointPosition(2, 0, 0), 8);
    EXPECT_EQ(line.pointPosition(0.5, 1, 0), 1);

    struct ParameterCase { Point p; bool found; double t; };
    const ParameterCase parameterCases[] = {
        {Point(1.5, 0, 0), true, 1.5}, {Point(-0.5, 0, 0), true, -0.5},
        {Point(0.25, 0, 0), true, 0.25}, {Point(0.5, 1, 0), false, 42.0},
    };
    for (const ParameterCase& c : parameterCases) {
        // The preset 42 has to survive when the point is off the line. On the line the parameter
        // isn't clamped, so 1.5 and -0.5 come back as they are.
        double t = 42.0;
        EXPECT_EQ(line.parameterOf(c.p, t), c.found) << c.p;
        EXPECT_NEAR(t, c.t, 1e-12) << c.p;
    }

    const StraightLine top(Point(0, 1, 0), Point(1, 1, 0));
    struct AboveCase { Point p; double answer; bool inRange; bool atEnd; };
    // The line at y = 1 answers 1 for a point below it, 0 for one above it or outside its x range,
    // and 0.5 for a point on its end.
    const AboveCase aboveCases[] = {
        {Point(0.5, 0, 0), 1.0, true, false},
        {Point(0, 1, 0), 0.5, true, true},
        {Point(0.5, 2, 0), 0.0, true, false},
        {Point(2, 0, 0), 0.0, false, false},
    };
    for (const AboveCase& c : aboveCases) {
        // Both flags start with the opposite of the expected value, so a flag that isn't written
        // fails the check.
        bool inRange = !c.inRange;
        bool atEnd = !c.atEnd;
        EXPECT_EQ(top.isAbovePoint(c.p, inRange, atEnd), c.answer) << c.p;
        EXPECT_EQ(inRange, c.inRange) << c.p;
        EXPECT_EQ(atEnd, c.atEnd) << c.p;
    }
}

TEST(StraightLineConstruction, DivisionTangentsAndFind)
{
    const StraightLine line(Point(0, 0, 0), Point(2, 0, 0));
    std::vector<Point*> points;
    // The points are allocated for the caller, who has to delete them, unlike those that
    // dividePoints() stores by value.
    line.divideNewPoints(3, points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(pointNear(*points[1], 1, 0, 0));
    for (Point* p : points)
        delete p;
    EXPECT_EQ(thrownMessage([&] { line.divideNewPoints(1, points); }), "number of division less than 2");

    StraightLine vertical(Point(0, 0, 0), Point(0, 2, 0));
    // The last end stays at (0,2) and the first one moves. The tangent points from the last end
    // back into the line, and the length 2 is kept, which gives (0,2) + 2 * (1,0) = (2,2).
    vertical.setLastTangent(Vector(1, 0, 0));
    EXPECT_TRUE(pointNear(*vertical.firstPoint(), 2, 2, 0));
    StraightLine forward(Point(0, 0, 0), Point(0, 2, 0));
    // Just the direction of the vector counts: its length 3 is ignored and the line keeps its own
    // length 2.
    forward.setFirstTangent(Vector(3, 0, 0));
    EXPECT_TRUE(pointNear(*forward.lastPoint(), 2, 0, 0));

    double x = 5.0;
    // A level line at y = 0 doesn't reach y = 1. findX() logs an error and returns 0 instead of
    // throwing, and the preset 5 shows that the 0 really came from the call.
    const std::string error = errorLineOf([&] { x = line.findX(1.0); });
    EXPECT_NE(error.find("Could not find x value (clf::StraightLine::findX)"), std::string::npos);
    EXPECT_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(StraightLine(Point(0, 0, 0), Point(2, 4, 0)).findY(1.0), 2.0);
    EXPECT_DOUBLE_EQ(StraightLine(Point(0, 0, 0), Point(2, 4, 0)).findX(1.0), 0.5);

    Point foot;
    EXPECT_DOUBLE_EQ(line.distance(Point(1, 3, 0), foot), 3.0);
    EXPECT_TRUE(pointNear(foot, 1, 0, 0));
    // False means that the foot falls outside the segment, here x = 3 on a line from 0 to 2. The
    // foot is still written.
    EXPECT_FALSE(line.projectPoint(Point(3, 1, 0), foot));
    EXPECT_TRUE(pointNear(foot, 3, 0, 0));
    EXPECT_DOUBLE_EQ(line.distance(Point(0, 0, 1), Point(1, 0, 1)), 1.0); // parallel lines
    EXPECT_DOUBLE_EQ(line.distance(Point(0, 1, 5), Point(0, 2, 5)), 5.0); // skew lines
    EXPECT_TRUE(pointNear(line.midPoint(), 1, 0, 0));
    EXPECT_TRUE(line.contains(1, 0, 0));
    EXPECT_FALSE(line.contains(1, 0, 1));
    EXPECT_TRUE(line.parallel(Point(0, 5, 0), Point(-3, 5, 0)));
    // A slope of 0.0005 passes parallel() but not strictlyParallel(), which allows a smaller
    // deviation.
    EXPECT_FALSE(line.strictlyParallel(Point(0, 0, 0), Point(1, 0.0005, 0)));
    EXPECT_TRUE(line.parallel(Point(0, 0, 0), Point(1, 0.0005, 0)));

    // Parameters in falling order give a piece that runs backwards, from 0.75 * 2 = 1.5 to 0.25 *
    // 2 = 0.5. The caller owns it.
    std::unique_ptr<Line> part(line.subLine(0.75, 0.25));
    EXPECT_TRUE(pointNear(*part->firstPoint(), 1.5, 0, 0));
    EXPECT_TRUE(pointNear(*part->lastPoint(), 0.5, 0, 0));
}

TEST(StraightLineConstruction, InnerPointsAndOwnership)
{
    StraightLine line(Point(0, 0, 0), Point(4, 0, 0));
    Point p3(3, 0, 0);
    Point p1(1, 0, 0);
    Point again(1, 0, 0);
    Point end(4, 0, 0);
    Point off(2, 1, 0);
    // Three of the five are turned away: one at the place of p1 although it is another object, one
    // on the line's end and one off the line. The line keeps the addresses, so sorting reorders
    // the caller's own points.
    for (Point* p : {&p3, &p1, &again, &end, &off})
        line.addInnerPoint(p);
    ASSERT_NE(line.innerPoints(), nullptr);
    ASSERT_EQ(line.innerPoints()->size(), 2u);
    line.sortInnerPoints();
    EXPECT_EQ((*line.innerPoints())[0], &p1);
    EXPECT_EQ((*line.innerPoints())[1], &p3);
    const StraightLine copy(line);
    // Inner points belong to the one line and aren't copied. Without any the list is null and not
    // empty, so callers have to test the pointer first.
    EXPECT_EQ(copy.innerPoints(), nullptr);
}

TEST(StraightLineConstruction, InvalidLinesAndNullInputs)
{
    const StraightLine empty;
    StraightLine target(Point(0, 0, 0), Point(1, 0, 0));
    Point* none = nullptr;
    Point a(0, 0, 0);
    EXPECT_EQ(thrownMessage([&] { target = empty; }), "Invalid assigning StraightLine");
    // The failed assignment left the target's ends as they were.
    EXPECT_TRUE(pointNear(*target.lastPoint(), 1, 0, 0));
    // length() and point() report a missing end in their own words, while tangent() and midPoint()
    // use the general text of the base class.
    EXPECT_EQ(thrownMessage([&] { (void)empty.length(); }), "Invalid StraightLine");
    EXPECT_EQ(thrownMessage([&] { (void)empty.point(0.5); }), "Invalid StraightLine");
    EXPECT_EQ(thrownMessage([&] { (void)empty.tangent(0.5); }), "The Line is invalid");
    EXPECT_EQ(thrownMessage([&] { (void)empty.midPoint(); }), "The Line is invalid");
    EXPECT_EQ(thrownMessage([&] { StraightLine s(none, &a); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { StraightLine s(static_cast<const StraightLine*>(nullptr)); }),
              " NULL Input StraightLine");
    StraightLine defined;
    // The source is a temporary that is gone by the next line, so the assignment has to copy its
    // points.
    defined = StraightLine(Point(1, 1, 1), Point(2, 2, 2));
    EXPECT_TRUE(pointNear(*defined.firstPoint(), 1, 1, 1));
    EXPECT_DOUBLE_EQ(StraightLine(Point(1, 0, 0), Vector(0, 3, 4)).length(), 5.0);
}
