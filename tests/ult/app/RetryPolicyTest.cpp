#include "CutProject.h"
#include "SolveRecorder.h"

#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "ult/RetryPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Decision = ult::RetryPolicy::Decision;

class RetryPolicyTest : public ulttest::SolveTest {
protected:
    void SetUp() override
    {
        cuts = new ulttest::CutProject;
        cuts->alwaysRefine = true;
        start(cuts);
    }
    // The decisions on failures of one status until the policy gives up, one letter each:
    // R rescaled, P preset changed, G gave up.
    std::string decisionsOn(int status, int retryLimit)
    {
        ult::RetryPolicy policy(*cuts, matrix, retryLimit);
        std::string letters;
        while (letters.size() < 40) {
            const Decision decision = policy.onFailure(status);
            letters += decision == Decision::Rescaled ? 'R' : decision == Decision::PresetChanged ? 'P' : 'G';
            if (decision == Decision::GiveUp)
                break;
        }
        return letters;
    }

    ulttest::CutProject* cuts = nullptr;
    mpl::Matrix matrix;
};

TEST_F(RetryPolicyTest, FailuresRescaleThenTakeThePresetsOnlyWhereAPresetMayHelp)
{
    struct Case {
        int status;
        const char* decisions;
    };
    const Case cases[] = {
        {mpl::Unbounded, "RRPRRPRRPRRG"},
        {mpl::Infeasible, "RRPRRPRRPRRG"},
        {mpl::NearOptimal, "RRPRRPRRPRRG"},
        {mpl::UnknownStatus, "RRPRRPRRPRRG"},
        // A preset changes nothing for these: the rescales, then the end.
        {mpl::SolverError, "RRG"},
        {mpl::SolutionInfoFailed, "RRG"},
        {mpl::NotSolved, "RRG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decisionsOn(c.status, 2), c.decisions) << c.status;

    // Each preset starts unscaled (attempt 0) and counts its rescales afresh.
    cuts->refines.clear();
    decisionsOn(mpl::Unbounded, 2);
    const std::vector<int> attempts{1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    EXPECT_EQ(cuts->refines, attempts);

    // A refine that cannot rescale goes to the next preset at once.
    cuts->alwaysRefine = false;
    EXPECT_EQ(decisionsOn(mpl::Unbounded, 2), "PPPG");
    EXPECT_EQ(decisionsOn(mpl::Unbounded, 0), "PPPG");
}

TEST_F(RetryPolicyTest, SlowResultsAreTrustedSevenTimesAndDistrustedWhileRescalesRemain)
{
    ult::RetryPolicy policy(*cuts, matrix, 1);
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(policy.accepts(mpl::NearOptimal)) << k;
    EXPECT_FALSE(policy.accepts(mpl::NearOptimal));
    EXPECT_TRUE(policy.accepts(mpl::Optimal));
    EXPECT_FALSE(policy.accepts(mpl::Unbounded));

    // Nothing to add after a slow result: the next slow one fails at once.
    EXPECT_FALSE(policy.distrustNextSlowResult(mpl::Optimal));
    EXPECT_TRUE(policy.distrustNextSlowResult(mpl::NearOptimal));
    EXPECT_FALSE(policy.accepts(mpl::NearOptimal));
    // With the rescales spent the slow result stands.
    EXPECT_EQ(policy.onFailure(mpl::NearOptimal), Decision::Rescaled);
    EXPECT_FALSE(policy.distrustNextSlowResult(mpl::NearOptimal));

    // An uncertain convergence asks the next preset, never while filtering.
    EXPECT_FALSE(policy.presetAfterUncertainConvergence(mpl::NearOptimal, true));
    EXPECT_FALSE(policy.presetAfterUncertainConvergence(mpl::Infeasible, false));
    for (int preset = 1; preset <= 3; ++preset)
        EXPECT_TRUE(policy.presetAfterUncertainConvergence(mpl::UnknownStatus, false)) << preset;
    EXPECT_FALSE(policy.presetAfterUncertainConvergence(mpl::UnknownStatus, false));
    // The filtering pass starts again at preset 0.
    policy.restartForFiltering();
    EXPECT_TRUE(policy.presetAfterUncertainConvergence(mpl::NearOptimal, false));
}

} // namespace
