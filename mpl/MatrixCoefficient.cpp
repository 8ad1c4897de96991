/*
 * Keeps a symmetric matrix as sorted keys and unpacks them into triplets.
 */
#include "mpl/MatrixCoefficient.h"

#include <algorithm>

namespace mpl {

MatrixCoefficient::~MatrixCoefficient() = default;

void MatrixCoefficient::setEntry(int i, int j, double value)
{
    entries_[std::min(i, j) + dimension_ * std::max(i, j)] = value;
}

void MatrixCoefficient::triplets(int* rows, int* columns, double* values) const
{
    if (dimension_ <= 0)
        return;
    int k = 0;
    for (const auto& entry : entries_) {
        // With order 3, entry (0, 2) has key 6 and comes out as row 2, column 0.
        rows[k] = entry.first / dimension_;
        columns[k] = entry.first % dimension_;
        values[k] = entry.second;
        ++k;
    }
}

} // namespace mpl
