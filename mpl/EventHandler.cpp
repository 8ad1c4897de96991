/*
 * Lets Qt handle pending events whenever Clp reports one, then stops the solve if the application
 * was cancelled.
 */
#include "mpl/EventHandler.h"

#include "kernel/Application.h"

#include <QCoreApplication>

namespace mpl {

EventHandler::EventHandler(ClpSimplex* model) : ClpEventHandler(model) {}

EventHandler::EventHandler(const EventHandler& other) = default;

EventHandler& EventHandler::operator=(const EventHandler& other) = default;

EventHandler::~EventHandler() = default;

int EventHandler::event(Event whichEvent)
{
    // Runs before the test below, so a cancel handled here takes effect in the same call.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (clf::Application::exists() && clf::Application::instance()->isCancelled())
        return 5;
    return ClpEventHandler::event(whichEvent);
}

ClpEventHandler* EventHandler::clone() const { return new EventHandler(*this); }

} // namespace mpl
