/*
 * Holds the process-wide task factory that make consults on each call, building a ClpTask while it
 * is empty.
 */
#include "platform/mosek/Task.h"

#include "platform/mosek/ClpTask.h"

namespace mosek {

namespace {

Task::Factory& factory()
{
    // Built at first use, so setFactory works even during static initialisation.
    static Task::Factory current;
    return current;
}

} // namespace

Task::~Task() = default;

MSKrescodee Task::putStopCheck(std::function<bool()>) { return MSK_RES_ERR_UNSUPPORTED; }

void Task::setFactory(Factory newFactory) { factory() = std::move(newFactory); }

std::unique_ptr<Task> Task::make()
{
    if (factory())
        return factory()();
    return std::make_unique<ClpTask>();
}

} // namespace mosek
