#include "shape/Point.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Point, ::clf::Shape)

Point::Point() = default;

Point::Point(double x, double y, double z) : geometry::Point(x, y, z) {}

Point::Point(PrototypeTag tag) : clf::Shape(tag) {}

BoundingBox Point::boundingBox() const
{
    BoundingBox box;
    box.extend(static_cast<const geometry::Point&>(*this));
    return box;
}

void Point::translate(double dx, double dy, double dz)
{
    setCoordinates(x() + dx, y() + dy, z() + dz);
}

} // namespace clf
