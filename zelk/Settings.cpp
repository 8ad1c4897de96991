/*
 * Registers the settings object under "zelk" as it is constructed, so one must exist before
 * instance() can answer it; instance() casts whatever the base class holds and logs an error on
 * null.
 */
#include "zelk/Settings.h"

#include "clfbase/InternalError.h"

namespace zelk {

Settings::Settings()
    : dlo::Settings(false)
{
    registerLevel("zelk", this);
}

Settings::~Settings() = default;

Settings& Settings::object()
{
    static Settings settings;
    return settings;
}

Settings* Settings::instance()
{
    auto* settings = dynamic_cast<Settings*>(clf::BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try to "
                                          "set clf::Settings::level to the right library\n"));
    return settings;
}

} // namespace zelk
