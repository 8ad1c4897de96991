// The snap grid's model: spacings and intervals as stored, the automatic
// extents widened to grid lines, the spacing drawn over large extents and
// the grid node a position snaps to.
#include "clv/viewer/SnapGrid.h"

#include "kernel/FrameworkServices.h"
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

#include <Inventor/SoDB.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// Inventor's database is initialised before each test. One test replaces the static source of the
// imperial setting, which would outlive its grid, so TearDown reinstalls the framework services
// each time.
class SnapGridTest : public ::testing::Test {
protected:
    void SetUp() override { SoDB::init(); }
    void TearDown() override { clf::installFrameworkServices(); }
};

TEST_F(SnapGridTest, WidenedLimitsLieAtLeastOneSpacingBeyondOnWholeMultiples)
{
    struct Row {
        double value, lower, upper;
    };
    // A limit moves to a multiple of the spacing at least one whole spacing away. From 0.5 the
    // multiple 0.4 is just 0.1 off, so the lower limit goes on to 0.2. A value already on a
    // multiple differs by side: 0.0 goes down two spacings to -0.4 but up one to 0.2.
    const Row rows[] = {
        {0.5, 0.2, 0.8}, {-0.5, -0.8, -0.2}, {0.0, -0.4, 0.2}, {0.7, 0.4, 1.0},
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(clv::SnapGrid::widenLower(row.value, 0.2), row.lower, 1e-9) << row.value;
        EXPECT_NEAR(clv::SnapGrid::widenUpper(row.value, 0.2), row.upper, 1e-9) << row.value;
    }
}

TEST_F(SnapGridTest, AutomaticExtentsAreTheBoxWidenedAndFixedExtentsAsSet)
{
    clv::SnapGrid grid;
    grid.setXSpacing(0.2);
    grid.setYSpacing(0.2);
    struct Row {
        clf::BoundingBox box;
        double minimum, maximum;
    };
    const Row rows[] = {
        {clf::BoundingBox(0.5, 0.5, 0, 0.7, 0.7, 0), 0.2, 1.0},
        {clf::BoundingBox(-0.5, -0.5, 0, 0.5, 0.5, 0), -0.8, 0.8},
    };
    // The extents can be set while the grid is fixed, so each row first leaves the automatic state
    // in which the row before it ended. Turning it on again widens the stored box: 0.5 to 0.7
    // becomes 0.2 to 1.0.
    for (const Row& row : rows) {
        grid.setAutoExtents(false);
        grid.setExtents(row.box);
        EXPECT_DOUBLE_EQ(grid.currentExtents().minX(), row.box.minX());
        grid.setAutoExtents(true);
        // Ignored while automatic.
        grid.setMinX(-100.0);
        const clf::BoundingBox extents = grid.currentExtents();
        EXPECT_NEAR(extents.minX(), row.minimum, 1e-9);
        EXPECT_NEAR(extents.minY(), row.minimum, 1e-9);
        EXPECT_NEAR(extents.maxX(), row.maximum, 1e-9);
        EXPECT_NEAR(extents.maxY(), row.maximum, 1e-9);
    }
}

TEST_F(SnapGridTest, StoredValuesAreKeptUsable)
{
    clv::SnapGrid grid;
    // Both 0.05 and -1.0 come back as 0.1, the lower bound of the spacing, while 0.25 lies above
    // it and is kept as given.
    grid.setXSpacing(0.05);
    grid.setYSpacing(-1.0);
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.1);
    EXPECT_DOUBLE_EQ(grid.ySpacing(), 0.1);
    grid.setXSpacing(0.25);
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.25);
    // The spacing is divided by the intervals to place the nodes, so a zero or negative count is
    // stored as 1.
    for (int intervals : {0, -3}) {
        grid.setXIntervals(intervals);
        grid.setYIntervals(intervals);
        EXPECT_EQ(grid.xIntervals(), 1);
        EXPECT_EQ(grid.yIntervals(), 1);
    }
    grid.setXIntervals(7);
    EXPECT_EQ(grid.xIntervals(), 7);
}

TEST_F(SnapGridTest, ImperialAutomaticGridSpacesOneFoot)
{
    clv::SnapGrid grid;
    grid.setAutoExtents(false);
    grid.setXSpacing(0.5);
    clf::UnitTable::setImperialSource([] { return true; });
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.5);
    grid.setAutoExtents(true);
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.3048);
    EXPECT_DOUBLE_EQ(grid.ySpacing(), 0.3048);
    // No setter of the grid is called here, yet the old spacing is back: the foot, 0.3048 m,
    // stands in for the stored 0.5 while the grid is automatic and the units are imperial, and
    // does not overwrite it.
    clf::UnitTable::setImperialSource([] { return false; });
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.5);
}

TEST_F(SnapGridTest, DrawingSpacingWidensBeyondAHundredLines)
{
    struct Row {
        double size, spacing;
        bool imperial;
        double drawn;
    };
    // Size divided by spacing gives the number of lines, and from 100 on the spacing widens: 20.0
    // / 0.2 is 100 and gives 1.0, 19.8 / 0.2 is 99 and stays. 250.0 would still need 250 lines at
    // 1.0, so it goes on to 10.0. A zero or negative size leaves the spacing alone.
    const Row rows[] = {
        {20.0, 0.2, false, 1.0},   {19.8, 0.2, false, 0.2}, {25.0, 0.2, false, 1.0},
        {250.0, 0.2, false, 10.0}, {5.0, 1.0, false, 1.0},  {60.96, 0.3048, true, 0.3048 * 10},
        {0.0, 0.2, false, 0.2},    {-2e30, 0.2, false, 0.2},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(clv::SnapGrid::drawingSpacing(row.size, row.spacing, row.imperial), row.drawn, 1e-9)
            << row.size;

    clv::SnapGrid grid;
    grid.setAutoExtents(false);
    grid.setXSpacing(0.2);
    grid.setYSpacing(0.2);
    grid.setExtents(clf::BoundingBox(0, 0, 0, 25, 19.8, 0));
    EXPECT_DOUBLE_EQ(grid.drawingXSpacing(), 1.0);
    EXPECT_DOUBLE_EQ(grid.drawingYSpacing(), 0.2);
    // Snapping keeps the spacing itself.
    EXPECT_DOUBLE_EQ(grid.xSpacing(), 0.2);
}

TEST_F(SnapGridTest, PositionSnapsToTheNearestNodeCountedFromTheOrigin)
{
    struct Row {
        double value, node;
    };
    // Spacing 0.2 with 4 intervals: nodes every 0.05.
    const Row rows[] = {
        {0.43, 0.45}, {-0.23, -0.25}, {0.51, 0.5}, {0.4, 0.4}, {0.0, 0.0}, {7.012, 7.0}, {-0.19, -0.2},
    };
    for (const Row& row : rows) {
        double node = 99.0;
        ASSERT_TRUE(clv::SnapGrid::nearestNode(row.value, 0.2, 4, node)) << row.value;
        EXPECT_NEAR(node, row.node, 1e-9) << row.value;
    }
}

TEST_F(SnapGridTest, FarOrUndefinedPositionsNeitherHangNorSnap)
{
    const auto start = std::chrono::steady_clock::now();
    double node = 0.0;
    EXPECT_TRUE(clv::SnapGrid::nearestNode(1e15, 0.2, 4, node));
    // Compared as a ratio, because doubles near 1e15 lie 0.125 apart, further than the 0.05
    // between nodes.
    EXPECT_NEAR(node / 1e15, 1.0, 1e-9);
    EXPECT_TRUE(clv::SnapGrid::nearestNode(-3e14, 0.2, 4, node));
    EXPECT_NEAR(node / -3e14, 1.0, 1e-9);
    EXPECT_NEAR(clv::SnapGrid::widenUpper(1e15, 0.2) / 1e15, 1.0, 1e-9);
    EXPECT_NEAR(clv::SnapGrid::widenLower(-1e15, 0.2) / -1e15, 1.0, 1e-9);
    // 1e15 lies 2e16 nodes from the origin, so code that stepped from node to node would not get
    // there within two seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    for (double undefined : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(clv::SnapGrid::nearestNode(undefined, 0.2, 4, node));

    // Extents that are not finite leave the automatic grid where it was.
    clv::SnapGrid grid;
    grid.setAutoExtents(false);
    grid.setExtents(clf::BoundingBox(0.5, 0.5, 0, 0.7, 0.7, 0));
    grid.setXSpacing(0.2);
    grid.setYSpacing(0.2);
    grid.setAutoExtents(true);
    const double before = grid.currentExtents().maxX();
    grid.setAutoExtents(false);
    // The infinite limit is set while the grid is fixed, since the automatic grid ignores the
    // setter. Switching back then finds a box it cannot widen and keeps the maximum worked out
    // before from 0.7.
    grid.setMaxX(std::numeric_limits<double>::infinity());
    grid.setAutoExtents(true);
    EXPECT_DOUBLE_EQ(grid.currentExtents().maxX(), before);
}

} // namespace
