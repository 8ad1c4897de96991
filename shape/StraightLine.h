#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Line.h"

#include <cstdint>

namespace so {
class Annotation;
}

namespace clf {

// The straight segment between two model points: the edge of every facet.
// It keeps no coordinates of its own and stands once in the observer list of
// each end point; facets that use it observe it. Points it made itself (from
// coordinates) are written inside its element; given points belong to their
// part.
class StraightLine : public Line
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(StraightLine)

public:
    // Two new points at the origin, unless a file is being read.
    StraightLine();
    // Two new points at the given places, written inside the line's element.
    StraightLine(const geometry::Point& first, const geometry::Point& last);
    // Between two model points (either may be null).
    StraightLine(Point* first, Point* last);
    explicit StraightLine(PrototypeTag tag);
    ~StraightLine() override;

    static void declareAttributes() {}
    static QString classTag() { return QStringLiteral("clf_StraightLine"); }

    // ---- own operations
    // Relation of the segment to the segment a-b (1 collinear, 2 parallel, 4
    // skew, 8 crossing inside both, 16 outside), with the crossing point.
    virtual int check(const geometry::Point& a, const geometry::Point& b, geometry::Point& crossing) const;
    virtual bool isEqual(const Line* other) const;
    virtual bool isDifferent(const Line* other) const;
    virtual bool hasEndPoints(const Point* a, const Point* b) const;
    // Both ends become null; observer lists are not touched.
    virtual void clearPoints();
    virtual double dx() const;
    virtual double dy() const;
    virtual double dz() const;
    // y at x; code 8 inside the x range, 16 outside, and for a vertical line
    // 1 on it, 2 beside it.
    virtual double yAt(double x, int& code) const;
    virtual bool perpendicular(double ax, double ay, double az, double bx, double by, double bz) const;
    virtual bool boxContains(const geometry::Point& point) const;
    virtual bool boxContains(double x, double y, double z) const;
    // The line becomes the common part of itself and the collinear segment a-b.
    virtual bool clipToCommonPart(Point* a, Point* b);
    virtual void initFromSplit(StraightLine* split) { Q_UNUSED(split) }
    virtual int marker() const { return marker_; }
    virtual void setMarker(int marker) { marker_ = marker; }
    virtual void addPointsToXmlChildren();

    // Splits the line at a point on it (not at an end): this line runs to the
    // point, newLine from it; the facets using it take both.
    bool splitAt(Point* point, StraightLine*& newLine, StraightLine*& lineAtLast, StraightLine*& lineAtFirst);
    // The end points in the vertex order of the first facet using the line.
    void endPointsInFacetOrder(Point*& first, Point*& last, bool& negativeArea);
    void takeMarkersBetween(const geometry::Point& a, const geometry::Point& b, std::vector<so::Annotation*>& list);
    double reverseAngle() const;

    // ---- Line
    int check(const Line& other, geometry::Point& crossing) override;
    bool isDefined() const override;
    bool copyGeometryTo(Line* target, double offset) override;
    int degree() const override { return 1; }
    Point* point(const unsigned& index) override;
    const Point* point(const unsigned& index) const override;
    // Sets an end only while it is unset; a null point is ignored.
    void setFirstPoint(Point* point) override;
    void setLastPoint(Point* point) override;
    Point* firstPoint() override { return modelPoint(firstPoint_); }
    const Point* firstPoint() const override { return modelPoint(firstPoint_); }
    Point* lastPoint() override { return modelPoint(lastPoint_); }
    const Point* lastPoint() const override { return modelPoint(lastPoint_); }
    double chordLength() const override { return length(); }
    double radius() const override { return 1e30; }
    double theta() const override { return 1e30; }
    geometry::Vector tangent(const int& index) const override;
    double findX(double y) const override;
    double findY(double x) const override;
    // From x alone.
    double findZ(double x, double y) const override;
    double cosX(const geometry::Point* end) const override;
    double cosY(const geometry::Point* end) const override;
    double cosZ(const geometry::Point* end) const override;
    using Line::distance;
    using Line::parallel;
    double distance(double ax, double ay, double az, double bx, double by, double bz) const override;
    double distance(double x, double y, double z) const override;
    bool parallel(double ax, double ay, double az, double bx, double by, double bz) const override;
    bool overlap(const Line& other) const override;
    bool findContact(const Line& a, const Line& b) const override;
    void eraseObserver() override;
    double length() const override;

    // ---- Shape
    XmlIOList* memberList() override { return &level_.containers(); }
    BoundingBox boundingBox() const override;
    geometry::Point centroid() const override;
    int numPoints() const override { return 2; }
    int positionToSegment(const geometry::Point* a, const geometry::Point* b) const override;
    int positionToPoint(const geometry::Point& point) const override;
    int positionToPoint(const double& x, const double& y, const double& z) const override;
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    bool isInternal(const geometry::Point& point) const override;
    double fillPointsNumber(const geometry::Vector& spacing) const override;
    void createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag) override;
    void createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing) override;
    String defaultColor() const override { return QStringLiteral("51, 77, 51, 255"); }
    String defaultSelectColor() const override { return QStringLiteral("153, 25, 25, 255"); }
    String defaultEdgeColor() const override { return QStringLiteral("204, 204, 204, 255"); }
    void replacePoint(Point* oldPoint, Point* newPoint) override;
    bool potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing) override;
    void setGeometryData(const QList<PointMove*>& rows) override;
    QList<PointMove*> geometryData() const override;

    // ---- Object and interfaces
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    bool defaultShown() const override { return true; }
    void addObserver() override;
    void createSceneObject() override { makeSceneObject(); }

private:
    std::int32_t marker_ = 0;
};

// The unit vector from p to q turned a quarter about +z: left when asked, else right.
geometry::Vector unitNormal(const Point& p, const Point& q, bool left);

// Nodes along a-b at about the spacing's length, ends excluded; nothing for
// a spacing of length 0 or not finite, or one that would make too many.
void createNodesAlongSegment(NodeList& nodes, const geometry::Vector& spacing, const geometry::Point& a,
                             const geometry::Point& b, bool flag);

} // namespace clf
