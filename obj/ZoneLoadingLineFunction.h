#pragma once

#include "geometry/Point.h"
#include "geometry/StraightLine.h"
#include "shape/area/ZoneLoadingFunction.h"

namespace clf {

// A load along a straight line whose intensity runs linearly from the start
// value to the end value. For the directed segment A-B it counts the part of
// the load within the segment's strip across the load line where the
// segment lies on or to the right of the line, negated when the segment
// runs against the line's direction.
class ZoneLoadingLineFunction : public ZoneLoadingFunction
{
public:
    // Copies the line and its end points.
    ZoneLoadingLineFunction(const geometry::StraightLine& line, double startValue, double endValue);

    // Throws clf::Exception (code 0) for a line whose length is not a finite
    // number; a line of length 0 carries no load and answers zeros.
    void evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                  bool withYMoment) const override;
    void moveBy(double dx, double dy) noexcept override;

private:
    // p in the line's own frame: the line along +x from 0 to its length.
    geometry::Point toLineFrame(const geometry::Point& p) const;

    // Kept as given; the intensity below is what the evaluation reads.
    [[maybe_unused]] double startValue_;
    [[maybe_unused]] double endValue_;
    geometry::Point startPoint_;
    geometry::Point endPoint_;
    double baseIntensity_;
    double intensityIncrease_;
    double length_;
    double cosine_;
    double sine_;
    double rotation_;
};

} // namespace clf
