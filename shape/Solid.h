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

    bool isPoint() const override { return false; }
};

} // namespace clf
