/*
 * Gives the spacer its object class, with PhysicalDefinition as base.
 */
#include "eng/PhysicalDefinitionSpacer.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(PhysicalDefinitionSpacer, PhysicalDefinition)

} // namespace eng
