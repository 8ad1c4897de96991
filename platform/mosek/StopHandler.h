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
    StopHandler(const StopHandler& other) = default;
    StopHandler& operator=(const StopHandler& other) = default;
    ~StopHandler() override;

    int event(Event whichEvent) override;
    ClpEventHandler* clone() const override;

private:
    // Owned by the task, which outlives every model it installs this on.
    const std::function<bool()>* check_;
    std::chrono::steady_clock::time_point lastAsked_;
    // Once stopped, every later event of the same optimisation stops too.
    bool stopped_ = false;
};

} // namespace mosek
