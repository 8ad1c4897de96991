#pragma once

namespace ult {

// Registers the creatable classes of the limit-analysis layer under their
// names and builds the layer's process-wide objects; calculation points are
// registered with their class switched off, so that they are neither written
// nor made while reading. Called by the start-up after the engine's register
// function, and by tests before they create by name; a second call does
// nothing more.
void registerLimitAnalysisClasses();

} // namespace ult
