/*
 * Finds the direction, up to quarter turns, that carries the greatest total edge length.
 */
#include "geometry/LegAngle.h"

#include "geometry/DrawingPrecision.h"
#include "geometry/Point.h"

#include <algorithm>
#include <cmath>

namespace geometry {

// The result is in radians, from 0 to below a quarter turn; no usable edges give 0.
double legAngle(const std::vector<std::pair<Point, Point>>& edges)
{
    const double quarter = 0.5 * std::acos(-1.0);
    std::vector<std::pair<double, double>> angles;
    for (const auto& edge : edges) {
        const double dx = edge.second.x() - edge.first.x();
        const double dy = edge.second.y() - edge.first.y();
        const double length = std::hypot(dx, dy);
        // Written as a negation so that NaN is skipped too.
        if (!(length > 0.0) || !std::isfinite(length))
            continue;
        // Folds directions together: 100 and -80 degrees both become 10.
        double angle = std::fmod(std::atan2(dy, dx), quarter);
        if (angle < 0.0)
            angle += quarter;
        angles.emplace_back(angle, length);
    }
    double best = 0.0;
    double bestLength = 0.0;
    for (const auto& candidate : angles) {
        double sum = 0.0;
        for (const auto& other : angles) {
            // Measured around the quarter: 0 and just under 90 degrees are neighbours.
            const double apart = std::fabs(candidate.first - other.first);
            if (std::min(apart, quarter - apart) < 1e-6)
                sum += other.second;
        }
        // The small factor lets the earlier candidate win a tie despite rounding.
        if (sum > bestLength * (1.0 + 1e-9)) {
            best = candidate.first;
            bestLength = sum;
        }
    }
    return std::min(best, quarter - best) <= drawingPrecision ? 0.0 : best;
}

} // namespace geometry
