#include "dlo/Project.h"

#include "dlo/Zone.h"

#include "att/InternalAttrib.h"
#include "shape/area/ZoneLoadingFunction.h"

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

void Project::moveSolvePositions(double dx, double dy) noexcept
{
    ult::Project::moveSolvePositions(dx, dy);
    loadOrigin_ = geometry::Point(loadOrigin_.x() + dx, loadOrigin_.y() + dy, loadOrigin_.z());
    // The mid line is measured from the load origin; the frame's axes are
    // directions. Walked in place: nothing here may allocate.
    const Container<clf::Part>* list = parts();
    for (int i = 0; list && i < list->count(); ++i)
        if (const auto* zone = dynamic_cast<const Zone*>(list->at(i)))
            for (clf::ZoneLoadingFunction* function : zone->loadingFunctions())
                if (function)
                    function->moveBy(dx, dy);
}

} // namespace dlo
