#pragma once

#include "geometry/IntersectShape.h"
#include "geometry/Point.h"

namespace geometry {

// A POINT of a DXF drawing: a point with its layer.
class PointShape : public Point, public IntersectShape
{
public:
    PointShape(double x, double y, double z);
    ~PointShape() override;

    clf::BoundingBox boundingBox() const override;
    void moveAndScale(double dx, double dy, double factor) override;
};

} // namespace geometry
