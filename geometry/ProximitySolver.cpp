/*
 * Supplies the derivatives for minimising half the squared distance between two shapes that are
 * linear in their parameters. The variables form one array with those of the first shape in front,
 * and a sign of 1 or -1 tells which shape a direction moves. Directions and bases must be set
 * before solving, because the derivatives and the distance read them directly.
 */
#include "geometry/ProximitySolver.h"

#include <algorithm>

namespace geometry {

ProximitySolver::ProximitySolver(int firstCount, int secondCount, int constraintCount)
    : GeometrySolver(std::max(firstCount, 0) + std::max(secondCount, 0), constraintCount, 0)
    , firstCount_(std::max(firstCount, 0))
    , secondCount_(std::max(secondCount, 0))
    , directions_(n_)
    , signs_(n_)
{
    for (int i = 0; i < n_; ++i)
        signs_[i] = i < firstCount_ ? 1 : -1;
}

Point ProximitySolver::pointOnFirst(const double* x) const
{
    Point p = firstBase_;
    for (int i = 0; i < firstCount_; ++i)
        p += directions_[i] * x[i];
    return p;
}

Point ProximitySolver::pointOnSecond(const double* x) const
{
    Point q = secondBase_;
    for (int i = firstCount_; i < n_; ++i)
        q += directions_[i] * x[i];
    return q;
}

Vector ProximitySolver::difference(const double* x) const
{
    return pointOnFirst(x) - pointOnSecond(x);
}

double ProximitySolver::distance() const
{
    return difference(solution()).length();
}

void ProximitySolver::gradient(double* out, const double* x)
{
    const Vector d = difference(x);
    for (int i = 0; i < n_; ++i)
        out[i] = signs_[i] * directions_[i].dot(d);
}

int ProximitySolver::hessian(double** rows)
{
    for (int i = 0; i < n_; ++i)
        for (int j = 0; j < n_; ++j)
            rows[i][j] = signs_[i] * signs_[j] * directions_[i].dot(directions_[j]);
    return n_;
}

// Takes slopes by unit steps, which relies on linear constraints: for 1 - x at 0.25 the values
// 0.75 and -0.25 differ by -1. x[j] is put back so that each column starts from the same place.
void ProximitySolver::constraintJacobian(double** rows)
{
    std::vector<double> x(solution(), solution() + n_);
    for (int k = 0; k < m_; ++k) {
        const double base = constraintValue(k, x.data());
        for (int j = 0; j < n_; ++j) {
            x[j] += 1.0;
            rows[k][j] = constraintValue(k, x.data()) - base;
            x[j] -= 1.0;
        }
    }
}

} // namespace geometry
