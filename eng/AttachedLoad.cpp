/*
 * Ties a load to the zone it acts on: the zone supplies the location text, takes the load's place
 * in thisObject and is registered as an XML pointer attribute. The scene object is made on demand
 * through the engine hooks.
 */
#include "eng/AttachedLoad.h"

#include "att/XmlAttrib.h"
#include "eng/EngineHooks.h"
#include "eng/Zone.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/UnitTable.h"

namespace eng {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(AttachedLoad, Load)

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
    // Without a zone the load stands for itself, so the result is never null.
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
    // The qualified call reaches the base version; a plain one would recurse without end.
    return Object::sceneObject();
}

void AttachedLoad::createSceneObject()
{
    // Guards direct calls too: an existing scene object is not replaced, and none is made while
    // scene objects are disabled.
    if (hasSceneObject() || !clf::kernelHooks().sceneObjectsEnabled())
        return;
    setSceneObjectPointer(engineHooks().createAttachedLoadSceneObject(this));
}

} // namespace eng
