#pragma once

#include <cmath>

namespace polygon {

// A point of the drawing's plan, in the drawing's own units.
struct Point {
    double x = 0.0;
    double y = 0.0;

    Point() = default;
    Point(double atX, double atY) : x(atX), y(atY) {}

    // Each coordinate within 1e-9.
    bool equals(const Point& other) const
    {
        return std::fabs(x - other.x) < 1e-9 && std::fabs(y - other.y) < 1e-9;
    }
    // Each coordinate within 0.001: ends a drawing meant to meet.
    bool isCloseTo(const Point& other) const
    {
        return std::fabs(x - other.x) < 0.001 && std::fabs(y - other.y) < 0.001;
    }
};

} // namespace polygon
