#include "zelk/PotentialVoverLine.h"

#include "zelk/VoverLine.h"

#include "lo/Node.h"
#include "lo/Zone.h"
#include "ult/CalculationPoint.h"
#include "ult/Solver.h"

#include "eng/Iteration.h"
#include "eng/Solution.h"

namespace zelk {

namespace {

// The three term values of the node's calculation point, with those of its
// extra point added.
void termValues(const lo::Node& node, double (&values)[3])
{
    const ult::CalculationPoint* point = node.calculationPoint();
    values[0] = point->firstTermValue();
    values[1] = point->secondTermValue();
    values[2] = point->thirdTermValue();
    if (const ult::CalculationPoint* extra = node.extraCalculationPoint()) {
        values[0] += extra->firstTermValue();
        values[1] += extra->secondTermValue();
        values[2] += extra->thirdTermValue();
    }
}

// The adequacy factor of the last solve; 1.0 before any.
double lastUpperBound()
{
    const eng::Solution* solution = ult::Solver::instance()->solution();
    const eng::Iteration* iteration = solution ? solution->currentIteration() : nullptr;
    return iteration ? iteration->upperBound() : 1.0;
}

} // namespace

PotentialVoverLine::PotentialVoverLine(lo::Node* start, lo::Node* end)
    : lo::PotentialConnection(start, end)
{
}

PotentialVoverLine::~PotentialVoverLine() = default;

void PotentialVoverLine::resultants(double& moment, double& torque, double& shear) const
{
    const lo::Node* a = startNode();
    const lo::Node* b = endNode();
    // A line missing either end is not measured.
    if (!a || !b) {
        moment = torque = shear = 0.0;
        return;
    }
    const ult::CalculationPoint* pointA = a->calculationPoint();
    if (!pointA || !b->calculationPoint())
        return;
    const double length = this->length();
    if (length == 0.0)
        return;
    double at[3];
    double bt[3];
    termValues(*a, at);
    termValues(*b, bt);
    const double cx = directionCosineX(pointA);
    const double cy = directionCosineY(pointA);
    const double half = length * 0.5;
    moment += cy * at[1] + cx * at[0] - cx * bt[0] - cy * bt[1];
    torque += cx * at[1] - cy * at[0] + half * at[2] + cy * bt[0] - cx * bt[1] + half * bt[2];
    shear += at[2] - bt[2];

    const lo::Zone* zone = const_cast<lo::Node*>(a)->zone();
    if (!zone || zone->kind() != 3)
        return;
    const double factor = zone->adequacy() ? lastUpperBound() : 1.0;
    double adequacy[3] = {0.0, 0.0, 0.0};
    double other[3] = {0.0, 0.0, 0.0};
    VoverLine::loadTerms(const_cast<lo::Node*>(a), const_cast<lo::Node*>(b), adequacy, other);
    moment += adequacy[0] * factor + other[0];
    torque += adequacy[1] * factor + other[1];
    shear += adequacy[2] * factor + other[2];
}

} // namespace zelk
