#include "platform/mosek/StopHandler.h"

#include <gtest/gtest.h>

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <chrono>
#include <vector>

namespace {

// A transport programme of n sources and n sinks, costs (i * j) % 7 + 1: some
// dozens of simplex iterations from the slack basis.
void loadTransport(ClpSimplex& model, int n)
{
    std::vector<int> rows, columns;
    std::vector<double> values, cost, columnLower, columnUpper, rowLower, rowUpper;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const int column = i * n + j;
            rows.push_back(i);
            columns.push_back(column);
            values.push_back(1.0);
            rows.push_back(n + j);
            columns.push_back(column);
            values.push_back(1.0);
            cost.push_back((i * j) % 7 + 1);
            columnLower.push_back(0.0);
            columnUpper.push_back(COIN_DBL_MAX);
        }
    for (int i = 0; i < n; ++i) {
        rowLower.push_back(-COIN_DBL_MAX);
        rowUpper.push_back(10.0 + i);
    }
    for (int j = 0; j < n; ++j) {
        rowLower.push_back(5.0 + j);
        rowUpper.push_back(COIN_DBL_MAX);
    }
    const CoinPackedMatrix matrix(true, rows.data(), columns.data(), values.data(),
                                  static_cast<CoinBigIndex>(values.size()));
    model.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    model.setLogLevel(0);
}

} // namespace

// A deadline ends the optimisation at its first event once passed, and says
// so; one not reached leaves it to its optimum, and says nothing.
TEST(StopHandler, DeadlineEndsTheOptimisationAndSaysSo)
{
    const auto now = std::chrono::steady_clock::now();
    for (const auto& [deadline, overrunExpected] :
         {std::pair{now - std::chrono::seconds(1), true}, std::pair{now + std::chrono::hours(1), false}}) {
        ClpSimplex model;
        loadTransport(model, 30);
        bool overrun = false;
        mosek::StopHandler handler(nullptr, &overrun, deadline);
        model.passInEventHandler(&handler);
        model.primal();
        EXPECT_EQ(overrun, overrunExpected);
        EXPECT_EQ(model.status(), overrunExpected ? 5 : 0);
        EXPECT_EQ(model.numberIterations() == 0, overrunExpected) << model.numberIterations();
    }
}
