/*
 * Defines a persistent class with a number and an enabled flag, both tied to XML attributes
 * through member pointers in the class record.
 */
#include "kernelObj/SpatialValues.h"

#include "att/XmlAttrib.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(SpatialValues, Object)

SpatialValues::SpatialValues() = default;

SpatialValues::SpatialValues(PrototypeTag tag) : Object(tag) {}

SpatialValues::SpatialValues(const SpatialValues& other) : Object(other), isEnabled_(other.isEnabled_)
{
    // Parent's defaulted copy takes the owner link along; while that is set, setParent would
    // refuse to give the copy an owner of its own.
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

} // namespace clf
