/*
 * Implements a chain of straight lines and arcs whose neighbouring segments point at the same
 * vertex objects. The chain deletes its segments itself, and its vertices too unless they were
 * lent by a caller, so edits must keep the segment list, the vertex list and the two end pointers
 * in step. Positions along the chain are fractions of its total length; segmentAt turns such a
 * fraction into a segment and a local parameter, on which point, subLine and splitAt rely. Copies
 * and cuts rebuild each segment on vertices of the new chain.
 */
#include "geometry/PolyLine.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/SingleArc.h"
#include "geometry/StraightLine.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace geometry {

namespace {

[[noreturn]] void fail(const char* message)
{
    throw clf::Exception(message, 0, 0);
}

const char* const invalidChain = "the PolyLine is invalid";
const char* const invalidPolyLine = "Invalid PolyLine";
const char* const invalidIndex = "Invalid PolyLine segment index";

} // namespace

PolyLine::PolyLine(const std::vector<Point>& points)
{
    if (points.empty())
        return;
    vertices_.push_back(new Point(points.front()));
    firstPoint_ = lastPoint_ = vertices_.front();
    // Set before the loop because lineTo demands a valid chain, and with the definition check on,
    // a single vertex would not pass isDefined() by itself.
    defined_ = true;
    for (std::size_t i = 1; i < points.size(); ++i)
        lineTo(points[i]);
}

PolyLine::PolyLine(const PolyLine& other)
    : Line()
{
    // Copying an undefined or empty chain quietly gives an empty one, whereas assignment from such
    // a chain throws.
    if (!other.isDefined() || other.vertices_.empty())
        return;
    other.requireRebuildable();
    const std::vector<SegmentEnds> ends = other.segmentEnds();
    // Without segments only the first vertex is taken over.
    const std::size_t vertexCount = other.segments_.empty() ? 1 : other.vertices_.size();
    try {
        for (std::size_t i = 0; i < vertexCount; ++i)
            vertices_.push_back(new Point(*other.vertices_[i]));
        for (std::size_t i = 0; i < other.segments_.size(); ++i)
            segments_.push_back(
                rebuildSegment(*other.segments_[i], vertices_[ends[i].first], vertices_[ends[i].second]));
    } catch (...) {
        deleteAll(); // no destructor runs for a constructor that throws
        throw;
    }
    firstPoint_ = vertices_.front();
    lastPoint_ = vertices_.back();
    defined_ = other.defined_;
}

PolyLine::PolyLine(const PolyLine* other)
{
    if (!other)
        fail("Null input PolyLine");
    *this = PolyLine(*other);
}

PolyLine& PolyLine::operator=(const PolyLine& other)
{
    if (this == &other)
        return *this;
    if (!other.isDefined() || other.vertices_.empty())
        fail("Invalid assigning MultiArc");
    // Both checks run before anything is deleted, so a source that cannot be copied leaves this
    // chain untouched.
    other.requireRebuildable();
    const std::vector<SegmentEnds> ends = other.segmentEnds();
    const std::size_t vertexCount = other.segments_.empty() ? 1 : other.vertices_.size();
    // Every segment is rebuilt; the vertex objects that remain keep their identity.
    for (Line* s : segments_)
        delete s;
    segments_.clear();
    // Vertices lent by the caller keep their places: the copy takes points of its own.
    if (sharesVertices_) {
        // The pointers are dropped without deletion, and the flag is lowered so that the vertices
        // created below count as owned.
        vertices_.clear();
        sharesVertices_ = false;
    }
    while (vertices_.size() > vertexCount) {
        releaseVertex(vertices_.back());
        vertices_.pop_back();
    }
    while (vertices_.size() < vertexCount)
        vertices_.push_back(new Point(origin));
    firstPoint_ = vertices_.front();
    lastPoint_ = vertices_.back();
    try {
        for (std::size_t i = 0; i < vertexCount; ++i) {
            const Point& source = *other.vertices_[i];
            vertices_[i]->setCoordinates(source.x(), source.y(), source.z());
        }
        for (std::size_t i = 0; i < other.segments_.size(); ++i)
            segments_.push_back(
                rebuildSegment(*other.segments_[i], vertices_[ends[i].first], vertices_[ends[i].second]));
    } catch (...) {
        deleteAll(); // an empty chain rather than one with missing segments
        throw;
    }
    defined_ = other.defined_;
    return *this;
}

void PolyLine::dropVerticesOutsideSegments(bool before, bool after)
{
    if (segments_.empty())
        return;
    const auto start = std::find(vertices_.begin(), vertices_.end(), segments_.front()->firstPoint());
    if (before && start != vertices_.end()) {
        for (auto v = vertices_.begin(); v != start; ++v)
            releaseVertex(*v);
        vertices_.erase(vertices_.begin(), start);
        firstPoint_ = vertices_.front();
    }
    // Looked up only after the first erase, which would have invalidated an iterator found
    // earlier.
    const auto end = std::find(vertices_.begin(), vertices_.end(), segments_.back()->lastPoint());
    if (after && end != vertices_.end()) {
        for (auto v = end + 1; v != vertices_.end(); ++v)
            releaseVertex(*v);
        vertices_.erase(end + 1, vertices_.end());
        lastPoint_ = vertices_.back();
    }
}

std::vector<PolyLine::SegmentEnds> PolyLine::segmentEnds() const
{
    // Segment i normally runs from vertex i to vertex i + 1; a multi-arc may
    // hold vertices that end no arc, so the ends are looked up.
    std::map<const Point*, std::size_t> index;
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        index.emplace(vertices_[i], i);
    std::vector<SegmentEnds> ends;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const auto first = index.find(segments_[i]->firstPoint());
        const auto last = index.find(segments_[i]->lastPoint());
        // An end that is not in the vertex list falls back to the regular numbering, i and i + 1;
        // the range check below rejects a fallback beyond the list.
        const SegmentEnds e(first != index.end() ? first->second : i, last != index.end() ? last->second : i + 1);
        if (e.first >= vertices_.size() || e.second >= vertices_.size())
            fail(invalidPolyLine);
        ends.push_back(e);
    }
    return ends;
}

PolyLine::~PolyLine()
{
    deleteAll();
}

void PolyLine::releaseVertex(Point* vertex) const
{
    // Lent vertices belong to the caller, so removing one from the chain only forgets the pointer.
    if (!sharesVertices_)
        delete vertex;
}

void PolyLine::deleteAll()
{
    // The segments go first because they point at the vertices. The sharing flag is reset only
    // after the vertex loop, since releaseVertex reads it.
    for (Line* s : segments_)
        delete s;
    segments_.clear();
    for (Point* v : vertices_)
        releaseVertex(v);
    vertices_.clear();
    sharesVertices_ = false;
    // The vertices held the end points as well.
    firstPoint_ = lastPoint_ = nullptr;
    defined_ = false;
}

Line* PolyLine::rebuildSegment(const Line& source, Point* start, Point* end)
{
    if (source.isCurve())
        return rebuildArc(source, start, end);
    return new StraightLine(start, end);
}

// Takes over both objects. The segment must already start at the current last vertex and finish at
// the given end, as nothing is checked here.
void PolyLine::appendSegment(Line* segment, Point* end)
{
    segments_.push_back(segment);
    vertices_.push_back(end);
    lastPoint_ = end;
}

void PolyLine::requireValid(const char* message) const
{
    // The end pointers are tested separately because isDefined() accepts everything when the
    // definition check is switched off.
    if (!isDefined() || !firstPoint_ || !lastPoint_)
        fail(message);
}

bool PolyLine::isDefined() const
{
    if (!lineDefinitionCheck || defined_)
        return true;
    // Two vertices and both ends are enough to count as defined; the answer is remembered in
    // defined_, so later calls return early.
    if (firstPoint_ && lastPoint_ && vertices_.size() >= 2) {
        defined_ = true;
        return true;
    }
    return false;
}

double PolyLine::length() const
{
    double sum = 0.0;
    for (const Line* s : segments_)
        sum += s->length();
    return sum;
}

Point PolyLine::point(double t) const
{
    requireValid(invalidChain);
    // Values outside 0 to 1 are clamped to the chain's ends, and a chain of zero length answers
    // with its first point.
    if (t <= 0.0)
        return *firstPoint_;
    if (t >= 1.0)
        return *lastPoint_;
    if (segments_.empty() || length() == 0.0)
        return *firstPoint_;
    double local = 0.0;
    const int index = segmentAt(t, local);
    return segments_[index]->point(local);
}

// Hands out copies of the vertices only; places along an arc between its ends are not sampled.
void PolyLine::points(std::vector<Point>& out) const
{
    out.clear();
    for (const Point* v : vertices_)
        out.push_back(*v);
}

double PolyLine::isAbovePoint(const Point& p, bool& inRange, bool& atEnd) const
{
    if (!isMonotonic())
        fail("Error in polyline above point check. Polyline is not monotonic.");
    inRange = false;
    atEnd = false;
    const double x = p.x();
    for (const Line* s : segments_) {
        const Point& f = *s->firstPoint();
        const Point& l = *s->lastPoint();
        // The product is non-negative when x lies between the segment's ends, whichever way it
        // runs. The first such segment decides, so at an inner vertex the earlier one answers.
        if (!((l.x() - x) * (x - f.x()) >= 0.0))
            continue;
        // Height on the straight line between the ends: from (0,0) to (4,2) at x = 1 it is 0 + 1 *
        // 2 / 4 = 0.5. The result is 1 for a point below that height, 0.5 for one exactly on it
        // and 0 for one above.
        const double h = f.y() + (x - f.x()) * (l.y() - f.y()) / (l.x() - f.x());
        inRange = true;
        atEnd = x == vertices_.front()->x() || x == segments_.back()->lastPoint()->x();
        if (p.y() < h)
            return 1.0;
        if (p.y() == h)
            return 0.5;
        return 0.0;
    }
    return 0.0;
}

Vector PolyLine::firstTangent() const
{
    return segments_.empty() ? zeroVector : segments_.front()->firstTangent();
}

Vector PolyLine::lastTangent() const
{
    return segments_.empty() ? zeroVector : segments_.back()->lastTangent();
}

int PolyLine::segmentAt(double t, double& localParameter) const
{
    if (segments_.empty())
        fail(invalidPolyLine);
    const int n = static_cast<int>(segments_.size());
    const double total = length();
    auto local = [&](int index, double value) {
        const double l = segments_[index]->length();
        // A segment of zero length has no meaningful fraction, so 0 stands in and the division is
        // avoided.
        return l == 0.0 ? 0.0 : value / l;
    };
    // Measures from the nearer end of the chain. A joint in the first half is therefore reported
    // as parameter 1 of the earlier segment: with lengths 1 and 3, t = 0.25 gives segment 0 at 1.
    // A joint in the second half comes out as parameter 0 of the later segment: with lengths 3 and
    // 1, t = 0.75 gives segment 1 at 0.
    if (t <= 0.5) {
        int i = 0;
        double d = segments_[0]->length();
        // The index bound keeps rounding in the summed lengths from running past the last segment.
        while (total * t > d && i < n - 1) {
            ++i;
            d += segments_[i]->length();
        }
        localParameter = 1.0 - local(i, d - total * t);
        return i;
    }
    const double c = 1.0 - t;
    int i = n - 1;
    double e = segments_[i]->length();
    while (total * c > e && i > 0) {
        --i;
        e += segments_[i]->length();
    }
    localParameter = local(i, e - total * c);
    return i;
}

int PolyLine::segmentAtX(double x, double& offset) const
{
    if (!isDefined() || segments_.empty())
        return 0;
    // The last segment is the default, so an x at or beyond the chain's end is measured from that
    // segment's start.
    int index = static_cast<int>(segments_.size()) - 1;
    for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
        // The strict comparison gives an x on a joint to the following segment: with vertices at x
        // = 0, 2 and 5, x = 2 yields index 1 and offset 0. The search relies on x increasing along
        // the chain.
        if (segments_[i]->lastPoint()->x() > x) {
            index = i;
            break;
        }
    }
    offset = x - segments_[index]->firstPoint()->x();
    return index;
}

Line* PolyLine::subLine(double t1, double t2) const
{
    requireValid(invalidChain);
    // The order of the two parameters does not matter; the piece always runs in the chain's
    // direction, and the caller owns it.
    double lo = std::clamp(std::min(t1, t2), 0.0, 1.0);
    double hi = std::clamp(std::max(t1, t2), 0.0, 1.0);
    // Parameters beyond the same end, such as 1.2 and 1.5, clamp to one value and are refused. The
    // second test also catches NaN.
    if (lo == hi || !(lo < hi))
        fail("the two inputs are equal");
    double tg = 0.0;
    double th = 0.0;
    int g = segmentAt(lo, tg);
    int h = segmentAt(hi, th);
    if (g == h)
        return segments_[g]->subLine(tg, th);
    // segmentAt may place a cut at a joint on the far side of it. Moving to the neighbouring
    // segment avoids a zero-length piece: with two segments of length 1, a start at 0.5 arrives as
    // segment 0 at 1 and becomes segment 1 at 0.
    if (tg == 1.0) {
        ++g;
        tg = 0.0;
    }
    if (th == 0.0) {
        --h;
        th = 1.0;
    }
    auto result = std::make_unique<PolyLine>();
    result->vertices_.push_back(new Point(segments_[g]->point(tg)));
    result->firstPoint_ = result->lastPoint_ = result->vertices_.front();
    result->defined_ = true;
    for (int i = g; i <= h; ++i) {
        const double from = i == g ? tg : 0.0;
        const double to = i == h ? th : 1.0;
        // Inner joints copy the actual vertex instead of evaluating the segment at 1, so no
        // rounding enters there.
        Point* end = new Point(i < h ? *segments_[i]->lastPoint() : segments_[i]->point(th));
        Line* piece;
        try {
            piece = segments_[i]->isCurve()
                ? cutArc(*segments_[i], from, to, result->vertices_.back(), end)
                : new StraightLine(result->vertices_.back(), end);
        } catch (...) {
            // The new end belongs to nobody until appendSegment takes it, whereas the pieces
            // already appended are freed with result.
            delete end;
            throw;
        }
        result->appendSegment(piece, end);
    }
    return result.release();
}

void PolyLine::scale(const Point& centre, const double& factor)
{
    requireValid(invalidChain);
    if (factor == 0.0)
        fail("factor is Zero");
    transformSegments([&](Line& s) { s.scale(centre, factor); });
}

void PolyLine::rotate(const Point& centre, const Vector& axis, const double& angle)
{
    requireValid(invalidChain);
    transformSegments([&](Line& s) { s.rotate(centre, axis, angle); });
}

void PolyLine::translate(const Vector& v)
{
    requireValid(invalidChain);
    // A chain with just its starting vertex has no segment to move, so the vertex is shifted
    // directly.
    if (segments_.empty()) {
        *firstPoint_ += v;
        return;
    }
    transformSegments([&](Line& s) { s.translate(v); });
}

void PolyLine::transformSegments(const std::function<void(Line&)>& transform)
{
    // Neighbouring segments share a vertex: each segment starts from the
    // untransformed places of its ends, so every vertex moves once. A
    // multi-arc may hold vertices that end no segment; they move on their own.
    std::map<const Point*, Point> untransformed;
    for (const Point* v : vertices_)
        untransformed.emplace(v, Point(v->x(), v->y(), v->z()));
    std::set<const Point*> moved;
    auto reset = [&](Point* p) {
        const auto found = untransformed.find(p);
        if (found == untransformed.end())
            return;
        p->setCoordinates(found->second.x(), found->second.y(), found->second.z());
        moved.insert(p);
    };
    for (Line* segment : segments_) {
        reset(segment->firstPoint());
        reset(segment->lastPoint());
        transform(*segment);
    }
    for (Point* v : vertices_) {
        if (moved.count(v))
            continue;
        Point scratch(*v);
        // The operation accepts only a line, so a temporary one is laid from the vertex to a
        // throwaway copy, and just the vertex's new place matters.
        StraightLine alone(v, &scratch);
        transform(alone);
        moved.insert(v);
    }
}

bool PolyLine::parameterOf(const Point& p, double& t) const
{
    requireValid(invalidPolyLine);
    const double total = length();
    double before = 0.0;
    for (const Line* s : segments_) {
        double local = 0.0;
        // A segment answers for its whole line or circle; only a point between
        // its ends lies on the chain.
        if (s->parameterOf(p, local) && clf::compareWithTolerance(s->length() * local, ">=", 0.0)
            && clf::compareWithTolerance(s->length() * local, "<=", s->length())) {
            // With lengths 2 and 6, the middle of the second segment gives (2 + 6 * 0.5) / 8 =
            // 0.625. A point on a joint is credited to the earlier segment, which is tried first.
            t = (before + s->length() * local) / total;
            return true;
        }
        before += s->length();
    }
    return false;
}

bool PolyLine::isMonotonic() const
{
    for (std::size_t i = 1; i < vertices_.size(); ++i)
        if (clf::compareWithTolerance(vertices_[i]->x(), "<", vertices_[i - 1]->x()))
            return false;
    return true;
}

double PolyLine::dx() const
{
    if (!firstPoint_ || !lastPoint_)
        return 0.0;
    return lastPoint_->x() - firstPoint_->x();
}

const Line* PolyLine::segment(int index) const
{
    if (index < 0 || index >= static_cast<int>(segments_.size()))
        fail(invalidIndex);
    return segments_[index];
}

Line* PolyLine::segment(int index)
{
    // Reuses the range check of the const overload; casting const away is valid because this
    // object is not const here.
    return const_cast<Line*>(static_cast<const PolyLine&>(*this).segment(index));
}

void PolyLine::lineTo(const Point* p)
{
    if (!p)
        fail(" NULL Input Point");
    lineTo(*p);
}

void PolyLine::lineTo(const Point& p)
{
    requireValid("The Line is invalid");
    Point* end = new Point(p);
    Line* segment;
    try {
        segment = new StraightLine(vertices_.back(), end);
    } catch (const clf::Exception&) {
        // A refused line leaves the chain as it was, and only the copied point has to be freed.
        delete end;
        throw;
    }
    appendSegment(segment, end);
}

void PolyLine::tangentArcTo(const Point* p)
{
    if (!p)
        fail(" NULL Input Points");
    tangentArcTo(*p);
}

void PolyLine::arcTo(const Point* centre, const double& angle, const Point* planPoint)
{
    if (!centre || !planPoint)
        fail(" NULL Input Points");
    arcTo(*centre, angle, *planPoint);
}

void PolyLine::tangentArcTo(const Point& p)
{
    requireValid("The Line is invalid");
    // The new arc leaves the chain's end in the direction the chain arrives there.
    const Vector tangent = lastTangent();
    Point* end = new Point(p);
    Line* arc;
    try {
        arc = new SingleArc(vertices_.back(), tangent, end);
    } catch (const clf::Exception&) {
        delete end;
        throw;
    }
    appendSegment(arc, end);
}

void PolyLine::arcTo(const Point& centre, const double& angle, const Point& planPoint)
{
    // The arc shares the chain's end and hands its own last point to the chain.
    SingleArc* arc;
    try {
        arc = new SingleArc(lastPoint_, centre, angle, planPoint);
    } catch (const clf::Exception& e) {
        throw clf::Exception(e.message(), e.code(), e.detailCode());
    }
    appendSegment(arc, arc->lastPoint());
}

namespace {

bool isRebuildableArc(const Line& segment)
{
    const SingleArc* arc = dynamic_cast<const SingleArc*>(&segment);
    // The centre is checked because rebuildArc dereferences it. A curve that is not a SingleArc
    // fails the cast and cannot be rebuilt.
    return arc && arc->isDefined() && arc->centre();
}

} // namespace

void PolyLine::requireRebuildable() const
{
    // Checked before anything is built, so a failure leaves no half-made chain.
    for (const Line* s : segments_)
        if (s->isCurve() && !isRebuildableArc(*s))
            throw clf::Exception("Invalid assigning arc");
}

Line* PolyLine::rebuildArc(const Line& source, Point* start, Point* end)
{
    if (!isRebuildableArc(source))
        throw clf::Exception("Invalid assigning arc");
    const SingleArc* arcSource = static_cast<const SingleArc*>(&source);
    // The blank adopts the two vertices until the assignment completes it;
    // setting the ends again marks them shared, so the arc never deletes a vertex.
    SingleArc* arc = new SingleArc(start, end, *arcSource->centre());
    *arc = *arcSource;
    try {
        arc->setFirstPoint(start);
        arc->setLastPoint(end);
    } catch (...) {
        delete arc;
        throw;
    }
    return arc;
}

Line* PolyLine::cutArc(const Line& arc, double from, double to, Point* start, Point* end)
{
    // The cut piece is a temporary with ends of its own; its shape is transferred to an arc on the
    // given vertices before it is destroyed.
    const std::unique_ptr<Line> piece(arc.subLine(from, to));
    return rebuildArc(*piece, start, end);
}

void PolyLine::removeSegment(int index, bool keepStart)
{
    requireValid(invalidPolyLine);
    const int n = static_cast<int>(segments_.size());
    // Removing the sole segment empties the chain completely, including its starting vertex.
    if (n == 1) {
        deleteAll();
        return;
    }
    if (index < 0 || index >= n)
        fail(invalidIndex);
    Line* removed = segments_[index];
    if (index == 0) {
        // Vertices of a multi-arc that end no arc go with the stretch they lie on.
        const auto kept = std::find(vertices_.begin() + 1, vertices_.end(), removed->lastPoint());
        const auto firstKept = kept == vertices_.end() ? vertices_.begin() + 1 : kept;
        for (auto v = vertices_.begin(); v != firstKept; ++v)
            releaseVertex(*v);
        vertices_.erase(vertices_.begin(), firstKept);
        firstPoint_ = vertices_.front();
    } else if (index == n - 1) {
        const auto kept = std::find(vertices_.begin(), vertices_.end() - 1, segments_[n - 2]->lastPoint());
        const auto firstGone = kept == vertices_.end() - 1 ? vertices_.end() - 1 : kept + 1;
        for (auto v = firstGone; v != vertices_.end(); ++v)
            releaseVertex(*v);
        vertices_.erase(firstGone, vertices_.end());
        lastPoint_ = vertices_.back();
    } else {
        // The removed segment's own ends, which a multi-arc's vertices that
        // end no arc may separate from the neighbouring list entries.
        Point* start = removed->firstPoint();
        Point* end = removed->lastPoint();
        // Removing an inner segment would leave a gap, so a neighbour is stretched over it. With
        // keepStart the following segment now begins at the removed one's start; otherwise the
        // preceding one now finishes at its end. keepStart has no effect on the first or last
        // segment.
        Point* gone = keepStart ? end : start;
        if (keepStart) {
            Line* following = segments_[index + 1];
            try {
                following->setFirstPoint(start);
            } catch (...) {
                // An arc that cannot start there keeps its own start vertex.
                following->Line::setFirstPoint(end);
                throw;
            }
        } else {
            Line* preceding = segments_[index - 1];
            try {
                preceding->setLastPoint(end);
            } catch (...) {
                preceding->Line::setLastPoint(start);
                throw;
            }
        }
        // The vertex is released only after the neighbour has let go of it, so a failed change
        // above leaves the lists complete.
        const auto owned = std::find(vertices_.begin(), vertices_.end(), gone);
        if (owned != vertices_.end()) {
            vertices_.erase(owned);
            releaseVertex(gone);
        }
    }
    segments_.erase(segments_.begin() + index);
    delete removed;
}

bool PolyLine::splitAt(const Point& p, PolyLine& firstPart, PolyLine& secondPart) const
{
    double t = 0.0;
    // A point off the chain returns false before either output is touched.
    if (!parameterOf(p, t))
        return false;
    double local = 0.0;
    const int index = segmentAt(t, local);
    firstPart = *this;
    secondPart = *this;
    // Both parts keep the segment that contains the cut: with four segments and index 1, the first
    // part keeps 0 and 1, the second 1 to 3. At least one segment remains, so removeSegment never
    // empties a part.
    while (firstPart.segmentCount() - 1 > index)
        firstPart.removeSegment(firstPart.segmentCount() - 1, true);
    // Each part owns its vertices, so moving the cut end of one affects neither the other nor this
    // chain.
    firstPart.segments_.back()->copyLastPoint(p);
    for (int i = 0; i < index; ++i)
        secondPart.removeSegment(0, true);
    secondPart.segments_.front()->copyFirstPoint(p);
    // A multi-arc's vertices that end no arc and lie beyond the cut go too.
    firstPart.dropVerticesOutsideSegments(false, true);
    secondPart.dropVerticesOutsideSegments(true, false);
    return true;
}

void PolyLine::clear()
{
    if (vertices_.empty())
        fail(invalidPolyLine);
    for (Line* s : segments_)
        delete s;
    segments_.clear();
    for (std::size_t i = 1; i < vertices_.size(); ++i)
        releaseVertex(vertices_[i]);
    // The first vertex survives as the new start and end, so the chain can be extended again with
    // lineTo.
    vertices_.resize(1);
    firstPoint_ = lastPoint_ = vertices_.front();
}

double PolyLine::areaBelow() const
{
    if (vertices_.size() < 2)
        throw clf::Exception("Error in computing area below polyline. Upper line has < 2 points.", 1016, 0);
    double area = 0.0;
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        const Point& a = *vertices_[i - 1];
        const Point& b = *vertices_[i];
        // Trapezoid between the step and y = 0: from (0,2) to (4,4) it is 4 * (2 + 1) = 12. Steps
        // running back in x reverse the sign, and arcs count as the straight line between their
        // vertices.
        area += (b.x() - a.x()) * (a.y() + (b.y() - a.y()) / 2.0);
    }
    return area;
}

} // namespace geometry
