/*
 * Runs a fixed series of checks over the geometry the manager collects and answers the code of the
 * first one that fails, or -1 if none does. Because the shapes come from the manager's collectors,
 * hidden ones are not examined. Checks on pairs of points, lines or polygons first narrow the
 * candidates with a sweep over bounding boxes and then apply the exact test. The solid and overlap
 * checks also write the names of the facets concerned to the output, while message() turns a code
 * into its text.
 */
#include "obj/GeometryValidator.h"

#include "geometry/BoxSweep.h"
#include "geometry/StraightLine.h"
#include "clfbase/Numeric.h"
#include "obj/GeometryManager.h"
#include "obj/StructuralHooks.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace clf {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("clf::GeometryValidator", text);
}

// Facets that are not a Polygon drop out here, so the area and overlap checks do not see them,
// though checkSolids does.
std::vector<Polygon*> polygonsOf(GeometryManager& manager)
{
    std::vector<Facet*> facets;
    manager.collectFacets(facets);
    std::vector<Polygon*> polygons;
    for (Facet* facet : facets)
        if (auto* polygon = dynamic_cast<Polygon*>(facet))
            polygons.push_back(polygon);
    return polygons;
}

// The tolerance shrinks the range at both ends, so a parameter close to 0 or 1 counts as lying on
// an end point and not inside.
bool strictlyInside(double t)
{
    return compareWithTolerance(t, ">", 0.0) && compareWithTolerance(t, "<", 1.0);
}

// Boxes grown by this much hold every pair the tolerant comparisons could
// find equal, crossing or overlapping.
double sweepMargin()
{
    return 2.0 * comparisonTolerance;
}

} // namespace

// The order decides which defect is reported when there are several. Each code returned here needs
// its case in message(), or the user gets an empty explanation.
int GeometryValidator::validate(GeometryManager& manager)
{
    if (!checkCoincidentPoints(manager))
        return 1018;
    if (!checkZeroLengthLines(manager))
        return 1019;
    if (!checkCoincidentLines(manager))
        return 1020;
    if (!checkMissingVertices(manager))
        return 1021;
    if (!checkSolids(manager))
        return 1022;
    if (!checkZeroArea(manager))
        return 1023;
    switch (checkTotalArea(manager)) {
    case 2:
        return 1024;
    case 1:
        return 1026;
    default:
        break;
    }
    if (!checkOverlaps(manager))
        return 1025;
    return -1;
}

QString GeometryValidator::message(int code, bool& warning)
{
    // Set for each code, unknown ones included, so the caller's flag never keeps an old value.
    warning = code == 1026;
    switch (code) {
    case 1018:
        return tr("two coincident points encountered.");
    case 1019:
        return tr("zero length boundary encountered.");
    case 1020:
        return tr("two coincident boundaries encountered.");
    case 1021:
        return tr("vertex missing at boundary object intersection.");
    case 1022:
        return tr("illegal solid geometry.");
    case 1023:
        return tr("zero area solid.");
    case 1024:
        return tr("the total area of the problem is too small.<br/><br/>For more details, see <a "
                  "href=\"sec:minimumSizeDomain\">here</a>.");
    case 1025:
        return tr("solids are overlapping (see output window for details).");
    case 1026:
        return tr("the total area of the problem is small, which may lead to numerical tolerance "
                  "problems.<br/><br/>For more details, see <a href=\"sec:minimumSizeDomain\">here</a>.");
    default:
        return QString();
    }
}

bool GeometryValidator::checkSolids(GeometryManager& manager)
{
    std::vector<Facet*> facets;
    manager.collectFacets(facets);
    for (Facet* facet : facets)
        if (!checkSolid(facet))
            return false;
    return true;
}

bool GeometryValidator::checkCoincidentPoints(GeometryManager& manager)
{
    std::vector<Point*> points;
    manager.collectPoints(points);
    geometry::BoxSweep sweep;
    // A point enters as a box without extent, which only the margin widens. Each point has to be
    // added, in list order, because the sweep reports pairs by index and the callback uses these
    // to look into points.
    for (const Point* point : points)
        sweep.add(point->x(), point->y(), point->x(), point->y(), sweepMargin());
    // The callback answers false for two equal points, and that makes the whole check fail.
    return sweep.forEachPair([&](int i, int j) {
        return !(static_cast<const geometry::Point&>(*points[i]) == static_cast<const geometry::Point&>(*points[j]));
    });
}

bool GeometryValidator::checkZeroLengthLines(GeometryManager& manager)
{
    std::vector<Line*> lines;
    manager.collectLines(lines);
    for (Line* line : lines) {
        auto* straight = dynamic_cast<StraightLine*>(line);
        // Lines that are not straight, or lack an end point, are not judged here.
        if (!straight || !straight->firstPoint() || !straight->lastPoint())
            continue;
        const double length = straight->length();
        // A length that is no number is no boundary either.
        if (!std::isfinite(length) || compareWithTolerance(length, "==", 0.0))
            return false;
    }
    return true;
}

bool GeometryValidator::checkCoincidentLines(GeometryManager& manager)
{
    std::vector<Line*> lines;
    manager.collectLines(lines);
    // Two lines coincide when they join the same two points, either way round.
    std::set<std::pair<const Point*, const Point*>> ends;
    // The set stores each pair of ends with the lower address first. Lines A-B and B-A therefore
    // give the same entry, and the second insertion fails. Points are compared by address, so
    // separate points at one position do not match here; checkCoincidentPoints has dealt with
    // those before.
    for (const Line* line : lines) {
        const Point* first = line->firstPoint();
        const Point* last = line->lastPoint();
        if (first && last && !ends.insert(std::minmax(first, last)).second)
            return false;
    }
    return true;
}

bool GeometryValidator::checkMissingVertices(GeometryManager& manager)
{
    std::vector<Line*> lines;
    manager.collectLines(lines);
    // Lines without both ends are left out, so the sweep's indices refer to segments and not to
    // lines. Each line is taken as the straight connection of its ends.
    std::vector<geometry::StraightLine> segments;
    for (Line* line : lines) {
        const Point* first = line->firstPoint();
        const Point* last = line->lastPoint();
        if (first && last)
            segments.emplace_back(static_cast<const geometry::Point&>(*first),
                                  static_cast<const geometry::Point&>(*last));
    }
    geometry::BoxSweep sweep;
    for (const geometry::StraightLine& segment : segments)
        sweep.add(segment.firstPoint()->x(), segment.firstPoint()->y(), segment.lastPoint()->x(),
                  segment.lastPoint()->y(), sweepMargin());
    // A pair fails only if the crossing lies inside both segments. The segments (0,0)-(2,2) and
    // (0,2)-(2,0) cross at (1,1), halfway along each, and fail; segments that meet at an end point
    // of either one pass.
    return sweep.forEachPair([&](int i, int j) {
        geometry::Point crossing(0.0, 0.0, 0.0);
        if (!segments[i].intersect(segments[j], crossing))
            return true;
        double t1 = 0.0;
        double t2 = 0.0;
        segments[i].parameterOf(crossing, t1);
        segments[j].parameterOf(crossing, t2);
        return !(strictlyInside(t1) && strictlyInside(t2));
    });
}

bool GeometryValidator::checkZeroArea(GeometryManager& manager)
{
    // The root turns the area into a length before the comparison: an area of 0.0001 is judged as
    // 0.01. The absolute value is needed because a negative area has no real root.
    for (Polygon* polygon : polygonsOf(manager))
        if (compareWithTolerance(std::sqrt(std::fabs(polygon->area())), "==", 0.0))
            return false;
    return true;
}

bool GeometryValidator::checkSolid(Facet* facet)
{
    if (!facet)
        return true;
    // An area that is not a finite number is rejected even if the polygon is otherwise valid. A
    // null facet has already passed as valid.
    if (facet->isValidPolygon() && std::isfinite(facet->area()))
        return true;
    structuralHooks().output(tr("Illegal attempt to turn %1 inside out.").arg(solidLink(facet, QStringLiteral("Solid"))));
    return false;
}

// Answers 0 for no objection, 1 for a small total and 2 for one that is too small; validate() maps
// these to its codes.
int GeometryValidator::checkTotalArea(GeometryManager& manager)
{
    const std::vector<Polygon*> polygons = polygonsOf(manager);
    double sum = 0.0;
    // Absolute values keep areas of opposite sign from cancelling: 4 and -4 count as 8.
    for (Polygon* polygon : polygons)
        sum += std::fabs(polygon->area());
    // With no polygons, or no area at all, there is no total to judge, so no complaint is made.
    if (polygons.empty() || sum == 0.0)
        return 0;
    const double tooSmall = clf::product().tooSmallArea;
    const double small = clf::product().smallArea;
    // The stricter limit comes first, since a total below both limits must be answered with 2.
    if (sum < tooSmall)
        return 2;
    if (sum < small)
        return 1;
    return 0;
}

bool GeometryValidator::checkOverlaps(GeometryManager& manager)
{
    const std::vector<Polygon*> polygons = polygonsOf(manager);
    const QString word = QStringLiteral("Solid");
    // Solids whose boxes are apart neither coincide nor overlap; the others
    // are tried in the order of a loop over every pair, so that the first
    // named is the same.
    geometry::BoxSweep sweep;
    for (const Polygon* polygon : polygons) {
        const BoundingBox box = polygon->boundingBox();
        sweep.add(box.minX(), box.minY(), box.maxX(), box.maxY(), sweepMargin());
    }
    std::vector<std::pair<int, int>> pairs;
    // This callback only records the pair and answers true, so the sweep runs to its end and the
    // sort sees all candidates. Pairs found as (1,2), (0,3) are then tried as (0,3), (1,2).
    sweep.forEachPair([&pairs](int i, int j) {
        pairs.emplace_back(i, j);
        return true;
    });
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [i, j] : pairs) {
        Polygon* a = polygons[i];
        Polygon* b = polygons[j];
        // Coincidence is tried before overlap, so that two identical solids get the advice to
        // delete one and not the general overlap text.
        if (a->coincidesWith(*b)) {
            structuralHooks().output(tr("%1 and %2 coincide. Please delete one before solving.")
                                         .arg(solidLink(a, word), solidLink(b, word)));
            return false;
        }
        if (a->overlaps(*b)) {
            structuralHooks().output(tr("%1 and %2 overlap.").arg(solidLink(a, word), solidLink(b, word)));
            return false;
        }
    }
    return true;
}

// Splits a name into the given word and a link on what remains: "Solid 12" becomes the word Solid
// followed by a link with 12 as both target and text. A name that does not contain the word comes
// back escaped and without a link, and a null object gives an empty text.
QString GeometryValidator::solidLink(const Object* object, const QString& word)
{
    const QString name = object ? object->name().toQString() : QString();
    QString rest = name;
    rest.remove(word, Qt::CaseSensitive);
    if (rest == name)
        return name.toHtmlEscaped();
    rest = rest.trimmed().toHtmlEscaped();
    // All three values go into one arg call, so a percent sign followed by a digit in a name is
    // not taken for a placeholder.
    return QStringLiteral("%1 <a href=\"%2\">%3</a>").arg(word.toHtmlEscaped(), rest, rest);
}

} // namespace clf
