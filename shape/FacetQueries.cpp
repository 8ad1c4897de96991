// The plane-geometry queries of clf::Facet over its closed loop.
#include "shape/Facet.h"

#include "clfbase/Numeric.h"
#include "geometry/BoxSweep.h"
#include "geometry/PointSequences.h"
#include "shape/ConstructionLine.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"

#include <algorithm>
#include <cmath>

namespace clf {

namespace {

bool tolerant(double value, const char* op, double reference)
{
    return compareWithTolerance(value, op, reference);
}

// The start of an edge counts and its end does not, so a corner shared by two edges is found once,
// as t = 0 of the edge that leaves it and not as t = 1 of the edge that arrives.
bool onHalfOpenEdge(double t)
{
    return tolerant(t, ">=", 0.0) && tolerant(t, "<", 1.0);
}

// The parameter of p along a-b, false when p is off the line or a-b has no length.
bool parameterAlong(const geometry::Point& a, const geometry::Point& b, const geometry::Point& p, double& t)
{
    // Two equal points give no direction to measure along, so an edge of length 0 is refused
    // before a line is built from it.
    if (a.distance(b) == 0.0)
        return false;
    return geometry::StraightLine(a, b).parameterOf(p, t);
}

} // namespace

// A facet without vertices answers true, because no vertex contradicts it.
bool Facet::isInXYPlane() const
{
    for (const geometry::Point* p : vertexPoints())
        if (!tolerant(p->z(), "==", 0.0))
            return false;
    return true;
}

// Adds up the signed angles under which the edges are seen from p. Inside they make a full turn,
// outside they cancel. For the square (0,0), (2,0), (2,2), (0,2) and p = (1,1) each edge gives
// -pi/2, in sum -2 pi. A clockwise loop gives the opposite sign, which the final test ignores.
bool Facet::containsPoint(const geometry::Point& p) const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    // The height is compared without tolerance, so callers that make up a point, such as
    // moveInside and potentialPoints, copy z from the first vertex.
    if (n == 0 || p.z() != v[0]->z())
        return false;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const geometry::Point& a = *v[i];
        const geometry::Point& q = *v[(i + 1) % n];
        // A corner has to be refused before the angles are taken: atan2(0, 0) has no meaningful
        // direction and would spoil the sum.
        if (p == a || p == q)
            return false;
        double h = std::atan2(a.y() - p.y(), a.x() - p.x()) - std::atan2(q.y() - p.y(), q.x() - p.x());
        // Both angles lie in -pi to pi, so their difference is at most one full turn off and a
        // single correction is enough. In the square above the last edge gives 3pi/4 + 3pi/4 =
        // 3pi/2, which becomes -pi/2.
        if (h < -M_PI)
            h += 2 * M_PI;
        if (h > M_PI)
            h -= 2 * M_PI;
        // An edge seen under half a turn has p between its ends, so p is on the boundary and not
        // inside. The sign of such an angle would be arbitrary, hence the return before it enters
        // the sum.
        if (tolerant(std::fabs(h), "==", M_PI))
            return false;
        sum += h;
    }
    return tolerant(sum, "!=", 0.0);
}

bool Facet::isOnBoundary(const geometry::Point& p) const
{
    int edge = -1;
    double t = 0.0;
    return isOnBoundary(p, edge, t);
}

// Answers the first edge in loop order that holds the point; edge and t keep their old values when
// there is none. The edge number counts the vertices given by vertexPoints(), so it equals the
// list index only while no vertex entry is empty. moveInside relies on the same numbering.
bool Facet::isOnBoundary(const geometry::Point& p, int& edge, double& t) const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        if (parameterAlong(*v[i], *v[(i + 1) % n], p, s) && onHalfOpenEdge(s)) {
            edge = i;
            t = s;
            return true;
        }
    }
    return false;
}

// Gives the two vertex numbers of the edge instead of a parameter; the closing edge answers n - 1
// and 0. Both stay -1 when no edge holds the point.
bool Facet::findEdgeOfPoint(const geometry::Point& p, int& i, int& j) const
{
    i = -1;
    j = -1;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    for (int k = 0; k < n; ++k) {
        const int next = k == n - 1 ? 0 : k + 1;
        if (v[k]->distance(*v[next]) > 0.0 && p.isOnSegment(*v[k], *v[next], false)) {
            i = k;
            j = next;
            return true;
        }
    }
    return false;
}

// Finds one edge that holds both a and b, then widens the answer over neighbouring vertices as
// long as the segment still lies on the straight join of the two ends. With vertices (0,0), (2,0),
// (4,0), (4,3), (0,3) and a segment from (0.5,0) to (1.5,0), edge 0 to 1 is found first and end
// then moves on to 2. A segment that no single edge holds gives false.
bool Facet::findEdgeOfSegment(const geometry::Point& a, const geometry::Point& b, int& start, int& end) const
{
    start = -1;
    end = -1;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    auto on = [&](int from, int to) {
        // Coincident vertices span no segment, so only a segment shrunk to that very point lies on
        // them.
        if (v[from]->distance(*v[to]) == 0.0)
            return a == *v[from] && b == *v[from];
        return a.isOnSegment(*v[from], *v[to], false) && b.isOnSegment(*v[from], *v[to], false);
    };
    auto previous = [n](int k) { return k == 0 ? n - 1 : k - 1; };
    auto next = [n](int k) { return k == n - 1 ? 0 : k + 1; };
    for (int i = 0; i < n && start < 0; ++i)
        if (on(i, next(i))) {
            start = i;
            end = next(i);
        }
    if (start < 0)
        return false;
    // Each extension goes at most once round the loop.
    for (int steps = 0; steps < n - 1 && on(previous(start), end); ++steps)
        start = previous(start);
    // Runs after the backward extension and tests against the start reached there, so the whole
    // widened span must still hold the segment.
    for (int steps = 0; steps < n - 1 && on(start, next(end)); ++steps)
        end = next(end);
    return true;
}

// Shifts a boundary point by d along the sum of the left normals of the edge it lies on and the
// edge before it. At corner (0,0) of an anticlockwise square the normals (0,1) and (1,0) give the
// diagonal, so d = 1 moves the point to about (0.707, 0.707): d is measured along that direction,
// not square to the edges. When it returns false, p is unchanged.
bool Facet::moveInside(geometry::Point& p, double d) const
{
    int i = -1;
    double t = 0.0;
    if (!isOnBoundary(p, i, t))
        return false;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    geometry::Vector b = *v[i] - *v[(i + n - 1) % n];
    geometry::Vector a = *v[(i + 1) % n] - *v[i];
    b.normalize();
    a.normalize();
    geometry::Vector u = geometry::Vector::cross(geometry::unitZ, a) + geometry::Vector::cross(geometry::unitZ, b);
    u.normalize();
    // On the facet's plane: a level facet may stand at any height.
    const double height = v[0]->z();
    // Left normals point into an anticlockwise loop and out of a clockwise one. Trying both signs
    // and asking containsPoint makes the result independent of the winding.
    for (double sign : {1.0, -1.0}) {
        const geometry::Point candidate(p.x() + sign * d * u.x(), p.y() + sign * d * u.y(), height);
        if (containsPoint(candidate)) {
            p.setCoordinates(candidate.x(), candidate.y(), height);
            return true;
        }
    }
    return false;
}

// Crosses two directions taken from vertex 0: one to the first vertex that differs from it, the
// other to the last vertex or an earlier one. The sense of the result therefore comes from these
// vertices alone, not from the winding of the whole loop. With fewer than two vertices the result
// is the zero vector.
void Facet::normal(geometry::Vector& out) const
{
    out = geometry::Vector();
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (n < 2)
        return;
    geometry::Vector e1;
    int j = 1;
    for (; j < n; ++j) {
        e1 = *v[j] - *v[0];
        if (tolerant(e1.length(), "!=", 0.0))
            break;
    }
    geometry::Vector e2 = *v[n - 1] - *v[0];
    // Walks back from the end past vertices in line with e1, since their cross product would carry
    // no usable direction.
    for (int k = n - 2; k >= 2 && e2.isNearlyParallel(e1); --k)
        e2 = *v[k] - *v[0];
    out = geometry::Vector::cross(e1, e2);
    out.normalize();
}

bool Facet::isAntiClockwise() const
{
    return geometry::isAntiClockwise(vertexPoints());
}

// The answer is only ever 1 or 2: a missing end, no crossing and one crossing all give 1, and two
// or more give 2. The loop can therefore stop at the second hit, and callers must not read the
// result as a true count.
int Facet::crossingsWithSegment(const geometry::Point* s, const geometry::Point* e) const
{
    if (!s || !e)
        return 1;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    int crossings = 0;
    for (int i = 0; i < n && crossings < 2; ++i)
        if (s->segmentIntersection(*e, *v[i], *v[(i + 1) % n]) & 8)
            ++crossings;
    return crossings < 2 ? 1 : 2;
}

// Works on the line objects, not the vertex loop, and considers only defined straight ones. The
// hit returned is the first in list order, which need not be the nearest to a; out is untouched
// when there is none.
bool Facet::intersectionWithSegment(const geometry::Point& a, const geometry::Point& b, geometry::Point& out) const
{
    for (Line* edge : lines())
        if (auto* straight = dynamic_cast<StraightLine*>(edge)) {
            geometry::Point crossing;
            if (straight->isDefined() && straight->check(a, b, crossing) == 8) {
                out = crossing;
                return true;
            }
        }
    return false;
}

// Each point in the result is newly allocated, even where it coincides with a vertex, so the
// caller has to release them all. intersectionsWithPoints differs in handing back existing points
// where it can.
Crossings Facet::intersectionsWithLine(const geometry::StraightLine& line) const
{
    Crossings list;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (!line.firstPoint() || !line.lastPoint())
        return list;
    const geometry::Point& f = *line.firstPoint();
    const geometry::Point& e = *line.lastPoint();
    const geometry::Vector direction = e - f;
    for (int i = 0; i < n; ++i) {
        const geometry::Point& a = *v[i];
        const geometry::Point& b = *v[(i + 1) % n];
        const geometry::Vector edge = b - a;
        double t = 0.0;
        // An edge along the line has no single crossing. It contributes its start if that lies
        // within f to e, and f if that lies within the edge. For the edge (0,0) to (10,0) and a
        // line from (4,0) to (20,0), the start has t = -0.25 and is left out, while f has t = 0.4
        // and is listed. A parallel edge beside the line gives nothing.
        if (edge.isNearlyParallel(direction)) {
            if (parameterAlong(f, e, a, t) && onHalfOpenEdge(t))
                list.emplace_back(new Point(a), i);
            // Strictly above 0, because an f that coincides with a was already listed by the test
            // before.
            if (parameterAlong(a, b, f, t) && tolerant(t, ">", 0.0) && tolerant(t, "<", 1.0))
                list.emplace_back(new Point(f), i);
            continue;
        }
        geometry::Point crossing;
        if (a.distance(b) > 0.0 && geometry::StraightLine(a, b).intersect(line, crossing)
            && parameterAlong(a, b, crossing, t) && onHalfOpenEdge(t))
            list.emplace_back(new Point(crossing), i);
    }
    return list;
}

Crossings Facet::intersectionsWithConstructionLine(ConstructionLine& line)
{
    return intersectionsWithPoints(line.firstPoint(), line.lastPoint());
}

// Walks the vertex entries themselves instead of vertexPoints(), so the edge number stays the list
// index even when some entries are empty. For the last edge, point(i + 1) wraps round to vertex 0.
Crossings Facet::intersectionsWithPoints(Point* first, Point* last)
{
    Crossings list;
    const int n = numPoints();
    if (!first || !last || first->distance(*last) == 0.0)
        return list;
    const geometry::Point& f = *first;
    const geometry::Point& e = *last;
    const geometry::Vector direction = e - f;
    const geometry::StraightLine s(f, e);
    for (int i = 0; i < n; ++i) {
        Point* vertex = point(i);
        Point* nextVertex = point(i + 1);
        if (!vertex || !nextVertex)
            continue;
        const geometry::Point& a = *vertex;
        const geometry::Point& b = *nextVertex;
        const geometry::Vector edge = b - a;
        double t = 0.0;
        if (edge.isNearlyParallel(direction)) {
            if (s.parameterOf(a, t) && onHalfOpenEdge(t))
                list.emplace_back(vertex, i);
            if (parameterAlong(a, b, f, t) && tolerant(t, ">", 0.0) && tolerant(t, "<", 1.0))
                list.emplace_back(first, i);
            continue;
        }
        geometry::Point crossing;
        if (a.distance(b) == 0.0 || !geometry::StraightLine(a, b).intersect(s, crossing)
            || !parameterAlong(a, b, crossing, t) || !onHalfOpenEdge(t))
            continue;
        // The order decides which point is answered where several coincide: the vertex goes before
        // first and last. Only the final branch allocates, so the caller must tell such a point
        // from the existing ones before releasing it.
        if (tolerant(t, "==", 0.0))
            list.emplace_back(vertex, i);
        else if (crossing == f)
            list.emplace_back(first, i);
        else if (crossing == e)
            list.emplace_back(last, i);
        else
            list.emplace_back(new Point(crossing), i);
    }
    return list;
}

// A parallel edge whose start lies on the line lies on it entirely, so one vertex is enough to
// test. The parameter is ignored, which makes the line count as unbounded here.
std::vector<int> Facet::collinearEdges(const geometry::StraightLine& line) const
{
    std::vector<int> list;
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (!line.firstPoint() || !line.lastPoint())
        return list;
    const geometry::Vector direction = *line.lastPoint() - *line.firstPoint();
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        if ((*v[(i + 1) % n] - *v[i]).isNearlyParallel(direction)
            && parameterAlong(*line.firstPoint(), *line.lastPoint(), *v[i], t))
            list.push_back(i);
    }
    return list;
}

// Cuts the line at its meetings with the loop, sorts the cuts and keeps each piece whose middle is
// inside. Across a U with cuts at x = 0, 1, 3 and 4, the middles 0.5 and 3.5 are inside and 2
// falls in the gap, so two pieces are added. True means only that the line meets the loop; out may
// have gained nothing, and what it held before stays.
bool Facet::segmentsInside(const geometry::StraightLine& line, std::vector<geometry::StraightLine>& out) const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (!line.firstPoint() || !line.lastPoint())
        return false;
    const geometry::Point& f = *line.firstPoint();
    const geometry::Point& e = *line.lastPoint();
    const geometry::Vector direction = e - f;
    std::vector<geometry::Point> taken;
    for (int i = 0; i < n; ++i) {
        const geometry::Point& a = *v[i];
        const geometry::Point& b = *v[(i + 1) % n];
        double t = 0.0;
        // Only the start of an edge along the line is taken; its end comes in as the start of the
        // next edge. The piece between them has its middle on the boundary, so containsPoint drops
        // it.
        if ((b - a).isNearlyParallel(direction)) {
            if (parameterAlong(f, e, a, t))
                taken.push_back(a);
            continue;
        }
        geometry::Point crossing;
        if (a.distance(b) > 0.0 && geometry::StraightLine(a, b).intersect(line, crossing)
            && parameterAlong(a, b, crossing, t) && onHalfOpenEdge(t))
            taken.push_back(crossing);
    }
    if (taken.empty())
        return false;
    // Points on one line can be ordered by a single coordinate. A line with constant x would give
    // equal keys, so y is used there.
    const bool byX = tolerant(taken.front().x(), "!=", taken.back().x());
    auto key = [byX](const geometry::Point& p) { return byX ? p.x() : p.y(); };
    std::stable_sort(taken.begin(), taken.end(),
                     [&key](const geometry::Point& p, const geometry::Point& q) { return key(p) < key(q); });
    for (std::size_t k = 0; k + 1 < taken.size(); ++k) {
        const geometry::Point middle = geometry::midPoint(taken[k], taken[k + 1]);
        if (containsPoint(middle))
            out.emplace_back(taken[k], taken[k + 1]);
    }
    return true;
}

// Compares edges in pairs, p to q of this facet against r to s of the other, and hands existing
// points to out without creating new ones. The choice of ends suits edges that run in opposite
// directions, as on neighbours wound the same way; out then runs in the direction from r to s.
bool Facet::commonEdge(Facet& other, Line& out, int a, int b)
{
    const int thisCount = a < 1 ? numLines() : 1;
    const int otherCount = b < 1 ? other.numLines() : 1;
    for (int i = 0; i < thisCount; ++i) {
        for (int j = 0; j < otherCount; ++j) {
            Point* p = nullptr;
            Point* q = nullptr;
            Point* r = nullptr;
            Point* s = nullptr;
            if (a != 0 && b != 0) {
                Line* mine = line(a - 1);
                Line* theirs = other.line(b - 1);
                if (!mine || !theirs)
                    return false;
                p = mine->point(0u);
                q = mine->point(1u);
                r = theirs->point(0u);
                s = theirs->point(1u);
            } else {
                const int ii = a < 1 ? i : 1;
                const int jj = b < 1 ? j : 1;
                p = point(ii);
                q = point(ii + 1);
                r = other.point(jj);
                s = other.point(jj + 1);
            }
            // Edges with a missing end or no length are passed over, since no position along them
            // can be told.
            if (!p || !q || !r || !s || r->distance(*s) == 0.0 || p->distance(*q) == 0.0)
                continue;
            const int fp = p->positionOnSegment(*r, *s);
            const int fq = q->positionOnSegment(*r, *s);
            if ((fp & 1) || (fq & 1))
                continue;
            // The distance from p, and likewise from q, to the nearer end of r to s. Zero means
            // that the two edges share that end.
            const double mP = std::min(p->distance(*s), p->distance(*r));
            const double mQ = std::min(q->distance(*s), q->distance(*r));
            auto bothWithinPQ = [&] {
                return (r->positionOnSegment(*p, *q) & 2) && (s->positionOnSegment(*p, *q) & 2);
            };
            if ((fp & 2) && (fq & 2)) {
                out.setFirstPoint(q);
                out.setLastPoint(p);
                return true;
            }
            if ((fp & 8) && (fq & 8)) {
                // Tells whether p to q spans r to s or lies wholly to one side. With r = 2 and s =
                // 4 on a common line, p = 0 and q = 6 give |2 - 2| = 0 against a length of 6, so r
                // to s is shared. With p = 5 and q = 7, |1 - 3| equals the length 2 and nothing is
                // shared.
                if (tolerant(std::fabs(mP - mQ), "!=", p->distance(*q))) {
                    out.setFirstPoint(r);
                    out.setLastPoint(s);
                    return true;
                }
                continue;
            }
            if ((fp & 2) && (fq & 8)) {
                // When p coincides with an end of the other edge, the two may touch in that point
                // alone, so r and s must then both be found on p to q as well.
                if (mP != 0.0 || bothWithinPQ()) {
                    out.setFirstPoint(r);
                    out.setLastPoint(p);
                    return true;
                }
                continue;
            }
            if ((fp & 8) && (fq & 2)) {
                if (mQ != 0.0 || bothWithinPQ()) {
                    out.setFirstPoint(q);
                    out.setLastPoint(s);
                    return true;
                }
            }
        }
    }
    return false;
}

// Runs through several tests because each misses cases the others catch. Two bars forming a cross
// have no vertex inside each other and are found by their crossing edges. Corners that all lie on
// the other's boundary are not internal, which is where the edge middles help. Identical outlines
// pass all of these and are found by their shared vertices.
bool Facet::overlaps(Facet& other)
{
    const std::vector<geometry::Point*> mine = vertexPoints();
    const std::vector<geometry::Point*> theirs = other.vertexPoints();
    for (const geometry::Point* p : mine)
        if (other.isInternal(*p))
            return true;
    for (const geometry::Point* p : theirs)
        if (isInternal(*p))
            return true;
    const int n = static_cast<int>(mine.size());
    const int m = static_cast<int>(theirs.size());
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j) {
            const geometry::Point& a = *mine[i];
            const geometry::Point& b = *mine[(i + 1) % n];
            const geometry::Point& c = *theirs[j];
            const geometry::Point& d = *theirs[(j + 1) % m];
            geometry::Point x;
            if (a.distance(b) == 0.0 || c.distance(d) == 0.0)
                continue;
            if (!geometry::StraightLine(a, b).intersect(geometry::StraightLine(c, d), x))
                continue;
            // Exact parameters along the two edges.
            const geometry::Vector ab = b - a;
            const geometry::Vector cd = d - c;
            // Projects the crossing onto the edge: for ab = (4,0) and a crossing 1 from a, s = 4 /
            // 16 = 0.25. The strict limits keep edges that merely touch at an end from counting as
            // an overlap.
            const double s = (x - a).dot(ab) / ab.dot(ab);
            const double t = (x - c).dot(cd) / cd.dot(cd);
            if (s > 0.0 && s < 1.0 && t > 0.0 && t < 1.0)
                return true;
        }
    for (int i = 0; i < n; ++i)
        if (mine[i]->distance(*mine[(i + 1) % n]) > 0.0
            && other.isInternal(geometry::midPoint(*mine[i], *mine[(i + 1) % n])))
            return true;
    for (int j = 0; j < m; ++j)
        if (theirs[j]->distance(*theirs[(j + 1) % m]) > 0.0
            && isInternal(geometry::midPoint(*theirs[j], *theirs[(j + 1) % m])))
            return true;
    // Compares x and y exactly and ignores z. Two shared corners are normal for facets side by
    // side along one edge, so the third one decides.
    int same = 0;
    for (const geometry::Point* p : mine)
        for (const geometry::Point* q : theirs)
            if (p->x() == q->x() && p->y() == q->y() && ++same >= 3)
                return true;
    return false;
}

// Appends to out. Because edges without length are left out, a position in the result need not be
// the edge number of the facet.
void Facet::edges(std::vector<geometry::StraightLine>& out) const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    for (int i = 0; i < n; ++i)
        if (v[i]->distance(*v[(i + 1) % n]) != 0.0)
            out.emplace_back(*v[i], *v[(i + 1) % n]);
}

bool Facet::isValidPolygon() const
{
    std::vector<geometry::StraightLine> list;
    edges(list);
    const int m = static_cast<int>(list.size());
    // Edges that are not neighbours must not meet; only edges whose boxes
    // meet can.
    geometry::BoxSweep sweep;
    for (const geometry::StraightLine& edge : list)
        sweep.add(edge.firstPoint()->x(), edge.firstPoint()->y(), edge.lastPoint()->x(), edge.lastPoint()->y(),
                  2.0 * clf::comparisonTolerance);
    // The callback returns true to go on and false once two edges meet. Neighbours share a corner
    // and are skipped, including the first and last edge, which meet where the loop closes. With
    // four edges only the pairs 0, 2 and 1, 3 are tested.
    const bool simple = m < 3 || sweep.forEachPair([&](int i, int j) {
        if (j < i + 2 || (i == 0 && j == m - 1))
            return true;
        geometry::Point x;
        // The box tests confine the crossing to both edges, so a meeting point on their extensions
        // does no harm.
        return !(list[i].intersect(list[j], x) && x.isInBoxTolerant(*list[i].firstPoint(), *list[i].lastPoint())
                 && x.isInBoxTolerant(*list[j].firstPoint(), *list[j].lastPoint()));
    });
    if (!simple)
        return false;
    // The root turns the area into a length before the comparison, and fabs is needed because a
    // clockwise loop has a negative area. Two vertices joined there and back pass the crossing
    // test with m = 2 and are refused here.
    const double a = area();
    return !tolerant(std::sqrt(std::fabs(a)), "==", 0.0);
}

// Among equal lengths the lowest number wins, and a facet without vertices gives -1.
int Facet::longestEdge() const
{
    const std::vector<geometry::Point*> v = vertexPoints();
    const int n = static_cast<int>(v.size());
    if (n == 0)
        return -1;
    int best = 0;
    // The remainder matters for a single vertex: it is then measured against itself instead of
    // reading beyond the list.
    double longest = v[0]->distance(*v[1 % n]);
    for (int i = 1; i < n; ++i) {
        const double length = v[i]->distance(*v[(i + 1) % n]);
        if (length > longest) {
            longest = length;
            best = i;
        }
    }
    return best;
}

// Lays an even grid over the bounding box and appends the inner grid points that lie well inside
// the outline. The return value is true in all cases, even when nothing was added.
bool Facet::potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing)
{
    const BoundingBox box = boundingBox();
    if (!box.isValid() || spacing.x() <= 0.0 || spacing.y() <= 0.0)
        return true;
    const double w = box.sizeX();
    const double h = box.sizeY();
    // The number of grid lines including both box sides, with the intervals rounded to the nearest
    // whole number. A width of 10 at spacing 3 gives 4 lines and inner points at 3.33 and 6.67.
    // The minimum of 2 keeps nx - 1 from being 0 in the divisions below and leaves no inner
    // points.
    const int nx = std::max(2, static_cast<int>(w / spacing.x() + 1.5));
    const int ny = std::max(2, static_cast<int>(h / spacing.y() + 1.5));
    const double z = numPoints() > 0 && point(0) ? point(0)->z() : 0.0;
    for (int i = 1; i <= ny - 2; ++i)
        for (int j = 1; j <= nx - 2; ++j) {
            const geometry::Point c(box.minX() + j * w / (nx - 1), box.minY() + i * h / (ny - 1), z);
            // A grid point is kept only if four diagonal neighbours, each 0.618 of a step away in
            // x and y, are inside too. This keeps points off the boundary; at a step of 3.33 the
            // probes stand about 2.06 away.
            const double m = 0.618 * w / (nx - 1);
            const double l = 0.618 * h / (ny - 1);
            if (containsPoint(c) && containsPoint(c + geometry::Vector(m, l, 0))
                && containsPoint(c + geometry::Vector(-m, l, 0)) && containsPoint(c + geometry::Vector(m, -l, 0))
                && containsPoint(c + geometry::Vector(-m, -l, 0)))
                list.push_back(c);
        }
    return true;
}

// Moves the model points themselves, so other shapes that refer to them follow. A point listed
// twice is moved twice.
void Facet::offsetPoints(const geometry::Vector& direction, double distance)
{
    for (Point* p : points())
        if (p)
            p->offsetPerpendicular(direction, distance);
}

std::vector<geometry::Point> Facet::offsetOutline(double distance) const
{
    std::vector<geometry::Point> list;
    for (const geometry::Point* p : vertexPoints())
        list.push_back(*p);
    return offsetOutline(list, distance);
}

// Moves each corner inwards for a positive d, whichever way the loop runs. The corner (0,0) of an
// anticlockwise square goes to (1,1) for d = 1. The result has one point per input point, in the
// same order.
std::vector<geometry::Point> Facet::offsetOutline(const std::vector<geometry::Point>& points, double d)
{
    std::vector<geometry::Point*> pointers;
    std::vector<geometry::Point> copies = points;
    for (geometry::Point& p : copies)
        pointers.push_back(&p);
    const bool ccw = geometry::isAntiClockwise(pointers);
    const int n = static_cast<int>(points.size());
    std::vector<geometry::Point> out;
    for (int i = 0; i < n; ++i) {
        const geometry::Point& p = points[i];
        geometry::Point r = points[(i + n - 1) % n];
        geometry::Point s = points[(i + 1) % n];
        // Swapping the neighbours makes an anticlockwise loop read as a clockwise one, so the sign
        // of the turn below has one meaning for both.
        if (ccw)
            std::swap(r, s);
        geometry::Vector b = r - p;
        geometry::Vector a = s - p;
        b.normalize();
        a.normalize();
        geometry::Vector v;
        // With a neighbour on top of p only the other edge gives a direction, so its normal is
        // used. The same holds for a straight corner, where a + b vanishes and leaves no bisector.
        if (b == geometry::zeroVector) {
            v = -a;
            v.rotate(geometry::unitZ, M_PI / 2);
            v.setLength(d);
        } else if (a == geometry::zeroVector || b.isNearlyParallel(a)) {
            v = b;
            v.rotate(geometry::unitZ, M_PI / 2);
            v.setLength(d);
        } else {
            v = a + b;
            geometry::Vector unitV = v;
            unitV.normalize();
            const double sine = geometry::Vector::cross(unitV, b).length();
            // d is the distance from the edge lines, so the step along the bisector has to be
            // longer. At a right angle the sine is 0.707 and the step 1.414 d; at a 60 degree
            // corner it is 2 d. Parallel edges were handled above, which keeps the sine from being
            // 0.
            v.setLength(d / sine);
            double turn = std::atan2(p.y() - r.y(), p.x() - r.x()) - std::atan2(s.y() - p.y(), s.x() - p.x());
            if (turn <= -M_PI)
                turn += 2 * M_PI;
            if (turn > M_PI)
                turn -= 2 * M_PI;
            // a + b points into the smaller angle between the edges. At a reflex corner that is
            // outside the loop, so the vector is reversed.
            if (turn < 0)
                v = -v;
        }
        out.push_back(p + v);
    }
    return out;
}

} // namespace clf
