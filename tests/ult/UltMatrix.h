#pragma once

// Helpers of the limit-analysis tests: a fresh live matrix under a chosen
// problem type, given back when the test ends.
#include "ult/Matrix.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"

namespace ulttest {

class FreshMatrix {
public:
    explicit FreshMatrix(int type)
        : savedType_(ult::problemType)
    {
        ult::Matrix::deleteInstance();
        ult::problemType = type;
    }
    ~FreshMatrix()
    {
        ult::Matrix::deleteInstance();
        ult::problemType = savedType_;
    }
    FreshMatrix(const FreshMatrix&) = delete;
    FreshMatrix& operator=(const FreshMatrix&) = delete;

private:
    int savedType_;
};

// The column's coefficient in the row; 0 when it has none there.
inline double coefficientIn(const mpl::Variable* column, const mpl::Constraint* row)
{
    for (const mpl::Coefficient* coefficient : column->coefficients())
        if (coefficient->row() == row)
            return coefficient->value();
    return 0.0;
}

} // namespace ulttest
