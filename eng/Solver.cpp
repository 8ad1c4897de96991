#include "eng/Solver.h"

#include "eng/Project.h"
#include "eng/Solution.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "obj/LoadCase.h"

#include <QCoreApplication>

#include <cstddef>
#include <exception>
#include <memory>
#include <new>

namespace eng {

namespace {

Solver* currentSolver = nullptr;

// One deformation view serves every load case during a solve; the user's
// choice comes back afterwards, however the solve ended.
class SharedViewScope {
public:
    SharedViewScope()
        : saved_(clf::LoadCase::viewPerLoadCase())
    {
        clf::LoadCase::setViewPerLoadCase(false);
    }
    ~SharedViewScope() { clf::LoadCase::setViewPerLoadCase(saved_); }
    SharedViewScope(const SharedViewScope&) = delete;
    SharedViewScope& operator=(const SharedViewScope&) = delete;

private:
    bool saved_;
};

void unlockCurrentProject()
{
    if (clf::Application::exists())
        if (clf::Project* project = clf::Application::instance()->currentProject())
            project->setLocked(false);
}

// Out of memory the solve's structure is released first, since the line
// itself needs memory; wherever the solve ran out, the remedy is the same.
void reportOutOfMemory()
{
    clf::Application* application = clf::Application::existing();
    const auto* project = application ? dynamic_cast<const Project*>(application->currentProject()) : nullptr;
    const unsigned int nodes = project ? project->sumOverZones(&Zone::numberOfRegionPoints) : 0;
    unlockCurrentProject();
    if (application)
        application->output(QCoreApplication::translate("eng::Solver", "The solve ran out of memory at %1 nodes; "
                                                                       "choose a smaller target number of nodes.")
                                .arg(nodes));
}

void report(const std::exception_ptr& failure)
{
    clf::Application* application = clf::Application::existing();
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        reportOutOfMemory();
    } catch (const std::exception& exception) {
        if (application)
            application->showException(exception);
    } catch (...) {
        if (application)
            application->criticalError("eng::Solver::start", __LINE__);
    }
}

} // namespace

Solver::Solver()
    : solution_(std::make_unique<Solution>())
{
    if (clf::Application::exists())
        clf::Application::instance()->setCancelled(false);
    currentSolver = this;
}

Solver::~Solver()
{
    wait();
    solution_.reset();
    if (currentSolver == this)
        currentSolver = nullptr;
}

Solver* Solver::current()
{
    return currentSolver;
}

void Solver::start()
{
    SharedViewScope sharedView;
    stopped_ = false;
    // Room for the release of the structure and the report once memory ran
    // out, which need some themselves; reserved, not written.
    constexpr std::size_t spareBytes = 16 * 1024 * 1024;
    std::unique_ptr<char[]> spare(new (std::nothrow) char[spareBytes]);
    std::exception_ptr failure;
    try {
        run();
    } catch (...) {
        failure = std::current_exception();
    }
    spare.reset();
    if (!failure)
        return;
    status_ = failedStatus;
    report(failure);
    unlockCurrentProject();
    // Unlocking a limit-analysis project puts its solver back to the
    // initial status; the failure must stay visible.
    status_ = failedStatus;
}

void Solver::stop()
{
    stopped_ = true;
}

Solution* Solver::newSolution()
{
    solution_ = std::make_unique<Solution>();
    return solution_.get();
}

void Solver::run()
{
}

} // namespace eng
