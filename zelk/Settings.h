#pragma once

#include "dlo/Settings.h"

namespace zelk {

// The product's settings object: the DLO settings registered under "zelk".
// Once Settings::level is "zelk" every layer's instance() answers this one
// object, so all layers' preferences live in it.
class Settings : public dlo::Settings {
public:
    Settings();
    ~Settings() override;

    // The product's one settings object, made and registered on first use.
    static Settings& object();
    // The object registered under Settings::level as a product settings
    // object; null, with an internal-error line, when it is not one.
    static Settings* instance();
};

} // namespace zelk
