/*
 * Finds an XML attribute descriptor by walking the list in order, passing over null entries and
 * comparing names as QString.
 */
#include "att/XmlAttributes.h"

#include "att/XmlAttrib.h"

namespace clf {

XmlAttrib* XmlAttributes::find(const QString& name, const QString& ownerClassName) const
{
    if (!ownerClassName.isEmpty())
        return nullptr;
    for (XmlAttrib* descriptor : items_)
        if (descriptor && descriptor->name().toQString() == name)
            return descriptor;
    return nullptr;
}

} // namespace clf
