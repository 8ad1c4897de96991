// Spatial values: a grid of values is one, so that what refers to spatial
// values can refer to a grid; copies go where their maker puts them.
#include "kernelObj/SpatialValues.h"
#include "obj/GridValues.h"

#include <gtest/gtest.h>

namespace {

TEST(SpatialValues, AGridIsSpatialValuesAndCopiesHaveNoParent)
{
    clf::GridValues grid(true, 2.0);
    EXPECT_NE(dynamic_cast<clf::SpatialValues*>(&grid), nullptr);
    EXPECT_EQ(grid.className().toQString(), QStringLiteral("clf::GridValues"));

    clf::SpatialValues holder;
    clf::SpatialValues values;
    values.setParent(&holder);
    const clf::SpatialValues copy(values);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.className().toQString(), QStringLiteral("clf::SpatialValues"));
}

} // namespace
