/*
 * Applies a search step by setting the current project's scale factor before notifying its zones.
 */
#include "ult/ProjectViolator.h"

#include "ult/Project.h"

#include "eng/Zone.h"

namespace ult {

void ProjectViolator::apply()
{
    Project* project = Project::current();
    if (!project)
        return;
    project->setScaleFactor(scale_);
    project->forEachZone(&eng::Zone::scaleFactorChanged);
}

} // namespace ult
