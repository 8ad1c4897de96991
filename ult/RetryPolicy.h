#pragma once

namespace mpl {
class Matrix;
} // namespace mpl

namespace ult {

class Project;

// What the adaptive loop does when a solve goes wrong, as named decisions:
// patience with slow progress, rescaling the loads, then the back-end's
// parameter presets 1 to 3. One geometry pass of one scenario owns one
// policy, which starts at preset 0; no retry counts as a round.
class RetryPolicy {
public:
    // What a failed solve leads to.
    enum class Decision { Rescaled, PresetChanged, GiveUp };

    // The rescaling retries the running product allows for the solve type
    // (0 factor loads, 1 factor strengths).
    static int limitFor(int solveType);

    RetryPolicy(Project& project, mpl::Matrix& matrix, int retryLimit);

    // Counts a solve's status; true when the loop may go on from it.
    // A stalled back-end is usually close to the answer: a few slow results in a row are trusted.
    bool accepts(int status);
    // A slow result with nothing to add may have stalled short of the answer: while rescales
    // remain, the next slow result counts as a failure (true), so that it is retried, not taken.
    bool distrustNextSlowResult(int status);
    // A slow or unknown result with nothing to add is no convergence to trust: another preset
    // may solve the same programme cleanly (true). Never in a filtering pass.
    bool presetAfterUncertainConvergence(int status, bool filtering);
    // A failed solve: a badly scaled programme is the usual cause, so rescale first; then the
    // next preset for the statuses a preset can change; then give up with the status.
    Decision onFailure(int status);
    // The filtering pass solves a changed programme: everything afresh at preset 0.
    void restartForFiltering();

private:
    // Another parameter preset of the back-end, its rescales counted afresh.
    bool nextPreset();
    // Back to the unscaled programme at the given preset.
    void startPreset(int preset);

    Project& project_;
    mpl::Matrix& matrix_;
    const int retryLimit_;
    int slowResults_ = 0;
    int rescales_ = 0;
    int preset_ = 0;
};

} // namespace ult
