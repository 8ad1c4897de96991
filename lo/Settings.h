#pragma once

#include "ult/Settings.h"

namespace lo {

// The layout-optimisation level of the settings object: which internal-force
// diagrams a solid's free-body diagram shows. Each preference is loaded once
// from "/defaultOptions/<name>" (default true) and cached for the run.
class Settings : public ult::Settings {
public:
    // Registers the object under "lo".
    Settings();
    ~Settings() override;

    // The settings object in use as a layout-optimisation one; null, with an
    // internal-error line, when the level in use has none.
    static Settings* instance();

    bool showNormal();
    bool showShear();
    bool showMoment();

protected:
    // For the settings of the layers above, which register under their own
    // names: false registers nothing.
    explicit Settings(bool registerAsLayout);
};

} // namespace lo
