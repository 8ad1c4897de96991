#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Solid.h"
#include "shape/SolidCentre.h"

namespace clf {

class Point;

// A solid given by a centre point, shared with other shapes, a radius and a
// height; drawn standing along z. It observes its centre once and classifies
// no point or segment (-1). Without a centre, or with a radius or height that
// is no number or negative (kept and written back), it has the empty box.
class Cylinder : public Solid
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Cylinder)

public:
    Cylinder();
    explicit Cylinder(PrototypeTag tag);
    // Leaves its centre's observers; a centre nothing else uses is released.
    ~Cylinder() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Cylinder"); }

    virtual int numEdges() const { return 0; }
    virtual void eraseObserver() { centre_.eraseObserver(); }

    // Not owned: the point lives in its part's points.
    Point* centre() const { return centre_.point(); }
    // Leaves the old centre's observers, then observes the new one (once).
    void setCentre(Point* centre) { centre_.set(centre); }
    double radius() const { return radius_; }
    void setRadius(const double& radius) { radius_ = radius; }
    double height() const { return height_; }
    void setHeight(const double& height) { height_ = height; }

    // ---- Solid and Shape
    double volume() const override;
    bool solidFlag() const override { return false; }
    // The cube of half-width radius around the centre, whatever the height.
    BoundingBox boundingBox() const override;
    geometry::Point centroid() const override;
    int numPoints() const override { return 1; }
    using Solid::positionToPoint;
    int positionToPoint(const double&, const double&, const double&) const override { return -1; }
    int positionToSegment(const geometry::Point*, const geometry::Point*) const override { return -1; }
    // As the sphere (centre moved, radius times the mean scale), the height times sz.
    void transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                   double rz) override;

    // ---- Object and interfaces
    void addObserver() override { centre_.addObserver(); }
    void deleteObject() override;
    void createSceneObject() override { makeSceneObject(); }
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;

protected:
    std::vector<Shape*> observedShapes() const override;

private:
    // A centre, a drawable radius and height.
    bool isMeasured() const;

    SolidCentre centre_{*this};
    double radius_ = 0.0;
    double height_ = 0.0;
};

} // namespace clf
