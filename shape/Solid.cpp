#include "shape/Solid.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Solid, Shape)

Solid::Solid() = default;

Solid::Solid(PrototypeTag tag) : Shape(tag) {}

} // namespace clf
