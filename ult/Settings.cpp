/*
 * Gives the limit-analysis preferences their defaults and typed accessors, and turns one of them,
 * defaultOptimizerBrand, into the back-end code that new matrices take. Each preference is a
 * constant that holds its key, default and caching mode; getters and setters hand it to the
 * inherited value() and setValue(), so key and default stand in one place. The brand goes a longer
 * way: applyOptimizerBrand() copies it from the cache to mpl::defaultSolverCode, and when the
 * cache lacks it, loadDefaultOptimizerBrand() fills the cache and calls back to apply it.
 */
#include "ult/Settings.h"

#include "kernel/Application.h"
#include "kernel/Project.h"
#include "clfbase/InternalError.h"
#include "mpl/Matrix.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

namespace ult {

namespace {

// Serves twice: as the preference's default and as the code used when there is no settings object
// of this level.
constexpr int defaultBrand = 5;
constexpr int mosek = 2;

// The solve's preferences: a stored value that is no finite value of the
// preference's type reads as the default.
namespace preferences {

using Preference = clf::Preference;
constexpr auto strict = Preference::Unreadable::Strict;
const Preference displacementScaleFactor{"displacementScaleFactor", 1.0, Preference::Keeping::Cached, strict};
const Preference maxNumIterations{"maxNumIterations", 100, Preference::Keeping::Cached, strict};
const Preference defaultOptimizerBrand{"defaultOptimizerBrand", defaultBrand, Preference::Keeping::Cached, strict};
const Preference minimumForce{"minimumForce", 0.01, Preference::Keeping::Cached, strict};
const Preference maxIterations{"maxIterations", 100.0, Preference::Keeping::Cached, strict};
const Preference memberAddRatio{"memberAddRatio", 0.2, Preference::Keeping::Cached, strict};
const Preference displayIterationInformation{"displayIterationInformation", false, Preference::Keeping::Cached, strict};
const Preference displayScalingInformation{"displayScalingInformation", false, Preference::Keeping::Cached, strict};
const Preference animateAfterSolve{"animateAfterSolve", true, Preference::Keeping::Cached, strict};
const Preference animateAfterSolveThreshold{"animateAfterSolveThreshold", 1000u, Preference::Keeping::Cached, strict};
const Preference adaptiveProblemRefinement{"adaptiveProblemRefinement", false, Preference::Keeping::Cached, strict};

} // namespace preferences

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
    // The cast gives null both when there is no settings object and when the one in use is of
    // another kind, so callers must still test the result after the error line.
    auto* settings = dynamic_cast<Settings*>(clf::BaseSettings::instance());
    if (!settings)
        CLF_INTERNAL_ERROR(QStringLiteral("Settings class was not found, the application may crash, you can try "
                                          "to set clf::Settings::level to the right library\n"));
    return settings;
}

void Settings::applyOptimizerBrand()
{
    // The preference is not read in this case: whatever brand is stored, the code becomes 2.
    if (!clf::product().choosesOptimizer) {
        mpl::defaultSolverCode = mosek;
        return;
    }
    Settings* settings = instance();
    if (!settings) {
        mpl::defaultSolverCode = defaultBrand;
        return;
    }
    // The loader's value() call must leave the preference kept, or this branch and the loader
    // would call each other without end.
    if (!settings->isKept(preferences::defaultOptimizerBrand)) {
        // The loader comes back here once the value is set.
        settings->loadDefaultOptimizerBrand();
        return;
    }
    mpl::defaultSolverCode = settings->value(preferences::defaultOptimizerBrand).toInt();
}

// Does nothing without an application or a current project, so a preference may change before
// either exists.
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
    // Dropping the kept value first makes value() load it again; otherwise a reload would only
    // hand back the old one.
    forget(preferences::defaultOptimizerBrand);
    // Called for its effect on the cache; applyOptimizerBrand() then reads the value from there.
    value(preferences::defaultOptimizerBrand);
    applyOptimizerBrand();
}

int Settings::defaultOptimizerBrand()
{
    // A first read therefore also sets mpl::defaultSolverCode. The number returned is the
    // preference, not always the code in force: in a product that does not choose its optimiser
    // the code is 2 even when this returns 5.
    if (!isKept(preferences::defaultOptimizerBrand))
        loadDefaultOptimizerBrand();
    return value(preferences::defaultOptimizerBrand).toInt();
}

void Settings::setDisplacementScaleFactor(double value) { setValue(preferences::displacementScaleFactor, value); }
void Settings::setMaxNumIterations(int value) { setValue(preferences::maxNumIterations, value); }
// Leaves mpl::defaultSolverCode to applyOptimizerBrand(), which has to run before new matrices
// take the new brand.
void Settings::setDefaultOptimizerBrand(int value) { setValue(preferences::defaultOptimizerBrand, value); }
void Settings::setMinimumForce(double value) { setValue(preferences::minimumForce, value); }
void Settings::setMaxIterations(double value) { setValue(preferences::maxIterations, value); }
void Settings::setMemberAddRatio(double value) { setValue(preferences::memberAddRatio, value); }
void Settings::setDisplayIterationInformation(bool value) { setValue(preferences::displayIterationInformation, value); }
void Settings::setDisplayScalingInformation(bool value) { setValue(preferences::displayScalingInformation, value); }
void Settings::setAnimateAfterSolve(bool value) { setValue(preferences::animateAfterSolve, value); }
void Settings::setAnimateAfterSolveThreshold(unsigned int value) { setValue(preferences::animateAfterSolveThreshold, value); }
void Settings::setAdaptiveProblemRefinement(bool value) { setValue(preferences::adaptiveProblemRefinement, value); }

double Settings::displacementScaleFactor() { return value(preferences::displacementScaleFactor).toDouble(); }
int Settings::maxNumIterations() { return value(preferences::maxNumIterations).toInt(); }
double Settings::minimumForce() { return value(preferences::minimumForce).toDouble(); }
double Settings::maxIterations() { return value(preferences::maxIterations).toDouble(); }
double Settings::memberAddRatio() { return value(preferences::memberAddRatio).toDouble(); }
bool Settings::displayIterationInformation() { return value(preferences::displayIterationInformation).toBool(); }
bool Settings::displayScalingInformation() { return value(preferences::displayScalingInformation).toBool(); }
bool Settings::animateAfterSolve() { return value(preferences::animateAfterSolve).toBool(); }
unsigned int Settings::animateAfterSolveThreshold() { return value(preferences::animateAfterSolveThreshold).toUInt(); }
bool Settings::adaptiveProblemRefinement() { return value(preferences::adaptiveProblemRefinement).toBool(); }

} // namespace ult
