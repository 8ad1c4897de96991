#pragma once

namespace lo {

// Registers the creatable classes of the layout-optimisation layer under
// their names (connections are abstract here and made by name as none).
// Called by the start-up after the limit-analysis layer's register
// function, and by tests before they create by name; a second call does
// nothing more. Also makes the layer's geometry manager the process's one.
void registerLayoutClasses();

} // namespace lo
