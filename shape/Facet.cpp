#include "shape/Facet.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Facet, Shape)

Facet::Facet() = default;

Facet::Facet(PrototypeTag tag) : Shape(tag) {}

} // namespace clf
