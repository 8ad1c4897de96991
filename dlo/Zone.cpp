/*
 * Prepares a zone for the solve and supplies the load terms of its lines. classifyKind resets the
 * scales, hands the loading functions to the region's concave handler and builds the variable
 * table, while buildConnections makes sure the shared work row exists before any connection is
 * created. That row belongs to the matrix, so it is stored with the matrix's generation and counts
 * as missing once the generation changes. Loading functions belong to the zone, and as soon as one
 * has been added loadingTerms sums them instead of asking the nodes. The remaining methods create
 * extra calculation points, find the zone two nodes share and link a boundary's connection with
 * those of the adjacent solids.
 */
#include "dlo/Zone.h"

#include "dlo/Discontinuity.h"
#include "dlo/Node.h"

#include "ult/CalculationPoint.h"
#include "ult/Matrix.h"
#include "ult/Solver.h"

#include "mpl/Constraint.h"

#include "clfbase/Exception.h"
#include "obj/ZoneLoadingSelfFunction.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Node.h"
#include "shape/Point.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <algorithm>
#include <cmath>

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(dlo::Zone, lo::Zone)

namespace dlo {

// Shared by all zones and set back to 1 by each classifyKind. loadScale takes effect when the work
// row is created; changing it later does not alter an existing row.
double Zone::loadScale = 1.0;
double Zone::costScale = 1.0;

namespace {

// Owned by the matrix and never deleted here. Read it through workRow(), which checks the
// generation first.
mpl::Constraint* sharedWorkRow = nullptr;
int workRowGeneration = 0;

bool isFreeSupport(int index)
{
    // "Free" and "Free (Evolving)".
    return index == 0 || index == 6;
}

// Null for a missing point and for one whose parent is not a zone.
lo::Zone* owningZone(ult::CalculationPoint* point)
{
    return point ? dynamic_cast<lo::Zone*>(point->parent()) : nullptr;
}

// Direction does not matter, but the points must be the same objects; equal coordinates are not
// enough.
bool joins(lo::Connection* connection, const ult::CalculationPoint* p, const ult::CalculationPoint* q)
{
    const ult::CalculationPoint* start = connection->startPoint();
    const ult::CalculationPoint* end = connection->endPoint();
    return (start == p && end == q) || (start == q && end == p);
}

} // namespace

Zone::Zone(eng::PhysicalDefinition* definition)
    : lo::Zone(definition)
{
}

Zone::Zone(clf::PrototypeTag tag)
    : lo::Zone(tag)
{
}

Zone::~Zone() { clearLoadingFunctions(); }

void Zone::declareAttributes() {}

// Gives null when there is no row, no matrix, or a matrix of another generation. The generation is
// compared because the pointer alone does not tell whether its matrix still exists.
mpl::Constraint* Zone::workRow()
{
    // The project deletes the matrix at every solve; its rows go with it.
    const ult::Matrix* matrix = ult::Matrix::existing();
    if (!sharedWorkRow || !matrix || matrix->generation() != workRowGeneration)
        return nullptr;
    return sharedWorkRow;
}

// Stamps the row with the current matrix's generation, so it has to be called while the row's own
// matrix is in place.
void Zone::setWorkRow(mpl::Constraint* row)
{
    sharedWorkRow = row;
    const ult::Matrix* matrix = ult::Matrix::existing();
    workRowGeneration = matrix ? matrix->generation() : 0;
}

// Adds a row at most once per matrix generation; later calls return the one already there,
// whichever zone asked first.
mpl::Constraint* Zone::ensureWorkRow()
{
    if (mpl::Constraint* row = workRow())
        return row;
    ult::Matrix* matrix = ult::Matrix::instance();
    setWorkRow(matrix->addConstraint('E', loadScale));
    return sharedWorkRow;
}

// A negative slot and one beyond the end count as not identified, so callers need not size the
// list first.
bool Zone::solidsIdentified(int slot) const
{
    return slot >= 0 && static_cast<std::size_t>(slot) < solidsIdentified_.size() &&
           solidsIdentified_[static_cast<std::size_t>(slot)];
}

void Zone::setSolidsIdentified(int slot, bool identified)
{
    if (slot < 0)
        return;
    // Grows on demand: with two entries, setting slot 4 makes five, and slots 2 and 3 start as
    // false.
    if (static_cast<std::size_t>(slot) >= solidsIdentified_.size())
        solidsIdentified_.resize(static_cast<std::size_t>(slot) + 1, false);
    solidsIdentified_[static_cast<std::size_t>(slot)] = identified;
}

void Zone::buildConnections()
{
    // The solids of every load case are found again after the next solve.
    std::fill(solidsIdentified_.begin(), solidsIdentified_.end(), false);
    // In both branches the work row is in place before the connections are created.
    if (ult::Solver::instance()->useConnectivityList()) {
        createPotentialConnectionList();
        ensureWorkRow();
        createConnectionsFromPotentialConnectionList();
    } else {
        ensureWorkRow();
        createConnectionsNotFromPotentialConnectionList();
    }
}

// False only for a zone that is loaded and has a support other than the two free ones. An unloaded
// zone gives true whatever its support.
bool Zone::hasNoLoadOnSupport() const
{
    return !(hasNonZeroLoad() && !isFreeSupport(supportTypeIndex()));
}

// Runs the general classification between resetting the zone's own marks and the steps that
// follow. A loaded zone on a support that is not free loses its loads here, after the areas have
// been prepared.
void Zone::classifyKind()
{
    groupMark_ = false;
    loadScale = 1.0;
    costScale = 1.0;
    lo::Zone::classifyKind();
    // The handler keeps the list: the functions' terms enter its areas.
    if (clf::BaseRegion* region = baseRegion())
        if (clf::ConcaveHandler* handler = region->concaveHandler())
            handler->prepareAreas(loadingFunctions_);
    if (!hasNoLoadOnSupport())
        clearLoads();
    discontinuityVariableTable_.build(freeVariableMask());
}

// Adds nothing and leaves the reference arguments as they are. Values added here need a column at
// the same place in addEdgeActionColumns, because the solid pairs the two by index.
EdgeActionValues Zone::addEdgeActions(EdgeActionValues values, LineContact* contact, double& normal, double& shear,
                                      double& normalPerLength, double& shearPerLength, double& moment,
                                      double& horizontal, double& vertical)
{
    Q_UNUSED(contact) Q_UNUSED(normal) Q_UNUSED(shear) Q_UNUSED(normalPerLength) Q_UNUSED(shearPerLength)
    Q_UNUSED(moment) Q_UNUSED(horizontal) Q_UNUSED(vertical)
    return values;
}

// Returns what it was given, so from an empty start the solid's CSV keeps just its nine fixed
// columns.
EdgeActionColumns Zone::addEdgeActionColumns(EdgeActionColumns columns) { return columns; }

// Looks through the adjacent solids for discontinuities between the same two points as this
// boundary's first connection, and links that connection with up to two of them. The link is also
// made when none is found, with two null partners.
void Zone::linkChildConnections()
{
    Container<lo::Connection>* own = connections();
    if (!isBoundary() || !own || own->count() == 0)
        return;
    auto* first = dynamic_cast<Discontinuity*>(own->at(0));
    if (!first)
        return;
    const ult::CalculationPoint* p = first->startPoint();
    const ult::CalculationPoint* q = first->endPoint();
    Discontinuity* partner = nullptr;
    Discontinuity* secondPartner = nullptr;
    if (const BaseContainer<clf::Part>* bodies = adjacentBodies())
        for (int i = 0; i < bodies->count(); ++i) {
            auto* solid = dynamic_cast<lo::Zone*>(bodies->at(i));
            Container<lo::Connection>* list = solid && solid->isSolid() ? solid->connections() : nullptr;
            for (int k = 0; list && k < list->count(); ++k) {
                auto* candidate = dynamic_cast<Discontinuity*>(list->at(k));
                if (!candidate || !joins(candidate, p, q))
                    continue;
                if (!partner) {
                    partner = candidate;
                    // The search goes on in the same solid, so its next match can become the
                    // second partner.
                    continue;
                }
                // A later zone's match replaces an earlier one.
                secondPartner = candidate;
                break;
            }
        }
    first->linkConnections(partner, secondPartner);
}

// Does nothing for a zone that is not solid. The new function belongs to the zone from here on.
void Zone::createSelfWeightLoadingFunction(const geometry::Point& base, double alongX, double alongY,
                                           std::shared_ptr<const geometry::MidLine> midLine)
{
    if (isSolid())
        addLoadingFunction(
            new clf::ZoneLoadingSelfFunction(selfWeightFactor(), base, alongX, alongY, std::move(midLine)));
}

// Takes ownership of the function. The first one added switches loadingTerms from the nodes' terms
// to the sum of the functions; a null is ignored and switches nothing.
void Zone::addLoadingFunction(clf::ZoneLoadingFunction* function)
{
    if (!function)
        return;
    loadingFunctions_.push_back(function);
    loadingFunctionsBuilt_ = true;
    // Asked once here, not per line: the functions are built anew at every
    // solve's preparation, after the file's and the command line's supports
    // are in place, and no support changes while the solve runs.
    evolvingSolid_ = isEvolvingSolid();
}

// Returns the zone to the nodes' own terms. Functions added without clearing first would count on
// top of the old ones.
void Zone::clearLoadingFunctions()
{
    for (clf::ZoneLoadingFunction* function : loadingFunctions_)
        delete function;
    loadingFunctions_.clear();
    loadingFunctionsBuilt_ = false;
    evolvingSolid_ = false;
}

// Replaces result with the sum over all loading functions: records with forces 3 and 4.5 give 7.5,
// and the moments add up likewise. Once functions have been added there is no way back to the
// nodes' terms, so a zone that evaluates none of them gets zero.
void Zone::loadingTerms(clf::LoadMoments& result, const clf::Node& a, const clf::Node& b)
{
    if (!loadingFunctionsBuilt_) {
        baseLoadingTerms(result, a, b);
        return;
    }
    std::vector<clf::LoadMoments> records;
    evaluateLoadingFunctions(records, a, b);
    double force = 0.0;
    double xMoment = 0.0;
    double yMoment = 0.0;
    for (const clf::LoadMoments& record : records) {
        force += record.force();
        xMoment += record.xMoment();
        yMoment += record.yMoment();
    }
    result = clf::LoadMoments(force, xMoment, yMoment);
}

void Zone::baseLoadingTerms(clf::LoadMoments& result, const clf::Node& a, const clf::Node& b)
{
    a.loadingTerms(result, b);
}

// Appends one record per function and does not clear result, so the caller passes an empty list.
void Zone::evaluateLoadingFunctions(std::vector<clf::LoadMoments>& result, const clf::Node& a, const clf::Node& b)
{
    if (evaluatesNoLoadingFunction())
        return;
    for (const clf::ZoneLoadingFunction* function : loadingFunctions_) {
        clf::LoadMoments record;
        function->evaluate(record, a.position(), b.position(), true);
        result.push_back(record);
    }
}

// Gives each node that needs one a second calculation point with the same x and y as its own.
// False means the zone is not solid and nothing was done; true is also returned when a list is
// missing.
bool Zone::createNodeCalculationPoints()
{
    if (!isSolid())
        return false;
    Container<lo::Node>* list = nodes();
    Container<ult::CalculationPoint>* extras = extraCalculationPoints();
    if (!list || !extras)
        return true;
    // On the outline's plane: a raised slab's extra points lie at its height.
    const auto* outline = dynamic_cast<const clf::Facet*>(regionShape());
    const clf::Line* edge = outline && outline->numLines() > 0 ? outline->line(0) : nullptr;
    const clf::Point* corner = edge ? edge->point(0u) : nullptr;
    // One corner stands for the whole outline, which is taken as level. A missing corner or a
    // height that is not finite gives 0.
    const double height = corner && std::isfinite(corner->z()) ? corner->z() : 0.0;
    for (int i = 0; i < list->count(); ++i) {
        auto* node = dynamic_cast<Node*>(list->at(i));
        if (!node || !node->needsExtraPoint() || !node->calculationPoint())
            continue;
        const ult::CalculationPoint* own = node->calculationPoint();
        auto* point = new ult::CalculationPoint;
        point->setX(own->x());
        point->setY(own->y());
        point->setZ(height);
        extras->add(point);
        ownCalculationPoint(point);
        // The coordinates are set and the point has joined the zone before it is initialised; the
        // node receives it last.
        initCalculationPoint(point);
        point->hideVisualSilently();
        node->setExtraCalculationPoint(point);
    }
    return true;
}

// Finds the zone in which a line between two nodes lies, and null if there is none. The cases go
// from the cheapest to the dearest: the same zone, two adjacent zones, then two vertices with a
// boundary between them.
lo::Zone* Zone::commonZone(lo::Node* start, lo::Node* end)
{
    // Asked for every candidate line: the extra points are read without a cast.
    if (!start || !end || !start->extraCalculationPoint() || !end->extraCalculationPoint())
        return nullptr;
    lo::Zone* first = owningZone(start->calculationPoint());
    lo::Zone* second = owningZone(end->calculationPoint());
    if (!first || !second)
        return nullptr;
    if (first == second)
        return first;
    // Adjacency is asked both ways, since either zone may be the one that lists the other. Of the
    // two the boundary wins.
    if (first->isAdjacentBody(second) || second->isAdjacentBody(first))
        return first->isBoundary() ? first : second;
    // Two vertices share a line when a boundary touches both; the first such boundary is returned.
    if (first->isVertex() && second->isVertex())
        if (const BaseContainer<clf::Part>* bodies = first->adjacentBodies())
            for (int i = 0; i < bodies->count(); ++i) {
                auto* boundary = dynamic_cast<lo::Zone*>(bodies->at(i));
                if (boundary && boundary->isBoundary() && second->isAdjacentBody(boundary))
                    return boundary;
            }
    return nullptr;
}

namespace {

// Throws instead of returning null, so the two methods below can use the result directly. A zone
// without a base region fails in the same way.
clf::ConcaveHandler* concaveHandlerOf(const eng::Zone& zone)
{
    clf::BaseRegion* region = zone.baseRegion();
    clf::ConcaveHandler* handler = region ? region->concaveHandler() : nullptr;
    if (!handler)
        throw clf::Exception("Missing concave handler.", 0, 0);
    return handler;
}

} // namespace

std::vector<clf::LoadMoments> Zone::areaSegmentsAt(double x, double y) const
{
    return concaveHandlerOf(*this)->areaSegmentsAt(x, y);
}

Zone::AreaValues Zone::areaValuesAt(double x, double y) const
{
    const clf::AreaValues values = concaveHandlerOf(*this)->areaValuesAt(x, y);
    // Filled by position, so the order must follow the members of Zone::AreaValues.
    return {values.area, values.xMoment, values.yMoment};
}

} // namespace dlo
