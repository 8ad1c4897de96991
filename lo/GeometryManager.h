#pragma once

#include "obj/GeometryManager.h"

namespace geometry {
class Vector;
}

namespace eng {
class PhysicalDefinition;
class Zone;
}

namespace lo {

// The framework's geometry manager made to keep the zones of the model with
// the geometry: every point, line and polygon drawn gets a zone, the pieces
// of a split take the properties of the zone they came from, a boundary
// between two bodies loses its support and loads, the adjacency of the
// zones follows each edit, and every edit is logged with links to the zones.
// Shapes without a zone (no project of zones is open) are passed over.
//
// The one manager of the process: made at start-up, before any project is
// read, so that clf::GeometryManager::instance answers it.
class GeometryManager : public clf::GeometryManager {
public:
    GeometryManager() = default;
    ~GeometryManager() override = default;

    // The shared manager, made as this class when there is none yet; none
    // when the framework's own manager came first.
    static GeometryManager* instance();
    // The zone a shape is filed in, or none.
    static eng::Zone* zoneOf(const clf::Object* shape);
    // The definitions new points, lines and polygons start with; nothing
    // in this system sets them, so new zones take the zone's defaults.
    static eng::PhysicalDefinition* defaultVertexDefinition;
    static eng::PhysicalDefinition* defaultBoundaryDefinition;
    static eng::PhysicalDefinition* defaultSolidDefinition;

    void addPoint(clf::Point* point) override;
    void addLine(clf::Line* line) override;
    void addPolygon(clf::Polygon* polygon) override;

    QString lineSplitMessage(const clf::Object* line, const clf::Object* newLine,
                             const clf::Object* point) const override;
    QString deletedMessage(const clf::Object* object) const override;
    QString mergedMessage(const clf::Object* removed, const clf::Object* kept) const override;
    QString polygonsMergedMessage(const clf::Object* first, const clf::Object* second, const clf::Object* line,
                                  const clf::Object* merged) const override;
    QString polygonSplitMessage(const clf::Object* facet, const clf::Object* splitter,
                                const std::vector<clf::Polygon*>& pieces) const override;

    // Rebuilds the adjacency, then the framework's checks.
    void validate() override;
    void reportPropertySources() override;

    void onLineSplit(clf::Line* line, clf::Point* point, clf::Line* newLine, clf::Line* redundant) override;
    void onPointsMerged(clf::Point* kept, clf::Point* removed, const std::vector<clf::Shape*>& redundant) override;
    // The old polygon is the other solid on the dividing line.
    void afterLineSplit(bool ignored, clf::Polygon* polygon, clf::Line* line, clf::Point* point,
                        clf::Line* firstPiece, clf::Line* secondPiece) override;
    void afterPolygonSplit(clf::Polygon* first, clf::Polygon* second, std::vector<clf::Polygon*> common,
                           std::vector<clf::Polygon*> firstOnly, std::vector<clf::Polygon*> secondOnly,
                           bool& deleteOriginals) override;
    void addPolygons(clf::Facet* facet, clf::Object* splitter, std::vector<clf::Polygon*> pieces) override;
    void onPolygonCreated(clf::Polygon* polygon) override;
    void updateAdjacency(clf::Shape* shape) override;
    void mergePolygons(clf::Polygon* first, clf::Polygon* second, clf::Line* line, clf::Polygon* merged) override;

    // Every shape must have a zone.
    virtual bool requiresZone(const clf::Shape* shape) const;
    virtual void refreshZoneDisplays();
    // The shape's zone, made from the current project when it has none.
    virtual eng::Zone* assignZone(clf::Shape* shape, eng::PhysicalDefinition* definition);
    // Hides the zone with its shape and takes it out of the adjacency of the
    // zones it touches; a touched zone left without bodies goes the same way.
    virtual void detachZone(eng::Zone* zone);
    virtual void attachZone(eng::Zone* zone);
    // The project's rebuild, without the zones of hidden shapes: those wait
    // for undo or deletion and touch nothing.
    virtual void rebuildZoneAdjacency();
    // ½ × √½ × √(vx² + vy²): half the spacing of a square grid.
    virtual double defaultNodalSpacing(const geometry::Vector& spacing) const;

private:
    // Support "Free" with its loads cleared when the boundary joins bodies.
    static void freeInternalBoundary(eng::Zone* zone);
    QString link(const clf::Object* shape) const;
};

} // namespace lo
