/*
 * Holds the process's single solver behind a file-level pointer, passes the solve table's output
 * calls on to the table writer, and scales the smallest accepted load factor to the slab. The
 * pointer is filled on first use and emptied by the destructor.
 */
#include "ult/Solver.h"

#include "ult/Project.h"

#include "kernel/Application.h"
#include "kernelObj/Product.h"

#include <cmath>

namespace ult {

namespace {

Solver* theSolver = nullptr;

} // namespace

// The table is built from isZelk_, so that member must stay declared before table_.
Solver::Solver()
    : isZelk_(clf::product().tableNamesLoadCase)
    , table_(isZelk_)
{
}

Solver::~Solver()
{
    // A solver that was never installed leaves the current one in place when it dies.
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
    // Installing the solver already in place must not delete it.
    if (solver == theSolver)
        return;
    deleteInstance();
    theSolver = solver;
}

void Solver::outputSolveHeader(bool compact)
{
    table_.writeHeader(compact);
}

void Solver::outputRowStart(bool compact, int scenario, const QString& name, const QString& factorSetName,
                            const QString& iterationText, int columns, int rows)
{
    // A false from startRow also covers the missing application, so instance() is not null here.
    if (table_.startRow(compact, scenario, name, factorSetName, iterationText, columns, rows))
        clf::Application::instance()->processEvents();
}

void Solver::outputIterationValues(bool compact, double loadValue, double strengthValue, int status,
                                   int strengthStatus, const QString& message, bool linkStrength)
{
    table_.writeValues(compact, loadValue, strengthValue, status, strengthStatus, message, linkStrength);
}

void Solver::outputIterationProgress(bool compact, double violationPercent, int addedColumns, int addedRows,
                                     double seconds)
{
    table_.writeProgress(compact, violationPercent, addedColumns, addedRows, seconds);
}

void Solver::outputScenarioRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                               double loadValue, double strengthValue, int status, int strengthStatus,
                               const QString& message)
{
    table_.writeScenarioRow(compact, scenario, name, factorSetName, loadValue, strengthValue, status,
                            strengthStatus, message);
}

double Solver::smallestLoadFactorOf(const Project* project)
{
    // A multiplier of 1e-6 gives size 1000, and with a work power of 2 the limit falls from 1e-6
    // to 1e-12. A multiplier of zero gives no finite size and keeps the plain limit.
    const double size = project ? 0.001 / project->leastCalculationMultiplier() : 1.0;
    if (!std::isfinite(size) || size <= 1.0)
        return smallestLoadFactor;
    return smallestLoadFactor / std::pow(size, project->loadWorkPower());
}

} // namespace ult
