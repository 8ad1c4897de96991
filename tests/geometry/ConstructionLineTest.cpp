/*
 * Checks that a line through two points behaves as unbounded when it is crossed or projected on,
 * while a bounded segment still limits a crossing with it. The lines are built from addresses of
 * local points, which are declared first and so outlive them. Results come back through the last
 * argument, and the return value tells whether a crossing was found.
 */
#include "geometry/ConstructionLine.h"
#include "geometry/StraightLine.h"

#include <gtest/gtest.h>

using geometry::ConstructionLine;
using geometry::Point;

namespace {

TEST(ConstructionLine, MeetsAnotherOutsideItsPointsAndRefusesAParallelOne)
{
    Point a(0, 0, 0), b(1, 0, 0), c(5, -1, 0), d(5, 1, 0), e(0, 3, 0), f(1, 3, 0);
    ConstructionLine horizontal(&a, &b), vertical(&c, &d), parallel(&e, &f);
    Point crossing(-1, -1, -1);
    ASSERT_TRUE(horizontal.intersect(vertical, crossing));
    EXPECT_EQ(crossing, Point(5, 0, 0));
    EXPECT_FALSE(horizontal.intersect(parallel, crossing));

    // A straight line decides: the crossing must lie on its segment.
    Point g(5, 1, 0), h(5, 2, 0);
    // The segment runs from y = 1 to y = 2, so the horizontal line would meet only its extension,
    // at (5, 0).
    geometry::StraightLine segment(&g, &h);
    EXPECT_FALSE(horizontal.intersect(segment, crossing));
}

TEST(ConstructionLine, ProjectsAlsoFarBeyondItsPointsAndHasNoLength)
{
    Point a(0, 0, 0), b(1, 0, 0);
    ConstructionLine line(&a, &b);
    Point foot;
    line.projectPoint(Point(3, 4, 0), foot);
    EXPECT_EQ(foot, Point(3, 0, 0));
    EXPECT_EQ(line.length(), 1e30);
    EXPECT_EQ(line.subLine(0, 1), nullptr);
    EXPECT_TRUE(line.isConstructionLine());
    EXPECT_TRUE(line.isDefined());
    EXPECT_DOUBLE_EQ(line.distance(Point(7, -2, 0), foot), 2.0);

    // Two equal points give no direction, and no crash.
    Point same(2, 2, 0);
    ConstructionLine degenerate(&same, &same);
    // The foot is not compared: the call only has to return.
    degenerate.projectPoint(Point(0, 0, 0), foot);
    Point crossing;
    EXPECT_FALSE(degenerate.intersect(line, crossing));
}

} // namespace
