#pragma once

#include <ClpEventHandler.hpp>

#include <chrono>
#include <functional>

namespace mosek {

// Asks a task's stop check between Clp iterations, at most every few
// milliseconds, and ends the optimisation when it answers true (Clp's
// status 5). Without a check it leaves Clp alone.
class StopHandler : public ClpEventHandler {
public:
    explicit StopHandler(const std::function<bool()>* check);
    // Also ends an optimisation that goes on by the simplex for hundreds of
    // iterations, and says so in *simplexStopped (the barrier alone is wanted);
    // a simplex after Clp's postsolve starts from the point's own statuses
    // (setStatusFromPoint).
    StopHandler(const std::function<bool()>* check, bool* simplexStopped);
    // Also ends the optimisation once the clock passes deadline, and says so
    // in *overrun.
    StopHandler(const std::function<bool()>* check, bool* overrun, std::chrono::steady_clock::time_point deadline);
    StopHandler(const StopHandler& other) = default;
    StopHandler& operator=(const StopHandler& other) = default;
    ~StopHandler() override;

    int event(Event whichEvent) override;
    ClpEventHandler* clone() const override;

private:
    // Owned by the task, which outlives every model it installs this on.
    const std::function<bool()>* check_;
    bool* simplexStopped_ = nullptr;
    bool* overrun_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    int iterations_ = 0;
    std::chrono::steady_clock::time_point lastAsked_;
    // Once stopped, every later event of the same optimisation stops too.
    bool stopped_ = false;
};

} // namespace mosek
