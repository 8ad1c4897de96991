#pragma once

#include "eng/PhysicalDefinition.h"

namespace eng {

// Marks a place in a zone's list of definitions: the zone passes over it
// when it takes its colours but still counts its position. Made only by
// class name, from a project file, and written back under its own element
// so that it stays a spacer.
class PhysicalDefinitionSpacer : public PhysicalDefinition
{
    CLF_OBJECT_CLASS_WITH_LEVEL(PhysicalDefinitionSpacer)

public:
    PhysicalDefinitionSpacer() = default;
    explicit PhysicalDefinitionSpacer(clf::PrototypeTag tag) : PhysicalDefinition(tag) {}

    static void declareAttributes() {}
    bool isSpacer() const override { return true; }
};

} // namespace eng
