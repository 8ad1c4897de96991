/*
 * Owns the single live matrix and gives each problem in it a load-factor column, plus a
 * work-equation row or a unit column as problemType says. Each such column or row is created
 * switched off and then activated for its own problem, and a list of pairs remembers which belongs
 * to which. lambda and workEquation search those lists.
 */
#include "ult/Matrix.h"

#include "mpl/Constraint.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include "clfbase/InternalError.h"

#include <QString>

namespace ult {

// Read each time a problem is set up; a change leaves problems already in the matrix as they are.
int problemType = 4;

namespace {

// Assigned only after the constructor returns, so code run during construction must not call
// instance(): it would start another matrix.
Matrix* liveMatrix = nullptr;
// Outlives the matrices, so a new one does not repeat the number of a deleted one.
int lastGeneration = 0;

QString problemAddress(const mpl::Problem* problem)
{
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(problem), 16);
}

} // namespace

Matrix::Matrix()
    : generation_(++lastGeneration)
{
    // The base's first problem does not pass through addProblem, so it is set up here.
    setUpProblem(firstProblem());
}

Matrix::~Matrix()
{
    if (liveMatrix == this)
        liveMatrix = nullptr;
}

Matrix* Matrix::instance()
{
    if (!liveMatrix)
        liveMatrix = new Matrix;
    return liveMatrix;
}

Matrix* Matrix::existing() { return liveMatrix; }

void Matrix::deleteInstance()
{
    Matrix* matrix = liveMatrix;
    // Cleared before the delete, so existing() already answers null while the destructor runs.
    liveMatrix = nullptr;
    delete matrix;
}

void Matrix::clear()
{
    mpl::Matrix::clear();
    lambdas_.clear();
    unitColumns_.clear();
    workEquations_.clear();
    generation_ = ++lastGeneration;
}

mpl::Problem* Matrix::addProblem()
{
    mpl::Problem* problem = mpl::Matrix::addProblem();
    // The answer is ignored on purpose of the return below: a type that sets up nothing still
    // yields a usable problem.
    setUpProblem(problem);
    return problem;
}

mpl::Constraint* Matrix::resetObjective() { return mpl::Matrix::resetObjective(); }

mpl::Variable* Matrix::addLoadFactorColumn(mpl::Problem* problem)
{
    // Off in every problem, also in those added later, except its own.
    mpl::Variable* column = addVariable(-mpl::infinity, mpl::infinity, 0, false);
    column->activate(problem);
    return column;
}

mpl::Problem* Matrix::setUpProblem(mpl::Problem* problem)
{
    if (problemType == 4) {
        mpl::Variable* column = addLoadFactorColumn(problem);
        lambdas_.emplace_back(problem, column);
        mpl::Constraint* row = addConstraint('E', 0.0, 0, false);
        row->activate(problem);
        workEquations_.emplace_back(problem, row);
        // With -1 here, the zero row makes the load factor equal the sum of the other terms: if
        // they add up to 2.5, the factor is 2.5. The next line puts it into the objective.
        addCoefficient(column, row, -1.0);
        addCoefficient(column, objectiveRow(), 1.0);
        return problem;
    }
    if (problemType == 2) {
        mpl::Variable* column = addLoadFactorColumn(problem);
        addCoefficient(column, objectiveRow(), 1.0);
        lambdas_.emplace_back(problem, column);
        // Both bounds are 1, so a coefficient on this column acts as a constant: 3 adds 3 to its
        // row in this problem.
        mpl::Variable* unit = addVariable(1.0, 1.0, 0, false);
        unit->activate(problem);
        unitColumns_.emplace_back(problem, unit);
        return problem;
    }
    return nullptr;
}

mpl::Variable* Matrix::lambda(const mpl::Problem* problem) const
{
    for (const auto& entry : lambdas_)
        if (entry.first == problem)
            return entry.second;
    CLF_INTERNAL_ERROR(QStringLiteral("Could not find lambda variable for the problem ") + problemAddress(problem));
    return nullptr;
}

mpl::Constraint* Matrix::workEquation(const mpl::Problem* problem) const
{
    for (const auto& entry : workEquations_)
        if (entry.first == problem)
            return entry.second;
    CLF_INTERNAL_ERROR(QStringLiteral("Could not find eork equation constraint for the problem ")
                       + problemAddress(problem));
    return nullptr;
}

} // namespace ult
