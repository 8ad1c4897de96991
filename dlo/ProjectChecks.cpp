// What the DLO project adds around a solve: the pre-solve warnings, the
// connectivity walk over its solids after the programme is built, and the
// rescaling of the work row and of the capacities' terms.
#include "dlo/Project.h"

#include "dlo/Zone.h"

#include "lo/Node.h"
#include "ult/CalculationPoint.h"

#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Solver.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include "clfbase/InternalError.h"
#include "eng/ChainBuilder.h"
#include "geometry/DrawingPrecision.h"
#include "geometry/LegAngle.h"
#include "kernel/Application.h"
#include "shape/BaseRegion.h"
#include "shape/DiagnosticList.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/Region.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dlo {

namespace {

QString translated(const char* text) { return QCoreApplication::translate("ult::Project", text); }

// The parts that are DLO zones, in part order.
std::vector<Zone*> dloZones(const Project& project)
{
    std::vector<Zone*> zones;
    const Container<clf::Part>* list = project.parts();
    for (int i = 0; list && i < list->count(); ++i)
        if (auto* zone = dynamic_cast<Zone*>(list->at(i)))
            zones.push_back(zone);
    return zones;
}

// The adjacent bodies of the zone that are DLO zones, in order.
std::vector<Zone*> adjacentDloZones(const Zone& zone)
{
    std::vector<Zone*> zones;
    if (const BaseContainer<clf::Part>* bodies = zone.adjacentBodies())
        for (int i = 0; i < bodies->count(); ++i)
            if (auto* other = dynamic_cast<Zone*>(bodies->at(i)))
                zones.push_back(other);
    return zones;
}

// The line of a boundary, with both ends; null for another zone.
const clf::Line* boundaryLine(const lo::Zone& zone)
{
    const auto* region = zone.isBoundary() ? dynamic_cast<const clf::Region*>(zone.baseRegion()) : nullptr;
    const auto* line = region && region->numShapes() > 0 ? dynamic_cast<const clf::Line*>(region->shape(0)) : nullptr;
    return line && line->firstPoint() && line->lastPoint() ? line : nullptr;
}

// The ends of every edge of the outline (an arc by its chord).
std::vector<std::pair<geometry::Point, geometry::Point>> outlineEdges(const Project& project)
{
    std::vector<std::pair<geometry::Point, geometry::Point>> edges;
    for (Zone* zone : dloZones(project)) {
        if (const clf::Line* line = boundaryLine(*zone))
            edges.emplace_back(geometry::Point(line->firstPoint()->x(), line->firstPoint()->y()),
                               geometry::Point(line->lastPoint()->x(), line->lastPoint()->y()));
    }
    return edges;
}

// The unit direction of a boundary's straight edge; false for another zone.
bool edgeDirection(const lo::Zone& zone, double& ux, double& uy)
{
    const clf::Line* line = boundaryLine(zone);
    if (!line)
        return false;
    const double dx = line->lastPoint()->x() - line->firstPoint()->x();
    const double dy = line->lastPoint()->y() - line->firstPoint()->y();
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    ux = dx / length;
    uy = dy / length;
    return true;
}

// The length of the edges' runs along the unit direction (alongX, alongY):
// an edge seen end on in a frame along it runs none.
double runAlong(const std::vector<std::pair<geometry::Point, geometry::Point>>& edges, double alongX, double alongY)
{
    double run = 0.0;
    for (const auto& edge : edges)
        run += std::fabs((edge.second.x() - edge.first.x()) * alongX + (edge.second.y() - edge.first.y()) * alongY);
    return run;
}

// The line through the legs of the outline's edges, in the frame whose
// first axis runs along the unit direction (alongX, alongY) from the origin.
std::shared_ptr<const geometry::MidLine> framedMidLine(
    const std::vector<std::pair<geometry::Point, geometry::Point>>& edges, const geometry::Point& origin,
    double alongX, double alongY, double legWidth)
{
    const auto along = [&](const geometry::Point& p) {
        return (p.x() - origin.x()) * alongX + (p.y() - origin.y()) * alongY;
    };
    const auto across = [&](const geometry::Point& p) {
        return (p.y() - origin.y()) * alongX - (p.x() - origin.x()) * alongY;
    };
    std::vector<geometry::MidLine::Segment> framed;
    framed.reserve(edges.size());
    double magnitude = 0.0;
    for (const auto& edge : edges) {
        framed.push_back({along(edge.first), across(edge.first), along(edge.second), across(edge.second)});
        for (const geometry::Point& p : {edge.first, edge.second})
            magnitude = std::max({magnitude, std::fabs(p.x()), std::fabs(p.y())});
    }
    return std::make_shared<const geometry::MidLine>(framed, 4.0 * legWidth, magnitude, geometry::drawingPrecision);
}

bool hasUnmarkedSolid(const std::vector<Zone*>& zones)
{
    for (Zone* zone : zones)
        if (zone->isSolid() && !zone->groupMark())
            return true;
    return false;
}

// Calls action(column, term) for every term of the problems' work equations
// but the load factor's: the capacities' and the dead loads'.
template <typename Action>
void forEachCostTerm(ult::Matrix& matrix, Action action)
{
    std::vector<const mpl::Constraint*> rows;
    std::vector<const mpl::Variable*> factors;
    for (const auto& [problem, row] : matrix.workEquations()) {
        rows.push_back(row);
        factors.push_back(matrix.lambda(problem));
    }
    for (mpl::Variable* column : matrix.variables()) {
        if (!column || std::find(factors.begin(), factors.end(), column) != factors.end())
            continue;
        for (mpl::Coefficient* term : column->coefficients())
            if (std::find(rows.begin(), rows.end(), term->row()) != rows.end())
                action(*column, *term);
    }
}

// What the cost terms are divided by, given the largest of them: the power
// of two that brings it to [2, 4), where the sample's 3.76 (m = 10) lies.
// The terms grow with the capacities and with the size the slab is drawn
// at; over their largest every slab solves one programme at any size. Kept
// as they were inside 2^-6 to 2^25, a U of legs of 1,000 m (largest 87)
// took one barrier, drawn ten times larger (874) it crossed over in 37 s.
// Exact, and kept normal with its inverse.
double costScaleFor(double largest)
{
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 1.0;
    return std::ldexp(1.0, std::clamp(std::ilogb(largest) - 1, -1000, 1000));
}

// The unit of the lines' shear displacements for a slab of this size. A
// node's third row holds a line's shear displacement beside its twist times
// half its length: measured in the drawing's unit, the twist's terms grew
// with the size the slab is drawn at and the shear displacement's did not. A
// corridor L with Free sides answered in 1 s drawn in metres and in 7 s in
// millimetres, and gave no answer in a minute drawn a million times larger.
// With the shear displacement in this unit and the rows that hold it over
// it, a slab drawn 2^k times larger hands the optimiser the same rows. Under
// 64 across the unit is 1, as it always was: the sample slabs keep their
// programmes. A band up to 4096 left three solids of 13 m drawn a hundred
// times larger without an answer in a minute (0.7 s in metres and with this
// band). Exact: a power of two.
double displacementUnitFor(double size)
{
    if (!(size > 0.0) || !std::isfinite(size))
        return 1.0;
    constexpr int largestPlainExponent = 5;
    return std::ldexp(1.0, std::max(std::ilogb(size) - largestPlainExponent, 0));
}

// Right-hand sides of the work row, tried in this order by the retries.
constexpr double rightHandSides[8] = {100.0, 10.0, 1000.0, 1.0, 10000.0, 0.1, 100000.0, 0.01};

// Enough for any chain of solids: each pass that goes on marks one more.
constexpr int maximumPasses = 1000;

} // namespace

void Project::checkModel(clf::DiagnosticList& list)
{
    lo::Project::checkModel(list);
    const std::vector<Zone*> zones = dloZones(*this);

    QStringList singleVertices;
    for (Zone* zone : zones) {
        if (!zone->isVertex())
            continue;
        int solids = 0;
        int boundaries = 0;
        for (Zone* body : adjacentDloZones(*zone)) {
            if (body->isSolid())
                ++solids;
            if (body->isBoundary())
                ++boundaries;
        }
        if (solids <= boundaries - 2)
            singleVertices << zone->materialsLink();
    }
    if (!singleVertices.isEmpty())
        list.add(translated("Found only single vertex connection(s) between solids at %1. This may make the problem "
                            "unstable.")
                     .arg(singleVertices.join(QStringLiteral(", "))),
                 1);

    for (Zone* zone : zones)
        if (!zone->hasNoLoadOnSupport()) {
            list.add(translated("Loads should only be applied to free boundaries; loads on other types of boundary "
                                "will be removed."),
                     1);
            break;
        }

    // No target, no share to judge.
    const double target = static_cast<double>(refinement());
    if (target <= 0.0)
        return;
    const double kept = clf::BaseRegion::spacingScaleFactor();
    // The factor the solve takes: a thin strip's is capped from below.
    clf::BaseRegion::setSpacingScaleFactor(std::max(calculationMultiplier(target), narrowestMultiplier()));
    double nodes = 0.0;
    for (Zone* zone : zones)
        if (zone->isSolid())
            if (auto* region = dynamic_cast<clf::Region*>(zone->baseRegion()))
                nodes = std::trunc(nodes + region->numPotentialPoints(true));
    clf::BaseRegion::setSpacingScaleFactor(kept);
    if (0.25 > nodes / target)
        list.add(translated("Fewer than %1 percent of the nodes in the problem exist in solids. Consider <a "
                            "href=\"sec:analysisZoneNodes\">adjusting the nodal spacing</a> to ensure a wide range "
                            "of potential failure mechanisms can be analysed.")
                     .arg(QString::number(25.0, 'g')),
                 1);
}

void Project::buildProblem()
{
    // Before any line writes its terms; the checks and the contours read the
    // same axes after.
    frameRows();
    lo::Project::buildProblem();
    buildVoidPerimeters();
    const std::vector<Zone*> zones = dloZones(*this);
    // A pass that reaches no new solid would reach none in any later pass.
    for (int pass = 1; pass <= maximumPasses && hasUnmarkedSolid(zones); ++pass) {
        bool reached = false;
        for (Zone* zone : zones)
            if (zone->isSolid() && !zone->groupMark() && isConnectedSolid(zone))
                reached = true;
        if (!reached)
            break;
    }
    if (hasUnmarkedSolid(zones) && clf::Application::exists())
        clf::Application::instance()->messageBox(
            translated("One or more disconnected solids identified - unexpected results may be encountered."),
            clf::Application::Warning, clf::Application::Ok);
}

void Project::buildVoidPerimeters()
{
    eng::ChainBuilder<eng::Zone, eng::Zone> builder;
    for (Zone* vertex : dloZones(*this)) {
        if (!vertex->isVertex())
            continue;
        std::vector<eng::Zone*> free;
        for (Zone* body : adjacentDloZones(*vertex))
            if (body->isFreeBoundary() && !body->isSurroundedByOpenings())
                free.push_back(body);
        builder.add(vertex, free);
    }
    bool seeded = false;
    for (const auto& chain : builder.generateCloseChains(zoneAdjacency())) {
        Zone* boundary = nullptr;
        for (unsigned int i = 0; i < chain.size() && !boundary; ++i) {
            auto* candidate = dynamic_cast<Zone*>(chain.element(i));
            if (candidate && !candidate->isEvolving())
                boundary = candidate;
        }
        if (!boundary)
            continue;
        boundary->linkChildConnections();
        if (chain.kind != 1 || seeded)
            continue;
        for (Zone* body : adjacentDloZones(*boundary))
            if (body->isSolid()) {
                body->setGroupMark(true);
                seeded = true;
                break;
            }
    }
}

bool Project::isConnectedSolid(Zone* solid)
{
    if (!solid)
        return false;
    for (Zone* boundary : dloZones(*this)) {
        if (!boundary->isBoundary() || !boundary->isAdjacentBody(solid))
            continue;
        for (Zone* other : adjacentDloZones(*boundary))
            if (other != solid && other->isSolid() && other->groupMark()) {
                boundary->linkChildConnections();
                solid->setGroupMark(true);
                return true;
            }
    }
    return false;
}

bool Project::refine(int count)
{
    mpl::Constraint* row = Zone::workRow();
    if (!row) {
        CLF_INTERNAL_ERROR(QStringLiteral("No work row with a non-zero coefficient to rescale"));
        return true;
    }
    const double mean = mpl::Matrix::meanRowCoefficient(row);
    if (!std::isfinite(mean) || mean <= 0.0) {
        // Scaling by an undefined mean would make every scenario's factor
        // meaningless; the solve goes on with the row as it is. The row is
        // empty when no load does work on any line (a solid with a Free
        // (Evolving) edge carries none): a state of the model, said once per
        // solve, not at each retry of each pass.
        static int saidFor = 0;
        const int generation = ult::Matrix::existing() ? ult::Matrix::existing()->generation() : 0;
        if (generation != saidFor && ult::Solver::instance()->passNumber() <= 1) {
            saidFor = generation;
            if (clf::Application::exists())
                clf::Application::instance()->output(
                    translated("Warning: No work row with a non-zero coefficient to rescale: no load does work on "
                               "any vover line."));
        }
        return true;
    }
    const double scale = Zone::loadScale / mean;
    // The work row is over its mean and the cost terms over their largest,
    // so the right-hand side is the same at every size the slab is drawn at.
    // It lost decades for a mean work of 1000 and more (which grows as the
    // size cubed): the U's 10 became 1 drawn ten times larger, and crossed
    // over. With its terms over their largest the U's objective is 5.4e6 at
    // 100, well inside what the row that sums it is checked to.
    const double rhs = rightHandSides[((count % 8) + 8) % 8];

    // The capacities' terms are scaled as the work is: the load factor is
    // the objective times the cost scale, and the multipliers (the moments)
    // are read back times it. The cost scale goes to the factor as its
    // exponent, so that a subnormal answer is rounded once, at its own size.
    ult::Matrix* matrix = ult::Matrix::instance();
    double largest = 0.0;
    forEachCostTerm(*matrix, [&largest](mpl::Variable&, mpl::Coefficient& term) {
        largest = std::max(largest, std::fabs(term.effectiveValue()));
    });
    largest *= Zone::costScale;
    const double costScale = costScaleFor(largest);
    if (costScale != Zone::costScale) {
        const double factor = Zone::costScale / costScale;
        forEachCostTerm(*matrix, [factor](mpl::Variable& column, mpl::Coefficient& term) {
            term.scale(factor);
            column.markCoefficientChanged(&term);
        });
        Zone::costScale = costScale;
    }
    // The load factor's own unit, the largest capacity term over the mean
    // work of a line: the sample's answer is 1.9 of it at every magnitude.
    const double unit = largest > 0.0 && std::isfinite(largest * scale) ? largest * scale : 1.0;
    for (int i = 1; i <= numLoadCases(); ++i)
        if (ult::LoadCase* scenario = loadCase(i))
            if (mpl::Problem* problem = scenario->problem()) {
                problem->setScaleFactor(scale / rhs, std::ilogb(costScale));
                problem->setDualScale(costScale);
                problem->setAnswerUnit(unit);
            }
    matrix->setConstraintRhs(row, rhs);
    mpl::Matrix::scaleRowCoefficients(row, 1.0 / mean);
    Zone::loadScale = scale;
    return true;
}

void Project::beforeSolve()
{
    for (Zone* zone : dloZones(*this))
        if (zone->isSolid())
            zone->beforeSolve();
}

void Project::addSelfWeightLoadingFunctions()
{
    updateBoundingBox();
    const clf::BoundingBox box = zoneBoundingBox();
    // The box's lower left corner: every strip then lies above the base line,
    // and a slab drawn from the origin keeps the programme it always had. From
    // the box's centre the sample took 11 adaptive rounds at 4477 nodes
    // instead of 4: its duals came out elsewhere on the optimal face.
    loadOrigin_ = box.isValid() && !box.isEmpty() ? geometry::Point(box.minX(), box.minY(), 0.0) : geometry::Point();
    displacementUnit_ = box.isValid() ? displacementUnitFor(std::max(box.sizeX(), box.sizeY())) : 1.0;
    const geometry::PlanWidth band = outlineBand();
    const bool skewed = isSkewedStrip(band, outlineBox());
    loadFrameX_ = skewed ? band.alongX() : 1.0;
    loadFrameY_ = skewed ? band.alongY() : 0.0;
    loadMidLine_.reset();
    termFrame_ = geometry::TermFrame();
    rowFrames_.clear();
    // A strip bent into legs lies along no one line: legs far from any base
    // line stood hundreds of metres above it, and a staircase of legs of
    // 100 m took 164 s, one of 1,000 m gave no answer in 200 s. Its strips
    // reach down to a line that follows the legs instead, in a frame along
    // most of its edges, so that an L or a U drawn at an angle has its legs
    // along the frame's axes.
    const double legWidth = bentStripWidth();
    if (legWidth > 0.0) {
        const std::vector<std::pair<geometry::Point, geometry::Point>> edges = outlineEdges(*this);
        const double angle = geometry::legAngle(edges);
        // The leg angle is known only within a right angle: of the frame
        // along it and the frame a right angle on (turned exactly, so that
        // edges along the axes stay along them), the one in which the edges
        // run the less along the frame's axis. A line along an edge does
        // work only by that run, and the lines along Free and Simple edges
        // have columns free of any capacity: an L of legs of 100 m and 60 m
        // bent at 120 degrees with Free sides, framed along its longer leg,
        // had its barrier fail on them and cross over (12 s, against 1 s
        // with that leg seen end on); bent at 45 degrees with every edge
        // Simple, no answer in 90 s against 1 s. Where the edges run alike
        // both ways (an L of equal legs bent square), the one whose line
        // runs within the legs over the greater length. Two legs side by
        // side along the frame have no line within either: a U turned by 90
        // degrees, framed along its two parallel legs, had its line halfway
        // between them, its strips 500 m tall, 733 more rows after presolve
        // than the U along x and no answer in 12 minutes.
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        std::shared_ptr<const geometry::MidLine> midLine = framedMidLine(edges, loadOrigin_, cosine, sine, legWidth);
        std::shared_ptr<const geometry::MidLine> across = framedMidLine(edges, loadOrigin_, -sine, cosine, legWidth);
        loadFrameX_ = cosine;
        loadFrameY_ = sine;
        const double runAlongLegs = runAlong(edges, cosine, sine);
        const double runAcross = runAlong(edges, -sine, cosine);
        const bool alike = std::fabs(runAlongLegs - runAcross) <= 1e-6 * std::max(runAlongLegs, runAcross);
        if (alike ? across->narrowLength() > midLine->narrowLength() * (1.0 + 1e-9) : runAcross < runAlongLegs) {
            midLine = std::move(across);
            loadFrameX_ = -sine;
            loadFrameY_ = cosine;
        }
        // Its nodes' rows are written along its legs too: in the drawing's
        // axes an L of legs of 1,000 m drawn at 30 degrees presolved to 5516
        // rows where drawn along x it had 4959, and its barrier stalled on
        // the rows along its skew edges (27 s in crossovers, 0.5 s along x).
        termFrame_ = geometry::TermFrame(loadFrameX_, loadFrameY_, geometry::drawingPrecision);
        if (midLine->isValid())
            loadMidLine_ = std::move(midLine);
    }
    for (Zone* zone : dloZones(*this))
        zone->createSelfWeightLoadingFunction(loadOrigin_, loadFrameX_, loadFrameY_, loadMidLine_);
}

namespace {
bool rowsInDrawingAxes = false;
} // namespace

void Project::setRowsInDrawingAxes(bool value) { rowsInDrawingAxes = value; }

geometry::TermFrame Project::rowFrame(const lo::Node* node) const
{
    if (rowsInDrawingAxes)
        return geometry::TermFrame();
    const ult::CalculationPoint* point = node ? node->calculationPoint() : nullptr;
    const auto found = point ? rowFrames_.find(point) : rowFrames_.end();
    return found != rowFrames_.end() ? found->second : termFrame_;
}

void Project::frameRows()
{
    rowFrames_.clear();
    if (termFrame_.precision() <= 0.0)
        return;
    for (Zone* zone : dloZones(*this))
        if (const Container<lo::Node>* nodes = zone->nodes())
            for (int i = 0; i < nodes->count(); ++i)
                if (const lo::Node* node = nodes->at(i); node && node->calculationPoint())
                    if (std::optional<geometry::TermFrame> frame = ownFrame(*node))
                        rowFrames_.emplace(node->calculationPoint(), *frame);
}

std::optional<geometry::TermFrame> Project::ownFrame(const lo::Node& node) const
{
    // The node's own zone: an edge's boundary for a node on it, a vertex for
    // a corner (their copies in the solid share that point), the solid for a
    // node of a leg's grid. Axes along the frame's within its precision are
    // the frame's: the exact corners' programme stays as it was.
    const ult::CalculationPoint* point = node.calculationPoint();
    const auto* zone = point ? dynamic_cast<const lo::Zone*>(point->parent()) : nullptr;
    if (!zone)
        return std::nullopt;
    double ux = 0.0;
    double uy = 0.0;
    if (zone->isBoundary()) {
        if (!edgeDirection(*zone, ux, uy) || termFrame_.alongAnAxis(ux, uy))
            return std::nullopt;
        return geometry::TermFrame(ux, uy, termFrame_.precision());
    }
    if (zone->isVertex()) {
        // Both edges that meet there, each along one of its rows.
        std::vector<std::pair<double, double>> edges;
        if (const BaseContainer<clf::Part>* bodies = zone->adjacentBodies())
            for (int i = 0; i < bodies->count(); ++i)
                if (const auto* boundary = dynamic_cast<const lo::Zone*>(bodies->at(i)))
                    if (edgeDirection(*boundary, ux, uy))
                        edges.emplace_back(ux, uy);
        if (edges.size() != 2 || (termFrame_.alongAnAxis(edges[0].first, edges[0].second) &&
                                  termFrame_.alongAnAxis(edges[1].first, edges[1].second)))
            return std::nullopt;
        return geometry::TermFrame::corner(edges[0].first, edges[0].second, edges[1].first, edges[1].second,
                                           termFrame_.precision());
    }
    if (zone->isSolid()) {
        // Its leg's grid, whose rows run between the leg's sides.
        clf::BaseRegion* region = zone->baseRegion();
        const clf::ConcaveHandler* handler = region ? region->concaveHandler() : nullptr;
        const int grid = handler ? handler->gridFrameAt(point->x(), point->y()) : -1;
        if (grid < 0 || grid >= static_cast<int>(handler->gridFrames().size()))
            return std::nullopt;
        ux = handler->gridFrames()[static_cast<std::size_t>(grid)].alongX;
        uy = handler->gridFrames()[static_cast<std::size_t>(grid)].alongY;
        if (termFrame_.alongAnAxis(ux, uy))
            return std::nullopt;
        return geometry::TermFrame(ux, uy, termFrame_.precision());
    }
    return std::nullopt;
}

void Project::clearLoadingFunctions()
{
    for (Zone* zone : dloZones(*this))
        if (zone->isSolid())
            zone->clearLoadingFunctions();
}

} // namespace dlo
