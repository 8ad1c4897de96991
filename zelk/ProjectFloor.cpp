// What the floor of small capacities carries of an answer, read from the
// mechanism found, and the lower floor a solve again takes.
#include "zelk/Project.h"

#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/VoverLine.h"

#include "lo/Connection.h"
#include "mpl/Coefficient.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"

#include <cmath>
#include <map>

namespace zelk {

namespace {

// Each solve again takes a floor this much lower, down to the lowest: a
// floor of 1e-7 of a definition's largest solved the one-way slab beside a
// region 1e4 times stronger in seconds.
constexpr double floorStep = 1e-3;
constexpr double lowestFloorScale = 1e-6;

// The column's coefficient in the row; 0 where it has none.
double termIn(const mpl::Variable* column, const mpl::Constraint* row)
{
    if (!column || !row)
        return 0.0;
    for (const mpl::Coefficient* coefficient : column->coefficients())
        if (coefficient && coefficient->row() == row)
            return coefficient->effectiveValue();
    return 0.0;
}

template <class Entry>
auto entryOf(const std::vector<Entry>& entries, const mpl::Problem* problem) -> decltype(entries.front().second)
{
    for (const auto& entry : entries)
        if (entry.first == problem)
            return entry.second;
    return nullptr;
}

} // namespace

ult::Project::FlooredWork Project::flooredWork(ult::LoadCase& loadCase)
{
    FlooredWork result;
    ult::Matrix* matrix = ult::Matrix::existing();
    mpl::Problem* problem = loadCase.problem();
    if (!matrix || !problem)
        return result;
    mpl::Constraint* work = entryOf(matrix->workEquations(), problem);
    mpl::Variable* loadFactor = entryOf(matrix->lambdas(), problem);
    if (!work || !loadFactor)
        return result;
    // The work row: the terms of every column less the load factor's.
    const double answer = -termIn(loadFactor, work) * loadFactor->value(problem);
    if (!(answer > 0.0) || !std::isfinite(answer))
        return result;
    std::map<const Material*, double> raisedOf;
    double raised = 0.0;
    for (Zone* zone : productZones()) {
        const Container<lo::Connection>* connections = zone->connections();
        for (int i = 0; connections && i < connections->count(); ++i) {
            const auto* line = dynamic_cast<const VoverLine*>(connections->at(i));
            if (!line)
                continue;
            for (const VoverLine::FlooredTerm& term : line->flooredTerms()) {
                const double part =
                    term.saggingRaise * termIn(term.sagging, work) * term.sagging->value(problem) +
                    term.hoggingRaise * termIn(term.hogging, work) * term.hogging->value(problem);
                if (!(part > 0.0))
                    continue;
                raised += part;
                raisedOf[term.material] += part;
            }
        }
    }
    result.share = raised / answer;
    const Material* most = nullptr;
    for (const auto& [material, part] : raisedOf)
        if (!most || part > raisedOf[most])
            most = material;
    if (const auto* square = dynamic_cast<const MaterialSquareVoverCriterion*>(most))
        result.capacities = square->flooredCapacitiesText();
    return result;
}

bool Project::lowerCapacityFloor()
{
    const double scale = MaterialSquareVoverCriterion::floorScale();
    if (!(scale > lowestFloorScale))
        return false;
    MaterialSquareVoverCriterion::setFloorScale(scale * floorStep);
    return true;
}

void Project::resetCapacityFloor() { MaterialSquareVoverCriterion::setFloorScale(1.0); }

} // namespace zelk
