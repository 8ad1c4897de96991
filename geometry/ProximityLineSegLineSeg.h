#pragma once

#include "geometry/ProximitySolver.h"

namespace geometry {

class Line;

// Closest points of two straight segments, each parameter in [0, 1].
class ProximityLineSegLineSeg : public ProximitySolver
{
public:
    ProximityLineSegLineSeg();

    double constraintValue(int k, const double* x) override;
    void constraintJacobian(double** rows) override;

    // Afterwards solution()[0] and [1] are the parameters of the closest
    // points and distance() the closest distance. False also for a segment
    // without both end points.
    bool compute(const Line& first, const Line& second);
};

} // namespace geometry
