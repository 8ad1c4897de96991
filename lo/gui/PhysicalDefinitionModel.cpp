/*
 * Fills the objects list with the definitions of a project or a zone, and writes changes of a
 * zone's list back to it. root_ decides which container is read. fill goes from the container to
 * the list, and dataDropped goes the other way, making the zone hold what objects_ holds.
 */
#include "lo/gui/PhysicalDefinitionModel.h"

#include "clfbase/Exception.h"
#include "eng/PhysicalDefinition.h"
#include "kernelObj/Container.h"
#include "lo/PhysicalDefinition.h"
#include "lo/Project.h"
#include "lo/Zone.h"

#include <QPixmap>

namespace lo {

namespace {

bool isReadOnly(const eng::PhysicalDefinition* definition)
{
    const auto* layered = dynamic_cast<const PhysicalDefinition*>(definition);
    return layered && layered->isReadOnly();
}

} // namespace

PhysicalDefinitionModel::PhysicalDefinitionModel(clf::Object* root)
    : clv::ObjectsModel(root)
{
}

// Editable definitions come first, then read-only ones, each group in container order: A
// (read-only), B, C (read-only), D gives B, D, A, C. A null container gives an empty list.
QList<eng::PhysicalDefinition*> PhysicalDefinitionModel::definitionsOfType(
    const BaseContainer<eng::PhysicalDefinition>* definitions, const clf::Type& type)
{
    QList<eng::PhysicalDefinition*> editable;
    QList<eng::PhysicalDefinition*> readOnly;
    // The root type, or one without type information, switches the filter off.
    const bool every = type == clf::Type::root() || !type.typeInfo();
    for (int i = 0; definitions && i < definitions->count(); ++i) {
        eng::PhysicalDefinition* definition = definitions->at(i);
        if (!definition || (!every && !definition->isA(type)))
            continue;
        (isReadOnly(definition) ? readOnly : editable).append(definition);
    }
    return editable + readOnly;
}

QList<eng::PhysicalDefinition*> PhysicalDefinitionModel::definitions() const
{
    const Container<eng::PhysicalDefinition>* container = nullptr;
    if (auto* project = dynamic_cast<Project*>(root_))
        container = project->defaultPhysicalDefinitions();
    else if (auto* zone = dynamic_cast<Zone*>(root_))
        container = zone->physicalDefinitions();
    else
        throw clf::Exception("_parentPart must be either Zone or Project");
    return definitionsOfType(container, clf::Type::root());
}

void PhysicalDefinitionModel::fill()
{
    clear();
    if (!root_)
        return;
    QPoint position(0, 0);
    for (eng::PhysicalDefinition* definition : definitions()) {
        // Skipped definitions do not advance the position, so the icons follow each other without
        // gaps.
        if (!definition->isA(type_))
            continue;
        addObject(definition, position, QPixmap::fromImage(definition->iconImage()));
        position = nextPosition(position);
    }
}

// Works for a zone only; under a project a drop changes nothing here.
void PhysicalDefinitionModel::dataDropped()
{
    auto* zone = dynamic_cast<Zone*>(root_);
    if (!zone)
        return;
    Container<eng::PhysicalDefinition>* held = zone->physicalDefinitions();
    if (!held)
        return;
    for (clf::Object* object : objects_)
        if (auto* definition = dynamic_cast<eng::PhysicalDefinition*>(object))
            if (held->indexOf(definition) < 0)
                zone->addPhysicalDefinition(definition);
    // Removing shrinks the container: the next one moves into place i.
    for (int i = 0; i < held->count();) {
        eng::PhysicalDefinition* definition = held->at(i);
        // Comparing counts tells whether the removal took place. With A, B, C held and A, C
        // listed, B goes at i = 1, C moves to 1 and is looked at next. Each pass either shrinks
        // the container or advances i, so the loop ends.
        const int count = held->count();
        if (definition && !objects_.contains(definition))
            zone->removePhysicalDefinition(definition);
        // Kept, or refused by the zone: the next one.
        if (held->count() == count)
            ++i;
    }
}

} // namespace lo
