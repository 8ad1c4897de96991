#include "geometry/PointShape.h"

namespace geometry {

PointShape::PointShape(double x, double y, double z) : Point(x, y, z), IntersectShape(1, false) {}

PointShape::~PointShape() = default;

void PointShape::moveAndScale(double dx, double dy, double factor)
{
    transform(dx, dy, 0.0, factor, factor, factor, 0.0, 0.0, 0.0);
}

} // namespace geometry
