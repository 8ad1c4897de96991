/*
 * Reads, caches and writes the program's drawing options by walking the one table in
 * forEachOption, so that loading and saving use the same keys. The first read fills a process-wide
 * cache from the settings store, and later reads are answered from it until it is reset. A write
 * replaces the cache first and then the store. Factory values are only built and returned.
 */
#include "lo/DrawSettings.h"

#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

#include <QSettings>
#include <QVariant>

#include <optional>

namespace lo {

namespace {

constexpr int lengthDimension = 0;

// Empty means that the next read must go to the store.
std::optional<DrawSettings>& cache()
{
    static std::optional<DrawSettings> settings;
    return settings;
}

} // namespace

DrawSettings DrawSettings::program()
{
    if (!cache()) {
        DrawSettings settings;
        QSettings* store = clf::Settings::qSettings();
        forEachOption([&](const char*, const char* key, auto member) {
            using T = std::decay_t<decltype(settings.*member)>;
            // Without a store the variant is invalid, so each option keeps its default.
            const QVariant stored = store ? store->value(clf::Settings::key(key)) : QVariant();
            // A value the store cannot give as the option's type keeps the default.
            if (stored.isValid() && stored.canConvert<T>())
                settings.*member = stored.value<T>();
        });
        cache() = settings;
    }
    return *cache();
}

void DrawSettings::setProgram(const DrawSettings& settings)
{
    cache() = settings;
    QSettings* store = clf::Settings::qSettings();
    if (!store)
        return;
    forEachOption([&](const char*, const char* key, auto member) {
        store->setValue(clf::Settings::key(key), QVariant::fromValue(settings.*member));
    });
}

DrawSettings DrawSettings::factory(bool imperial)
{
    DrawSettings settings;
    settings.snap = true;
    settings.snapTypes = 62;
    settings.snapSensitivity = 0.5;
    settings.snapMarkerSize = 3;
    settings.showGrid = false;
    settings.autoCalculateExtents = true;
    const clf::UnitTable& units = clf::UnitTable::instance();
    // Both systems give five spacings across the extent: 15 / 3 imperial and 5 / 1 in SI.
    const double spacing = imperial ? units.toBase(3.0, lengthDimension) : 1.0;
    const double extent = imperial ? units.toBase(15.0, lengthDimension) : 5.0;
    const int intervals = imperial ? 3 : 10;
    settings.xSpacing = spacing;
    settings.ySpacing = spacing;
    settings.minExtentX = 0.0;
    settings.minExtentY = 0.0;
    settings.maxExtentX = extent;
    settings.maxExtentY = extent;
    settings.xIntervals = intervals;
    settings.yIntervals = intervals;
    return settings;
}

void DrawSettings::forgetCache()
{
    cache().reset();
}

} // namespace lo
