#include "platform/mosek/PointStatus.h"

#include <gtest/gtest.h>

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <vector>

namespace {

// Each column's status is read from its value against its bounds; the
// barrier's flags that were in the bytes (the bounds it kept, the columns it
// fixed) are gone, and every row is basic.
TEST(PointStatus, EachColumnTakesTheStatusOfItsValueAndNoFlagIsLeft)
{
    const double inf = COIN_DBL_MAX;
    struct Case {
        const char* name;
        double lower, upper, value;
        ClpSimplex::Status status;
    };
    const Case cases[] = {
        {"on its lower bound", 0.0, inf, 0.0, ClpSimplex::atLowerBound},
        {"within rounding of its lower bound", 2.0, 5.0, 2.0 + 1e-9, ClpSimplex::atLowerBound},
        {"below its lower bound", 0.0, inf, -1e-3, ClpSimplex::atLowerBound},
        {"on its upper bound", -inf, 3.0, 3.0, ClpSimplex::atUpperBound},
        {"above its upper bound", 0.0, 1.0, 1.5, ClpSimplex::atUpperBound},
        {"between its bounds", 0.0, 1.0, 0.5, ClpSimplex::superBasic},
        {"fixed", 4.0, 4.0, 4.0, ClpSimplex::isFixed},
        {"free at 0", -inf, inf, 0.0, ClpSimplex::isFree},
        {"free elsewhere", -inf, inf, -7.0, ClpSimplex::superBasic},
    };
    const int columns = static_cast<int>(std::size(cases));
    const int rows = 2;
    std::vector<int> rowIndex, columnIndex;
    std::vector<double> values, lower, upper, cost(columns, 1.0);
    for (int j = 0; j < columns; ++j) {
        rowIndex.push_back(j % rows);
        columnIndex.push_back(j);
        values.push_back(1.0);
        lower.push_back(cases[j].lower);
        upper.push_back(cases[j].upper);
    }
    const CoinPackedMatrix matrix(true, rowIndex.data(), columnIndex.data(), values.data(),
                                  static_cast<CoinBigIndex>(values.size()));
    const std::vector<double> rowLower(rows, -inf), rowUpper(rows, inf);
    ClpSimplex model;
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rowLower.data(), rowUpper.data());
    model.createStatus();
    // What a barrier leaves: its bits for fixed, flagged, fixed or free, and the bounds kept.
    std::fill(model.statusArray(), model.statusArray() + rows + columns, static_cast<unsigned char>(31));
    for (int j = 0; j < columns; ++j)
        model.primalColumnSolution()[j] = cases[j].value;

    mosek::setStatusFromPoint(model);

    for (int j = 0; j < columns; ++j) {
        SCOPED_TRACE(cases[j].name);
        EXPECT_EQ(model.getColumnStatus(j), cases[j].status);
        EXPECT_EQ(model.statusArray()[j] & ~7, 0);
        EXPECT_EQ(model.primalColumnSolution()[j], cases[j].value);
    }
    for (int i = 0; i < rows; ++i)
        EXPECT_EQ(model.statusArray()[columns + i], ClpSimplex::basic) << "row " << i;
}

} // namespace
