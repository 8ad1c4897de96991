#pragma once

#include "mpl/Coefficient.h"

#include <map>

namespace mpl {

// The coefficient of a semidefinite column in one row: a sparse symmetric
// matrix of order d, entry (i, j) kept under min(i, j) + d * max(i, j).
class MatrixCoefficient : public Coefficient {
public:
    explicit MatrixCoefficient(int dimension = 0) : dimension_(dimension) {}
    ~MatrixCoefficient() override;
    MatrixCoefficient(const MatrixCoefficient&) = default;
    MatrixCoefficient& operator=(const MatrixCoefficient&) = default;

    int dimension() const { return dimension_; }
    void setEntry(int i, int j, double value);
    int entryCount() const { return static_cast<int>(entries_.size()); }
    // Row, column and value of every entry in key order; the arrays hold entryCount places.
    void triplets(int* rows, int* columns, double* values) const;

private:
    int dimension_;
    std::map<int, double> entries_;
};

} // namespace mpl
