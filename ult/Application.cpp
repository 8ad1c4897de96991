#include "ult/Application.h"

#include "ult/Project.h"
#include "ult/Solver.h"

#include "kernel/Settings.h"

#include <limits>

namespace ult {

Application::Application(int& argc, char** argv, bool noCommandLine, const QString& splashImage)
    : eng::Application(argc, argv, noCommandLine, splashImage)
{
    clf::Settings::level = "ult";
}

Application::~Application() = default;

double Application::runSolver(QString* message)
{
    Solver* solver = Solver::instance();
    solver->start();
    if (message)
        *message = solver->messageText();
    const auto* project = dynamic_cast<const Project*>(currentProject());
    // A failed or stopped solve leaves no critical scenario; its minimum is
    // no result.
    if (!project || project->criticalScenarioNumber() == -1)
        return std::numeric_limits<double>::quiet_NaN();
    return -project->minimumValue();
}

} // namespace ult
