#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Container.h"
#include "kernelObj/ObjectClass.h"

#include <QStringList>

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace geometry {
class Point;
class Polygon;
class Shape;
class StraightLine;
}

namespace clf {
class Line;
class Point;
class Shape;
class StraightLine;
}

namespace eng {

class Project;
class Zone;
class ZoneProperties;

// Turns points, segments and polygons into the zones of the current engine
// project: one vertex zone per distinct point, one boundary zone per distinct
// segment, one solid zone per polygon. Points and segments fed to one builder
// are shared between its polygons, and each vertex and boundary zone lists
// the zones that touch it (one way: a vertex its boundaries and solids, a
// boundary its solids). A short-lived tool: its lists only refer to what it
// made, which belongs to the zones and the project and outlives the builder.
//
//     eng::ZoneBuilder builder;
//     builder.addPolygon(outline);                       // S1, V1..V4, E1..E4
//     builder.zoneOfSegment(a, b)->setSupportType("Fixed");
//     builder.refreshZones();                            // once adjacency is known
class ZoneBuilder : public clf::Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(ZoneBuilder)

public:
    // The defaults: vertex (1, 1, 1), boundary (0.5, 0, 0), solid and 3D
    // (1, 1, 1), each with its dimension's default definition.
    ZoneBuilder();
    explicit ZoneBuilder(clf::PrototypeTag tag);
    ZoneBuilder(const ZoneBuilder&) = delete;
    // Releases its lists and its four defaults, never a zone or shape it made.
    ~ZoneBuilder() override;

    static void declareAttributes();

    virtual clf::XmlIOList* memberList() { return nullptr; }
    // The drawing import hands over the drawing's texts; nothing uses them yet.
    virtual void setDrawingTexts(const QStringList& texts);

    // A new zone of the project holding the shape, with the defaults of the
    // shape's dimension, appended to the zones. A shape of no zone dimension
    // writes "Unknown zone!" and makes nothing (the caller keeps the shape).
    Zone* createZone(clf::Shape* shape);
    // The builder's point equal to it, else a new point with its vertex zone.
    clf::Point* addPoint(const geometry::Point& point);
    // The boundary zone of the builder's line joining a and b (either way),
    // else of a new line from a to b; the line in line when given.
    Zone* addSegment(clf::Point* a, clf::Point* b, clf::StraightLine** line = nullptr);
    Zone* addLine(const geometry::StraightLine& line);
    // A solid zone with its vertices and boundaries; fewer than three
    // vertices do nothing.
    void addPolygon(const geometry::Polygon& polygon);
    // The vertices and boundaries of the outline, without a solid.
    void addOutline(const geometry::Polygon& polygon);

    clf::Point* findPoint(const geometry::Point& point) const;
    clf::StraightLine* findLine(const clf::Point* a, const clf::Point* b) const;
    // The first of the builder's zones matching a point, straight line or polygon.
    Zone* zoneOfShape(const geometry::Shape& shape) const;
    Zone* zoneOfSegment(const geometry::Point& a, const geometry::Point& b) const;
    // Redraws every zone made, in creation order.
    void refreshZones();

    Container<Zone>* zones() const { return zones_; }
    ZoneProperties* default0D() const { return default0D_; }
    ZoneProperties* default1D() const { return default1D_; }
    ZoneProperties* default2D() const { return default2D_; }
    ZoneProperties* default3D() const { return default3D_; }

private:
    // The current engine project; none writes the internal-error line.
    static Project* currentProject();
    clf::Point* makePoint(const geometry::Point& point);
    // The vertices, then the edges and the closing edge; the solid, when
    // given, is listed by every vertex and edge zone.
    void collectOutline(const geometry::Polygon& polygon, Zone* solid, std::vector<clf::Point*>& points,
                        std::vector<clf::Line*>& lines);

    // The zone made for one of the builder's own shapes.
    Zone* zoneOfOwn(const clf::Shape* shape) const;
    // The vertex zone of a point: of the builder's own, else the first matching.
    Zone* vertexZoneOf(const clf::Point* point) const;
    static std::pair<double, double> cellOf(const geometry::Point& point, double size);

    // Indexes of what the builder made, so that an outline of thousands of
    // solids is built in time that grows with its size, not its square:
    // points by cells of the comparison tolerance (equal points lie in the
    // same or a neighbouring cell), lines by their end points, zones by shape.
    double cellSize_ = 1.0;
    std::map<std::pair<double, double>, std::vector<std::pair<int, clf::Point*>>> pointCells_;
    std::map<std::pair<const clf::Point*, const clf::Point*>, clf::StraightLine*> linesByEnds_;
    std::unordered_map<const clf::Shape*, Zone*> zonesByShape_;
    BaseContainer<clf::Shape>* points_ = nullptr;
    BaseContainer<clf::Shape>* lines_ = nullptr;
    BaseContainer<clf::Shape>* polygons_ = nullptr;
    ZoneProperties* default0D_ = nullptr;
    ZoneProperties* default1D_ = nullptr;
    ZoneProperties* default2D_ = nullptr;
    ZoneProperties* default3D_ = nullptr;
    Container<Zone>* zones_ = nullptr;
};

} // namespace eng
