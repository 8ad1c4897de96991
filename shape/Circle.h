#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Facet.h"

namespace clf {

// A plane facet given by a centre point and a radius, with no vertices or
// edges of the facet's own. The centre is a model point of its part that the
// circle observes, once; a circle without centre answers the empty values.
class Circle : public Facet
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Circle)

public:
    Circle();
    explicit Circle(PrototypeTag tag);
    ~Circle() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Circle"); }

    Point* centre() const { return centre_; }
    // Leaves the old centre's observers, then observes the new one (once).
    void setCentre(Point* point);
    double radius() const { return radius_; }
    void setRadius(const double& radius) { radius_ = radius; }
    virtual bool circleFlag() const { return false; }

    // ---- Facet
    // π r².
    double area() const override;
    bool is2d() const override { return true; }
    int numLines() const override { return 0; }

    // ---- Shape
    // The centre ± the radius in x and y; empty without centre.
    BoundingBox boundingBox() const override;
    // A new point at the centre; (1e30, 1e30, 1e30) without centre.
    geometry::Point centroid() const override;
    int numPoints() const override { return 1; }
    int positionToSegment(const geometry::Point*, const geometry::Point*) const override { return -1; }
    using Facet::positionToPoint;
    int positionToPoint(const double&, const double&, const double&) const override { return -1; }
    // A circle is not moved by transformations.
    void transform(double, double, double, double, double, double, double, double, double) override {}
    // Nearer to the centre than the radius, by more than the tolerance.
    bool isInternal(const geometry::Point& point) const override;

    // ---- Object and interfaces
    void addObserver() override;
    void eraseObserver() override;
    void deleteObject() override;
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;
    void createSceneObject() override { makeFacetSceneObject(); }

protected:
    std::vector<Shape*> observedShapes() const override;

private:
    void setCentreFromFile(Point* point);

    Point* centre_ = nullptr;
    double radius_ = 0.0;
};

} // namespace clf
