/*
 * Connects SpatialValues to the object framework's attribute and XML handling. Each step is split
 * between level_, which handles this class's own attributes and children, and Object, which
 * handles the base's. Writing starts with the base, while reading and applying start with this
 * class and end with its children.
 */
#include "obj/SpatialValues.h"

#include "att/XmlAttrib.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(SpatialValues, Object)

SpatialValues::SpatialValues() = default;

SpatialValues::SpatialValues(PrototypeTag tag) : Object(tag) {}

// level_ is not in the list, so the copy starts with a new ClassLevel and takes over nothing from
// the other's.
SpatialValues::SpatialValues(const SpatialValues& other) : Object(other), isEnabled_(other.isEnabled_)
{
    clearParent();
}

SpatialValues::~SpatialValues() = default;

void SpatialValues::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new XmlAttributeDirect<SpatialValues, double>(&SpatialValues::test_, QStringLiteral("test")));
    // Written only when off; a file without it leaves the values in use.
    auto* enabled = new XmlAttributeDirect<SpatialValues, bool>(&SpatialValues::isEnabled_,
                                                                QStringLiteral("isEnabled"));
    enabled->setDefaultVariant(Variant(true));
    sets.xml.append(enabled);
}

QDomElement SpatialValues::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Object::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool SpatialValues::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    // Without an element for this class the base is not read either.
    if (element.isNull())
        return false;
    // The base's data is expected in the first child element. The result tells of the base's
    // reading alone, not of the children's.
    const bool result = Object::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool SpatialValues::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Object::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void SpatialValues::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Object::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace clf
