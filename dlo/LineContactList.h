#pragma once

#include "kernelObj/Container.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace clf {
class LineContact;
class Shape;
class Transformation;
} // namespace clf
namespace geometry {
class Coordinate;
class Point;
} // namespace geometry

namespace dlo {

class LineContact;
class Solid;
class Zone;

// The rigid solids of one zone's collapse mechanism for one load case. The
// active discontinuities are cut at their crossings into segments; dangling
// branches are pruned; every face of the planar line graph is traced with
// its interior on the left, so each connected group's outer face comes out
// clockwise and becomes fixed ground. The solids are then placed from the
// ground outwards, segment by segment, and moved for the deformed view.
//
// The list owns the line contacts it is given, its segments, the crossing
// points it makes, the frames it builds and its per-vertex records; never
// the calculation points the contacts share, nor the solids (the load case's
// "solids" container owns them). Solids and list tell each other when they
// go, so either may be destroyed first.
class LineContactList
{
public:
    // One end of a segment as seen from a vertex: the face on its left when
    // it is followed away from the vertex, and its direction there.
    struct SolidPair {
        clf::LineContact* line = nullptr;
        Solid* solid = nullptr;
        double angle = 0.0;
    };

    // Builds the topology: vertices and crossings, segments, the records at
    // each vertex ordered by angle, with dangling branches pruned.
    explicit LineContactList(std::vector<LineContact*> lineContacts);
    LineContactList(const LineContactList&) = delete;
    LineContactList& operator=(const LineContactList&) = delete;
    virtual ~LineContactList();

    // ---- solid finding
    // Traces every face; bounded ones get the zone and its markers.
    virtual void findPolygonAntiClockWise(Zone* zone, Container<clf::Shape>* solidsContainer);
    // A new empty solid, listed here and handed to the container.
    virtual Solid* createSolid(Zone* zone, Container<clf::Shape>* solidsContainer);
    // Traces one outline from the vertex along the record.
    void createSolid(Solid* face, geometry::Point* startVertex, SolidPair* startRecord);
    void assignSolids();
    void verifyLineContactSolids();
    void fixOuterSolids();
    virtual void removeCollinearVertices();

    // ---- placing and the deformed view
    void propagateDisplacements();
    void findStartPoint(clf::LineContact* segment, Solid* solid);
    void buildFrames(clf::LineContact* segment, Solid* moved, Solid* reference);
    void calculateDisplacement(clf::LineContact* segment, Solid* moved, Solid* reference);
    virtual void applyTransformation(LineContact* main, Solid* moved, Solid* reference);
    void displayDeformation(double scale);
    virtual void computeTransformations(clf::LineContact* segment, Solid* moved, Solid* reference, double scale);
    // mode 0 places (translate, then rotate); any other value applies the
    // mechanism motion (rotate, then offset).
    virtual void moveSolid(geometry::Coordinate* frame, Solid* solid, const clf::Transformation& transformation,
                           double mode);
    virtual void moveShape(geometry::Coordinate* frame, geometry::Coordinate* coordinate,
                           const clf::Transformation& transformation, double mode);

    // ---- what it holds
    const std::vector<LineContact*>& lineContacts() const { return lineContacts_; }
    const std::vector<clf::LineContact*>& segments() const { return segments_; }
    std::vector<geometry::Point*> vertices() const;
    const std::vector<geometry::Point*>& crossings() const { return crossings_; }
    const std::vector<Solid*>& polygons() const { return polygons_; }
    // The records at a listed vertex, ordered by angle; empty for another point.
    std::vector<SolidPair*> recordsAt(const geometry::Point* vertex) const;

    // A solid that goes leaves the faces and segments.
    void forgetSolid(Solid* solid);

private:
    struct Vertex {
        geometry::Point* point = nullptr;
        std::vector<SolidPair*> records;
    };

    Vertex* findVertex(const geometry::Point& point);
    Vertex* vertexOf(const geometry::Point* point);
    void collectVertices();
    void insertCrossings();
    void buildSegments();
    void attachPairs();
    void pruneDanglingSegments();
    void computeAngles();
    void sortPairs();
    static geometry::Point* otherEnd(clf::LineContact* segment, const geometry::Point& from);
    bool hasUnplacedSolid() const;
    // One pass over the segments; false when it placed nothing.
    bool placingPass(bool display, double scale);
    // The solids no pass could reach: one line each, then counted as placed.
    void placeUnreachable();
    geometry::Coordinate* newFrame();
    geometry::Coordinate* newFrame(const geometry::Coordinate& copy);

    std::vector<LineContact*> lineContacts_;
    std::vector<Vertex> vertices_;
    // Position of each vertex in vertices_, once the pruning has settled them.
    std::unordered_map<const geometry::Point*, std::size_t> vertexIndex_;
    std::vector<geometry::Point*> crossings_;
    std::vector<clf::LineContact*> segments_;
    std::vector<Solid*> polygons_;
    std::vector<std::unique_ptr<SolidPair>> pairs_;
    std::vector<std::unique_ptr<geometry::Coordinate>> frames_;
};

} // namespace dlo
