/*
 * Minimises a quadratic objective by guessing which constraints hold with equality and correcting
 * the guess. solve starts with the equalities alone; in each round kktStep works out a step for
 * the current active set, then updateActiveSet adds the worst violated constraint, releases one or
 * accepts. solution_ and step_ share one layout, the variables first and then the multipliers in
 * the order of activeIndex_.
 */
#include "geometry/GeometrySolver.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

const int iterationLimit = 20;
const double pivotTolerance = 1e-12;

} // namespace

// kkt_ has room for N variables and at most N active constraints. multipliers_ points into
// solution_, so solution_ must be declared before it and must not be resized.
GeometrySolver::GeometrySolver(int variableCount, int constraintCount, int equalityCount)
    : n_(std::max(variableCount, 0))
    , m_(std::max(constraintCount, 0))
    , e_(std::clamp(equalityCount, 0, std::max(constraintCount, 0)))
    , active_(m_, 0)
    , activeIndex_(std::max(n_, m_), 0)
    , solution_(2 * n_ + m_, 0.0)
    , trial_(2 * n_ + m_, 0.0)
    , step_(2 * n_ + m_, 0.0)
    , gradient_(n_, 0.0)
    , multipliers_(solution_.data() + n_)
    , rightHandSide_(2 * n_ + m_, 0.0)
    , hessian_(n_, n_)
    , kkt_(2 * n_, 2 * n_)
    , jacobian_(m_, n_)
    , work_(2 * n_, 2 * n_ + 1)
{
}

GeometrySolver::~GeometrySolver() = default;

void GeometrySolver::rebuildActiveIndex()
{
    activeCount_ = 0;
    for (int k = 0; k < m_; ++k)
        if (active_[k])
            activeIndex_[activeCount_++] = k;
}

bool GeometrySolver::solve(const double* x0)
{
    std::copy(x0, x0 + n_, solution_.begin());
    for (int k = 0; k < m_; ++k)
        active_[k] = k < e_;
    rebuildActiveIndex();
    // Both matrices are fetched once per solve, so they must not depend on x.
    hessian_.zero();
    jacobian_.zero();
    hessian(hessian_.rows());
    constraintJacobian(jacobian_.rows());
    for (int iteration = 0; iteration < iterationLimit; ++iteration) {
        if (!kktStep())
            return false;
        if (updateActiveSet() == 1)
            return true;
    }
    return false;
}

bool GeometrySolver::kktStep()
{
    // More equalities than variables leave the KKT system without room.
    if (activeCount_ > n_)
        return false;
    const int n = n_ + activeCount_;
    kkt_.zero();
    // Starting from zero makes the gradient the objective's linear part and the constraint values
    // their constants, so the negated step is the whole answer for this active set.
    std::fill(solution_.begin(), solution_.begin() + n, 0.0);
    gradient(gradient_.data(), solution_.data());
    for (int i = 0; i < n_; ++i)
        std::copy(hessian_.row(i), hessian_.row(i) + n_, kkt_.row(i));
    for (int i = 0; i < activeCount_; ++i) {
        const double* jacobianRow = jacobian_.row(activeIndex_[i]);
        for (int j = 0; j < n_; ++j) {
            kkt_.row(n_ + i)[j] = jacobianRow[j];
            kkt_.row(j)[n_ + i] = jacobianRow[j];
        }
    }
    for (int i = 0; i < n_; ++i) {
        double sum = gradient_[i];
        for (int j = 0; j < activeCount_; ++j)
            sum += jacobian_.row(activeIndex_[j])[i] * multipliers_[j];
        rightHandSide_[i] = sum;
    }
    for (int i = 0; i < activeCount_; ++i)
        rightHandSide_[n_ + i] = constraintValue(activeIndex_[i], solution_.data());
    if (!solveLinearSystem(step_.data(), work_.rows(), kkt_.rows(), rightHandSide_.data(), n, pivotTolerance)) {
        // When the first solve fails, the Hessian diagonal is raised by 1e-8 of that block's
        // largest entry for a second try.
        const double shift = maxAbsolute(kkt_.rows(), n_, n_) * 1e-8;
        for (int i = 0; i < n_; ++i)
            kkt_.row(i)[i] += shift;
        solveLinearSystem(step_.data(), work_.rows(), kkt_.rows(), rightHandSide_.data(), n, pivotTolerance);
    }
    return n_ == 0 || !std::isnan(step_[0]);
}

int GeometrySolver::updateActiveSet()
{
    const int n = n_ + activeCount_;
    for (int i = 0; i < n; ++i)
        trial_[i] = solution_[i] - step_[i];

    // A violated constraint joins before solution_ takes the step. Minimising x*x/2 under x - 1 >=
    // 0 gives trial x = 0 and value -1, so the constraint is activated, and the next round gives x
    // = 1 with multiplier -1.
    int worst = -1;
    double worstValue = 0.0;
    for (int k = e_; k < m_; ++k) {
        if (active_[k])
            continue;
        const double value = constraintValue(k, trial_.data());
        if (worst < 0 || value < worstValue) {
            worst = k;
            worstValue = value;
        }
    }
    if (worst >= 0 && worstValue < -constraintTolerance_) {
        if (activeCount_ == n_)
            return 1;
        active_[worst] = 1;
        rebuildActiveIndex();
        return 0;
    }

    for (int i = 0; i < n; ++i)
        solution_[i] -= step_[i];

    // With these signs a positive multiplier means the constraint holds the objective back, so the
    // largest is released. Equalities have the lowest indices and stay active, so they fill
    // positions 0 to e_ - 1 and the scan starts after them.
    int release = -1;
    double largest = 0.0;
    for (int position = e_; position < activeCount_; ++position) {
        if (release < 0 || multipliers_[position] > largest) {
            release = position;
            largest = multipliers_[position];
        }
    }
    if (release >= 0 && largest > multiplierTolerance_) {
        active_[activeIndex_[release]] = 0;
        rebuildActiveIndex();
        return 0;
    }
    for (int k = 0; k < e_; ++k)
        if (std::fabs(constraintValue(k, solution_.data())) > constraintTolerance_)
            return 0;
    return 1;
}

} // namespace geometry
