#include "platform/mosek/ThreadedClpCholesky.h"

#include <gtest/gtest.h>

#include <ClpCholeskyBase.hpp>
#include <ClpInterior.hpp>
#include <CoinPackedMatrix.hpp>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The forming is shared out however small the factor, on four threads at
// least, while this lives.
class EveryFactorThreaded {
public:
    EveryFactorThreaded() : threads_(omp_get_max_threads())
    {
        mosek::ThreadedClpCholesky::setThreadedFrom(0);
        if (threads_ < 4)
            omp_set_num_threads(4);
    }
    ~EveryFactorThreaded()
    {
        mosek::ThreadedClpCholesky::setThreadedFrom(mosek::ThreadedClpCholesky::threadedFromDefault());
        omp_set_num_threads(threads_);
    }
    EveryFactorThreaded(const EveryFactorThreaded&) = delete;
    EveryFactorThreaded& operator=(const EveryFactorThreaded&) = delete;

private:
    int threads_;
};

// A degenerate programme of the kind the slabs make: the rows the nodes of
// a square grid, each column joining two nodes up to two spacings apart (a
// few a third as well), some rows repeated (rows that depend on others,
// whose pivots vanish) and one node joined to none (an empty row); min c'x
// with A x = A x0 for an x0 > 0, x >= 0. Its factor has cliques (rows of one
// pattern) and a dense triangle at its end, as the slabs' do.
void loadDegenerate(ClpInterior& model, int side, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-2.0, 2.0), positive(0.5, 2.0);
    const int rows = side * side;
    const int empty = rows / 2 + side / 3;
    std::vector<std::vector<std::pair<int, double>>> byRow(rows);
    int columns = 0;
    const int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 1}, {1, 2}};
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (const auto& step : steps) {
                const int u = x + step[0], v = y + step[1];
                const int from = x * side + y, to = u * side + v;
                if (u >= side || v < 0 || v >= side || from == empty || to == empty)
                    continue;
                byRow[from].emplace_back(columns, value(random));
                byRow[to].emplace_back(columns, value(random));
                if (columns % 7 == 0 && (from + 1) % side != 0 && from + 1 != empty)
                    byRow[from + 1].emplace_back(columns, value(random));
                ++columns;
            }
    // Every 25th row repeats the one before it.
    for (int i = 25; i < rows; i += 25)
        if (i != empty && i - 1 != empty)
            byRow[i] = byRow[i - 1];
    std::vector<double> x0(columns), cost(columns), rhs(rows, 0.0);
    for (int j = 0; j < columns; ++j) {
        x0[j] = positive(random);
        cost[j] = positive(random);
    }
    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, columns);
    for (int i = 0; i < rows; ++i) {
        std::vector<int> index;
        std::vector<double> element;
        for (const auto& entry : byRow[i]) {
            index.push_back(entry.first);
            element.push_back(entry.second);
            rhs[i] += entry.second * x0[entry.first];
        }
        matrix.appendRow(static_cast<int>(index.size()), index.data(), element.data());
    }
    const std::vector<double> lower(columns, 0.0), upper(columns, 1e30);
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());
}

bool sameBits(const double* a, const double* b, int count)
{
    return std::memcmp(a, b, sizeof(double) * static_cast<size_t>(count)) == 0;
}

// Cliques are shared out among the threads from the given size while this
// lives.
class CliquesSharedFrom {
public:
    explicit CliquesSharedFrom(double products) { mosek::ThreadedClpCholesky::setSharedCliqueFrom(products); }
    ~CliquesSharedFrom()
    {
        mosek::ThreadedClpCholesky::setSharedCliqueFrom(mosek::ThreadedClpCholesky::sharedCliqueFromDefault());
    }
    CliquesSharedFrom(const CliquesSharedFrom&) = delete;
    CliquesSharedFrom& operator=(const CliquesSharedFrom&) = delete;
};

// What the factor's pattern holds: the sparse rows before the dense
// triangle, the cliques and the leaves of the elimination tree among them.
class Inspected : public mosek::ThreadedClpCholesky {
public:
    bool sparse(int row) const { return permuteInverse_[row] < firstDense_; }
    int sparseCliqueRows() const
    {
        int count = 0;
        for (int i = 0; i < firstDense_; ++i)
            count += clique_[i] >= 3;
        return count;
    }
    // Sparse rows in no earlier row's pattern.
    int sparseLeaves() const
    {
        std::vector<char> reached(numberRows_, 0);
        int count = 0;
        for (int i = 0; i < firstDense_; ++i) {
            count += !reached[i];
            for (int j = 0; j < choleskyStart_[i + 1] - choleskyStart_[i]; ++j)
                reached[choleskyRow_[indexStart_[i] + j]] = 1;
        }
        return count;
    }
};

// Factorises with both and expects the same factor to the bit: entries,
// pivots, rows dropped, return and condition, and the same solve. Returns
// the rows Clp's own dropped.
std::vector<int> expectSameFactor(ClpCholeskyBase& own, ClpCholeskyBase& shared, const std::vector<double>& diagonal)
{
    const int rows = own.numberRows();
    std::vector<int> ownDropped(rows, -1), sharedDropped(rows, -1);
    const int ownResult = own.factorize(diagonal.data(), ownDropped.data());
    EXPECT_EQ(shared.factorize(diagonal.data(), sharedDropped.data()), ownResult);
    EXPECT_EQ(sharedDropped, ownDropped);
    EXPECT_EQ(shared.numberRowsDropped(), own.numberRowsDropped());
    EXPECT_TRUE(sameBits(shared.sparseFactor(), own.sparseFactor(), own.size()));
    EXPECT_TRUE(sameBits(shared.diagonal(), own.diagonal(), rows));
    EXPECT_EQ(std::memcmp(shared.rowsDropped(), own.rowsDropped(), rows), 0);
    const double condition[2] = {shared.choleskyCondition(), own.choleskyCondition()};
    EXPECT_TRUE(sameBits(&condition[0], &condition[1], 1));
    std::vector<double> solved(rows), reference(rows);
    for (int i = 0; i < rows; ++i)
        solved[i] = reference[i] = 1.0 + i % 7;
    shared.solve(solved.data());
    own.solve(reference.data());
    EXPECT_TRUE(sameBits(solved.data(), reference.data(), rows));
    // Early in a barrier the rows dropped come back listed, as -2 - their number.
    return ownResult < -1 ? std::vector<int>(ownDropped.begin(), ownDropped.begin() + (-2 - ownResult))
                          : std::vector<int>();
}

// Columns' scales as a barrier makes them late: spread over 16 orders.
std::vector<double> spreadDiagonal(int columns, int rows, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> exponent(-8.0, 8.0);
    std::vector<double> spread(columns + rows, 0.0);
    for (int j = 0; j < columns; ++j)
        spread[j] = std::pow(10.0, exponent(random));
    return spread;
}

} // namespace

// The factor made on the threads is Clp's own to the bit: the same entries,
// pivots, rows dropped and return, and the same solves, for diagonals as a
// barrier makes them early (even) and late (spread over 16 orders, where
// rows drop).
TEST(ThreadedClpCholesky, FactorisesAsClpsOwnToTheBit)
{
    const EveryFactorThreaded threaded;
    ClpInterior model;
    loadDegenerate(model, 36, 7);
    const int rows = model.numberRows(), columns = model.numberColumns();
    ClpCholeskyBase own(-1);
    mosek::ThreadedClpCholesky shared;
    ASSERT_EQ(own.order(&model), 0);
    ASSERT_EQ(own.symbolic(), 0);
    ASSERT_EQ(shared.order(&model), 0);
    ASSERT_EQ(shared.symbolic(), 0);
    ASSERT_EQ(shared.size(), own.size());
    // Clp leaves the padding of its dense blocks as the heap gave it.
    std::fill(own.sparseFactor(), own.sparseFactor() + own.size(), 0.0);
    std::fill(shared.sparseFactor(), shared.sparseFactor() + shared.size(), 0.0);

    const std::vector<double> even(columns + rows, 1.0), spread = spreadDiagonal(columns, rows, 11);
    const struct {
        const char* what;
        const std::vector<double>& diagonal;
    } cases[] = {{"even", even}, {"spread", spread}, {"even again", even}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        expectSameFactor(own, shared, each.diagonal);
    }
}

// The sparse rows on the threads: whole subtrees of the elimination tree
// each on a thread, and the rows and the columns below a large clique
// shared out, each entry's operations in Clp's own order, so the factor is
// Clp's own to the bit, with a pivot dropped among the sparse rows.
TEST(ThreadedClpCholesky, SharesTheSparseRowsOutAsClpsOwn)
{
    const EveryFactorThreaded threaded;
    for (const double sharedFrom : {mosek::ThreadedClpCholesky::sharedCliqueFromDefault(), 0.0}) {
        SCOPED_TRACE(sharedFrom);
        const CliquesSharedFrom cliques(sharedFrom);
        ClpInterior model;
        loadDegenerate(model, 44, 5);
        const int rows = model.numberRows(), columns = model.numberColumns();
        ClpCholeskyBase own(-1);
        Inspected shared;
        ASSERT_EQ(own.order(&model), 0);
        ASSERT_EQ(own.symbolic(), 0);
        ASSERT_EQ(shared.order(&model), 0);
        ASSERT_EQ(shared.symbolic(), 0);
        EXPECT_GT(shared.sparseLeaves(), 100);
        EXPECT_GT(shared.sparseCliqueRows(), 100);
        std::fill(own.sparseFactor(), own.sparseFactor() + own.size(), 0.0);
        std::fill(shared.sparseFactor(), shared.sparseFactor() + shared.size(), 0.0);
        const std::vector<double> spread = spreadDiagonal(columns, rows, 3);
        const std::vector<int> dropped = expectSameFactor(own, shared, spread);
        EXPECT_TRUE(std::any_of(dropped.begin(), dropped.end(), [&](int row) { return shared.sparse(row); }));
        // Again, from the order recorded for the first.
        expectSameFactor(own, shared, spread);
    }
}

// A whole barrier on a degenerate programme takes the same iterations to
// the same point, bit for bit, with the factorisation on the threads as with
// Clp's own.
TEST(ThreadedClpCholesky, TheBarrierRunsAsWithClpsOwn)
{
    const EveryFactorThreaded threaded;
    const int side = 30;
    std::vector<double> solution[2], duals[2];
    int iterations[2] = {};
    int status[2] = {};
    for (int k = 0; k < 2; ++k) {
        ClpInterior model;
        loadDegenerate(model, side, 23);
        model.setLogLevel(0);
        if (k == 0)
            model.setCholesky(new ClpCholeskyBase(-1));
        else
            model.setCholesky(new mosek::ThreadedClpCholesky);
        model.primalDual();
        iterations[k] = model.numberIterations();
        status[k] = model.status();
        solution[k].assign(model.primalColumnSolution(), model.primalColumnSolution() + model.numberColumns());
        duals[k].assign(model.dualRowSolution(), model.dualRowSolution() + model.numberRows());
    }
    EXPECT_EQ(status[0], 0);
    EXPECT_GT(iterations[0], 5);
    EXPECT_EQ(iterations[1], iterations[0]);
    EXPECT_EQ(status[1], status[0]);
    EXPECT_EQ(solution[1].size(), solution[0].size());
    EXPECT_TRUE(sameBits(solution[1].data(), solution[0].data(), static_cast<int>(solution[0].size())));
    EXPECT_TRUE(sameBits(duals[1].data(), duals[0].data(), static_cast<int>(duals[0].size())));
}
