/*
 * Gives a point its shape behaviour: a box extended by its own position alone, and moving and
 * scaling passed on to the inherited transform.
 */
#include "geometry/PointShape.h"

namespace geometry {

PointShape::PointShape(double x, double y, double z) : Point(x, y, z), IntersectShape(1, false) {}

PointShape::~PointShape() = default;

clf::BoundingBox PointShape::boundingBox() const
{
    clf::BoundingBox box;
    box.extend(static_cast<const Point&>(*this));
    return box;
}

void PointShape::moveAndScale(double dx, double dy, double factor)
{
    transform(dx, dy, 0.0, factor, factor, factor, 0.0, 0.0, 0.0);
}

} // namespace geometry
