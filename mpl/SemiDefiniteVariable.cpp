/*
 * Holds a symmetric matrix variable whose primal and dual values are kept per problem as sparse
 * maps, filled from packed arrays through one shared routine.
 */
#include "mpl/SemiDefiniteVariable.h"

#include "mpl/Matrix.h"

namespace mpl {

SemiDefiniteVariable::Properties::~Properties() = default;

SemiDefiniteVariable::SemiDefiniteVariable(int dimension, bool active)
    : Variable(0.0, 0.0, DoNotRegister, active), dimension_(dimension)
{
    // Registered here, once the records can be of this class.
    setFlags(flags() & ~DoNotRegister);
    setKind(SemiDefinite);
    addAllProblems();
}

SemiDefiniteVariable::~SemiDefiniteVariable() = default;

// The record has to be a Properties, since store casts to that type and drops the values
// otherwise.
void SemiDefiniteVariable::addProblem(Problem* problem) { addRecord(new Properties(problem, activeByDefault())); }

void SemiDefiniteVariable::setPrimalMatrix(const double* values, Problem* problem) { store(values, problem, false); }

void SemiDefiniteVariable::setDualMatrix(const double* values, Problem* problem) { store(values, problem, true); }

void SemiDefiniteVariable::store(const double* values, Problem* problem, bool dual)
{
    auto* record = dynamic_cast<Properties*>(properties(problem ? problem : Matrix::currentProblem()));
    if (!record || !values)
        return;
    // The input is the lower triangle packed column by column, dimension * (dimension + 1) / 2
    // numbers. With dimension 3, values[4] is column 1, row 2, and gets key 1 + 3 * 2 = 7.
    std::map<int, double>& target = dual ? record->dualMatrix : record->primalMatrix;
    int k = 0;
    for (int column = 0; column < dimension_; ++column) {
        for (int row = column; row < dimension_; ++row, ++k) {
            if (values[k] != 0.0)
                target[column + dimension_ * row] = values[k];
        }
    }
}

} // namespace mpl
