/*
 * Draws a scenario's plan into a PNG file. Faces and lines are first gathered in model coordinates
 * while a common bounding box grows around them; one scale and one offset then fit that box into
 * the image. Areas are painted before strokes, so the lines stay on top. The result is false for a
 * size that is not positive, for nothing to draw, and when the image cannot be made or saved.
 */
#include "lo/PlanPicture.h"

#include "lo/Scenario.h"

#include "eng/PhysicalDefinition.h"
#include "eng/Zone.h"
#include "ult/Project.h"

#include "clfbase/Color.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lo {

namespace {

// The first colour of a colour list (a solid's takes its zone's); invalid when the list is empty.
QColor colourOf(clf::Shape& shape, int list)
{
    // The count is asked first because front needs at least one entry.
    if (shape.colorCount(list) <= 0)
        return QColor();
    const clf::Color* first = shape.colorsBegin(list).front();
    return first ? QColor(first->red(), first->green(), first->blue(), first->alpha()) : QColor();
}

bool finitePoint(const clf::Point* point)
{
    // A single infinite or NaN coordinate could spoil the bounding box, and with it the scale of
    // the whole picture.
    return point && std::isfinite(point->x()) && std::isfinite(point->y());
}

} // namespace

bool PlanPicture::save(Scenario& scenario, const QString& file, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    struct Area {
        QPolygonF outline;
        QColor colour;
    };
    struct Stroke {
        QPointF from, to;
        QColor colour;
    };
    std::vector<Area> areas;
    std::vector<Stroke> strokes;
    // The bounds start inverted, so the first point sets all four.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const auto grow = [&](const QPointF& point) {
        minX = std::min(minX, point.x());
        minY = std::min(minY, point.y());
        maxX = std::max(maxX, point.x());
        maxY = std::max(maxY, point.y());
    };
    // The slab's regions under the mechanism's solids (a run without a
    // window makes no solids).
    std::vector<std::pair<clf::Facet*, QColor>> faces;
    const ult::Project* project = ult::Project::current();
    const Container<clf::Part>* parts = project ? project->parts() : nullptr;
    for (int i = 0; parts && i < parts->count(); ++i) {
        auto* zone = dynamic_cast<eng::Zone*>(parts->at(i));
        if (!zone || !zone->isSolid() || !zone->facets())
            continue;
        const auto* definitions = static_cast<const eng::Zone*>(zone)->physicalDefinitions();
        const eng::PhysicalDefinition* definition =
            definitions && definitions->count() > 0 ? definitions->at(0) : nullptr;
        const clf::Color* colour = definition ? definition->color() : nullptr;
        // Only the first definition gives the colour, and its alpha is left out, so regions are
        // opaque. Without a colour the fill stays invalid and becomes light grey below.
        const QColor fill = colour ? QColor(colour->red(), colour->green(), colour->blue()) : QColor();
        for (int k = 0; k < zone->facets()->count(); ++k)
            if (auto* facet = dynamic_cast<clf::Facet*>(zone->facets()->at(k)))
                faces.emplace_back(facet, fill);
    }
    const Container<clf::Shape>* solids = scenario.solids();
    // Appended after the regions because painting follows the order of the list. Solids keep their
    // alpha.
    for (int i = 0; solids && i < solids->count(); ++i)
        if (auto* facet = dynamic_cast<clf::Facet*>(solids->at(i)))
            faces.emplace_back(facet, colourOf(*facet, 0));
    for (const auto& [facet, fill] : faces) {
        if (facet->numPoints() < 3)
            continue;
        Area area{QPolygonF(), fill};
        for (int k = 0; k < facet->numPoints(); ++k)
            if (const clf::Point* point = facet->point(k); finitePoint(point))
                area.outline << QPointF(point->x(), point->y());
        // Counted again, since unusable points were left out: a facet of four points with two of
        // them not finite has no area to draw.
        if (area.outline.size() < 3)
            continue;
        // Only accepted outlines widen the box, so a skipped facet does not shrink the picture.
        for (const QPointF& point : area.outline)
            grow(point);
        if (!area.colour.isValid())
            area.colour = QColor(235, 235, 235);
        areas.push_back(area);
    }
    const Container<clf::Shape>* lines = scenario.lines();
    for (int i = 0; lines && i < lines->count(); ++i) {
        auto* line = dynamic_cast<clf::Line*>(lines->at(i));
        if (!line)
            continue;
        // Starts as see-through white, which the test below skips, so a text that sets nothing
        // leaves the line out.
        clf::Color shown(255, 255, 255, 0);
        shown.fromText(line->displayColorText().toQString());
        const QColor colour(shown.red(), shown.green(), shown.blue(), shown.alpha());
        // White or see-through stands for a line the mechanism does not use.
        if (!colour.isValid() || colour.alpha() == 0 || colour == QColor(Qt::white))
            continue;
        const clf::Point* from = line->firstPoint();
        const clf::Point* to = line->lastPoint();
        if (!finitePoint(from) || !finitePoint(to))
            continue;
        strokes.push_back({QPointF(from->x(), from->y()), QPointF(to->x(), to->y()), colour});
        grow(strokes.back().from);
        grow(strokes.back().to);
    }
    // Has to come before the scaling: with nothing gathered the bounds are still inverted.
    if (areas.empty() && strokes.empty())
        return false;

    // An image of 800 by 600 gets a margin of 30 on each side, leaving 740 by 540.
    const double margin = 0.05 * std::min(width, height);
    // A plan without extent in one direction, such as a single upright line, would divide by zero;
    // the floor makes that ratio huge, so the other direction decides.
    const double spanX = std::max(maxX - minX, 1e-9);
    const double spanY = std::max(maxY - minY, 1e-9);
    // The smaller ratio serves both directions and keeps the proportions: a plan of 10 by 5 in
    // that image gives 74 and 108, so 74.
    const double scale = std::min((width - 2 * margin) / spanX, (height - 2 * margin) / spanY);
    // The negated comparison also catches NaN.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;
    // Centres the plan: in the example 30 at the left and right, and (600 - 370) / 2 = 115 above
    // and below.
    const QPointF offset((width - scale * (maxX - minX)) / 2.0, (height - scale * (maxY - minY)) / 2.0);
    // y upwards, as the plan is seen from above.
    const auto place = [&](const QPointF& point) {
        // Image rows count downwards, so the lowest plan point lands at 600 - 115 = 485 and the
        // highest at 115.
        return QPointF(offset.x() + (point.x() - minX) * scale, height - (offset.y() + (point.y() - minY) * scale));
    };

    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Area& area : areas) {
        QPolygonF placed;
        for (const QPointF& point : area.outline)
            placed << place(point);
        painter.setBrush(area.colour);
        painter.setPen(QPen(Qt::white, 1.0));
        painter.drawPolygon(placed);
    }
    // One hundredth of the shorter side, but at least 2 pixels: 600 gives 6, 150 gives 2.
    const double lineWidth = std::max(2.0, std::min(width, height) / 100.0);
    for (const Stroke& stroke : strokes) {
        painter.setPen(QPen(stroke.colour, lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(place(stroke.from), place(stroke.to));
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    return image.save(file, "PNG");
}

} // namespace lo
