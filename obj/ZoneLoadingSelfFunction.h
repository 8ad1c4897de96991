#pragma once

#include "geometry/MidLine.h"
#include "geometry/Point.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <memory>

namespace clf {

// A load spread evenly over a zone's area (self weight, pressure loads): for
// the directed segment A-B, the unit load between the segment and the line
// through the base point parallel to x, counted negative, with its first
// moments about the segment's midpoint. Summed over the directed edges of a
// closed anticlockwise outline the forces give the enclosed area. With the
// base point near the slab the terms stay of the slab's own size: measured
// from the origin, a slab 1e6 m away gives terms 1e12 times its area, which
// cancel only to the optimiser's loss of every digit. For a strip drawn at an
// angle the base line runs along the strip instead (the direction given), for
// the same reason: below a line parallel to x its segments would stand
// hundreds of metres high; the moments come back in the drawing's axes. A
// strip bent into legs has no one line along it: its strips reach down to a
// mid line (in that frame) that follows its legs.
class ZoneLoadingSelfFunction : public ZoneLoadingFunction
{
public:
    // Every caller passes 1; evaluation answers unit intensity whatever it is.
    explicit ZoneLoadingSelfFunction(double intensity, const geometry::Point& base = geometry::Point(),
                                     double alongX = 1.0, double alongY = 0.0,
                                     std::shared_ptr<const geometry::MidLine> midLine = nullptr);

    void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                  bool withYMoment) const override;
    void moveBy(double dx, double dy) noexcept override;

    const geometry::Point& base() const { return base_; }

private:
    geometry::Point base_;
    // The base line's unit direction.
    double alongX_ = 1.0;
    double alongY_ = 0.0;
    // In the frame from the base point, or null for the base line.
    std::shared_ptr<const geometry::MidLine> midLine_;
};

} // namespace clf
