#pragma once

#include "so/DrawnShape.h"

namespace clf {
class SingleArc;
}

namespace so {

// The scene object of a model single arc: the arc drawn as a line through
// points along it; its root node is named "SingleArc".
class SingleArc : public DrawnShape {
public:
    explicit SingleArc(clf::SingleArc* arc);

    // Points along an arc for drawing; none for an undefined arc.
    static std::vector<geometry::Point> pointsAlong(clf::SingleArc& arc);

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::SingleArc* arc_;
};

} // namespace so
