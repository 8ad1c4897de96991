#pragma once

#include <vector>

namespace geometry {

class Point;

// The least width of a set of plan points: the narrowest band between two
// parallel lines that holds them all, and the direction of those lines. A
// strip drawn at any angle then measures as the same strip along x. The
// convex hull is walked once with two calipers, so outlines of many corners
// cost no more than their sorting.
class PlanWidth {
public:
  explicit PlanWidth(const std::vector<Point> &points);

  // 0 for points on one line or fewer than three distinct ones.
  double width() const { return width_; }
  // The band's direction as a unit vector (cos, sin); (1, 0) when the width
  // is 0.
  double alongX() const { return alongX_; }
  double alongY() const { return alongY_; }
  // The points' extent along that direction.
  double length() const { return length_; }

private:
  double width_ = 0.0;
  double alongX_ = 1.0;
  double alongY_ = 0.0;
  double length_ = 0.0;
};

} // namespace geometry
