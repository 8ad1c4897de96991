/*
 * Gathers the descriptors of one class level that are not hidden; in the append functions a
 * dynamic one must also pass its filter for the object and bring a name new to the list.
 */
#include "kernelObj/ObjectClass.h"

#include "att/ExplorerAttrib.h"
#include "att/PEAttrib.h"

namespace clf {

void appendLevelPeAttributes(const Object& object, const AttributeSets& sets, PEAttributes& list)
{
    for (PEAttrib* descriptor : sets.pe)
        if (!descriptor->isHidden())
            list.append(descriptor);
    PEAttributes dynamic;
    object.dynamicPeAttributes(dynamic);
    // The virtual call fetches the dynamic descriptors of every level, and does so again at each
    // level; the name test stops the repeats.
    for (PEAttrib* descriptor : dynamic)
        if (!descriptor->isHidden() && descriptor->filter(&object) && !list.find(descriptor->name().toQString()))
            list.append(descriptor);
}

void appendLevelExplorerAttributes(const Object& object, const AttributeSets& sets, ExplorerAttributes& list)
{
    for (ExplorerAttrib* descriptor : sets.explorer)
        if (!descriptor->isHidden())
            list.append(descriptor);
    ExplorerAttributes dynamic;
    object.dynamicExplorerAttributes(dynamic);
    for (ExplorerAttrib* descriptor : dynamic)
        if (!descriptor->isHidden() && descriptor->filter(&object) && !list.find(descriptor->name().toQString()))
            list.append(descriptor);
}

PEAttributes* visibleLevelPeAttributes(const AttributeSets& sets)
{
    auto* list = new PEAttributes;
    // No object is at hand, so the filters are not asked; the caller owns the list.
    for (const PEAttributes* set : {&sets.pe, &sets.dynamicPe})
        for (PEAttrib* descriptor : *set)
            if (!descriptor->isHidden())
                list->append(descriptor);
    return list;
}

} // namespace clf
