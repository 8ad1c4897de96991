#include "platform/mosek/ClpBarrier.h"

#include <gtest/gtest.h>

#include <ClpCholeskyBase.hpp>
#include <CoinPackedMatrix.hpp>

#include <cmath>
#include <vector>

namespace {

// x_i + x_{i+1} + z = 1 for 200 rows, min the sum of x plus z: about ten
// barrier iterations to Clp's own end.
void loadChain(mosek::ClpBarrier& barrier)
{
    const int size = 200;
    CoinPackedMatrix matrix(false, 0, 0);
    matrix.setDimensions(0, size + 2);
    for (int i = 0; i < size; ++i) {
        const int index[3] = {i, i + 1, size + 1};
        const double element[3] = {1.0, 1.0, 1.0};
        matrix.appendRow(3, index, element);
    }
    const std::vector<double> lower(size + 2, 0.0), upper(size + 2, 1e30), cost(size + 2, 1.0);
    const std::vector<double> rhs(size, 1.0);
    barrier.loadProblem(matrix, lower.data(), upper.data(), cost.data(), rhs.data(), rhs.data());
    barrier.setLogLevel(0);
    barrier.setCholesky(new ClpCholeskyBase);
}

// A barrier given a target gap ends at the first feasible point whose
// objectives agree to it, sooner than Clp's own end and within the target of
// its objective; one not given it ends where Clp's own does.
TEST(ClpBarrier, EndsAtTheTargetGapGiven)
{
    mosek::ClpBarrier full;
    loadChain(full);
    EXPECT_DOUBLE_EQ(full.targetGap(), 1e-12);
    full.primalDual();
    ASSERT_EQ(full.status(), 0);

    mosek::ClpBarrier early;
    loadChain(early);
    early.setTargetGap(1e-4);
    early.primalDual();
    ASSERT_EQ(early.status(), 0);
    EXPECT_LT(early.numberIterations(), full.numberIterations());
    EXPECT_NEAR(early.objectiveValue(), full.objectiveValue(), 1e-4 * std::fabs(full.objectiveValue()));
}

} // namespace
