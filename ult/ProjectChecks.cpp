// What the limit-analysis project checks before a solve.
#include "ult/Project.h"

#include "ult/Zone.h"

#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "eng/Zone.h"
#include "geometry/BoxSweep.h"
#include "geometry/ProximityLineSegLineSeg.h"
#include "kernel/Application.h"
#include "clfbase/Exception.h"
#include "obj/GeometryManager.h"
#include "shape/DiagnosticList.h"
#include "shape/Point.h"
#include "shape/AreaMemo.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace ult {

namespace {

// The artificial cohesion a strength solve takes unless told otherwise.
constexpr double defaultArtificialCohesion = 0.1;

QString translated(const char* text)
{
    // The first argument is the context under which the translation catalogue files these texts.
    // Under another context the lookup finds nothing and Qt hands back the source text unchanged.
    return QCoreApplication::translate("ult::Project", text);
}

// Only the first shape of the zone's region is looked at. Null when the region is empty or its
// first shape is not a straight line, so callers must test the result.
const clf::StraightLine* firstLine(const eng::Zone* zone)
{
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    return shapes.empty() ? nullptr : dynamic_cast<const clf::StraightLine*>(shapes.front());
}

const clf::Polygon* firstPolygon(const eng::Zone* zone)
{
    const std::vector<clf::Shape*> shapes = zone->regionShapes();
    return shapes.empty() ? nullptr : dynamic_cast<const clf::Polygon*>(shapes.front());
}

// Loads are placed in plan: each polygon is asked at its own height.
bool covered(const geometry::Point& plan, const std::vector<const clf::Polygon*>& polygons)
{
    for (const clf::Polygon* polygon : polygons) {
        // The first corner's z stands for the height of the whole polygon; one without points is
        // asked at height 0.
        const clf::Point* corner = polygon->numPoints() > 0 ? polygon->point(0) : nullptr;
        const geometry::Point point(plan.x(), plan.y(), corner ? corner->z() : 0.0);
        int edge = 0;
        double t = 0.0;
        // A point on an edge counts as covered only with t from 0 up to but not including 1. With
        // any other t the interior test below decides.
        if (polygon->isOnBoundary(point, edge, t) && t >= 0.0 && t < 1.0)
            return true;
        if (polygon->isInternal(point))
            return true;
    }
    // Also reached with an empty polygon list, so without polygons no point is covered.
    return false;
}

// The parts that are zones, in part order.
template <class Owner>
std::vector<eng::Zone*> zonesOf(const Owner& project)
{
    std::vector<eng::Zone*> list;
    const Container<clf::Part>* all = project.parts();
    // A null part container ends the loop before its first pass and gives an empty list.
    for (int i = 0; all && i < all->count(); ++i)
        if (auto* zone = dynamic_cast<eng::Zone*>(all->at(i)))
            list.push_back(zone);
    return list;
}

} // namespace

// Runs the checks independently: a finding does not end the function, so one call can report
// several problems. The texts go into the list in the order of the checks.
void Project::checkModel(clf::DiagnosticList& list)
{
    if (clf::GeometryManager* manager = clf::GeometryManager::instance()) {
        // A throw ends the validation, so geometry adds one entry at most. Detail code 1 is
        // entered with 1, any other code with 2. Exceptions of other types pass through to the
        // caller.
        try {
            manager->validate();
        } catch (const clf::Exception& error) {
            // The validator's own text, not the decorated one of what().
            list.add(QStringLiteral(" ") + QString::fromUtf8(error.message()), error.detailCode() == 1 ? 1 : 2);
        }
    }

    if (forAllZones(&eng::Zone::hasNoPhysicalDefinition))
        list.add(translated("No materials have been applied, drag and drop a material onto a geometry object."), 2);

    // The product's flag is tested first; where it is off, the zones are not asked about rotation.
    if (clf::product().warnsWithoutSupport && forAllZones(&eng::Zone::allowsRotation))
        list.add(translated("No support has been applied."), 2);

    const QStringList coarse = zonesWithCoarseBoundarySpacing();
    if (!coarse.isEmpty())
        list.add(translated("One or more zone boundaries have a nodal spacing that exceeds (by a margin of more than "
                            "10%) the recommended maximum value of 0.5 times the mean spacing in an adjacent solid. "
                            "This can lead to poor results. The affected zone(s) are: ") +
                     coarse.join(QStringLiteral(", ")) +
                     QStringLiteral(". To learn more about using the Nodal Spacing, click <a "
                                    "href=\"sec:analysisZoneNodes\">here</a>."),
                 1);

    // The comparison is exact: in strength mode with automatic adequacy, a target of 1.0 adds
    // nothing while 1.01 adds the entry.
    if (solveType() == 1 && automaticAdequacyOnLoad() && targetAF() != 1.0)
        list.add(translated("Factor Strength(s) mode has been specified with Automatic Adequacy on Load Settings, "
                            "however the target Load Factor has not been set to the standard default value of 1.0."),
                 1);

    // Strictly greater, so the default itself passes: 0.1 adds nothing, 0.25 is reported as "0.25"
    // against "0.1".
    if (artificialStrengthIntercept() > defaultArtificialCohesion)
        list.add(QStringLiteral("<p>An Artificial Cohesion has been specified for use in Factor Strength(s) analyses. "
                                "The value (%1) is greater than the default value (%2) - are you sure that this is "
                                "intended?</p><p>Click <a href=\"sec:analysisModesFactorTypeFSSettings\">here</a> for "
                                "further information.</p>")
                     .arg(QString::number(artificialStrengthIntercept(), 'g', 2),
                          QString::number(defaultArtificialCohesion, 'g', 2)),
                 1);

    const auto gaps = findPotentialGaps();
    if (!gaps.empty()) {
        QString text = translated("%1 potential gap(s) detected between pairs of adjacent boundaries: ")
                           .arg(static_cast<int>(gaps.size()));
        // Both links go in through one arg call, which fills the two places in a single pass; a
        // percent sign and digit inside the first link is therefore not taken for a place to fill.
        for (const auto& gap : gaps)
            text += QStringLiteral("(%1,%2) ").arg(gap.first->materialsLink(), gap.second->materialsLink());
        text += QStringLiteral("<br />") + QStringLiteral("Please check that the geometry is correct in these areas. ");
        list.add(text, 1);
    }

    listZonesWithoutMaterial(list);
}

QStringList Project::zonesWithCoarseBoundarySpacing() const
{
    QStringList links;
    for (const eng::Zone* zone : zonesOf(*this))
        if (zone->isBoundary() && zone->hasCoarseBoundarySpacing())
            links << zone->materialsLink();
    return links;
}

// Works in two stages: a sweep over the lines' boxes picks candidate pairs, then the exact
// distance and the angle between the normals decide. An index means the same boundary in free,
// lines and the sweep, so each zone must add one entry to both of the latter, even without a
// usable line.
std::vector<std::pair<eng::Zone*, eng::Zone*>> Project::findPotentialGaps() const
{
    std::vector<eng::Zone*> free;
    for (eng::Zone* zone : zonesOf(*this))
        if (zone->isFreeBoundary())
            free.push_back(zone);
    std::vector<std::pair<eng::Zone*, eng::Zone*>> gaps;
    // Scales with the model: a bounding box diagonal of 20 gives a tolerance of 0.02.
    const double tolerance = 0.001 * boundingBoxDiagonal();
    // cos 170°: the outward normals face each other within ten degrees.
    const double facing = -0.984808;
    // Only boundaries whose boxes come within the tolerance can be closer;
    // the pairs found are named in the order of a loop over every pair.
    std::vector<const clf::StraightLine*> lines;
    geometry::BoxSweep sweep;
    for (const eng::Zone* zone : free) {
        const clf::StraightLine* line = firstLine(zone);
        lines.push_back(line);
        const geometry::Point* a = line ? line->firstPoint() : nullptr;
        const geometry::Point* b = line ? line->lastPoint() : nullptr;
        // A line without both ends is tried with every other, as before.
        const double unknown = std::numeric_limits<double>::quiet_NaN();
        if (a && b)
            sweep.add(a->x(), a->y(), b->x(), b->y(), tolerance);
        else
            sweep.add(unknown, unknown, unknown, unknown);
    }
    std::vector<std::pair<int, int>> near;
    // Pairs in which a zone has no straight line are dropped here, because the loop below
    // dereferences both pointers.
    sweep.forEachPair([&](int i, int j) {
        if (lines[i] && lines[j])
            near.emplace_back(i, j);
        return true;
    });
    // Sorts by first index, then by second: (1,4), (0,3), (0,2) become (0,2), (0,3), (1,4).
    // Without it the order of the message would depend on how the sweep meets the boxes.
    std::sort(near.begin(), near.end());
    // Each inward normal asks its solid's area.
    const clf::AreaMemo areas;
    // A pair must pass both tests. A distance equal to the tolerance is already too far. Normals
    // exactly opposed have the dot product -1 and pass; at 165 degrees it is about -0.966, which
    // is above the limit, and the pair is left out.
    for (const auto& [i, j] : near) {
        geometry::ProximityLineSegLineSeg proximity;
        if (!proximity.compute(*lines[i], *lines[j]) || proximity.distance() >= tolerance)
            continue;
        // Two outward normals have the dot product of the two inward ones.
        if (free[i]->inwardNormal().dot(free[j]->inwardNormal()) < facing)
            gaps.emplace_back(free[i], free[j]);
    }
    return gaps;
}

QStringList Project::loadsOutsideModel() const
{
    QStringList names;
    std::vector<const clf::Polygon*> polygons;
    // Only limit-analysis zones whose first region shape is a polygon can cover a load; one lying
    // over other zones alone is named as outside.
    for (const eng::Zone* zone : zonesOf(*this))
        if (dynamic_cast<const Zone*>(zone))
            if (const clf::Polygon* polygon = firstPolygon(zone))
                polygons.push_back(polygon);
    if (!loadCases_)
        return names;
    for (int c = 0; c < loadCases_->count(); ++c) {
        const Container<eng::Load>* loads = loadCases_->at(c)->loads();
        for (int l = 0; loads && l < loads->count(); ++l) {
            eng::Load* load = loads->at(l);
            std::vector<geometry::Point> samples;
            if (auto* point = dynamic_cast<eng::PointLoad*>(load)) {
                // A point load without its point gets no samples and so is not named; the same
                // holds for a line load lacking either end.
                if (point->point())
                    samples.push_back(*point->point());
            } else if (auto* line = dynamic_cast<eng::LineLoad*>(load)) {
                if (line->point1() && line->point2()) {
                    const geometry::Point p = *line->point1();
                    const geometry::Point q = *line->point2();
                    samples.push_back(p);
                    samples.push_back(q);
                    // Fifteen evenly spaced points, so a line from x = 0 to x = 28 is asked every
                    // 2 units. The divisor must stay floating: integer division would give 0 for
                    // each k below 14. The ends are added separately above, free of rounding, and
                    // the load is judged by these points alone.
                    for (int k = 0; k <= 14; ++k)
                        samples.push_back(p + (q - p) * (k / 14.0));
                }
            } else {
                // Other kinds of load are passed over without a test.
                continue;
            }
            for (const geometry::Point& sample : samples)
                if (!covered(sample, polygons)) {
                    names << load->name().toQString();
                    // One uncovered sample is enough; stopping here keeps the load from being
                    // named again for its other samples.
                    break;
                }
        }
    }
    return names;
}

QString Project::answerLabel() const
{
    // Looked up on each call, not stored, so a change of translator shows the next time the label
    // is asked for.
    return translated("Adequacy Factor");
}

} // namespace ult
