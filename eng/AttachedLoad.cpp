#include "eng/AttachedLoad.h"

#include "att/XmlAttrib.h"
#include "eng/EngineHooks.h"
#include "eng/Zone.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS(AttachedLoad, Load)

namespace {

constexpr int attachedPressureDimension = 8;

} // namespace

AttachedLoad::~AttachedLoad() = default;

void AttachedLoad::declareAttributes()
{
    classRecord().attributes.xml.append(new clf::XmlAttributePointerDirect<AttachedLoad, Zone>(
        &AttachedLoad::affectedZone_, QStringLiteral("affectedZone")));
}

QString AttachedLoad::locationText() const
{
    return affectedZone_ ? affectedZone_->shortLabel() : QString();
}

QString AttachedLoad::valueText() const
{
    const clf::UnitTable& units = clf::UnitTable::instance();
    return units.formatUnitValue(fzDownward(), units.currentUnitId(attachedPressureDimension), 1.0, 'g', 6);
}

const clf::Object* AttachedLoad::thisObject() const
{
    if (affectedZone_)
        return affectedZone_;
    return this;
}

clf::Object* AttachedLoad::thisObject()
{
    if (affectedZone_)
        return affectedZone_;
    return this;
}

so::Base* AttachedLoad::sceneObject()
{
    if (!hasSceneObject() && keyField() != -2)
        createSceneObject();
    return Object::sceneObject();
}

void AttachedLoad::createSceneObject()
{
    if (hasSceneObject() || !clf::kernelHooks().sceneObjectsEnabled())
        return;
    setSceneObjectPointer(engineHooks().createAttachedLoadSceneObject(this));
}

QDomElement AttachedLoad::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    Q_UNUSED(useGivenElement)
    const QDomElement base = Load::writeXml(document, element, false);
    return level_.write(*this, document, base, classAttributes().xml, classRecord().enabled);
}

bool AttachedLoad::readXml(const QDomElement& start, bool reportUnrecognised)
{
    const QDomElement element = level_.read(start, classAttributes().xml, buildId());
    if (element.isNull())
        return false;
    const bool result = Load::readXml(element.firstChildElement(), reportUnrecognised);
    level_.readChildren(element);
    return result;
}

bool AttachedLoad::readAttributes()
{
    level_.apply(*this, classAttributes().xml);
    const bool result = Load::readAttributes();
    level_.readAttributesOfChildren();
    return result;
}

void AttachedLoad::applyPropertyOverrides()
{
    level_.applyOverrides(*this, classAttributes().xml);
    Load::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

} // namespace eng
