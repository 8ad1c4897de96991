#pragma once

#include <vector>

namespace geometry {

// A dense rows × columns matrix of doubles: row pointers into one block.
class NMatrix
{
public:
    NMatrix(int rows, int columns);
    NMatrix(const NMatrix&) = delete;
    NMatrix& operator=(const NMatrix&) = delete;
    virtual ~NMatrix();

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    double* row(int i) { return rowPointers_[i]; }
    const double* row(int i) const { return rowPointers_[i]; }
    double** rows() { return rowPointers_.data(); }
    void zero();

private:
    int rows_;
    int columns_;
    std::vector<double*> rowPointers_;
    std::vector<double> block_;
};

// The largest |a_ij| over n rows and m columns; 0 for an empty block.
double maxAbsolute(double* const* a, int n, int m);

// Gaussian elimination with partial pivoting of A·x = b (size n) in the
// n × (n + 1) work matrix. A pivot below the largest |a_ij| times the pivot
// tolerance is floored to that value: x is still written, the answer is false.
bool solveLinearSystem(double* x, double** work, double* const* a, const double* b, int n,
                       double pivotTolerance);

} // namespace geometry
