// The bilinear grid function: values between the points and just beyond
// the edge, exact line integrals with their moments in both directions,
// reversed spacings, and geometry it cannot use.
#include "obj/SpatialFunctionBilinearGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using clf::SpatialFunctionBilinearGrid;
using Table = std::vector<std::vector<double>>;

// 1 on row 0 (y = 0), 3 on row 1 (y = -1), in both columns.
SpatialFunctionBilinearGrid twoByTwo()
{
    // The table is indexed by column, then row, so each inner list runs along y. The spacing of -1
    // puts row 1 below row 0.
    return SpatialFunctionBilinearGrid(Table{{1, 3}, {1, 3}}, 2, 2, 0, 0, 1, -1);
}

TEST(SpatialFunctionBilinearGrid, ValuesInsideAndBeyondTheEdge)
{
    const SpatialFunctionBilinearGrid f = twoByTwo();
    ASSERT_TRUE(f.isBuilt());
    EXPECT_EQ(f.minY(), -1.0);
    EXPECT_EQ(f.maxY(), 0.0);
    // Halfway between the rows the value is (1 + 3) / 2 = 2. A point 5e-7 past the edge still gets
    // the edge's value, while one 1e-5 past it gets 0.
    const struct {
        double x, y, value;
    } cases[] = {{0.5, -0.5, 2}, {0.5, 0, 1}, {0.5, -1, 3}, {2, 0, 0}, {1 + 5e-7, -0.5, 2}, {1 + 1e-5, -0.5, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(f.value(c.x, c.y, 0), c.value, 1e-12) << c.x << ", " << c.y;
    EXPECT_DOUBLE_EQ(SpatialFunctionBilinearGrid(Table{{0, 0}, {0, 0}}, 2, 2, 0, 0, 0.5, -2).resolution(), 0.1);
}

TEST(SpatialFunctionBilinearGrid, LineIntegralAndMomentBothWays)
{
    // f = 2 + x on 3 x 2 points from (0, 0).
    const SpatialFunctionBilinearGrid f(Table{{2, 2}, {3, 3}, {4, 4}}, 3, 2, 0, 0, 1, 1);
    // The integral of 2 + x from 0 to 2 is 4 + 2 = 6. The moment is taken about the segment's
    // middle, with the arm positive towards its end: (2 + x)(x - 1) integrates to 2/3. Swapping
    // the ends turns the arm, so the moment changes sign and the integral does not.
    double integral = 0;
    double moment = 0;
    ASSERT_TRUE(f.lineIntegral(integral, moment, 0, 0.5, 0, 2, 0.5, 0));
    EXPECT_NEAR(integral, 6.0, 1e-12);
    EXPECT_NEAR(moment, 2.0 / 3.0, 1e-12);
    ASSERT_TRUE(f.lineIntegral(integral, moment, 2, 0.5, 0, 0, 0.5, 0));
    EXPECT_NEAR(integral, 6.0, 1e-12);
    EXPECT_NEAR(moment, -2.0 / 3.0, 1e-12);
    // An end outside by less than the tolerance is still outside.
    integral = moment = 5;
    // Both results were set to 5 first, so the zeros below show that they are overwritten even
    // when the line is refused.
    EXPECT_FALSE(f.lineIntegral(integral, moment, 0, 0.5, 0, 2 + 1e-9, 0.5, 0));
    EXPECT_EQ(integral, 0.0);
    EXPECT_EQ(moment, 0.0);
    // A segment of no length inside the grid is a success with integral 0, not a failure.
    EXPECT_TRUE(f.lineIntegral(integral, moment, 1, 0.5, 0, 1, 0.5, 0));
    EXPECT_EQ(integral, 0.0);
}

TEST(SpatialFunctionBilinearGrid, ReversedSpacingEqualsItsMirror)
{
    // Columns given right to left and rows top to bottom describe the same field.
    const Table values{{1, 5, 2}, {7, -3, 4}, {0, 8, 6}};
    // Entry [c][r] moves to [2 - c][2 - r]; the 5 at [0][1], for example, lands at [2][1].
    Table mirrored(3, std::vector<double>(3));
    for (size_t c = 0; c < 3; ++c)
        for (size_t r = 0; r < 3; ++r)
            mirrored[2 - c][2 - r] = values[c][r];
    const SpatialFunctionBilinearGrid plain(values, 3, 3, 0, 0, 1.5, 0.5);
    // The origin moves to the opposite corner, x = 2 * 1.5 = 3 and y = 2 * 0.5 = 1, so that the
    // negative spacings lead back over the same points.
    const SpatialFunctionBilinearGrid reversed(mirrored, 3, 3, 3, 1, -1.5, -0.5);
    for (double x = 0; x <= 3; x += 0.37)
        for (double y = 0; y <= 1; y += 0.13)
            EXPECT_NEAR(plain.value(x, y, 0), reversed.value(x, y, 0), 1e-12) << x << ", " << y;
}

TEST(SpatialFunctionBilinearGrid, DiagonalSegmentsMatchAnExactRuleCellByCell)
{
    const Table values{{1, 5, 2, 0}, {7, -3, 4, 1}, {0, 8, 6, 2}, {3, 3, -1, 9}};
    const SpatialFunctionBilinearGrid f(values, 4, 4, 0.5, 3, 0.7, -0.9);
    // The grid spans x from 0.5 to 2.6 and y from 3 down to 0.3, and the segments must stay inside
    // it or lineIntegral() refuses them. They run both ways, along a column line at x = 1.2, and
    // parallel to the rows.
    const struct {
        double x1, y1, x2, y2;
    } segments[] = {{0.6, 0.4, 2.4, 2.9}, {2.4, 2.9, 0.6, 0.4}, {0.5, 2.8, 2.59, 0.35}, {2.59, 0.35, 0.55, 2.9},
                    {1.2, 0.3, 1.2, 2.9}, {0.5, 1.9, 2.59, 1.9}};
    for (const auto& s : segments) {
        double integral = 0;
        double moment = 0;
        ASSERT_TRUE(f.lineIntegral(integral, moment, s.x1, s.y1, 0, s.x2, s.y2, 0));
        // Cut where the segment crosses grid lines; within a cell the value is
        // quadratic along it, so Simpson's rule is exact there.
        const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
        // Cuts are fractions t of the segment, 0 at its start and 1 at its end.
        std::vector<double> cuts{0.0, 1.0};
        for (int k = 0; k < 4; ++k) {
            const double gx = 0.5 + k * 0.7;
            const double gy = 3 - k * 0.9;
            // A vertical segment crosses no column line, and the division would be by zero. The
            // same holds below for a horizontal one and the rows.
            if (s.x2 != s.x1)
                cuts.push_back((gx - s.x1) / (s.x2 - s.x1));
            if (s.y2 != s.y1)
                cuts.push_back((gy - s.y1) / (s.y2 - s.y1));
        }
        std::sort(cuts.begin(), cuts.end());
        double sum = 0;
        double first = 0;
        const auto at = [&](double t) { return f.value(s.x1 + t * (s.x2 - s.x1), s.y1 + t * (s.y2 - s.y1), 0); };
        for (size_t n = 0; n + 1 < cuts.size(); ++n) {
            // Grid lines beyond the ends give cuts outside 0 to 1. Clamping trims those pieces to
            // the segment, and the test below drops the ones left empty, as well as those between
            // equal cuts.
            const double a = std::max(cuts[n], 0.0);
            const double b = std::min(cuts[n + 1], 1.0);
            if (!(b > a))
                continue;
            const double m = (a + b) / 2;
            // The arm is the distance from the segment's middle. It makes the integrand cubic
            // within a cell, which Simpson's rule still integrates exactly.
            const auto weighted = [&](double t) { return at(t) * (t * length - length / 2); };
            sum += (b - a) / 6 * (at(a) + 4 * at(m) + at(b));
            first += (b - a) / 6 * (weighted(a) + 4 * weighted(m) + weighted(b));
        }
        // The sums were taken over t, so the length turns them into integrals along the segment.
        EXPECT_NEAR(integral, sum * length, 1e-9) << s.x1 << ", " << s.y1;
        EXPECT_NEAR(moment, first * length, 1e-9) << s.x1 << ", " << s.y1;
    }
}

TEST(SpatialFunctionBilinearGrid, UnusableGeometryAnswersZeroAndFalse)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One thing is wrong in each case: a single column, no rows, 1000 columns, a zero spacing in x
    // or in y, an origin that is not a number, or an infinite spacing.
    const struct {
        int nx, ny;
        double x0, dx, dy;
    } cases[] = {{1, 2, 0, 1, 1}, {2, 0, 0, 1, 1}, {1000, 2, 0, 1, 1}, {2, 2, 0, 0, 1},
                 {2, 2, 0, 1, 0}, {2, 2, nan, 1, 1}, {2, 2, 0, INFINITY, 1}};
    for (const auto& c : cases) {
        const SpatialFunctionBilinearGrid f(Table(2, std::vector<double>(2, 1.0)), c.nx, c.ny, c.x0, 0, c.dx, c.dy);
        EXPECT_FALSE(f.isBuilt());
        EXPECT_EQ(f.value(0, 0, 0), 0.0);
        double integral = 0;
        double moment = 0;
        EXPECT_FALSE(f.lineIntegral(integral, moment, 0, 0, 0, 0.5, 0.5, 0));
    }
    // A short table counts the missing points as 0.
    const SpatialFunctionBilinearGrid shortTable(Table{{4}}, 2, 2, 0, 0, 1, 1);
    // At the cell's centre each corner weighs a quarter, so the one given point yields 4 / 4 = 1.
    EXPECT_DOUBLE_EQ(shortTable.value(0.5, 0.5, 0), 1.0);
}

} // namespace
