#pragma once

#include "geometry/Line.h"

namespace geometry {

// The infinite straight line through two points, which it refers to and
// never owns: the snapping of the viewer intersects and projects with it.
class ConstructionLine : public Line
{
public:
    // Both points are referred to as they are.
    ConstructionLine(Point* first, Point* last);

    bool isConstructionLine() const override { return true; }
    // Unbounded.
    double length() const override { return 1e30; }
    Line* subLine(double t1, double t2) const override;
    // From the point to the infinite line, with the foot.
    double distance(const Point& p, Point& foot) const override;

    // Double dispatch: intersect asks the other line, which answers with
    // intersectLine of this one.
    virtual bool intersect(const Line& other, Point& crossing) const;
    virtual bool intersectWith(const Line& other, Point& crossing) const;
    virtual bool intersectLine(const Line* other, Point& crossing) const;
    // This infinite line with the infinite line through the other's ends.
    virtual bool intersectLine(const Line& other, Point& crossing) const;
    // Foot of the perpendicular, also beyond the two points.
    virtual void projectPoint(const Point& p, Point& foot) const;
};

} // namespace geometry
