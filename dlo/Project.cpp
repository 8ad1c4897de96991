#include "dlo/Project.h"

#include "dlo/Zone.h"

#include "att/InternalAttrib.h"

CLF_DEFINE_OBJECT_CLASS(dlo::Project, lo::Project)
CLF_DEFINE_LEVEL_WRITE(dlo::Project, lo::Project)
CLF_DEFINE_LEVEL_READ_OR_BASE(dlo::Project, lo::Project)
CLF_DEFINE_LEVEL_READ_ATTRIBUTES(dlo::Project, lo::Project)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(dlo::Project, lo::Project)

namespace dlo {

Project::Project(int problemType)
    : lo::Project(problemType)
{
}

Project::Project(clf::PrototypeTag tag)
    : lo::Project(tag)
{
}

// The work row belongs to the matrix of this project's solves.
Project::~Project() { Zone::setWorkRow(nullptr); }

void Project::declareAttributes()
{
    classAttributes().internal.append(new clf::InternalAttribute<Project, clf::String>(
        [](Project& project) { return project.solveTypeText(); },
        [](Project& project, const clf::String& text) { project.solveTypeAttrib(text); },
        ult::Project::tr("Change solve type")));
}

} // namespace dlo
