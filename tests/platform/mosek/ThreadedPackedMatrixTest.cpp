#include "platform/mosek/ThreadedPackedMatrix.h"

#include <gtest/gtest.h>

#include <ClpCholeskyBase.hpp>
#include <ClpInterior.hpp>
#include <ClpPackedMatrix.hpp>
#include <CoinPackedMatrix.hpp>

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Products are shared out however small the matrix, on four threads, while
// this lives (more would only wait for each other beside the suite's other
// tests).
class EveryMatrixThreaded {
public:
    EveryMatrixThreaded() : threads_(omp_get_max_threads())
    {
        mosek::ThreadedPackedMatrix::setThreadedFrom(0);
        omp_set_num_threads(4);
    }
    ~EveryMatrixThreaded()
    {
        mosek::ThreadedPackedMatrix::setThreadedFrom(mosek::ThreadedPackedMatrix::threadedFromDefault());
        omp_set_num_threads(threads_);
    }
    EveryMatrixThreaded(const EveryMatrixThreaded&) = delete;
    EveryMatrixThreaded& operator=(const EveryMatrixThreaded&) = delete;

private:
    int threads_;
};

bool sameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

// Values over many orders of magnitude and both signs, so that any other
// order of a sum rounds differently.
double wide(std::mt19937& random)
{
    std::uniform_real_distribution<double> exponent(-6.0, 6.0), sign(-1.0, 1.0);
    return std::copysign(std::pow(10.0, exponent(random)), sign(random));
}

// A column-ordered matrix of `rows` x `columns` with long and short
// columns, some rows and columns empty, some entries explicit zeros and,
// where asked, gaps after its columns' entries; its entries wide or, for a
// barrier, between -2 and 2.
CoinPackedMatrix* makeMatrix(int rows, int columns, bool gaps, bool wideEntries, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, rows - 1), length(0, 12);
    std::uniform_real_distribution<double> narrow(-2.0, 2.0);
    std::vector<double> element;
    std::vector<int> index;
    std::vector<CoinBigIndex> start;
    std::vector<int> lengths;
    for (int j = 0; j < columns; ++j) {
        start.push_back(static_cast<CoinBigIndex>(index.size()));
        // Every 13th column empty, every 17th a long one.
        const int count = j % 13 == 0 ? 0 : j % 17 == 0 ? rows / 3 : length(random);
        std::vector<char> used(rows, 0);
        int placed = 0;
        for (int k = 0; k < count; ++k) {
            const int i = pick(random);
            // Every 7th row empty.
            if (used[i] || i % 7 == 3)
                continue;
            used[i] = 1;
            index.push_back(i);
            element.push_back(k % 11 == 5 ? 0.0 : wideEntries ? wide(random) : narrow(random));
            ++placed;
        }
        lengths.push_back(placed);
        if (gaps)
            for (int k = 0; k < j % 3; ++k) {
                index.push_back(0);
                element.push_back(1e300);
            }
    }
    start.push_back(static_cast<CoinBigIndex>(index.size()));
    // Taken as it stands, gaps and all (the constructors would close them).
    const CoinBigIndex size = static_cast<CoinBigIndex>(index.size());
    auto* elements = new double[size];
    auto* indices = new int[size];
    auto* starts = new CoinBigIndex[columns + 1];
    auto* lengthArray = new int[columns];
    std::copy(element.begin(), element.end(), elements);
    std::copy(index.begin(), index.end(), indices);
    std::copy(start.begin(), start.end(), starts);
    std::copy(lengths.begin(), lengths.end(), lengthArray);
    auto* matrix = new CoinPackedMatrix();
    int entries = 0;
    for (const int each : lengths)
        entries += each;
    matrix->assignMatrix(true, rows, columns, entries, elements, indices, starts, lengthArray);
    return matrix;
}

// A vector of wide values with zeros of both signs among them.
std::vector<double> withZeros(int count, std::mt19937& random)
{
    std::vector<double> values(count);
    for (int i = 0; i < count; ++i)
        values[i] = i % 5 == 1 ? 0.0 : i % 5 == 3 ? -0.0 : wide(random);
    return values;
}

} // namespace

// A x and A' x on the threads are Clp's own to the bit: with gaps and
// without, the scalars Clp treats apart, zero multipliers (a row whose
// columns' multipliers are all zero keeps its -0.0), explicit zero
// entries, and empty rows and columns.
TEST(ThreadedPackedMatrix, ProductsAreClpsOwnToTheBit)
{
    const EveryMatrixThreaded threaded;
    const int rows = 900, columns = 2500;
    for (const bool gaps : {false, true}) {
        const ClpPackedMatrix own(makeMatrix(rows, columns, gaps, true, gaps ? 5 : 3));
        ASSERT_EQ(own.matrix()->hasGaps(), gaps);
        const mosek::ThreadedPackedMatrix shared(own);
        std::mt19937 random(17);
        for (const double scalar : {1.0, -1.0, 0.75, -2.5}) {
            SCOPED_TRACE(testing::Message() << (gaps ? "gaps" : "no gaps") << ", scalar " << scalar);
            const std::vector<double> x = withZeros(columns, random);
            std::vector<double> y = withZeros(rows, random);
            std::vector<double> yShared = y;
            own.times(scalar, x.data(), y.data());
            shared.times(scalar, x.data(), yShared.data());
            EXPECT_TRUE(sameBits(yShared, y)) << "A x";

            const std::vector<double> pi = withZeros(rows, random);
            std::vector<double> dj = withZeros(columns, random);
            std::vector<double> djShared = dj;
            own.transposeTimes(scalar, pi.data(), dj.data());
            shared.transposeTimes(scalar, pi.data(), djShared.data());
            EXPECT_TRUE(sameBits(djShared, dj)) << "A' x";
        }
        // Multipliers all zero: Clp's A x leaves y as it was, -0.0 included.
        std::vector<double> zeros(columns, 0.0);
        for (int j = 0; j < columns; j += 2)
            zeros[j] = -0.0;
        const std::vector<double> y = withZeros(rows, random);
        std::vector<double> yOwn = y, yShared = y;
        own.times(1.0, zeros.data(), yOwn.data());
        shared.times(1.0, zeros.data(), yShared.data());
        EXPECT_TRUE(sameBits(yOwn, y));
        EXPECT_TRUE(sameBits(yShared, y)) << "A 0";
    }
}

namespace {

// min c'x with A x = A x0 for an x0 > 0, x >= 0, on the matrix above: empty
// rows (right-hand side 0) and columns, explicit zeros, and a few columns
// fixed (Clp's barrier keeps their multipliers at zero).
void loadProgramme(ClpInterior& model, unsigned seed)
{
    const int rows = 300, columns = 900;
    CoinPackedMatrix* matrix = makeMatrix(rows, columns, false, false, seed);
    std::mt19937 random(seed + 1);
    std::uniform_real_distribution<double> positive(0.5, 2.0);
    std::vector<double> x0(columns), cost(columns), lower(columns, 0.0), upper(columns, 1e30);
    for (int j = 0; j < columns; ++j) {
        x0[j] = positive(random);
        cost[j] = positive(random);
        if (j % 29 == 4)
            lower[j] = upper[j] = x0[j];
    }
    std::vector<double> rhs(rows, 0.0);
    ClpPackedMatrix(*matrix).times(1.0, x0.data(), rhs.data());
    model.loadProblem(*matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());
    delete matrix;
}

// Counts the products the barrier asks of it.
class CountedMatrix : public mosek::ThreadedPackedMatrix {
public:
    using ThreadedPackedMatrix::ThreadedPackedMatrix;
    void times(double scalar, const double* x, double* y) const override
    {
        ++products;
        ThreadedPackedMatrix::times(scalar, x, y);
    }
    void transposeTimes(double scalar, const double* x, double* y) const override
    {
        ++products;
        ThreadedPackedMatrix::transposeTimes(scalar, x, y);
    }
    mutable int products = 0;
};

struct BarrierEnd {
    int status = 0;
    int iterations = 0;
    std::vector<double> primal, dual, reducedCost;
};

BarrierEnd endOf(ClpInterior& model)
{
    BarrierEnd end;
    end.status = model.status();
    end.iterations = model.numberIterations();
    end.primal.assign(model.primalColumnSolution(), model.primalColumnSolution() + model.numberColumns());
    end.dual.assign(model.dualRowSolution(), model.dualRowSolution() + model.numberRows());
    end.reducedCost.assign(model.dualColumnSolution(), model.dualColumnSolution() + model.numberColumns());
    return end;
}

} // namespace

// A whole barrier takes the same iterations to the same point, bit for bit,
// with the products on the threads as with Clp's own, and the model has its
// own matrix back after it.
TEST(ThreadedPackedMatrix, TheBarrierRunsAsWithClpsOwn)
{
    const EveryMatrixThreaded threaded;
    ClpInterior own;
    loadProgramme(own, 41);
    own.setLogLevel(0);
    own.scaling(0);
    own.setCholesky(new ClpCholeskyBase(-1));
    own.primalDual();
    const BarrierEnd expected = endOf(own);
    ASSERT_EQ(expected.status, 0);
    ASSERT_GT(expected.iterations, 5);

    {
        ClpInterior model;
        loadProgramme(model, 41);
        model.setLogLevel(0);
        model.scaling(0);
        model.setCholesky(new ClpCholeskyBase(-1));
        auto* given = dynamic_cast<ClpPackedMatrix*>(model.clpMatrix());
        ASSERT_NE(given, nullptr);
        CountedMatrix counted(*given);
        model.replaceMatrix(&counted, false);
        model.primalDual();
        model.replaceMatrix(given, false);
        EXPECT_GT(counted.products, 2 * expected.iterations);
        const BarrierEnd end = endOf(model);
        EXPECT_EQ(end.status, expected.status);
        EXPECT_EQ(end.iterations, expected.iterations);
        EXPECT_TRUE(sameBits(end.primal, expected.primal));
        EXPECT_TRUE(sameBits(end.dual, expected.dual));
        EXPECT_TRUE(sameBits(end.reducedCost, expected.reducedCost));
    }

    ClpInterior model;
    loadProgramme(model, 41);
    model.setLogLevel(0);
    model.scaling(0);
    model.setCholesky(new ClpCholeskyBase(-1));
    ClpMatrixBase* given = model.clpMatrix();
    {
        mosek::ThreadedPackedMatrix::InPlace inPlace(model);
        ASSERT_TRUE(inPlace.active());
        EXPECT_NE(model.clpMatrix(), given);
        model.primalDual();
    }
    EXPECT_EQ(model.clpMatrix(), given);
    const BarrierEnd end = endOf(model);
    EXPECT_EQ(end.iterations, expected.iterations);
    EXPECT_TRUE(sameBits(end.primal, expected.primal));
    EXPECT_TRUE(sameBits(end.dual, expected.dual));
}

// By default, below the size given and on one thread, the model keeps
// Clp's own matrix; restore() gives it back once only.
TEST(ThreadedPackedMatrix, PutInPlaceOnlyFromTheSizeGivenOnThreads)
{
    ClpInterior model;
    loadProgramme(model, 7);
    ClpMatrixBase* given = model.clpMatrix();
    {
        mosek::ThreadedPackedMatrix::InPlace inPlace(model);
        EXPECT_FALSE(inPlace.active());
    }
    mosek::ThreadedPackedMatrix::setThreadedFrom(model.getNumElements() + 1);
    {
        mosek::ThreadedPackedMatrix::InPlace inPlace(model);
        EXPECT_FALSE(inPlace.active());
        EXPECT_EQ(model.clpMatrix(), given);
    }
    mosek::ThreadedPackedMatrix::setThreadedFrom(model.getNumElements());
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    {
        mosek::ThreadedPackedMatrix::InPlace inPlace(model);
        EXPECT_FALSE(inPlace.active());
    }
    omp_set_num_threads(std::max(threads, 2));
    {
        mosek::ThreadedPackedMatrix::InPlace inPlace(model);
        EXPECT_TRUE(inPlace.active());
        EXPECT_NE(model.clpMatrix(), given);
        inPlace.restore();
        EXPECT_EQ(model.clpMatrix(), given);
        inPlace.restore();
        EXPECT_EQ(model.clpMatrix(), given);
    }
    EXPECT_EQ(model.clpMatrix(), given);
    omp_set_num_threads(threads);
    mosek::ThreadedPackedMatrix::setThreadedFrom(mosek::ThreadedPackedMatrix::threadedFromDefault());
}

