/*
 * Keeps the drawing settings as one cached QVariant each. A getter fills its cache from the
 * application's QSettings on first use, through read(), and later calls return the cached value. A
 * setter overwrites the cache alone, so its value wins over the stored one in this run but is not
 * saved. Each getter carries its own default, whose type also decides how a stored value is
 * checked and converted.
 */
#include "so/SceneSettings.h"

#include "kernel/Settings.h"

#include <QSettings>

#include <cmath>

namespace so {

SceneSettings& SceneSettings::instance()
{
    // Made on first use and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static SceneSettings* settings = new SceneSettings;
    return *settings;
}

// Returns the cached value or fetches, checks and caches the stored one. A value of the default's
// type is taken as it is; another type is converted through its text, because settings files often
// hand back strings. What cannot be converted gives the default.
QVariant SceneSettings::read(QVariant& cache, const char* name, const QVariant& defaultValue)
{
    if (cache.isValid())
        return cache;
    QVariant value = clf::Settings::qSettings()->value(clf::Settings::key(name), defaultValue);
    bool ok = value.type() == defaultValue.type();
    if (!ok && defaultValue.type() == QVariant::Double) {
        // The text " 2.5 " gives 2.5, while "abc" and "inf" are refused.
        const double number = value.toString().trimmed().toDouble(&ok);
        ok = ok && std::isfinite(number);
        if (ok)
            value = number;
    } else if (!ok && defaultValue.type() == QVariant::UInt) {
        // Base 0 lets the prefix choose the number system: "0x10" gives 16, "16" gives 16 and
        // "010" gives 8. A stored -1 fails and leads to the default.
        value = value.toString().trimmed().toUInt(&ok, 0);
    } else if (!ok && defaultValue.type() == QVariant::Bool) {
        const QString text = value.toString().trimmed().toLower();
        // Only the two words count, in any case: "True" is accepted, but "1" or "yes" leads to the
        // default.
        ok = text == QLatin1String("true") || text == QLatin1String("false");
        value = text == QLatin1String("true");
    }
    // The default is cached too, so a bad or absent entry is not looked up again on the next call.
    cache = ok ? value : defaultValue;
    return cache;
}

double SceneSettings::arrowScale()
{
    // The default must be a double: with an int, read() would find no matching conversion and
    // refuse a stored text such as "2.5".
    return read(arrowScale_, "arrowScale", QVariant(double(1.0))).toDouble();
}

void SceneSettings::setArrowScale(double value)
{
    arrowScale_ = QVariant(value);
}

double SceneSettings::arrowConeHeight()
{
    return read(arrowConeHeight_, "arrowConeHeight", QVariant(double(2.5))).toDouble();
}

void SceneSettings::setArrowConeHeight(double value)
{
    arrowConeHeight_ = QVariant(value);
}

double SceneSettings::arrowConeRadius()
{
    return read(arrowConeRadius_, "arrowConeRadius", QVariant(double(1.5))).toDouble();
}

void SceneSettings::setArrowConeRadius(double value)
{
    arrowConeRadius_ = QVariant(value);
}

double SceneSettings::arrowCylinderHeight()
{
    return read(arrowCylinderHeight_, "arrowCylinderHeight", QVariant(double(0.01))).toDouble();
}

void SceneSettings::setArrowCylinderHeight(double value)
{
    arrowCylinderHeight_ = QVariant(value);
}

double SceneSettings::arrowCylinderRadius()
{
    return read(arrowCylinderRadius_, "arrowCylinderRadius", QVariant(double(5.0))).toDouble();
}

void SceneSettings::setArrowCylinderRadius(double value)
{
    arrowCylinderRadius_ = QVariant(value);
}

double SceneSettings::supportConeHeight()
{
    return read(supportConeHeight_, "supportConeHeight", QVariant(double(0.15))).toDouble();
}

void SceneSettings::setSupportConeHeight(double value)
{
    supportConeHeight_ = QVariant(value);
}

double SceneSettings::supportConeRadius()
{
    return read(supportConeRadius_, "supportConeRadius", QVariant(double(0.1))).toDouble();
}

void SceneSettings::setSupportConeRadius(double value)
{
    supportConeRadius_ = QVariant(value);
}

unsigned SceneSettings::pointDefaultColor()
{
    // The default has to be unsigned so that read() takes the branch that understands hexadecimal
    // text.
    return read(pointDefaultColor_, "pointDefaultColor", QVariant(unsigned(0x00FF00FFu))).toUInt();
}

void SceneSettings::setPointDefaultColor(unsigned value)
{
    pointDefaultColor_ = QVariant(value);
}

unsigned SceneSettings::pointSelectColor()
{
    return read(pointSelectColor_, "pointSelectColor", QVariant(unsigned(0xC445C4FFu))).toUInt();
}

void SceneSettings::setPointSelectColor(unsigned value)
{
    pointSelectColor_ = QVariant(value);
}

double SceneSettings::pointDefaultHeight()
{
    return read(pointDefaultHeight_, "pointDefaultHeight", QVariant(double(0.11))).toDouble();
}

void SceneSettings::setPointDefaultHeight(double value)
{
    pointDefaultHeight_ = QVariant(value);
}

bool SceneSettings::viewPoints()
{
    return read(viewPoints_, "viewPoints", QVariant(bool(false))).toBool();
}

void SceneSettings::setViewPoints(bool value)
{
    viewPoints_ = QVariant(value);
}

bool SceneSettings::pointIsDot()
{
    return read(pointIsDot_, "pointIsDot", QVariant(bool(true))).toBool();
}

void SceneSettings::setPointIsDot(bool value)
{
    pointIsDot_ = QVariant(value);
}

double SceneSettings::lineDot()
{
    return read(lineDot_, "lineDot", QVariant(double(2.0))).toDouble();
}

void SceneSettings::setLineDot(double value)
{
    lineDot_ = QVariant(value);
}

bool SceneSettings::viewSolids()
{
    return read(viewSolids_, "viewSolids", QVariant(bool(true))).toBool();
}

void SceneSettings::setViewSolids(bool value)
{
    viewSolids_ = QVariant(value);
}

// Replaces all cached values at once by those of a new object, so values given through the setters
// are lost.
void SceneSettings::clear()
{
    *this = SceneSettings();
}

} // namespace so
