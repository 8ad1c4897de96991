#pragma once

#include "clfbase/Numeric.h"

#include <cmath>

namespace geometry {

// Rotations about the x, y and z axes in turn, as used by the transform of
// points and vectors; with always false an angle within the tolerance is skipped.
inline void rotateAboutAxes(double& x, double& y, double& z, double rx, double ry, double rz, bool always)
{
    const double t = clf::comparisonTolerance;
    if (always || std::fabs(rx) > t) {
        const double ny = y * std::cos(rx) - z * std::sin(rx);
        const double nz = z * std::cos(rx) + y * std::sin(rx);
        y = ny;
        z = nz;
    }
    if (always || std::fabs(ry) > t) {
        const double nz = z * std::cos(ry) - x * std::sin(ry);
        const double nx = z * std::sin(ry) + x * std::cos(ry);
        z = nz;
        x = nx;
    }
    if (always || std::fabs(rz) > t) {
        const double nx = x * std::cos(rz) - y * std::sin(rz);
        const double ny = x * std::sin(rz) + y * std::cos(rz);
        x = nx;
        y = ny;
    }
}

} // namespace geometry
