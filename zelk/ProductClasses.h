#pragma once

namespace zelk {

// Registers the product's model classes for creation by name (the vover
// line with its class switched off, so it is neither stored nor made by
// name) and the product's images. Called by the start-up after the DLO
// layer's register function, and by tests before they create by name; a
// second call does nothing more.
void registerProductClasses();

} // namespace zelk
