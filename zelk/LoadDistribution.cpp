// The loads of every scenario, factored, handed to the solids that carry
// them before the programme is built: self weight as a pressure, a pressure
// on an opening carried to its edges, line loads cut at the solids' corners,
// and nothing kept on a Simple or Fixed support. A vover line then finds in
// its solids exactly the loads of the scenario it is solved for.
#include "zelk/Project.h"

#include "zelk/Material.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Scenario.h"
#include "zelk/Zone.h"

#include "eng/LineLoad.h"
#include "eng/PointLoad.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"

#include "clfbase/Numeric.h"
#include "geometry/StraightLine.h"
#include "obj/BaseSupport.h"
#include "obj/ZoneLoadingLineFunction.h"
#include "obj/ZoneLoadingPointFunction.h"
#include "obj/ZoneLoadingSelfFunction.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zelk {

namespace {

constexpr int simpleSupport = 3;
constexpr int fixedSupport = 4;

// Flushed after each line, so that progress shows at once even when the output is buffered.
void writeLine(const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// How far points are moved into a solid or along a line.
double nudge() { return 10.0 * clf::comparisonTolerance; }

double planLength(const geometry::Point& a, const geometry::Point& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Null when the zone's shape is not a facet; callers then pass the zone over.
clf::Facet* outlineOf(Zone* zone)
{
    return dynamic_cast<clf::Facet*>(zone->regionShape());
}

// A carrying solid: a product solid with an outline that is not all opening.
std::vector<std::pair<Zone*, clf::Facet*>> carryingSolids(const std::vector<Zone*>& zones)
{
    std::vector<std::pair<Zone*, clf::Facet*>> solids;
    for (Zone* zone : zones)
        if (zone->isSolid() && !zone->isOpeningSolid())
            if (clf::Facet* outline = outlineOf(zone))
                solids.emplace_back(zone, outline);
    return solids;
}

// The straight lines of the Simple and Fixed boundaries.
std::vector<geometry::StraightLine> supportedLines(const std::vector<Zone*>& zones)
{
    std::vector<geometry::StraightLine> lines;
    for (Zone* zone : zones) {
        if (!zone->isBoundary() || !zone->support())
            continue;
        const int code = zone->support()->type();
        if (code != simpleSupport && code != fixedSupport)
            continue;
        auto* line = dynamic_cast<clf::Line*>(zone->regionShape());
        if (!line || !line->firstPoint() || !line->lastPoint())
            continue;
        // In plan, where the loads are placed, whatever the slab's height.
        if (line->firstPoint()->distance(*line->lastPoint()) > 0.0)
            lines.emplace_back(geometry::Point(line->firstPoint()->x(), line->firstPoint()->y(), 0.0),
                               geometry::Point(line->lastPoint()->x(), line->lastPoint()->y(), 0.0));
    }
    return lines;
}

bool liesOnSegment(const geometry::StraightLine& line, const geometry::Point& point)
{
    // The parameter is 0 at the first point and 1 at the last, and both ends count as on the
    // segment.
    double t = 0.0;
    return line.parameterOf(point, t) && t >= 0.0 && t <= 1.0;
}

bool liesOnSupport(const std::vector<geometry::StraightLine>& supports, const geometry::Point& point)
{
    for (const geometry::StraightLine& line : supports)
        if (liesOnSegment(line, point))
            return true;
    return false;
}

// Both points on the segment of one support.
bool liesAlongSupport(const std::vector<geometry::StraightLine>& supports, const geometry::Point& a,
                      const geometry::Point& b)
{
    // One support must hold both points. A segment that runs from one support to another across
    // the slab has both ends supported, yet it still carries its load.
    for (const geometry::StraightLine& line : supports)
        if (liesOnSegment(line, a) && liesOnSegment(line, b))
            return true;
    return false;
}

// Some crossing of the outline with the line through s and e lies between them.
bool crossesBetween(const clf::Facet& outline, const geometry::Point& s, const geometry::Point& e)
{
    bool found = false;
    // The loop does not stop at the first hit: the crossing points belong to the caller, and each
    // has to be deleted.
    for (const clf::Crossing& crossing : outline.intersectionsWithLine(geometry::StraightLine(s, e))) {
        if (crossing.first && crossing.first->isInBoxTolerant(s, e))
            found = true;
        delete crossing.first;
    }
    return found;
}

geometry::Point planPoint(double x, double y) { return geometry::Point(x, y, 0.0); }

// A load's plan position on the outline's plane: loads are placed in plan,
// and a slab may stand at any height.
geometry::Point onOutline(const clf::Facet& outline, const geometry::Point& p)
{
    // The first corner gives the height for the whole outline, which is taken to be level.
    const clf::Point* corner = outline.numPoints() > 0 ? outline.point(0) : nullptr;
    return geometry::Point(p.x(), p.y(), corner ? corner->z() : 0.0);
}

} // namespace

// The order matters: distributeScenarioLoads() makes the generated loads, createLoadingFunctions()
// then makes one function for each in the same order, and the base class builds on both.
// CheckSnapshot pairs functions and generated loads by position, so nothing may add a function in
// between.
bool Project::prepareZones()
{
    // The zones' connection building makes the row anew in the new programme.
    dlo::Zone::setWorkRow(nullptr);
    MaterialSquareVoverCriterion::setSlabLargestCapacity(largestSolidCapacity());
    clearLoadingFunctions();
    addSelfWeightLoadingFunctions();
    distributeScenarioLoads();
    createLoadingFunctions();
    return dlo::Project::prepareZones();
}

void Project::distributeScenarioLoads()
{
    // Load cases count from 1, the loads within a scenario from 0.
    for (int k = 1; k <= numLoadCases(); ++k) {
        auto* scenario = dynamic_cast<Scenario*>(loadCase(k));
        if (!scenario || !scenario->loads())
            continue;
        const Container<eng::Load>* loads = scenario->loads();
        for (int i = 0; i < loads->count(); ++i) {
            eng::Load* load = loads->at(i);
            if (!load)
                continue;
            const QString name = load->name().toQString();
            writeLine(name);
            // The factor enters here once; everything handed on below is already factored. The
            // adequacy flag travels beside the value, as each solid gets new load objects that
            // must carry it too.
            const double factor = scenario->loadFactor(*load);
            const bool adequacy = load->adequacy();

            if (auto* selfWeight = dynamic_cast<eng::SelfWeightLoad*>(load)) {
                auto* zone = dynamic_cast<Zone*>(selfWeight->affectedZone());
                const Container<eng::PhysicalDefinition>* definitions =
                    zone ? zone->physicalDefinitionsConst() : nullptr;
                // A solid without definition is rigid and weightless.
                if (!zone || !zone->isSolid() || !definitions || definitions->count() == 0)
                    continue;
                const auto* definition = dynamic_cast<const PhysicalDefinition*>(definitions->at(0));
                const Material* material = definition ? definition->material() : nullptr;
                if (!material)
                    continue;
                // Weight per plan area, negative because it acts downwards. With factor 1.35,
                // thickness 0.2 and unit weight 24 the value is -6.48.
                const double value = -factor * material->thickness() * material->unitWeight();
                auto* pressure = new eng::PressureLoad(nullptr, zone);
                pressure->setFz(value);
                pressure->setAdequacy(adequacy);
                zone->addGeneratedLoad(pressure, scenario, value);
            } else if (auto* pressure = dynamic_cast<eng::PressureLoad*>(load)) {
                // Unlike self weight, a pressure keeps the sign it was given.
                const double value = factor * pressure->fz();
                auto* zone = dynamic_cast<Zone*>(pressure->affectedZone());
                if (!zone || !zone->isSolid())
                    continue;
                // An opening has no material to carry a pressure, so its edges take it as line
                // loads.
                if (zone->isOpeningSolid()) {
                    distributeOpeningPressure(zone, scenario, value, adequacy);
                    continue;
                }
                // A copy, so that the scenario's own load is left as the user entered it; the
                // factored number goes along as the separate value.
                auto* copy = new eng::PressureLoad(*pressure);
                copy->setAdequacy(adequacy);
                zone->addGeneratedLoad(copy, scenario, value);
            } else if (auto* line = dynamic_cast<eng::LineLoad*>(load)) {
                if (line->point1() && line->point2())
                    distributeLineLoad(*line->point1(), *line->point2(), scenario, factor * line->fz(), adequacy,
                                       name);
            } else if (auto* point = dynamic_cast<eng::PointLoad*>(load)) {
                if (point->point())
                    distributePointLoad(*point->point(), scenario, factor * point->fz(), adequacy);
            }
        }
    }
}

void Project::distributeOpeningPressure(Zone* opening, Scenario* scenario, double value, bool adequacy)
{
    const clf::Facet* outline = outlineOf(opening);
    const int n = outline ? outline->numPoints() : 0;
    if (n < 3)
        return;
    std::vector<geometry::Point> corner;
    for (int i = 0; i < n; ++i)
        corner.push_back(*outline->point(i));
    // Entry i is the edge from corner i to the next one; the last edge closes the outline.
    std::vector<double> length(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        length[static_cast<size_t>(i)] = planLength(corner[static_cast<size_t>(i)],
                                                    corner[static_cast<size_t>((i + 1) % n)]);
    const QString name = QStringLiteral("opening %1").arg(opening->shortLabel());
    // Hands edge i a force per unit length, which is why the callers divide the edge's share of
    // the force by the edge's length.
    const auto side = [&](int i, double perLength) {
        distributeLineLoad(corner[static_cast<size_t>(i)], corner[static_cast<size_t>((i + 1) % n)], scenario,
                           perLength, adequacy, name);
    };

    if (n != 4) {
        // Each edge takes the triangle between itself and the centroid. For corners (0, 0), (6,
        // 0), (0, 3) the centroid is (2, 1) and the first edge gets area 3; a pressure of -2
        // becomes 3 * -2 / 6 = -1 per unit length.
        const geometry::Point centre = outline->centroid();
        for (int i = 0; i < n; ++i) {
            const double l = length[static_cast<size_t>(i)];
            if (l <= 0.0)
                continue;
            const geometry::Point& a = corner[static_cast<size_t>(i)];
            const geometry::Point& b = corner[static_cast<size_t>((i + 1) % n)];
            const double area = 0.5 * std::fabs((a.x() - centre.x()) * (b.y() - centre.y())
                                                - (a.y() - centre.y()) * (b.x() - centre.x()));
            side(i, area * value / l);
        }
        return;
    }

    // A panel on four edges: each edge takes its classic tributary area.
    double area[4];
    // Sum of the four shares, needed below to spread what the shed edges give up.
    double total = 0.0;
    for (int i = 0; i < 4; ++i) {
        const double l = length[static_cast<size_t>(i)];
        const double next = length[static_cast<size_t>((i + 1) % 4)];
        // A trapezium for a long edge, a triangle for a short one. In a 6 by 4 panel the long edge
        // gets (2 + 6) * 2 * 0.5 = 8 and the short one (0 + 4) * 2 * 0.5 = 4; all four add up to
        // 24, the panel's area.
        area[i] = (std::max(0.0, l - next) + l) * (std::min(l, next) * 0.5) * 0.5;
        total += area[i];
    }
    // Edges bordered only by openings carry nothing; the others carry it all.
    double shed = 0.0;
    for (int i = 0; i < 4; ++i) {
        const eng::Zone* boundary = opening->adjacent1DZone(corner[static_cast<size_t>(i)],
                                                            corner[static_cast<size_t>((i + 1) % 4)]);
        // An edge without a boundary zone keeps its share.
        if (boundary && boundary->isSurroundedByOpenings()) {
            shed += area[i];
            area[i] = 0.0;
        }
    }
    // With all four edges shed nothing is left to carry the pressure, and the division below would
    // be by zero.
    if (total - shed <= 0.0)
        return;
    for (int i = 0; i < 4; ++i) {
        const double l = length[static_cast<size_t>(i)];
        if (l <= 0.0 || area[i] <= 0.0)
            continue;
        // The shed area is spread in proportion to the shares. If one long edge of the 6 by 4
        // panel sheds its 8, the other gets 8 + 8 * 8 / 16 = 12 and the short ones 4 + 4 * 8 / 16
        // = 6 each, again 24 in all.
        side(i, (area[i] + area[i] * shed / (total - shed)) * value / l);
    }
}

// Gives the load to the first carrying solid that takes the point, so that a point on an edge
// shared by two solids counts once. A point on a support, or in no carrying solid, leaves no load.
void Project::distributePointLoad(const geometry::Point& position, Scenario* scenario, double value, bool adequacy)
{
    const std::vector<Zone*> zones = productZones();
    if (liesOnSupport(supportedLines(zones), position))
        return;
    for (const auto& [solid, outline] : carryingSolids(zones)) {
        geometry::Point placed = onOutline(*outline, position);
        // A point on the outline is moved inside first, and the load is placed where it then lies;
        // containsPoint() decides for the others and for a point that could not be moved.
        const bool taken = (outline->isOnBoundary(placed) && outline->moveInside(placed, nudge()))
                           || outline->containsPoint(placed);
        if (!taken)
            continue;
        // Back to height zero: the outline's height served only for the tests above.
        auto* load = new eng::PointLoad(nullptr, planPoint(placed.x(), placed.y()));
        load->setAdequacy(adequacy);
        solid->addGeneratedLoad(load, scenario, value);
        return;
    }
}

// Cuts the load line into segments, drops those along a support, and gives each of the rest to the
// solids it runs through. The value is per unit length, so cutting leaves it unchanged: a line of
// length 10 with -3, cut at 0.4, carries -12 and -18, together the same -30.
void Project::distributeLineLoad(const geometry::Point& first, const geometry::Point& second, Scenario* scenario,
                                 double value, bool adequacy, const QString& name)
{
    const double d = second.x() - first.x();
    const double g = second.y() - first.y();
    const double h = std::sqrt(d * d + g * g);
    // Written as a negation so that a length that is not a number is caught as well; the divisions
    // below need a positive, finite one.
    if (!(h > 0.0) || !std::isfinite(h)) {
        writeLine(tr("Line load %1 has no length and carries no load.").arg(name));
        return;
    }
    const double ux = d / h;
    const double uy = g / h;
    const std::vector<Zone*> zones = productZones();
    const auto solids = carryingSolids(zones);
    const std::vector<geometry::StraightLine> supports = supportedLines(zones);

    // Cut at every corner of a carrying solid that lies on the load line.
    const geometry::StraightLine loadLine(planPoint(first.x(), first.y()), planPoint(second.x(), second.y()));
    // Parameters along the line, 0 at the first point and 1 at the second. The ends are put in by
    // hand, so corners count only strictly between them.
    std::vector<double> cuts{0.0};
    for (const auto& entry : solids)
        for (int i = 0; i < entry.second->numPoints(); ++i) {
            const clf::Point* corner = entry.second->point(i);
            double t = 0.0;
            if (corner && loadLine.parameterOf(planPoint(corner->x(), corner->y()), t) && t > 0.0 && t < 1.0)
                cuts.push_back(t);
        }
    cuts.push_back(1.0);
    std::sort(cuts.begin(), cuts.end());
    // Neighbouring solids share corners, so the same cut may come twice and would give a segment
    // without length. Cuts 0, 0.4, 0.4, 1 become 0, 0.4, 1, which makes two segments.
    std::vector<double> kept;
    for (double t : cuts)
        if (kept.empty() || t > kept.back())
            kept.push_back(t);

    const double pull = nudge();
    for (size_t k = 1; k < kept.size(); ++k) {
        geometry::Point s = planPoint(first.x() + kept[k - 1] * d, first.y() + kept[k - 1] * g);
        geometry::Point e = planPoint(first.x() + kept[k] * d, first.y() + kept[k] * g);
        // Tested before the ends are pulled in or the segment is shifted sideways, while it still
        // lies exactly where the load was given.
        if (liesAlongSupport(supports, s, e))
            continue;
        // Ends on an outline are pulled into the segment.
        for (const auto& entry : solids) {
            // Moves s itself, so the solids that follow test the pulled point.
            if (entry.second->isOnBoundary(onOutline(*entry.second, s)))
                s = planPoint(s.x() + pull * ux, s.y() + pull * uy);
            if (entry.second->isOnBoundary(onOutline(*entry.second, e)))
                e = planPoint(e.x() - pull * ux, e.y() - pull * uy);
        }
        for (const auto& [solid, outline] : solids) {
            // Worked out anew for each solid, because an earlier one may have shifted the segment.
            // That shift is what keeps a load along a shared edge from being given to both
            // neighbours: once inside the first, its middle is no longer on the edge.
            const geometry::Point middle = planPoint((s.x() + e.x()) * 0.5, (s.y() + e.y()) * 0.5);
            bool inside = outline->containsPoint(onOutline(*outline, middle));
            // A segment along an outline goes into the first solid beside it.
            if (outline->isOnBoundary(onOutline(*outline, middle))) {
                // The normal to the left of the load's direction, tried first, then the right. A
                // load along the x axis has ux = 1 and uy = 0, so the first try lies at greater y.
                const double nx = -pull * uy;
                const double ny = pull * ux;
                for (double sign : {1.0, -1.0})
                    if (outline->containsPoint(onOutline(*outline, planPoint(middle.x() + sign * nx,
                                                                             middle.y() + sign * ny)))) {
                        // The whole segment is shifted, not only the middle that was tested, so
                        // that the load created below lies within the solid.
                        s = planPoint(s.x() + sign * nx, s.y() + sign * ny);
                        e = planPoint(e.x() + sign * nx, e.y() + sign * ny);
                        inside = true;
                        break;
                    }
            }
            // A segment can pass through a solid while its middle lies outside, so the outline's
            // crossings are asked too. The segment is not clipped: each solid found this way gets
            // it from s to e.
            if (!inside && !crossesBetween(*outline, onOutline(*outline, s), onOutline(*outline, e)))
                continue;
            auto* segment = new eng::LineLoad(nullptr, s, e);
            segment->setAdequacy(adequacy);
            solid->addGeneratedLoad(segment, scenario, value);
        }
    }
}

void Project::createLoadingFunctions()
{
    // The functions describe only where a load acts, with size 1.0; its magnitude stays in the
    // generated load's value. One function can thus serve whatever weight the current scenario
    // gives that load.
    updateBoundingBox();
    for (Zone* solid : productSolids())
        for (const Zone::GeneratedLoad& generated : solid->generatedLoads()) {
            if (dynamic_cast<const eng::PressureLoad*>(generated.load)) {
                solid->addLoadingFunction(
                    new clf::ZoneLoadingSelfFunction(1.0, loadOrigin(), loadFrameX(), loadFrameY(), loadMidLine()));
            } else if (const auto* line = dynamic_cast<const eng::LineLoad*>(generated.load)) {
                // A missing first point falls back to the plan's origin, a missing second one to
                // the first.
                const geometry::Point a = line->point1() ? planPoint(line->point1()->x(), line->point1()->y())
                                                         : planPoint(0.0, 0.0);
                const geometry::Point b = line->point2() ? planPoint(line->point2()->x(), line->point2()->y()) : a;
                solid->addLoadingFunction(new clf::ZoneLoadingLineFunction(geometry::StraightLine(a, b), 1.0, 1.0));
            } else if (const auto* point = dynamic_cast<const eng::PointLoad*>(generated.load)) {
                const geometry::Point at =
                    point->point() ? planPoint(point->point()->x(), point->point()->y()) : planPoint(0.0, 0.0);
                solid->addLoadingFunction(new clf::ZoneLoadingPointFunction(at, 1.0));
            }
        }
}

} // namespace zelk
