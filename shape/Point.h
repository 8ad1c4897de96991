#pragma once

#include "geometry/Point.h"
#include "kernelObj/DrawingOffset.h"
#include "shape/Shape.h"

namespace clf {

class Node;

// A model point: a shape that is also an exact geometric point. Lines and
// facets refer to it and observe it; its geometric part is what they hold.
class Point : public Shape, public geometry::Point
{
    CLF_OBJECT_CLASS(Point)

public:
    Point();
    Point(double x, double y, double z);
    explicit Point(const geometry::Point& point);
    // The other's coordinates and attached list; a fresh key.
    Point(const Point& other);
    explicit Point(PrototypeTag tag);
    ~Point() override;

    static void declareAttributes();

    using clf::Shape::scale;
    using clf::Shape::scaleAbout;
    using clf::Shape::rotate;
    using clf::Shape::rotateAbout;
    using geometry::Point::scale;
    using geometry::Point::rotate;
    using geometry::Point::rotateAbout;
    using clf::Shape::translate;

    // ---- the point's own operations
    geometry::Vector displacement();
    // Moves the point to its undisplaced position plus the vector.
    virtual void setDisplacement(const geometry::Vector& vector);
    using clf::Shape::setDisplacement;
    virtual bool isCalculationPoint() const { return false; }
    // Merges the coincident point other into this one; the shapes that
    // become redundant are appended for the caller to delete.
    bool merge(Point* other, std::vector<clf::Shape*>& redundant);

    // ---- shape operations
    XmlIOList* memberList() override { return nullptr; }
    BoundingBox boundingBox() const override;
    geometry::Point centroid() const override { return geometry::Point(x(), y(), z()); }
    int numPoints() const override { return 1; }
    int positionToSegment(const geometry::Point* a, const geometry::Point* b) const override;
    int positionToPoint(const geometry::Point& point) const override;
    int positionToPoint(const double& x, const double& y, const double& z) const override;
    bool isPoint() const override { return true; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return false; }
    // Through either base: the geometric move, then the shape's update.
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;
    void translate(const geometry::Vector& vector) override;
    bool isInternal(const geometry::Point& point) const override;
    double fillPointsNumber(const geometry::Vector&) const override { return 1.0; }
    void createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag) override;
    void createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing) override;
    String defaultEdgeColor() const override { return QStringLiteral("204, 204, 204, 255"); }
    bool potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing) override;
    void setGeometryData(const QList<PointMove*>& rows) override;
    QList<PointMove*> geometryData() const override;
    void createSceneObject() override { makeSceneObject(); }

    // ---- Object and interfaces
    void print(QTextStream& stream) const override;
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override;
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;
    bool readAttributes() override;
    void applyPropertyOverrides() override;

    // Where the user drew the point: its coordinates plus the drawing offset,
    // which is not 0 only while a solve works in the slab's own frame.
    double drawingX() const { return x() + DrawingOffset::x(); }
    double drawingY() const { return y() + DrawingOffset::y(); }

    // The file attributes: written where the user drew the point, so that an
    // auto-save during a solve keeps the drawing; "x" is read through setX
    // (its change hook runs), "y" and "z" are stored directly.
    void setXValue(const double& value) { setX(value); }
    double xValue() const { return drawingX(); }

private:
    void setYField(const double& value) { y_ = value; }
    double yField() const { return drawingY(); }
    double zField() const { return z_; }
};

// The index of the shape in the container, or -1.
int indexOfShape(const BaseContainer<clf::Shape>& container, const clf::Shape* shape);

// " X <x> Y <y> Z <z>", each coordinate with sign and two decimals.
std::ostream& operator<<(std::ostream& stream, const Point& point);

} // namespace clf
