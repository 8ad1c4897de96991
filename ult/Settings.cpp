#include "ult/Settings.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/InternalError.h"
#include "mpl/Matrix.h"

#include <QCoreApplication>
#include <QSettings>

#include <cmath>

namespace ult {

namespace {

// The stored text as a value of the default's type, or the default when the
// store has none or holds something that is no such value.
QVariant storedOrDefault(const char* name, const QVariant& fallback)
{
    const QVariant stored = clf::Settings::qSettings()->value(clf::Settings::key(name));
    if (!stored.isValid())
        return fallback;
    bool ok = false;
    switch (fallback.type()) {
    case QVariant::Double: {
        const double value = stored.toDouble(&ok);
        return ok && std::isfinite(value) ? QVariant(value) : fallback;
    }
    case QVariant::Int: {
        const int value = stored.toInt(&ok);
        return ok ? QVariant(value) : fallback;
    }
    case QVariant::UInt: {
        const uint value = stored.toUInt(&ok);
        return ok ? QVariant(value) : fallback;
    }
    case QVariant::Bool: {
        if (stored.type() == QVariant::Bool)
            return stored;
        const QString text = stored.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return QVariant(true);
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return QVariant(false);
        return fallback;
    }
    default:
        return fallback;
    }
}

QVariant cached(QVariant& cache, const char* name, const QVariant& fallback)
{
    if (!cache.isValid())
        cache = storedOrDefault(name, fallback);
    return cache;
}

constexpr int defaultBrand = 5;
constexpr int mosek = 2;

} // namespace

Settings::Settings()
    : Settings(true)
{
}

Settings::Settings(bool registerAsLimitAnalysis)
{
    if (registerAsLimitAnalysis)
        registerLevel("ult", this);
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

void Settings::applyOptimizerBrand()
{
    if (QCoreApplication::applicationName() != QLatin1String("vorn")) {
        mpl::defaultSolverCode = mosek;
        return;
    }
    Settings* settings = instance();
    if (!settings) {
        mpl::defaultSolverCode = defaultBrand;
        return;
    }
    if (!settings->defaultOptimizerBrand_.isValid()) {
        // The loader comes back here once the value is set.
        settings->loadDefaultOptimizerBrand();
        return;
    }
    mpl::defaultSolverCode = settings->defaultOptimizerBrand_.toInt();
}

void Settings::refreshCurrentProject(Settings* settings)
{
    Q_UNUSED(settings)
    if (!clf::Application::exists() || !clf::Application::instance()->hasCurrentProject())
        return;
    clf::Project* project = clf::Application::instance()->currentProject();
    project->update_display(0);
}

void Settings::loadDefaultOptimizerBrand()
{
    defaultOptimizerBrand_ = storedOrDefault("defaultOptimizerBrand", defaultBrand);
    applyOptimizerBrand();
}

int Settings::defaultOptimizerBrand()
{
    if (!defaultOptimizerBrand_.isValid())
        loadDefaultOptimizerBrand();
    return defaultOptimizerBrand_.toInt();
}

double Settings::displacementScaleFactor()
{
    return cached(displacementScaleFactor_, "displacementScaleFactor", 1.0).toDouble();
}

int Settings::maxNumIterations()
{
    return cached(maxNumIterations_, "maxNumIterations", 100).toInt();
}

double Settings::minimumForce()
{
    return cached(minimumForce_, "minimumForce", 0.01).toDouble();
}

double Settings::maxIterations()
{
    return cached(maxIterations_, "maxIterations", 100.0).toDouble();
}

double Settings::memberAddRatio()
{
    return cached(memberAddRatio_, "memberAddRatio", 0.2).toDouble();
}

bool Settings::displayIterationInformation()
{
    return cached(displayIterationInformation_, "displayIterationInformation", false).toBool();
}

bool Settings::displayScalingInformation()
{
    return cached(displayScalingInformation_, "displayScalingInformation", false).toBool();
}

bool Settings::animateAfterSolve()
{
    return cached(animateAfterSolve_, "animateAfterSolve", true).toBool();
}

unsigned int Settings::animateAfterSolveThreshold()
{
    return cached(animateAfterSolveThreshold_, "animateAfterSolveThreshold", 1000u).toUInt();
}

bool Settings::adaptiveProblemRefinement()
{
    return cached(adaptiveProblemRefinement_, "adaptiveProblemRefinement", false).toBool();
}

} // namespace ult
