#pragma once

#include "geometry/Point.h"

#include <cstdint>

namespace cg {

class DelaunayTriangulation;

// A triangle of a Delaunay triangulation: three node indices, always
// anticlockwise, with its circumcircle.
class DelaunayFace
{
public:
    DelaunayFace() = default;
    DelaunayFace(std::int32_t n1, std::int32_t n2, std::int32_t n3, const geometry::Point& centre, double radius);
    virtual ~DelaunayFace();
    DelaunayFace(const DelaunayFace&) = default;
    DelaunayFace& operator=(const DelaunayFace&) = default;

    // Linear in the face: the values at node1, node2, node3 weighted by the
    // point's barycentric weights over the nodes' locations.
    virtual double interpolate(const DelaunayTriangulation& triangulation, const geometry::Point& p,
                               double value1, double value2, double value3) const;

    // Same indices in the same places, centres equal within the tolerance, radii exactly equal.
    bool operator==(const DelaunayFace& other) const;
    bool operator!=(const DelaunayFace& other) const { return !(*this == other); }

    std::int32_t node1 = 0;
    std::int32_t node2 = 0;
    std::int32_t node3 = 0;
    geometry::Point centre;
    double radius = 0.0;
};

} // namespace cg
