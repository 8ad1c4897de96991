#pragma once

#include "so/DrawnShape.h"

namespace clf {
class CurveLine;
}

namespace so {

// The scene object of a curve line, drawn from its points: the segment of two
// points, the arc of three (from the first to the last point about the
// centre), otherwise the points in order.
class CurveLine : public DrawnShape {
public:
    explicit CurveLine(clf::CurveLine* line);

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::CurveLine* line_;
};

} // namespace so
