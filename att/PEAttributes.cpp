/*
 * Searches, hides and orders property-editor descriptors by walking the stored pointers; find
 * stops at the first match, while hide goes on through duplicates.
 */
#include "att/PEAttributes.h"

#include "att/PEAttrib.h"

#include <algorithm>

namespace clf {

PEAttrib* PEAttributes::find(const QString& name) const
{
    for (PEAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            return descriptor;
    return nullptr;
}

void PEAttributes::hide(const QString& name)
{
    for (PEAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            descriptor->setHidden(true);
}

void PEAttributes::sort()
{
    // Keys differing only in case, such as "b1" and "B1", tie and keep their order.
    std::stable_sort(items_.begin(), items_.end(), [](const PEAttrib* a, const PEAttrib* b) {
        return a->sortKey().toUpper() < b->sortKey().toUpper();
    });
}

} // namespace clf
