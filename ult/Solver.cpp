#include "ult/Solver.h"

#include <QCoreApplication>

namespace ult {

namespace {

Solver* theSolver = nullptr;

} // namespace

Solver::Solver()
    : isZelk_(QCoreApplication::applicationName() == QLatin1String("zelk"))
{
}

Solver::~Solver()
{
    if (theSolver == this)
        theSolver = nullptr;
}

void Solver::clearResults()
{
    setStatus(initialStatus);
    setFinalSolution(false);
    newSolution();
}

Solver* Solver::instance()
{
    if (!theSolver)
        theSolver = new Solver;
    return theSolver;
}

Solver* Solver::existing()
{
    return theSolver;
}

void Solver::deleteInstance()
{
    delete theSolver;
    theSolver = nullptr;
}

void Solver::setInstance(Solver* solver)
{
    if (solver == theSolver)
        return;
    deleteInstance();
    theSolver = solver;
}

} // namespace ult
