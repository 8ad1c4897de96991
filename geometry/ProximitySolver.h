#pragma once

#include "geometry/GeometrySolver.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <vector>

namespace geometry {

// Closest approach of two shapes P(x) = O1 + Σ x_i d_i (first nFirst
// variables) and Q(x) = O2 + Σ x_i d_i (the others): minimises ½|P − Q|².
class ProximitySolver : public GeometrySolver
{
public:
    ProximitySolver(int firstCount, int secondCount, int constraintCount);

    void gradient(double* out, const double* x) override;
    int hessian(double** rows) override;
    void constraintJacobian(double** rows) override;

    void setDirection(int i, const Vector& d) { directions_[i] = d; }
    const Vector& direction(int i) const { return directions_[i]; }
    void setFirstBase(const Point& p) { firstBase_ = p; }
    void setSecondBase(const Point& p) { secondBase_ = p; }

    Point pointOnFirst(const double* x) const;
    Point pointOnSecond(const double* x) const;
    Vector difference(const double* x) const;
    // |P − Q| at the current solution.
    double distance() const;

protected:
    int firstCount_;
    int secondCount_;
    std::vector<Vector> directions_;
    Point firstBase_;
    Point secondBase_;
    std::vector<int> signs_;
};

} // namespace geometry
