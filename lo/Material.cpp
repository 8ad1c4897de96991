#include "lo/Material.h"

#include "lo/PhysicalDefinition.h"

#include "att/XmlAttrib.h"

// Qualified, so that the registration names lo::Material::buildId.
CLF_DEFINE_OBJECT_CLASS(lo::Material, ult::Material)

namespace lo {

Material::Material() = default;

Material::Material(clf::PrototypeTag tag)
    : ult::Material(tag)
{
}

Material::~Material() = default;

void Material::declareAttributes()
{
    classAttributes().xml.append(new clf::XmlAttributePointerDirect<Material, PhysicalDefinition>(
        &Material::physicalDefinition_, QStringLiteral("physicalDefinition")));
}

const QStringList& Material::csvHeader()
{
    static const QStringList header{QStringLiteral("Name"), QStringLiteral("Type")};
    return header;
}

QStringList Material::csvFields(QStringList& lines, bool newType) const
{
    Q_UNUSED(lines)
    Q_UNUSED(newType)
    return QStringList();
}

int Material::readCsvFields(const QStringList& fields, const QStringList& header)
{
    Q_UNUSED(fields)
    Q_UNUSED(header)
    return 1;
}

const clf::Object* Material::thisObject() const { return physicalDefinition_; }

clf::Object* Material::thisObject() { return physicalDefinition_; }

bool Material::isLocked() const { return physicalDefinition_ && physicalDefinition_->isLocked(); }

QDomElement Material::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    if (!isClassEnabled())
        return QDomElement();
    const QDomElement base = ult::Material::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool Material::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = ult::Material::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool Material::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = ult::Material::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void Material::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    ult::Material::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace lo
