#pragma once

#include "eng/Zone.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace zonetest {

// Zones of polygons as the zone builder makes them: one vertex zone per
// distinct point, one boundary zone per distinct edge, one solid zone per
// polygon, each shape attached with Zone::addShape, adjacency recorded one
// way. newZone makes a zone of the project, of the test's layer.
class ZoneOutline {
public:
    using Maker = std::function<eng::Zone*()>;

    explicit ZoneOutline(Maker newZone)
        : newZone_(std::move(newZone))
    {
    }

    // The vertex zone at the point, made with the maker when there is none
    // (a vertex already made keeps its class).
    eng::Zone* vertexAt(double x, double y) { return vertexAt(x, y, newZone_); }
    eng::Zone* vertexAt(double x, double y, const Maker& make)
    {
        if (eng::Zone* found = find(x, y))
            return found;
        eng::Zone* zone = make();
        zone->addShape(new clf::Point(x, y, 0.0));
        vertices_.emplace_back(std::make_pair(x, y), zone);
        return zone;
    }
    eng::Zone* find(double x, double y) const
    {
        for (const auto& entry : vertices_)
            if (entry.first == std::make_pair(x, y))
                return entry.second;
        return nullptr;
    }

    static clf::Point* pointOf(eng::Zone* zone) { return dynamic_cast<clf::Point*>(zone->regionShape()); }

    // The solid of the outline, with its vertices and boundaries (shared with earlier solids).
    eng::Zone* solid(std::initializer_list<std::pair<double, double>> corners) { return solid(corners, newZone_); }
    eng::Zone* solid(std::initializer_list<std::pair<double, double>> corners, const Maker& make)
    {
        auto* polygon = new clf::Polygon;
        std::vector<eng::Zone*> corner;
        for (const auto& c : corners) {
            corner.push_back(vertexAt(c.first, c.second, make));
            polygon->addVertex(pointOf(corner.back()));
        }
        polygon->close();
        eng::Zone* zone = make();
        zone->addShape(polygon);
        const int n = polygon->numPoints();
        for (int i = 0; i < n; ++i) {
            clf::Line* edge = polygon->line(i);
            auto* boundary = dynamic_cast<eng::Zone*>(edge->parent());
            if (!boundary) {
                boundary = make();
                boundary->addShape(edge);
                corner[static_cast<size_t>(i)]->addAdjacentBody(boundary);
                corner[static_cast<size_t>((i + 1) % n)]->addAdjacentBody(boundary);
            }
            boundary->addAdjacentBody(zone);
        }
        for (eng::Zone* vertex : corner)
            vertex->addAdjacentBody(zone);
        return zone;
    }

    // The boundary zone joining the two points.
    static eng::Zone* boundaryOf(eng::Zone* solidZone, double x1, double y1, double x2, double y2)
    {
        return solidZone->adjacent1DZone(geometry::Point(x1, y1, 0.0), geometry::Point(x2, y2, 0.0));
    }

    // Forgets the vertices made so far (a new project).
    void clear() { vertices_.clear(); }

private:
    std::function<eng::Zone*()> newZone_;
    std::vector<std::pair<std::pair<double, double>, eng::Zone*>> vertices_;
};

} // namespace zonetest
