#pragma once

#include "geometry/Triangle.h"
#include "kernelObj/ClassLevel.h"
#include "shape/Facet.h"

namespace clf {

// The three-cornered model facet, also an exact-geometry triangle. Its
// counts are always 3; every measure reads the facet's first three vertices
// (the geometric base's own corner references stay unused). Made by class
// name with three empty vertex and edge entries, which the facet's
// replacePoint and replaceLine fill.
class Triangle : public geometry::Triangle, public Facet
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Triangle)

public:
    Triangle();
    explicit Triangle(PrototypeTag tag);
    ~Triangle() override;

    static void declareAttributes();
    static QString classTag() { return QStringLiteral("clf_Triangle"); }

    // ---- measures over vertices 0, 1, 2; 0 (the centroid: undefined) while one is missing
    geometry::Point& centroid(geometry::Point& out) const override;
    geometry::Point centroid() const override;
    double area() const override;
    double distanceToPlane(const geometry::Point& point) const override;
    virtual double distanceToPlane(const Point& point) const;
    bool isTriangle() const override { return true; }
    bool is2d() const override { return true; }
    virtual void setMarker(bool marker) { marker_ = marker; }
    virtual bool marker() const { return marker_; }

    int numPoints() const override { return 3; }
    int numLines() const override { return 3; }
    void createSceneObject() override { makeFacetSceneObject(); }
    XmlIOList* memberList() override { return nullptr; }

    // ---- Object and interfaces
    void print(QTextStream& stream) const override;
    bool prepareWriteAll() override;
    void prepareReadAll() override;

private:
    // The three vertices' geometric points; false while one is missing.
    bool corners(const geometry::Point*& a, const geometry::Point*& b, const geometry::Point*& c) const;

    bool marker_ = false;
};

} // namespace clf
