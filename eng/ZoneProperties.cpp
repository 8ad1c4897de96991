/*
 * Registers the rows the property editor shows for a zone builder's defaults and stores the
 * resolution in rounded form. The rows reach the object through pointers to its getters and
 * setters, so an edit of one resolution component goes straight to that component and bypasses the
 * rounding in setResolution.
 */
#include "eng/ZoneProperties.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "clfbase/Numeric.h"
#include "eng/PhysicalDefinition.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(ZoneProperties, clf::Object)

ZoneProperties::ZoneProperties() = default;

// Overrides the in-class resolution of (1, 1, 1); the definition stays null and the support code
// 0.
ZoneProperties::ZoneProperties(clf::PrototypeTag tag) : Object(tag), resolution_(0.0, 0.0, 0.0) {}

void ZoneProperties::declareAttributes()
{
    // The sets belong to the class record, so the rows appended here serve every object of the
    // class.
    clf::AttributeSets& sets = classRecord().attributes;
    // Takes a getter and no setter: the row shows the definition but cannot replace it.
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
    // The member pointers let one loop build the three rows; each setter must keep its const
    // double& parameter to fit the table.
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

// Rounds each component on its own, so 0.12345678916 is stored as 0.1234567892.
void ZoneProperties::setResolution(const geometry::Vector& resolution)
{
    resolution_ = geometry::Vector(clf::roundToDecimals(resolution.x(), 10), clf::roundToDecimals(resolution.y(), 10),
                                   clf::roundToDecimals(resolution.z(), 10));
}

} // namespace eng
