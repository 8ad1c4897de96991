#pragma once

namespace clf {

// Registers the creatable classes of the structural model objects (loads and
// supports; load cases and regions are abstract here). Called by the start-up
// after registerShapeClasses, and by tests before they create by name.
void registerStructuralClasses();

} // namespace clf
