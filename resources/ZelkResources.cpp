/*
 * Makes a Qt resource collection available through a static initialised on first call.
 */
#include "resources/ZelkResources.h"

#include <QtGlobal>

// Kept out of namespace clf, as Q_INIT_RESOURCE needs global scope.
void initZelkResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(zelk);
        return true;
    }();
    Q_UNUSED(registered)
}
