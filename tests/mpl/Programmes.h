#pragma once

// Helpers of the programming-layer tests: a matrix on a chosen back-end and
// short ways to add columns and rows.
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace mpltest {

// The back-end is chosen before the programme is built: mpl::infinity depends on it.
inline std::unique_ptr<mpl::Matrix> matrixFor(int code)
{
    auto matrix = std::make_unique<mpl::Matrix>();
    matrix->setSolver(code);
    return matrix;
}

inline mpl::Variable* column(mpl::Matrix& m, double lower, double upper, double cost,
                             std::vector<std::pair<mpl::Constraint*, double>> entries = {})
{
    mpl::Variable* c = m.addVariable(lower, upper, 0, true);
    m.addCoefficient(c, m.objectiveRow(), cost);
    for (const auto& entry : entries)
        m.addCoefficient(c, entry.first, entry.second);
    return c;
}

inline const char* backEndName(int code) { return code == mpl::Clp ? "Clp" : "MOSEK layer"; }

// Equal within 1e-7, relative to the larger magnitude (absolute below 1).
inline bool near(double a, double b)
{
    const double scale = std::max({1.0, std::abs(a), std::abs(b)});
    return std::abs(a - b) <= 1e-7 * scale;
}

} // namespace mpltest
