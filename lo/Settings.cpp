/*
 * Reads the three free-body diagram switches and gives typed access to the settings object in use.
 * The public constructor delegates to the protected one, which does the registration under "lo"; a
 * derived level passes false and so avoids being entered under that name.
 */
#include "lo/Settings.h"

#include "clfbase/InternalError.h"

namespace lo {

namespace {

// Which internal-force diagrams a free-body diagram shows (each shown unless stored otherwise).
namespace preferences {

using Preference = clf::Preference;
constexpr auto orDefault = Preference::Unreadable::Default;
const Preference showNormal{"showNormal", true, Preference::Keeping::Cached, orDefault};
const Preference showShear{"showShear", true, Preference::Keeping::Cached, orDefault};
const Preference showMoment{"showMoment", true, Preference::Keeping::Cached, orDefault};

} // namespace preferences

} // namespace

Settings::Settings()
    : Settings(true)
{
}

Settings::Settings(bool registerAsLayout)
    : ult::Settings(false)
{
    if (registerAsLayout)
        registerLevel("lo", this);
}

Settings::~Settings() = default;

Settings* Settings::instance()
{
    // The object in use may be of a level that does not derive from this class; the cast then
    // gives null, and callers must be ready for it.
    auto* settings = dynamic_cast<Settings*>(clf::BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try "
                                          "to set clf::Settings::level to the right library\n"));
    return settings;
}

bool Settings::showNormal() { return value(preferences::showNormal).toBool(); }

bool Settings::showShear() { return value(preferences::showShear).toBool(); }

bool Settings::showMoment() { return value(preferences::showMoment).toBool(); }

} // namespace lo
