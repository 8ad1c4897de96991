#pragma once

namespace mpl {

class Matrix;

// What every solver code's back-end offers its matrix: a solve that brings the
// solver in line with the matrix and answers the raw objective value.
class SolverBackEnd {
public:
    explicit SolverBackEnd(Matrix* matrix) : matrix_(matrix) {}
    virtual ~SolverBackEnd();
    SolverBackEnd(const SolverBackEnd&) = delete;
    SolverBackEnd& operator=(const SolverBackEnd&) = delete;

    virtual double solve() = 0;

protected:
    Matrix* matrix_;
};

} // namespace mpl
