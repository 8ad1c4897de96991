#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Solid.h"
#include "shape/SolidCentre.h"

namespace clf {

class Point;

// A solid given by a centre point, shared with other shapes, and a radius.
// It observes its centre once. Without a centre, or with a radius that is no
// number or negative (kept and written back as read), it has the empty box
// and classifies nothing (-1).
class Sphere : public Solid
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Sphere)

public:
    Sphere();
    explicit Sphere(PrototypeTag tag);
    // Leaves its centre's observers; a centre nothing else uses is released.
    ~Sphere() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Sphere"); }

    virtual int numEdges() const { return 0; }
    virtual void eraseObserver() { centre_.eraseObserver(); }

    // Not owned: the point lives in its part's points.
    Point* centre() const { return centre_.point(); }
    // Leaves the old centre's observers, then observes the new one (once).
    void setCentre(Point* centre) { centre_.set(centre); }
    double radius() const { return radius_; }
    void setRadius(const double& radius) { radius_ = radius; }

    // ---- Solid and Shape
    double volume() const override;
    bool solidFlag() const override { return false; }
    // The cube of half-width radius around the centre.
    BoundingBox boundingBox() const override;
    geometry::Point centroid() const override;
    int numPoints() const override { return 1; }
    // 1 inside, 2 outside, 7 on the surface (tolerant).
    using Solid::positionToPoint;
    int positionToPoint(const double& x, const double& y, const double& z) const override;
    // 1 when the segment does not pierce the surface between its ends, 3 when
    // it does (or its ends lie on it); 2048 more when its line touches.
    int positionToSegment(const geometry::Point* a, const geometry::Point* b) const override;
    // Radius times the mean scale; the centre transforms as a point.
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
    // A centre and a drawable radius.
    bool isMeasured() const;

    SolidCentre centre_{*this};
    double radius_ = 0.0;
};

} // namespace clf
