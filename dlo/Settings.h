#pragma once

#include "lo/Settings.h"

namespace dlo {

// The DLO level of the settings object: no preferences of its own; the
// product's settings derive from it.
class Settings : public lo::Settings {
public:
    // Registers the object under "dlo".
    Settings();
    ~Settings() override;

protected:
    // For the product's settings, which register under their own name:
    // false registers nothing.
    explicit Settings(bool registerAsDlo);
};

} // namespace dlo
