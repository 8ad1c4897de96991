/*
 * Checks points, vectors and small matrices against results worked out by hand. Most tests build a
 * value, call one operation and compare the outcome with literal numbers, either through pointNear
 * or through the tolerant == of the types themselves. Failure paths are run inside lambdas, so
 * that the text of an exception or of an error line can be compared as data. The comparison
 * tolerance is state shared by the whole process, and the tests that change it do so through a
 * ToleranceScope confined to one block or test.
 */
#include "GeometryTestSupport.h"

#include "clfbase/Numeric.h"
#include "geometry/Point.h"
#include "geometry/StraightLine.h"

#include <cmath>
#include <limits>
#include <sstream>

using geometry::Point;
using geometry::Vector;
using namespace geometryTest;

namespace {

// NaN makes every ordered comparison false, so a test written as "distance > limit" would let it
// through. The cases that use it pin down an explicit answer instead.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// Counts the coordinate-change hook.
class CountingPoint : public Point
{
public:
    using Point::Point;
    void coordinatesChanged() override { ++changes; }
    // Starts at zero with the inherited constructors too, because default member initializers
    // still run. Coordinates set during construction cannot be counted: the override is not active
    // while the Point part is being built.
    int changes = 0;
};

} // namespace

TEST(PointTolerance, ComparisonsFollowTheProcessWideTolerance)
{
    const Point a(1.0, 2.0, 3.0);
    // The two offsets bracket the default tolerance: 0.5e-6 counts as equal and 2e-6 does not.
    // Because < ignores the tolerance, a pair can be equal under == and still be ordered under <.
    const Point halfMicron(1.0 + 0.5e-6, 2.0, 3.0);
    const Point twoMicrons(1.0 + 2e-6, 2.0, 3.0);
    EXPECT_TRUE(a == halfMicron);
    EXPECT_FALSE(a == twoMicrons);
    EXPECT_TRUE(a != twoMicrons);
    EXPECT_TRUE(a < halfMicron); // exact order still separates them
    EXPECT_TRUE(Vector(1, 2, 3) == Vector(1 + 0.5e-6, 2, 3));
    EXPECT_FALSE(Vector(1, 2, 3) == Vector(1, 2 + 2e-6, 3));
    {
        // With the limit at 1e-5 the 2e-6 gap becomes equal. The scope puts the former tolerance
        // back at the closing brace, which the last check of this test relies on.
        ToleranceScope wider(1e-5);
        EXPECT_TRUE(a == twoMicrons);
        EXPECT_TRUE(Vector(1, 2, 3) == Vector(1, 2 + 2e-6, 3));
    }
    {
        // At 1e-7 even the 0.5e-6 gap counts as a difference, so == must read the tolerance at the
        // time of the call.
        ToleranceScope finer(1e-7);
        EXPECT_FALSE(a == halfMicron);
    }
    EXPECT_FALSE(a == twoMicrons);
}

TEST(PointTolerance, EqualCoordinatesAreOrderedByAddress)
{
    // An array is needed here: the language guarantees that element 0 has the lower address,
    // whereas two separate locals have no promised order.
    const Point points[2] = {Point(1, 1, 1), Point(1, 1, 1)};
    EXPECT_TRUE(points[0] < points[1]);
    EXPECT_FALSE(points[1] < points[0]);
}

TEST(PointArithmetic, DivisionByExactZeroThrows)
{
    const Point p(1, 2, 3);
    EXPECT_EQ(thrownMessage([&] { (void)(p / 0.0); }), "Divide By Zero");
    EXPECT_EQ(thrownMessage([&] { (void)(Vector(1, 2, 3) / 0.0); }), "Divide By Zero");
    EXPECT_EQ(thrownMessage([&] { Vector v(1, 2, 3); v /= 0.0; }), "Divide By Zero");
    // The check is for exact zero, not for a tolerance. Dividing by 1e-300 gives at most 3e300,
    // which a double still holds.
    EXPECT_EQ(thrownMessage([&] { (void)(p / 1e-300); }), "");
    EXPECT_TRUE(pointNear(p / 2.0, 0.5, 1, 1.5));
    Vector v(2, 4, 6);
    v /= 2.0;
    EXPECT_EQ(v, Vector(1, 2, 3));
}

TEST(PointArithmetic, NullArgumentsThrowTheirMessages)
{
    Point p(1, 0, 0);
    // Typed null pointers pick the pointer overloads, which sit beside overloads taking
    // references. The expected texts are matched exactly, including their leading spaces and
    // capitals, so rewording a message breaks this test.
    const Point* none = nullptr;
    const Vector* noVector = nullptr;
    Vector out;
    EXPECT_EQ(thrownMessage([&] { Point copy(none); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { Vector v(none, &p); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { p.translate(noVector); }), "NUll inputs");
    EXPECT_EQ(thrownMessage([&] { p.rotateAbout(none, &geometry::unitZ, 1.0); }), "NUll inputs");
    EXPECT_EQ(thrownMessage([&] { p.rotateAboutLine(static_cast<const geometry::Line*>(nullptr), 1.0); }),
              "NUll inputs");
    // A default-built line is not null itself but has no end points, so the failure is reported
    // for a point and carries the other message.
    EXPECT_EQ(thrownMessage([&] { p.rotateAboutLine(geometry::StraightLine(), 1.0); }), " NULL Input Point");
    EXPECT_EQ(thrownMessage([&] { Vector(1, 0, 0).projection(out, noVector); }), " NULL Input vector");
    EXPECT_EQ(thrownMessage([&] { (void)Vector(1, 0, 0).isParallel(noVector); }), " NULL Input vector");
    EXPECT_EQ(thrownMessage([&] { Vector(1, 0, 0).rotate(noVector, 1.0); }), " NULL Input vector");
    EXPECT_EQ(thrownMessage([&] { Vector::applyMatrix(nullptr, geometry::Matrix::identity()); }),
              " NULL Input Vector");
    // A zero factor would collapse every point onto the centre and could not be undone, so it is
    // refused instead of applied.
    EXPECT_EQ(thrownMessage([&] { p.scale(geometry::origin, 0.0); }), "factor is Zero");
    EXPECT_EQ(thrownMessage([&] { Vector v; v[3] = 1.0; }), "Vector index out of range");
}

TEST(PointPosition, PositionOnSegment)
{
    const Point a(0, 0, 0);
    const Point b(0, 1, 0);
    // The codes are 2 for strictly between the ends, 6 for either end, 8 for on the carrier line
    // but beyond an end, and 1 for off the line. A NaN coordinate ends up as 1 and so never looks
    // like a hit.
    struct Case { Point p; int expected; };
    const Case cases[] = {
        {Point(0, 0.5, 0), 2}, {Point(0, 0, 0), 6}, {Point(0, 1, 0), 6},
        {Point(0, 2, 0), 8}, {Point(1, 0.5, 0), 1}, {Point(notANumber, 0.5, 0), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.p.positionOnSegment(a, b), c.expected) << c.p;
}

TEST(PointPosition, BoxTestsAndSide)
{
    // The two box tests differ in two ways. isInBox accepts this point although x is 1e-9 outside,
    // while isInBoxTolerant rejects it; isInBoxTolerant in turn accepts corners given in
    // descending order.
    const Point outside(-1e-9, 0.5, 0);
    EXPECT_TRUE(outside.isInBox(Point(0, 0, 0), Point(1, 1, 0)));
    EXPECT_FALSE(outside.isInBoxTolerant(Point(0, 0, 0), Point(1, 1, 0)));
    EXPECT_TRUE(Point(0.5, 0.5, 0).isInBoxTolerant(Point(1, 1, 0), Point(0, 0, 0)));

    const Vector d(1, 0, 0);
    // Looking along d, 1 means left, 0 means right and 2 means on the line. The line is unbounded,
    // so (5, 0, 0) is on it although d has length 1.
    EXPECT_EQ(Point(0, 1, 0).side(d, geometry::origin), 1);
    EXPECT_EQ(Point(0, -1, 0).side(d, geometry::origin), 0);
    EXPECT_EQ(Point(5, 0, 0).side(d, geometry::origin), 2);

    EXPECT_TRUE(Point(0.5, 0, 0).isOnSegment(Point(0, 0, 0), Point(1, 0, 0), false));
    EXPECT_FALSE(Point(1.5, 0, 0).isOnSegment(Point(0, 0, 0), Point(1, 0, 0), false));
    EXPECT_FALSE(Point(0.5, 0, 1).isOnSegment(Point(0, 0, 0), Point(1, 0, 0), false));
    // The last argument drops z from the comparison: the point one unit above the segment is
    // rejected with false and accepted with true.
    EXPECT_TRUE(Point(0.5, 0, 1).isOnSegment(Point(0, 0, 0), Point(1, 0, 0), true));
    EXPECT_FALSE(Point(0.5, 0, 0).isOnSegment(Point(1, 0, 0), Point(1, 0, 0), false));
}

TEST(PointPosition, DistanceToLine)
{
    const Point p(0, 1, 0);
    EXPECT_DOUBLE_EQ(p.distanceToLine(Point(0, 0, 0), Point(2, 0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(p.distanceToLine(Point(3, 1, 0), Point(3, 1, 0)), 3.0); // coincident ends: to A
    // Negative results are failure signals, not distances: -1 for a line without end points and
    // -1e30 for coordinates that are not finite. Callers must test the sign before using the
    // value.
    EXPECT_DOUBLE_EQ(p.distanceToLine(geometry::StraightLine()), -1.0);
    EXPECT_DOUBLE_EQ(Point(notANumber, 0, 0).distanceToLine(Point(0, 0, 0), Point(1, 1, 0)), -1e30);
    EXPECT_DOUBLE_EQ(Point(infinity, 1, 0).distanceToLine(Point(0, 0, 0), Point(1, 1, 0)), -1e30);
}

TEST(PointPosition, DefinedCoordinates)
{
    EXPECT_TRUE(Point(1, 2, 3).hasDefinedCoordinates());
    // 1e30 is finite but is treated as the mark of an unset coordinate. One bad coordinate out of
    // three is enough to make the point undefined.
    EXPECT_FALSE(Point(1e30, 0, 0).hasDefinedCoordinates());
    EXPECT_FALSE(Point(0, notANumber, 0).hasDefinedCoordinates());
    EXPECT_FALSE(Point(0, 0, -infinity).hasDefinedCoordinates());
}

TEST(PointMotion, RotationsAndTransform)
{
    Point p(1, 0, 0);
    // Positive angles follow the right-hand rule: seen from the tip of the axis the turn is
    // anticlockwise, so x goes to y.
    p.rotate(clf::pi / 2, 0, 0, 1);
    EXPECT_TRUE(pointNear(p, 0, 1, 0));

    Point q(2, 0, 0);
    q.rotate(clf::pi, Point(1, 0, 0), Point(1, 0, 1)); // about the vertical through (1, 0)
    EXPECT_TRUE(pointNear(q, 0, 0, 0));

    Point r(1, 0, 0);
    // The axis line is 5 long, yet the result matches that of a unit axis, so only its direction
    // and position count.
    r.rotateAboutLine(geometry::StraightLine(Point(0, 0, 0), Point(0, 0, 5)), clf::pi / 2);
    EXPECT_TRUE(pointNear(r, 0, 1, 0));

    Point h(1, 0, 0);
    h.rotateHeightAbout(geometry::origin, Vector(0, 1, 0), clf::pi / 2); // only z follows the turn
    EXPECT_TRUE(pointNear(h, 1, 0, -1));

    Vector v(0, 0, 1);
    v.rotate(Vector(1, 0, 0), clf::pi);
    EXPECT_TRUE(pointNear(Point(v.x(), v.y(), v.z()), 0, 0, -1));
    Vector w(1, 2, 3);
    w.rotate(geometry::unitZ, clf::pi);
    EXPECT_TRUE(pointNear(Point(w.x(), w.y(), w.z()), -1, -2, 3));

    Point t(1, 1, 1);
    // The first three arguments translate and the next three scale each axis, so (1, 1, 1) becomes
    // (1, 2, 3).
    t.transform(0, 0, 0, 1, 2, 3, 0, 0, 0);
    EXPECT_TRUE(pointNear(t, 1, 2, 3));
    Vector tv(1, 1, 1);
    tv.transform(5, 5, 5, 1, 2, 3, 0, 0, 0); // vectors ignore the translation
    EXPECT_TRUE(pointNear(Point(tv.x(), tv.y(), tv.z()), 1, 2, 3));

    Point s(3, 0, 0);
    // Scaling acts on the offset from the centre: 1 + 2 * (3 - 1) = 5.
    s.scale(Point(1, 0, 0), 2.0);
    EXPECT_TRUE(pointNear(s, 5, 0, 0));

    Point o(0, 0, 0);
    o.offsetPerpendicular(Vector(1, 0, 0), 1.0); // to the right of the direction
    EXPECT_TRUE(pointNear(o, 0, -1, 0));
}

TEST(PointMotion, PerturbKeepsAPlanPointInPlan)
{
    Point p(1, 1, 0);
    for (int i = 0; i < 20; ++i)
        p.perturb(0.1);
    // Compared exactly, since a plan point must keep z at 0 and not merely near it. The distance
    // bound below is twenty steps of 0.1, with 1e-9 for rounding.
    EXPECT_EQ(p.z(), 0.0);
    EXPECT_LT(p.distance(1, 1, 0), 2.0 + 1e-9);
}

TEST(PointMotion, HookRunsAfterCoordinateChangesOnly)
{
    CountingPoint p(1, 2, 3);
    p.setX(2);
    p.setCoordinates(1, 1, 1);
    p.translate(Vector(1, 0, 0));
    p.rotate(0.5, 0, 0, 1);
    p.scale(geometry::origin, 2.0);
    // The five calls above each notify once. The operators, transform and perturb below change
    // coordinates silently, so code that depends on the hook cannot rely on them.
    EXPECT_EQ(p.changes, 5);
    p += Vector(1, 0, 0);
    // The cast selects the assignment of Point, which replaces the coordinates and leaves the
    // counter alone.
    static_cast<Point&>(p) = Point(0, 0, 0);
    p.transform(1, 0, 0, 1, 1, 1, 0, 0, 0);
    p.perturb(0.1);
    EXPECT_EQ(p.changes, 5);
}

TEST(PointAttached, ListIsDeepCopiedAndSortedByKey)
{
    // These serve only as three distinct addresses; the test neither sets nor reads their values.
    int objects[3];
    Point p;
    // A new point carries no list. attachedListIfAny reports that without creating one, whereas
    // attachedList supplies a list to append to.
    EXPECT_EQ(p.attachedListIfAny(), nullptr);
    p.attachedList().push_back({&objects[0], 3.0});
    p.attachedList().push_back({&objects[1], 1.0});
    p.attachedList().push_back({&objects[2], 2.0});
    // Copied before the sort on purpose: with a shared list, the first entry of the copy would
    // become objects[1].
    Point copy(p);
    p.sortAttached();
    ASSERT_EQ(p.attachedList().size(), 3u);
    EXPECT_EQ(p.attachedList()[0].reference, &objects[1]);
    EXPECT_EQ(p.attachedList()[1].reference, &objects[2]);
    EXPECT_EQ(p.attachedList()[2].reference, &objects[0]);
    EXPECT_EQ(copy.attachedList()[0].reference, &objects[0]); // the copy has its own list

    // Equal keys: an entry already in place stays there.
    Point repeated;
    for (int i = 0; i < 3; ++i)
        repeated.attachedList().push_back({&objects[i], i == 0 ? 2.0 : 1.0});
    repeated.sortAttached();
    // Only the keys of the first two entries are checked, so the order between the two entries
    // with key 1.0 is left open.
    EXPECT_EQ(repeated.attachedList()[0].key, 1.0);
    EXPECT_EQ(repeated.attachedList()[1].key, 1.0);
    EXPECT_EQ(repeated.attachedList()[2].reference, &objects[0]);

    Point assigned(5, 5, 5);
    assigned = Point(1, 1, 1);
    EXPECT_EQ(assigned.attachedListIfAny(), nullptr);
}

TEST(VectorAngles, AnglesAboutAPlaneNormal)
{
    // Angles run from 0 up to 2 pi, anticlockwise as seen from the tip of the normal. Reversing
    // the normal turns pi / 2 into 3 pi / 2; its length, as in (0, 0, 5), has no effect.
    struct Case { Vector a; Vector b; Vector normal; double expected; };
    const Case cases[] = {
        {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), clf::pi / 2},
        {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, -1), 3 * clf::pi / 2},
        {Vector(1, 1, 0), Vector(2, 2, 0), Vector(0, 0, 1), 0.0},
        {Vector(1, 0, 0), Vector(-3, 0, 0), Vector(0, 0, 1), clf::pi},
        {Vector(1, 0, 0), Vector(1, -1, 0), Vector(0, 0, 5), 7 * clf::pi / 4},
    };
    // The bound is strict for the parallel row: a cosine one rounding step below 1 already has an
    // arc cosine near 1.5e-8.
    for (const Case& c : cases)
        EXPECT_NEAR(c.a.angle(c.b, c.normal), c.expected, 1e-12);
    EXPECT_EQ(thrownMessage([] { (void)Vector(0, 0, 0).angle(Vector(1, 0, 0), geometry::unitZ); }),
              "Undefined angle (zero vector)");
    EXPECT_EQ(thrownMessage([] { (void)Vector(1, 0, 0).angle(Vector(0, 0, 1), geometry::unitZ); }),
              "The two vectors are not in the plane defined by the plan vector.");
    EXPECT_EQ(thrownMessage([] { (void)Vector(1, 0, 0).cosAngle(Vector(0, 0, 0)); }),
              "Undefined angle (zero vector)");
    EXPECT_EQ(thrownMessage([] { (void)Vector(1, 0, 0).isPerpendicular(Vector(0, 0, 0)); }),
              "Undefined angle (zero vector)");
    EXPECT_EQ(thrownMessage([] { (void)Vector(0, 0, 0).rotationMatrix(1.0); }), "Undefined angle (zero vector)");
    // Here a zero vector gives 0 instead of the exception that angle and cosAngle raise.
    EXPECT_DOUBLE_EQ(Vector(0, 0, 0).sinAngle(Vector(1, 0, 0)), 0.0);
}

TEST(VectorAngles, NearlyOutOfPlaneWritesAnErrorLineAndAnswers)
{
    // Both vectors lie within ten tolerances of the plan, but their cross product is tilted.
    ToleranceScope coarse(1e-2);
    double angle = 0.0;
    const std::string line =
        errorLineOf([&] { angle = Vector(1, 0, 0.09).angle(Vector(0, 1, 0.09), geometry::unitZ); });
    EXPECT_NE(line.find("clf::Error: The two vectors are not in the plane defined by the plan vector."),
              std::string::npos);
    // The dot product is 0.09 * 0.09 = 0.0081 and both squared lengths are 1.0081, so the answer
    // is the true angle in space, not its projection.
    EXPECT_NEAR(angle, std::acos(0.0081 / 1.0081), 1e-12);
}

TEST(VectorAngles, ParallelTests)
{
    const Vector base(1, 0, 0);
    // The limit of isNearlyParallel lies between 0.0009 and 0.002 radians. isParallel is stricter
    // and rejects both, but accepts opposite directions.
    const Vector closer(std::cos(0.0009), std::sin(0.0009), 0);
    const Vector farther(std::cos(0.002), std::sin(0.002), 0);
    EXPECT_TRUE(base.isNearlyParallel(closer));
    EXPECT_FALSE(base.isNearlyParallel(farther));
    EXPECT_FALSE(base.isParallel(closer));
    EXPECT_FALSE(base.isParallel(farther));
    EXPECT_TRUE(base.isParallel(Vector(-2, 0, 0)));
    EXPECT_TRUE(base.isPerpendicular(Vector(0, 0, 3)));
}

TEST(VectorArithmetic, ProductsLengthsAndRounding)
{
    EXPECT_EQ(Vector::cross(Vector(1, 0, 0), Vector(0, 1, 0)), Vector(0, 0, 1));
    Vector zero;
    // Normalizing a zero vector leaves it zero, with no exception and no NaN from dividing by the
    // length.
    zero.normalize();
    EXPECT_EQ(zero, geometry::zeroVector);
    Vector v(3, 4, 0);
    v.setLength(10);
    EXPECT_EQ(v, Vector(6, 8, 0));
    Vector out;
    Vector(2, 3, 0).projection(out, Vector(5, 0, 0));
    EXPECT_EQ(out, Vector(2, 0, 0));
    // Projecting on a zero vector overwrites out with zero, so the (2, 0, 0) from the previous
    // call must not survive. A null vector would throw instead.
    Vector(2, 3, 0).projection(out, geometry::zeroVector);
    EXPECT_EQ(out, geometry::zeroVector);
    Vector r(1.23456, -1.23456, 0);
    r.round(2);
    EXPECT_EQ(r, Vector(1.23, -1.23, 0));
    // The sign is dropped: 3 / 5 for an x of -3.
    EXPECT_DOUBLE_EQ(Vector(-3, 4, 0).cosX(), 0.6);
    const Vector fromStraightLine(geometry::StraightLine(Point(1, 1, 0), Point(4, 5, 0)));
    EXPECT_EQ(fromStraightLine, Vector(-3, -4, 0)); // first minus last
}

TEST(PointConstruction, SegmentIntersectionAndRayPosition)
{
    const Point o(0, 0, 0);
    // 8 means the segments really cross, here at (1, 1). 16 covers both a segment that stops short
    // and parallel ones, so it does not tell them apart.
    EXPECT_EQ(o.segmentIntersection(Point(2, 2, 0), Point(0, 2, 0), Point(2, 0, 0)), 8);
    EXPECT_EQ(o.segmentIntersection(Point(0.5, 0.5, 0), Point(0, 2, 0), Point(2, 0, 0)), 16);
    EXPECT_EQ(o.segmentIntersection(Point(1, 0, 0), Point(0, 1, 0), Point(1, 1, 0)), 16); // parallel

    struct Case { Point t; Point p; int expected; };
    const Point v(0, 0, 0);
    const Point r(1, 0, 0);
    // The segment between the two points crosses the line of the ray at its start (2) or behind it
    // (1); 4 means the second point lies on the ray, and 8 that both do.
    const Case cases[] = {
        {Point(0, 1, 0), Point(0, -1, 0), 2},
        {Point(0, 1, 0), Point(2, 0, 0), 4},
        {Point(3, 0, 0), Point(2, 0, 0), 8},
        {Point(-1, 1, 0), Point(-1, -1, 0), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.t.rayPosition(c.p, v, r), c.expected) << c.t << c.p;
}

TEST(PointConstruction, WedgeAnglesAndEnds)
{
    const Vector d1(1, 0, 0);
    const Vector d2(0, 1, 0);
    const Point o(0, 0, 0);
    EXPECT_TRUE(Point(1, 1, 0).isInWedge(d1, o, d2, o));
    EXPECT_FALSE(Point(1, -1, 0).isInWedge(d1, o, d2, o));
    EXPECT_TRUE(o.isInWedge(d1, o, d2, o));
    // Parallel directions: between the two lines, or opposite directions.
    EXPECT_TRUE(Point(5, 0.5, 0).isInWedge(d1, o, d1, Point(0, 1, 0)));
    EXPECT_FALSE(Point(5, 2, 0).isInWedge(d1, o, d1, Point(0, 1, 0)));
    EXPECT_FALSE(Point(5, 0.5, 0).isInWedge(d1, o, -d1, Point(0, 1, 0)));
    EXPECT_EQ(thrownMessage([&] { (void)Point(1, 1, 0).isInWedge(geometry::zeroVector, o, d2, o); }),
              "Undefined angle (zero vector)");

    EXPECT_NEAR(o.angleAt(Point(1, 0, 0), Point(0, 1, 0)), clf::pi / 2, 1e-12);
    // A point that coincides with the vertex leaves no direction to measure, which is answered
    // with 1e30 and not with an exception.
    EXPECT_EQ(Point(1, 0, 0).angleAt(Point(1, 0, 0), Point(5, 5, 0)), 1e30);
    EXPECT_NEAR(o.angleAt(Point(1, 0, 0), Point(-1, 1e-9, 0)), clf::pi, 1e-6);

    // Both offsets run along A→B from the foot of the point: to B and to A. A foot at 0 gives 1
    // and 0, a foot at 1 gives 0 and -1. The result is false when the foot falls strictly between
    // the ends.
    double e1 = 5;
    double e2 = 5;
    EXPECT_TRUE(Point(0, 1, 0).distanceToEnds(Point(0, 0, 0), Point(1, 0, 0), e1, e2));
    EXPECT_DOUBLE_EQ(e1, 1.0);
    EXPECT_DOUBLE_EQ(e2, 0.0);
    EXPECT_FALSE(Point(0.5, 1, 0).distanceToEnds(Point(0, 0, 0), Point(1, 0, 0), e1, e2));
    EXPECT_TRUE(Point(1, 1, 0).distanceToEnds(Point(0, 0, 0), Point(1, 0, 0), e1, e2));
    EXPECT_DOUBLE_EQ(e1, 0.0);
    EXPECT_DOUBLE_EQ(e2, -1.0); // the point lies forward of A along A→B
}

TEST(PointConstruction, TrianglePerpendicularAndKeys)
{
    const Point a(0, 0, 0);
    const Point b(2, 0, 0);
    Point right(0, 0, 7);
    // Two angles of 45 degrees on a base of 2 put the apex at x = 1, one unit away; the flag
    // chooses left or right of a→b.
    a.alignOnTriangle(right, a, clf::pi / 4, b, clf::pi / 4, false);
    EXPECT_TRUE(pointNear(right, 1, -1, 7)); // z untouched
    Point left;
    a.alignOnTriangle(left, a, clf::pi / 4, b, clf::pi / 4, true);
    EXPECT_TRUE(pointNear(left, 1, 1, 0));
    // With zero angles both sides lie on the base and have no single crossing, so an error line is
    // written and nothing is thrown.
    Point flat;
    const std::string line = errorLineOf([&] { a.alignOnTriangle(flat, a, 0.0, b, 0.0, false); });
    EXPECT_NE(line.find("alignOnTriangle does not work with zero angles"), std::string::npos);

    CountingPoint perpendicular;
    a.alignPerpendicular(perpendicular, a, 2.0, Point(1, 0, 0), 0.0, false);
    EXPECT_TRUE(pointNear(perpendicular, 0, -2, 0));
    EXPECT_EQ(perpendicular.changes, 1);
    // A zero first offset moves the construction to the other end, where the second offset
    // applies.
    a.alignPerpendicular(perpendicular, a, 0.0, Point(1, 0, 0), 3.0, false);
    EXPECT_TRUE(pointNear(perpendicular, 1, -3, 0)); // at B, still to the right

    // Keys are rounded to six decimals: 0.4e-6 becomes 0 and -0.7e-6 becomes -1e-6. Points that
    // agree after rounding share a key.
    EXPECT_EQ(Point(0.4e-6, -0.7e-6, 1).coordinateKey(), Point(0, -1e-6, 1).coordinateKey());
    EXPECT_EQ(Point(0, 0, 1).coordinateKey(), "0.000000e+00" "0.000000e+00" "1.000000e+00");
    EXPECT_NE(Point(0, 0, 1).coordinateKey(), Point(0, 0, 1.00001).coordinateKey());

    EXPECT_TRUE(pointNear(a.normalPoint(2.0, Point(1, 0, 0), Point(0, 1, 0)), 0, 0, 2));
    // Collinear points span no plane, so there is no normal to follow and the result stays at the
    // origin, which is also a.
    EXPECT_TRUE(pointNear(a.normalPoint(2.0, Point(1, 0, 0), Point(2, 0, 0)), 0, 0, 0));
    EXPECT_DOUBLE_EQ(Point(0, 0, 3).signedDistanceToPlane(Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 0)), 3.0);
    EXPECT_TRUE(pointNear(geometry::midPoint(a, b), 1, 0, 0));
}

TEST(VectorArithmetic, MatrixProductsAndPointText)
{
    const geometry::Matrix a(1, 2, 0, 0, 1, 0, 0, 0, 3);
    // Entry (0, 0) is 1 * 1 + 2 * 2 = 5. The reverse product would give 1 there, so this also
    // fixes the order of multiplication.
    const geometry::Matrix b = a * a.transpose();
    EXPECT_DOUBLE_EQ(b.at(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(b.at(0, 1), 2.0);
    EXPECT_DOUBLE_EQ(b.at(1, 0), 2.0);
    EXPECT_DOUBLE_EQ(b.at(2, 2), 9.0);
    EXPECT_EQ(a * Vector(1, 1, 1), Vector(3, 1, 3));
    Vector v(1, 1, 1);
    Vector::applyMatrix(&v, a);
    EXPECT_EQ(v, Vector(3, 1, 3));
    // A quarter turn about z by the rotation matrix, and a half turn about a tilted axis.
    EXPECT_EQ(geometry::unitZ.rotationMatrix(clf::pi / 2) * Vector(1, 0, 0), Vector(0, 1, 0));
    // A half turn about the diagonal of x and y swaps the two axes. The axis is not of unit
    // length, so it has to be normalized first.
    EXPECT_EQ(Vector(1, 1, 0).rotationMatrix(clf::pi) * Vector(1, 0, 0), Vector(0, 1, 0));
    EXPECT_EQ(Vector(0, 0, 2).rotationMatrix(2 * clf::pi) * Vector(1, 2, 3), Vector(1, 2, 3));

    std::ostringstream text;
    text << Point(1, 2.5, -3);
    EXPECT_EQ(text.str(), "( 1 ,2.5 ,-3 )\n");
}
