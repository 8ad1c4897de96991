/*
 * Turns plain geometry into shapes and gives each supported shape a zone in the current project.
 * Polygons, outlines and lines are broken down into points and segments, and createZone then
 * applies the default properties for the shape's dimension. Points and lines are looked up before
 * they are made, through a grid of cells and a map of end points, so figures that share a corner
 * or an edge share its zone too. Points must therefore exist before the segments that join them,
 * and a solid's zone before its outline, so that edges and corners can be tied to it.
 */
#include "eng/ZoneBuilder.h"

#include "att/PEAttribContainer.h"
#include "att/PEAttributePointer.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "eng/ZoneProperties.h"
#include "geometry/Polygon.h"
#include "geometry/StraightLine.h"
#include "clfbase/InternalError.h"
#include "kernelObj/KernelHooks.h"
#include "clfbase/Numeric.h"
#include "shape/BaseRegion.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/AreaMemo.h"
#include "shape/Polygon.h"
#include "shape/Solid.h"
#include "shape/StraightLine.h"

#include <algorithm>
#include <cmath>

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ZoneBuilder, clf::Object)

ZoneBuilder::ZoneBuilder()
    : points_(new BaseContainer<clf::Shape>(clf::String(QStringLiteral("points")))),
      lines_(new BaseContainer<clf::Shape>(clf::String(QStringLiteral("lines")))),
      polygons_(new BaseContainer<clf::Shape>(clf::String(QStringLiteral("polygons")))),
      default0D_(new ZoneProperties),
      default1D_(new ZoneProperties),
      default2D_(new ZoneProperties),
      default3D_(new ZoneProperties)
{
    // A cell is at least twice the comparison tolerance wide, so two coordinates within the
    // tolerance lie at most one cell apart and findPoint need look only at direct neighbours. With
    // a tolerance of 1e-6 the cell is 2e-6 wide, and 1.9e-6 and 2.1e-6 fall into cells 0 and 1.
    // The lower bound keeps the size above zero, as cellOf divides by it.
    cellSize_ = 2.0 * std::max(clf::comparisonTolerance, 1e-12);
    default1D_->setResolution(geometry::Vector(0.5, 0.0, 0.0));
    default0D_->setPhysicalDefinition(PhysicalDefinition::defaultVertexDefinition());
    default1D_->setPhysicalDefinition(PhysicalDefinition::defaultBoundaryDefinition());
    default2D_->setPhysicalDefinition(PhysicalDefinition::defaultSolidDefinition());
    default3D_->setPhysicalDefinition(PhysicalDefinition::default3DDefinition());
    zones_ = new Container<Zone>(nullptr, clf::String(QStringLiteral("Container")), false);
}

ZoneBuilder::ZoneBuilder(clf::PrototypeTag tag) : Object(tag) {}

ZoneBuilder::~ZoneBuilder()
{
    // The lists only refer to zones and shapes; the project owns those.
    delete zones_;
    delete points_;
    delete lines_;
    delete polygons_;
    delete default0D_;
    delete default1D_;
    delete default2D_;
    delete default3D_;
}

void ZoneBuilder::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new clf::PEAttribContainerReadOnly<ZoneBuilder, Zone>(&ZoneBuilder::zones, QStringLiteral("Zones"),
                                                                         QStringLiteral("Zones"),
                                                                         QStringLiteral("Zones")));
    const struct {
        const char* name;
        const char* sortKey;
        ZoneProperties* (ZoneBuilder::*getter)() const;
    } defaults[] = {
        {"Default 0D", "Default 0D Properties...", &ZoneBuilder::default0D},
        {"Default 1D", "Default 1D Properties...", &ZoneBuilder::default1D},
        {"Default 2D", "Default 2D Properties...", &ZoneBuilder::default2D},
        {"Default 3D", "Default 3D Properties...", &ZoneBuilder::default3D},
    };
    for (const auto& entry : defaults) {
        auto* row = new clf::PEAttributePointerReadOnly<ZoneBuilder, ZoneProperties>(
            entry.getter, QString::fromLatin1(entry.name), QString::fromLatin1(entry.sortKey), QString());
        row->setShowAsItem(true);
        row->setHasChildren(true);
        sets.pe.append(row);
    }
}

void ZoneBuilder::setDrawingTexts(const QStringList& texts)
{
    Q_UNUSED(texts)
}

Project* ZoneBuilder::currentProject()
{
    Project* project = Project::current();
    if (!project)
        CLF_INTERNAL_ERROR(QStringLiteral("No current engine project to build zones in"));
    return project;
}

Zone* ZoneBuilder::createZone(clf::Shape* shape)
{
    if (!shape)
        return nullptr;
    // The class decides first, so that a shape of no zone dimension leaves
    // no zone behind in the project.
    ZoneProperties* defaults = nullptr;
    if (dynamic_cast<clf::Point*>(shape))
        defaults = default0D_;
    else if (dynamic_cast<clf::Line*>(shape))
        defaults = default1D_;
    else if (dynamic_cast<clf::Facet*>(shape))
        defaults = default2D_;
    else if (dynamic_cast<clf::Solid*>(shape))
        defaults = default3D_;
    if (!defaults) {
        CLF_INTERNAL_ERROR(QStringLiteral("Unknown zone!"));
        return nullptr;
    }
    // Checked before the project is asked for a zone; the callers that make shapes test it earlier
    // still, so no shape is left without one.
    Project* project = currentProject();
    if (!project)
        return nullptr;
    Zone* zone = project->createZone();
    // The shape is attached first, and only then is the zone asked for its region, which may be
    // null and is then left without the default resolution.
    zone->addShape(shape, true);
    zone->addPhysicalDefinition(defaults->physicalDefinition());
    if (clf::BaseRegion* region = zone->baseRegion())
        region->setResolution(defaults->resolution());
    zone->refreshDisplay();
    zones_->add(zone);
    // An emplace keeps the first entry, so a shape already recorded would stay with its earlier
    // zone.
    zonesByShape_.emplace(shape, zone);
    return zone;
}

std::pair<double, double> ZoneBuilder::cellOf(const geometry::Point& point, double size)
{
    // Floor keeps cells equally wide across zero: with size 2, -1 goes to cell -1 and 1 to cell 0,
    // where truncation would put both in 0. The indices stay doubles because a large coordinate
    // over a tiny cell exceeds an int: 1e6 over 2e-6 is 5e11.
    return {std::floor(point.x() / size), std::floor(point.y() / size)};
}

clf::Point* ZoneBuilder::findPoint(const geometry::Point& point) const
{
    // A NaN or infinite coordinate has no usable cell. makePoint applies the same test, so such
    // points are not in the grid either.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
        return nullptr;
    // The first point made that equals it, among the neighbouring cells.
    const std::pair<double, double> cell = cellOf(point, cellSize_);
    std::pair<int, clf::Point*> first(-1, nullptr);
    for (double dx = -1; dx <= 1; ++dx)
        for (double dy = -1; dy <= 1; ++dy) {
            const auto found = pointCells_.find({cell.first + dx, cell.second + dy});
            if (found == pointCells_.end())
                continue;
            // The cells only narrow the search; the point comparison decides. Among matches the
            // lowest position in points_ wins, so if points 4 and 7 both match, 4 is returned
            // whichever cell is visited first.
            for (const auto& own : found->second)
                if ((first.second == nullptr || own.first < first.first)
                    && static_cast<const geometry::Point&>(*own.second) == point)
                    first = own;
        }
    return first.second;
}

clf::StraightLine* ZoneBuilder::findLine(const clf::Point* a, const clf::Point* b) const
{
    // Lines join the builder's own points: find those, then the line between them.
    const clf::Point* ownA = a ? findPoint(*a) : nullptr;
    const clf::Point* ownB = b ? findPoint(*b) : nullptr;
    if (!ownA || !ownB)
        return nullptr;
    // Ordering the two pointers makes A to B and B to A one key. std::minmax returns references,
    // so it must be given named variables and not temporaries.
    const auto found = linesByEnds_.find(std::minmax(ownA, ownB));
    return found == linesByEnds_.end() ? nullptr : found->second;
}

Zone* ZoneBuilder::zoneOfOwn(const clf::Shape* shape) const
{
    const auto found = zonesByShape_.find(shape);
    return found == zonesByShape_.end() ? nullptr : found->second;
}

Zone* ZoneBuilder::vertexZoneOf(const clf::Point* point) const
{
    // Tries the quick lookup by identity, then a search by position for a point the builder did
    // not make. The point must not be null, since the fallback dereferences it.
    if (Zone* zone = zoneOfOwn(point))
        return zone;
    return zoneOfShape(static_cast<const geometry::Point&>(*point));
}

clf::Point* ZoneBuilder::makePoint(const geometry::Point& point)
{
    auto* made = new clf::Point(point.x(), point.y(), point.z());
    clf::kernelHooks().updateObjectDisplay(made);
    points_->add(made);
    // The position is taken after the add, so it equals the point's index in points_, which
    // findPoint uses to prefer the earliest. This method does not look for an equal point; callers
    // do that first.
    if (std::isfinite(point.x()) && std::isfinite(point.y()))
        pointCells_[cellOf(point, cellSize_)].emplace_back(points_->count() - 1, made);
    createZone(made);
    return made;
}

clf::Point* ZoneBuilder::addPoint(const geometry::Point& point)
{
    if (clf::Point* found = findPoint(point))
        return found;
    if (!currentProject())
        return nullptr;
    return makePoint(point);
}

Zone* ZoneBuilder::addSegment(clf::Point* a, clf::Point* b, clf::StraightLine** line)
{
    if (!a || !b)
        return nullptr;
    // An existing line is handed back with its zone, and the links to its end points are not made
    // again.
    if (clf::StraightLine* existing = findLine(a, b)) {
        if (line)
            *line = existing;
        if (Zone* zone = zoneOfOwn(existing))
            return zone;
        return zoneOfShape(geometry::StraightLine(static_cast<const geometry::Point&>(*a),
                                                  static_cast<const geometry::Point&>(*b)));
    }
    if (!currentProject())
        return nullptr;
    auto* made = new clf::StraightLine(a, b);
    clf::kernelHooks().updateObjectDisplay(made);
    lines_->add(made);
    // Keyed by the builder's own points and not by a and b, because findLine translates its
    // arguments the same way before looking up.
    if (const clf::Point* ownA = findPoint(*a))
        if (const clf::Point* ownB = findPoint(*b))
            linesByEnds_.emplace(std::minmax(ownA, ownB), made);
    Zone* boundary = createZone(made);
    if (line)
        *line = made;
    if (boundary) {
        if (Zone* first = vertexZoneOf(a))
            first->addAdjacentBody(boundary);
        if (Zone* last = vertexZoneOf(b))
            last->addAdjacentBody(boundary);
    }
    return boundary;
}

Zone* ZoneBuilder::addLine(const geometry::StraightLine& line)
{
    if (!line.firstPoint() || !line.lastPoint() || !currentProject())
        return nullptr;
    clf::Point* first = addPoint(*line.firstPoint());
    clf::Point* last = addPoint(*line.lastPoint());
    return addSegment(first, last);
}

void ZoneBuilder::collectOutline(const geometry::Polygon& polygon, Zone* solid, std::vector<clf::Point*>& points,
                                 std::vector<clf::Line*>& lines)
{
    for (const geometry::Point* vertex : polygon.points()) {
        // Null vertices are skipped, and a known point is reused with its zone. Without a solid,
        // as for addOutline, the corners get no link.
        clf::Point* point = vertex ? findPoint(*vertex) : nullptr;
        if (!point && vertex)
            point = makePoint(*vertex);
        if (!point)
            continue;
        points.push_back(point);
        if (solid)
            if (Zone* zone = vertexZoneOf(point))
                zone->addAdjacentBody(solid);
    }
    const auto join = [&](clf::Point* from, clf::Point* to) {
        clf::StraightLine* line = nullptr;
        Zone* edge = addSegment(from, to, &line);
        if (solid && edge) {
            // The solid is added first, so the kind name is updated with it already among the
            // edge's neighbours.
            edge->addAdjacentBody(solid);
            edge->updateBoundaryKindName();
        }
        if (line)
            lines.push_back(line);
    };
    for (size_t i = 1; i < points.size(); ++i)
        join(points[i - 1], points[i]);
    // Closes the ring: corners A, B and C give the lines AB, BC and then AC.
    if (points.size() > 1)
        join(points.front(), points.back());
}

void ZoneBuilder::addPolygon(const geometry::Polygon& polygon)
{
    if (polygon.numPoints() < 3 || !currentProject())
        return;
    // The polygon is registered and given its zone while still empty, because collectOutline needs
    // that zone to link edges and corners. Its vertices and edges are set at the end, once they
    // exist.
    auto* shape = new clf::Polygon;
    polygons_->add(shape);
    Zone* solid = createZone(shape);
    std::vector<clf::Point*> points;
    std::vector<clf::Line*> lines;
    collectOutline(polygon, solid, points, lines);
    shape->setVerticesAndEdges(points, lines);
}

void ZoneBuilder::addOutline(const geometry::Polygon& polygon)
{
    if (polygon.numPoints() < 3 || !currentProject())
        return;
    std::vector<clf::Point*> points;
    std::vector<clf::Line*> lines;
    collectOutline(polygon, nullptr, points, lines);
}

Zone* ZoneBuilder::zoneOfShape(const geometry::Shape& shape) const
{
    // A linear scan that returns the first match in order of creation, so its cost grows with the
    // number of zones. The maps are tried first where the shape is the builder's own.
    for (int i = 0; i < zones_->count(); ++i) {
        Zone* zone = zones_->at(i);
        if (zone && zone->matchesShape(shape))
            return zone;
    }
    return nullptr;
}

Zone* ZoneBuilder::zoneOfSegment(const geometry::Point& a, const geometry::Point& b) const
{
    return zoneOfShape(geometry::StraightLine(a, b));
}

void ZoneBuilder::refreshZones()
{
    // Every boundary's support symbol asks its solid's area.
    const clf::AreaMemo areas;
    // The memo above must stay a named local of this method, so that it lives until the loop has
    // ended.
    for (int i = 0; i < zones_->count(); ++i)
        if (Zone* zone = zones_->at(i))
            zone->refreshDisplay();
}

} // namespace eng
