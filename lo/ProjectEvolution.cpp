// The project's side of an evolving solve: the evolution step between
// passes, the area of the solids that are not all material and what the
// mechanism feeds across their free boundaries.
#include "lo/Project.h"

#include "lo/BoundaryChain.h"
#include "lo/Connection.h"
#include "lo/EvolvingNodeList.h"
#include "lo/EvolvingVertices.h"
#include "lo/Node.h"

#include "ult/CalculationPoint.h"
#include "ult/Solver.h"

#include "kernel/Application.h"
#include "kernelObj/List.h"
#include "shape/Point.h"

#include "eng/Zone.h"
#include "geometry/Point.h"
#include "geometry/Vector.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <cmath>
#include <set>

namespace lo {

namespace {

// Free and Free (Evolving) support codes.
constexpr int freeSupport = 0;
constexpr int evolvingSupport = 6;

bool isEvolvingBoundary(const Zone* zone) { return zone->isBoundary() && zone->supportTypeIndex() == evolvingSupport; }

// A percentage of a zero or undefined base reads 0.
double percentChange(double value, double base)
{
    // A zero base makes this infinite or NaN rather than trapping, and the next line turns both
    // into 0. For example 95 against a base of 100 gives -5.
    const double change = (value - base) / base * 100.0;
    return base != 0.0 && std::isfinite(change) ? change : 0.0;
}

// Each edge is entered in both directions, so the stretch can be found from either of its ends.
void recordNotEvolved(const EvolvingNodeList::Record& record)
{
    for (const EvolvingNodeList::Edge& edge : record.edges) {
        notEvolvedPoints().emplace(record.position, edge.other);
        notEvolvedPoints().emplace(edge.other, record.position);
    }
}

// Looks at the first shape of the zone alone; null when the zone has no shape or the first one is
// of another type.
template <class Shape>
Shape* firstShapeAs(const eng::Zone* zone)
{
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    return shapes.empty() ? nullptr : dynamic_cast<Shape*>(shapes.front());
}

double norm(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// |u| × L × sin θ, θ the angle between u and d; 0 when either is zero.
double sweptArea(const geometry::Vector& u, double dx, double dy, double dz, double length)
{
    // The sine is the length of the cross product of the two unit vectors, so the result is never
    // negative and the caller has to supply the sign. With u = (0, 0.002, 0), d = (3, 0, 0) and
    // length 3 the sine is 1 and the area 0.006.
    const double un = norm(u.x(), u.y(), u.z());
    const double dn = norm(dx, dy, dz);
    if (un == 0.0 || dn == 0.0)
        return 0.0;
    const double ax = u.x() / un, ay = u.y() / un, az = u.z() / un;
    const double bx = dx / dn, by = dy / dn, bz = dz / dn;
    const double sine = norm(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    return un * length * sine;
}

// The calculation points at which the zone's own connections start or end. Callers use the set to
// pick out those connections of a neighbouring solid that run along this boundary.
std::set<const ult::CalculationPoint*> endPointsOf(const Zone* zone)
{
    std::set<const ult::CalculationPoint*> points;
    const Container<Connection>* list = zone->connections();
    for (int i = 0; list && i < list->count(); ++i) {
        const Connection* connection = list->at(i);
        if (!connection)
            continue;
        if (const Node* node = connection->startNode())
            points.insert(node->calculationPoint());
        if (const Node* node = connection->endNode())
            points.insert(node->calculationPoint());
    }
    // A node may have no calculation point. With null removed, a connection lacking an end point
    // fails the callers' membership test, which is what allows them to dereference both ends
    // afterwards.
    points.erase(nullptr);
    return points;
}

} // namespace

// For each boundary that takes part, the connections of the adjoining solid that is not all
// material are matched to the boundary by their end points, and the area each one sweeps is added
// to the inward or the outward sum.
double Project::measureFeeds(double stepFactor, double* feedIn, double* feedOut)
{
    double negative = 0.0;
    double positive = 0.0;
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* boundary = dynamic_cast<Zone*>(list->at(i));
        if (!boundary || !boundary->isBoundary())
            continue;
        Zone* material = nullptr;
        Zone* other = nullptr;
        if (const BaseContainer<clf::Part>* bodies = boundary->adjacentBodies())
            for (int k = 0; k < bodies->count(); ++k) {
                auto* solid = dynamic_cast<Zone*>(bodies->at(k));
                if (!solid || !solid->isSolid())
                    continue;
                // One solid of each kind is kept; if two of the same kind adjoin the boundary, the
                // later one in the list replaces the earlier.
                if (solid->allPhysicalDefinitionsAreMaterials())
                    material = solid;
                else
                    other = solid;
            }
        // Two cases count: a free boundary with support code 0, and an internal boundary between
        // an all-material solid and one that is not. Both need the latter solid, because its
        // connections are the ones measured.
        const bool takesPart =
            other && ((boundary->isFreeBoundary() && boundary->supportTypeIndex() == freeSupport) ||
                      (material && boundary->isInternalBoundary()));
        if (!takesPart)
            continue;
        const std::set<const ult::CalculationPoint*> onBoundary = endPointsOf(boundary);
        const auto* line = firstShapeAs<clf::StraightLine>(boundary);
        const auto* polygon = firstShapeAs<clf::Polygon>(other);
        const Container<Connection>* connections = other->connections();
        for (int k = 0; connections && k < connections->count(); ++k) {
            Connection* connection = connections->at(k);
            if (!connection || !onBoundary.count(connection->startPoint()) ||
                !onBoundary.count(connection->endPoint()))
                continue;
            geometry::Vector u(0.0, 0.0, 0.0);
            geometry::Vector startMove(0.0, 0.0, 0.0);
            geometry::Vector endMove(0.0, 0.0, 0.0);
            // Of the three vectors handed over, only u is used below.
            connection->reservedHook(u, startMove, endMove);
            const ult::CalculationPoint* a = connection->startPoint();
            const ult::CalculationPoint* b = connection->endPoint();
            double area = sweptArea(u, b->x() - a->x(), b->y() - a->y(), b->z() - a->z(), connection->length());
            if (line && polygon) {
                // The side is found by stepping 0.001 from the middle of the boundary along u:
                // with the centroid at (5, 0, 0) and u = (0, 0.2, 0) the probe is (5, 0.001, 0).
                // If it lies inside the solid the movement is inward and the area becomes
                // negative. Without a straight line or a polygon the area stays positive.
                geometry::Point probe = line->centroid();
                const double un = norm(u.x(), u.y(), u.z());
                if (un > 0.0)
                    probe = geometry::Point(probe.x() + u.x() / un * 0.001, probe.y() + u.y() / un * 0.001,
                                            probe.z() + u.z() / un * 0.001);
                if (polygon->containsPoint(probe))
                    area = -area;
            }
            if (area < 0.0)
                negative += area;
            else
                positive += area;
        }
    }
    negative *= stepFactor;
    positive *= stepFactor;
    if (feedIn)
        *feedIn = negative;
    if (feedOut)
        *feedOut = positive;
    return negative + positive;
}

double Project::totalSolidArea()
{
    double total = 0.0;
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(list->at(i));
        if (!zone || !zone->isSolid() || zone->allPhysicalDefinitionsAreMaterials())
            continue;
        // The absolute value is taken because the polygon's area is signed; otherwise solids of
        // opposite sign would cancel each other in the sum.
        if (const auto* polygon = firstShapeAs<clf::Polygon>(zone))
            total += std::fabs(polygon->area());
    }
    return total;
}

void Project::clearBetweenPasses() { setLocked(false); }

bool Project::evolveGeometry()
{
    const double stepFactor = evolutionStepFactor();
    EvolvingVertexMap& vertices = evolvingVertices();
    // The map is shared and outlives this call, so the entries of the previous step have to go
    // first.
    vertices.clear();
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(list->at(i));
        if (!zone || !zone->isVertex())
            continue;
        auto* point = firstShapeAs<clf::Point>(zone);
        const BaseContainer<clf::Part>* bodies = zone->adjacentBodies();
        for (int k = 0; point && bodies && k < bodies->count(); ++k) {
            const auto* boundary = dynamic_cast<const Zone*>(bodies->at(k));
            // The key is a copy of the position before any move. evolveNodes finds the point for a
            // record by this position, so the map must be filled before it runs.
            if (boundary && isEvolvingBoundary(boundary))
                vertices[geometry::Point(point->x(), point->y(), point->z())] = point;
        }
    }

    EvolvingNodeList nodes;
    for (int i = 0; list && i < list->count(); ++i) {
        auto* boundary = dynamic_cast<Zone*>(list->at(i));
        if (!boundary || !isEvolvingBoundary(boundary))
            continue;
        // A boundary that is no straight line has nothing to follow.
        const auto* line = firstShapeAs<clf::StraightLine>(boundary);
        if (!line)
            continue;
        const std::set<const ult::CalculationPoint*> onBoundary = endPointsOf(boundary);
        const BaseContainer<clf::Part>* bodies = boundary->adjacentBodies();
        // Every adjoining solid contributes, so an evolving boundary between two solids collects
        // movements from both sides.
        for (int k = 0; bodies && k < bodies->count(); ++k) {
            auto* solid = dynamic_cast<Zone*>(bodies->at(k));
            if (!solid || !solid->isSolid())
                continue;
            const Container<Connection>* connections = solid->connections();
            for (int c = 0; connections && c < connections->count(); ++c) {
                Connection* connection = connections->at(c);
                if (connection && onBoundary.count(connection->startPoint()) &&
                    onBoundary.count(connection->endPoint()))
                    nodes.addConnectionMovement(connection, line, stepFactor);
            }
        }
    }

    const ult::Solver* solver = ult::Solver::instance();
    const int pass = solver ? solver->passNumber() : 0;
    const double original = totalSolidArea();
    // The first pass sets the base for the cumulative figure; later passes keep it, adjusted at
    // the end of each step.
    if (pass == 1)
        referenceArea_ = original;
    double feedIn = 0.0;
    double feedOut = 0.0;
    // Measured before the vertices move, because the inward test uses the lines and polygons as
    // they stand now.
    measureFeeds(stepFactor, &feedIn, &feedOut);
    // Emptied before evolveNodes, which fills it again; the message at the end reads what this
    // step has recorded.
    notEvolvedPoints().clear();
    // A step that fails leaves the geometry as it was.
    std::vector<std::pair<clf::Point*, geometry::Point>> before;
    // Taken ahead of evolveNodes, so that a failure in evolveStep also undoes the moves
    // evolveNodes has made.
    for (const auto& entry : vertices)
        if (entry.second)
            before.emplace_back(entry.second, geometry::Point(entry.second->x(), entry.second->y(), entry.second->z()));
    const bool moved = evolveNodes(nodes);
    try {
        evolveStep(nodes);
    } catch (...) {
        // Only points still registered in the object list are written to; one that has lost its
        // key is passed over.
        for (const auto& entry : before)
            if (clf::List::instance().keyOf(entry.first) != 0)
                entry.first->setCoordinates(entry.second.x(), entry.second.y(), entry.second.z());
        throw;
    }

    const double moves = totalSolidArea();
    // The feeds are added back to the measured area, so the reported change is what they do not
    // explain. With 100 before, 98 after, feed in -1 and feed out 3, the result is 98 + 2 = 100, a
    // change of 0%.
    const double changed = moves + feedIn + feedOut;
    const auto number = [](double value) { return QString::number(value, 'g', 6); };
    const auto percent = [](double value) { return QString::number(value, 'g', 3); };
    clf::Application* application = clf::Application::existing();
    if (application) {
        application->output(tr("At iteration %1: Original area = %2, new area = %3 (%4, feed in: %5, feed out: %6): "
                               "Change in area = %7% ")
                                .arg(pass)
                                .arg(number(original), number(changed), number(moves), number(feedIn),
                                     number(feedOut), percent(percentChange(changed, original))));
        application->output(tr("In all previous %1 iteration(s), total change in area = %2%")
                                .arg(pass)
                                .arg(percent(percentChange(changed, referenceArea_))));
    }
    // Moves the base on by the area the feeds account for, so the next pass compares like with
    // like. In the example above 100 becomes 98, which is also the area that pass starts from.
    referenceArea_ -= feedIn + feedOut;

    const QStringList stretches = notEvolvedStretches();
    if (!stretches.isEmpty() && application)
        application->messageBox(tr("Boundaries between these points did not evolve:\n%1\nYou may consider increasing "
                                   "project resolution or splitting boundaries.")
                                    .arg(stretches.join(QStringLiteral(",  "))),
                                clf::Application::Information, clf::Application::Ok);
    // Tells of vertex moves alone; what evolveStep did to the boundaries is not part of the
    // answer.
    return moved;
}

// All moves are made first and judged together afterwards, so one bad result takes back the whole
// set rather than a single vertex.
bool Project::evolveNodes(EvolvingNodeList& nodes)
{
    struct Move {
        clf::Point* point;
        geometry::Point from;
        const EvolvingNodeList::Record* record;
    };
    // The signed area of every solid before, to find one turned inside out.
    std::vector<std::pair<const clf::Polygon*, double>> areas;
    std::vector<const clf::Point*> vertexPoints;
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(list->at(i));
        if (!zone)
            continue;
        if (zone->isSolid()) {
            if (const auto* polygon = firstShapeAs<clf::Polygon>(zone))
                areas.emplace_back(polygon, polygon->area());
        } else if (zone->isVertex()) {
            if (const auto* point = firstShapeAs<clf::Point>(zone))
                vertexPoints.push_back(point);
        }
    }

    const EvolvingVertexMap& vertices = evolvingVertices();
    std::vector<Move> moves;
    for (const EvolvingNodeList::Record& record : nodes.records()) {
        const auto found = vertices.find(record.position);
        if (found == vertices.end() || !found->second || record.edges.empty()) {
            // No boundary is split at a node: the stretch stays as it is.
            recordNotEvolved(record);
            continue;
        }
        // The edges count equally, whatever their lengths: movements (0, 0.02, 0) and (0.01, 0, 0)
        // move the vertex by (0.005, 0.01, 0).
        geometry::Vector mean;
        for (const EvolvingNodeList::Edge& edge : record.edges)
            mean += edge.movement;
        mean /= static_cast<double>(record.edges.size());
        // Written as a negated >= so that a NaN length fails it too; an infinite one is caught by
        // the second test. Such a record is skipped without being noted as not evolved.
        if (!(mean.length() >= EvolvingNodeList::movementTolerance) || !std::isfinite(mean.length()))
            continue;
        clf::Point* point = found->second;
        // Keeps a pointer into the node list, so the records must stay unchanged until this method
        // returns.
        moves.push_back(Move{point, geometry::Point(point->x(), point->y(), point->z()), &record});
        point->setCoordinates(point->x() + mean.x(), point->y() + mean.y(), point->z() + mean.z());
    }

    bool sound = true;
    // Runs after all the moves, so a vertex may take a place that another has just left. Pairs in
    // which neither point moved are not compared.
    for (const Move& move : moves)
        for (const clf::Point* other : vertexPoints)
            if (other != move.point && static_cast<const geometry::Point&>(*other) ==
                                           static_cast<const geometry::Point&>(*move.point))
                sound = false;
    for (const auto& entry : areas) {
        // A solid has collapsed when its area is practically zero, and has turned inside out when
        // the sign differs: 4.0 before and -0.5 after rejects the step.
        const double after = entry.first->area();
        if (!std::isfinite(after) || std::fabs(after) <= 1e-12 || (after > 0.0) != (entry.second > 0.0))
            sound = false;
    }
    if (!sound) {
        // Undone in reverse, so a point moved twice ends at its first position: moved from p0 to
        // p1 to p2, it is set to p1 and then to p0.
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            it->point->setCoordinates(it->from.x(), it->from.y(), it->from.z());
            recordNotEvolved(*it->record);
        }
        // With the list empty nothing is redrawn and the method answers false.
        moves.clear();
    }
    for (const Move& move : moves)
        move.point->updateViewer();
    return !moves.empty();
}

} // namespace lo
