#pragma once

#include "clfbase/Color.h"

namespace so {

// The point-load arrow's own colours: normal and while selected. Unlike the
// other shapes it does not take the shape colours of the settings.
inline const clf::Color pointLoadColor(191, 82, 186, 255);
inline const clf::Color pointLoadSelectionColor(255, 0, 255, 255);

} // namespace so
