/*
 * Checks that clf::BoundingBox starts empty, grows to cover the points and boxes given to it, and
 * stops being valid when a limit is undefined. The boxes are plain locals, so the tests share no
 * state and can run in any order.
 */
#include "clfbase/BoundingBox.h"

#include "geometry/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(BoundingBox, EmptyUntilExtended)
{
    clf::BoundingBox box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.isValid());
    EXPECT_FALSE(box.flag());
    // With a minimum of 1e30 and a maximum of -1e30, max minus min gives -2e30, so a size means
    // nothing until isEmpty is false.
    EXPECT_DOUBLE_EQ(box.sizeX(), -2e30);

    box.extend(clf::BoundingBox());
    EXPECT_TRUE(box.isEmpty());

    box.extend(geometry::Point(1, 2, 3));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_TRUE(box.isValid());
    EXPECT_EQ(box.sizeX(), 0.0);
    EXPECT_EQ(box.sizeY(), 0.0);
    EXPECT_EQ(box.sizeZ(), 0.0);
}

TEST(BoundingBox, ExtendsByPointsAndBoxes)
{
    clf::BoundingBox box;
    box.extend(geometry::Point(1, -2, 0));
    box.extend(geometry::Point(-1, 4, 5));
    box.extend(clf::BoundingBox(0, 0, -3, 0.5, 0.5, 0.5));
    EXPECT_EQ(box.minX(), -1.0);
    EXPECT_EQ(box.minY(), -2.0);
    EXPECT_EQ(box.minZ(), -3.0);
    EXPECT_EQ(box.maxX(), 1.0);
    EXPECT_EQ(box.maxY(), 4.0);
    EXPECT_EQ(box.maxZ(), 5.0);
    EXPECT_DOUBLE_EQ(box.sizeX(), 2.0);
    EXPECT_DOUBLE_EQ(box.sizeY(), 6.0);
}

TEST(BoundingBox, ValidOnlyWithDefinedLimits)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double limit;
        bool valid;
    };
    // The other five limits stay ordinary, so the one replaced decides the result.
    for (const Case& c : {Case{0.5, true}, Case{1e30, false}, Case{-1e30, false}, Case{nan, false}, Case{inf, false}}) {
        SCOPED_TRACE(c.limit);
        clf::BoundingBox box(0, 0, 0, 1, 1, 1);
        box.setMaxZ(c.limit);
        EXPECT_EQ(box.isValid(), c.valid);
    }
}

} // namespace
