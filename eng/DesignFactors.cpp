#include "eng/DesignFactors.h"

#include "att/XmlAttrib.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(DesignFactors, clf::Object)

DesignFactors::DesignFactors() = default;

DesignFactors::DesignFactors(clf::PrototypeTag tag) : Object(tag) {}

DesignFactors::~DesignFactors() = default;

void DesignFactors::declareAttributes()
{
    // No defaults: every element carries all six.
    const struct {
        double DesignFactors::*member;
        const char* name;
    } factors[] = {
        {&DesignFactors::favourablePermanent_, "favourable permanent"},
        {&DesignFactors::favourableVariable_, "favourable variable"},
        {&DesignFactors::favourableAccidental_, "favourable accidental"},
        {&DesignFactors::unfavourablePermanent_, "unfavourable permanent"},
        {&DesignFactors::unfavourableVariable_, "unfavourable variable"},
        {&DesignFactors::unfavourableAccidental_, "unfavourable accidental"},
    };
    for (const auto& factor : factors)
        classRecord().attributes.xml.append(
            new clf::XmlAttributeDirect<DesignFactors, double>(factor.member, QString::fromLatin1(factor.name)));
}

QDomElement DesignFactors::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Object::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool DesignFactors::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Object::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool DesignFactors::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Object::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void DesignFactors::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Object::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
