#pragma once

#include "area/ZoneLoadingFunction.h"
#include "geometry/Point.h"

namespace clf {

// A load spread evenly over a zone's area (self weight, pressure loads): for
// the directed segment A-B, the unit load between the segment and the line
// through the base point parallel to x, counted negative, with its first
// moments about the segment's midpoint. Summed over the directed edges of a
// closed anticlockwise outline the forces give the enclosed area. With the
// base point near the slab the terms stay of the slab's own size: measured
// from the origin, a slab 1e6 m away gives terms 1e12 times its area, which
// cancel only to the optimiser's loss of every digit.
class ZoneLoadingSelfFunction : public ZoneLoadingFunction
{
public:
    // Every caller passes 1; evaluation answers unit intensity whatever it is.
    explicit ZoneLoadingSelfFunction(double intensity, const geometry::Point& base = geometry::Point());

    void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                  bool withYMoment) const override;

    const geometry::Point& base() const { return base_; }

private:
    geometry::Point base_;
};

} // namespace clf
