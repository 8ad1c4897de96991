/*
 * Builds an explorer column without a unit; an empty sort key stays empty.
 */
#include "att/ExplorerAttrib.h"

namespace clf {

ExplorerAttrib::ExplorerAttrib(const QString& caption, const QString& sortKey, int valueKind)
    : InterfaceAttrib(caption, valueKind, -1)
{
    sortKey_ = sortKey;
}

} // namespace clf
