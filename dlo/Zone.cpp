#include "dlo/Zone.h"

// Qualified, so that the registration names dlo::Zone::buildId.
CLF_DEFINE_OBJECT_CLASS(dlo::Zone, lo::Zone)

namespace dlo {

Zone::Zone(eng::PhysicalDefinition* definition)
    : lo::Zone(definition)
{
}

Zone::Zone(clf::PrototypeTag tag)
    : lo::Zone(tag)
{
}

Zone::~Zone() = default;

void Zone::declareAttributes() {}

QDomElement Zone::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = lo::Zone::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Zone::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = lo::Zone::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Zone::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = lo::Zone::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Zone::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    lo::Zone::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace dlo
