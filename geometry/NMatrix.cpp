/*
 * Holds a dense matrix as row pointers into one zero-filled block, and solves linear systems
 * through such row-pointer arrays. The solver copies A and b into the caller's work matrix,
 * eliminates there with row swaps and then substitutes backwards from the last row. Its pivot
 * floor scales with the largest entry of A.
 */
#include "geometry/NMatrix.h"

#include <algorithm>
#include <cmath>

namespace geometry {

NMatrix::NMatrix(int rows, int columns)
    : rows_(std::max(rows, 0))
    , columns_(std::max(columns, 0))
    , rowPointers_(rows_)
    , block_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0.0)
{
    // These pointers address block_'s storage, so block_ must keep its size for the matrix's whole
    // life.
    for (int i = 0; i < rows_; ++i)
        rowPointers_[i] = block_.data() + static_cast<std::size_t>(i) * columns_;
}

NMatrix::~NMatrix() = default;

void NMatrix::zero()
{
    std::fill(block_.begin(), block_.end(), 0.0);
}

double maxAbsolute(double* const* a, int n, int m)
{
    double largest = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
            largest = std::max(largest, std::fabs(a[i][j]));
    return largest;
}

bool solveLinearSystem(double* x, double** work, double* const* a, const double* b, int n,
                       double pivotTolerance)
{
    const double h = maxAbsolute(a, n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            work[i][j] = a[i][j];
        work[i][n] = b[i];
    }
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if (std::fabs(work[r][k]) > std::fabs(work[pivot][k]))
                pivot = r;
        // Columns left of k are not read again, so the swap can start at k; it runs to n to carry
        // the right-hand side along.
        if (pivot != k)
            for (int c = k; c <= n; ++c)
                std::swap(work[k][c], work[pivot][c]);
        // A column that is zero from the pivot down has nothing to eliminate.
        if (work[k][k] == 0.0)
            continue;
        for (int l = k + 1; l < n; ++l) {
            const double f = -work[l][k] / work[k][k];
            for (int c = k; c <= n; ++c)
                work[l][c] += f * work[k][c];
        }
    }
    bool exact = true;
    // With a largest entry of 4 and a tolerance of 1e-9 the floor is 4e-9; a pivot of -1e-9
    // becomes +4e-9.
    const double floor = h * pivotTolerance;
    for (int r = n - 1; r >= 0; --r) {
        double sum = work[r][n];
        for (int c = r + 1; c < n; ++c)
            sum -= work[r][c] * x[c];
        if (std::fabs(work[r][r]) < floor) {
            work[r][r] = floor;
            exact = false;
        }
        x[r] = sum / work[r][r];
    }
    return exact;
}

} // namespace geometry
