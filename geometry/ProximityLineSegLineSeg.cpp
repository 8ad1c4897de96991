/*
 * Finds the closest points of two straight segments by giving the general solver one parameter per
 * segment and four linear limits that keep both within [0, 1].
 */
#include "geometry/ProximityLineSegLineSeg.h"

#include "geometry/Line.h"

namespace geometry {

ProximityLineSegLineSeg::ProximityLineSegLineSeg()
    : ProximitySolver(1, 1, 4)
{
}

double ProximityLineSegLineSeg::constraintValue(int k, const double* x)
{
    switch (k) {
    case 0: return x[0];
    case 1: return 1.0 - x[0];
    case 2: return x[1];
    case 3: return 1.0 - x[1];
    default: return 0.0;
    }
}

void ProximityLineSegLineSeg::constraintJacobian(double** rows)
{
    // Row k holds the slopes of constraint k in constraintValue, so both must list the limits in
    // the same order.
    const double values[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        rows[k][0] = values[k][0];
        rows[k][1] = values[k][1];
    }
}

bool ProximityLineSegLineSeg::compute(const Line& first, const Line& second)
{
    if (!first.firstPoint() || !first.lastPoint() || !second.firstPoint() || !second.lastPoint())
        return false;
    setFirstBase(*first.firstPoint());
    setSecondBase(*second.firstPoint());
    setDirection(0, *first.lastPoint() - *first.firstPoint());
    setDirection(1, *second.lastPoint() - *second.firstPoint());
    // Both parameters at 0 meet the four limits, whose values there are 0, 1, 0 and 1.
    const double start[2] = {0.0, 0.0};
    return solve(start);
}

} // namespace geometry
