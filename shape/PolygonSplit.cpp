// Cutting polygons along a construction line and resolving overlapping
// polygons: both trace fragments over two cyclic lists of vertex records in
// which the crossings are marked entering or leaving the other outline.
#include "shape/Polygon.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "kernelObj/KernelHooks.h"
#include "shape/ConstructionLine.h"
#include "shape/Line.h"
#include "shape/Point.h"

#include <QCoreApplication>

#include <algorithm>
#include <iostream>

namespace clf {

namespace {

// Compares positions, so two different Point objects at one spot are equal; a null on either side
// gives false, even if both are null.
bool samePlace(const Point* a, const Point* b)
{
    return a && b && static_cast<const geometry::Point&>(*a) == static_cast<const geometry::Point&>(*b);
}

// Wraps negative indexes too: cyclic(-1, 6) is ((-1 % 6) + 6) % 6 = 5. The size must not be zero.
int cyclic(int index, int size)
{
    return ((index % size) + size) % size;
}

// Looks for the record itself, so two records at one place stay distinct. A null partner gives -1,
// which callers take as not linked.
int indexOfRecord(const Polygon::RecordList& list, const Polygon::VertexRecord* record)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == record)
            return static_cast<int>(i);
    return -1;
}

// Points made for one operation stay while it runs; afterwards those that
// nothing uses go again.
class HeldPoints {
public:
    HeldPoints() = default;
    HeldPoints(const HeldPoints&) = delete;
    HeldPoints& operator=(const HeldPoints&) = delete;
    ~HeldPoints()
    {
        for (Point* point : held_)
            point->release();
        for (Point* point : held_)
            point->deleteIfUnreferenced();
    }
    void hold(Point* point)
    {
        // A point offered twice is held once, so the destructor does not touch it again after it
        // may have been deleted.
        if (point && std::find(held_.begin(), held_.end(), point) == held_.end()) {
            point->hold();
            held_.push_back(point);
        }
    }
    void holdAll(const Crossings& crossings)
    {
        for (const Crossing& crossing : crossings)
            hold(crossing.first);
    }

private:
    std::vector<Point*> held_;
};

void outputMessage(const char* text)
{
    std::cout << QCoreApplication::translate("clf::Polygon", text).toStdString() << std::endl;
}

} // namespace

// Matches the edge by its end points, in either direction, instead of relying on lines() running
// in step with the corners. The fallback may be null, so callers test the result.
Line* Polygon::edgeAt(int i) const
{
    const Point* a = point(i);
    const Point* b = point(i + 1);
    for (Line* edge : lines())
        if (edge
            && ((edge->firstPoint() == a && edge->lastPoint() == b)
                || (edge->firstPoint() == b && edge->lastPoint() == a)))
            return edge;
    return line(i);
}

// ---- crossings and record lists

void Polygon::crossingsWithFacet(Polygon& other, std::vector<FacetCrossing>& out)
{
    const int m = other.numPoints();
    for (int j = 0; j < m; ++j) {
        Point* from = other.point(j);
        Point* to = other.point(j + 1);
        if (!from || !to || from->distance(*to) == 0.0)
            continue;
        const geometry::StraightLine edge(static_cast<const geometry::Point&>(*from),
                                          static_cast<const geometry::Point&>(*to));
        const Crossings crossings = intersectionsWithPoints(from, to);
        for (const Crossing& crossing : crossings) {
            double t = 0.0;
            // The range is half open so that a crossing on a corner of the other outline is taken
            // once, at t = 0 of the edge starting there, and not again at t = 1 of the edge
            // before.
            const bool kept = edge.parameterOf(*crossing.first, t) && compareWithTolerance(t, ">=", 0.0)
                && compareWithTolerance(t, "<", 1.0);
            if (kept)
                out.push_back({crossing.second, j, crossing.first});
            else
                crossing.first->deleteIfUnreferenced();
        }
    }
}

// Lists the outline in walking order: a corner, then the crossings on the edge leaving it, sorted
// by parameter. The square (0,0), (4,0), (4,4), (0,4) with crossings at (4,2) and (2,4) becomes
// (0,0), (4,0), (4,2), (4,4), (2,4), (0,4). The pool owns the records and must outlive the lists.
// The crossings are a copy because entries are erased once placed.
void Polygon::buildVertexRecords(Crossings crossings, RecordList& out, RecordPool& made)
{
    const int n = numPoints();
    auto record = [&made](Point* point, bool isCrossing) {
        made.push_back(std::make_unique<VertexRecord>());
        made.back()->point = point;
        made.back()->isCrossing = isCrossing;
        return made.back().get();
    };
    for (int c = 0; c < n; ++c) {
        Point* vertex = point(c);
        Point* next = point(c + 1);
        VertexRecord* own = record(vertex, false);
        out.push_back(own);
        std::vector<std::pair<double, Point*>> sorted;
        for (auto it = crossings.begin(); it != crossings.end();) {
            if (it->second != c) {
                ++it;
                continue;
            }
            double t = 0.0;
            if (vertex && next && vertex->distance(*next) > 0.0)
                geometry::StraightLine(static_cast<const geometry::Point&>(*vertex),
                                       static_cast<const geometry::Point&>(*next))
                    .parameterOf(*it->first, t);
            // Marks the corner's own record instead of adding a second one at the same place,
            // since the midpoint between the two would tell nothing about inside or outside. An
            // edge without length leaves t at 0 and ends up here too.
            if (compareWithTolerance(t, "==", 0.0)) {
                own->isCrossing = true;
            } else {
                auto place = std::find_if(sorted.begin(), sorted.end(),
                                          [t](const std::pair<double, Point*>& s) { return !(s.first < t); });
                sorted.insert(place, {t, it->first});
            }
            it = crossings.erase(it);
        }
        for (const auto& entry : sorted)
            out.push_back(record(entry.second, true));
    }
}

// Tests the midpoints towards both neighbours, because the crossing itself lies on the outline of
// facet. Outside then inside is table[2][1] = EN, the reverse is table[1][2] = EX, and the same
// side twice is a touch. If a point is missing, the direction stays as it was.
void Polygon::classifyCrossing(VertexRecord& record, Facet& facet, const VertexRecord& previous,
                               const VertexRecord& next)
{
    if (!record.point || !previous.point || !next.point)
        return;
    auto classOf = [&facet](const geometry::Point& m) {
        if (facet.isInternal(m))
            return 1;
        return facet.isOnBoundary(m) ? 0 : 2;
    };
    // A side that runs along the boundary counts as the opposite of the other side: boundary then
    // inside is EN, as if coming from outside, and inside then boundary is EX.
    static const CrossingDirection table[3][3] = {
        {NONE, EN, EX},
        {EX, TOUCH_IN, EX},
        {EN, EN, TOUCH_OUT},
    };
    const int c1 = classOf(geometry::midPoint(*previous.point, *record.point));
    const int c2 = classOf(geometry::midPoint(*next.point, *record.point));
    // Rows and columns: boundary, inside, outside.
    record.direction = table[c1][c2];
}

// The neighbours are list records, crossings included, so no other listed crossing lies between a
// crossing and the midpoint tested. The result depends on the list's order, which must be final by
// now.
void Polygon::classifyCrossings(Facet& facet, RecordList& list)
{
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        if (list[i]->isCrossing)
            classifyCrossing(*list[i], facet, *list[cyclic(i - 1, n)], *list[cyclic(i + 1, n)]);
}

// Links corners as well as crossings, by place, with the first match in b.
void Polygon::linkPartners(RecordList& a, RecordList& b)
{
    for (VertexRecord* r : a)
        for (VertexRecord* s : b)
            if (samePlace(r->point, s->point)) {
                r->partner = s;
                s->partner = r;
                break;
            }
}

// Doubles a touching crossing so that the tracer can pass it as EN and EX: TOUCH_OUT becomes EN
// then EX, TOUCH_IN becomes EX then EN. The partner is doubled as well, and the copies are linked
// to each other; a partner that is no touch keeps its direction in both records.
void Polygon::splitTouchings(RecordList& a, RecordList& b, RecordPool& made)
{
    auto split = [](CrossingDirection former, VertexRecord& first, VertexRecord& second) {
        if (former == TOUCH_OUT) {
            first.direction = EN;
            second.direction = EX;
        } else if (former == TOUCH_IN) {
            first.direction = EX;
            second.direction = EN;
        }
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        VertexRecord* r = a[i];
        if (r->direction != TOUCH_OUT && r->direction != TOUCH_IN)
            continue;
        const int p = indexOfRecord(b, r->partner);
        if (p < 0)
            continue;
        VertexRecord* partner = b[p];
        made.push_back(std::make_unique<VertexRecord>(*r));
        VertexRecord* rCopy = made.back().get();
        made.push_back(std::make_unique<VertexRecord>(*partner));
        VertexRecord* pCopy = made.back().get();
        rCopy->partner = pCopy;
        pCopy->partner = rCopy;
        a.insert(a.begin() + static_cast<long>(i) + 1, rCopy);
        b.insert(b.begin() + p + 1, pCopy);
        const CrossingDirection rFormer = r->direction;
        const CrossingDirection pFormer = partner->direction;
        split(rFormer, *r, *rCopy);
        split(pFormer, *partner, *pCopy);
        ++i;
    }
}

// Compares the crossings as rings, starting at the place in b where the first crossing of a is
// found. A, B, C against B, C, A starts at k = 2 and matches; against C, B, A it also starts at 2,
// but then meets C instead of B. Unequal counts or no crossings give false.
bool Polygon::sameCrossingOrder(const RecordList& a, const RecordList& b)
{
    std::vector<const VertexRecord*> x;
    std::vector<const VertexRecord*> y;
    for (const VertexRecord* r : a)
        if (r->isCrossing)
            x.push_back(r);
    for (const VertexRecord* r : b)
        if (r->isCrossing)
            y.push_back(r);
    if (x.empty() || x.size() != y.size())
        return false;
    const auto start = std::find_if(y.begin(), y.end(),
                                    [&x](const VertexRecord* r) { return samePlace(r->point, x[0]->point); });
    if (start == y.end())
        return false;
    const std::size_t k = static_cast<std::size_t>(start - y.begin());
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!samePlace(x[i]->point, y[(k + i) % y.size()]->point))
            return false;
    return true;
}

// Swapping entering and leaving makes the tracer follow the stretches of this list that lie
// outside the other outline.
void Polygon::flipDirections(RecordList& list)
{
    for (VertexRecord* r : list) {
        switch (r->direction) {
        case EN: r->direction = EX; break;
        case EX: r->direction = EN; break;
        case TOUCH_OUT: r->direction = TOUCH_IN; break;
        case TOUCH_IN: r->direction = TOUCH_OUT; break;
        case NONE: break;
        }
    }
}

// Tracing uses directions up by setting them to NONE, so a further pass needs this copy. It goes
// by position: the list must keep its order until restoreDirections, which also makes the records
// available as starts again.
std::vector<Polygon::CrossingDirection> Polygon::saveDirections(const RecordList& list)
{
    std::vector<CrossingDirection> saved;
    for (const VertexRecord* r : list)
        saved.push_back(r->direction);
    return saved;
}

void Polygon::restoreDirections(RecordList& list, const std::vector<CrossingDirection>& saved)
{
    for (std::size_t i = 0; i < list.size() && i < saved.size(); ++i) {
        list[i]->direction = saved[i];
        list[i]->unvisited = true;
    }
}

// ---- tracing

int Polygon::findTraceStart(RecordList& list, CrossingDirection wanted)
{
    // Picks the first unvisited record with the wanted direction or a touch, then may shift within
    // a run of equal directions. A result of -1 is the normal end of a pass.
    const int n = static_cast<int>(list.size());
    int r = -1;
    for (int i = 0; i < n && r < 0; ++i) {
        const CrossingDirection d = list[i]->direction;
        if (list[i]->unvisited && (d == wanted || d == TOUCH_OUT || d == TOUCH_IN))
            r = i;
    }
    if (r < 0)
        return -1;
    auto nextDirected = [&](int from) {
        for (int k = from + 1; k < n; ++k)
            if (list[k]->direction != NONE)
                return k;
        return -1;
    };
    auto markExitsAfter = [&](int from) {
        for (int k = from + 1; k < n && (list[k]->direction == EX || list[k]->direction == NONE); ++k)
            list[k]->unvisited = false;
    };
    VertexRecord* record = list[r];
    // An EN start walks forwards, so of two in a row, such as outside to boundary and then
    // boundary to inside, the second is used and the first marked visited.
    if (record->direction == EN) {
        const int k = nextDirected(r);
        if (k >= 0 && list[k]->direction == wanted) {
            record->unvisited = false;
            return k;
        }
    } else if (record->direction == EX) {
        // An EX start walks backwards, so the run's first record is needed, and the run may begin
        // before the list's end: with EX at 1, EN at 3 and EX at 5, the start moves from 1 to 5.
        bool opensList = true;
        for (int k = 0; k < r && opensList; ++k)
            opensList = list[k]->direction == NONE;
        if (opensList) {
            int e = n - 1;
            while (e > 0 && list[e]->direction == NONE)
                --e;
            if (e == 0) {
                markExitsAfter(r);
            } else if (list[e]->direction == wanted) {
                record->unvisited = false;
                markExitsAfter(e);
                return e;
            } else {
                markExitsAfter(r);
            }
        } else {
            const int k = nextDirected(r);
            if (k >= 0 && list[k]->direction == wanted)
                list[k]->unvisited = false;
        }
    }
    return r;
}

// Walks one list, forwards from EN and backwards from EX, collecting records up to the next change
// of direction, and returns the index reached. It gives -1 if the position is out of range, the
// start is neither EN nor EX, or a full turn finds no end. Directions are used up on the way.
int Polygon::walkToNextCrossing(RecordList& list, int position, std::vector<VertexRecord*>& output,
                                const VertexRecord* stop)
{
    const int n = static_cast<int>(list.size());
    if (position < 0 || position >= n)
        return -1;
    auto append = [&output](VertexRecord* r) {
        // Skips a point that repeats the last one, as when the trace changes lists, or the first
        // one, as when it closes.
        if (!output.empty()) {
            const Point* last = output.back()->point;
            const Point* first = output.front()->point;
            if (r->point == last || r->point == first || samePlace(r->point, last))
                return;
        }
        output.push_back(r);
    };
    VertexRecord* start = list[position];
    append(start);
    if (start->direction != EN && start->direction != EX)
        return -1;
    const bool forwards = start->direction == EN;
    const CrossingDirection consumed = forwards ? EN : EX;
    const CrossingDirection ending = forwards ? EX : EN;
    start->direction = NONE;
    const int step = forwards ? 1 : -1;
    int pos = position;
    bool consuming = true;
    bool onlyConsumed = true;
    bool onlyNone = true;
    for (int steps = 0; steps <= n; ++steps) {
        pos = cyclic(pos + step, n);
        VertexRecord* r = list[pos];
        if (r == stop)
            return pos;
        // Records of the same direction directly after the start belong to the same crossing and
        // are used up with it; later ones are passed without being changed.
        if (consuming && r->direction == consumed) {
            append(r);
            r->direction = NONE;
            onlyNone = false;
            continue;
        }
        consuming = false;
        onlyConsumed = false;
        if (r->direction == NONE || r->direction == consumed) {
            onlyNone = onlyNone && r->direction == NONE;
            append(r);
            continue;
        }
        append(r);
        // A touch ends the walk as well, but keeps its direction.
        if (r->direction == ending)
            r->direction = NONE;
        return pos;
    }
    if (onlyConsumed)
        outputMessage(forwards ? "Error while iterating vertex list, all vertices are with EN direction."
                               : "Error while iterating vertex list, all vertices are with EX direction.");
    else if (onlyNone)
        outputMessage("Error while iterating vertex list, all vertices are with NONE direction.");
    return -1;
}

// Walks to a crossing, changes to its partner in the other list and goes on as the direction there
// says, until it reaches the start record or its partner. For squares (0,0)-(4,4) and (2,2)-(6,6)
// it starts at (4,2), takes (4,4) and (2,4) from a, then (2,2) from b, and arrives at the start's
// partner: the common 2 by 2 square.
bool Polygon::traceFragment(int start, RecordList& a, RecordList& b, std::vector<VertexRecord*>& output)
{
    if (start < 0 || start >= static_cast<int>(a.size()))
        return false;
    const VertexRecord* r0 = a[start];
    RecordList* current = &a;
    RecordList* other = &b;
    int position = start;
    // Limits the changes of list, so that directions which never close a piece end in false and
    // not in an endless loop.
    const std::size_t bound = a.size() + b.size() + 1;
    for (std::size_t round = 0; round < bound; ++round) {
        const int result = walkToNextCrossing(*current, position, output, r0);
        if (result < 0)
            return false;
        if (result != position && (*current)[result] == r0)
            return true;
        const VertexRecord* partner = (*current)[result]->partner;
        const int partnerPosition = indexOfRecord(*other, partner);
        if (partnerPosition < 0)
            return false;
        if (partner == r0)
            return true;
        std::swap(current, other);
        position = partnerPosition;
    }
    return false;
}

// Returns null for fewer than three points, a place visited twice or zero area; tracePass drops
// such a trace and carries on, as this is no failure.
Polygon* Polygon::createPolygonFromTrace(const std::vector<VertexRecord*>& output)
{
    if (output.size() < 3)
        return nullptr;
    auto* polygon = new Polygon;
    for (const VertexRecord* record : output) {
        for (const Point* vertex : polygon->points())
            if (samePlace(vertex, record->point)) {
                releasePolygon(polygon);
                return nullptr;
            }
        polygon->addVertex(record->point);
    }
    polygon->close();
    if (compareWithTolerance(polygon->area(), "==", 0.0)) {
        releasePolygon(polygon);
        return nullptr;
    }
    return polygon;
}

// Stops with false at the first trace that does not close. Pieces found before that stay in out
// for the caller to release.
bool Polygon::tracePass(RecordList& a, RecordList& b, CrossingDirection wanted, std::vector<Polygon*>& out)
{
    // Every trace turns its start record to NONE, so the starts run out.
    const std::size_t bound = a.size() + 1;
    for (std::size_t round = 0; round < bound; ++round) {
        const int start = findTraceStart(a, wanted);
        if (start < 0)
            return true;
        std::vector<VertexRecord*> output;
        if (!traceFragment(start, a, b, output))
            return false;
        if (Polygon* polygon = createPolygonFromTrace(output))
            out.push_back(polygon);
    }
    return true;
}

// The order of steps matters: b is reversed before classifying, because EN and EX depend on the
// walking direction, and touches are split last, because that needs directions and partners. False
// means fewer than two crossings and leaves the lists empty, but the points are held even then,
// once per entry, and the caller must release them.
bool Polygon::buildOverlapLists(Polygon& other, RecordList& a, RecordList& b, std::vector<FacetCrossing>& crossings,
                                RecordPool& made)
{
    crossingsWithFacet(other, crossings);
    for (const FacetCrossing& crossing : crossings)
        crossing.point->hold();
    if (crossings.size() < 2)
        return false;
    Crossings mine;
    Crossings theirs;
    for (const FacetCrossing& crossing : crossings) {
        mine.emplace_back(crossing.point, crossing.edge);
        theirs.emplace_back(crossing.point, crossing.otherEdge);
    }
    buildVertexRecords(mine, a, made);
    other.buildVertexRecords(theirs, b, made);
    if (!sameCrossingOrder(a, b))
        std::reverse(b.begin(), b.end());
    // For counterclockwise squares (0,0)-(4,4) and (2,2)-(6,6), a gets EN at (4,2), as (4,1) is
    // outside and (4,3) inside, and EX at (2,4); b gets EX and EN there.
    classifyCrossings(other, a);
    other.classifyCrossings(*this, b);
    linkPartners(a, b);
    splitTouchings(a, b, made);
    return true;
}

// ---- the operations

bool Polygon::splitByLine(ConstructionLine& line, std::vector<Polygon*>& out)
{
    return splitByPoints(line.firstPoint(), line.lastPoint(), out);
}

// Treats the cut as a second list b made of its crossings and traces the pieces on either side in
// two passes. Both points must be non-null. The pieces reach out only on success; after a failed
// trace they are released.
bool Polygon::splitByPoints(Point* first, Point* last, std::vector<Polygon*>& out)
{
    HeldPoints held;
    const Crossings crossings = intersectionsWithPoints(first, last);
    held.holdAll(crossings);
    if (crossings.size() < 2)
        return false;
    const geometry::StraightLine segment(static_cast<const geometry::Point&>(*first),
                                         static_cast<const geometry::Point&>(*last));
    Crossings kept;
    RecordPool made;
    RecordList b;
    for (const Crossing& crossing : crossings) {
        double t = 0.0;
        // Both ends of the segment count, so a cut may start and end exactly on the outline.
        // Crossings beyond them are ignored.
        if (segment.parameterOf(*crossing.first, t) && compareWithTolerance(t, ">=", 0.0)
            && compareWithTolerance(t, "<=", 1.0)) {
            kept.push_back(crossing);
            made.push_back(std::make_unique<VertexRecord>());
            made.back()->point = crossing.first;
            made.back()->isCrossing = true;
            // Classifying treats neighbours in b as neighbours along the cut, so the crossings
            // must arrive in that order.
            b.push_back(made.back().get());
        }
    }
    if (kept.size() < 2)
        return false;
    RecordList a;
    buildVertexRecords(kept, a, made);
    classifyCrossings(*this, b);
    // The cut is no ring, so the cyclic neighbours just used do not fit its ends. Given as its own
    // neighbour, an end yields a midpoint on the outline, class 0: with the interior between them,
    // the front becomes table[0][1] = EN and the back table[1][0] = EX.
    classifyCrossing(*b.front(), *this, *b.front(), *b[1]);
    classifyCrossing(*b.back(), *this, *b[b.size() - 2], *b.back());
    // Without an EN no stretch of the cut runs through the interior, for instance when it lies
    // along an edge.
    if (std::none_of(b.begin(), b.end(), [](const VertexRecord* r) { return r->direction == EN; }))
        return false;
    linkPartners(a, b);
    // The cut encloses no area against which the outline could be classified, so the outline takes
    // over the cut's directions.
    for (VertexRecord* r : a)
        if (r->partner)
            r->direction = r->partner->direction;
    const std::vector<CrossingDirection> savedA = saveDirections(a);
    const std::vector<CrossingDirection> savedB = saveDirections(b);
    std::vector<Polygon*> made2;
    // Cutting the square (0,0), (4,0), (4,4), (0,4) at x = 2, with EN at (2,0) and EX at (2,4),
    // this pass collects (2,0), (4,0), (4,4), (2,4). With a flipped, the next starts at (2,4) and
    // adds (0,4), (0,0), (2,0).
    bool traced = tracePass(a, b, EN, made2);
    if (traced) {
        restoreDirections(a, savedA);
        restoreDirections(b, savedB);
        flipDirections(a);
        traced = tracePass(a, b, EN, made2);
    }
    if (!traced) {
        for (Polygon* polygon : made2)
            releasePolygon(polygon);
        return false;
    }
    out.insert(out.end(), made2.begin(), made2.end());
    return !made2.empty();
}

// Besides tracing the pieces, this registers the crossing points through the hooks and splits the
// edges they lie on, even if no piece results. The three piece lists grow only on success, while
// crossings is refilled on each call.
bool Polygon::resolveOverlap(Polygon& other, std::vector<Polygon*>& common, std::vector<Polygon*>& thisAlone,
                             std::vector<Polygon*>& otherAlone, std::vector<FacetCrossing>& crossings)
{
    RecordList a;
    RecordList b;
    RecordPool made;
    HeldPoints held;
    crossings.clear();
    const std::size_t before = 0;
    const bool crossing = buildOverlapLists(other, a, b, crossings, made);
    for (std::size_t i = before; i < crossings.size(); ++i) {
        // Takes over the holds from buildOverlapLists. Holding before releasing keeps the count
        // above zero, and the release runs once per entry, as the hold there did.
        held.hold(crossings[i].point);
        crossings[i].point->release();
    }
    KernelHooks& hooks = kernelHooks();
    for (std::size_t i = before; i < crossings.size(); ++i) {
        Point* point = crossings[i].point;
        hooks.addPoint(point);
        for (Polygon* polygon : {this, &other}) {
            int edge = -1;
            double t = 0.0;
            if (polygon->isOnBoundary(*point, edge, t) && compareWithTolerance(t, ">", 0.0)
                && compareWithTolerance(t, "<", 1.0))
                if (Line* line = polygon->edgeAt(edge))
                    hooks.splitLine(line, point);
        }
    }
    // With fewer than two crossings, one outline may still lie inside the other.
    if (!crossing)
        return resolveNested(other, containmentRelation(other), common, thisAlone, otherAlone);

    std::vector<Polygon*> pieces[3];
    const std::vector<CrossingDirection> savedA = saveDirections(a);
    const std::vector<CrossingDirection> savedB = saveDirections(b);
    // The passes give the common part, then this polygon alone, then the other alone, where the
    // lists change places so that traces start on the other outline. For squares (0,0)-(4,4) and
    // (2,2)-(6,6) the second pass walks back from (4,2) over (4,0), (0,0) and (0,4) to (2,4), and
    // returns through (2,2): area 16 - 4 = 12.
    bool traced = tracePass(a, b, EN, pieces[0]);
    if (traced) {
        restoreDirections(a, savedA);
        restoreDirections(b, savedB);
        flipDirections(a);
        traced = tracePass(a, b, EX, pieces[1]);
    }
    if (traced) {
        restoreDirections(a, savedA);
        restoreDirections(b, savedB);
        flipDirections(b);
        traced = tracePass(b, a, EX, pieces[2]);
    }
    // A trace that did not close gives false; closed traces that leave nothing outside the common
    // part raise the exception. The pieces are released first in both cases.
    if (!traced || (pieces[1].empty() && pieces[2].empty())) {
        for (auto& list : pieces)
            for (Polygon* polygon : list)
                releasePolygon(polygon);
        if (!traced)
            return false;
        const QString message = QCoreApplication::translate(
            "clf::Polygon", "Failed to create new solid, apologies for the inconvenience. Please try again.");
        throw Exception(message.toUtf8().constData(), -1, 0);
    }
    common.insert(common.end(), pieces[0].begin(), pieces[0].end());
    thisAlone.insert(thisAlone.end(), pieces[1].begin(), pieces[1].end());
    otherAlone.insert(otherAlone.end(), pieces[2].begin(), pieces[2].end());
    return true;
}

// Divides the outer outline along the line through the inner one's first edge and puts a copy of
// the inner one into common. Relation 1 makes this polygon the inner one, 2 the outer one, and 0
// gives false.
bool Polygon::resolveNested(Polygon& other, int relation, std::vector<Polygon*>& common,
                            std::vector<Polygon*>& thisAlone, std::vector<Polygon*>& otherAlone)
{
    if (relation == 0)
        return false;
    Polygon& inner = relation == 1 ? *this : other;
    Polygon& outer = relation == 1 ? other : *this;
    if (!inner.point(0) || !inner.point(1) || inner.point(0)->distance(*inner.point(1)) == 0.0)
        return false;
    const geometry::Point& i0 = *inner.point(0);
    const geometry::Point& i1 = *inner.point(1);
    HeldPoints held;
    const Crossings c = outer.intersectionsWithLine(geometry::StraightLine(i0, i1));
    held.holdAll(c);
    if (c.size() < 2)
        return false;
    KernelHooks& hooks = kernelHooks();
    Crossing o = c[0];
    Crossing t = c[1];
    // A concave outline can be met more than twice; then the crossings nearest to i0 and to i1 are
    // used. The tolerance keeps the earlier candidate on a near tie.
    if (c.size() > 2) {
        const double tolerance = comparisonTolerance;
        for (const Crossing& candidate : c) {
            if (candidate.first->distance(i0) < o.first->distance(i0) - tolerance)
                o = candidate;
            if (candidate.first->distance(i1) < t.first->distance(i1) - tolerance)
                t = candidate;
        }
    }
    for (Crossing* end : {&o, &t}) {
        // An existing point replaces the crossing's own, and a corner of the outer outline goes
        // before both, because the steps below compare pointers, not places.
        if (Point* found = hooks.findPointAt(*end->first)) {
            end->first = found;
            held.hold(found);
        }
        Point* vertex = outer.point(end->second);
        if (samePlace(vertex, end->first))
            end->first = vertex;
    }
    for (Crossing* end : {&o, &t}) {
        hooks.updateObjectDisplay(end->first);
        hooks.addPoint(end->first);
        int edge = -1;
        double s = 0.0;
        if (outer.isOnBoundary(*end->first, edge, s) && compareWithTolerance(s, ">", 0.0)
            && compareWithTolerance(s, "<", 1.0))
            if (Line* line = outer.edgeAt(edge))
                hooks.splitLine(line, end->first);
    }
    // Looked up after the edge splits. If the corner at an index is not the end point itself, the
    // comparisons below add the end point separately.
    const int u = outer.indexOfPoint(o.first);
    const int v = outer.indexOfPoint(t.first);
    const int n = outer.numPoints();
    // With u == v, the first loop below would run round the whole outline and the second would add
    // nothing.
    if (u < 0 || v < 0 || u == v)
        return false;
    std::vector<Point*> first{o.first};
    // With n = 6, o at corner 1 and t at corner 4, first gets o, 2, 3, 4 and second gets 1, 0, 5,
    // t: both run from o to t, on opposite sides.
    for (int k = cyclic(u + 1, n);; k = cyclic(k + 1, n)) {
        first.push_back(outer.point(k));
        if (k == v)
            break;
    }
    if (outer.point(v) != t.first)
        first.push_back(t.first);
    std::vector<Point*> second;
    if (outer.point(u) != o.first)
        second.push_back(o.first);
    for (int k = u; k != v; k = cyclic(k - 1, n))
        second.push_back(outer.point(k));
    second.push_back(t.first);
    // An end where the outline turns back on itself is dropped.
    auto dropBackTurns = [](std::vector<Point*>& list, bool& droppedFirst, bool& droppedLast) {
        droppedFirst = droppedLast = false;
        if (list.size() < 3)
            return;
        const std::size_t m = list.size();
        // Closing joins last to first, so a list from (0,0) that ends in (4,0), (6,0) turns back
        // at (6,0): both neighbours lie in the same direction, the angle is 0, and (4,0) becomes
        // the end.
        if (compareWithTolerance(list[m - 1]->angleAt(*list[m - 2], *list[0]), "==", 0.0)) {
            list.pop_back();
            droppedLast = true;
        }
        const std::size_t k = list.size();
        if (k >= 3 && compareWithTolerance(list[0]->angleAt(*list[1], *list[k - 1]), "==", 0.0)) {
            list.erase(list.begin());
            droppedFirst = true;
        }
    };
    bool firstDroppedFront = false;
    bool firstDroppedBack = false;
    bool secondDroppedFront = false;
    bool secondDroppedBack = false;
    dropBackTurns(first, firstDroppedFront, firstDroppedBack);
    dropBackTurns(second, secondDroppedFront, secondDroppedBack);
    auto build = [](const std::vector<Point*>& list) {
        auto* polygon = new Polygon;
        for (Point* point : list)
            polygon->addVertex(point);
        polygon->close();
        return polygon;
    };
    Polygon* one = build(first);
    Polygon* two = build(second);
    // The closing edge of the other piece takes the point now at that end.
    auto splitClosing = [&hooks](Polygon* polygon, Point* at) {
        if (polygon->numPoints() > 0)
            if (Line* closing = polygon->edgeAt(polygon->numPoints() - 1))
                hooks.splitLine(closing, at);
    };
    // After a drop the new end lies on the line with which the other piece closes. That edge is
    // split there, so that both pieces have the point: (6,0) to (0,0) is split at (4,0).
    if (firstDroppedFront)
        splitClosing(two, first.front());
    if (firstDroppedBack)
        splitClosing(two, first.back());
    if (secondDroppedFront)
        splitClosing(one, second.front());
    if (secondDroppedBack)
        splitClosing(one, second.back());
    std::vector<Polygon*>& outerSide = relation == 2 ? thisAlone : otherAlone;
    outerSide.push_back(one);
    outerSide.push_back(two);
    auto* copy = new Polygon;
    for (Point* point : inner.points())
        copy->addVertex(point);
    copy->close();
    common.push_back(copy);
    return true;
}

} // namespace clf
