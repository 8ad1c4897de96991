#pragma once

#include "geometry/Point.h"

#include <cstddef>
#include <vector>

namespace geometry {

// Ordered sequences of points (not owned): turning sense, planarity, cycles, sorting.

// Whether the closed outline runs anticlockwise in plan (positive signed area).
bool isAntiClockwise(const std::vector<Point*>& points);
// Reverses an anticlockwise outline in place.
void makeClockwise(std::vector<Point*>& points);
bool isCoplanar(const std::vector<Point*>& points);
// Sorts by y (axis code 2), z (4) or x (any other code), keeping equal keys in order.
void sortPointsByCoordinate(std::vector<Point>& points, int axisCode, bool ascending);

// Whether two outlines visit the same points (tolerance) in the same cyclic
// order, forwards or backwards. The second list may hold any class derived
// from Point (the model points).
template <class ModelPoint>
bool sameCycle(const std::vector<Point*>& p, const std::vector<ModelPoint*>& m)
{
    const std::size_t n = p.size();
    if (n == 0 || m.size() != n)
        return false;
    std::size_t i = 0;
    while (i < n && !(*p[0] == static_cast<const Point&>(*m[i])))
        ++i;
    if (i == n)
        return false;
    if (n == 1)
        return true;
    auto same = [&](std::size_t pIndex, std::size_t mIndex) {
        return *p[pIndex] == static_cast<const Point&>(*m[mIndex % n]);
    };
    if (same(1, i + 1)) {
        for (std::size_t j = 2; j < n; ++j)
            if (!same(j, i + j))
                return false;
        return true;
    }
    for (std::size_t k = 1; k < n; ++k)
        if (!same(k, i + n - k))
            return false;
    return true;
}

} // namespace geometry
