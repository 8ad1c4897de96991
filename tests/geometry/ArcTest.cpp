/*
 * Checks geometry::SingleArc against arcs whose centre, angle and points can be worked out by
 * hand, mostly the unit half circle. The tests build arcs from three points, from a tangent or
 * from a centre and angle, then change, divide, copy and intersect them and compare the result.
 * Points passed by address are shared with the caller in the constructors, while points passed by
 * value are not, and several tests depend on that difference. Failures are compared by exact
 * exception text, so rewording a message in the library breaks them. Two tests switch the global
 * geometry::lineDefinitionCheck off and must switch it on again for the tests that follow.
 */
#include "clfbase/Exception.h"
#include "geometry/SingleArc.h"
#include "geometry/StraightLine.h"

#include "GeometryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using geometry::Point;
using geometry::SingleArc;
using geometry::Vector;
using geometryTest::near;
using geometryTest::thrownMessage;

namespace {

const double arcPi = M_PI;

// The unit half circle from (1, 0, 0) through (0, 1, 0) to (-1, 0, 0).
SingleArc halfCircle()
{
    // The constructor takes first, last, middle, so the point passed through comes last. The arc
    // runs anticlockwise about +z, and its parameter goes from 0 at (1, 0, 0) through 0.5 at (0,
    // 1, 0) to 1 at (-1, 0, 0).
    return SingleArc(Point(1, 0, 0), Point(-1, 0, 0), Point(0, 1, 0));
}

} // namespace

TEST(SingleArc, ThreePointConstructionGivesCentreRadiusAndAngle)
{
    struct Case {
        const char* name;
        Point first, middle, last;
        Point centre;
        Vector normal;
        double radius, angle;
    };
    // The order of the points fixes the side of the normal. In the vertical case, (1, 0, 0) x (0,
    // 0, 1) gives (0, -1, 0). In the three quarters case the arc passes (-1, 0, 0) before it ends
    // at (0, -1, 0), hence 270 degrees and not 90.
    const Case cases[] = {
        {"half circle", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 1, arcPi},
        {"three quarters", {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, {0, 0, 1}, 1, 1.5 * arcPi},
        {"clockwise quarter", {0, 1, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, 1,
         0.5 * arcPi},
        {"shifted radius 2", {3, 2, 0}, {1, 4, 0}, {-1, 2, 0}, {1, 2, 0}, {0, 0, 1}, 2, arcPi},
        {"vertical plane", {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 0}, {0, -1, 0}, 1, arcPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table lists first, middle, last in the order of travel; the constructor wants the
        // middle point at the end.
        const SingleArc arc(c.first, c.last, c.middle);
        ASSERT_TRUE(arc.isDefined());
        EXPECT_TRUE(near(*arc.centre(), c.centre));
        EXPECT_TRUE(near(arc.normal(), c.normal));
        EXPECT_NEAR(arc.radius(), c.radius, 1e-12);
        EXPECT_NEAR(arc.angle(), c.angle, 1e-12);
        EXPECT_NEAR(arc.length(), c.radius * c.angle, 1e-12);
        EXPECT_TRUE(near(arc.point(0), c.first));
        EXPECT_TRUE(near(arc.point(1), c.last));
    }
}

TEST(SingleArc, HalfCircleMeasures)
{
    SingleArc arc = halfCircle();
    EXPECT_TRUE(near(arc.point(0.5), Point(0, 1, 0)));
    EXPECT_TRUE(near(*arc.midPoint(), Point(0, 1, 0)));
    // The rise is measured from the middle of the chord, here the origin, to the middle of the arc
    // at (0, 1, 0); the chord joins the two ends, 2 apart.
    EXPECT_NEAR(arc.rise(), 1.0, 1e-12);
    EXPECT_NEAR(arc.chord(), 2.0, 1e-12);
    EXPECT_TRUE(near(arc.firstTangent(), Vector(0, 1, 0)));
    EXPECT_TRUE(near(arc.lastTangent(), Vector(0, -1, 0)));
    EXPECT_TRUE(near(arc.tangent(0.5), Vector(-1, 0, 0)));
    EXPECT_TRUE(arc.isCurve());
    EXPECT_FALSE(arc.isStraightLine());
}

// The arc works on the caller's own Point objects. Translating it by (1, 0, 0) therefore moves
// first from x = 1 to 2 and last from -1 to 0, and the points must still be alive once the arc is
// gone, since the unique_ptrs own them.
TEST(SingleArc, SharedThreePointsAreNotReleased)
{
    auto first = std::make_unique<Point>(1, 0, 0);
    auto last = std::make_unique<Point>(-1, 0, 0);
    auto middle = std::make_unique<Point>(0, 1, 0);
    {
        SingleArc arc(first.get(), last.get(), middle.get());
        EXPECT_TRUE(arc.sharesPoints());
        EXPECT_EQ(arc.firstPoint(), first.get());
        EXPECT_EQ(arc.storedMidPoint(), middle.get());
        arc.translate(Vector(1, 0, 0));
    }
    EXPECT_TRUE(near(*first, Point(2, 0, 0)));
    EXPECT_TRUE(near(*last, Point(0, 0, 0)));
}

// How collinear points are reported depends on the way in: the constructor taking values gives an
// undefined arc without throwing, while the constructor taking pointers, setThroughPoints,
// assignment and assign all throw at once.
TEST(SingleArc, CollinearPointsLeaveTheArcUndefined)
{
    const Point a(0, 0, 0), b(1, 0, 0), c(2, 0, 0);
    SingleArc arc(a, c, b);
    EXPECT_FALSE(arc.isDefined());
    EXPECT_EQ(thrownMessage([&] { arc.length(); }), "the SingleArc is invalid");
    EXPECT_EQ(thrownMessage([&] { arc.point(0.5); }), "the SingleArc is invalid");
    EXPECT_EQ(thrownMessage([&] { SingleArc copied(&a, &c, &b); }), "Invalid assigning arc");

    SingleArc target = halfCircle();
    // A refused change must leave the target as it was, so the comparison with a fresh half circle
    // follows the throws.
    EXPECT_EQ(thrownMessage([&] { target.setThroughPoints(a, c, b); }), "Invalid assigning arc");
    EXPECT_TRUE(target == halfCircle()); // unchanged
    EXPECT_EQ(thrownMessage([&] { target = arc; }), "Invalid assigning arc");
    EXPECT_EQ(thrownMessage([&] { target.assign(arc); }), "Invalid assigning arc");
    EXPECT_TRUE(target == halfCircle());
}

TEST(SingleArc, BadPointsNeverDefineAnArc)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Point good1(1, 0, 0), good2(-1, 0, 0);
    // The third entry repeats good1: with two of the three points equal, no single circle is
    // determined. The other two carry a NaN and an infinity.
    const Point bad[] = {{nan, 1, 0}, {0, inf, 0}, {1, 0, 0}};
    for (const Point& m : bad) {
        SingleArc arc(good1, good2, m);
        EXPECT_FALSE(arc.isDefined());
        EXPECT_EQ(thrownMessage([&] { arc.radius(); }), "the SingleArc is invalid");
    }
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(good1, Vector(nan, 0, 0), good2); }), "invalid tangent vector ");
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(static_cast<const Point*>(nullptr), &good2, &good1); }),
              " NULL Input Point");
}

// The setters take last, first, middle, but the constructor takes first, last, middle. All three
// arguments have the same type, so a swapped call still compiles and only reverses the arc.
TEST(SingleArc, PointerSettersTakeLastFirstMiddle)
{
    // These points live on the stack and are declared before the arc, so they outlive it;
    // setPoints keeps their addresses.
    Point first(1, 0, 0), last(-1, 0, 0), middle(0, 1, 0);
    SingleArc arc;
    arc.setPoints(&last, &first, &middle);
    EXPECT_EQ(arc.firstPoint(), &first);
    EXPECT_EQ(arc.lastPoint(), &last);
    EXPECT_NEAR(arc.angle(), arcPi, 1e-12);

    SingleArc copy;
    copy.setPointsCopy(&last, &first, &middle);
    // setPointsCopy must store points of its own, with equal coordinates at a different address.
    EXPECT_NE(copy.firstPoint(), &first);
    EXPECT_TRUE(near(*copy.firstPoint(), first));
    EXPECT_TRUE(near(*copy.lastPoint(), last));
    EXPECT_EQ(thrownMessage([&] { copy.setPointsCopy(nullptr, &first, &middle); }), " NULL Input Point");
}

// The argument order tells which end the tangent belongs to: point, tangent, point gives the
// direction at the start, while point, point, tangent gives the direction at the end.
TEST(SingleArc, TangentConstructions)
{
    struct Case {
        const char* name;
        Vector tangent;
        Vector normal;
    };
    // The same two ends with opposite start tangents give the two halves of one circle: the normal
    // flips, and the angle stays at half a turn.
    const Case cases[] = {{"anticlockwise", {0, 1, 0}, {0, 0, 1}}, {"clockwise", {0, -1, 0}, {0, 0, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SingleArc arc(Point(1, 0, 0), c.tangent, Point(-1, 0, 0));
        EXPECT_TRUE(near(*arc.centre(), Point(0, 0, 0)));
        EXPECT_TRUE(near(arc.normal(), c.normal));
        EXPECT_NEAR(arc.angle(), arcPi, 1e-12);
        EXPECT_TRUE(near(arc.firstTangent(), c.tangent));
    }

    const Point first(1, 0, 0), last(0, 1, 0);
    // Arriving at (0, 1, 0) in direction (-1, 0, 0) puts the centre straight below that point, and
    // equal distance from (1, 0, 0) makes it the origin: a quarter turn.
    const SingleArc quarter(&first, &last, Vector(-1, 0, 0));
    EXPECT_TRUE(near(*quarter.centre(), Point(0, 0, 0)));
    EXPECT_NEAR(quarter.angle(), arcPi / 2, 1e-12);
    EXPECT_TRUE(near(*quarter.firstPoint(), first));
    EXPECT_TRUE(near(quarter.lastTangent(), Vector(-1, 0, 0)));

    // p and q have equal coordinates but different addresses. Passing the same address twice is
    // reported as equal points, whereas equal coordinates at two addresses are reported as an
    // invalid tangent.
    Point p(1, 0, 0);
    Point q(1, 0, 0);
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(&p, Vector(0, 1, 0), &p); }), "last and first are equal ");
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(&p, Vector(0, 1, 0), &q); }), "invalid tangent vector ");
    // A tangent along the chord would need an infinite radius, so it is refused.
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(Point(0, 0, 0), Vector(1, 0, 0), Point(2, 0, 0)); }),
              "invalid tangent vector ");
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(nullptr, Vector(0, 1, 0), &q); }), "null input Point or tangent");
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(&p, static_cast<Point*>(nullptr), Vector(0, 1, 0)); }),
              "null input Point or tangent");
}

// An arc over shared points must not write to them while it works out its centre, so both ends are
// compared again after construction.
TEST(SingleArc, SharedEndTangentArcKeepsTheCallersPoints)
{
    auto first = std::make_unique<Point>(1, 0, 0);
    auto last = std::make_unique<Point>(0, 1, 0);
    {
        SingleArc arc(first.get(), last.get(), Vector(-1, 0, 0));
        EXPECT_EQ(arc.firstPoint(), first.get());
        EXPECT_TRUE(near(*first, Point(1, 0, 0)));
        EXPECT_TRUE(near(*last, Point(0, 1, 0)));
        EXPECT_NEAR(arc.angle(), arcPi / 2, 1e-12);
    }
    // A failing shared construction leaves the caller's points alone.
    EXPECT_EQ(thrownMessage([&] { SingleArc arc(first.get(), Vector(-1, 1, 0), last.get()); }),
              "invalid tangent vector ");
    // The refused tangent (-1, 1, 0) is exactly the chord from (1, 0, 0) to (0, 1, 0). Neither the
    // coordinates nor the ownership of the point may change on that path.
    EXPECT_TRUE(near(*first, Point(1, 0, 0)));
}

// The last argument only picks the plane and the side to turn to. Its distance does not matter:
// (0, 5, 0) lies far off the unit circle, yet the arc ends at (0, 1, 0), and (0, -5, 0) turns the
// same angle the other way.
TEST(SingleArc, CentreAndAngleConstruction)
{
    const SingleArc arc(Point(1, 0, 0), Point(0, 0, 0), arcPi / 2, Point(0, 5, 0));
    EXPECT_TRUE(near(*arc.lastPoint(), Point(0, 1, 0)));
    EXPECT_TRUE(near(arc.normal(), Vector(0, 0, 1)));
    const SingleArc clockwise(Point(1, 0, 0), Point(0, 0, 0), arcPi / 2, Point(0, -5, 0));
    EXPECT_TRUE(near(*clockwise.lastPoint(), Point(0, -1, 0)));
    // Start, centre and (3, 0, 0) lie on one line, which leaves the plane of the arc open.
    EXPECT_EQ(thrownMessage([] { SingleArc bad(Point(1, 0, 0), Point(0, 0, 0), 1.0, Point(3, 0, 0)); }),
              "plan point or center Point incorrect");
    EXPECT_EQ(thrownMessage([] { SingleArc bad(static_cast<Point*>(nullptr), Point(), 1.0, Point(0, 1, 0)); }),
              "null input Point");
}

TEST(SingleArc, ComplementAngleAndRadiusChanges)
{
    const Point first(1, 0, 0), last(0, 1, 0);
    SingleArc quarter(&first, &last, Vector(-1, 0, 0));
    // The complement keeps both ends and goes round the other side: the normal flips and 90
    // degrees become 270. A third of that is 90 degrees clockwise from (1, 0, 0), which is (0, -1,
    // 0).
    quarter.complement();
    EXPECT_TRUE(near(quarter.normal(), Vector(0, 0, -1)));
    EXPECT_NEAR(quarter.angle(), 1.5 * arcPi, 1e-12);
    EXPECT_TRUE(near(quarter.point(1), last));
    EXPECT_TRUE(near(quarter.point(1.0 / 3.0), Point(0, -1, 0)));

    SingleArc arc = halfCircle();
    // The first point, centre and normal stay; only the last point moves along the circle.
    arc.setAngle(arcPi / 2);
    EXPECT_TRUE(near(*arc.lastPoint(), Point(0, 1, 0)));

    SingleArc wide = halfCircle();
    // Both ends move outwards from the fixed centre, from 1 to 2. A zero radius would drop them
    // onto the centre.
    wide.setRadius(2);
    EXPECT_TRUE(near(*wide.firstPoint(), Point(2, 0, 0)));
    EXPECT_TRUE(near(*wide.lastPoint(), Point(-2, 0, 0)));
    EXPECT_EQ(thrownMessage([&] { wide.setRadius(0); }), "radius is zero");
}

// An end need not lie exactly on the circle. With radius 1, an end that is 0.09 too far out is
// still accepted and one 0.11 too far out is not, so the limit lies between the two.
TEST(SingleArc, DefinitionFollowsTheDistanceOfTheEndsFromTheCentre)
{
    struct Case {
        double extra;
        bool defined;
    };
    for (const Case& c : {Case{0.11, false}, Case{0.09, true}}) {
        SingleArc arc = halfCircle();
        // The last point is then overwritten through its pointer, which tells the arc nothing; a
        // cached answer would hide the change.
        arc.copyCentre(Point(0, 0, 0)); // clears the cached flag
        *arc.lastPoint() = Point(-1 - c.extra, 0, 0);
        EXPECT_EQ(arc.isDefined(), c.defined) << c.extra;
    }
    SingleArc blank(new Point(), new Point(), Point());
    EXPECT_TRUE(blank.isDefined());
    Point f(1, 0, 0), l(-1, 0, 0), m(0, 1, 0);
    SingleArc arc(f, l, m);
    // The new point is 3 from the centre while the radius is 1. In the next case the new first
    // point is the centre itself, at distance 0.
    EXPECT_EQ(thrownMessage([&] { arc.copyLastPoint(Point(-3, 0, 0)); }),
              "incorrect value of last point, arc is not valid");
    SingleArc other(f, l, m);
    EXPECT_EQ(thrownMessage([&] { other.copyFirstPoint(Point(0, 0, 0)); }),
              "incorrect value of first point arc, is not valid");

    // Pointer setters on an arc over shared points.
    Point far(5, 0, 0), onCircle(0, -1, 0);
    SingleArc shared(&f, &l, &m);
    EXPECT_EQ(thrownMessage([&] { shared.setFirstPoint(&far); }), "incorrect value of first point arc, is not valid");
    // Puts a valid first point back after the refused one. With the last point at (0, -1, 0), the
    // anticlockwise way from (1, 0, 0) is 270 degrees.
    shared.setFirstPoint(&f);
    shared.setLastPoint(&onCircle);
    EXPECT_NEAR(shared.angle(), 1.5 * arcPi, 1e-12);
    EXPECT_EQ(thrownMessage([&] { shared.setLastPoint(&far); }), "incorrect value of last point, arc is not valid");
    EXPECT_EQ(thrownMessage([&] { shared.setLastPoint(nullptr); }), " NULL Input Point");
}

TEST(SingleArc, SwitchOffCountsEveryArcAsDefined)
{
    // The switch is global to the process. The answer is kept in a local, and the switch is set
    // back before anything is compared.
    geometry::lineDefinitionCheck = false;
    SingleArc empty;
    const bool defined = empty.isDefined();
    geometry::lineDefinitionCheck = true;
    EXPECT_TRUE(defined);
    EXPECT_FALSE(empty.isDefined());
}

TEST(SingleArc, SubLineDivisionAndParameters)
{
    const SingleArc arc = halfCircle();
    // The parameters are given in falling order, yet the part runs in the direction of the arc,
    // from 0.25 to 0.75, which is half of 180 degrees. The caller owns the returned line.
    std::unique_ptr<geometry::Line> part(arc.subLine(0.75, 0.25));
    auto* sub = dynamic_cast<SingleArc*>(part.get());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(near(*sub->firstPoint(), arc.point(0.25)));
    EXPECT_TRUE(near(*sub->lastPoint(), arc.point(0.75)));
    EXPECT_NEAR(sub->angle(), arcPi / 2, 1e-12);
    // Both parameters lie beyond the end of the arc at 1, and the call reports them as equal
    // although 1.2 and 1.5 differ.
    EXPECT_EQ(thrownMessage([&] { delete arc.subLine(1.2, 1.5); }), "the tow inputs are equal");

    geometry::ParameterPointList divided;
    // The number counts points, not pieces: 3 gives the parameters 0, 0.5 and 1. The points are
    // allocated for the caller, who deletes them.
    arc.dividePoints(3, divided);
    ASSERT_EQ(divided.size(), 3u);
    const Point expected[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(divided[i].first, i * 0.5);
        EXPECT_TRUE(near(*divided[i].second, expected[i]));
        delete divided[i].second;
    }
    // A refused call leaves the list alone. Its points were deleted in the loop above, so only the
    // size may be read here.
    EXPECT_EQ(thrownMessage([&] { arc.dividePoints(1, divided); }), "number of division less than 2");
    EXPECT_TRUE(divided.size() == 3u);

    std::vector<Point*> points;
    // The two lists are joined, sorted and stripped of repeats: 0.5 stands in both, and 0.5 + 1e-7
    // is close enough to count as the same, which leaves three of five.
    const std::vector<double> kept = arc.pointsAtParameters(points, {0, 0.5}, {0.5, 1, 0.5 + 1e-7});
    EXPECT_EQ(kept, (std::vector<double>{0, 0.5, 1}));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(near(*points[1], Point(0, 1, 0)));
    for (Point* p : points)
        delete p;

    std::vector<Point*> merged;
    // Divisions into 3 and 5 points share 0, 0.5 and 1, so only 0.25 and 0.75 are added and five
    // points remain.
    arc.mergedDivisionPoints(merged, 3, 5);
    EXPECT_EQ(merged.size(), 5u);
    for (Point* p : merged)
        delete p;
    EXPECT_EQ(thrownMessage([&] { arc.mergedDivisionPoints(merged, 1, 5); }), "number of division less than 2");
}

TEST(SingleArc, OffsetScaleRotateAndMoves)
{
    const SingleArc arc = halfCircle();
    // A positive offset widens this arc about the same centre, from radius 1 to 2, and keeps its
    // angle. The result is a new curve owned by the caller.
    std::unique_ptr<geometry::Curve> offset(arc.offset(1));
    auto* wider = dynamic_cast<SingleArc*>(offset.get());
    ASSERT_NE(wider, nullptr);
    EXPECT_NEAR(wider->radius(), 2, 1e-12);
    EXPECT_TRUE(near(*wider->centre(), Point(0, 0, 0)));
    EXPECT_NEAR(wider->angle(), arcPi, 1e-12);
    EXPECT_TRUE(near(wider->point(0.5), Point(0, 2, 0)));

    SingleArc scaled = halfCircle();
    // Distances from (1, 0, 0) double: the last point goes from 2 to 4 away, to x = -3, and the
    // centre from 1 to 2 away, to x = -1.
    scaled.scale(Point(1, 0, 0), 2.0);
    EXPECT_TRUE(near(*scaled.lastPoint(), Point(-3, 0, 0)));
    EXPECT_TRUE(near(*scaled.centre(), Point(-1, 0, 0)));
    EXPECT_NEAR(scaled.radius(), 2, 1e-12);
    EXPECT_TRUE(near(scaled.normal(), Vector(0, 0, 1)));
    EXPECT_EQ(thrownMessage([&] { scaled.scale(Point(), 0.0); }), "factor is Zero");

    SingleArc turned = halfCircle();
    turned.rotate(Point(0, 0, 0), Vector(0, 0, 1), arcPi / 2);
    EXPECT_TRUE(near(*turned.firstPoint(), Point(0, 1, 0)));
    EXPECT_TRUE(near(turned.point(0.5), Point(-1, 0, 0)));

    SingleArc moved = halfCircle();
    // Moving an end keeps the centre and the angle but takes the radius and direction from the new
    // point. (0, 2, 0) gives radius 2 and sends the other end to (0, -2, 0).
    moved.moveFirstPoint(Point(0, 2, 0));
    EXPECT_TRUE(near(*moved.lastPoint(), Point(0, -2, 0)));
    // A point on the centre gives no direction and no radius.
    EXPECT_EQ(thrownMessage([&] { moved.moveFirstPoint(Point(0, 0, 0)); }), "first Point equals the center");
    moved.moveLastPoint(Point(1, 0, 0));
    EXPECT_TRUE(near(*moved.firstPoint(), Point(-1, 0, 0)));
    EXPECT_EQ(thrownMessage([&] { moved.moveLastPoint(Point(0, 0, 0)); }), "last Point equals the center");
}

TEST(SingleArc, TangentSetters)
{
    SingleArc arc = halfCircle();
    // The ends stay, so a start tangent pointing down turns the upper half circle into the lower
    // one.
    arc.setFirstTangent(Vector(0, -1, 0));
    EXPECT_TRUE(near(arc.normal(), Vector(0, 0, -1)));
    EXPECT_TRUE(near(arc.point(0.5), Point(0, -1, 0)));
    // Arriving at (-1, 0, 0) while heading down is only possible from above, so this call brings
    // the upper half circle back.
    arc.setLastTangent(Vector(0, -1, 0));
    EXPECT_TRUE(near(arc.lastTangent(), Vector(0, -1, 0)));
    EXPECT_TRUE(near(*arc.firstPoint(), Point(1, 0, 0)));
    EXPECT_TRUE(near(arc.point(0.5), Point(0, 1, 0)));
    // The chord runs along x, so both refused tangents lie along it and fit no arc.
    EXPECT_EQ(thrownMessage([&] { arc.setFirstTangent(Vector(1, 0, 0)); }), "Invalid tangent vector");
    EXPECT_EQ(thrownMessage([&] { arc.setLastTangent(Vector(-1, 0, 0)); }), "Invalid tangent vector");
}

TEST(SingleArc, SpanAndRise)
{
    SingleArc arc(Point(0, 0, 0), Point(4, 0, 0), Point(2, 1, 0));
    // The flag tells which end stays: true keeps the first point, so the last goes to x = 10.
    arc.setSpanAndRise(10, 2, true);
    EXPECT_TRUE(near(*arc.firstPoint(), Point(0, 0, 0)));
    EXPECT_TRUE(near(*arc.lastPoint(), Point(10, 0, 0)));
    EXPECT_TRUE(near(arc.point(0.5), Point(5, 2, 0)));
    // With false the last point stays at x = 10, so a span of 4 puts the first at 6 and the top at
    // (8, 1, 0).
    arc.setSpanAndRise(4, 1, false);
    EXPECT_TRUE(near(*arc.firstPoint(), Point(6, 0, 0)));
    EXPECT_TRUE(near(arc.point(0.5), Point(8, 1, 0)));
}

TEST(SingleArc, EqualityAndCopies)
{
    const SingleArc a = halfCircle();
    SingleArc b = halfCircle();
    EXPECT_TRUE(a == b);
    // Equality has no tolerance wide enough to swallow this: a difference of 1e-12 in the angle
    // already makes the arcs unequal.
    b.setAngle(b.angle() + 1e-12);
    EXPECT_FALSE(a == b);

    const SingleArc copy(&a);
    EXPECT_TRUE(copy == a);
    EXPECT_NE(copy.firstPoint(), a.firstPoint());
    EXPECT_EQ(thrownMessage([] { SingleArc c(static_cast<const SingleArc*>(nullptr)); }), " NULL Input SingleArc");

    // A straight line's end points replace the arc's; an undefined line throws.
    SingleArc target = halfCircle();
    geometry::StraightLine line(Point(0, 0, 0), Point(2, 0, 0));
    // The ends are replaced without a check against the old circle, unlike in copyLastPoint, so
    // only the end point is compared here.
    target.assign(line);
    EXPECT_TRUE(near(*target.lastPoint(), Point(2, 0, 0)));
    geometry::StraightLine empty;
    EXPECT_EQ(thrownMessage([&] { target.assign(empty); }), " NULL Input Point");
}

// ---------------------------------------------------------------------------
// Intersections and proximity

TEST(SingleArc, IntersectArcTable)
{
    // Two unit circles with centres 1 apart cross at x = 0.5, where y is the root of 1 - 0.25.
    const double h = std::sqrt(3.0) / 2;
    struct Case {
        const char* name;
        Point cA;
        double rA;
        Point cB;
        double rB;
        int result;
        Point p1, p2;
    };
    // The result is the number of points found, and (9, 9, 9) marks an output that must stay
    // untouched. For the inner crossings, x = (1 + 0.25 - 1.44) / (2 * 0.5) = -0.19 and y squared
    // is 1 - 0.0361 = 0.9639.
    const Case cases[] = {
        {"two crossings", {0, 0, 0}, 1, {1, 0, 0}, 1, 2, {0.5, h, 0}, {0.5, -h, 0}},
        {"outer touch", {0, 0, 0}, 1, {2, 0, 0}, 1, 1, {1, 0, 0}, {9, 9, 9}},
        {"apart", {0, 0, 0}, 1, {3, 0, 0}, 1, 0, {9, 9, 9}, {9, 9, 9}},
        {"inner touch", {0, 0, 0}, 2, {1, 0, 0}, 1, 1, {2, 0, 0}, {9, 9, 9}},
        {"inside", {0, 0, 0}, 3, {1, 0, 0}, 1, 0, {9, 9, 9}, {9, 9, 9}},
        {"inner crossings", {0, 0, 0}, 1, {0.5, 0, 0}, 1.2, 2, {-0.19, -std::sqrt(0.9639), 0},
         {-0.19, std::sqrt(0.9639), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each arc covers 270 degrees and leaves out the quarter between (0, -r) and (r, 0). The
        // crossing (0.5, -h) lies in that gap of the first arc and is still expected, so
        // intersectArc works on whole circles.
        const SingleArc a(c.cA + Vector(c.rA, 0, 0), c.cA + Vector(0, -c.rA, 0), c.cA + Vector(-c.rA, 0, 0));
        const SingleArc b(c.cB + Vector(c.rB, 0, 0), c.cB + Vector(0, -c.rB, 0), c.cB + Vector(-c.rB, 0, 0));
        unsigned char flag = 7;
        Point p1(9, 9, 9), p2(9, 9, 9);
        EXPECT_EQ(a.intersectArc(b, flag, p1, p2), c.result);
        EXPECT_EQ(flag, 7); // written only for the same or other-plane cases
        EXPECT_TRUE(near(p1, c.p1));
        EXPECT_TRUE(near(p2, c.p2));
    }
}

TEST(SingleArc, IntersectArcSameCircleAndOtherPlane)
{
    const SingleArc a = halfCircle();
    unsigned char flag = 9;
    Point p1, p2;
    // The same circle with the same normal gives 3, in the result and in the flag.
    EXPECT_EQ(a.intersectArc(a, flag, p1, p2), 3);
    EXPECT_EQ(flag, 3);
    // This arc lies on the same circle but runs clockwise. Its opposite normal is enough to make
    // it count as another plane: -1, with the flag at 0.
    const SingleArc clockwise(Point(1, 0, 0), Vector(0, -1, 0), Point(-1, 0, 0));
    EXPECT_EQ(a.intersectArc(clockwise, flag, p1, p2), -1);
    EXPECT_EQ(flag, 0);
    SingleArc undefined;
    EXPECT_EQ(thrownMessage([&] { a.intersectArc(undefined, flag, p1, p2); }), "the SingleArc is invalid");
}

TEST(SingleArc, IntersectLineTable)
{
    const double s = std::sqrt(0.75);
    struct Case {
        const char* name;
        Point a, b;
        int result;
        Point p1, p2;
    };
    // Line and arc are both taken beyond their ends: the line from (0, -3, 0) to (0, -2, 0) meets
    // the circle at (0, -1, 0), off the half circle, and at (0, 1, 0). Crossings come in the
    // direction of the line, so reversing the chord swaps them. A line piercing the plane counts
    // only if it does so on the circle.
    const Case cases[] = {
        {"chord", {-2, 0.5, 0}, {2, 0.5, 0}, 2, {-s, 0.5, 0}, {s, 0.5, 0}},
        {"reversed chord", {2, 0.5, 0}, {-2, 0.5, 0}, 2, {s, 0.5, 0}, {-s, 0.5, 0}},
        {"through the centre", {0, -3, 0}, {0, -2, 0}, 2, {0, -1, 0}, {0, 1, 0}},
        {"starting at the foot", {0, 0.5, 0}, {2, 0.5, 0}, 2, {-s, 0.5, 0}, {s, 0.5, 0}},
        {"tangent", {-2, 1, 0}, {2, 1, 0}, 1, {0, 1, 0}, {9, 9, 9}},
        {"miss", {-2, 2, 0}, {2, 2, 0}, 0, {9, 9, 9}, {9, 9, 9}},
        {"other plane", {-2, 0.5, 1}, {2, 0.5, 1}, 0, {9, 9, 9}, {9, 9, 9}},
        {"across the plane at the centre", {0, 0, -1}, {0, 0, 1}, 0, {9, 9, 9}, {9, 9, 9}},
        {"across the plane on the circle", {1, 0, -1}, {1, 0, 1}, 1, {1, 0, 0}, {9, 9, 9}},
    };
    const SingleArc arc = halfCircle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const geometry::StraightLine line(c.a, c.b);
        Point p1(9, 9, 9), p2(9, 9, 9);
        EXPECT_EQ(arc.intersectLine(line, p1, p2), c.result);
        EXPECT_TRUE(near(p1, c.p1));
        EXPECT_TRUE(near(p2, c.p2));
    }
}

TEST(SingleArc, DistanceAndParameterOfPoints)
{
    const SingleArc arc = halfCircle();
    struct Case {
        Point p;
        double distance;
        Point foot;
        bool on;
        double t;
    };
    // The foot is sought on the whole circle. For (3, 0, 4) the gap is 2 in the plane and 4 in
    // height, hence the root of 20. A point on the axis is equally far from the whole circle, and
    // its foot is the centre.
    const Case cases[] = {
        {{0, 1, 0}, 0, {0, 1, 0}, true, 0.5},
        {{0, -1, 0}, 0, {0, -1, 0}, true, 1.5},
        {{1, 0, 0}, 0, {1, 0, 0}, true, 0},
        {{0, 2, 0}, 1, {0, 1, 0}, false, -7},
        {{0, 0, 1}, std::sqrt(2.0), {0, 0, 0}, false, -7},
        {{3, 0, 4}, std::sqrt(20.0), {1, 0, 0}, false, -7},
    };
    for (const Case& c : cases) {
        Point foot(9, 9, 9);
        EXPECT_NEAR(arc.distance(c.p, foot), c.distance, 1e-12);
        EXPECT_TRUE(near(foot, c.foot));
        // The parameter may pass 1: (0, -1, 0) is 270 degrees along an arc of 180, so t is 1.5.
        // For a point off the circle, t keeps its old value.
        double t = -7;
        EXPECT_EQ(arc.parameterOf(c.p, t), c.on);
        EXPECT_NEAR(t, c.t, 1e-12);
    }
}

TEST(SingleArc, RadiusCrossings)
{
    // The quarter arc of radius 2 about the origin and the unit half circle
    // about the origin: the first radius line of the big arc meets the small one.
    const SingleArc big(Point(0, 2, 0), Point(-2, 0, 0), Point(-std::sqrt(2.0), std::sqrt(2.0), 0));
    const SingleArc small = halfCircle();
    Point p;
    double t = -1;
    // Unlike intersectLine, this keeps to the extent of the small arc: the radius line x = 0 also
    // meets its circle at (0, -1, 0), which is not on the half circle. t is the parameter on the
    // small arc.
    EXPECT_TRUE(big.intersectFirstRadius(small, p, t));
    EXPECT_TRUE(near(p, Point(0, 1, 0)));
    EXPECT_NEAR(t, 0.5, 1e-12);
    EXPECT_TRUE(big.intersectLastRadius(small, p, t));
    EXPECT_TRUE(near(p, Point(-1, 0, 0)));
    EXPECT_NEAR(t, 1.0, 1e-12);
    // The radius line at (2, 0) runs along the circle's diameter; only (1, 0) lies on the half circle.
    const SingleArc right(Point(2, 0, 0), Point(0, 2, 0), Point(std::sqrt(2.0), std::sqrt(2.0), 0));
    EXPECT_TRUE(right.intersectFirstRadius(small, p, t));
    EXPECT_TRUE(near(p, Point(1, 0, 0)));
    // The first crossing (0, -1) lies beyond the half circle's end; the second is taken.
    const SingleArc below(Point(0, -2, 0), Point(2, 0, 0), Point(std::sqrt(2.0), -std::sqrt(2.0), 0));
    EXPECT_TRUE(below.intersectFirstRadius(small, p, t));
    EXPECT_TRUE(near(p, Point(0, 1, 0)));
    // A unit half circle about (10, 0, 0) never comes near the line x = 0, so the call fails and
    // must leave p as it was.
    const SingleArc far(Point(11, 0, 0), Point(9, 0, 0), Point(10, 1, 0));
    p = Point(9, 9, 9);
    EXPECT_FALSE(big.intersectFirstRadius(far, p, t));
    EXPECT_TRUE(near(p, Point(9, 9, 9)));
}

TEST(SingleArc, MissingCentreComesFromTheMiddlePoint)
{
    SingleArc arc(Point(3, 2, 0), Point(-1, 2, 0), Point(1, 4, 0));
    // Clears the centre only. The next call to centre() works it out again from the three stored
    // points, giving (1, 2, 0), which is 2 from each of them.
    arc.setCentre(nullptr);
    ASSERT_NE(arc.centre(), nullptr);
    EXPECT_TRUE(near(*arc.centre(), Point(1, 2, 0)));
    EXPECT_TRUE(arc.isDefined());
    EXPECT_NEAR(arc.radius(), 2, 1e-12);

    SingleArc again(Point(3, 2, 0), Point(-1, 2, 0), Point(1, 4, 0));
    again.setCentre(nullptr);
    EXPECT_TRUE(again.isDefined()); // rebuilds the centre on the way
    EXPECT_TRUE(near(again.point(0.5), Point(1, 4, 0)));
}

TEST(SingleArc, CopyOfAnUndefinedArcKeepsOnlyItsPoints)
{
    SingleArc source(Point(0, 0, 0), Point(2, 0, 0), Point(1, 0, 0)); // collinear: no points at all
    const SingleArc copy(&source);
    // There was nothing to copy, so the pointers stay null and the copy is undefined as well.
    EXPECT_EQ(copy.firstPoint(), nullptr);
    EXPECT_FALSE(copy.isDefined());

    // This arc is undefined too but does have end points, and those must reach the copy.
    SingleArc blank(new Point(1, 0, 0), new Point(5, 0, 0), Point());
    const SingleArc blankCopy(&blank);
    ASSERT_NE(blankCopy.firstPoint(), nullptr);
    EXPECT_TRUE(near(*blankCopy.lastPoint(), Point(5, 0, 0)));
    EXPECT_FALSE(blankCopy.isDefined());
}

// With the check off, isDefined() accepts even an empty arc, so the methods themselves must notice
// the absent points and throw. setAngle is called unguarded because it is expected to return
// quietly.
TEST(SingleArc, IncompleteArcsReadWithTheCheckOffDoNotCrash)
{
    SingleArc empty;
    geometry::lineDefinitionCheck = false;
    empty.setAngle(1.5);
    // The messages are only collected here and compared after the switch is back on.
    const std::string point = thrownMessage([&] { empty.point(0.5); });
    const std::string length = thrownMessage([&] { empty.length(); });
    const std::string moved = thrownMessage([&] { empty.translate(Vector(1, 0, 0)); });
    geometry::lineDefinitionCheck = true;
    EXPECT_EQ(point, "the SingleArc is invalid");
    EXPECT_EQ(length, "the SingleArc is invalid");
    EXPECT_EQ(moved, "the SingleArc is invalid");
}
