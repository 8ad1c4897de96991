#include "lo/ReportOptionsData.h"

#include "lo/Project.h"
#include "lo/Scenario.h"

namespace lo {

Scenario* ReportOptionsData::scenario() const
{
    Project* project = Project::current();
    if (!project)
        return nullptr;
    // The chosen scenario may have been deleted since: only a pointer still
    // among the project's load cases is followed.
    if (scenario_ && project->loadCaseNumber(scenario_) > 0)
        return scenario_;
    const int current = project->currentLoadCaseNumber();
    if (current < 1 || current > project->numLoadCases())
        return nullptr;
    return dynamic_cast<Scenario*>(project->loadCase(current));
}

} // namespace lo
