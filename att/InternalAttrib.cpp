/*
 * Builds internal attributes as interface attributes that carry no unit.
 */
#include "att/InternalAttrib.h"

namespace clf {

InternalAttrib::InternalAttrib(const QString& name, int valueKind)
    : InterfaceAttrib(name, valueKind, -1)
{
}

} // namespace clf
