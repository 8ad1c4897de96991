/*
 * Runs the segment proximity solver and the linear system solver on cases with known answers.
 * compute comes first and returns whether it succeeded; solution() then gives one parameter per
 * segment and distance() the gap between the closest points.
 */
#include "GeometryTestSupport.h"

#include "geometry/NMatrix.h"
#include "geometry/ProximityLineSegLineSeg.h"
#include "geometry/StraightLine.h"

#include <cmath>

using geometry::Point;
using geometry::StraightLine;
using namespace geometryTest;

TEST(ProximitySolver, ClosestPointsOfSegmentPairs)
{
    // x0 and x1 are fractions along a1 to a2 and b1 to b2. In the third case the nearest point is
    // x = 1 on a segment of length 4, so x0 = 0.25, and the gap (0, 1, 2) gives sqrt(5).
    struct Case { Point a1, a2, b1, b2; double x0, x1, distance; };
    const Case cases[] = {
        {Point(0, 0, 0), Point(2, 0, 0), Point(1, -1, 0), Point(1, 1, 0), 0.5, 0.5, 0.0},
        {Point(0, 0, 0), Point(1, 0, 0), Point(2, 1, 0), Point(3, 1, 0), 1.0, 0.0, std::sqrt(2.0)},
        {Point(0, 0, 0), Point(4, 0, 0), Point(1, 1, 2), Point(1, 3, 2), 0.25, 0.0, std::sqrt(5.0)},
        {Point(0, 0, 0), Point(1, 0, 0), Point(3, 1, 0), Point(2, 1, 0), 1.0, 1.0, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        geometry::ProximityLineSegLineSeg solver;
        ASSERT_TRUE(solver.compute(StraightLine(c.a1, c.a2), StraightLine(c.b1, c.b2))) << c.b1 << c.b2;
        EXPECT_NEAR(solver.solution()[0], c.x0, 1e-9) << c.b1 << c.b2;
        EXPECT_NEAR(solver.solution()[1], c.x1, 1e-9) << c.b1 << c.b2;
        EXPECT_NEAR(solver.distance(), c.distance, 1e-9) << c.b1 << c.b2;
    }
}

TEST(ProximitySolver, ParallelSegmentsStillGiveTheirDistance)
{
    geometry::ProximityLineSegLineSeg solver;
    ASSERT_TRUE(solver.compute(StraightLine(Point(0, 0, 0), Point(1, 0, 0)),
                               StraightLine(Point(0, 1, 0), Point(1, 1, 0))));
    // Facing parallel segments have no unique closest pair, so only the distance is fixed; the
    // parameters just have to stay within 0 to 1.
    EXPECT_NEAR(solver.distance(), 1.0, 1e-6);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(solver.solution()[i], -1e-6);
        EXPECT_LE(solver.solution()[i], 1 + 1e-6);
    }
}

TEST(ProximitySolver, BadSegmentsNeverLoop)
{
    const double notANumber = std::nan("");
    // One solver serves all the calls, so a failed solve must not spoil the next.
    geometry::ProximityLineSegLineSeg solver;
    EXPECT_FALSE(solver.compute(StraightLine(), StraightLine(Point(0, 0, 0), Point(1, 0, 0))));
    // A zero-length segment against a real one: the end point's distance.
    solver.compute(StraightLine(Point(2, 2, 0), Point(2, 2, 0)), StraightLine(Point(0, 0, 0), Point(4, 0, 0)));
    EXPECT_NEAR(solver.distance(), 2.0, 1e-6);
    // Not-a-number coordinates end the solve with a failure, not a hang.
    EXPECT_FALSE(solver.compute(StraightLine(Point(notANumber, 0, 0), Point(1, 0, 0)),
                                StraightLine(Point(0, 1, 0), Point(1, 1, 0))));
    EXPECT_EQ(solver.constraintValue(7, solver.solution()), 0.0);
}

TEST(ProximitySolver, LinearSystemFloorsTinyPivots)
{
    geometry::NMatrix a(2, 2);
    geometry::NMatrix work(2, 3);
    a.row(0)[0] = 2;
    a.row(0)[1] = 1;
    a.row(1)[0] = 1;
    a.row(1)[1] = 3;
    const double b[2] = {3, 5};
    double x[2] = {0, 0};
    EXPECT_TRUE(geometry::solveLinearSystem(x, work.rows(), a.rows(), b, 2, 1e-12));
    EXPECT_NEAR(x[0], 0.8, 1e-12);
    EXPECT_NEAR(x[1], 1.4, 1e-12);

    // Subtracting the first row from this one leaves a second pivot of about 1e-14, below the
    // 1e-12 limit passed in, so the solver must return false.
    a.row(1)[0] = 2;
    a.row(1)[1] = 1 + 1e-14; // nearly singular
    // Starting from NaN shows that x is overwritten with finite values even when the solve reports
    // failure.
    x[0] = x[1] = std::nan("");
    EXPECT_FALSE(geometry::solveLinearSystem(x, work.rows(), a.rows(), b, 2, 1e-12));
    EXPECT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]));
    EXPECT_EQ(geometry::maxAbsolute(a.rows(), 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(geometry::maxAbsolute(a.rows(), 2, 2), 2.0);
}
