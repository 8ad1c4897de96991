/*
 * Registers a linked-in Qt resource collection when its function is first called.
 */
#include "resources/IconResources.h"

#include <QtGlobal>

// Must not move into a namespace, where Q_INIT_RESOURCE does not work.
void initIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered)
}
