/*
 * Looks up an explorer column by its exact, case-sensitive name; the first match wins and null
 * entries are skipped.
 */
#include "att/ExplorerAttributes.h"

#include "att/ExplorerAttrib.h"

namespace clf {

ExplorerAttrib* ExplorerAttributes::find(const QString& name) const
{
    for (ExplorerAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            return descriptor;
    return nullptr;
}

} // namespace clf
