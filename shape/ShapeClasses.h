#pragma once

#include "kernelObj/KernelClasses.h"

namespace clf {

// Registers the shapes and parts (see registerPrototypeOf). Static libraries
// drop self-registering statics, so the program calls this at start-up and
// tests call it before they create by name.
void registerShapeClasses();

// Fills the kernel's hooks with what the shapes know: a straight line splits
// itself at a point. Before the geometry manager installs its own;
// KernelHooks::reset() forgets it.
void installShapeHooks();

} // namespace clf
