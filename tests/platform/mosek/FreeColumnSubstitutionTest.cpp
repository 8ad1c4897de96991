#include "platform/mosek/FreeColumnSubstitution.h"

#include <gtest/gtest.h>

#include <ClpSimplex.hpp>
#include <CoinFinite.hpp>
#include <CoinPackedMatrix.hpp>

#include <cmath>
#include <vector>

namespace {

const double inf = COIN_DBL_MAX;

struct Row {
    std::vector<double> entries;
    double lower, upper;
};

ClpSimplex modelOf(const std::vector<Row>& rows, const std::vector<double>& columnLower,
                   const std::vector<double>& columnUpper, const std::vector<double>& cost)
{
    const int columns = static_cast<int>(cost.size());
    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, columns);
    std::vector<double> lower, upper;
    for (const Row& row : rows) {
        std::vector<int> index;
        std::vector<double> value;
        for (int j = 0; j < columns; ++j) {
            if (row.entries[j] != 0.0) {
                index.push_back(j);
                value.push_back(row.entries[j]);
            }
        }
        matrix.appendRow(static_cast<int>(index.size()), index.data(), value.data());
        lower.push_back(row.lower);
        upper.push_back(row.upper);
    }
    ClpSimplex model;
    model.messageHandler()->setLogLevel(0);
    model.loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), lower.data(), upper.data());
    return model;
}

} // namespace

// Only an equality at 0 of at most three terms, one of them a free column
// with a fair share of the row's largest coefficient, defines a column that
// can be taken out; each column is taken out once.
TEST(FreeColumnSubstitution, TakesOutOnlyRowsThatDefineAFreeColumn)
{
    // Columns: two free (a, b), three at least 0 (p, n, q).
    const std::vector<double> lower = {-inf, -inf, 0, 0, 0}, upper = {inf, inf, inf, inf, inf};
    const std::vector<double> cost = {0, 0, 1, 1, 1};
    const Row load = {{1, 1, 0, 0, 1}, 1, 1};
    const struct {
        const char* what;
        std::vector<Row> rows;
        int takenOut;
    } cases[] = {
        {"a free column and its two parts", {{{1, 0, 1, -1, 0}, 0, 0}, load}, 1},
        {"two such rows", {{{1, 0, 1, -1, 0}, 0, 0}, {{0, 2, 0, 1, -1}, 0, 0}, load}, 2},
        {"a right-hand side", {{{1, 0, 1, -1, 0}, 1, 1}, load}, 0},
        {"an inequality", {{{1, 0, 1, -1, 0}, -inf, 0}, load}, 0},
        {"two free columns", {{{1, 1, 1, 0, 0}, 0, 0}, load}, 0},
        {"four terms", {{{1, 0, 1, -1, 1}, 0, 0}, load}, 0},
        {"a small pivot", {{{0.05, 0, 1, -1, 0}, 0, 0}, load}, 0},
        {"one column defined twice", {{{1, 0, 1, -1, 0}, 0, 0}, {{1, 0, 0, -1, 1}, 0, 0}, load}, 1},
        {"four terms, the free column in no other row", {{{0, -1, 1, 18, 1}, 0, 0}, load}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ClpSimplex model = modelOf(c.rows, lower, upper, cost);
        mosek::FreeColumnSubstitution substitution(model);
        ASSERT_EQ(substitution.active(), c.takenOut > 0);
        if (c.takenOut > 0) {
            EXPECT_EQ(substitution.reduced().numberRows(), model.numberRows() - c.takenOut);
            EXPECT_EQ(substitution.reduced().numberColumns(), model.numberColumns() - c.takenOut);
        }
    }
}

// Three free rotations each defined by its two moment parts, a free
// displacement and a load: the reduced programme's optimum, restored, is the
// whole programme's, with multipliers that satisfy every dual constraint and
// a basis that the simplex accepts as optimal without an iteration.
TEST(FreeColumnSubstitution, RestoresTheWholeProgrammesOptimumAndBasis)
{
    // Columns: t1, t2, t3 (free), w (free), p1, n1, p2, n2, p3, n3 (at least 0).
    const std::vector<double> lower = {-inf, -inf, -inf, -inf, 0, 0, 0, 0, 0, 0};
    const std::vector<double> upper(10, inf);
    // A cost on a free rotation too, to be carried into its parts.
    const std::vector<double> cost = {0, 0, 0.3, 0, 1, 2, 3, 1, 2, 2};
    const std::vector<Row> rows = {
        {{1, 0, 0, 0, 1, -1, 0, 0, 0, 0}, 0, 0},
        {{0, 1, 0, 0, 0, 0, 1, -1, 0, 0}, 0, 0},
        {{0, 0, 1, 0, 0, 0, 0, 0, 1, -1}, 0, 0},
        {{1, 1, 0, -1, 0, 0, 0, 0, 0, 0}, 0, 0},
        {{0, 1, -1, 2, 0, 0, 0, 0, 0, 0}, 0, 0},
        {{0.5, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1, 1},
    };
    ClpSimplex whole = modelOf(rows, lower, upper, cost);
    ClpSimplex reference(whole);
    ASSERT_EQ(reference.dual(), 0);
    ASSERT_EQ(reference.status(), 0);

    mosek::FreeColumnSubstitution substitution(whole);
    ASSERT_TRUE(substitution.active());
    EXPECT_EQ(substitution.reduced().numberRows(), 3);
    EXPECT_EQ(substitution.reduced().numberColumns(), 7);
    ASSERT_EQ(substitution.reduced().dual(), 0);
    substitution.restore(whole);
    ASSERT_EQ(whole.status(), 0);

    const int rowCount = whole.numberRows(), columnCount = whole.numberColumns();
    const double* x = whole.primalColumnSolution();
    const double* y = whole.dualRowSolution();
    const double* d = whole.dualColumnSolution();
    double objective = 0.0;
    std::vector<double> activity(rowCount, 0.0), priced(cost);
    for (int j = 0; j < columnCount; ++j) {
        objective += cost[j] * x[j];
        for (int i = 0; i < rowCount; ++i) {
            activity[i] += rows[i].entries[j] * x[j];
            priced[j] -= rows[i].entries[j] * y[i];
        }
    }
    EXPECT_NEAR(objective, reference.objectiveValue(), 1e-9);
    EXPECT_NEAR(whole.objectiveValue(), reference.objectiveValue(), 1e-9);
    for (int i = 0; i < rowCount; ++i) {
        EXPECT_NEAR(activity[i], rows[i].lower, 1e-12) << i;
        EXPECT_NEAR(whole.primalRowSolution()[i], activity[i], 1e-12) << i;
    }
    for (int j = 0; j < columnCount; ++j) {
        EXPECT_NEAR(priced[j], d[j], 1e-12) << j;
        if (lower[j] == -inf)
            EXPECT_NEAR(d[j], 0.0, 1e-12) << j;
        else
            EXPECT_GE(d[j], -1e-12) << j;
        EXPECT_NEAR(x[j] * d[j], 0.0, 1e-12) << j;
    }
    EXPECT_EQ(whole.primal(1), 0);
    EXPECT_EQ(whole.status(), 0);
    EXPECT_EQ(whole.numberIterations(), 0);
    EXPECT_NEAR(whole.objectiveValue(), reference.objectiveValue(), 1e-9);
}

// What the reduced programme's solve says of feasibility is the whole
// programme's: n - p + q >= 5 cannot hold with each of them at most 1.
TEST(FreeColumnSubstitution, InfeasibilityReadsBackAsTheWholeProgrammes)
{
    // Columns: a (free), p, n, q in [0, 1].
    const std::vector<Row> rows = {{{1, 1, -1, 0}, 0, 0}, {{1, 0, 0, 1}, 5, inf}};
    ClpSimplex whole = modelOf(rows, {-inf, 0, 0, 0}, {inf, 1, 1, 1}, {0, 1, 1, 1});
    mosek::FreeColumnSubstitution substitution(whole);
    ASSERT_TRUE(substitution.active());
    substitution.reduced().dual();
    substitution.restore(whole);
    EXPECT_EQ(whole.status(), 1);
}

// The internal work's column, in no other row than its long one, stays in
// the programme; whatever residual the solve leaves in that row, the column
// is set after it so that the row holds exactly, with or without columns
// taken out.
TEST(FreeColumnSubstitution, AColumnAloneInALongRowIsSetFromIt)
{
    // Columns: work (free), a rotation (free), p, n, q (at least 0); the
    // work row has five terms, the rotation's row three.
    const std::vector<double> lower = {-inf, -inf, 0, 0, 0}, upper(5, inf);
    const std::vector<double> cost = {1, 0, 0, 0, 0};
    const Row work = {{-1, 0, 2.5, 18, 0.75}, 0, 0};
    const Row load = {{0, 0, 1, 0, 1}, 1, 1};
    const Row rotation = {{0, 1, 1, -1, 0}, 0, 0};
    for (bool withRotation : {false, true}) {
        SCOPED_TRACE(withRotation ? "a rotation taken out too" : "nothing taken out");
        const std::vector<Row> rows =
            withRotation ? std::vector<Row>{work, load, rotation} : std::vector<Row>{work, load};
        ClpSimplex whole = modelOf(rows, lower, upper, cost);
        mosek::FreeColumnSubstitution substitution(whole);
        ASSERT_EQ(substitution.active(), withRotation);
        ClpSimplex& solved = withRotation ? substitution.reduced() : whole;
        ASSERT_EQ(solved.dual(), 0);
        // A residual such as the barrier leaves.
        solved.primalColumnSolution()[0] += 3e-6;
        substitution.restore(whole);
        const double* x = whole.primalColumnSolution();
        EXPECT_NEAR(x[0], 2.5 * x[2] + 18 * x[3] + 0.75 * x[4], 1e-14);
        EXPECT_NEAR(whole.primalRowSolution()[0], 0.0, 1e-14);
        EXPECT_NEAR(x[0], 0.75, 1e-12);
    }
}
