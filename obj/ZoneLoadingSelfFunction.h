#pragma once

#include "area/ZoneLoadingFunction.h"

namespace clf {

// A load spread evenly over a zone's area (self weight, pressure loads): for
// the directed segment A-B, the unit load between the segment and the line
// y = 0, counted negative, with its first moments about the segment's
// midpoint. Summed over the directed edges of a closed anticlockwise outline
// the forces give the enclosed area.
class ZoneLoadingSelfFunction : public ZoneLoadingFunction
{
public:
    // Every caller passes 1; evaluation answers unit intensity whatever it is.
    explicit ZoneLoadingSelfFunction(double intensity);

    void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                  bool withYMoment) const override;
};

} // namespace clf
