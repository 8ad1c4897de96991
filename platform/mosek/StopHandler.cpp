#include "platform/mosek/StopHandler.h"

#include "platform/mosek/PointStatus.h"

namespace mosek {

namespace {

// A stop is noticed well within a second; asking on every iteration would
// cost the window's event processing on each of thousands of iterations.
const auto askEvery = std::chrono::milliseconds(20);
// Iterations a barrier-only run may take before it counts as gone on by the
// simplex. After a presolved barrier the count is the clean-up simplex's
// alone; a clean-up that was given 500 iterations never ended in an accepted
// point in the failed rounds studied, and cost 8-10 s at 1280 nodes (100: 3-4 s).
const int simplexAllowance = 100;

} // namespace

StopHandler::StopHandler(const std::function<bool()>* check) : check_(check) {}

StopHandler::StopHandler(const std::function<bool()>* check, bool* simplexStopped)
    : check_(check), simplexStopped_(simplexStopped)
{
}

StopHandler::StopHandler(const std::function<bool()>* check, bool* overrun,
                         std::chrono::steady_clock::time_point deadline)
    : check_(check), overrun_(overrun), deadline_(deadline)
{
}

StopHandler::~StopHandler() = default;

int StopHandler::event(Event whichEvent)
{
    // Clp's presolved barrier without crossover postsolves its point with the
    // barrier's flags for a basis, and goes on from it by the simplex.
    if (simplexStopped_ && whichEvent == presolveAfterFirstSolve && model_)
        setStatusFromPoint(*model_);
    if (stopped_)
        return 5;
    // The barrier's own iterations count too: a few dozen.
    if (simplexStopped_ && whichEvent == endOfIteration && ++iterations_ > simplexAllowance) {
        *simplexStopped_ = true;
        stopped_ = true;
        return 5;
    }
    const bool asked = (check_ && *check_) || overrun_;
    if (asked) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastAsked_ >= askEvery) {
            lastAsked_ = now;
            if (overrun_ && now >= deadline_) {
                *overrun_ = true;
                stopped_ = true;
                return 5;
            }
            if (check_ && *check_ && (*check_)()) {
                stopped_ = true;
                return 5;
            }
        }
    }
    return ClpEventHandler::event(whichEvent);
}

ClpEventHandler* StopHandler::clone() const { return new StopHandler(*this); }

} // namespace mosek
