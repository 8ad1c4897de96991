#pragma once

#include "geometry/Point.h"
#include "shape/Shape.h"

namespace clf {

// A model point: a shape that is also an exact geometric point.
class Point : public Shape, public geometry::Point
{
    CLF_OBJECT_CLASS(Point)

public:
    Point();
    Point(double x, double y, double z);
    explicit Point(PrototypeTag tag);

    static void declareAttributes() {}

    // A box of zero size at the point.
    BoundingBox boundingBox() const override;
    using geometry::Point::translate;
    void translate(double dx, double dy, double dz) override;
    bool isPoint() const override { return true; }
};

} // namespace clf
