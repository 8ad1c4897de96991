#pragma once

#include <QPointF>
#include <QVector>

namespace clv {

// The symbol of a snap kind (2 point, 4 line, 8 perpendicular, 16 grid,
// 32 intersection) as vertices in normalised screen units and segments as
// pairs of vertex indices; any other kind has no symbol.
struct SnapMarkerSymbol {
    QVector<QPointF> vertices;
    QVector<int> segments;

    static SnapMarkerSymbol ofKind(int kind);
    static constexpr double halfSize = 0.008;
};

} // namespace clv
