#include "shape/Sphere.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Sphere, Solid)

Sphere::Sphere() = default;

Sphere::Sphere(PrototypeTag tag) : Solid(tag) {}

BoundingBox Sphere::boundingBox() const
{
    BoundingBox box;
    box.extend(*this);
    return box;
}

} // namespace clf
