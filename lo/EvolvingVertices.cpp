/*
 * Holds two process-wide maps keyed by exact position and turns the points that could not move
 * into message texts. Each map is built on first use and handed out by reference, so a change by
 * one caller is seen by the others. Coordinates get the drawing offset added before they become
 * text.
 */
#include "lo/EvolvingVertices.h"

#include "clfbase/String.h"
#include "kernelObj/DrawingOffset.h"

#include <QLocale>
#include <QString>

namespace lo {

bool lessByPosition(const geometry::Point& a, const geometry::Point& b)
{
    if (a.x() != b.x())
        return a.x() < b.x();
    if (a.y() != b.y())
        return a.y() < b.y();
    return a.z() < b.z();
}

EvolvingVertexMap& evolvingVertices()
{
    static EvolvingVertexMap vertices;
    return vertices;
}

NotEvolvedMap& notEvolvedPoints()
{
    static NotEvolvedMap points;
    return points;
}

QString drawingXText(double x)
{
    return clf::exactNumber(x + clf::DrawingOffset::x(), QLocale::c());
}

QString drawingYText(double y)
{
    return clf::exactNumber(y + clf::DrawingOffset::y(), QLocale::c());
}

QStringList notEvolvedStretches()
{
    const NotEvolvedMap& points = notEvolvedPoints();
    QStringList texts;
    for (const auto& entry : points) {
        if (points.find(entry.second) == points.end())
            continue;
        const bool ordered = lessByPosition(entry.first, entry.second);
        const geometry::Point& low = ordered ? entry.first : entry.second;
        const geometry::Point& high = ordered ? entry.second : entry.first;
        const QString text = QStringLiteral("(%1, %2)-(%3, %4)")
                                 .arg(drawingXText(low.x()), drawingYText(low.y()), drawingXText(high.x()),
                                      drawingYText(high.y()));
        // A stretch stored both ways, (0, 0) to (1, 0) and back, gives "(0, 0)-(1, 0)" twice when
        // the offset is zero; the second is dropped here.
        if (!texts.contains(text))
            texts << text;
    }
    return texts;
}

} // namespace lo
