#pragma once

#include "so/DrawnShape.h"

namespace clf {
class ConstructionLine;
}

namespace so {

// The scene object of a construction line, drawn at the construction-line
// height: between its two points, or, with "infinitView" set, 100000 units
// each way from their middle along the line.
class ConstructionLine : public DrawnShape {
public:
    explicit ConstructionLine(clf::ConstructionLine* line);

    static constexpr double drawingHeight = 0.0;
    static constexpr double reach = 100000.0;

protected:
    std::vector<geometry::Point> drawnPoints() const override;

private:
    clf::ConstructionLine* line_;
};

} // namespace so
