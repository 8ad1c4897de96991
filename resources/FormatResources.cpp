/*
 * Registers a Qt resource collection, using a static's initialiser as the once-only guard.
 */
#include "resources/FormatResources.h"

#include <QtGlobal>

// Stays at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
void initFormatResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(format);
        return true;
    }();
    Q_UNUSED(registered)
}
