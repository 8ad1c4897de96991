/*
 * Checks Polygon and Triangle on small shapes whose results can be worked out by hand. The
 * boundary tests give an outline to a Polygon, let upperBoundary fill a PolyLine, and compare that
 * line vertex by vertex through samePolygonVertices, which reports the first difference. The
 * Triangle tests set the corners by pointer, so the points must outlive the triangle that uses
 * them.
 */
#include "GeometryTestSupport.h"

#include "geometry/PolyLine.h"
#include "geometry/Polygon.h"
#include "geometry/Triangle.h"

#include <cmath>
#include <vector>

using geometry::Point;
using geometry::PolyLine;
using geometry::Polygon;
using geometry::Triangle;
using namespace geometryTest;

namespace {

::testing::AssertionResult samePolygonVertices(const PolyLine& line, const std::vector<Point>& expected)
{
    std::vector<Point> actual;
    line.points(actual);
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " vertices, expected " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!near(actual[i], expected[i]))
            return ::testing::AssertionFailure() << "vertex " << i << ": " << near(actual[i], expected[i]).message();
    return ::testing::AssertionSuccess();
}

std::vector<Point> reversed(std::vector<Point> points)
{
    return std::vector<Point>(points.rbegin(), points.rend());
}

} // namespace

TEST(Polygon, KeepsCopiesOfItsVertices)
{
    Point given(1, 2, 3);
    Polygon polygon(std::vector<Point>{given});
    polygon.addPoint(Point(4, 5, 6));
    // Changing the source point after construction shows that the polygon does not refer to it:
    // the first vertex must still read x = 1, not 9.
    given.setX(9);
    ASSERT_EQ(polygon.numPoints(), 2);
    EXPECT_TRUE(pointNear(*polygon.points()[0], 1, 2, 3));
    EXPECT_TRUE(pointNear(*polygon.points()[1], 4, 5, 6));
}

TEST(Polygon, UpperBoundaryIsTheChainWithMoreAreaBelowEitherWayRound)
{
    struct Case {
        const char* name;
        std::vector<Point> outline;
        std::vector<Point> upper;
        double area;
    };
    // Each upper chain is listed from left to right, and area is the sum of its trapezoids down to
    // y = 0. For the roof these are 1.5 + 2 + 2 + 1.5 = 7.
    const Case cases[] = {
        {"square: the top edge, from the higher of the two left vertices",
         {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)}, {Point(0, 1), Point(1, 1)}, 1.0},
        {"triangle: the backward chain", {Point(0, 0), Point(2, 0), Point(1, 2)},
         {Point(0, 0), Point(1, 2), Point(2, 0)}, 2.0},
        {"pentagon with a vertical left and right side: ties go to the larger y",
         {Point(0, 0), Point(2, 0), Point(2, 1), Point(1, 2), Point(0, 1)},
         {Point(0, 1), Point(1, 2), Point(2, 1)}, 3.0},
        {"non-convex roof: every vertex on top is kept",
         {Point(0, 0), Point(4, 0), Point(4, 2), Point(3, 1), Point(2, 3), Point(1, 1), Point(0, 2)},
         {Point(0, 2), Point(1, 1), Point(2, 3), Point(3, 1), Point(4, 2)}, 7.0},
    };
    for (const Case& c : cases) {
        for (const bool clockwise : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (clockwise ? ", reversed" : ""));
            // Reversing the vertices flips the winding but not the shape, so both runs must give
            // the same chain in the same order.
            const Polygon polygon(clockwise ? reversed(c.outline) : c.outline);
            PolyLine upper;
            polygon.upperBoundary(upper);
            EXPECT_TRUE(samePolygonVertices(upper, c.upper));
            EXPECT_TRUE(near(upper.areaBelow(), c.area));
        }
    }
}

TEST(Polygon, UpperBoundaryWithoutWidthThrowsAndLeavesTheCallersLine)
{
    const Polygon vertical(std::vector<Point>{Point(1, 0), Point(1, 2), Point(1, 1)});
    const Polygon empty;
    for (const Polygon* polygon : {&vertical, &empty}) {
        // The line starts with two points of its own, so clearing or partly filling it before the
        // throw would show up in the last check.
        PolyLine upper(std::vector<Point>{Point(5, 5), Point(6, 6)});
        EXPECT_EQ(thrownMessage([&] { polygon->upperBoundary(upper); }),
                  "Error in computing area below polyline. Upper line has < 2 points.");
        EXPECT_EQ(thrownCode([&] { polygon->upperBoundary(upper); }), 1016);
        EXPECT_TRUE(samePolygonVertices(upper, {Point(5, 5), Point(6, 6)}));
    }
}

TEST(Triangle, CentroidAreaAndSignedDistance)
{
    Point a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    Triangle triangle;
    EXPECT_TRUE(triangle.flag);
    EXPECT_TRUE(triangle.isTriangle());
    EXPECT_EQ(thrownMessage([&] { (void)triangle.area(); }), " NULL Input Point");
    triangle.p1 = &a;
    triangle.p2 = &b;
    triangle.p3 = &c;

    EXPECT_TRUE(near(triangle.area(), 0.5));
    Point centroid;
    EXPECT_EQ(&triangle.centroid(centroid), &centroid);
    EXPECT_TRUE(pointNear(centroid, 1.0 / 3, 1.0 / 3, 0));
    EXPECT_TRUE(near(triangle.distanceToPlane(Point(0, 0, 2)), 2.0));
    // This point projects outside the triangle, so the distance is to the unbounded plane, signed
    // by the side it lies on.
    EXPECT_TRUE(near(triangle.distanceToPlane(Point(5, 7, -2)), -2.0));
    // Exchanging two corners reverses the normal, so the same point at z = 2 now lies on the
    // negative side.
    triangle.p1 = &b;
    triangle.p2 = &a;
    EXPECT_TRUE(near(triangle.distanceToPlane(Point(0, 0, 2)), -2.0));
}

TEST(Triangle, CollinearCornersHaveZeroAreaNotNaN)
{
    // For the first corners rounding makes Heron's product slightly negative.
    Point corners[][3] = {{Point(0, 0, 0), Point(0.1, 0.1, 0), Point(1, 1, 0)},
                          {Point(0, 0, 0), Point(1, 0, 0), Point(3, 0, 0)}};
    for (auto& c : corners) {
        Triangle triangle;
        triangle.p1 = &c[0];
        triangle.p2 = &c[1];
        triangle.p3 = &c[2];
        // The exact comparison also fails for NaN, which equals nothing. The second corners have
        // sides 1, 2 and 3, so the half perimeter 3 makes one of Heron's factors 0.
        EXPECT_EQ(triangle.area(), 0.0);
    }
}
