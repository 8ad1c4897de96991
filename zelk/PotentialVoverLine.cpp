#include "zelk/PotentialVoverLine.h"

#include "zelk/CheckSnapshot.h"
#include "zelk/VoverLine.h"
#include "zelk/Zone.h"

#include "lo/Node.h"
#include "lo/Zone.h"
#include "ult/CalculationPoint.h"

#include "geometry/LoadMoments.h"
#include "shape/Node.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <cmath>

namespace zelk {

namespace {

// VoverLine::loadTerms from a check's snapshot of the solid: the same sums
// in the same order, with the direction and length already known.
void snapshotLoadTerms(const CheckSnapshot::SolidLoads& solid, const lo::Node& start, const lo::Node& end,
                       double length, double ex, double ey, double (&adequacy)[3], double (&other)[3])
{
    if (length == 0.0 || !std::isfinite(length) || solid.weights.empty())
        return;
    double sums[2][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    const auto add = [&](std::size_t k, const clf::LoadMoments& term) {
        const double weight = solid.weights[k];
        double* target = solid.adequacy[k] ? sums[0] : sums[1];
        target[0] += term.force() * weight;
        target[1] += term.xMoment() * weight;
        target[2] += term.yMoment() * weight;
    };
    if (solid.direct) {
        const geometry::Point& from = static_cast<const clf::Node&>(start).position();
        const geometry::Point& to = static_cast<const clf::Node&>(end).position();
        for (std::size_t k = 0; k < solid.weights.size() && k < solid.functions.size(); ++k) {
            clf::LoadMoments term;
            solid.functions[k]->evaluate(term, from, to, true);
            add(k, term);
        }
    } else {
        // Kept per thread: one allocation per thread, not one per line.
        thread_local std::vector<clf::LoadMoments> terms;
        terms.clear();
        solid.zone->evaluateLoadingFunctions(terms, start, end);
        // The first term belongs to no generated load.
        for (std::size_t k = 0; k < solid.weights.size() && k + 1 < terms.size(); ++k)
            add(k, terms[k + 1]);
    }
    VoverLine::addLoadTerms(sums, ex, ey, adequacy, other);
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
    const ult::CalculationPoint* pointB = b->calculationPoint();
    if (!pointA || !pointB)
        return;
    // As length() and the direction cosines seen from the start compute them.
    const double length = pointA->distance(*pointB);
    if (length == 0.0)
        return;
    const CheckSnapshot* snapshot = CheckSnapshot::current();
    double at[3];
    double bt[3];
    geometry::TermFrame frameA;
    geometry::TermFrame frameB;
    if (!snapshot || !snapshot->termValues(a, at, frameA)) {
        CheckSnapshot::readTermValues(*a, at);
        frameA = CheckSnapshot::currentRowFrame(a);
    }
    if (!snapshot || !snapshot->termValues(b, bt, frameB)) {
        CheckSnapshot::readTermValues(*b, bt);
        frameB = CheckSnapshot::currentRowFrame(b);
    }
    const double cx = (pointB->x() - pointA->x()) / length;
    const double cy = (pointB->y() - pointA->y()) / length;
    // Each end's term values are in the axes of its rows, as VoverLine::addTerms writes them.
    double rx = cx;
    double ry = cy;
    double sx = cx;
    double sy = cy;
    // And the perpendicular the twist is about, turned the same way.
    double px = -cy;
    double py = cx;
    double qx = px;
    double qy = py;
    frameA.turn(rx, ry, px, py, *pointA, *pointB, length);
    frameB.turn(sx, sy, qx, qy, *pointA, *pointB, length);
    const double half = length * 0.5;
    moment += ry * at[1] + rx * at[0] - sx * bt[0] - sy * bt[1];
    torque += py * at[1] + px * at[0] + half * at[2] - qx * bt[0] - qy * bt[1] + half * bt[2];
    shear += at[2] - bt[2];

    const lo::Zone* zone = a->zone();
    if (!zone || zone->kind() != 3)
        return;
    double adequacy[3] = {0.0, 0.0, 0.0};
    double other[3] = {0.0, 0.0, 0.0};
    double factor = 1.0;
    if (const CheckSnapshot::SolidLoads* solid = snapshot ? snapshot->solidLoads(zone) : nullptr) {
        factor = solid->factor;
        snapshotLoadTerms(*solid, *a, *b, length, cx, cy, adequacy, other);
    } else {
        factor = CheckSnapshot::lastUpperBound();
        VoverLine::loadTerms(const_cast<lo::Node*>(a), const_cast<lo::Node*>(b), adequacy, other);
    }
    moment += adequacy[0] * factor + other[0];
    torque += adequacy[1] * factor + other[1];
    shear += adequacy[2] * factor + other[2];
}

} // namespace zelk
