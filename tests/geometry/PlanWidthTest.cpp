/*
 * Checks the narrowest band that holds a set of plan points: its width, its length and the unit
 * direction along it. Outlines with known answers are measured first, with rectangles turned to
 * several angles, and then inputs that enclose no area. The direction may point either way along
 * the band, so the tests compare it without its sign.
 */
#include "geometry/PlanWidth.h"
#include "geometry/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using geometry::PlanWidth;
using geometry::Point;

namespace {

const double pi = std::acos(-1.0);

// A rectangle length by width, turned by degrees about the origin.
std::vector<Point> turnedRectangle(double length, double width,
                                   double degrees) {
  const double c = std::cos(degrees * pi / 180.0);
  const double s = std::sin(degrees * pi / 180.0);
  std::vector<Point> corners;
  for (const auto &p :
       {std::make_pair(0.0, 0.0), {length, 0.0}, {length, width}, {0.0, width}})
    corners.emplace_back(p.first * c - p.second * s,
                         p.first * s + p.second * c);
  return corners;
}

} // namespace

// A strip measures as the same strip whatever the angle it is drawn at, and
// its direction is the strip's length.
TEST(PlanWidth, StripsAtAnyAngleAndOtherOutlines) {
  struct Case {
    const char *what;
    std::vector<Point> points;
    double width;
    double length;
  };
  std::vector<Point> circle;
  // With an even number of corners the narrowest width lies between opposite sides, 10 * cos(pi /
  // 100000), which is only about 5e-9 below 10 and within the tolerance of 1e-8.
  for (int i = 0; i < 100000; ++i)
    circle.emplace_back(5.0 * std::cos(2.0 * pi * i / 100000),
                        5.0 * std::sin(2.0 * pi * i / 100000));
  // In the L-shape (2, 2) lies inside the hull. The hull's side from (10, 2) to (2, 10) is 12 /
  // sqrt(2) = 6 * sqrt(2), about 8.49, from the origin, less than the 10 measured along the axes.
  const Case cases[] = {
      {"strip along x", turnedRectangle(1000, 1, 0), 1.0, 1000.0},
      {"strip at 30 degrees", turnedRectangle(1000, 1, 30), 1.0, 1000.0},
      {"strip at 45 degrees", turnedRectangle(1000, 1, 45), 1.0, 1000.0},
      {"strip of 1e9 m at 45 degrees", turnedRectangle(1e9, 1, 45), 1.0, 1e9},
      {"L-shape: its hull, cut across the corner",
       {{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 10}, {0, 10}},
       6.0 * std::sqrt(2.0),
       10.0 * std::sqrt(2.0)},
      {"circle of 100,000 corners", circle, 10.0, 10.0},
  };
  for (const Case &c : cases) {
    const PlanWidth band(c.points);
    // The tolerances grow with the length because larger coordinates round more coarsely.
    EXPECT_NEAR(band.width(), c.width, 1e-9 * c.length) << c.what;
    EXPECT_NEAR(band.length(), c.length, 1e-6 * c.length) << c.what;
    EXPECT_NEAR(std::hypot(band.alongX(), band.alongY()), 1.0, 1e-12) << c.what;
  }
  const PlanWidth turned(turnedRectangle(1000, 1, 30));
  // This cross product with the direction at 30 degrees is zero when the two are parallel,
  // whichever way the result points.
  EXPECT_NEAR(std::fabs(turned.alongX() * std::sin(pi / 6) -
                        turned.alongY() * std::cos(pi / 6)),
              0.0, 1e-12)
      << "along the strip";
  // The strip along x keeps the axes to the last digit.
  const PlanWidth along(turnedRectangle(1000, 1, 0));
  EXPECT_EQ(along.width(), 1.0);
  EXPECT_EQ(std::fabs(along.alongX()), 1.0);
}

TEST(PlanWidth, NoWidthWithoutAnArea) {
  // No points, one point repeated, points in a line and a NaN coordinate all give width 0 and the
  // x axis as direction, so callers still get a unit vector.
  for (const std::vector<Point> &points :
       {std::vector<Point>{}, std::vector<Point>{{1, 1}, {1, 1}, {1, 1}},
        std::vector<Point>{{0, 0}, {1, 1}, {3, 3}},
        std::vector<Point>{{0, 0}, {std::nan(""), 1}, {5, 0}}}) {
    const PlanWidth band(points);
    EXPECT_EQ(band.width(), 0.0);
    EXPECT_EQ(band.alongX(), 1.0);
    EXPECT_EQ(band.alongY(), 0.0);
  }
}
