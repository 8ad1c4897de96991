#pragma once

#include <ClpEventHandler.hpp>

namespace mpl {

// Keeps the GUI responsive during a Clp solve and stops the solve when the
// user has asked to (the application's stop flag).
class EventHandler : public ClpEventHandler {
public:
    explicit EventHandler(ClpSimplex* model = nullptr);
    EventHandler(const EventHandler& other);
    EventHandler& operator=(const EventHandler& other);
    ~EventHandler() override;

    // 5 (stop) when the stop flag is set, else Clp's own answer.
    int event(Event whichEvent) override;
    ClpEventHandler* clone() const override;
};

} // namespace mpl
