/*
 * Keeps one rename rule as given; rules for the same tag and old name compare equal even if new
 * name or mode differs.
 */
#include "kernelObj/AttributeRename.h"

namespace clf {

AttributeRename::AttributeRename(const QString& elementTag, const QString& oldName, const QString& newName,
                                 int mode)
    : elementTag_(elementTag), oldName_(oldName), newName_(newName), mode_(mode)
{
}

bool AttributeRename::operator==(const AttributeRename& other) const
{
    return elementTag_ == other.elementTag_ && oldName_ == other.oldName_;
}

} // namespace clf
