#pragma once

#include "geometry/NMatrix.h"

#include <vector>

namespace geometry {

// Active-set method for a quadratic objective under linear constraints
// c_k(x) >= 0 (the first E are equalities). Every step solves a KKT system.
class GeometrySolver
{
public:
    GeometrySolver(int variableCount, int constraintCount, int equalityCount);
    GeometrySolver(const GeometrySolver&) = delete;
    GeometrySolver& operator=(const GeometrySolver&) = delete;
    virtual ~GeometrySolver();

    virtual void gradient(double* out, const double* x) = 0;
    virtual int hessian(double** rows) = 0;
    virtual double constraintValue(int k, const double* x) = 0;
    virtual void constraintJacobian(double** rows) = 0;

    // Runs the method from x0 (N values); true when the active set was accepted.
    bool solve(const double* x0);

    int variableCount() const { return n_; }
    int constraintCount() const { return m_; }
    int activeCount() const { return activeCount_; }
    bool isActive(int k) const { return active_[k]; }
    // x (N values) followed by the multipliers of the active constraints.
    const double* solution() const { return solution_.data(); }

protected:
    bool kktStep();
    // 0 go on, 1 the end.
    int updateActiveSet();
    void rebuildActiveIndex();

    int n_;
    int m_;
    int e_;
    double constraintTolerance_ = 1e-6;
    double multiplierTolerance_ = 1e-6;
    int activeCount_ = 0;
    std::vector<char> active_;
    std::vector<int> activeIndex_;
    std::vector<double> solution_;
    std::vector<double> trial_;
    std::vector<double> step_;
    std::vector<double> gradient_;
    double* multipliers_;
    std::vector<double> rightHandSide_;
    NMatrix hessian_;
    NMatrix kkt_;
    NMatrix jacobian_;
    NMatrix work_;
};

} // namespace geometry
