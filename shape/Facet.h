#pragma once

#include "shape/Shape.h"

namespace clf {

// A plane face bounded by lines; the facet classes fill in its geometry.
class Facet : public Shape
{
    CLF_OBJECT_CLASS(Facet)

public:
    Facet();
    explicit Facet(PrototypeTag tag);

    static void declareAttributes() {}

    bool isPoint() const override { return false; }
};

} // namespace clf
