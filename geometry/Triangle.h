#pragma once

#include "geometry/Point.h"
#include "geometry/Shape.h"

namespace geometry {

// A triangle over three corners it refers to and never deletes; the owner
// (the model's triangle facet) sets them.
class Triangle : public Shape
{
public:
    Triangle() = default;
    ~Triangle() override;

    // The mean of the corners, written into out.
    virtual Point& centroid(Point& out) const;
    // Heron's formula; a degenerate triangle gives 0, never NaN.
    virtual double area() const;
    // Positive on the side into which (P1 − P3) × (P2 − P3) points.
    virtual double distanceToPlane(const Point& p) const;
    virtual bool isTriangle() const { return true; }

    Point* p1 = nullptr;
    Point* p2 = nullptr;
    Point* p3 = nullptr;
    bool flag = true;

private:
    // Throws " NULL Input Point" while a corner is unset.
    void requireCorners() const;
};

} // namespace geometry
