#pragma once

#include "so/DrawnShape.h"

namespace clf {
class Point;
}

namespace so {

// The scene object of a model point: a dot at its position.
class Point : public DrawnShape {
public:
    explicit Point(clf::Point* point);

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::Point* point_;
};

} // namespace so
