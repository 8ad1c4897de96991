#pragma once

#include "shape/Shape.h"

namespace clf {

// A line shape between model points; the line classes fill in its geometry.
class Line : public Shape
{
    CLF_OBJECT_CLASS(Line)

public:
    Line();
    explicit Line(PrototypeTag tag);

    static void declareAttributes() {}

    bool isPoint() const override { return false; }
};

} // namespace clf
