#pragma once

#include "so/DrawnShape.h"

namespace clf {
class Circle;
}

namespace so {

// The scene object of a circle: its rim, read from the circle's centre and
// radius each time it is drawn; nothing without centre.
class Circle : public DrawnShape {
public:
    explicit Circle(clf::Circle* circle);

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::Circle* circle_;
};

} // namespace so
