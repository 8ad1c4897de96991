#pragma once

#include "eng/Settings.h"

#include <QVariant>

namespace ult {

// The limit-analysis level of the settings object: the preferences the
// solve and the limit-analysis model read, each loaded once from
// "/defaultOptions/<name>" and cached; a stored value that is no finite
// value of the preference's type reads as the default. Loading writes
// nothing to the store.
class Settings : public eng::Settings {
public:
    // Registers the object under "ult".
    Settings();
    ~Settings() override;

    // The settings object in use as a limit-analysis one; null, with an
    // internal-error line, when the level in use has none.
    static Settings* instance();
    // Chooses the back-end of every new matrix: MOSEK, except in a product
    // that chooses its optimiser, which takes defaultOptimizerBrand.
    static void applyOptimizerBrand();
    // Redraws the current project's results after a preference changed.
    static void refreshCurrentProject(Settings* settings);

    double displacementScaleFactor();
    void setDisplacementScaleFactor(double value);
    int maxNumIterations();
    void setMaxNumIterations(int value);
    int defaultOptimizerBrand();
    void setDefaultOptimizerBrand(int value);
    // Loads defaultOptimizerBrand, then applies it.
    void loadDefaultOptimizerBrand();
    double minimumForce();
    void setMinimumForce(double value);
    double maxIterations();
    void setMaxIterations(double value);
    double memberAddRatio();
    void setMemberAddRatio(double value);
    bool displayIterationInformation();
    void setDisplayIterationInformation(bool value);
    bool displayScalingInformation();
    void setDisplayScalingInformation(bool value);
    bool animateAfterSolve();
    void setAnimateAfterSolve(bool value);
    unsigned int animateAfterSolveThreshold();
    void setAnimateAfterSolveThreshold(unsigned int value);
    bool adaptiveProblemRefinement();
    void setAdaptiveProblemRefinement(bool value);

protected:
    // For the settings of the layers above, which register under their own
    // names: false registers nothing.
    explicit Settings(bool registerAsLimitAnalysis);
};

} // namespace ult
