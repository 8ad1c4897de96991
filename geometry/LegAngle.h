#pragma once

#include <utility>
#include <vector>

namespace geometry {

class Point;

// The direction, within a right angle from x, along or across which the
// greatest length of the edges (each from first to second) runs: the frame
// of a strip bent into legs, which an L turned about its corner turns with
// it. 0 for edges along the axes, and for edges within the drawing's
// precision of them: a U drawn along x whose corners were moved by 1e-10 m
// lies that far off.
double legAngle(const std::vector<std::pair<Point, Point>>& edges);

} // namespace geometry
