#pragma once

#include "mpl/Matrix.h"

#include <utility>
#include <vector>

namespace ult {

// How every problem of the limit-analysis matrix is set up: 4 a load-factor
// column tied to a work-equation row of its own, 2 a load-factor column and a
// column fixed at 1, any other value nothing. The project sets it.
extern int problemType;

// The one matrix of the process: all load cases share its columns and rows,
// and each load case's problem gets its own load-factor column (and work
// equation under type 4), switched on in that problem only.
class Matrix : public mpl::Matrix {
public:
    ~Matrix() override;

    // The live matrix, made (with its first problem set up) when there is none.
    static Matrix* instance();
    // The live matrix, or null; never makes one.
    static Matrix* existing();
    // Deletes the live matrix with every column, row and problem in it; the
    // next instance() starts afresh. The project does this when a solve
    // begins and when it is destroyed.
    static void deleteInstance();

    // Counts matrices (and clears) from 1, so that a holder of rows can tell
    // whether the rows it was given still exist.
    int generation() const { return generation_; }

    // Deletes every column, row and problem as the base does; the lists
    // forget them and the matrix takes a new generation, since rows held
    // elsewhere are gone as with a deleted matrix.
    void clear() override;
    mpl::Problem* addProblem() override;
    mpl::Constraint* resetObjective() override;

    // Adds the problem's load-factor column and its work equation or unit
    // column as problemType says; answers the problem, or null when the type
    // sets up nothing.
    mpl::Problem* setUpProblem(mpl::Problem* problem);

    // The problem's load-factor column / work equation; an error line and
    // null when the problem has none here.
    mpl::Variable* lambda(const mpl::Problem* problem) const;
    mpl::Constraint* workEquation(const mpl::Problem* problem) const;

    const std::vector<std::pair<mpl::Problem*, mpl::Variable*>>& lambdas() const { return lambdas_; }
    const std::vector<std::pair<mpl::Problem*, mpl::Variable*>>& unitColumns() const { return unitColumns_; }
    const std::vector<std::pair<mpl::Problem*, mpl::Constraint*>>& workEquations() const { return workEquations_; }

private:
    Matrix();

    mpl::Variable* addLoadFactorColumn(mpl::Problem* problem);

    int generation_ = 0;
    std::vector<std::pair<mpl::Problem*, mpl::Variable*>> lambdas_;
    std::vector<std::pair<mpl::Problem*, mpl::Variable*>> unitColumns_;
    std::vector<std::pair<mpl::Problem*, mpl::Constraint*>> workEquations_;
};

} // namespace ult
