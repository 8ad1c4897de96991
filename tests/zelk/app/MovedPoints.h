#pragma once

#include <QRegularExpression>
#include <QString>

#include <functional>

namespace zelktest {

// A project file's text with every point moved by (dx, dy, dz), each moved
// coordinate written by `written` (a coordinate the file leaves out is 0).
inline QString movedPointsText(const QString& text, double dx, double dy, double dz,
                               const std::function<QString(double)>& written)
{
    const QRegularExpression point(QStringLiteral("<clf_Point ([^>]*)/>"));
    const QRegularExpression coordinate(QStringLiteral(" ([xyz])=\"([^\"]*)\""));
    QString moved;
    int from = 0;
    for (auto match = point.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        QString attributes = found.captured(1);
        double xyz[3] = {0.0, 0.0, 0.0};
        for (auto value = coordinate.globalMatch(attributes); value.hasNext();) {
            const QRegularExpressionMatch pair = value.next();
            xyz[pair.captured(1).at(0).unicode() - 'x'] = pair.captured(2).toDouble();
        }
        attributes.remove(coordinate);
        moved += text.mid(from, found.capturedStart() - from) +
                 QStringLiteral("<clf_Point %1 x=\"%2\" y=\"%3\" z=\"%4\"/>")
                     .arg(attributes.trimmed(), written(xyz[0] + dx), written(xyz[1] + dy), written(xyz[2] + dz));
        from = found.capturedEnd();
    }
    return moved + text.mid(from);
}

} // namespace zelktest
