#include "dlo/Project.h"

#include "dlo/Zone.h"

#include "att/InternalAttrib.h"

// Qualified, so that the registration names dlo::Project::buildId.
CLF_DEFINE_OBJECT_CLASS(dlo::Project, lo::Project)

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

QDomElement Project::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = lo::Project::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Project::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return lo::Project::readXml(start, reportUnrecognised);
    const bool result = lo::Project::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Project::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = lo::Project::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Project::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    lo::Project::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace dlo
