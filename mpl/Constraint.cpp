/*
 * Keeps a row's activity and dual value for each problem in a small list of records searched by
 * problem pointer. A new row registers itself with the problems of the current matrix; problems
 * added later reach it through addProblem().
 */
#include "mpl/Constraint.h"

#include "mpl/Matrix.h"
#include "mpl/Problem.h"

namespace mpl {

Constraint::Constraint(bool active) : activeByDefault_(active) { registerWithCurrentMatrix(); }

Constraint::Constraint(char type, double rhs, int index, int state, bool active)
    : type_(type), rhs_(rhs), index_(index), activeByDefault_(active), state_(state)
{
    registerWithCurrentMatrix();
}

Constraint::~Constraint() = default;

void Constraint::registerWithCurrentMatrix()
{
    if (Matrix* matrix = Matrix::current())
        for (Problem* problem : matrix->problems())
            addProblem(problem);
}

// The record starts with the row's default activity. A row inactive by default also gets the state
// bit that makes the back-end check its activity.
void Constraint::addProblem(Problem* problem)
{
    records_.push_back({problem, activeByDefault_, 0.0});
    if (!activeByDefault_)
        state_ |= InactiveSomewhere;
}

Constraint::Record* Constraint::record(const Problem* problem)
{
    for (Record& r : records_)
        if (r.problem == problem)
            return &r;
    return nullptr;
}

const Constraint::Record* Constraint::record(const Problem* problem) const
{
    for (const Record& r : records_)
        if (r.problem == problem)
            return &r;
    return nullptr;
}

void Constraint::activate(Problem* problem)
{
    if (Record* r = record(problem))
        r->active = true;
}

// A problem the row was never registered with counts as inactive.
bool Constraint::isActive(const Problem* problem) const
{
    const Record* r = record(problem);
    return r && r->active;
}

// The stored dual is already scaled: 3 with a dual scale of 2 is kept as 6.
void Constraint::setDualValue(double value, Problem* problem)
{
    if (!problem)
        problem = Matrix::currentProblem();
    if (Record* r = record(problem); r && problem)
        r->dualValue = value * problem->dualScale();
}

double Constraint::dualValue(const Problem* problem) const
{
    const Record* r = record(problem ? problem : Matrix::currentProblem());
    return r ? r->dualValue : 0.0;
}

} // namespace mpl
