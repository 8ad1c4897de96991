#pragma once

#include "shape/Point.h"

namespace clf { class Line; }

namespace clv {

// A snap target at the foot of the perpendicular from the last drawn point
// onto a line; never part of the model.
class PerpendicularPoint : public clf::Point {
public:
    PerpendicularPoint(double x, double y, double z, clf::Line* onLine) : clf::Point(x, y, z), line(onLine) {}
    ~PerpendicularPoint() override = default;

    clf::Line* line = nullptr;
};

} // namespace clv
