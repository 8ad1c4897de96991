/*
 * Checks frames built from two directions and an origin: their axes, the conversion of vectors and
 * points between them, and their moves and turns. Conversions write to their first argument and
 * take the frame in which the input is given last, so swapping the two frames reverses the
 * conversion. The transformation between two frames and the arithmetic on its six values are
 * checked at the end.
 */
#include "GeometryTestSupport.h"

#include "geometry/Coordinate.h"
#include "geometry/Transformation.h"

#include <cmath>

using geometry::Coordinate;
using geometry::Point;
using geometry::Vector;

namespace {

// Normalising and turning leave rounding errors, so the components are compared within 1e-12 and
// not exactly.
void expectVector(const Vector& actual, const Vector& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-12);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-12);
    EXPECT_NEAR(actual.z(), expected.z(), 1e-12);
}

TEST(Coordinate, FramesFromTwoDirectionsAreOrthonormalAndRightHanded)
{
    // The second direction is not perpendicular to the first. Taking away its part along x leaves
    // (0, 1, 0), which gives the global axes.
    const Coordinate global(Vector(1, 0, 0), Vector(1, 1, 0), Point(0, 0, 0));
    EXPECT_TRUE(global.isGlobal());
    EXPECT_TRUE(Coordinate().isGlobal());

    // The first direction has length 2 and must come out as a unit axis. The z axis is x cross y:
    // (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    const Coordinate turned(Vector(0, 2, 0), Vector(-1, 0, 0), Point(0, 0, 0));
    EXPECT_FALSE(turned.isGlobal());
    expectVector(turned.xAxis(), Vector(0, 1, 0));
    expectVector(turned.yAxis(), Vector(-1, 0, 0));
    expectVector(turned.zAxis(), Vector(0, 0, 1));

    // Components given in the global frame, seen from the turned one.
    Vector out;
    // Each component is the projection on a turned axis: (1, 0, 0) gives 0 on (0, 1, 0) and -1 on
    // (-1, 0, 0).
    turned.vectorFrom(out, Vector(1, 0, 0), Coordinate());
    expectVector(out, Vector(0, -1, 0));
    // And back: the turned frame's x axis is the global y axis.
    Coordinate().vectorFrom(out, Vector(1, 0, 0), turned);
    expectVector(out, Vector(0, 1, 0));

    // A point converts through the offset of the origins.
    const Coordinate moved(Vector(0, 1, 0), Vector(-1, 0, 0), Point(1, 1, 0));
    Point local;
    // The offset from the origin is (1, 3) - (1, 1) = (0, 2), which is 2 along the local x axis
    // and 0 along the local y axis.
    moved.pointFrom(local, Point(1, 3, 0), Coordinate());
    EXPECT_NEAR(local.x(), 2.0, 1e-12);
    EXPECT_NEAR(local.y(), 0.0, 1e-12);
}

TEST(Coordinate, MovesAndTurnsOnlyForNonZeroArguments)
{
    Coordinate frame;
    frame.translate(Vector(0, 0, 0));
    EXPECT_EQ(frame.origin(), Point(0, 0, 0));
    frame.translate(Vector(1, 2, 0));
    EXPECT_EQ(frame.origin(), Point(1, 2, 0));

    Coordinate turned;
    turned.rotate(Point(0, 0, 0), Vector(0, 0, 1), 0.0);
    expectVector(turned.xAxis(), Vector(1, 0, 0));
    turned.rotate(Point(0, 0, 0), Vector(0, 0, 1), M_PI / 2);
    expectVector(turned.xAxis(), Vector(0, 1, 0));
}

TEST(Coordinate, TransformationBetweenEqualFramesIsZero)
{
    const Coordinate a(Vector(1, 1, 0), Vector(0, 1, 1), Point(3, 4, 5));
    const Coordinate b(Vector(1, 1, 0), Vector(0, 1, 1), Point(3, 4, 5));
    // Starting from nines makes a value that is left unwritten fail the comparison with zero.
    clf::Transformation out(9, 9, 9, 9, 9, 9);
    a.transformationTo(out, b);
    for (double value : {out.x(), out.y(), out.z(), out.rx(), out.ry(), out.rz()})
        EXPECT_NEAR(value, 0.0, 1e-12);
}

TEST(Transformation, ScalingAndAssignmentTakeAllSixValues)
{
    const clf::Transformation doubled = clf::Transformation(1, 2, 3, 0.1, 0.2, 0.3) * 2;
    const double expected[] = {2, 4, 6, 0.2, 0.4, 0.6};
    const double actual[] = {doubled.x(), doubled.y(), doubled.z(), doubled.rx(), doubled.ry(), doubled.rz()};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << i;
    // Built first and assigned afterwards, so that the assignment operator runs and not the copy
    // constructor.
    clf::Transformation copy;
    copy = doubled;
    EXPECT_DOUBLE_EQ(copy.rz(), 0.6);
    EXPECT_DOUBLE_EQ(copy.y(), 4.0);
}

} // namespace
