// Where the solve's frame puts a slab: a box at least its own size from an
// axis is moved to its lower end there, and every coordinate in it comes back
// to the bit; a box nearer the origin keeps its coordinates, so a slab drawn
// from the origin keeps the programme it always had.
#include "ult/SlabFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ult::SlabFrame;

TEST(SlabFrame, MovesABoxOnlyWhenItLiesItsOwnSizeFromTheAxis)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double low;
        double high;
        double base;
    } rows[] = {
        {0.0, 5.0, 0.0},                   // drawn from the origin
        {-1.5, 4.33, 0.0},                 // across it
        {5.0, 10.0, 5.0},                  // exactly its size away
        {4.999, 9.999, 0.0},               // just short of it
        {5.001, 10.001, 5.001},            // just past it
        {-10.0, -5.0, -10.0},              // below the axis, its size away
        {-9.999, -4.999, 0.0},             // just short of it
        {3999998.5, 4000004.33013, 3999998.5},
        {-4000005.0, -3999998.5, -4000005.0},
        {2500000.0, 2500000.0, 2500000.0}, // no extent along the axis
        {7.0, 3.0, 0.0},                   // an empty box
        {-infinity, 5.0, 0.0},
        {std::nan(""), 5.0, 0.0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SlabFrame::baseOf(row.low, row.high), row.base) << row.low << " to " << row.high;
}

TEST(SlabFrame, EveryCoordinateOfAMovedBoxComesBackToTheBit)
{
    // Corners as surveys give them, and the nearest the rule moves.
    const struct {
        double low;
        double high;
    } boxes[] = {{3999998.5, 4000004.33013}, {-4000004.33013, -3999998.5}, {5.0, 10.0}, {-10.0, -5.0},
                 {1e15, 1e15 + 4096.0}};
    for (const auto& box : boxes) {
        const double base = SlabFrame::baseOf(box.low, box.high);
        ASSERT_NE(base, 0.0) << box.low;
        for (int k = 0; k <= 1000; ++k) {
            double x = box.low + (box.high - box.low) * k / 1000.0;
            x = std::fmin(std::fmax(x, box.low), box.high);
            const double moved = x - base;
            EXPECT_EQ(moved + base, x) << x;
            EXPECT_GE(moved, 0.0);
            EXPECT_LE(moved, box.high - box.low);
        }
    }
}

} // namespace
