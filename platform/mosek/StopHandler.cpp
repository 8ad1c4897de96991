#include "platform/mosek/StopHandler.h"

namespace mosek {

namespace {

// A stop is noticed well within a second; asking on every iteration would
// cost the window's event processing on each of thousands of iterations.
const auto askEvery = std::chrono::milliseconds(20);

} // namespace

StopHandler::StopHandler(const std::function<bool()>* check) : check_(check) {}

StopHandler::~StopHandler() = default;

int StopHandler::event(Event whichEvent)
{
    if (stopped_)
        return 5;
    if (check_ && *check_) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastAsked_ >= askEvery) {
            lastAsked_ = now;
            if ((*check_)()) {
                stopped_ = true;
                return 5;
            }
        }
    }
    return ClpEventHandler::event(whichEvent);
}

ClpEventHandler* StopHandler::clone() const { return new StopHandler(*this); }

} // namespace mosek
