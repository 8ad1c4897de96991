// Node allocation of the concave handler: grid nodes, boundary line zones and
// vertex zones, each node with its part masks and area values.
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/ConvexPieces.h"
#include "geometry/DrawingPrecision.h"
#include "geometry/LegAngle.h"
#include "geometry/PlanWidth.h"
#include "shape/NodeList.h"
#include "shape/area/AreaHandler.h"
#include "shape/area/ConcaveHandler.h"
#include "shape/area/PartMask.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

namespace clf {

namespace {

bool isSpacing(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A whole number of grid steps that fits an int, or -1.
int gridCount(double span, double spacing)
{
    // A negative span counts as 0 steps, which still makes one node. The range is tested before
    // the cast, because converting a double beyond int's range is undefined.
    const double count = std::floor(std::max(span, 0.0) / spacing);
    if (!std::isfinite(count) || count > static_cast<double>(std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(count);
}

// How far (x, y) lies inside the anticlockwise convex piece: its least
// distance from the piece's edges' lines, negative outside.
double insetIn(const std::vector<geometry::Point>& piece, double x, double y)
{
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < piece.size(); ++k) {
        const geometry::Point& a = piece[k];
        const geometry::Point& b = piece[(k + 1) % piece.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // The cross product over the edge's length is the signed distance from its line, positive
        // to the left: the edge (0, 0) to (4, 0) and the point (1, 2) give 4 * 2 / 4 = 2. Edges
        // without length have no direction and are skipped.
        if (length > 0.0)
            least = std::min(least, ((b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x())) / length);
    }
    return least;
}

// The unit direction halfway between a leg's two sides, its two longest
// edges, where they run opposite ways within legSideAngle of each other and
// yet not within the drawing's precision; false otherwise (sides parallel
// as drawn keep the leg's grid along them, and its programme as it was).
bool sidesBisector(const std::vector<geometry::Point>& piece, double& ux, double& uy)
{
    const std::size_t n = piece.size();
    if (n < 4)
        return false;
    std::size_t first = n;
    std::size_t second = n;
    double firstLength = 0.0;
    double secondLength = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const geometry::Point& p = piece[k];
        const geometry::Point& q = piece[(k + 1) % n];
        const double length = std::hypot(q.x() - p.x(), q.y() - p.y());
        if (length > firstLength) {
            second = first;
            secondLength = firstLength;
            first = k;
            firstLength = length;
        } else if (length > secondLength) {
            second = k;
            secondLength = length;
        }
    }
    if (first == n || second == n || !std::isfinite(firstLength))
        return false;
    const auto direction = [&](std::size_t k, double length, double& x, double& y) {
        x = (piece[(k + 1) % n].x() - piece[k].x()) / length;
        y = (piece[(k + 1) % n].y() - piece[k].y()) / length;
    };
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    direction(first, firstLength, ax, ay);
    direction(second, secondLength, bx, by);
    // For unit vectors this is the sine of the angle between the two lines, hence the comparison
    // with sin(legSideAngle). The negative dot product asks for opposite directions, as two sides
    // of one ring have.
    const double apart = std::fabs(ax * by - ay * bx);
    if (ax * bx + ay * by >= 0.0 || apart <= geometry::drawingPrecision ||
        apart > std::sin(ConcaveHandler::legSideAngle))
        return false;
    // The second side runs the other way, so subtracting it adds its direction. For (0.9998, 0.02)
    // and (-1, 0) the difference (1.9998, 0.02) points about 0.01 rad from the x axis, half of the
    // 0.02 between the sides.
    const double length = std::hypot(ax - bx, ay - by);
    ux = (ax - bx) / length;
    uy = (ay - by) / length;
    return true;
}

double planDistance(const geometry::Point& a, double x, double y)
{
    return std::hypot(x - a.x(), y - a.y());
}

} // namespace

// Picks the grid by the outline's shape, the first match winning: one grid per leg, one along the
// legs' main direction, one along a slanted strip, or the plain one along x.
void ConcaveHandler::createNodes(NodeList& nodes, double dx, double dy)
{
    if (!isSpacing(dx) || !isSpacing(dy)) {
        CLF_INTERNAL_ERROR(QStringLiteral("Node spacing must be a number above 0, not %1 by %2").arg(dx).arg(dy));
        return;
    }
    if (!std::isfinite(xMin_) || !std::isfinite(xMax_) || !std::isfinite(yMin_) || !std::isfinite(yMax_)) {
        CLF_INTERNAL_ERROR(QStringLiteral("Outline without a finite bounding box cannot be filled with nodes"));
        return;
    }
    // Masks are only meaningful against the parts the connection test reads.
    partCorners();
    std::vector<geometry::Point> corners;
    corners.reserve(vertices_.size());
    for (const ConcaveVertex& v : vertices_)
        corners.push_back(v.point);
    const geometry::PlanWidth band(corners);
    gridFrames_.clear();
    // A strip bent into legs (an L, a U, a zig-zag) narrower than the spacing
    // holds no row of a grid spaced for its hull: each leg gets a grid along
    // its own length.
    const double mean = meanWidth(corners);
    // A 100 by 1 rectangle has a mean width of 0.99 against a least width of 1 and is not bent. An
    // L with legs of 100 and 60 by 1 also has 0.99, but a least width near 52, so it is.
    const bool bent = mean > 0.0 && mean < skewedStripShare * band.width();
    if (bent && mean < std::max(dx, dy) && createLegNodes(nodes, corners, dx, dy))
        return;
    // One up to twice the spacing wide keeps its rows along its legs only in
    // a grid along them: in the drawing's axes, an L of legs of 100 m and 60
    // m by 1 m turned by 17 degrees had its rows cross the legs aslant (10
    // nodes fewer, lines of 0.12 m against 0.2 m) and took 6-10 s against
    // 0.5 s along x. Its grid runs in the frame along or across most of its
    // edges, which turns with the drawing; drawn along the axes, the grid
    // below.
    if (bent && mean < 2.0 * std::max(dx, dy)) {
        std::vector<std::pair<geometry::Point, geometry::Point>> edges;
        edges.reserve(corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i)
            edges.emplace_back(corners[i], corners[(i + 1) % corners.size()]);
        const double angle = geometry::legAngle(edges);
        if (angle != 0.0) {
            createStripNodes(nodes, std::cos(angle), std::sin(angle), dx, dy);
            return;
        }
    }
    // A strip drawn at an angle and narrower than the spacing holds no row
    // of an axis-parallel grid: its grid runs along the strip instead.
    if (band.width() > 0.0 && band.width() < skewedStripShare * std::min(xMax_ - xMin_, yMax_ - yMin_) &&
        band.width() < 2.0 * std::max(dx, dy)) {
        createStripNodes(nodes, band.alongX(), band.alongY(), dx, dy);
        return;
    }
    gridFrames_.push_back(GridFrame());
    GridFit fit;
    if (!fitGrid(xMax_ - xMin_, yMax_ - yMin_, dx, dy, fit))
        return;
    const double d = fit.offset;
    const double m = fit.leadAcross;
    const double x0 = xMin_ + fit.leadAlong;

    buildOffsetContour(d);
    Node column;
    // At the outline's height: below a raised slab, every line from a grid
    // node to the outline would be longer than in plan.
    column.setZ(vertices_.front().point.z());
    Events events;
    const double lastX = xMax_ - 0.05 * dx;
    for (double x = x0; x < lastX; x += dx) {
        columnEvents(x, events, column);
        fillColumn(x, yMin_ + m, dy, yMax_ - 0.05 * dy, events, column, nodes);
        if (!(x + dx > x))
            break; // the spacing is lost in the coordinates
    }
}

// For 10 by 10 at a spacing of 1 the offset is 0.141 and g 0.283, which leaves 9 steps (10 nodes)
// and a leftover of 1, or 0.5 on each side when centred. A width of 0.4 leaves 0 steps and one row
// in its middle, at 0.2.
bool ConcaveHandler::fitGrid(double length, double width, double dx, double dy, GridFit& fit)
{
    // The nodes keep a tenth of the spacing from the outline, but never more
    // than a quarter of its narrower side: a strip narrower than the spacing
    // still holds its middle row.
    fit.offset = std::min(std::sqrt(dx * dx + dy * dy) / 10.0, 0.25 * std::min(length, width));
    // Slightly more than two offsets, so that half the leftover is at least 1.001 offsets and the
    // centred outer rows fall just inside the offset contour rather than on it.
    const double g = 2.002 * fit.offset;
    fit.across = gridCount(width - g, dy);
    fit.along = gridCount(length - g, dx);
    if (fit.along < 0 || fit.across < 0) {
        CLF_INTERNAL_ERROR(QStringLiteral("Node spacing %1 by %2 is too fine for the outline").arg(dx).arg(dy));
        return false;
    }
    fit.leadAcross = (width - fit.across * dy) * gridCentring;
    fit.leadAlong = (length - fit.along * dx) * gridCentring;
    return true;
}

void ConcaveHandler::createStripNodes(NodeList& nodes, double ux, double uy, double dx, double dy)
{
    // The grid's own frame: t along (ux, uy), s across it.
    double tMin = std::numeric_limits<double>::infinity();
    double tMax = -tMin;
    double sMin = tMin;
    double sMax = -tMin;
    for (const ConcaveVertex& v : vertices_) {
        const double t = v.point.x() * ux + v.point.y() * uy;
        // (ux, uy) must have length 1, or turning back in addFramedNode() would not restore the
        // point. For (0.6, 0.8) the point (10, 0) has t = 6 and s = -8, and 6 * 0.6 + 8 * 0.8
        // gives x = 10 again.
        const double s = v.point.y() * ux - v.point.x() * uy;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
        sMin = std::min(sMin, s);
        sMax = std::max(sMax, s);
    }
    GridFit fit;
    if (!fitGrid(tMax - tMin, sMax - sMin, dx, dy, fit))
        return;
    const double d = fit.offset;
    const int along = fit.along;
    const int across = fit.across;
    const double t0 = tMin + fit.leadAlong;
    const double s0 = sMin + fit.leadAcross;

    buildOffsetContour(d);
    GridFrame frame;
    frame.alongX = ux;
    frame.alongY = uy;
    gridFrames_.push_back(frame);
    // Each row is tried only where it runs within the offset contour (a
    // step more each side, the node's own test deciding): the box of an L
    // along its legs is mostly outside it, and testing each of its points
    // took 1.4 s more for an L of legs of 1,000 m and 600 m by 2 m.
    std::vector<std::vector<std::pair<int, int>>> spans(static_cast<std::size_t>(across) + 1);
    std::vector<std::pair<double, int>> crossings;
    const std::size_t n = offsetVertices_.size();
    for (int j = 0; j <= across; ++j) {
        const double s = s0 + j * dy;
        crossings.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const geometry::Point& p = offsetVertices_[k].point;
            const geometry::Point& q = offsetVertices_[(k + 1) % n].point;
            const double sp = p.y() * ux - p.x() * uy;
            const double sq = q.y() * ux - q.x() * uy;
            // An edge counts when its ends fall on different sides, a point on the row counting as
            // above. A contour passing through a vertex on the row thus crosses it once, and an
            // edge along the row is skipped, so sq - sp below is not 0.
            if ((sp < s) == (sq < s))
                continue;
            const double tp = p.x() * ux + p.y() * uy;
            const double tq = q.x() * ux + q.y() * uy;
            crossings.emplace_back(tp + (s - sp) / (sq - sp) * (tq - tp), sq > sp ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        double from = 0.0;
        for (const auto& crossing : crossings) {
            // Any winding other than 0 counts as inside here, which is wider than the test for
            // above 0 in fillColumn(); the stricter one decides later for each node.
            const bool outside = winding == 0;
            winding += crossing.second;
            if (outside && winding != 0) {
                from = crossing.first;
            } else if (!outside && winding == 0) {
                // Entering at t = 2.3 and leaving at 5.7 with t0 = 0 and dx = 1 gives the steps 1
                // to 7. The limits are applied to the doubles, before the casts, so a far crossing
                // cannot overflow an int.
                const double first = std::max(std::floor((from - t0) / dx) - 1.0, 0.0);
                const double last = std::min(std::ceil((crossing.first - t0) / dx) + 1.0, static_cast<double>(along));
                if (first <= last)
                    spans[static_cast<std::size_t>(j)].emplace_back(static_cast<int>(first), static_cast<int>(last));
            }
        }
    }
    for (int i = 0; i <= along; ++i)
        for (int j = 0; j <= across; ++j)
            for (const auto& span : spans[static_cast<std::size_t>(j)])
                if (span.first <= i && i <= span.second) {
                    addFramedNode(t0 + i * dx, s0 + j * dy, ux, uy, nodes);
                    // Widened spans can overlap, such as 1 to 7 and 6 to 9; without leaving here
                    // the shared steps would get two nodes.
                    break;
                }
}

// Fits every leg before making any node, so a leg whose grid fails leaves no nodes behind. The
// answer is still true then, because falling back to another grid is for outlines that cannot be
// cut into pieces.
bool ConcaveHandler::createLegNodes(NodeList& nodes, const std::vector<geometry::Point>& corners, double dx,
                                    double dy)
{
    const geometry::ConvexPieces cut(corners);
    if (!cut.isValid() || cut.pieces().size() < 2)
        return false;
    struct Leg {
        GridFrame frame;
        double tMin = 0.0;
        double sMin = 0.0;
        GridFit fit;
    };
    std::vector<Leg> legs;
    double d = std::numeric_limits<double>::infinity();
    for (const std::vector<geometry::Point>& piece : cut.pieces()) {
        const geometry::PlanWidth band(piece);
        Leg leg;
        leg.frame.alongX = band.alongX();
        leg.frame.alongY = band.alongY();
        // Between its sides, where they are not parallel to the last digit:
        // a leg's grid along one of them has its middle row drift off the
        // leg's middle by half their taper, and legs a millimetre out of
        // parallel over 1,000 m crossed over for 10 s where parallel ones
        // solve in 0.5 s.
        double ux = 0.0;
        double uy = 0.0;
        if (sidesBisector(piece, ux, uy)) {
            // The bisector's sense depends on which side is the longer one. It is turned to agree
            // with the band's direction, so the frame does not flip when the two lengths change
            // places.
            const bool reversed = ux * leg.frame.alongX + uy * leg.frame.alongY < 0.0;
            leg.frame.alongX = reversed ? -ux : ux;
            leg.frame.alongY = reversed ? -uy : uy;
        }
        leg.frame.piece = piece;
        double tMax = -std::numeric_limits<double>::infinity();
        double sMax = tMax;
        leg.tMin = -tMax;
        leg.sMin = -tMax;
        for (const geometry::Point& p : piece) {
            const double t = p.x() * leg.frame.alongX + p.y() * leg.frame.alongY;
            const double s = p.y() * leg.frame.alongX - p.x() * leg.frame.alongY;
            leg.tMin = std::min(leg.tMin, t);
            tMax = std::max(tMax, t);
            leg.sMin = std::min(leg.sMin, s);
            sMax = std::max(sMax, s);
        }
        if (!fitGrid(tMax - leg.tMin, sMax - leg.sMin, dx, dy, leg.fit))
            return true; // said once; nothing made
        // One offset contour serves all legs, so it takes the smallest offset; a leg that needs
        // more keeps it through the insetIn() test below.
        d = std::min(d, leg.fit.offset);
        legs.push_back(std::move(leg));
    }
    buildOffsetContour(d);
    for (const Leg& leg : legs) {
        const double ux = leg.frame.alongX;
        const double uy = leg.frame.alongY;
        const std::vector<geometry::Point>& piece = leg.frame.piece;
        for (int i = 0; i <= leg.fit.along; ++i)
            for (int j = 0; j <= leg.fit.across; ++j) {
                const double t = leg.tMin + leg.fit.leadAlong + i * dx;
                const double s = leg.sMin + leg.fit.leadAcross + j * dy;
                const double x = t * ux - s * uy;
                const double y = t * uy + s * ux;
                // A leg's grid covers its box: only its own piece's nodes,
                // kept off the cuts as off the outline, so that two legs'
                // nodes never crowd each other.
                if (insetIn(piece, x, y) >= leg.fit.offset)
                    addFramedNode(t, s, ux, uy, nodes);
            }
        gridFrames_.push_back(leg.frame);
    }
    return true;
}

// Reuses the column sweep for a single point, so it gets its masks and values by the same rules as
// a node of the plain grid. Outside the offset contour nothing is added.
void ConcaveHandler::addFramedNode(double t, double s, double ux, double uy, NodeList& nodes)
{
    Node column;
    column.setZ(vertices_.front().point.z());
    Events events;
    // The node is its own column: one row a whole height apart takes just
    // that node when it lies inside.
    const double step = 2.0 * (yMax_ - yMin_) + 2.0 * offsetDistance_ + 1.0;
    const double x = t * ux - s * uy;
    const double y = t * uy + s * ux;
    columnEvents(x, events, column);
    fillColumn(x, y, step, y + 0.5 * step, events, column, nodes);
}

int ConcaveHandler::gridFrameAt(double x, double y) const
{
    // Answered without looking at the place, since a single grid has no piece to test against; a
    // point outside the outline gets 0 as well.
    if (gridFrames_.size() == 1)
        return 0;
    for (std::size_t f = 0; f < gridFrames_.size(); ++f) {
        const std::vector<geometry::Point>& piece = gridFrames_[f].piece;
        if (!piece.empty() && insetIn(piece, x, y) >= 0.0)
            return static_cast<int>(f);
    }
    return -1;
}

double ConcaveHandler::meanWidth(const std::vector<geometry::Point>& corners)
{
    double twiceArea = 0.0;
    double perimeter = 0.0;
    for (std::size_t i = 0, n = corners.size(); i < n; ++i) {
        const geometry::Point& a = corners[i];
        const geometry::Point& b = corners[(i + 1) % n];
        twiceArea += a.x() * b.y() - b.x() * a.y();
        perimeter += std::hypot(b.x() - a.x(), b.y() - a.y());
    }
    const double mean = std::fabs(twiceArea) / perimeter;
    return perimeter > 0.0 && std::isfinite(mean) ? mean : 0.0;
}

// The masks are reset before addPartCrossings() toggles them. A multimap keeps equal keys in the
// order they were added, so at one height the offset contour comes first and has set the row
// before a part edge is compared with it.
void ConcaveHandler::columnEvents(double x, Events& events, Node& column) const
{
    events.clear();
    addBoundaryCrossings(x, events, AreaEvent::offsetContour);
    addBoundaryCrossings(x, events, AreaEvent::outlineEdge);
    resetNodeParts(column);
    addPartCrossings(x, events, column);
}

// Shifts every edge inwards by d at its full length, without trimming the corners. At a convex
// corner the shifted edges overshoot into a small loop that winds the other way, which is why
// fillColumn() asks for a winding above 0 and not just one other than 0.
void ConcaveHandler::buildOffsetContour(double d)
{
    offsetDistance_ = d;
    offsetVertices_.clear();
    offsetVertices_.reserve(2 * vertices_.size());
    const ConcaveVertex* v = &vertices_.front();
    for (std::size_t i = 0; i < vertices_.size(); ++i, v = v->nextOutline)
        offsetEdge(*v, *v->nextOutline, d);

    std::vector<ConcaveVertex> kept;
    kept.reserve(offsetVertices_.size());
    geometry::Point reference = offsetVertices_.back().point;
    for (const ConcaveVertex& o : offsetVertices_)
        if (o.point != reference) {
            kept.push_back(o);
            reference = o.point;
        }
    offsetVertices_.swap(kept);
}

void ConcaveHandler::offsetEdge(const ConcaveVertex& a, const ConcaveVertex& b, double d)
{
    // The angle is measured clockwise from the y axis, so (cos, -sin) is the normal to the right
    // of the travel: an edge going up moves by (d, 0), one going right by (0, -d). On a clockwise
    // contour the right is the inner side.
    const double theta = std::atan2(b.point.x() - a.point.x(), b.point.y() - a.point.y());
    for (const ConcaveVertex* end : {&a, &b}) {
        ConcaveVertex o;
        o.point.setX(end->point.x() + d * std::cos(theta));
        o.point.setY(end->point.y() - d * std::sin(theta));
        o.point.setZ(0.0);
        offsetVertices_.push_back(o);
    }
}

void ConcaveHandler::addBoundaryCrossings(double x, Events& events, int kind) const
{
    if (kind != AreaEvent::offsetContour && kind != AreaEvent::outlineEdge)
        throw Exception("Inconsistent boundary type encountered.", 1010, 0);
    const std::vector<ConcaveVertex>& list = kind == AreaEvent::offsetContour ? offsetVertices_ : vertices_;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ConcaveVertex& p = list[i];
        const ConcaveVertex& q = list[(i + 1) % n];
        AreaHandler* handler = nullptr;
        if (kind == AreaEvent::outlineEdge) {
            // vertices_ may be stored against the outline's direction. The handler belongs to the
            // vertex an edge starts at along nextOutline, which is p in one case and q in the
            // other.
            if (&q == p.nextOutline)
                handler = p.areaHandler;
            else if (&q == p.prevOutline)
                handler = q.areaHandler;
            else
                throw Exception("Error in computing area within solid.", 1012, 0);
        }
        const double px = p.point.x();
        const double qx = q.point.x();
        // Vertical edges give no crossing of their own; the edges beside them report the ends.
        // Writing the test as a negation also drops a NaN.
        if (!((x - qx) * (x - px) <= 0.0) || px == qx)
            continue;
        AreaEvent event;
        event.kind = kind;
        event.areaHandler = handler;
        // Going up a column through a clockwise contour, a lower edge runs to the left and adds 1,
        // an upper edge runs to the right and takes 1 away.
        event.winding = qx > px ? -1 : 1;
        const double y = p.point.y() + (x - px) / (qx - px) * (q.point.y() - p.point.y());
        if (x == qx)
            event.vertex = &q;
        else if (x == px)
            event.vertex = &p;

        if (event.vertex && events.count(y) > 0) {
            // Two edges meeting at a vertex on the column: cancel where the
            // outline turns back, count once where it passes on.
            bool found = false;
            for (auto& entry : events)
                if (entry.second.vertex == event.vertex) {
                    found = true;
                    if (entry.second.winding != event.winding)
                        entry.second.winding = 0;
                    break;
                }
            if (found)
                continue;
        }
        events.emplace(y, event);
    }
}

void ConcaveHandler::addPartCrossings(double x, Events& events, Node& column) const
{
    // The masks start as seen from far below the outline; each crossing then flips its bit on the
    // way up. The crossing is taken on the edge's endless line, since the side is asked of the
    // line and not of the segment.
    for (const ConcavePart& part : parts_)
        for (std::size_t i = 0; i < part.edges.size(); ++i) {
            double y = 0.0;
            if (edgeCrossingAt(x, part.edges[i], y))
                toggleBeyond(column, part.number, static_cast<int>(i));
            AreaEvent event;
            event.kind = AreaEvent::partEdgeLine;
            event.partNumber = part.number;
            event.edgeIndex = static_cast<int>(i);
            events.emplace(y, event);
        }
}

bool ConcaveHandler::edgeCrossingAt(double x, const ConcaveEdge& edge, double& y) const
{
    const geometry::Point& s = edge.startPoint;
    const geometry::Point& e = edge.endPoint;
    if (s.x() != e.x()) {
        y = (x - s.x()) / (e.x() - s.x()) * (e.y() - s.y()) + s.y();
        return e.x() > s.x();
    }
    // A vertical edge's line is not crossed by a column, so its event is put above all nodes and
    // the side holds for the full height. On the line itself, within the tolerance, the answer is
    // false.
    y = yMax_ + 1.0;
    return s.y() < e.y() ? compareWithTolerance(x, ">", s.x()) : compareWithTolerance(x, "<", s.x());
}

// Makes one record per part in the order of parts_. The toggles use part.number as the index, so
// it has to equal the part's place in that list.
void ConcaveHandler::resetNodeParts(Node& node) const
{
    std::vector<MaskRecord> records;
    records.reserve(parts_.size());
    for (const ConcavePart& part : parts_)
        records.push_back({static_cast<int>(part.edges.size()), 0, 0, 0});
    node.setMaskRecords(records);
}

// maskNext is derived from maskBeyond, so this has to come after the last toggle for a node and
// again after any later change.
void ConcaveHandler::shiftPartMasks(Node& node)
{
    std::vector<MaskRecord> records = node.maskRecords();
    for (MaskRecord& r : records)
        r[maskNext] = maskValue(rotateByOneEdge(maskBits(r[maskBeyond]), r[maskEdgeCount]));
    node.setMaskRecords(records);
}

void ConcaveHandler::toggleBeyond(Node& node, int part, int edge)
{
    std::vector<MaskRecord> records = node.maskRecords();
    if (part < 0 || part >= static_cast<int>(records.size()))
        return;
    MaskRecord& r = records[static_cast<std::size_t>(part)];
    r[maskBeyond] = maskValue(maskBits(r[maskBeyond]) ^ edgeBit(edge));
    node.setMaskRecords(records);
}

void ConcaveHandler::clearBeyond(Node& node, int part, int edge)
{
    std::vector<MaskRecord> records = node.maskRecords();
    if (part < 0 || part >= static_cast<int>(records.size()))
        return;
    MaskRecord& r = records[static_cast<std::size_t>(part)];
    r[maskBeyond] = maskValue(maskBits(r[maskBeyond]) & ~edgeBit(edge));
    node.setMaskRecords(records);
}

// Without a handler the default values go through before prepareAreas(), so nodes can be laid out
// first; afterwards a missing handler is an error.
AreaValues ConcaveHandler::handlerValues(const AreaHandler* handler, double x) const
{
    if (handler)
        return handler->valuesAt(x);
    if (areasPrepared_)
        throw Exception("Error in computing zone area. Incorrect self weight.", 513, 0);
    return AreaValues();
}

// Sweeps upwards through the sorted events, alternating between looking for the next entry into
// the offset contour and placing rows until it is left. column carries the running masks; row is
// the copy stored with one node, where edges the node lies on are cleared, so that the clearing
// does not reach the next row.
void ConcaveHandler::fillColumn(double x, double base, double dy, double lastY, const Events& events, Node& column,
                                NodeList& nodes)
{
    Node row;
    resetNodeParts(row);
    int winding = 0;
    bool inside = false;
    AreaValues values;
    double y = base - dy;

    auto process = [&](const std::pair<const double, AreaEvent>& entry) {
        const AreaEvent& e = entry.second;
        switch (e.kind) {
        case AreaEvent::offsetContour:
            // With base 0, dy 1 and an offset of 0.1 or more, an entry at 2.4 puts the first row
            // at 3, and one at 3 puts it at 4. An entry at 2.99995 also gives 4, since the added
            // 1e-4 carries it past 3.
            winding += e.winding;
            if (!inside) {
                inside = winding > 0;
                // The first row strictly above the crossing; one less than
                // 1e-4 * dy above it is too close to the outline (less
                // than the offset in a strip much narrower than dy).
                if (inside)
                    y = (std::floor((entry.first - base) / dy + std::min(1e-4, 1e-3 * offsetDistance_ / dy)) + 1.0) *
                            dy +
                        base;
            } else {
                inside = winding > 0;
            }
            break;
        case AreaEvent::outlineEdge:
            // The last outline edge crossed at or below a row supplies its values, which is the
            // lower boundary under the node.
            values = handlerValues(e.areaHandler, x);
            break;
        case AreaEvent::partEdgeLine:
            toggleBeyond(column, e.partNumber, e.edgeIndex);
            toggleBeyond(row, e.partNumber, e.edgeIndex);
            // A node on an edge's line is not beyond that edge.
            if (compareWithTolerance(y, "==", entry.first))
                clearBeyond(row, e.partNumber, e.edgeIndex);
            break;
        default:
            break;
        }
    };

    auto it = events.begin();
    for (;;) {
        while (!inside) {
            if (it == events.end())
                return;
            process(*it++);
        }
        while (inside) {
            if (!compareWithTolerance(y, "<", lastY) || it == events.end())
                return;
            row.setMaskRecords(column.maskRecords());
            for (; it != events.end() && it->first <= y; ++it)
                process(*it);
            // The contour may end below this row, as under a notch; the outer loop then seeks the
            // next entry, which sets a new y.
            if (inside) {
                column.setX(x);
                column.setY(y);
                column.setLoadingValue1(values.area);
                column.setLoadingValue2(values.xMoment);
                column.setLoadingValue3(values.yMoment);
                shiftPartMasks(column);
                shiftPartMasks(row);
                std::vector<LoadMoments> loads = column.termRecords();
                nodes.addNode(column.x(), column.y(), column.z(), row.maskRecords(), values.area, values.xMoment,
                              values.yMoment, loads, true);
            }
            if (!(y + dy > y))
                return; // the spacing is lost in the coordinates
            y += dy;
        }
    }
}

const ConcaveVertex* ConcaveHandler::findVertexAt(const Node& node) const
{
    const ConcaveVertex* v = &vertices_.front();
    for (std::size_t i = 0; i < vertices_.size(); ++i, v = v->nextOutline) {
        // An exact match is needed, so the node's coordinates have to be copied from the vertex
        // and not recomputed. One that is merely close is reported on the console and the search
        // goes on.
        if (v->point.x() == node.x() && v->point.y() == node.y())
            return v;
        if (compareWithTolerance(v->point.x(), "==", node.x()) && compareWithTolerance(v->point.y(), "==", node.y()))
            std::cout << "Nodes too close! This might indicate that evolved geometry caused points to get too close"
                      << std::endl;
    }
    return nullptr;
}

bool ConcaveHandler::fillVertexZone(Node& node)
{
    partCorners();
    const ConcaveVertex* v = findVertexAt(node);
    if (!v)
        return false;
    Node row;
    resetNodeParts(row);
    markVertexParts(v, row);
    shiftPartMasks(row);
    const AreaValues values = handlerValues(v->areaHandler, node.x());
    node.setMaskRecords(row.maskRecords());
    node.setLoadingValue1(values.area);
    node.setLoadingValue2(values.xMoment);
    node.setLoadingValue3(values.yMoment);
    return true;
}

void ConcaveHandler::markVertexParts(const ConcaveVertex* v, Node& row) const
{
    std::vector<MaskRecord> records = row.maskRecords();
    for (std::size_t p = 0; p < parts_.size() && p < records.size(); ++p) {
        const ConcavePart& part = parts_[p];
        for (std::size_t i = 0; i < part.edges.size(); ++i) {
            bool side = false;
            bool touching = false;
            vertexSideOfEdge(v, part.edges[i], side, touching);
            const std::uint32_t bit = edgeBit(static_cast<int>(i));
            // Touching the last edge of a part sets the touching bit alone; touching any other
            // edge sets both bits.
            if (side && !(touching && i + 1 == part.edges.size()))
                records[p][maskBeyond] = maskValue(maskBits(records[p][maskBeyond]) | bit);
            if (touching)
                records[p][maskTouching] = maskValue(maskBits(records[p][maskTouching]) | bit);
        }
    }
    row.setMaskRecords(records);
}

void ConcaveHandler::vertexSideOfEdge(const ConcaveVertex* v, const ConcaveEdge& edge, bool& side,
                                      bool& touching) const
{
    if (v == edge.startVertex || v == edge.endVertex) {
        // A vertex at either end of the edge is on its line, so the side is set rather than
        // measured. An edge of the outline does not count as touched, any other edge does.
        side = true;
        touching = !edge.outlineEdge;
        return;
    }
    touching = false;
    const double ex = edge.endPoint.x() - edge.startPoint.x();
    const double ey = edge.endPoint.y() - edge.startPoint.y();
    const double length = std::hypot(ex, ey);
    if (compareWithTolerance(length, "==", 0.0))
        throw Exception("Coincident point found in concave polygon.", 1029, 0);
    // Dividing by the length turns the cross product into a distance, so the tolerance means the
    // same for long and short edges. For the edge (0, 0) to (0, 4) and the vertex (1, 2) it is 1,
    // the right-hand side, which counts as beyond.
    const double distance = ((v->point.x() - edge.startPoint.x()) * ey - (v->point.y() - edge.startPoint.y()) * ex) /
                            length;
    side = compareWithTolerance(distance, ">", 0.0);
}

bool ConcaveHandler::fillLineZone(const Node& a, const Node& b, const std::vector<Node*>& nodes)
{
    partCorners();
    const ConcaveVertex* va = findVertexAt(a);
    const ConcaveVertex* vb = findVertexAt(b);
    if (!va || !vb || (vb != va->nextOutline && vb != va->prevOutline))
        return false;
    const AreaHandler* handler = vb == va->nextOutline ? va->areaHandler : vb->areaHandler;
    Events events;
    Node line;
    resetNodeParts(line);
    if (va->point.distance(vb->point) != 0.0) {
        lineZoneCrossings(va, vb, events, line);
        assignLineNodes(va, vb, handler, events, line, nodes);
    }
    return true;
}

// The masks describe the line far before va, and the events are keyed by the distance from va,
// negative ones included. assignLineNodes() plays them in order, so crossings before va are
// applied ahead of the first node.
void ConcaveHandler::lineZoneCrossings(const ConcaveVertex* va, const ConcaveVertex* vb, Events& events,
                                       Node& line) const
{
    const double c = planDistance(va->point, vb->point.x(), vb->point.y());
    std::vector<MaskRecord> records = line.maskRecords();
    for (std::size_t p = 0; p < parts_.size(); ++p) {
        const ConcavePart& part = parts_[p];
        for (std::size_t i = 0; i < part.edges.size(); ++i) {
            double t = 0.0;
            bool side = false;
            bool touching = false;
            lineCrossesEdge(va, vb, part.edges[i], t, side, touching);
            const std::uint32_t bit = edgeBit(static_cast<int>(i));
            if (side && p < records.size())
                records[p][maskBeyond] = maskValue(maskBits(records[p][maskBeyond]) | bit);
            if (touching && p < records.size())
                records[p][maskTouching] = maskValue(maskBits(records[p][maskTouching]) | bit);
            AreaEvent event;
            event.kind = AreaEvent::partEdgeLine;
            event.partNumber = part.number;
            event.edgeIndex = static_cast<int>(i);
            events.emplace(t, event);
        }
    }
    line.setMaskRecords(records);
    AreaEvent end;
    end.kind = AreaEvent::offsetContour;
    // A closing event beyond vb: for c = 10 it sits at 11, so nodes between the vertices do not
    // use up the list and do not run into exception 1005.
    events.emplace(1.1 * c, end);
}

void ConcaveHandler::lineCrossesEdge(const ConcaveVertex* va, const ConcaveVertex* vb, const ConcaveEdge& edge,
                                     double& t, bool& side, bool& touching) const
{
    const double c = planDistance(va->point, vb->point.x(), vb->point.y());
    if (c == 0.0)
        throw Exception("Zero length line found in intercept determination.", 1009, 0);
    if ((edge.startVertex == va && edge.endVertex == vb) || (edge.startVertex == vb && edge.endVertex == va)) {
        // The line is the edge itself. Putting the crossing past the far end keeps the bit
        // unchanged for every node between the two vertices.
        t = c + 1.0;
        side = true;
        touching = !edge.outlineEdge;
        return;
    }
    touching = false;
    const double ux = (vb->point.x() - va->point.x()) / c;
    const double uy = (vb->point.y() - va->point.y()) / c;
    const geometry::Point& s = edge.startPoint;
    const double ex = edge.endPoint.x() - s.x();
    const double ey = edge.endPoint.y() - s.y();
    const double o = ex * uy - ey * ux;
    if (compareWithTolerance(o, "!=", 0.0)) {
        // Solves for the distance along the line from va. From (0, 0) towards (1, 0), an edge from
        // (3, -1) to (3, 1) gives o = -2 and t = -6 / -2 = 3.
        t = ((va->point.x() - s.x()) * ey - (va->point.y() - s.y()) * ex) / o;
        // The edge's bearing less the line's, brought into (-pi, pi]. Positive means the line runs
        // across from the right-hand side to the left, so its start is beyond the edge; in the
        // example above it is -pi / 2 and the side false.
        double bearing = std::atan2(ex, ey) - std::atan2(ux, uy);
        while (bearing <= -pi)
            bearing += 2.0 * pi;
        while (bearing > pi)
            bearing -= 2.0 * pi;
        side = bearing > 0.0;
        return;
    }
    t = c + 1.0;
    if (compareWithTolerance(uy, "!=", 0.0) && compareWithTolerance(ey, "!=", 0.0)) {
        // Parallel lines are compared where they meet y = 0. A line at x = 5 lies right of an
        // upward edge at x = 3, so it is beyond that edge along its whole length.
        const double segmentX = va->point.x() - ux * va->point.y() / uy;
        const double edgeX = s.x() - ex * s.y() / ey;
        side = ey > 0.0 ? compareWithTolerance(segmentX, ">", edgeX) : compareWithTolerance(segmentX, "<", edgeX);
    } else {
        side = ex > 0.0 ? compareWithTolerance(va->point.y(), "<", s.y())
                        : compareWithTolerance(va->point.y(), ">", s.y());
    }
}

// Goes through the nodes outwards from va, which have to be in that order because the events are
// not rewound. line keeps the running masks and row takes the per-node copy, as column and row do
// in fillColumn().
void ConcaveHandler::assignLineNodes(const ConcaveVertex* va, const ConcaveVertex*, const AreaHandler* handler,
                                     const Events& events, Node& line, const std::vector<Node*>& nodes) const
{
    Node row;
    resetNodeParts(row);
    auto it = events.begin();
    for (Node* n : nodes) {
        if (!n)
            continue;
        if (it == events.end())
            throw Exception("Not all allocated nodes have been flagged.", 1005, 0);
        const double g = planDistance(va->point, n->x(), n->y());
        row.setMaskRecords(line.maskRecords());
        for (; it != events.end() && it->first <= g; ++it) {
            const AreaEvent& e = it->second;
            if (e.kind != AreaEvent::partEdgeLine)
                continue;
            toggleBeyond(line, e.partNumber, e.edgeIndex);
            toggleBeyond(row, e.partNumber, e.edgeIndex);
            if (compareWithTolerance(g, "==", it->first))
                clearBeyond(row, e.partNumber, e.edgeIndex);
        }
        line.setX(n->x());
        line.setY(n->y());
        const AreaValues values = handlerValues(handler, line.x());
        line.setLoadingValue1(values.area);
        line.setLoadingValue2(values.xMoment);
        line.setLoadingValue3(values.yMoment);
        shiftPartMasks(row);
        shiftPartMasks(line);
        n->setMaskRecords(row.maskRecords());
        n->setLoadingValue1(values.area);
        n->setLoadingValue2(values.xMoment);
        n->setLoadingValue3(values.yMoment);
    }
}

} // namespace clf
