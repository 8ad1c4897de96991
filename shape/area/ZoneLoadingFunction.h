#pragma once

#include "geometry/LoadMoments.h"

#include <memory>

namespace geometry {
class Point;
class PolyLine;
} // namespace geometry

namespace clf {

// A load of a zone (self weight, point or line load) that the product zones
// evaluate between two nodes; each kind overrides evaluate.
class ZoneLoadingFunction {
public:
    ZoneLoadingFunction();
    ZoneLoadingFunction(const ZoneLoadingFunction&) = delete;
    ZoneLoadingFunction& operator=(const ZoneLoadingFunction&) = delete;
    virtual ~ZoneLoadingFunction();

    // The load moments between the positions a and b; the base is never
    // meant to be asked and throws.
    virtual void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                          bool withYMoment) const;
    // Moves every position the function holds by (dx, dy): a function made
    // while the solve worked in the slab's frame follows the slab back to the
    // drawing. Each kind says what it holds, so none can be left behind.
    virtual void moveBy(double dx, double dy) noexcept = 0;

    geometry::PolyLine& line() { return *line_; }
    const geometry::PolyLine& line() const { return *line_; }

private:
    std::unique_ptr<geometry::PolyLine> line_;
};

} // namespace clf
