// What a rigid solid gives the report: its faces' forces with the balance of
// its body forces, the CSV rows of its face segments and its free-body image.
#include "dlo/Solid.h"

#include "dlo/OutlineRenderer.h"
#include "dlo/Project.h"
#include "dlo/Zone.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/Vector.h"
#include "kernelObj/UnitTable.h"
#include "lo/Settings.h"
#include "shape/Point.h"
#include "ult/LoadCase.h"

#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace dlo {

namespace {

// Dimension numbers for the unit table. They select the unit a value is shown in, so they have to
// agree with the table's own numbering.
constexpr int lengthDimension = 0;
constexpr int forcePerLengthDimension = 7;
constexpr int angleDimension = 10;

// Turns rounding noise and negative zero into a plain 0, so no "-0" is printed. NaN fails the
// comparison and passes through unchanged, which lets the balance checks notice it.
double snapped(double value)
{
    return std::fabs(value) < 1e-9 ? 0.0 : value;
}

QString formatted(double value, int dimension, int digits)
{
    return clf::UnitTable::instance().formatValue(value, dimension, 1.0, 'g', digits);
}

// A coordinate as the report shows it, read back as the number shown.
double shownCoordinate(double value)
{
    return snapped(QLocale().toDouble(formatted(value, lengthDimension, 6)));
}

// Handing out a reference to the static pointer lets setRenderer write the same slot that
// renderer() reads. It is null until a renderer is installed.
SolidRenderer*& installedRenderer()
{
    static SolidRenderer* renderer = nullptr;
    return renderer;
}

// The three free-body preferences; all shown without a layout settings level.
struct Shown {
    bool normal = true;
    bool shear = true;
    bool moment = true;
};

// Read afresh at each call, so a changed preference shows in the next image.
Shown shownActions()
{
    Shown shown;
    if (lo::Settings* settings = lo::Settings::instance()) {
        shown.normal = settings->showNormal();
        shown.shear = settings->showShear();
        shown.moment = settings->showMoment();
    }
    return shown;
}

} // namespace

// Falls back to one outline renderer, created at the first call and kept until the program ends.
SolidRenderer& Solid::renderer()
{
    static OutlineRenderer outline;
    SolidRenderer* installed = installedRenderer();
    return installed ? *installed : outline;
}

// Only the pointer is stored, for all solids together. The caller keeps ownership and must pass
// null before the renderer goes, which brings the outline back.
void Solid::setRenderer(SolidRenderer* renderer)
{
    installedRenderer() = renderer;
}

// Appends one entry per face to each list and overwrites the single strings. The faces' forces are
// resolved into horizontal and vertical parts and summed, the body forces are added, and each sum
// must then come to zero. A direction that does not balance is reported as "unavailable" instead
// of with numbers.
void Solid::getReportData(QStringList& labels, QStringList& starts, QStringList& ends, QStringList& angles,
                          QStringList& shears, QStringList& normals, QStringList& horizontals,
                          QStringList& verticals, QString& selfWeight, QString& horizontalBody,
                          QString& verticalBody, QString& horizontalSum, QString& verticalSum)
{
    const int k = numPoints();
    double sumH = 0.0;
    double sumV = 0.0;
    // The lists may already hold other entries. These starting points make sure that only this
    // solid's rows are replaced when the balance fails.
    const int firstHorizontal = horizontals.size();
    const int firstVertical = verticals.size();
    for (int i = 0; i < k; ++i) {
        const int j = (i + 1) % k;
        labels << faceName(i);
        const clf::Point* a = point(i);
        const clf::Point* b = point(j);
        // The angle is computed from the coordinates as shown, not from the exact ones. A missing
        // vertex counts as 0.
        const double xi = a ? shownCoordinate(a->x()) : 0.0;
        const double yi = a ? shownCoordinate(a->y()) : 0.0;
        const double xj = b ? shownCoordinate(b->x()) : 0.0;
        const double yj = b ? shownCoordinate(b->y()) : 0.0;
        const QString place = QStringLiteral("(%1, %2)");
        // Printed with three digits, while the angle below still uses six: 12.3456 appears as
        // 12.3.
        starts << place.arg(QString::number(xi, 'g', 3), QString::number(yi, 'g', 3));
        ends << place.arg(QString::number(xj, 'g', 3), QString::number(yj, 'g', 3));
        // The minus sign makes clockwise positive: a face from (0, 0) to (1, 1) has -45 degrees.
        // Snapping turns the -0 of a face along the x-axis into 0.
        angles << formatted(snapped(-std::atan2(yj - yi, xj - xi) * 180.0 / clf::pi), angleDimension, 6);

        FaceStresses face;
        edgeStresses(face, i, j, false);
        // Turns the face's own directions into the global ones. With sin 0 and cos 1, h is the
        // shear and v the normal force; with sin 1 and cos 0, h is the normal force and v minus
        // the shear.
        const double h = face.sin * face.normal + face.cos * face.shear;
        const double v = face.cos * face.normal - face.sin * face.shear;
        // The unrounded parts are summed, so the rounding of the printed rows cannot upset the
        // balance.
        sumH += h;
        sumV += v;
        shears << formatted(snapped(face.shear), forcePerLengthDimension, 6);
        normals << formatted(snapped(face.normal), forcePerLengthDimension, 6);
        horizontals << formatted(snapped(h), forcePerLengthDimension, 6);
        verticals << formatted(snapped(v), forcePerLengthDimension, 6);
    }

    // Body forces: the self weight of the critical scenario and the
    // project's horizontal and vertical shares of it.
    auto* project = dynamic_cast<Project*>(ult::Project::current());
    // Load case numbers start at 1. An index of 0 or beyond the last leaves no load case, and both
    // factors below stay 1.
    const int critical = project ? project->criticalLoadCaseIndex() : 0;
    ult::LoadCase* loadCase =
        project && critical >= 1 && critical <= project->numLoadCases() ? project->loadCase(critical) : nullptr;
    const double unitWeight = zone_ ? zone_->selfWeightFactor() : 0.0;
    const double factor = zone_ && loadCase ? zone_->loadCaseFactor(loadCase) : 1.0;
    // Weight counts as negative in the vertical sum. A unit weight of 20 on an area of 3 with
    // factor 1.5 gives p = -90.
    double p = snapped(-(unitWeight * area()) * factor);
    const double f = loadCase ? loadCase->combinedFactor() : 1.0;
    // Both shares are taken from p before its own scaling further down. Scaling p first would
    // bring the adequacy factor into them even where their own settings leave it out.
    double qh = project ? project->horizontalSelfWeightFactor() * p : 0.0;
    if (project && project->scaleHorizontalByAdequacy())
        qh *= -f;
    double qv = project ? project->verticalSelfWeightFactor() * p : 0.0;
    if (project && project->scaleVerticalByAdequacy())
        qv *= -f;
    // Stays after qh and qv, which need the unscaled weight.
    if (zone_ && zone_->adequacy())
        p *= -f;
    selfWeight = formatted(p, forcePerLengthDimension, 6);
    horizontalBody = formatted(qh, forcePerLengthDimension, 6);
    verticalBody = formatted(qv, forcePerLengthDimension, 6);
    // The same totals are printed and tested, so a difference below 1e-9 shows as 0 and passes.
    const double totalH = snapped(sumH + qh);
    const double totalV = snapped(sumV + p + qv);
    horizontalSum = formatted(totalH, forcePerLengthDimension, 6);
    verticalSum = formatted(totalV, forcePerLengthDimension, 6);

    const QString unavailable = QStringLiteral("unavailable");
    // A sum that is not a number does not balance either.
    if (!clf::equalWithinTolerance(totalH, 0.0)) {
        CLF_INTERNAL_ERROR(QStringLiteral("horizontal equilibrium not satisfied"));
        for (int i = firstHorizontal; i < horizontals.size(); ++i)
            horizontals[i] = unavailable;
        horizontalBody = unavailable;
        horizontalSum = unavailable;
    }
    if (!clf::equalWithinTolerance(totalV, 0.0)) {
        CLF_INTERNAL_ERROR(QStringLiteral("vertical equilibrium not satisfied"));
        for (int i = firstVertical; i < verticals.size(); ++i)
            verticals[i] = unavailable;
        // Self weight enters only the vertical sum, so it is withdrawn here and not with the
        // horizontal values.
        selfWeight = unavailable;
        verticalBody = unavailable;
        verticalSum = unavailable;
    }
}

// Writes a header and then one row per segment, face by face. A face without segments gets no row.
QString Solid::csvReport()
{
    QString header = QStringLiteral(
        "Face, Angle (degrees clockwise from x-axis), Start Point x (#L), Start Point y (#L), End Point x (#L), "
        "End Point y (#L), Mid Point x (#L), Mid Point y (#L), Length (#L)");
    // Fills in the length unit before the zone's columns are appended, since those bring their own
    // unit text.
    clf::UnitTable::replacePlaceholders(header);
    std::vector<EdgeActionColumn> columns;
    // A solid without a zone has no extra columns, and the pairing below then writes no extra
    // values either.
    if (zone_)
        columns = zone_->addEdgeActionColumns(EdgeActionColumns(0, {})).second;
    // This test on inCsv must match the one in the rows, or the values would slide under the wrong
    // titles.
    for (const EdgeActionColumn& column : columns)
        if (column.inCsv)
            header += QStringLiteral(", ") + column.name + QStringLiteral(" ") + column.unit;
    QString text = header + QStringLiteral("\n");

    const clf::UnitTable& units = clf::UnitTable::instance();
    const int k = numPoints();
    for (int i = 0; i < k; ++i) {
        FaceStresses face;
        edgeStresses(face, i, (i + 1) % k, false);
        for (const auto& entry : face.segments) {
            const FaceSegment& segment = entry.second;
            // The nine fields follow the order of the nine fixed titles in the header, and a
            // change to one needs the same change in the other.
            QString line = QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, %9")
                               .arg(faceName(i), QString::number(snapped(segment.angle), 'g', 6),
                                    formatted(segment.startX, lengthDimension, 6),
                                    formatted(segment.startY, lengthDimension, 6),
                                    formatted(segment.endX, lengthDimension, 6),
                                    formatted(segment.endY, lengthDimension, 6),
                                    formatted(segment.midX, lengthDimension, 6),
                                    formatted(segment.midY, lengthDimension, 6),
                                    formatted(segment.length, lengthDimension, 6));
            // Values are paired with the columns in order; one without a
            // column is not written.
            for (std::size_t c = 0; c < segment.extraValues.size() && c < columns.size(); ++c) {
                // Skipping inside the loop keeps c in step with both lists.
                if (!columns[c].inCsv)
                    continue;
                const EdgeActionValue& value = segment.extraValues[c];
                const double rounded = units.roundDisplayed(snapped(value.value), value.dimension, 5);
                line += QStringLiteral(", %1").arg(QString::number(rounded, 'g', 6));
            }
            text += line + QStringLiteral("\n");
        }
    }
    return text;
}

// Uses the stored preferences; the other overload lets the caller choose the symbols.
QImage Solid::freeBodyImage()
{
    const Shown shown = shownActions();
    return freeBodyImage(shown.normal, shown.shear, shown.moment);
}

// Has the solid rendered once at 630 by 630, derives a drawing scale from the vertex positions,
// and puts the rescaled picture on a white canvas with the chosen symbols at each face's middle.
// The result is a null image if rendering fails, if there are fewer than three vertices or if a
// vertex has no position.
QImage Solid::freeBodyImage(bool showNormal, bool showShear, bool showMoment)
{
    const int k = numPoints();
    std::vector<QPointF> positions;
    const QImage rendered = renderer().render(*this, 630, 630, positions);
    if (rendered.isNull() || k < 3 || static_cast<int>(positions.size()) < k)
        return QImage();

    // The shortest short edge at a convex vertex sets the drawing scale.
    auto rough = [&](int index) {
        // Adding k lets the index -1 wrap to the last vertex, which the loop below asks for at v =
        // 0.
        const QPointF& p = positions[static_cast<std::size_t>((index + k) % k)];
        return geometry::Vector(130.0 * p.x(), 130.0 - 130.0 * p.y(), 0.0);
    };
    double shortest = 1e30;
    const geometry::Vector up(0.0, 0.0, 1.0);
    for (int v = 0; v < k; ++v) {
        const geometry::Vector incoming = rough(v) - rough(v - 1);
        const geometry::Vector outgoing = rough(v + 1) - rough(v);
        const double a = incoming.length();
        const double b = outgoing.length();
        // Only corners with both edges under 30 of the 130 units matter. Edges of zero length have
        // no direction and would make the scale divide by zero.
        if (a >= 30.0 || b >= 30.0 || a <= 0.0 || b <= 0.0)
            continue;
        if (outgoing.angle(incoming, up) <= clf::pi)
            shortest = std::min({shortest, a, b});
    }
    // Enlarges the picture until the shortest edge reaches 30 pixels, but at most three times. An
    // edge of 20 gives 130 * 1.5 = 195, one of 5 is capped at 390, and without a short edge it
    // stays 130.
    const double scale = shortest < 1e30 ? 130.0 * std::min(30.0 / shortest, 3.0) : 130.0;
    // Leaves 35 pixels on each side, as far as the symbols reach out from a face.
    const int canvasSize = static_cast<int>(std::lround(scale + 70.0));
    const int drawn = static_cast<int>(std::lround(scale));
    const QImage picture = rendered.scaled(drawn, drawn, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Must use the same scale and margin as the picture drawn below, or the symbols would miss the
    // faces. Since y runs downwards in the image, at scale 130 the position (0, 0) lands at (35,
    // 165) and (1, 1) at (165, 35).
    auto pixel = [&](int index) {
        const QPointF& p = positions[static_cast<std::size_t>(index % k)];
        return QPointF(p.x() * scale + 35.0, scale - p.y() * scale + 35.0);
    };

    QImage canvas(canvasSize, canvasSize, QImage::Format_ARGB32);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Text needs the fonts of a GUI application; a core application (a
    // batch run) draws the picture without the labels.
    const bool withText = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (withText)
        painter.setFont(QFont(QStringLiteral("Simplex"), 8));
    painter.drawImage(QPointF(35.0, 35.0), picture);
    const bool positive = area() >= 0.0;
    painter.setPen(QPen(Qt::black));
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    for (int i = 0; i < k; ++i) {
        FaceStresses face;
        edgeStresses(face, i, (i + 1) % k, false);
        const QPointF p = pixel(i);
        const QPointF q = pixel((i + 1) % k);
        const QPointF m = (p + q) / 2.0;
        const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
        // asin covers only the right half, so the next step mirrors faces that run to the left: a
        // step of (-1, 1) gives 45 and then 135 degrees. The clamp keeps a rounded ratio just
        // above 1 from yielding NaN.
        double angle = length > 0.0 ? std::asin(std::max(-1.0, std::min(1.0, (q.y() - p.y()) / length))) : 0.0;
        if (q.x() < p.x() - clf::comparisonTolerance)
            angle = clf::pi - angle;
        while (angle < 0.0)
            angle += 2.0 * clf::pi;
        while (angle >= 2.0 * clf::pi)
            angle -= 2.0 * clf::pi;
        // The symbols are drawn towards negative y, which is above a face running left to right at
        // angle 0. For a positive area the half turn moves them below it, so the sign of the area,
        // and not the face, picks the side.
        const double degrees = angle * 180.0 / clf::pi + (positive ? 180.0 : 0.0);
        // Paired with restore() at the end of the loop; otherwise each face's shift and rotation
        // would add to those of the faces before.
        painter.save();
        painter.translate(m);
        painter.rotate(degrees);
        if (showNormal) {
            painter.drawLine(QPointF(0, -5), QPointF(0, -35));
            // The tip lies 5 pixels off the face and points at it. It is a fixed symbol that does
            // not turn with the sign of the force.
            painter.drawPolygon(QPolygonF({QPointF(0, -5), QPointF(-3, -11), QPointF(3, -11)}));
        }
        if (showShear) {
            painter.drawLine(QPointF(-15, -13), QPointF(15, -13));
            painter.drawPolygon(QPolygonF({QPointF(-15, -13), QPointF(-9, -10), QPointF(-9, -16)}));
        }
        if (showMoment) {
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, so this is a half circle of radius
            // 15 around (0, -20).
            painter.drawArc(QRectF(-15, -35, 30, 30), 0, 180 * 16);
            painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
            // The sign of the moment chooses the end of the arc that carries the arrowhead; zero
            // counts as negative.
            const double e = face.moment > 0.0 ? 15.0 : -15.0;
            painter.drawPolygon(QPolygonF({QPointF(e, -20), QPointF(e - 3, -26), QPointF(e + 3, -26)}));
        }
        if (withText) {
            painter.translate(12.5, -25.5);
            // Undoes the face's rotation after the shift, so the label sits beside the symbol but
            // reads upright.
            painter.rotate(-degrees);
            painter.drawText(QPointF(-5, 4), faceName(i));
        }
        painter.restore();
    }
    // The return value is made before the painter's destructor would run, so painting is finished
    // explicitly first.
    painter.end();
    return canvas;
}

} // namespace dlo
