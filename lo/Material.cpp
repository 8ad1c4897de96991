/*
 * Keeps a material tied to its physical definition: the back pointer the definition sets answers
 * both which object the material stands for and whether it is locked, and it is declared as an XML
 * attribute.
 */
#include "lo/Material.h"

#include "lo/PhysicalDefinition.h"

#include "att/XmlAttrib.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(lo::Material, ult::Material)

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

// This level has no fields to offer: the result is empty and lines stays untouched.
QStringList Material::csvFields(QStringList& lines, bool newType) const
{
    Q_UNUSED(lines)
    Q_UNUSED(newType)
    return QStringList();
}

// Reports every row as accepted and stores none of its fields.
int Material::readCsvFields(const QStringList& fields, const QStringList& header)
{
    Q_UNUSED(fields)
    Q_UNUSED(header)
    return 1;
}

const clf::Object* Material::thisObject() const { return physicalDefinition_; }

clf::Object* Material::thisObject() { return physicalDefinition_; }

// A material without a definition counts as unlocked.
bool Material::isLocked() const { return physicalDefinition_ && physicalDefinition_->isLocked(); }

} // namespace lo
