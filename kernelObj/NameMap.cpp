/*
 * Wraps a hash whose lookups fall back to the key itself; the flag set at construction decides
 * whether insert() and value() lower-case their text.
 */
#include "kernelObj/NameMap.h"

namespace clf {

NameMap::NameMap(bool caseSensitive)
    : caseSensitive_(caseSensitive)
{
}

void NameMap::insert(const QString& key, const QString& value)
{
    if (caseSensitive_)
        map_.insert(key, value);
    else
        map_.insert(key.toLower(), value.toLower());
}

QString NameMap::value(const QString& key) const
{
    const QString k = caseSensitive_ ? key : key.toLower();
    return map_.value(k, k);
}

} // namespace clf
