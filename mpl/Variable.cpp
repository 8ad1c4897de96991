/*
 * Keeps a matrix column's coefficients and its results per problem. Construction normally makes a
 * record for each problem of the current matrix; later calls find theirs by problem pointer, and a
 * problem without a record ignores writes and reads as 0 or inactive. Coefficient edits are logged
 * as new or changed, for a back-end that already holds the column. Coefficients and records are
 * raw pointers, which the destructor deletes.
 */
#include "mpl/Variable.h"

#include <algorithm>

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"

namespace mpl {

Variable::Properties::~Properties() = default;

double Variable::handedOver(const Coefficient& coefficient) const
{
    // Both units multiply in: value 3 with column unit 4 and row unit 0.5 is handed over as 6. A
    // coefficient without a row counts as row unit 1.
    const Constraint* row = coefficient.row();
    return coefficient.value() * handOverUnit_ * (row ? row->handOverUnit() : 1.0);
}

Variable::Variable(bool active) : activeByDefault_(active)
{
    coefficients_.reserve(4);
    changedCoefficients_.reserve(4);
    records_.reserve(4);
    addAllProblems();
}

Variable::Variable(double lowerBound, double upperBound, int flags, bool active)
    : activeByDefault_(active), upperBound_(upperBound), lowerBound_(lowerBound), flags_(flags)
{
    coefficients_.reserve(4);
    changedCoefficients_.reserve(4);
    records_.reserve(4);
    // During construction the virtual calls resolve to Variable's own versions, so the records
    // made here are plain ones; a subclass with its own record type must pass DoNotRegister and
    // register itself.
    if (!(flags & DoNotRegister))
        addAllProblems();
}

Variable::~Variable()
{
    for (Coefficient* coefficient : coefficients_)
        delete coefficient;
    for (Properties* record : records_)
        delete record;
}

void Variable::addRecord(Properties* record)
{
    records_.push_back(record);
    if (!record->active)
        flags_ |= InactiveSomewhere;
}

void Variable::addProblem(Problem* problem) { addRecord(new Properties(problem, activeByDefault_)); }

void Variable::addAllProblems()
{
    if (Matrix* matrix = Matrix::current())
        for (Problem* problem : matrix->problems())
            addProblem(problem);
}

void Variable::activate(Problem* problem)
{
    if (Properties* record = properties(problem))
        record->active = true;
}

void Variable::deactivate(Problem* problem)
{
    if (Properties* record = properties(problem)) {
        record->active = false;
        // The bit is sticky: activate leaves it set, so it tells that the column has been inactive
        // in some problem, not that it still is.
        flags_ |= InactiveSomewhere;
    }
}

bool Variable::isActive(const Problem* problem) const
{
    const Properties* record = properties(problem);
    return record && record->active;
}

void Variable::markCoefficientChanged(Coefficient* coefficient)
{
    if (std::find(changedCoefficients_.begin(), changedCoefficients_.end(), coefficient) == changedCoefficients_.end())
        changedCoefficients_.push_back(coefficient);
}

Coefficient* Variable::addCoefficient(Constraint* row, double value, Factors* factors, double argument)
{
    if (value == 0.0)
        return nullptr;
    // One coefficient per row: adding 3 to a stored 2 leaves 5. The null result here means merged,
    // not failed, and a sum of 0 keeps its coefficient.
    for (Coefficient* coefficient : coefficients_) {
        if (coefficient->row() == row) {
            coefficient->set(row, coefficient->value() + value);
            changedCoefficients_.push_back(coefficient);
            return nullptr;
        }
    }
    Coefficient* coefficient = nullptr;
    if (factors) {
        coefficient = new FactoredCoefficient(factors, argument);
        flags_ |= HasFactoredCoefficients;
    } else {
        coefficient = new Coefficient;
    }
    coefficient->set(row, value);
    coefficients_.push_back(coefficient);
    ++newCoefficientCount_;
    return coefficient;
}

Variable::Properties* Variable::properties(const Problem* problem) const
{
    for (Properties* record : records_)
        if (record->problem == problem)
            return record;
    return nullptr;
}

void Variable::setValue(double value, Problem* problem)
{
    if (!problem)
        problem = Matrix::currentProblem();
    // With scale factor 10, a value of 50 is stored as 5, and value() multiplies it back to 50.
    if (Properties* record = properties(problem))
        record->storedValue = value / problem->scaleFactor();
}

double Variable::value(const Problem* problem) const
{
    if (!problem)
        problem = Matrix::currentProblem();
    const Properties* record = properties(problem);
    return record ? record->value() * problem->scaleFactor() : 0.0;
}

void Variable::setReducedCost(double value, Problem* problem)
{
    if (!problem)
        problem = Matrix::currentProblem();
    // Scaled once, on the way in; reducedCost returns the stored figure as it is.
    if (Properties* record = properties(problem); record && problem)
        record->reducedCost = value * problem->dualScale();
}

double Variable::reducedCost(const Problem* problem) const
{
    const Properties* record = properties(problem ? problem : Matrix::currentProblem());
    return record ? record->reducedCost : 0.0;
}

} // namespace mpl
