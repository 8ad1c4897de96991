/*
 * Draws a solid's plan outline in two passes over its vertices: one measures their box, the next
 * places them in it. Positions come back in vertex order as fractions of the image, y upwards, and
 * stay empty whenever the returned image is null.
 */
#include "dlo/OutlineRenderer.h"

#include "dlo/Solid.h"

#include "clfbase/Color.h"
#include "shape/Point.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace dlo {

QImage OutlineRenderer::render(const Solid& solid, int width, int height, std::vector<QPointF>& positions)
{
    positions.clear();
    const int n = solid.numPoints();
    if (n < 3 || width <= 0 || height <= 0)
        return QImage();
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i = 0; i < n; ++i) {
        const clf::Point* vertex = solid.point(i);
        if (!vertex)
            return QImage();
        minX = std::min(minX, vertex->x());
        maxX = std::max(maxX, vertex->x());
        minY = std::min(minY, vertex->y());
        maxY = std::max(maxY, vertex->y());
    }
    // One scale for both directions, so the outline keeps its shape.
    const double extent = std::max(maxX - minX, maxY - minY) * 1.1;
    // Vertices all at one place give zero here, which the placing below would divide by.
    if (!(extent > 0.0))
        return QImage();
    const double centreX = (minX + maxX) / 2.0;
    const double centreY = (minY + maxY) / 2.0;
    QPolygonF outline;
    for (int i = 0; i < n; ++i) {
        const clf::Point* vertex = solid.point(i);
        // The box's centre lands on 0.5. A box 10 wide and less high has extent 11, so its left
        // edge falls at 0.5 - 5/11, about 0.045.
        const QPointF place(0.5 + (vertex->x() - centreX) / extent, 0.5 + (vertex->y() - centreY) / extent);
        positions.push_back(place);
        // Image rows count downwards, so only the drawn point has its y flipped.
        outline << QPointF(place.x() * width, (1.0 - place.y()) * height);
    }
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) {
        positions.clear();
        return image;
    }
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor fill(235, 235, 235);
    if (solid.colorCount(0) > 0) {
        const clf::Color* first = const_cast<Solid&>(solid).colorsBegin(0).front();
        if (first)
            fill = QColor(first->red(), first->green(), first->blue());
    }
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.drawPolygon(outline);
    return image;
}

} // namespace dlo
