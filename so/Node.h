#pragma once

#include "cg/Node.h"
#include "geometry/Point.h"

namespace so {

// A node of the scattered-value triangulation: a point of the plane with its value.
class Node : public cg::Node {
public:
    Node(const geometry::Point& point, double value)
        : point_(point.x(), point.y(), 0.0), value_(value)
    {
    }
    geometry::Point& point() { return point_; }
    const geometry::Point& point() const override { return point_; }
    const geometry::Point& location() const override { return point_; }
    double value() const { return value_; }

private:
    geometry::Point point_;
    double value_;
};

} // namespace so
