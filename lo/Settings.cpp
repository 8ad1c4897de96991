#include "lo/Settings.h"

#include "kernelObj/InternalError.h"

#include <QSettings>

namespace lo {

namespace {

bool cachedFlag(QVariant& cache, const char* name)
{
    if (!cache.isValid())
        cache = clf::Settings::qSettings()->value(clf::Settings::key(name), true).toBool();
    return cache.toBool();
}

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
    auto* settings = dynamic_cast<Settings*>(clf::BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try "
                                          "to set clf::Settings::level to the right library\n"));
    return settings;
}

bool Settings::showNormal() { return cachedFlag(showNormal_, "showNormal"); }

bool Settings::showShear() { return cachedFlag(showShear_, "showShear"); }

bool Settings::showMoment() { return cachedFlag(showMoment_, "showMoment"); }

} // namespace lo
