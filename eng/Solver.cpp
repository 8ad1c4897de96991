#include "eng/Solver.h"

#include "eng/Solution.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "obj/LoadCase.h"

#include <exception>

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

void report(const std::exception_ptr& failure)
{
    clf::Application* application = clf::Application::exists() ? clf::Application::instance() : nullptr;
    try {
        std::rethrow_exception(failure);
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
    std::exception_ptr failure;
    try {
        run();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return;
    status_ = failedStatus;
    report(failure);
    if (clf::Application::exists())
        if (clf::Project* project = clf::Application::instance()->currentProject())
            project->setLocked(false);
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
