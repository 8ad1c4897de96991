#include "eng/Project.h"

#include "att/XmlAttrib.h"
#include "eng/LoadInfo.h"
#include "eng/PhysicalDefinition.h"
#include "kernel/Application.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(Project, clf::Project)

Project::Project()
    : defaultDefinitions_(new Container<PhysicalDefinition>(this, "defaultPhysicalDefinitions", false)),
      loadInfos_(new Container<LoadInfo>(this, "LoadInfos", false))
{
    // The framework level keeps its own containers; this level writes its own.
    level_.containers().append(defaultDefinitions_);
    level_.containers().append(loadInfos_);
}

void Project::declareAttributes()
{
    clf::AttributeSets& sets = classAttributes();
    const auto counter = [&sets](unsigned int Project::*member, const char* name) {
        auto* attribute = new clf::XmlAttributeDirect<Project, unsigned int>(member, QLatin1String(name));
        attribute->setDefaultVariant(clf::Variant(0u));
        sets.xml.append(attribute);
    };
    counter(&Project::vertexCounter_, "vertexCounter");
    counter(&Project::boundaryCounter_, "boundaryCounter");
    counter(&Project::solidCounter_, "solidCounter");
}

Project::Project(clf::PrototypeTag tag) : clf::Project(tag) {}

Project::~Project()
{
    if (!loadInfos_)
        return;
    level_.containers().clear();
    loadInfos_->deleteAll();
    delete loadInfos_;
    loadInfos_ = nullptr;
    // The zones (parts) go with the framework level, after the definitions;
    // a zone only refers to its definitions.
    defaultDefinitions_->deleteAll();
    delete defaultDefinitions_;
    defaultDefinitions_ = nullptr;
}

Project* Project::current()
{
    if (!clf::Application::exists())
        return nullptr;
    return dynamic_cast<Project*>(clf::Application::instance()->currentProject());
}

bool Project::isEvolving(const clf::Project* project)
{
    const auto* engine = dynamic_cast<const Project*>(project);
    return engine && engine->isEvolving();
}

QDomElement Project::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = clf::Project::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Project::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    // A file of the framework alone still reads.
    if (element.isNull())
        return clf::Project::readXml(start, reportUnrecognised);
    const bool result = clf::Project::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Project::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = clf::Project::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Project::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    clf::Project::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

bool Project::prepareWriteAll()
{
    bool ok = clf::Project::prepareWriteAll();
    for (clf::XmlIO* container : level_.containers())
        ok = container->prepareWriteAll() && ok;
    return ok;
}

void Project::prepareReadAll()
{
    clf::Project::prepareReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->prepareRead();
}

void Project::initAfterReadAll()
{
    clf::Project::initAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->initAfterReadAll();
}

void Project::finishAfterReadAll()
{
    clf::Project::finishAfterReadAll();
    for (clf::XmlIO* container : level_.containers())
        container->finishAfterReadAll();
}

} // namespace eng
