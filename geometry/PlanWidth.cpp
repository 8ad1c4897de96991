/*
 * Finds the narrowest band that holds a set of points in plan. The finite x, y pairs are reduced
 * to a convex hull, each hull edge is matched with its farthest corner, and the edge with the
 * smallest such distance sets width and direction. The hull is then projected on that direction
 * for the length. With fewer than three hull corners the members keep their defaults.
 */
#include "geometry/PlanWidth.h"

#include "geometry/Point.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace geometry {

namespace {

using Plan = std::pair<double, double>;

// Positive when b lies to the left of the line from o to a, zero when the three are collinear.
double cross(const Plan &o, const Plan &a, const Plan &b) {
  return (a.first - o.first) * (b.second - o.second) -
         (a.second - o.second) * (b.first - o.first);
}

// Counter-clockwise, without collinear points (Andrew's monotone chain).
std::vector<Plan> convexHull(std::vector<Plan> points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3)
    return points;
  std::vector<Plan> hull(2 * points.size());
  std::size_t k = 0;
  for (const Plan &p : points) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0)
      --k;
    hull[k++] = p;
  }
  // The last sorted point already ends the lower chain, so the walk back starts one before it;
  // lower keeps that chain from being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0)
      --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so the last entry is dropped.
  hull.resize(k - 1);
  return hull;
}

} // namespace

PlanWidth::PlanWidth(const std::vector<Point> &points) {
  std::vector<Plan> plan;
  plan.reserve(points.size());
  for (const Point &p : points)
    if (std::isfinite(p.x()) && std::isfinite(p.y()))
      plan.emplace_back(p.x(), p.y());
  const std::vector<Plan> hull = convexHull(std::move(plan));
  const std::size_t n = hull.size();
  if (n < 3)
    return;
  // For each hull edge the farthest corner from its line; that corner only
  // moves forward as the edge does.
  double best = std::numeric_limits<double>::infinity();
  std::size_t far = 1;
  for (std::size_t i = 0; i < n; ++i) {
    const Plan &a = hull[i];
    const Plan &b = hull[(i + 1) % n];
    while (cross(a, b, hull[(far + 1) % n]) > cross(a, b, hull[far]))
      far = (far + 1) % n;
    const double edge = std::hypot(b.first - a.first, b.second - a.second);
    if (!(edge > 0.0))
      continue;
    // Cross product over edge length is the height: edge (0,0) to (4,0) and corner (1,3) give 12 /
    // 4 = 3.
    const double width = cross(a, b, hull[far]) / edge;
    if (width < best) {
      best = width;
      alongX_ = (b.first - a.first) / edge;
      alongY_ = (b.second - a.second) / edge;
    }
  }
  if (!std::isfinite(best)) {
    alongX_ = 1.0;
    alongY_ = 0.0;
    return;
  }
  width_ = best;
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const Plan &p : hull) {
    const double t = p.first * alongX_ + p.second * alongY_;
    low = std::min(low, t);
    high = std::max(high, t);
  }
  length_ = high - low;
}

} // namespace geometry
