// The project's side of an evolving solve: the area of the solids that are
// not all material and what the mechanism feeds across their free
// boundaries. The evolution step itself is not built here.
#include "lo/Project.h"

#include "lo/Connection.h"
#include "lo/Node.h"

#include "ult/CalculationPoint.h"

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
    const double un = norm(u.x(), u.y(), u.z());
    const double dn = norm(dx, dy, dz);
    if (un == 0.0 || dn == 0.0)
        return 0.0;
    const double ax = u.x() / un, ay = u.y() / un, az = u.z() / un;
    const double bx = dx / dn, by = dy / dn, bz = dz / dn;
    const double sine = norm(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
    return un * length * sine;
}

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
    points.erase(nullptr);
    return points;
}

} // namespace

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
                if (solid->allPhysicalDefinitionsAreMaterials())
                    material = solid;
                else
                    other = solid;
            }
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
            connection->reservedHook(u, startMove, endMove);
            const ult::CalculationPoint* a = connection->startPoint();
            const ult::CalculationPoint* b = connection->endPoint();
            double area = sweptArea(u, b->x() - a->x(), b->y() - a->y(), b->z() - a->z(), connection->length());
            if (line && polygon) {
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
        if (const auto* polygon = firstShapeAs<clf::Polygon>(zone))
            total += std::fabs(polygon->area());
    }
    return total;
}

void Project::clearBetweenPasses() { setLocked(false); }

} // namespace lo
