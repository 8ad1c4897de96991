#pragma once

#include "geometry/Point.h"
#include "shape/area/ZoneLoadingFunction.h"

namespace clf {

// A point load for the directed segment A-B: counted when it lies in the
// segment's strip across the x axis on or above the segment, half when it
// lies exactly above an end point, negated when the segment runs towards −x.
class ZoneLoadingPointFunction : public ZoneLoadingFunction
{
public:
    // Copies the point; the caller keeps its own.
    ZoneLoadingPointFunction(const geometry::Point& point, double value);

    void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                  bool withYMoment) const override;
    void moveBy(double dx, double dy) noexcept override;

private:
    double value_;
    geometry::Point point_;
};

} // namespace clf
