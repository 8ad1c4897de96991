/*
 * Adds zone checks to the framework's geometry validation: that shapes have a zone where the
 * manager requires one, and that a zone lists the zones of the shapes built on it. The checks
 * gather shapes from the manager passed in, stop at the first failure and change nothing. The
 * adjacency must be rebuilt beforehand, as GeometryManager::validate does.
 */
#include "lo/GeometryValidator.h"

#include "lo/GeometryManager.h"

#include "eng/Zone.h"
#include "obj/GeometryManager.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"

namespace lo {

namespace {

// A manager of another class cannot be asked, so a zone is then required of every shape.
bool zoneRequired(clf::GeometryManager& manager, const clf::Shape* shape)
{
    auto* layer = dynamic_cast<GeometryManager*>(&manager);
    return !layer || layer->requiresZone(shape);
}

// Every shown zone of a shape that uses the shape is adjacent to its zone.
bool usersAdjacent(const clf::Shape* shape)
{
    // A shape without a zone passes here; checkShapeZones is the one to report it. Hidden users
    // are skipped because rebuildZoneAdjacency takes their zones out of the lists.
    const eng::Zone* zone = GeometryManager::zoneOf(shape);
    if (!zone || !shape->hasObservers())
        return true;
    const BaseContainer<clf::Shape>* users = shape->observers();
    for (int i = 0; i < users->count(); ++i) {
        const clf::Shape* user = users->at(i);
        const eng::Zone* userZone = GeometryManager::zoneOf(user);
        if (userZone && user->isVisible() && !zone->isAdjacentBody(userZone))
            return false;
    }
    return true;
}

} // namespace

QString GeometryValidator::message(int code, bool& warning)
{
    switch (code) {
    case MissingZone:
        warning = false;
        return QStringLiteral("missing zone");
    case WrongAdjacency:
        warning = false;
        return QStringLiteral("wrong adjacency of zones");
    default:
        return clf::GeometryValidator::message(code, warning);
    }
}

// The code -1 stands for no problem. A problem found by the inherited checks is returned first, so
// MissingZone means that those have passed.
int GeometryValidator::validateZones(clf::GeometryManager& manager)
{
    const int code = validate(manager);
    if (code != -1)
        return code;
    return checkShapeZones(manager) ? -1 : MissingZone;
}

bool GeometryValidator::checkShapeZones(clf::GeometryManager& manager)
{
    std::vector<clf::Point*> points;
    std::vector<clf::Line*> lines;
    std::vector<clf::Facet*> facets;
    manager.collectPoints(points);
    manager.collectLines(lines);
    manager.collectFacets(facets);
    auto missing = [&manager](const clf::Shape* shape) {
        return !GeometryManager::zoneOf(shape) && zoneRequired(manager, shape);
    };
    for (const clf::Point* point : points)
        if (missing(point))
            return false;
    for (const clf::Line* line : lines)
        if (missing(line))
            return false;
    for (const clf::Facet* facet : facets)
        if (missing(facet))
            return false;
    return true;
}

bool GeometryValidator::checkPointAdjacency(clf::GeometryManager& manager)
{
    std::vector<clf::Point*> points;
    manager.collectPoints(points);
    for (const clf::Point* point : points)
        if (!usersAdjacent(point))
            return false;
    return true;
}

bool GeometryValidator::checkLineAdjacency(clf::GeometryManager& manager)
{
    std::vector<clf::Line*> lines;
    manager.collectLines(lines);
    for (const clf::Line* line : lines)
        if (!usersAdjacent(line))
            return false;
    return true;
}

} // namespace lo
