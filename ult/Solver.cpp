#include "ult/Solver.h"

#include "kernelObj/Product.h"

namespace ult {

namespace {

Solver* theSolver = nullptr;

} // namespace

Solver::Solver()
    : isZelk_(clf::product().tableNamesLoadCase)
{
}

Solver::~Solver()
{
    if (theSolver == this)
        theSolver = nullptr;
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
