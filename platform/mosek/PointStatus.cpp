/*
 * Rebuilds a model's statuses from where its primal column values lie against their bounds: the
 * array is made if missing, cleared, then filled for the columns one by one and for the rows all
 * alike.
 */
#include "platform/mosek/PointStatus.h"

#include <ClpSimplex.hpp>

#include <algorithm>
#include <cmath>

namespace mosek {

namespace {

// Clp's own threshold for an infinite bound.
const double infiniteFrom = 1e30;

} // namespace

void setStatusFromPoint(ClpSimplex& model)
{
    const int rows = model.numberRows();
    const int columns = model.numberColumns();
    const double* x = model.primalColumnSolution();
    if (!x)
        return;
    if (!model.statusExists())
        model.createStatus();
    // Setting a status keeps the byte's other bits, where the barrier's flags are.
    std::fill(model.statusArray(), model.statusArray() + rows + columns, static_cast<unsigned char>(0));
    const double* lower = model.columnLower();
    const double* upper = model.columnUpper();
    const double tolerance = model.primalTolerance();
    // The slack grows with the bound: at a tolerance of 1e-7, a bound of 0 allows 1e-7 and one of
    // 999 allows 1e-4.
    const auto near = [tolerance](double value, double bound) {
        return std::fabs(value - bound) <= tolerance * (1.0 + std::fabs(bound));
    };
    for (int j = 0; j < columns; ++j) {
        const bool hasLower = lower[j] > -infiniteFrom;
        const bool hasUpper = upper[j] < infiniteFrom;
        ClpSimplex::Status status = ClpSimplex::superBasic;
        // The order decides: equal bounds win whatever the value, then lower goes before upper,
        // and a value beyond a bound counts as on it.
        if (hasLower && hasUpper && lower[j] == upper[j])
            status = ClpSimplex::isFixed;
        else if (hasLower && (x[j] < lower[j] || near(x[j], lower[j])))
            status = ClpSimplex::atLowerBound;
        else if (hasUpper && (x[j] > upper[j] || near(x[j], upper[j])))
            status = ClpSimplex::atUpperBound;
        else if (!hasLower && !hasUpper && near(x[j], 0.0))
            status = ClpSimplex::isFree;
        model.setColumnStatus(j, status);
    }
    // No column was made basic, so the basic variables number exactly the rows, as a basis needs.
    for (int i = 0; i < rows; ++i)
        model.setRowStatus(i, ClpSimplex::basic);
}

} // namespace mosek
