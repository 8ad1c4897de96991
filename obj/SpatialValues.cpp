#include "obj/SpatialValues.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(SpatialValues, Object)

SpatialValues::SpatialValues() = default;

SpatialValues::SpatialValues(PrototypeTag tag) : Object(tag) {}

SpatialValues::SpatialValues(const SpatialValues& other) : Object(other)
{
    clearParent();
}

SpatialValues::~SpatialValues() = default;

void SpatialValues::declareAttributes() {}

} // namespace clf
