#include "eng/PhysicalDefinitionSpacer.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PhysicalDefinitionSpacer, PhysicalDefinition)

QDomElement PhysicalDefinitionSpacer::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = PhysicalDefinition::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool PhysicalDefinitionSpacer::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = PhysicalDefinition::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool PhysicalDefinitionSpacer::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = PhysicalDefinition::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void PhysicalDefinitionSpacer::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    PhysicalDefinition::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
