#include "shape/Cylinder.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Cylinder, Solid)

Cylinder::Cylinder() = default;

Cylinder::Cylinder(PrototypeTag tag) : Solid(tag) {}

BoundingBox Cylinder::boundingBox() const
{
    BoundingBox box;
    box.extend(*this);
    return box;
}

} // namespace clf
