#include "platform/mosek/ClpTask.h"
#include "platform/mosek/ParallelCholesky.h"
#include "CoveringProgramme.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <ClpCholeskyBase.hpp>
#include <ClpEventHandler.hpp>
#include <ClpInterior.hpp>
#include <CoinPackedMatrix.hpp>

#include <dlfcn.h>
#include <malloc.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A small programme in a barrier's model: rows x columns, dense entries.
void load(ClpInterior& model, const std::vector<std::vector<double>>& rows)
{
    const int columns = static_cast<int>(rows.front().size());
    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, columns);
    for (const auto& values : rows) {
        std::vector<int> index;
        std::vector<double> element;
        for (int j = 0; j < columns; ++j)
            if (values[j] != 0.0) {
                index.push_back(j);
                element.push_back(values[j]);
            }
        matrix.appendRow(static_cast<int>(index.size()), index.data(), element.data());
    }
    const std::vector<double> lower(columns, 0.0), upper(columns, 1e30), cost(columns, 1.0);
    const std::vector<double> rowBound(rows.size(), 1.0);
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rowBound.data(), rowBound.data());
}

// Clp's own Cholesky on the same model and diagonal gives the parallel one's
// result, and solves (1, 2, 3) as it does: to the bit, or to the last digits.
void expectSolvesAsClpsOwn(ClpInterior& model, const std::vector<double>& diagonal, int result,
                           mosek::ParallelCholesky& parallel, bool toTheBit)
{
    ClpCholeskyBase own;
    ASSERT_EQ(own.order(&model), 0);
    ASSERT_EQ(own.symbolic(), 0);
    std::vector<int> dropped(model.numberRows());
    EXPECT_EQ(own.factorize(diagonal.data(), dropped.data()), result);
    std::vector<double> solved = {1.0, 2.0, 3.0}, reference = solved;
    parallel.solve(solved.data());
    own.solve(reference.data());
    for (size_t i = 0; i < solved.size(); ++i) {
        if (toTheBit)
            EXPECT_EQ(solved[i], reference[i]) << "row " << i;
        else
            EXPECT_DOUBLE_EQ(solved[i], reference[i]) << "row " << i;
    }
}

// Solves A D A' y = region by Clp's own Cholesky, in place; the matrix has
// no dependent rows.
void solveByClpsOwn(ClpInterior& model, const std::vector<double>& diagonal, std::vector<double>& region)
{
    ClpCholeskyBase own;
    ASSERT_EQ(own.order(&model), 0);
    ASSERT_EQ(own.symbolic(), 0);
    std::vector<int> dropped(model.numberRows());
    ASSERT_EQ(own.factorize(diagonal.data(), dropped.data()), 0);
    own.solve(region.data());
}

// A D A' times x, for the rows of a dense A.
std::vector<double> normalTimes(const std::vector<std::vector<double>>& a, const std::vector<double>& d,
                                const std::vector<double>& x)
{
    std::vector<double> result(a.size(), 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < a.size(); ++k) {
            double entry = 0.0;
            for (size_t j = 0; j < d.size(); ++j)
                entry += a[i][j] * d[j] * a[k][j];
            result[i] += entry * x[k];
        }
    return result;
}

// A grid's matrix (side x side nodes): a column for each link of two
// neighbours and one for each node; node i is row at(i).
CoinPackedMatrix gridMatrix(int side, const std::function<int(int)>& at)
{
    const int rows = side * side;
    std::vector<int> start = {0}, index;
    std::vector<double> element;
    const auto column = [&](std::vector<int> nodes, std::vector<double> values) {
        for (int& node : nodes)
            node = at(node);
        index.insert(index.end(), nodes.begin(), nodes.end());
        element.insert(element.end(), values.begin(), values.end());
        start.push_back(static_cast<int>(index.size()));
    };
    for (int i = 0; i < rows; ++i) {
        if (i % side + 1 < side)
            column({i, i + 1}, {1.0, -1.0});
        if (i + side < rows)
            column({i, i + side}, {1.0, -1.0});
        column({i}, {0.5});
    }
    const int columns = static_cast<int>(start.size()) - 1;
    return CoinPackedMatrix(true, rows, columns, static_cast<CoinBigIndex>(index.size()), element.data(),
                            index.data(), start.data(), nullptr);
}

// MUMPS takes the factorisations from this many operations on while it
// lives (0: every one, small ones too; infinity: none).
class ParallelFrom {
public:
    explicit ParallelFrom(double operations) { mosek::ParallelCholesky::setParallelFrom(operations); }
    ~ParallelFrom() { mosek::ParallelCholesky::setParallelFrom(mosek::ParallelCholesky::parallelFromDefault()); }
    ParallelFrom(const ParallelFrom&) = delete;
    ParallelFrom& operator=(const ParallelFrom&) = delete;
};

// Every programme of two columns or more solved by the task's barrier,
// factorised as given, while it lives.
class BarriersBy {
public:
    explicit BarriersBy(mosek::ClpTask::Factorisation factorisation)
        : plan_(mosek::ClpTask::solvePlan()), factorisation_(mosek::ClpTask::factorisationInUse())
    {
        mosek::ClpTask::SolvePlan plan = plan_;
        plan.interiorFrom = 2;
        mosek::ClpTask::setSolvePlan(plan);
        mosek::ClpTask::setFactorisation(factorisation);
    }
    ~BarriersBy()
    {
        mosek::ClpTask::setFactorisation(factorisation_);
        mosek::ClpTask::setSolvePlan(plan_);
    }
    BarriersBy(const BarriersBy&) = delete;
    BarriersBy& operator=(const BarriersBy&) = delete;

private:
    mosek::ClpTask::SolvePlan plan_;
    mosek::ClpTask::Factorisation factorisation_;
};

// Where MUMPS serves only large factors, it serves them from this many
// entries of Clp's own factor on while it lives.
class LargeFactorFrom {
public:
    explicit LargeFactorFrom(int entries) { mosek::ParallelCholesky::setLargeFactorFrom(entries); }
    ~LargeFactorFrom()
    {
        mosek::ParallelCholesky::setLargeFactorFrom(mosek::ParallelCholesky::largeFactorFromDefault());
    }
    LargeFactorFrom(const LargeFactorFrom&) = delete;
    LargeFactorFrom& operator=(const LargeFactorFrom&) = delete;
};

// The file mapped at an address of this process, as /proc/self/maps has it
// (the real file, where the loader's name may be a link).
std::string mappedFile(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode >> path;
        const auto dash = range.find('-');
        const std::uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const std::uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        if (at >= from && at < to)
            return path;
    }
    return std::string();
}

// Ends Clp's barrier at its first event once the stop check has said stop
// (the task's own handler asks only every so often).
class EveryEventStops : public ClpEventHandler {
public:
    EveryEventStops(const int* asked, int stopAfter) : asked_(asked), stopAfter_(stopAfter) {}
    int event(Event) override { return *asked_ > stopAfter_ ? 5 : -1; }
    ClpEventHandler* clone() const override { return new EveryEventStops(*this); }

private:
    const int* asked_;
    int stopAfter_;
};

} // namespace

// For the tests that have MUMPS factorise: it opens in a namespace of its
// own, which an AddressSanitizer build cannot load.
#define SKIP_WHERE_MUMPS_CANNOT_OPEN()                                                                   \
    if (!mosek::ParallelCholesky::namespaceOpens)                                                        \
    GTEST_SKIP() << "an AddressSanitizer build cannot open MUMPS in a namespace of its own: the runtime " \
                    "must come first among the namespace's libraries"

// MUMPS runs on OpenBLAS in a namespace of its own, and the program's BLAS,
// the one CoinUtils loaded, stays the system's (Debian's reference BLAS):
// OpenBLAS as the program's BLAS set itself up at every start and hung runs
// under an address-space limit.
TEST(ParallelCholesky, TheProgramKeepsItsOwnBlasAfterAParallelFactorisation)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const void* before = ::dlsym(RTLD_DEFAULT, "dgemm_");
    ASSERT_NE(before, nullptr) << "no BLAS in the program";
    const std::string programBlas = mappedFile(before);
    EXPECT_EQ(programBlas.find("openblas"), std::string::npos) << programBlas;

    const ParallelFrom parallelOnly(0.0);
    const std::vector<std::vector<double>> rows = {{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}};
    const std::vector<double> diagonal = {2.0, 0.5, 1.5, 3.0, 0.0, 0.0, 0.0};
    ClpInterior model;
    load(model, rows);
    mosek::ParallelCholesky parallel;
    ASSERT_EQ(parallel.order(&model), 0);
    std::vector<int> dropped(rows.size());
    ASSERT_EQ(parallel.factorize(diagonal.data(), dropped.data()), 0);
    ASSERT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();

    EXPECT_NE(mosek::ParallelCholesky::blasLibrary().find("openblas"), std::string::npos)
        << mosek::ParallelCholesky::blasLibrary();
    const void* after = ::dlsym(RTLD_DEFAULT, "dgemm_");
    EXPECT_EQ(after, before);
    EXPECT_EQ(mappedFile(after), programBlas);
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "openblas_get_num_threads"), nullptr);
}

// Solves of A D A' y = r by the parallel factorisation and by Clp's own agree;
// a row that depends on others (a boundary node's extra point repeats the
// node's rows) is dropped by both, as many rows by each, a dropped row's
// component 0 (which of the rows goes depends on the pivot order), and the
// solve still satisfies the system.
TEST(ParallelCholesky, SolvesTheNormalEquationsAsClpsOwnDoes)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const struct {
        const char* what;
        std::vector<std::vector<double>> rows;
        int dropped;
    } cases[] = {
        {"independent rows", {{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}}, 0},
        {"a row repeated", {{1, 2, 0, 1}, {0, 1, 3, 0}, {1, 2, 0, 1}}, 1},
        {"a row the sum of two", {{1, 2, 0, 1}, {0, 1, 3, 0}, {1, 3, 3, 1}}, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<double> d = {2.0, 0.5, 1.5, 3.0};
        std::vector<double> diagonal = d;
        diagonal.resize(d.size() + each.rows.size(), 0.0); // equality rows: no slack
        std::vector<double> y = {1.0, -2.0, 0.5};
        // A right-hand side the system can meet, dependent rows or not.
        const std::vector<double> rhs = normalTimes(each.rows, d, y);

        ClpInterior model;
        load(model, each.rows);
        mosek::ParallelCholesky parallel;
        ASSERT_EQ(parallel.order(&model), 0);
        ASSERT_EQ(parallel.symbolic(), 0);
        std::vector<int> dropped(each.rows.size(), -1);
        const int result = parallel.factorize(diagonal.data(), dropped.data());
        EXPECT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        EXPECT_EQ(result, each.dropped ? -(2 + each.dropped) : 0);
        EXPECT_EQ(parallel.numberRowsDropped(), each.dropped);
        std::vector<double> solved = rhs;
        parallel.solve(solved.data());

        ClpCholeskyBase own;
        ASSERT_EQ(own.order(&model), 0);
        ASSERT_EQ(own.symbolic(), 0);
        EXPECT_EQ(own.factorize(diagonal.data(), dropped.data()), result);
        std::vector<double> reference = rhs;
        own.solve(reference.data());

        const std::vector<double> check = normalTimes(each.rows, d, solved);
        int zeros = 0;
        for (size_t i = 0; i < rhs.size(); ++i) {
            EXPECT_NEAR(check[i], rhs[i], 1e-9) << "row " << i;
            if (each.dropped == 0) {
                EXPECT_NEAR(solved[i], reference[i], 1e-9) << "row " << i;
            }
            zeros += solved[i] == 0.0;
        }
        EXPECT_EQ(zeros, each.dropped);
    }
}

// Rows that depend on others through coefficients rounding cannot meet
// leave pivots of some 1e-16 of their diagonal, of either sign; MUMPS takes
// them as null however the rows and the barrier's diagonal are scaled (a
// late barrier's spans 16 orders, where a few may stand as tiny pivots that
// the solve bears), never as negative pivots that would send the barrier to
// Clp's own, and never drops a row the system needs; alike where the
// matrix is scaled to a unit diagonal from the start (as a task's later
// barriers are once one needed it).
TEST(ParallelCholesky, RowsDependentThroughRoundingAreDroppedAtAnyScale)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const int independent = 60, dependent = 40, columns = 150;
    std::vector<std::vector<double>> rows(independent + dependent, std::vector<double>(columns, 0.0));
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 100000) / 100000.0;
    };
    for (int i = 0; i < independent; ++i) {
        rows[i][i] = 1.0 + next();
        for (int k = 0; k < 4; ++k)
            rows[i][independent + static_cast<int>(next() * (columns - independent))] = next() - 0.5;
    }
    for (int i = independent; i < independent + dependent; ++i) {
        const int a = static_cast<int>(next() * independent);
        const int b = (a + 1 + static_cast<int>(next() * 10)) % independent;
        const double p = next() / 3.0, q = -next() / 7.0;
        for (int j = 0; j < columns; ++j)
            rows[i][j] = p * rows[a][j] + q * rows[b][j];
    }
    for (const auto& [scaledFromStart, spread] :
         {std::pair(false, 1.0), std::pair(false, 1e8), std::pair(true, 1.0), std::pair(true, 1e8)}) {
        SCOPED_TRACE("diagonal spread " + std::to_string(spread) + (scaledFromStart ? ", scaled from the start" : ""));
        std::vector<double> d(columns);
        for (int j = 0; j < columns; ++j)
            d[j] = std::pow(spread, 2.0 * next() - 1.0);
        std::vector<double> diagonal = d;
        diagonal.resize(columns + rows.size(), 0.0);
        std::vector<double> y(rows.size(), 0.0);
        for (int i = 0; i < independent; ++i)
            y[i] = next() - 0.5;
        const std::vector<double> rhs = normalTimes(rows, d, y);

        ClpInterior model;
        load(model, rows);
        mosek::ParallelCholesky parallel;
        parallel.setScaledFromStart(scaledFromStart);
        ASSERT_EQ(parallel.order(&model), 0);
        ASSERT_EQ(parallel.symbolic(), 0);
        std::vector<int> dropped(rows.size(), -1);
        const long before = mosek::ParallelCholesky::mumpsFactorizations();
        const int result = parallel.factorize(diagonal.data(), dropped.data());
        EXPECT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        EXPECT_EQ(mosek::ParallelCholesky::mumpsFactorizations(), before + 1);
        EXPECT_TRUE(parallel.scaled());
        const int nulls = parallel.numberRowsDropped();
        EXPECT_EQ(result, -(2 + nulls));
        if (spread == 1.0)
            EXPECT_EQ(nulls, dependent);
        else
            EXPECT_GE(nulls, dependent * 9 / 10);
        std::vector<double> solved = rhs;
        parallel.solve(solved.data());
        const std::vector<double> check = normalTimes(rows, d, solved);
        double largest = 0.0;
        for (const double value : rhs)
            largest = std::max(largest, std::abs(value));
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_NEAR(check[i], rhs[i], 1e-8 * largest) << "row " << i;
        EXPECT_EQ(std::count(solved.begin(), solved.end(), 0.0), nulls);
    }
}

// A grid's normal equations (80 x 80 nodes, a column for each link of two
// neighbours and one for each node), large enough to be formed on several
// threads and for MUMPS's solve to multiply its fronts' blocks through the
// BLAS, where a product of one column goes to a matrix-vector product by our
// library opened first in MUMPS's namespace: the solve meets the system to
// rounding, agrees with Clp's own, and is the same to the bit on one thread
// and on four. Its 6400 rows are ordered by SCOTCH, which must give the same
// ordering at each analysis of a process (on its threads, or going on from
// the last one's random numbers, the two solves differed in most rows).
TEST(ParallelCholesky, ALargeSystemSolvesAlikeOnOneThreadAndOnFour)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const int side = 80, rows = side * side;
    const CoinPackedMatrix matrix = gridMatrix(side, [](int i) { return i; });
    const int columns = matrix.getNumCols();
    unsigned seed = 4711;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) % 100000) / 100000.0;
    };
    std::vector<double> diagonal(columns + rows, 0.0); // equality rows: no slack
    for (int j = 0; j < columns; ++j)
        diagonal[j] = 0.1 + 10.0 * next();
    std::vector<double> rhs(rows);
    for (double& value : rhs)
        value = next() - 0.5;
    const std::vector<double> lower(columns, 0.0), upper(columns, 1e30), cost(columns, 1.0);
    ClpInterior model;
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());

    const int threads = omp_get_max_threads();
    std::vector<double> solved[2];
    for (int k = 0; k < 2; ++k) {
        omp_set_num_threads(k == 0 ? 1 : 4);
        mosek::ParallelCholesky parallel;
        ASSERT_EQ(parallel.order(&model), 0);
        ASSERT_EQ(parallel.symbolic(), 0);
        std::vector<int> dropped(rows);
        EXPECT_EQ(parallel.factorize(diagonal.data(), dropped.data()), 0);
        ASSERT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        solved[k] = rhs;
        parallel.solve(solved[k].data());
    }
    omp_set_num_threads(threads);
    int differ = 0;
    for (int i = 0; i < rows; ++i)
        differ += solved[0][i] != solved[1][i];
    EXPECT_EQ(differ, 0);

    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_NE(mapped.find("libzelkmumpsgemm"), std::string::npos);

    // A D A' x against the right-hand side, and Clp's own solve.
    std::vector<double> product(rows, 0.0);
    for (int j = 0; j < columns; ++j) {
        const CoinShallowPackedVector column = matrix.getVector(j);
        double sum = 0.0;
        for (int p = 0; p < column.getNumElements(); ++p)
            sum += column.getElements()[p] * solved[1][column.getIndices()[p]];
        for (int p = 0; p < column.getNumElements(); ++p)
            product[column.getIndices()[p]] += column.getElements()[p] * diagonal[j] * sum;
    }
    std::vector<double> reference = rhs;
    ASSERT_NO_FATAL_FAILURE(solveByClpsOwn(model, diagonal, reference));
    double largest = 0.0;
    for (int i = 0; i < rows; ++i)
        largest = std::max(largest, std::abs(reference[i]));
    for (int i = 0; i < rows; ++i) {
        EXPECT_NEAR(product[i], rhs[i], 1e-9) << "row " << i;
        EXPECT_NEAR(solved[1][i], reference[i], 1e-9 * largest) << "row " << i;
    }
}

// MUMPS factorises in a workspace of ours: one short of what a factorisation
// needs is doubled until it fits, and one that stays short after the
// doublings leaves the matrix to Clp's own. Either way the solve meets the
// system as Clp's own does.
TEST(ParallelCholesky, AShortWorkspaceGrowsOrGoesToClpsOwn)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const int side = 40, rows = side * side;
    const CoinPackedMatrix matrix = gridMatrix(side, [](int i) { return i; });
    const int columns = matrix.getNumCols();
    std::vector<double> diagonal(columns + rows, 0.0); // equality rows: no slack
    for (int j = 0; j < columns; ++j)
        diagonal[j] = 0.5 + (j % 7) * 0.75;
    std::vector<double> rhs(rows);
    for (int i = 0; i < rows; ++i)
        rhs[i] = (i % 11) * 0.1 - 0.5;
    const std::vector<double> lower(columns, 0.0), upper(columns, 1e30), cost(columns, 1.0);
    ClpInterior model;
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());

    std::vector<double> reference = rhs;
    ASSERT_NO_FATAL_FAILURE(solveByClpsOwn(model, diagonal, reference));
    std::vector<int> dropped(rows);

    const struct {
        double share;
        bool mumpsServes;
    } cases[] = {{mosek::ParallelCholesky::workspaceShareDefault(), true}, {0.5, true}, {0.01, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.share);
        mosek::ParallelCholesky::setWorkspaceShare(each.share);
        mosek::ParallelCholesky parallel;
        const int ordered = parallel.order(&model);
        const int symbolic = parallel.symbolic();
        const int factorised = parallel.factorize(diagonal.data(), dropped.data());
        std::vector<double> solved = rhs;
        parallel.solve(solved.data());
        mosek::ParallelCholesky::setWorkspaceShare(mosek::ParallelCholesky::workspaceShareDefault());
        ASSERT_EQ(ordered, 0);
        ASSERT_EQ(symbolic, 0);
        EXPECT_EQ(factorised, 0);
        EXPECT_EQ(parallel.fallbackReason().empty(), each.mumpsServes) << parallel.fallbackReason();
        for (int i = 0; i < rows; ++i)
            EXPECT_NEAR(solved[i], reference[i], 1e-9) << "row " << i;
    }
}

// A task's later barrier whose rows are nearly the last one's (a late round
// adds a few vover lines; a retry solves the same programme) takes the last
// pivot order by the programme's rows, not SCOTCH's afresh: the grid's rows
// given in reverse, 60 of them new to it (placed beside their neighbours),
// and the solve still meets the system. The order follows from the history
// alone: twice from the same history, the solves are the same to the bit.
TEST(ParallelCholesky, ALaterBarrierOnNearlyTheSameRowsTakesTheLastOrder)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const int side = 80, rows = side * side;
    const auto solve = [&](const CoinPackedMatrix& matrix, int columns, mosek::OrderingHistory& history,
                           std::vector<int> origins, std::vector<double>& x) {
        std::vector<double> diagonal(columns + rows, 0.0);
        for (int j = 0; j < columns; ++j)
            diagonal[j] = 1.0 + (j % 7);
        std::vector<double> rhs(rows);
        for (int i = 0; i < rows; ++i)
            rhs[i] = (i % 5) - 2.0;
        const std::vector<double> lower(columns, 0.0), upper(columns, 1e30), cost(columns, 1.0);
        ClpInterior model;
        model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());
        mosek::ParallelCholesky parallel;
        parallel.setHistory(&history, std::move(origins));
        ASSERT_EQ(parallel.order(&model), 0);
        ASSERT_EQ(parallel.symbolic(), 0);
        std::vector<int> dropped(rows);
        ASSERT_EQ(parallel.factorize(diagonal.data(), dropped.data()), 0);
        ASSERT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        x = rhs;
        parallel.solve(x.data());
        // A D A' x against the right-hand side.
        std::vector<double> product(rows, 0.0);
        for (int j = 0; j < columns; ++j) {
            const CoinShallowPackedVector column = matrix.getVector(j);
            double sum = 0.0;
            for (int p = 0; p < column.getNumElements(); ++p)
                sum += column.getElements()[p] * x[column.getIndices()[p]];
            for (int p = 0; p < column.getNumElements(); ++p)
                product[column.getIndices()[p]] += column.getElements()[p] * diagonal[j] * sum;
        }
        for (int i = 0; i < rows; ++i)
            ASSERT_NEAR(product[i], rhs[i], 1e-9) << "row " << i;
    };

    const CoinPackedMatrix first = gridMatrix(side, [](int i) { return i; });
    const CoinPackedMatrix reversed = gridMatrix(side, [&](int i) { return rows - 1 - i; });
    const int columns = first.getNumCols();
    std::vector<int> identity(rows), origins(rows);
    for (int i = 0; i < rows; ++i) {
        identity[i] = i;
        // Row i of the reversed grid is the first's row rows - 1 - i; every
        // 107th is new (a programme's row the last barrier did not have).
        origins[i] = i % 107 == 0 ? rows + i : rows - 1 - i;
    }
    mosek::OrderingHistory history;
    std::vector<double> x;
    solve(first, columns, history, identity, x);
    ASSERT_EQ(static_cast<int>(history.position.size()), rows);
    const mosek::OrderingHistory last = history;

    // Where the last order costs far more than SCOTCH's last, SCOTCH orders
    // afresh (its operations are then the history's); else the history's
    // order is taken (and they stay as they were), the same twice.
    std::vector<double> again[2];
    mosek::OrderingHistory after[2];
    for (int k = 0; k < 2; ++k) {
        history = last;
        history.freshOperations = 1e30;
        solve(reversed, columns, history, origins, again[k]);
        after[k] = history;
        EXPECT_EQ(history.freshOperations, 1e30);
    }
    EXPECT_EQ(after[0].position, after[1].position);
    int differ = 0;
    for (int i = 0; i < rows; ++i)
        differ += again[0][i] != again[1][i];
    EXPECT_EQ(differ, 0);
    history = last;
    history.freshOperations = 1.0;
    solve(reversed, columns, history, origins, x);
    EXPECT_GT(history.freshOperations, 1.0);
}

// A matrix that is not positive definite (a diagonal the barrier never makes,
// negative: no regularisation mends it) goes to Clp's own Cholesky, which
// answers from then on, and the reason is kept for the solver log.
TEST(ParallelCholesky, WhatItCannotFactorGoesToClpsOwn)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const std::vector<std::vector<double>> rows = {{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}};
    const std::vector<double> diagonal = {-2.0, -0.5, -1.5, -3.0, 0.0, 0.0, 0.0};
    ClpInterior model;
    load(model, rows);
    mosek::ParallelCholesky parallel;
    ASSERT_EQ(parallel.order(&model), 0);
    std::vector<int> dropped(rows.size());
    const int result = parallel.factorize(diagonal.data(), dropped.data());
    EXPECT_NE(parallel.fallbackReason().find("not positive definite"), std::string::npos)
        << parallel.fallbackReason();
    expectSolvesAsClpsOwn(model, diagonal, result, parallel, false);
    EXPECT_EQ(parallel.status(), 0);
}

// With MUMPS's threshold at infinity (bench_slab's Clp's own) every
// factorisation is Clp's own from the start, counted and timed, with no
// fallback to report: the solves are Clp's own to the bit.
TEST(ParallelCholesky, AnInfiniteThresholdLeavesEveryFactorisationToClpsOwn)
{
    const ParallelFrom clpsOwnOnly(HUGE_VAL);
    const std::vector<std::vector<double>> rows = {{1, 2, 0, 1}, {0, 1, 3, 0}, {1, 2, 0, 1}};
    const std::vector<double> diagonal = {2.0, 0.5, 1.5, 3.0, 0.0, 0.0, 0.0};
    ClpInterior model;
    load(model, rows);
    const long factorisations = mosek::ParallelCholesky::factorizations();
    const long mumps = mosek::ParallelCholesky::mumpsFactorizations();
    mosek::ParallelCholesky parallel;
    ASSERT_EQ(parallel.order(&model), 0);
    ASSERT_EQ(parallel.symbolic(), 0);
    std::vector<int> dropped(rows.size());
    const int result = parallel.factorize(diagonal.data(), dropped.data());
    EXPECT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
    EXPECT_EQ(mosek::ParallelCholesky::factorizations(), factorisations + 1);
    EXPECT_EQ(mosek::ParallelCholesky::mumpsFactorizations(), mumps);
    expectSolvesAsClpsOwn(model, diagonal, result, parallel, true);
}

// Clp's own, serving a barrier from the start, is ordered and factorised
// symbolically once, as it takes over: the barrier's symbolic() after its
// order() makes nothing more, and a factorisation leaves nothing behind when
// it goes (each solve of a session in the window held its factor's pattern
// for good).
TEST(ParallelCholesky, ClpsOwnLeavesNoMemoryBehind)
{
    const auto inUse = [] {
        const struct mallinfo2 heap = ::mallinfo2();
        return static_cast<long long>(heap.uordblks + heap.hblkhd);
    };
    // Under AddressSanitizer the C library's heap is not in use: its leak
    // report at the end judges the barriers instead.
    const bool measured = inUse() != 0;
    const int side = 60;
    const int rows = side * side;
    const CoinPackedMatrix matrix = gridMatrix(side, [](int i) { return i; });
    const int columns = matrix.getNumCols();
    const std::vector<double> lower(columns, 0.0), upper(columns, 1e30), cost(columns, 1.0);
    const std::vector<double> rhs(rows, 1.0);
    ClpInterior model;
    model.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());
    std::vector<double> diagonal(columns + rows, 0.0);
    for (int j = 0; j < columns; ++j)
        diagonal[j] = 0.5 + (j % 7) * 0.75;
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "serving large factors" : "Clp's own by the threshold");
        const ParallelFrom clpsOwnOnly(large ? 0.0 : HUGE_VAL);
        const auto barrier = [&] {
            mosek::ParallelCholesky parallel(large ? mosek::ParallelCholesky::Serves::Large
                                                   : mosek::ParallelCholesky::Serves::Every);
            ASSERT_EQ(parallel.order(&model), 0);
            ASSERT_EQ(parallel.symbolic(), 0);
            std::vector<int> dropped(rows);
            ASSERT_GE(parallel.factorize(diagonal.data(), dropped.data()), 0);
            std::vector<double> region(rhs);
            parallel.solve(region.data());
            ASSERT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        };
        // The first may keep what Clp and the threads keep for the process.
        ASSERT_NO_FATAL_FAILURE(barrier());
        const long long before = inUse();
        for (int k = 0; k < 10; ++k)
            ASSERT_NO_FATAL_FAILURE(barrier());
        if (measured) {
            EXPECT_LT(inUse() - before, 64 * 1024);
        }
    }
}

// Where MUMPS serves only large factors (the program's default), a barrier
// whose factor as Clp's own orders it is smaller than the size set is Clp's
// own to the bit, without a MUMPS factorisation or a fallback to report, so
// that the sample's rounds stay Clp's own; from that size on MUMPS serves it.
// The hook for a barrier MUMPS serves (the task's target gap) is called once
// there, and never for one that is Clp's own.
TEST(ParallelCholesky, OnlyLargeFactorsGoToMumpsWhereItServesLargeOnes)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const std::vector<std::vector<double>> rows = {{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}};
    const std::vector<double> diagonal = {2.0, 0.5, 1.5, 3.0, 0.0, 0.0, 0.0};
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "a factor of the size set" : "a factor under the size set");
        const LargeFactorFrom from(large ? 0 : mosek::ParallelCholesky::largeFactorFromDefault());
        ClpInterior model;
        load(model, rows);
        const long mumps = mosek::ParallelCholesky::mumpsFactorizations();
        mosek::ParallelCholesky parallel(mosek::ParallelCholesky::Serves::Large);
        int served = 0;
        parallel.setOnServing([&served] { ++served; });
        ASSERT_EQ(parallel.order(&model), 0);
        ASSERT_EQ(parallel.symbolic(), 0);
        std::vector<int> dropped(rows.size());
        const int result = parallel.factorize(diagonal.data(), dropped.data());
        EXPECT_TRUE(parallel.fallbackReason().empty()) << parallel.fallbackReason();
        EXPECT_EQ(mosek::ParallelCholesky::mumpsFactorizations(), mumps + (large ? 1 : 0));
        if (!large)
            expectSolvesAsClpsOwn(model, diagonal, result, parallel, true);
        parallel.factorize(diagonal.data(), dropped.data());
        EXPECT_EQ(served, large ? 1 : 0);
    }
}

// A stop asked while the barrier runs, before its first factorisation or
// after a few, with MUMPS or with Clp's own taking them (a small matrix): the
// factorisations left are skipped, and the barrier ends at its next event as
// stopped (Clp's status 5), never with an optimum. The skipped ones solve to
// no step: a solve by a factorisation never made, or by the last one, sent the
// iterate off to infinity, where Clp aborts the program.
TEST(ParallelCholesky, AStopEndsTheBarrierWithoutAnOptimum)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    // x_i + x_{i+1} + z = 1 for 200 rows, min sum x + z: some ten iterations.
    const int size = 200;
    std::vector<std::vector<double>> rows(size, std::vector<double>(size + 2, 0.0));
    for (int i = 0; i < size; ++i)
        rows[i][i] = rows[i][i + 1] = rows[i][size + 1] = 1.0;
    for (const bool mumps : {true, false})
        for (const int stopAfter : {0, 3}) {
            SCOPED_TRACE(std::string(mumps ? "MUMPS" : "Clp's own") + ", stop after " + std::to_string(stopAfter));
            std::unique_ptr<ParallelFrom> parallelOnly(mumps ? new ParallelFrom(0.0) : nullptr);
            ClpInterior model;
            load(model, rows);
            int asked = 0;
            const std::function<bool()> stop = [&asked, stopAfter] { return asked++ >= stopAfter; };
            EveryEventStops handler(&asked, stopAfter);
            model.passInEventHandler(&handler);
            auto* cholesky = new mosek::ParallelCholesky;
            cholesky->setStopCheck(&stop);
            model.setCholesky(cholesky);
            const long before = mosek::ParallelCholesky::mumpsFactorizations();
            model.primalDual();
            EXPECT_TRUE(cholesky->stopped());
            EXPECT_EQ(model.status(), 5);
            EXPECT_LE(mosek::ParallelCholesky::mumpsFactorizations() - before, mumps ? stopAfter : 0);

            // A factorisation skipped after one made: no step.
            ClpInterior direct;
            load(direct, rows);
            mosek::ParallelCholesky skipping;
            bool stopNow = false;
            const std::function<bool()> stopLater = [&stopNow] { return stopNow; };
            skipping.setStopCheck(&stopLater);
            ASSERT_EQ(skipping.order(&direct), 0);
            ASSERT_EQ(skipping.symbolic(), 0);
            std::vector<double> diagonal(size + 2 + size, 1.0);
            std::vector<int> dropped(size);
            skipping.factorize(diagonal.data(), dropped.data());
            stopNow = true;
            diagonal.assign(diagonal.size(), 2.0);
            skipping.factorize(diagonal.data(), dropped.data());
            std::vector<double> region(size, 1.0);
            skipping.solve(region.data());
            EXPECT_EQ(std::count(region.begin(), region.end(), 0.0), size);
        }
}

// A programme solved by the task's barrier gives the same optimum with
// every factorisation; one that the parallel factorisation fails on would
// say so in the solver log in one line (none here).
TEST(ParallelCholesky, TheTasksBarrierAnswersAlikeWithEveryFactorisation)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const std::string log = ::testing::TempDir() + "parallel-cholesky-log-" + std::to_string(::getpid()) + ".txt";
    double objective[3] = {};
    const mosek::ClpTask::Factorisation ways[] = {mosek::ClpTask::Factorisation::Clp,
                                                  mosek::ClpTask::Factorisation::Parallel,
                                                  mosek::ClpTask::Factorisation::Large};
    for (int k = 0; k < 3; ++k) {
        const BarriersBy factorised(ways[k]);
        mosek::ClpTask task;
        ASSERT_EQ(task.linkLogFile(log.c_str(), false), MSK_RES_OK);
        // min x + y: x + 2y >= 2, 2x + y >= 2, x + y >= 4/3 and the first row again.
        ASSERT_EQ(task.appendColumns(2), MSK_RES_OK);
        ASSERT_EQ(task.appendRows(4), MSK_RES_OK);
        const double rows[4][3] = {{1, 2, 2}, {2, 1, 2}, {1, 1, 4.0 / 3.0}, {1, 2, 2}};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(task.putEntry(i, 0, rows[i][0]), MSK_RES_OK);
            ASSERT_EQ(task.putEntry(i, 1, rows[i][1]), MSK_RES_OK);
            ASSERT_EQ(task.putRowBound(i, MSK_BK_LO, rows[i][2], 0), MSK_RES_OK);
        }
        for (int j = 0; j < 2; ++j) {
            ASSERT_EQ(task.putColumnBound(j, MSK_BK_LO, 0, 0), MSK_RES_OK);
            ASSERT_EQ(task.putCost(j, 1.0), MSK_RES_OK);
        }
        ASSERT_EQ(task.optimize(), MSK_RES_OK);
        MSKsolstae status = MSK_SOL_STA_UNKNOWN;
        ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
        ASSERT_EQ(status, MSK_SOL_STA_OPTIMAL);
        ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &objective[k]), MSK_RES_OK);
    }
    EXPECT_NEAR(objective[0], 4.0 / 3.0, 1e-7);
    EXPECT_NEAR(objective[1], objective[0], 1e-7);
    EXPECT_NEAR(objective[2], objective[0], 1e-7);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("parallel factorisation failed"), std::string::npos) << text.str();
    std::remove(log.c_str());
}

// A barrier that MUMPS serves ends at a relative gap; one that ends there
// with a point the task's check refuses is tried again at Clp's own target,
// and so is every later barrier of the task. A loose gap (0.1) makes the
// first try's point one the check refuses; a task whose barriers end at
// the gap and pass keeps it.
TEST(ParallelCholesky, ABarrierEndedAtTheGapThatFailsLeavesTheTaskToClpsTarget)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const BarriersBy mumps(mosek::ClpTask::Factorisation::Parallel);
    const int rows = 200;
    const auto solve = [&](double gap, bool* dropped, double* objective, double* again) {
        mosek::ClpTask::setLargeBarrierGap(gap);
        mosek::ClpTask task;
        ASSERT_NO_FATAL_FAILURE(putCoveringProgramme(task, rows));
        ASSERT_EQ(task.optimize(), MSK_RES_OK);
        *dropped = task.barrierGapDropped();
        MSKsolstae status = MSK_SOL_STA_UNKNOWN;
        ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
        EXPECT_EQ(status, MSK_SOL_STA_OPTIMAL);
        ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, objective), MSK_RES_OK);
        // The task's next barrier (a dearer z) is at Clp's target too.
        ASSERT_EQ(task.putCost(rows + 1, 350.0), MSK_RES_OK);
        ASSERT_EQ(task.optimize(), MSK_RES_OK);
        ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, again), MSK_RES_OK);
        EXPECT_EQ(task.barrierGapDropped(), *dropped);
    };
    bool dropped[2] = {};
    double objective[2] = {}, again[2] = {};
    solve(0.1, &dropped[0], &objective[0], &again[0]);
    solve(mosek::ClpTask::largeBarrierGapDefault(), &dropped[1], &objective[1], &again[1]);
    mosek::ClpTask::setLargeBarrierGap(mosek::ClpTask::largeBarrierGapDefault());
    EXPECT_TRUE(dropped[0]);
    EXPECT_FALSE(dropped[1]);
    // x alternating 0, 1 covers every row: 100 (z costs more).
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(objective[k], 100.0, 1e-6) << k;
        EXPECT_NEAR(again[k], 100.0, 1e-6) << k;
    }
}

// A programme the parallel factorisation runs out of memory on (its working
// memory capped below what a dense column's normal matrix needs) is solved
// by Clp's own Cholesky: the optimum is the same and verified, and the
// solver log says so in one line, not again for the same failure in the
// task's next solve.
TEST(ParallelCholesky, OutOfMemoryFallsBackWithOneLineInTheLog)
{
    SKIP_WHERE_MUMPS_CANNOT_OPEN();
    const ParallelFrom parallelOnly(0.0);
    const BarriersBy mumps(mosek::ClpTask::Factorisation::Parallel);
    mosek::ParallelCholesky::setMemoryLimit(1);
    const std::string log = ::testing::TempDir() + "parallel-cholesky-memory-log-" + std::to_string(::getpid()) + ".txt";
    // z enters every row, so the normal matrix is dense (800 x 800, 2.5 MB).
    const int rows = 800;
    mosek::ClpTask task;
    ASSERT_EQ(task.linkLogFile(log.c_str(), false), MSK_RES_OK);
    ASSERT_NO_FATAL_FAILURE(putCoveringProgramme(task, rows));
    const MSKrescodee result = task.optimize();
    // Solved again, dearer: the same failure is not written again.
    const long factorisations = mosek::ParallelCholesky::factorizations();
    ASSERT_EQ(task.putCost(rows + 1, 350.0), MSK_RES_OK);
    const MSKrescodee again = task.optimize();
    const bool barrierAgain = mosek::ParallelCholesky::factorizations() > factorisations;
    ASSERT_EQ(task.putCost(rows + 1, 300.0), MSK_RES_OK);
    mosek::ParallelCholesky::setMemoryLimit(0);
    ASSERT_EQ(result, MSK_RES_OK);
    ASSERT_EQ(again, MSK_RES_OK);
    EXPECT_TRUE(barrierAgain);
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    ASSERT_EQ(task.solutionStatus(MSK_SOL_ITR, &status), MSK_RES_OK);
    EXPECT_EQ(status, MSK_SOL_STA_OPTIMAL);
    double objective = 0;
    ASSERT_EQ(task.primalObjective(MSK_SOL_ITR, &objective), MSK_RES_OK);
    // Every x at 0 and z at 1 costs 350; x alternately 1 costs 400.
    EXPECT_NEAR(objective, 350.0, 1e-4);
    std::ifstream in(log);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        if (line.find("parallel factorisation failed") != std::string::npos) {
            ++lines;
            EXPECT_NE(line.find("out of memory"), std::string::npos) << line;
        }
    EXPECT_EQ(lines, 1);
    std::remove(log.c_str());
}
