#pragma once

#include "kernel/Settings.h"

namespace eng {

// The engine level of the settings object. The engine keeps no preferences
// of its own; the level exists so that the layers above build on it. The
// engine's registration makes the one object registered under "eng"; a
// derived layer's object registers under its own name.
class Settings : public clf::Settings {
public:
    Settings();
    ~Settings() override;
};

} // namespace eng
