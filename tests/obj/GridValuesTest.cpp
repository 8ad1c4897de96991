// The least grid of values: a 2 x 2 grid filled from one value, column by
// column, owned by the grid, and copies that own their own values.
#include "obj/GridValues.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using clf::GridValue;
using clf::GridValues;

// (row, column, value) of each held value, in container order.
std::vector<std::tuple<int, int, double>> held(const GridValues& grid)
{
    std::vector<std::tuple<int, int, double>> values;
    for (int i = 0; i < grid.gridValues()->count(); ++i) {
        const GridValue* value = grid.gridValues()->at(i);
        values.emplace_back(value->rowIndex(), value->columnIndex(), value->value());
    }
    return values;
}

TEST(GridValues, NewGridIsTwoByTwoOfOneValueColumnByColumn)
{
    const GridValues grid(true, 3.5);
    EXPECT_EQ(grid.nx(), 2);
    EXPECT_EQ(grid.ny(), 2);
    EXPECT_EQ(grid.xOrigin(), 0.0);
    EXPECT_EQ(grid.yOrigin(), 0.0);
    EXPECT_EQ(grid.dx(), 1.0);
    EXPECT_EQ(grid.dy(), -1.0);
    EXPECT_EQ(grid.gridValues()->name().toQString(), QStringLiteral("gridValues"));
    // Row r of column c stands at c * ny + r.
    const std::vector<std::tuple<int, int, double>> expected{{0, 0, 3.5}, {1, 0, 3.5}, {0, 1, 3.5}, {1, 1, 3.5}};
    EXPECT_EQ(held(grid), expected);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.gridValues()->at(i)->parent(), &grid);

    EXPECT_EQ(held(GridValues()),
              (std::vector<std::tuple<int, int, double>>{{0, 0, 1.0}, {1, 0, 1.0}, {0, 1, 1.0}, {1, 1, 1.0}}));
    EXPECT_EQ(GridValues(false, 2.0).gridValues()->count(), 0);
}

TEST(GridValues, CopyOwnsItsOwnValues)
{
    auto original = std::make_unique<GridValues>(true, 2.0);
    original->setNx(3);
    original->setNy(1);
    original->setXOrigin(4.0);
    original->setDy(0.5);
    original->gridValues()->at(1)->setValue(7.0);
    const GridValues copy(*original);
    EXPECT_EQ(copy.nx(), 3);
    EXPECT_EQ(copy.ny(), 1);
    EXPECT_EQ(copy.xOrigin(), 4.0);
    EXPECT_EQ(copy.dy(), 0.5);
    EXPECT_EQ(copy.parent(), nullptr);
    const auto values = held(*original);
    // Deleting the original leaves the copy's values whole.
    original.reset();
    EXPECT_EQ(held(copy), values);
    for (int i = 0; i < copy.gridValues()->count(); ++i)
        EXPECT_EQ(copy.gridValues()->at(i)->parent(), &copy);
}

TEST(GridValues, ResetGridDropsTheValuesAndRefills)
{
    GridValues grid(true, 1.0);
    grid.setNx(5);
    grid.gridValues()->add(new GridValue(0, 2, 9.0));
    grid.resetGrid(true, 6.0);
    EXPECT_EQ(grid.nx(), 2);
    EXPECT_EQ(held(grid), (std::vector<std::tuple<int, int, double>>{{0, 0, 6.0}, {1, 0, 6.0}, {0, 1, 6.0}, {1, 1, 6.0}}));
    grid.resetGrid(false, 6.0);
    EXPECT_EQ(grid.gridValues()->count(), 0);
}

} // namespace
