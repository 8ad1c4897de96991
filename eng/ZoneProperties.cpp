#include "eng/ZoneProperties.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "eng/PhysicalDefinition.h"
#include "kernelObj/Numeric.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(ZoneProperties, clf::Object)

ZoneProperties::ZoneProperties() = default;

ZoneProperties::ZoneProperties(clf::PrototypeTag tag) : Object(tag), resolution_(0.0, 0.0, 0.0) {}

void ZoneProperties::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    auto* definition = new clf::PEAttributePointerReadOnly<ZoneProperties, PhysicalDefinition>(
        &ZoneProperties::physicalDefinition, QStringLiteral("PhysicalDefinition"),
        QStringLiteral("PhysicalDefinition..."), QString());
    definition->setShowAsItem(true);
    definition->setHasChildren(true);
    sets.pe.append(definition);
    sets.pe.append(new clf::PEAttribute<ZoneProperties, int>(
        &ZoneProperties::supportCode, &ZoneProperties::setSupportCode, QStringLiteral("Support"),
        QStringLiteral("Support"),
        QStringLiteral("Defines the type of support given to this Boundary. For external Boundaries this may be "
                       "'Fixed', 'Free' or 'Symmetry'.")));
    const struct {
        const char* name;
        double (ZoneProperties::*getter)() const;
        void (ZoneProperties::*setter)(const double&);
        const char* help;
    } components[] = {
        {"Resolution: x", &ZoneProperties::resolutionX, &ZoneProperties::setResolutionX,
         "Nodal resolution in the x-direction"},
        {"Resolution: y", &ZoneProperties::resolutionY, &ZoneProperties::setResolutionY,
         "Nodal resolution in the y-direction"},
        {"Resolution: z", &ZoneProperties::resolutionZ, &ZoneProperties::setResolutionZ,
         "Nodal resolution in the z-direction"},
    };
    for (const auto& entry : components)
        sets.pe.append(new clf::PEAttribute<ZoneProperties, double>(
            entry.getter, entry.setter, QString::fromLatin1(entry.name), QString::fromLatin1(entry.name),
            QString::fromLatin1(entry.help)));
}

void ZoneProperties::setResolution(const geometry::Vector& resolution)
{
    resolution_ = geometry::Vector(clf::roundToDecimals(resolution.x(), 10), clf::roundToDecimals(resolution.y(), 10),
                                   clf::roundToDecimals(resolution.z(), 10));
}

QDomElement ZoneProperties::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Object::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool ZoneProperties::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Object::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool ZoneProperties::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Object::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void ZoneProperties::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Object::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
