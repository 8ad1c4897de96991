#pragma once

#include "so/DrawnShape.h"

namespace clf {
class StraightLine;
}

namespace so {

// The scene object of a straight model line: the segment between its points.
class Line : public DrawnShape {
public:
    explicit Line(clf::StraightLine* line);

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::StraightLine* line_;
};

} // namespace so
