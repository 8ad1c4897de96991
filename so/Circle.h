#pragma once

#include "so/Drawn.h"
#include "so/SceneNodes.h"

namespace clf {
class Circle;
}

namespace so {

// The scene object of a circle: its rim, read from the circle's centre and
// radius each time it is drawn (nothing without centre), with the facet's
// thickness values.
class Circle : public Drawn<Facet> {
public:
    explicit Circle(clf::Circle* circle);

    const SceneNodes& nodes() const { return nodes_; }

    void update() override;

protected:
    void showColor(unsigned packed) override;

private:
    std::vector<geometry::Point> rim() const;

    clf::Circle* circle_;
    SceneNodes nodes_;
};

} // namespace so
