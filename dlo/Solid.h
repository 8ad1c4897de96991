#pragma once

#include "dlo/EdgeActionValue.h"

#include "geometry/Point.h"
#include "geometry/Transformation.h"
#include "kernelObj/ClassLevel.h"
#include "shape/Polygon.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace geometry {
class Coordinate;
}
namespace so {
class Annotation;
}
namespace clf {
class LineContact;
class PointPosition;
} // namespace clf
namespace ult {
class LoadCase;
}

namespace dlo {

class LineContactList;
class SolidRenderer;
class Zone;

// A rigid solid of a solved mechanism: the closed outline of one region the
// active discontinuities cut a zone into, with the discontinuity segments
// (line contacts) on its boundary. It evaluates the forces on each face from
// the discontinuities' results, carries the zone's load and support markers
// that lie on it, and holds the rigid-body motion the solid finder gives it.
// Solids are transient: rebuilt after each solve, never written, never made
// by class name. The finder's list owns the segments and frames a solid
// refers to, and tells the solid when it lets them go.
class Solid : public clf::Polygon
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Solid)

public:
    // One boundary segment: the edge vertices that hold it (null when none
    // does), their positions when it was added, and the segment.
    struct SolidContact {
        clf::Point* startVertex = nullptr;
        clf::Point* endVertex = nullptr;
        geometry::Point startPosition;
        geometry::Point endPosition;
        clf::LineContact* contact = nullptr;
    };

    // One segment on a face, ordered along the face.
    struct FaceSegment {
        geometry::Point segmentStart;
        geometry::Point segmentEnd;
        geometry::Point drawnStart;
        geometry::Point drawnEnd;
        double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
        double midX = 0.0, midY = 0.0;
        double length = 0.0;
        double angle = 0.0;
        double cos = 0.0, sin = 0.0;
        double shearPerLength = 0.0, normalPerLength = 0.0;
        double shear = 0.0, normal = 0.0, moment = 0.0;
        double horizontal = 0.0, vertical = 0.0;
        std::vector<EdgeActionValue> extraValues;
    };

    // The forces on one face, with its segments keyed by their distance
    // from the face's first vertex.
    struct FaceStresses {
        geometry::Point startPoint;
        geometry::Point endPoint;
        double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
        double length = 0.0;
        double angle = 0.0;
        double cos = 0.0, sin = 0.0;
        double shear = 0.0, normal = 0.0, moment = 0.0;
        double vertical = 0.0, horizontal = 0.0;
        std::map<double, FaceSegment> segments;
    };

    // Colours from the zone's definitions when there is one; the scene
    // object is made (where scene objects are made at all) and updated.
    explicit Solid(Zone* zone = nullptr);
    explicit Solid(clf::PrototypeTag tag);
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;
    // Clears the taken flag of its markers and leaves its finder's list.
    ~Solid() override;

    static void declareAttributes() {}

    // "A" … "Z", then "A2" … "Z2", "A3" …
    static QString faceName(int index);

    // ---- boundary
    using clf::Polygon::add;
    // Records the segment on the edge holding both its ends; a segment on no
    // edge is kept without vertices and belongs to no face.
    virtual void add(clf::LineContact* contact);
    const std::vector<SolidContact>* contacts() const { return contacts_.get(); }
    int numberOfContacts() const { return contacts_ ? static_cast<int>(contacts_->size()) : 0; }
    // Face from vertex i to vertex j; with absolute set the shear, normal and
    // moment sums add magnitudes.
    virtual void edgeStresses(FaceStresses& result, int i, int j, bool absolute);
    // Drops vertex index (its two edges become one), keeping the boundary
    // records of both edges on the merged edge.
    void removeOutlineVertex(int index);

    // ---- what the solid finder sets
    virtual Zone* zone() const { return zone_; }
    void setZone(Zone* zone) { zone_ = zone; }
    clf::Transformation& transformation() { return transformation_; }
    const clf::Transformation& transformation() const { return transformation_; }
    void setTransformation(const clf::Transformation& transformation) { transformation_ = transformation; }
    bool isReversed() const { return reversed_; }
    void setReversed(bool reversed) { reversed_ = reversed; }
    bool transformationKnown() const { return transformationKnown_; }
    void setTransformationKnown(bool known) { transformationKnown_ = known; }
    clf::Point* pointIdentifierStart() const { return pointIdentifierStart_; }
    void setPointIdentifierStart(clf::Point* point) { pointIdentifierStart_ = point; }
    clf::Point* pointIdentifierEnd() const { return pointIdentifierEnd_; }
    void setPointIdentifierEnd(clf::Point* point) { pointIdentifierEnd_ = point; }
    geometry::Coordinate* axisFrame() const { return axisFrame_; }
    void setAxisFrame(geometry::Coordinate* frame) { axisFrame_ = frame; }
    // The list whose segments and frames the solid refers to.
    void setLineContactList(LineContactList* list) { lineContactList_ = list; }
    LineContactList* lineContactList() const { return lineContactList_; }
    // Told by the list when it goes: its segments and frames go with it.
    void forgetLineContactList();

    // The height of the slab the solid was cut from: its corners' heights
    // above it are the drawn deflection.
    double planeHeight() const { return planeHeight_; }
    void setPlaneHeight(double height) { planeHeight_ = height; }
    double maximumHeight() const;
    void scaleHeights(double factor);

    // ---- markers and motion
    // Takes the zone's untaken markers on its loaded edges along the solid's
    // edges and, for a loaded zone, those inside the solid.
    void collectMarkers();
    const std::vector<so::Annotation*>& attachedMarkers() const { return markers_; }
    // Gives the markers back (flags cleared) and forgets them.
    void releaseMarkers();
    virtual void translateWithDiagrams(const geometry::Vector& vector);
    virtual void offsetWithDiagrams(const geometry::Vector& direction, double distance);
    virtual void rotateWithDiagrams(const geometry::Point& centre, const geometry::Vector& axis, double angle);
    // The diagram strips shown on selection, with the point positions that
    // keep their corners on the faces (filled by the action diagrams).
    std::vector<clf::Shape*>& diagramStrips() { return diagramStrips_; }
    std::vector<Container<clf::PointPosition>*>& diagramPointPositions() { return diagramPointPositions_; }

    // ---- action diagrams (SolidDiagrams.cpp)
    // Diagram types of the zone's material: none, normal force, shear force
    // (the product's shear slot carries the moment).
    static constexpr int noDiagram = 0;
    static constexpr int normalDiagram = 1;
    static constexpr int shearDiagram = 2;
    // Selected while the results are on display: the strips of the zone's
    // diagram stand on the faces.
    void highlight() override;
    void unhighlight() override;
    // One strip per face segment in the current scenario's "click_diagrams",
    // standing out from its face by the force per length at a common scale.
    virtual void showDiagrams();
    // The strips leave the container they were put in and go, with the
    // positions that kept them on the faces.
    virtual void removeDiagrams();
    // Length per unit of force per length: the largest face intensity of
    // the type is drawn at a quarter of the longest face.
    virtual double diagramScale(int type);

    // ---- report
    // Eight lists (one entry per face: label, start, end, angle, shear,
    // normal, horizontal term, vertical term) and five texts (self weight,
    // horizontal and vertical body force, horizontal and vertical sum).
    void getReportData(QStringList& labels, QStringList& starts, QStringList& ends, QStringList& angles,
                       QStringList& shears, QStringList& normals, QStringList& horizontals,
                       QStringList& verticals, QString& selfWeight, QString& horizontalBody,
                       QString& verticalBody, QString& horizontalSum, QString& verticalSum);
    // A header line and one line per face segment.
    virtual QString csvReport();
    // The free body: the solid's render with the face actions the layer's
    // preferences ask for drawn on it; a null image when the render or the
    // canvas cannot be made.
    QImage freeBodyImage();
    QImage freeBodyImage(bool showNormal, bool showShear, bool showMoment);
    // Renders solids without a GL context; tests and the scene layer swap it.
    static SolidRenderer& renderer();
    static void setRenderer(SolidRenderer* renderer);

    // ---- object
    // The shape's update, then the diagram strips' corners back on the faces.
    void update() override;
    clf::XmlIOList* memberList() override { return clf::Polygon::containers(); }

private:
    void takeZoneColors(Zone* zone);

    bool reversed_ = false;
    bool transformationKnown_ = false;
    double planeHeight_ = 0.0;
    std::vector<clf::Shape*> diagramStrips_;
    clf::Transformation transformation_;
    clf::Point* pointIdentifierStart_ = nullptr;
    clf::Point* pointIdentifierEnd_ = nullptr;
    std::unique_ptr<std::vector<SolidContact>> contacts_;
    geometry::Coordinate* axisFrame_ = nullptr;
    Zone* zone_ = nullptr;
    std::vector<Container<clf::PointPosition>*> diagramPointPositions_;
    // The scenario whose "click_diagrams" holds the strips, by key too, so
    // that a scenario deleted meanwhile is not touched.
    ult::LoadCase* diagramLoadCase_ = nullptr;
    int diagramLoadCaseKey_ = 0;
    std::vector<so::Annotation*> markers_;
    LineContactList* lineContactList_ = nullptr;
};

} // namespace dlo
