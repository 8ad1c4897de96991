#include "eng/PhysicalDefinitionSpacer.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PhysicalDefinitionSpacer, PhysicalDefinition)

} // namespace eng
