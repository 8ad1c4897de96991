/*
 * Answers questions about ordered point lists and reorders them. The outline functions rearrange
 * pointers only, whereas the sort exchanges the point values themselves.
 */
#include "geometry/PointSequences.h"

#include "clfbase/Numeric.h"

#include <algorithm>

namespace geometry {

bool isAntiClockwise(const std::vector<Point*>& points)
{
    Vector sum;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
        sum += Vector::cross(Vector(origin, *points[i]), Vector(origin, *points[(i + 1) % n]));
    return 0.5 * sum.dot(unitZ) > 0.0;
}

void makeClockwise(std::vector<Point*>& points)
{
    if (isAntiClockwise(points))
        std::reverse(points.begin(), points.end());
}

bool isCoplanar(const std::vector<Point*>& points)
{
    if (points.size() < 4)
        return true;
    const Point& a = *points[0];
    const Point& b = *points[1];
    // The plane needs a third point off the line through a and b; if none exists, the points are
    // collinear and count as coplanar.
    std::size_t c = 2;
    while (c < points.size() && clf::compareWithTolerance(points[c]->distanceToLine(a, b), "==", 0.0))
        ++c;
    if (c == points.size())
        return true;
    for (std::size_t j = 2; j < points.size(); ++j) {
        if (j == c)
            continue;
        if (!clf::compareWithTolerance(points[j]->signedDistanceToPlane(a, b, *points[c]), "==", 0.0))
            return false;
    }
    return true;
}

void sortPointsByCoordinate(std::vector<Point>& points, int axisCode, bool ascending)
{
    auto key = [axisCode](const Point& p) {
        return axisCode == 2 ? p.y() : axisCode == 4 ? p.z() : p.x();
    };
    const std::size_t n = points.size();
    for (std::size_t i = n; i-- > 1;) {
        for (std::size_t j = 0; j < i; ++j) {
            const double kj = key(points[j]);
            const double kNext = key(points[j + 1]);
            // Strict comparisons leave equal keys unswapped, which keeps their order.
            if (ascending ? kj > kNext : kj < kNext) {
                const Point held(points[j]);
                points[j] = points[j + 1];
                points[j + 1] = held;
            }
        }
    }
}

} // namespace geometry
