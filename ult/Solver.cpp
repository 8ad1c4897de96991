#include "ult/Solver.h"

#include "ult/Project.h"

#include "kernelObj/Product.h"

#include <cmath>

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

double Solver::smallestLoadFactorOf(const Project* project)
{
    const double size = project ? 0.001 / project->leastCalculationMultiplier() : 1.0;
    return std::isfinite(size) && size > 1.0 ? smallestLoadFactor / (size * size) : smallestLoadFactor;
}

} // namespace ult
