#pragma once

#include "shape/Point.h"

namespace clf { class Line; }

namespace clv {

// A snap target where a construction line crosses another construction
// line or a line; never part of the model.
class IntersectionPoint : public clf::Point {
public:
    IntersectionPoint(double x, double y, double z) : clf::Point(x, y, z) {}
    ~IntersectionPoint() override = default;

    clf::Line* firstLine = nullptr;  // a construction line
    clf::Line* secondLine = nullptr; // a construction line or a line
};

} // namespace clv
