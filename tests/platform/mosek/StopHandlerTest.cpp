#include "platform/mosek/StopHandler.h"

#include <gtest/gtest.h>

#include <ClpSimplex.hpp>
#include <ClpSolve.hpp>
#include <CoinPackedMatrix.hpp>

#include <chrono>
#include <cstddef>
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

namespace {

// min sum x, x_i + x_{i+1 mod n} >= 1, and a column fixed at 0.5 in the first
// row for presolve to take out: the barrier ends inside a face of optima, and
// Clp cleans its point up after postsolve.
void loadCycleCover(ClpSimplex& model, int n)
{
    std::vector<int> rows, columns;
    std::vector<double> values, cost(n + 1, 1.0), columnLower(n + 1, 0.0), columnUpper(n + 1, COIN_DBL_MAX);
    for (int i = 0; i < n; ++i)
        for (int j : {i, (i + 1) % n}) {
            rows.push_back(i);
            columns.push_back(j);
            values.push_back(1.0);
        }
    rows.push_back(0);
    columns.push_back(n);
    values.push_back(1.0);
    columnLower[n] = columnUpper[n] = 0.5;
    const std::vector<double> rowLower(n, 1.0), rowUpper(n, COIN_DBL_MAX);
    const CoinPackedMatrix matrix(true, rows.data(), columns.data(), values.data(),
                                  static_cast<CoinBigIndex>(values.size()));
    model.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(), rowUpper.data());
    model.setLogLevel(0);
    model.setPrimalTolerance(1e-8);
    model.setDualTolerance(1e-8);
}

// Keeps the model's status bytes as they stand once the handler has had the
// event that comes between Clp's postsolve and its clean-up simplex.
class CleanUpStart : public mosek::StopHandler {
public:
    CleanUpStart(bool* simplexStopped, std::vector<unsigned char>* start)
        : StopHandler(nullptr, simplexStopped), start_(start)
    {
    }
    int event(Event whichEvent) override
    {
        const int answer = StopHandler::event(whichEvent);
        if (whichEvent == presolveAfterFirstSolve && model_)
            start_->assign(model_->statusArray(),
                           model_->statusArray() + model_->numberRows() + model_->numberColumns());
        return answer;
    }
    ClpEventHandler* clone() const override { return new CleanUpStart(*this); }

private:
    std::vector<unsigned char>* start_;
};

} // namespace

// Clp's presolved barrier without crossover postsolves its point with the
// barrier's own flags in the status bytes (read as fake bounds) and goes on
// from them by the simplex: on the 5 x 3 m rectangle turned by 30 degrees far
// from the origin its dual simplex ended the process on an assertion. With
// the barrier-only handler the simplex starts from statuses of the point.
TEST(StopHandler, TheSimplexAfterAPresolvedBarrierStartsFromStatusesOfThePoint)
{
    ClpSimplex model;
    loadCycleCover(model, 20);
    bool simplexStopped = false;
    std::vector<unsigned char> start;
    CleanUpStart handler(&simplexStopped, &start);
    model.passInEventHandler(&handler);
    ClpSolve options;
    options.setSolveType(ClpSolve::useBarrierNoCross);
    options.setPresolveType(ClpSolve::presolveOn);
    model.initialSolve(options);

    ASSERT_EQ(start.size(), static_cast<std::size_t>(model.numberRows() + model.numberColumns()));
    for (std::size_t k = 0; k < start.size(); ++k) {
        // A status of Clp's (0 to 5) and no other bit.
        EXPECT_LE(start[k], ClpSimplex::isFixed) << k;
        if (k >= static_cast<std::size_t>(model.numberColumns())) {
            EXPECT_EQ(start[k], ClpSimplex::basic) << k;
        }
    }
    EXPECT_FALSE(simplexStopped);
    ASSERT_EQ(model.status(), 0);
    EXPECT_NEAR(model.objectiveValue(), 10.5, 1e-6);
}
