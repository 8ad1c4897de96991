/*
 * Measures a candidate link between two nodes: its length, its direction cosines and how far it
 * breaks the layout definitions of a zone. Lengths and cosines come from the calculation points
 * behind the nodes, and a missing node or point gives a fixed value instead of a failure. The zone
 * form of the violation collects the definitions and passes them to the list form, which does the
 * checking.
 */
#include "lo/PotentialConnection.h"

#include "lo/Node.h"
#include "lo/PhysicalDefinition.h"

#include "ult/CalculationPoint.h"

#include "clfbase/Numeric.h"
#include "eng/Zone.h"

#include <algorithm>
#include <cmath>

namespace lo {

namespace {

// Which coordinate: 0 for x, 1 for y.
double cosine(const Node* start, const Node* end, const geometry::Point* from, int axis)
{
    if (!start || !end)
        return 0.0;
    const ult::CalculationPoint* s = start->calculationPoint();
    const ult::CalculationPoint* e = end->calculationPoint();
    if (!s || !e)
        return 0.0;
    const double length = s->distance(*e);
    // Coinciding points have no direction; this return also keeps the divisions below from
    // dividing by zero.
    if (length == 0.0)
        return 0.0;
    const double delta = axis == 0 ? e->x() - s->x() : e->y() - s->y();
    if (from == nullptr)
        return std::fabs(delta) / length;
    // With the start at (0, 0) and the end at (3, 4) the length is 5: x gives 0.6 from the start
    // and -0.6 from the end.
    if (from == static_cast<const geometry::Point*>(s))
        return delta / length;
    if (from == static_cast<const geometry::Point*>(e))
        return -delta / length;
    return 0.0;
}

} // namespace

PotentialConnection::~PotentialConnection() { clearNodes(); }

double PotentialConnection::violation(const eng::Zone* zone) const
{
    if (!start_ || !end_ || !zone)
        return 0.0;
    return violation(layoutDefinitions(zone));
}

double PotentialConnection::violation(const std::vector<PhysicalDefinition*>& definitions) const
{
    if (!start_ || !end_)
        return 0.0;
    double result = 0.0;
    for (PhysicalDefinition* definition : definitions) {
        const double value = definition->check(const_cast<PotentialConnection*>(this));
        if (!std::isnan(value))
            result = std::max(result, value);
    }
    return result;
}

std::vector<PhysicalDefinition*> PotentialConnection::layoutDefinitions(const eng::Zone* zone)
{
    std::vector<PhysicalDefinition*> result;
    if (const Container<eng::PhysicalDefinition>* definitions = zone ? zone->physicalDefinitionsConst() : nullptr)
        for (int index = 0; index < definitions->count(); ++index)
            if (auto* definition = dynamic_cast<PhysicalDefinition*>(definitions->at(index)))
                result.push_back(definition);
    return result;
}

double PotentialConnection::length() const
{
    // The huge value keeps such a link out of isInitial's length test for ordinary maxima.
    if (!start_ || !end_ || !start_->calculationPoint() || !end_->calculationPoint())
        return 1e30;
    return start_->calculationPoint()->distance(*end_->calculationPoint());
}

bool PotentialConnection::isInitial(const double& maximumLength) const
{
    if (clf::compareWithTolerance(length(), "<=", maximumLength))
        return true;
    return start_ && end_ && start_->onSameBoundary(end_, nullptr);
}

double PotentialConnection::directionCosineX(const geometry::Point* from) const
{
    return cosine(start_, end_, from, 0);
}

double PotentialConnection::directionCosineY(const geometry::Point* from) const
{
    return cosine(start_, end_, from, 1);
}

} // namespace lo
