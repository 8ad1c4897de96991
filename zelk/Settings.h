#pragma once

#include "kernel/Settings.h"

namespace zelk {

// The product's settings object, registered under "zelk".
class Settings : public clf::Settings {
public:
    Settings();

    // The product's one settings object, registered on first use.
    static Settings& object();
};

} // namespace zelk
