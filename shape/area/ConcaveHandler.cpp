/*
 * Cuts a concave outline by filling its dents: each part is a pocket between the outline and a
 * chord across it, and the solid is the final dent-free contour minus the pockets. The constructor
 * prepares linked, clockwise vertices; splitIntoParts then repeats splitStep, which finds a
 * pocket, tests its chord and lets cutPart record it. The prev/next links describe the shrinking
 * working contour, while the outline links keep the uncut neighbours.
 */
#include "shape/area/ConcaveHandler.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "shape/area/AreaHandler.h"
#include "shape/area/PartMask.h"

#include <cmath>

namespace clf {

namespace {

// Split steps allowed before the outline counts as impossible to cut.
constexpr int maxSplitSteps = 10000;

double heading(const geometry::Point& from, const geometry::Point& to)
{
    return std::atan2(to.y() - from.y(), to.x() - from.x());
}

bool sameInPlan(const geometry::Point& a, const geometry::Point& b)
{
    return compareWithTolerance(a.x(), "==", b.x()) && compareWithTolerance(a.y(), "==", b.y());
}

} // namespace

// The order matters: linking needs the final vertex list, orientation needs the links, and
// classification needs the clockwise direction.
ConcaveHandler::ConcaveHandler(const std::vector<geometry::Point>& points)
{
    selectPoints(points);
    link();
    orientClockwise();
    classifyVertices();
    area_ = 0.0;
    areasPrepared_ = false;
}

ConcaveHandler::~ConcaveHandler() = default;

void ConcaveHandler::selectPoints(const std::vector<geometry::Point>& points)
{
    vertices_.clear();
    parts_.clear();
    partCount_ = 0;
    // Such a point would leave the contour without orientation and the
    // splitting without end.
    for (const geometry::Point& p : points)
        if (!isDefinedNumber(p.x()) || !isDefinedNumber(p.y()))
            throw Exception("Concave polygon has a point without finite coordinates.", 1004, 0);
    if (!points.empty()) {
        xMin_ = xMax_ = points.front().x();
        yMin_ = yMax_ = points.front().y();
        // Starting with the last point also compares the two ends of the closed outline. Each
        // point is compared with its direct predecessor, even when that one was skipped.
        const geometry::Point* compared = &points.back();
        for (const geometry::Point& p : points) {
            if (!sameInPlan(p, *compared)) {
                ConcaveVertex v;
                v.point = geometry::Point(p.x(), p.y(), p.z());
                vertices_.push_back(v);
                xMin_ = std::min(xMin_, p.x());
                xMax_ = std::max(xMax_, p.x());
                yMin_ = std::min(yMin_, p.y());
                yMax_ = std::max(yMax_, p.y());
            }
            compared = &p;
        }
    }
    if (vertices_.size() < 3)
        throw Exception("Concave polygon has less than three distinct points.", 1004, 0);
    // This runs over the input points, not the kept vertices, so a repeated closing point is
    // rejected here as well. Callers must pass each point once.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j)
            if (sameInPlan(points[i], points[j]))
                throw Exception(
                    "Concave solid has almost coincident points which will cause numerical tolerance problems.",
                    1028, 0);
}

// The links are addresses of elements in vertices_, so the vector must not grow or be reordered
// from here on. Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
void ConcaveHandler::link()
{
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ConcaveVertex& v = vertices_[i];
        v.prev = v.prevOutline = &vertices_[(i + n - 1) % n];
        v.next = v.nextOutline = &vertices_[(i + 1) % n];
    }
    contourStart_ = &vertices_.front();
}

// Positive for a right turn, negative for a left one. The difference of two headings can leave the
// range -pi to pi and is brought back by a full turn: headings 3pi/4 then -3pi/4 give 3pi/2, which
// becomes -pi/2, a left turn.
double ConcaveHandler::turnAngle(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c)
{
    double turn = heading(a, b) - heading(b, c);
    if (turn < -pi)
        turn += 2.0 * pi;
    else if (turn > pi)
        turn -= 2.0 * pi;
    return turn;
}

void ConcaveHandler::orientClockwise()
{
    double sum = 0.0;
    const ConcaveVertex* v = contourStart_;
    for (std::size_t i = 0; i < vertices_.size(); ++i, v = v->next)
        sum += workingTurn(v);
    // A simple clockwise contour turns by +2pi in total, a counter-clockwise one by -2pi. Swapping
    // the links reverses the direction without moving vertices, so afterwards storage order need
    // not match contour order.
    if (std::fabs(sum - 2.0 * pi) >= 1e-5)
        for (ConcaveVertex& u : vertices_) {
            std::swap(u.prev, u.next);
            std::swap(u.prevOutline, u.nextOutline);
        }
}

void ConcaveHandler::classifyVertices()
{
    for (ConcaveVertex& v : vertices_) {
        const double x = v.point.x();
        const double prevX = v.prev->point.x();
        const double nextX = v.next->point.x();
        // One comparison is strict and the other is not, so a vertical edge at an extreme marks
        // only one of its ends. In the clockwise square (0,0), (0,2), (2,2), (2,0) the maximum is
        // (2,0) and the minimum (0,0).
        v.xMaximum = compareWithTolerance(x, ">=", prevX) && compareWithTolerance(nextX, "<", x);
        v.xMinimum = compareWithTolerance(x, "<", prevX) && compareWithTolerance(nextX, ">=", x);
    }
    // Stored for the uncut outline; isReflex, by contrast, follows the working links and can
    // change with every cut.
    for (ConcaveVertex& v : vertices_)
        v.reflex = isReflex(&v);
}

double ConcaveHandler::workingTurn(const ConcaveVertex* v) const
{
    return turnAngle(v->prev->point, v->point, v->next->point);
}

bool ConcaveHandler::isReflex(const ConcaveVertex* v) const
{
    return compareWithTolerance(workingTurn(v) / 100.0, "<", 0.0);
}

bool ConcaveHandler::hasReflexVertex() const
{
    const ConcaveVertex* v = contourStart_;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        if (isReflex(v))
            return true;
        v = v->next;
        if (v == contourStart_)
            break;
    }
    return false;
}

const std::vector<PartCorners>& ConcaveHandler::splitIntoParts(double* area)
{
    // The parts are cut once; later calls return the stored list and area.
    if (partCorners_) {
        // Cutting twice would empty the corner lists while the parts stay.
        if (area)
            *area = area_;
        return *partCorners_;
    }
    partCorners_ = std::make_unique<std::vector<PartCorners>>();
    const std::size_t n = vertices_.size();
    ConcaveVertex* cursor = contourStart_;
    // Starting on a vertex that does not turn left lets the first step enter a run of reflex
    // vertices at its beginning.
    for (std::size_t i = 0; i < n && workingTurn(cursor) < 0.0; ++i)
        cursor = cursor->next;
    int steps = 0;
    while (steps < maxSplitSteps && hasReflexVertex()) {
        cursor = splitStep(cursor);
        ++steps;
    }
    // By now area_ holds minus the sum of the pockets. A 2 by 2 square with a 1 by 1 corner notch
    // leaves a contour of 3.5 and one pocket of 0.5, giving 3.
    area_ += contourArea(contourStart_, contourStart_->prev);
    if (area)
        *area = area_;
    if (steps >= maxSplitSteps)
        throw Exception("Maximum number of concave parts in solid exceeded.", 1002, 0);
    return *partCorners_;
}

const std::vector<PartCorners>& ConcaveHandler::partCorners()
{
    if (!partCorners_)
        splitIntoParts(nullptr);
    return *partCorners_;
}

ConcaveVertex* ConcaveHandler::splitStep(ConcaveVertex* cursor)
{
    const std::size_t n = vertices_.size();
    for (std::size_t i = 0; i < n && !isReflex(cursor); ++i)
        cursor = cursor->next;

    // The pocket starts at the vertex before the reflex one, so the chord spans the dent from rim
    // to rim.
    ConcaveVertex* q = cursor->prev;
    ConcaveVertex* w = q;
    int count = 1;
    double sum = 0.0;
    // Extends the chain over successive reflex vertices. It ends at the first other vertex, when
    // the turns pass -pi, or before it would close on q. As count equals the part's edges
    // including the chord, maxPartEdges caps them.
    do {
        w = w->next;
        ++count;
        sum += workingTurn(w);
    } while (isReflex(w) && compareWithTolerance(sum, ">=", -pi) && count < maxPartEdges && w->next != q);

    if (isChordClear(q, w)) {
        cutPart(q, w);
        cursor = q;
        // Filling a pocket can change the turn at its rim, so the search backs up to a vertex that
        // is not reflex.
        for (std::size_t i = 0; i < n && isReflex(cursor); ++i)
            cursor = cursor->prev;
        return cursor;
    }
    // The chord is blocked, so the next search starts one vertex further on.
    return q->next->next;
}

bool ConcaveHandler::isChordClear(const ConcaveVertex* q, const ConcaveVertex* w) const
{
    // Vertices already cut off are tested too, since they stay in vertices_.
    for (const ConcaveVertex& v : vertices_)
        if (blocksChord(&v, q, w))
            return false;
    return true;
}

bool ConcaveHandler::blocksChord(const ConcaveVertex* v, const ConcaveVertex* q, const ConcaveVertex* w) const
{
    // The chain q ... w along the working contour.
    std::vector<const ConcaveVertex*> chain;
    for (const ConcaveVertex* u = q;; u = u->next) {
        chain.push_back(u);
        // A vertex of the chain is a corner of the part itself and cannot block it.
        if (u == v)
            return false;
        if (u == w || chain.size() > vertices_.size())
            break;
    }
    const geometry::Point& p = v->point;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (p.isOnSegment(chain[i]->point, chain[i + 1]->point, true))
            return true;
    if (p.isOnSegment(w->point, q->point, true))
        return true;

    // Inside the part: at every corner the turn towards v is no greater than
    // the turn along the part.
    const std::size_t k = chain.size();
    // For the pocket (1,2), (1,1), (2,1) and v = (0,0), the first corner gives about -108 degrees
    // towards v against -135 along the part, so v lies outside.
    for (std::size_t i = 0; i < k; ++i) {
        const geometry::Point& before = chain[(i + k - 1) % k]->point;
        const geometry::Point& at = chain[i]->point;
        const geometry::Point& after = chain[(i + 1) % k]->point;
        if (compareWithTolerance(turnAngle(before, at, p), ">", turnAngle(before, at, after)))
            return false;
    }
    return true;
}

void ConcaveHandler::cutPart(ConcaveVertex* p, ConcaveVertex* q)
{
    ConcavePart part;
    part.number = partCount_++;
    PartCorners corners;
    corners.number = part.number;
    for (ConcaveVertex* r = p; r != q; r = r->next) {
        ConcaveEdge edge;
        edge.startPoint = r->point;
        edge.startVertex = r;
        edge.endPoint = r->next->point;
        edge.endVertex = r->next;
        // An edge left by an earlier chord joins vertices that are not outline neighbours, so it
        // is not marked as outline.
        edge.outlineEdge = r->next == r->nextOutline;
        part.edges.push_back(edge);
        // The part closes from q back to p, so p follows the last chain vertex.
        const ConcaveVertex* following = r->next == q ? p : r->next->next;
        corners.corners.push_back(cornerLine(r->point, r->next->point, following->point));
    }
    ConcaveEdge chord;
    chord.startPoint = q->point;
    chord.startVertex = q;
    chord.endPoint = p->point;
    chord.endVertex = p;
    chord.outlineEdge = false;
    part.edges.push_back(chord);
    corners.corners.push_back(cornerLine(q->point, p->point, p->next->point));

    parts_.push_back(part);
    partCorners_->push_back(corners);
    // Must come before the relinking below, which drops the vertices between p and q from the
    // working contour; the corner lines above need the old links as well.
    area_ -= contourArea(p, q);
    p->next = q;
    q->prev = p;
    // The old start may have just been cut off, whereas p is still on the contour.
    contourStart_ = p;
}

// Shoelace sum from a along the working links to b, closed back to a. The absolute value makes the
// direction irrelevant: (1,2), (1,1), (2,1) sum to 1, so the area is 0.5.
double ConcaveHandler::contourArea(const ConcaveVertex* a, const ConcaveVertex* b) const
{
    double sum = 0.0;
    const ConcaveVertex* u = a;
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const ConcaveVertex* v = u == b ? a : u->next;
        sum += u->point.x() * v->point.y() - v->point.x() * u->point.y();
        if (u == b)
            break;
        u = v;
    }
    return std::fabs(sum / 2.0);
}

PartCorner ConcaveHandler::cornerLine(const geometry::Point& prev, const geometry::Point& corner,
                                      const geometry::Point& next)
{
    const geometry::Point& c = corner;
    // The slope needs two different x values, so the next corner stands in when the previous one
    // is straight above or below.
    const geometry::Point& n = compareWithTolerance(prev.x(), "!=", c.x()) ? prev : next;
    PartCorner record;
    record.adjacentX = n.x();
    record.cornerX = c.x();
    record.cornerY = c.y();
    if (compareWithTolerance(n.x(), "==", c.x())) {
        // Both neighbours straight above or below: the line is x = cornerX.
        record.vertical = true;
        record.adjacentX = c.x();
        record.adjacentY = n.y();
        return record;
    }
    // With the neighbour at (0,1) and the corner at (2,5), the slope is 2 and the intercept 1.
    record.slope = (c.y() - n.y()) / (c.x() - n.x());
    record.intercept = (n.y() * c.x() - c.y() * n.x()) / (c.x() - n.x());
    return record;
}

} // namespace clf
