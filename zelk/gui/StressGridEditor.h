#pragma once

namespace zelk {

// The window's side of masonry's "Change..." of "Override stresses": fills
// MaterialHooks::editStressGrid with the grid interpolation dialog in stress
// mode over the main window. The product window installs it while it
// exists; removing it puts back the headless answer (cancel).
void installStressGridEditor();
void removeStressGridEditor();

} // namespace zelk
