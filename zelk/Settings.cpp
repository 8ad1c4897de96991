#include "zelk/Settings.h"

namespace zelk {

Settings::Settings()
    : clf::Settings(false)
{
    registerLevel("zelk", this);
}

Settings& Settings::object()
{
    static Settings settings;
    return settings;
}

} // namespace zelk
