#include "kernel/BusyState.h"

namespace clf {

namespace {

int active = 0;
void (*enterHandler)(int, const QString&) = nullptr;
void (*leaveHandler)() = nullptr;

} // namespace

BusyState::BusyState(int mode, const QString& message) : mode_(mode), message_(message)
{
    ++active;
    if (enterHandler)
        enterHandler(mode, message);
}

BusyState::~BusyState()
{
    --active;
    if (leaveHandler)
        leaveHandler();
}

int BusyState::activeCount()
{
    return active;
}

void BusyState::setHandlers(void (*enter)(int, const QString&), void (*leave)())
{
    enterHandler = enter;
    leaveHandler = leave;
}

} // namespace clf
