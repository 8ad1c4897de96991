#include "obj/ZoneLoadingSelfFunction.h"

#include "geometry/Point.h"

namespace clf {

ZoneLoadingSelfFunction::ZoneLoadingSelfFunction(double /*intensity*/) {}

// The strip record under the segment with zero end records: force −ym·dx,
// x moment −dx²·dy/12, y moment dx·(ym²/2 − dy²/24).
void ZoneLoadingSelfFunction::evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                                       bool withYMoment) const
{
    const LoadMoments none;
    result = LoadMoments(a, b, none, none, withYMoment);
}

} // namespace clf
