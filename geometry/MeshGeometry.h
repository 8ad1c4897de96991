#pragma once

#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <vector>

namespace cg {

class CTEdge;

// Whether a point lies inside the closed chain of edges (winding sum above 0.1).
bool windingContains(const geometry::Point& p, const std::vector<CTEdge*>& edges);
// Circumradius of a triangle; the greatest finite double when undefined.
double circumradius(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c);
double cross2d(const geometry::Vector& u, const geometry::Vector& v);

} // namespace cg
