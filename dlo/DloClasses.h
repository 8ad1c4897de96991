#pragma once

namespace dlo {

// Registers the creatable classes of the DLO layer under their names and
// makes the layer's settings object ("dlo"); discontinuities are abstract
// here and made by name as none. Called by the start-up after the layout
// layer's register function, and by tests before they create by name; a
// second call does nothing more.
void registerDloClasses();

} // namespace dlo
