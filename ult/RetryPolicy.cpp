/*
 * Judges solver results and moves through parameter presets 0 to 3 when a solve goes badly. The
 * count of slow results in a row is shared: accepts() raises or clears it, and
 * distrustNextSlowResult() pushes it past its limit. startPreset() clears both counters, so each
 * preset begins with a fresh allowance.
 */
#include "ult/RetryPolicy.h"

#include "ult/Project.h"

#include "kernelObj/Product.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"

namespace ult {

namespace {

// Slow results in a row that are still taken as answers.
constexpr int trustedSlowResults = 7;
constexpr int lastPreset = 3;

} // namespace

int RetryPolicy::limitFor(int solveType)
{
    return solveType == 0 ? clf::product().retryLimitOnLoads : clf::product().retryLimitOnStrengths;
}

RetryPolicy::RetryPolicy(Project& project, mpl::Matrix& matrix, int retryLimit)
    : project_(project)
    , matrix_(matrix)
    , retryLimit_(retryLimit)
{
    matrix_.presetSolverParameters(0);
}

// Seven NearOptimal results in a row are accepted and the eighth is refused; any other status
// clears the count.
bool RetryPolicy::accepts(int status)
{
    slowResults_ = status == mpl::NearOptimal ? slowResults_ + 1 : 0;
    return status == mpl::Optimal || (status == mpl::NearOptimal && slowResults_ <= trustedSlowResults);
}

// Sets the count to 8, so another NearOptimal makes it 9 and is refused, while an Optimal result
// still clears it.
bool RetryPolicy::distrustNextSlowResult(int status)
{
    if (status != mpl::NearOptimal || rescales_ >= retryLimit_)
        return false;
    slowResults_ = trustedSlowResults + 1;
    return true;
}

bool RetryPolicy::presetAfterUncertainConvergence(int status, bool filtering)
{
    if (filtering || (status != mpl::NearOptimal && status != mpl::UnknownStatus))
        return false;
    return nextPreset();
}

RetryPolicy::Decision RetryPolicy::onFailure(int status)
{
    ++rescales_;
    if (rescales_ <= retryLimit_ && project_.refine(rescales_)) {
        slowResults_ = 0;
        return Decision::Rescaled;
    }
    const bool presetMayHelp = status == mpl::Unbounded || status == mpl::Infeasible || status == mpl::NearOptimal ||
                               status == mpl::UnknownStatus;
    if (presetMayHelp && nextPreset())
        return Decision::PresetChanged;
    return Decision::GiveUp;
}

void RetryPolicy::restartForFiltering()
{
    startPreset(0);
}

// At preset 3 it returns false and changes nothing; restartForFiltering() goes back to 0.
bool RetryPolicy::nextPreset()
{
    if (preset_ >= lastPreset)
        return false;
    startPreset(preset_ + 1);
    return true;
}

void RetryPolicy::startPreset(int preset)
{
    preset_ = preset;
    slowResults_ = 0;
    rescales_ = 0;
    project_.refine(0);
    matrix_.presetSolverParameters(preset_);
}

} // namespace ult
