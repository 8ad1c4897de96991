#include "geometry/Point.h"

#include <gtest/gtest.h>

TEST(Point, Smoke)
{
    EXPECT_EQ(geometry::Point(1, 2, 3), geometry::Point(1, 2, 3));
}
