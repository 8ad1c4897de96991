#pragma once

#include "shape/Shape.h"

namespace clf {

// A three-dimensional shape; spheres, cylinders and hexahedra fill in its geometry.
class Solid : public Shape
{
    CLF_OBJECT_CLASS(Solid)

public:
    Solid();
    explicit Solid(PrototypeTag tag);

    static void declareAttributes() {}

    geometry::Point centroid() const override { return geometry::Point(); }
    int numPoints() const override { return 0; }
    bool isPoint() const override { return false; }
    bool isLine() const override { return false; }
    bool isFacet() const override { return false; }
    bool isSolid() const override { return true; }
    void transform(double, double, double, double, double, double, double, double, double) override {}
};

} // namespace clf
