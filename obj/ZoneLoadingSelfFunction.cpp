#include "obj/ZoneLoadingSelfFunction.h"

#include "geometry/Point.h"

namespace clf {

ZoneLoadingSelfFunction::ZoneLoadingSelfFunction(double /*intensity*/, const geometry::Point& base)
    : base_(base.x(), base.y(), 0.0)
{
}

// The strip record under the segment with zero end records: force −ym·dx,
// x moment −dx²·dy/12, y moment dx·(ym²/2 − dy²/24), ym the segment's mean
// height above the base.
void ZoneLoadingSelfFunction::evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                                       bool withYMoment) const
{
    const LoadMoments none;
    result = LoadMoments(a.x() - base_.x(), a.y() - base_.y(), b.x() - base_.x(), b.y() - base_.y(), none, none,
                         withYMoment);
}

} // namespace clf
