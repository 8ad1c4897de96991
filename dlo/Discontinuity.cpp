/*
 * Decides between which calculation points a connection's terms are written, and keeps its two
 * sets of programme variables. Gaining a parent makes the variables from that zone's tables, so
 * the parent has to be a DLO zone. addToProblem then goes through one to four pairs of points:
 * addTermsForEnds turns a pair's type into points and write flags and passes them to addTerms,
 * which a derived class fills in. After a solve, violation and updateLP hand the discontinuity to
 * each layout-optimisation definition of its zone, except in symmetry zones.
 */
#include "dlo/Discontinuity.h"

#include "dlo/Intersection.h"
#include "dlo/Node.h"
#include "dlo/Zone.h"

#include "lo/PhysicalDefinition.h"
#include "ult/CalculationPoint.h"

#include "clfbase/InternalError.h"

#include <algorithm>
#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(dlo::Discontinuity, lo::Connection)

namespace dlo {

namespace {

// Null for a null node as well as for a node that is not a dlo::Node, so callers need no check of
// their own.
ult::CalculationPoint* extraPointOf(lo::Node* node)
{
    auto* own = dynamic_cast<Node*>(node);
    return own ? own->extraCalculationPoint() : nullptr;
}

const ult::CalculationPoint* extraPointOf(const lo::Node* node)
{
    auto* own = dynamic_cast<const Node*>(node);
    return own ? own->extraCalculationPoint() : nullptr;
}

// The layout-optimisation definitions of the zone, in container order.
template <class Visit>
void forEachDefinition(lo::Zone* zone, Visit visit)
{
    // A null zone or a zone without a container means no visits; definitions of other types are
    // passed over.
    const Container<eng::PhysicalDefinition>* definitions = zone ? zone->physicalDefinitionsConst() : nullptr;
    if (!definitions)
        return;
    for (int index = 0; index < definitions->count(); ++index)
        if (auto* definition = dynamic_cast<lo::PhysicalDefinition*>(definitions->at(index)))
            visit(definition);
}

} // namespace

Discontinuity::Discontinuity(lo::Node* start, lo::Node* end)
    : lo::Connection(start, end)
{
}

Discontinuity::Discontinuity(lo::PotentialConnection* potential)
    : lo::Connection(potential)
{
}

Discontinuity::Discontinuity(clf::PrototypeTag tag)
    : lo::Connection(tag)
{
}

Discontinuity::~Discontinuity() = default;

void Discontinuity::declareAttributes() {}

Zone* Discontinuity::dloZone() { return dynamic_cast<Zone*>(parent()); }

const Zone* Discontinuity::dloZone() const { return dynamic_cast<const Zone*>(parent()); }

ult::CalculationPoint* Discontinuity::startExtraPoint() { return extraPointOf(startNode()); }

const ult::CalculationPoint* Discontinuity::startExtraPoint() const { return extraPointOf(startNode()); }

ult::CalculationPoint* Discontinuity::endExtraPoint() { return extraPointOf(endNode()); }

const ult::CalculationPoint* Discontinuity::endExtraPoint() const { return extraPointOf(endNode()); }

bool Discontinuity::zoneFlag() const
{
    // Asks for the engine zone only, so this also works under a parent that is no DLO zone;
    // without a parent it is false.
    auto* own = dynamic_cast<const eng::Zone*>(parent());
    return own && own->isFree();
}

bool Discontinuity::hasCommonZone() const
{
    auto* own = const_cast<Discontinuity*>(this);
    lo::Zone* parentZone = own->zone();
    return parentZone && parentZone->commonZone(own->startNode(), own->endNode()) != nullptr;
}

mpl::Variable* Discontinuity::secondVariable(int type) const
{
    const Zone* own = dloZone();
    // Null without a DLO zone. The second set is made only by the last branch of createVariables,
    // for ends that share a common zone.
    return own ? secondVariables_.variable(own->discontinuityVariableTable(), type) : nullptr;
}

void Discontinuity::parentChanged()
{
    // A detached discontinuity has no zone to take tables from, so only the base class hears of
    // the change.
    if (parent())
        createVariables();
    lo::Connection::parentChanged();
}

void Discontinuity::createVariables()
{
    Zone* own = dloZone();
    if (!own) {
        CLF_INTERNAL_ERROR(QStringLiteral("A discontinuity must be placed in a DLO zone"));
        return;
    }
    const bool common = hasCommonZone();
    const lo::ConnectionVariableTable& table = own->connectionVariableTable(common ? 1 : 0);
    // These zones get columns without rows, and no second set even when the ends share a common
    // zone.
    if (zoneFlag() || own->isSymmetry() || own->isSimple()) {
        variables().create(table, lo::ConnectionVariables::Columns);
        return;
    }
    if (common)
        secondVariables_.create(own->discontinuityVariableTable(), lo::ConnectionVariables::Columns);
    variables().create(table, lo::ConnectionVariables::ColumnsAndRows);
}

bool Discontinuity::addToProblem()
{
    Zone* own = dloZone();
    if (!own) {
        CLF_INTERNAL_ERROR(QStringLiteral("A discontinuity must be placed in a DLO zone"));
        return false;
    }
    // All flags are passed by pointer to every call below, so what an addTerms override changes in
    // symmetry, common or sideSign carries over to the later pairs; a changed common also decides
    // whether pair 2 is written.
    const LoadTable* tableA = own->fixedLoadSums();
    const LoadTable* tableB = own->adequacyLoadSums();
    bool symmetry = own->isSymmetry();
    bool zoneFree = own->isFree();
    double sideSign = own->solidAboveSign();
    bool common = hasCommonZone();
    addTermsForEnds(1, &zoneFree, &symmetry, &common, tableA, tableB, own, &sideSign);
    // The ends' own terms take the zone's flag; the rest always count as free.
    zoneFree = true;
    // Load tables go with pair 1 only, so the loads are not handed over again here. With a common
    // zone and an extra point at the start alone, pairs 1, 2 and 3 are written, and pair 2 has a
    // null second point: an addTerms override must accept null points.
    if (common)
        addTermsForEnds(2, &zoneFree, &symmetry, &common, nullptr, nullptr, own, &sideSign);
    if (startExtraPoint())
        addTermsForEnds(3, &zoneFree, &symmetry, &common, nullptr, nullptr, own, &sideSign);
    if (endExtraPoint())
        addTermsForEnds(4, &zoneFree, &symmetry, &common, nullptr, nullptr, own, &sideSign);
    return true;
}

bool Discontinuity::addTermsForEnds(int type, bool* zoneFree, bool* symmetry, bool* common, const LoadTable* tableA,
                                    const LoadTable* tableB, Zone* zone, double* sideSign)
{
    ult::CalculationPoint* first = nullptr;
    ult::CalculationPoint* second = nullptr;
    bool writeFirst = false;
    bool writeSecond = false;
    // In the mixed pairs 3 and 4 only the end with the extra point is flagged for writing. An
    // unknown type still reaches addTerms, with null points and both flags false.
    switch (type) {
    case 1:
        first = startPoint();
        second = endPoint();
        writeFirst = writeSecond = true;
        break;
    case 2:
        first = startExtraPoint();
        second = endExtraPoint();
        writeFirst = writeSecond = true;
        break;
    case 3:
        first = startExtraPoint();
        second = endPoint();
        writeFirst = true;
        break;
    case 4:
        first = startPoint();
        second = endExtraPoint();
        writeSecond = true;
        break;
    default:
        break;
    }
    return addTerms(&type, first, second, &writeFirst, &writeSecond, zoneFree, symmetry, common, tableA, tableB, zone,
                    sideSign);
}

bool Discontinuity::addTerms(int* type, ult::CalculationPoint* first, ult::CalculationPoint* second, bool* writeFirst,
                             bool* writeSecond, bool* zoneFree, bool* symmetry, bool* common, const LoadTable* tableA,
                             const LoadTable* tableB, Zone* zone, double* sideSign)
{
    Q_UNUSED(type) Q_UNUSED(first) Q_UNUSED(second) Q_UNUSED(writeFirst) Q_UNUSED(writeSecond)
    Q_UNUSED(zoneFree) Q_UNUSED(symmetry) Q_UNUSED(common) Q_UNUSED(tableA) Q_UNUSED(tableB) Q_UNUSED(zone)
    Q_UNUSED(sideSign)
    return false;
}

double Discontinuity::violation()
{
    lo::Zone* own = zone();
    if (!own || own->isSymmetry())
        return 1.0;
    // The result never falls below 1.0, and NaN checks are ignored: values 0.8, NaN and 1.3 give
    // 1.3, while 0.8 alone gives 1.0.
    double result = 1.0;
    forEachDefinition(own, [&](lo::PhysicalDefinition* definition) {
        const double value = definition->check(this);
        if (!std::isnan(value))
            result = std::max(result, value);
    });
    return result;
}

bool Discontinuity::updateLP()
{
    lo::Zone* own = zone();
    if (!own || own->isSymmetry())
        return true;
    forEachDefinition(own, [this](lo::PhysicalDefinition* definition) { definition->update(this); });
    return true;
}

void Discontinuity::removeVariables()
{
    // The second set may never have been made, so it is marked only when it holds variables; the
    // base class removes the first set in either case.
    if (const Zone* own = dloZone())
        if (secondVariables_.hasVariables())
            secondVariables_.markForRemoval(own->discontinuityVariableTable(),
                                            lo::ConnectionVariables::MarkVariables);
    lo::Connection::removeVariables();
}

lo::Intersection* Discontinuity::intersect(const lo::Connection* other) const
{
    if (!dynamic_cast<const Discontinuity*>(other))
        return nullptr;
    // The base class computes the crossing; it is copied into this layer's type and the original
    // deleted, so the caller owns just the returned object.
    lo::Intersection* crossing = lo::Connection::intersect(other);
    auto* result = new Intersection(*crossing);
    delete crossing;
    result->setFirstValue(1.0);
    result->setSecondValue(2.0);
    return result;
}

} // namespace dlo
