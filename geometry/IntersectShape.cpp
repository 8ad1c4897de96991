/*
 * Splits a layer name at "__" and lets its tokens set the shape's switches: "WALL__NO_INTERSECT"
 * takes the shape out of the intersection search.
 */
#include "geometry/IntersectShape.h"

namespace geometry {

IntersectShape::~IntersectShape() = default;

void IntersectShape::setLayer(const QString& name)
{
    layer_ = name;
    layerTokens_ = name.split(QStringLiteral("__"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    const auto takeFlag = [this](const QString& flag) {
        bool found = false;
        for (const QString& token : layerTokens_)
            found = found || token.compare(flag, Qt::CaseInsensitive) == 0;
        if (found)
            layerTokens_.removeAll(flag);
        return found;
    };
    // The flags only switch off: a later name without them does not switch anything on again.
    if (takeFlag(QStringLiteral("DISABLE_2D")))
        twoD_ = false;
    if (takeFlag(QStringLiteral("NO_INTERSECT")))
        intersects_ = false;
}

} // namespace geometry
