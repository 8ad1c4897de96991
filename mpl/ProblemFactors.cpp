/*
 * Keeps one number per problem in a list searched from the front, and answers lookups with that
 * number times the first multiplier, read at each call.
 */
#include "mpl/ProblemFactors.h"

#include "mpl/Matrix.h"

#include "clfbase/InternalError.h"

namespace mpl {

ProblemFactors::ProblemFactors() = default;

ProblemFactors::~ProblemFactors() = default;

void ProblemFactors::addFactor(Problem* problem, double value)
{
    entries_.emplace_back(problem, value);
    // One nonzero value clears the flag for good, as no code here sets it again.
    if (value != 0.0)
        allZero_ = false;
}

double ProblemFactors::factor(const Problem* problem, double) const
{
    // If a problem was added twice, its earliest entry wins.
    for (const auto& entry : entries_)
        if (entry.first == problem)
            return multipliers_[0] * entry.second;
    clf::internalError("Could not find factor in ProblemFactors (problem passed to function not recognised)",
                       "mpl::ProblemFactors::factor", 90, ".\\ProblemFactors");
    return 1.0;
}

bool ProblemFactors::findFactor(const Problem* problem, double& value) const
{
    for (const auto& entry : entries_) {
        if (entry.first == problem) {
            value = multipliers_[0] * entry.second;
            return true;
        }
    }
    // The caller's value is left untouched here.
    return false;
}

double ProblemFactors::factor(double argument) const { return factor(Matrix::currentProblem(), argument); }

} // namespace mpl
