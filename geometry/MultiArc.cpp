/*
 * Keeps a curve of arcs joined end to end, in which each arc takes over the tangent of its
 * neighbour, so the points, the start index and the start tangent fix the shape. The chain grows
 * from the start vertex in both directions, and a change of span or rise builds it anew from moved
 * vertices. Offsets shift points along the radii and reverse the sign of the distance where the
 * curve changes side. Division and crossing methods append to the caller's lists, and the points
 * they create with new become the caller's to delete.
 */
#include "geometry/MultiArc.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "geometry/SingleArc.h"
#include "geometry/StraightLine.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace geometry {

namespace {

const char* const invalidMultiArc = "Invalid MultiArc";
const char* const multiArcInvalid = "the MultiArc is invalid";
const char* const lineNumberInvalid = "Line number invalid";
const char* const fewDivisions = "number of Points division less than 2";

Point movedAlong(const Point& p, const Point& centre, double distance)
{
    // A positive distance leads away from the centre, a negative one towards it: from centre (0,
    // 0) the point (3, 0) moved by 2 becomes (5, 0).
    return p + (p - centre).unit() * distance;
}

// Whether the curve changes side at the joint of two arcs: their centres lie
// on opposite sides of the joint.
bool changesSide(const SingleArc& before, const SingleArc& after)
{
    const Point& joint = *after.firstPoint();
    // With the joint at y = 0 and the centres at y = -2 and y = 3 the product is 2 * -3 = -6, a
    // change of side; with both centres below it is positive.
    return (joint - *before.centre()).dot(joint - *after.centre()) < 0.0;
}

} // namespace

// Construction ---------------------------------------------------------------

MultiArc::MultiArc() = default;

MultiArc::MultiArc(const MultiArc& source)
    : Curve(), PolyLine(static_cast<const PolyLine&>(source))
{
    // The copied first point only fills the slot; midPoint() computes the real position whenever
    // it is asked.
    if (source.firstPoint_)
        copyMidPoint(*source.firstPoint_);
}

MultiArc::MultiArc(const MultiArc* source)
    : Curve(), PolyLine(static_cast<const PolyLine*>(source))
{
    // The source must not be null. One without a first point gets the origin as its provisional
    // midpoint.
    copyMidPoint(source->firstPoint_ ? *source->firstPoint_ : origin);
}

MultiArc::MultiArc(const std::vector<Point>& points, const Vector& tangent, std::uint32_t startIndex)
{
    std::vector<const Point*> pointers;
    pointers.reserve(points.size());
    for (const Point& p : points)
        pointers.push_back(&p);
    // The pointers need to last only for this call, because build makes its own copy of each
    // point.
    build(pointers, true, tangent, startIndex);
}

MultiArc::~MultiArc() = default;

MultiArc& MultiArc::operator=(const MultiArc& source)
{
    if (&source == this)
        return *this;
    PolyLine::operator=(source);
    if (source.midPoint_)
        copyMidPoint(*source.midPoint_);
    return *this;
}

// Lays the start vertex first, then goes forward with the end tangent of the arc before, and then
// backward with the start tangent of the arc after. With copies false the given objects themselves
// become the vertices.
void MultiArc::build(const std::vector<const Point*>& points, bool copies, const Vector& tangent,
                     std::uint32_t startIndex)
{
    startIndex_ = startIndex;
    startTangent_ = tangent;
    const std::size_t n = points.size();
    if (n < 2)
        throw clf::Exception("Number of Points less than 2");
    if (startIndex >= n)
        throw clf::Exception("invalid point index ");
    auto take = [&](std::size_t i) {
        // Constness is dropped only for borrowed points, which setPoints received as non-const
        // pointers.
        return copies ? new Point(*points[i]) : const_cast<Point*>(points[i]);
    };
    // The ends follow the lists, so that a failing arc leaves a consistent chain.
    auto markEnds = [this] {
        firstPoint_ = vertices_.front();
        lastPoint_ = vertices_.back();
    };
    vertices_.push_back(take(startIndex));
    markEnds();
    Point* previous = vertices_.front();
    Vector t = tangent;
    for (std::size_t i = startIndex + 1; i < n; ++i) {
        Point* p = take(i);
        vertices_.push_back(p);
        markEnds();
        // No arc of finite radius leads to a point straight ahead along the tangent. The point
        // stays a vertex but adds no segment, and the next arc starts from the earlier vertex, so
        // vertex and segment indices need not correspond.
        if ((*p - *previous).isNearlyParallel(t))
            continue;
        auto* arc = new SingleArc(previous, t, p);
        segments_.push_back(arc);
        // Handing the end tangent on is what makes the joints smooth.
        t = arc->lastTangent();
        previous = p;
    }
    // So far vertices were only appended, so the front is still the start vertex.
    previous = vertices_.front();
    t = tangent;
    // Counts an unsigned index down without wrapping: a start index of 2 visits 1 and then 0, and
    // a start index of 0 skips the loop.
    for (std::size_t i = startIndex; i-- > 0;) {
        Point* p = take(i);
        vertices_.insert(vertices_.begin(), p);
        markEnds();
        if ((*previous - *p).isNearlyParallel(t))
            continue;
        // On this side the known tangent belongs to the arc's last point, hence the other argument
        // order. Inserting at the front keeps both lists running from the first point to the last.
        auto* arc = new SingleArc(p, previous, t);
        segments_.insert(segments_.begin(), arc);
        t = arc->firstTangent();
        previous = p;
    }
    markEnds();
}

void MultiArc::setPoints(const std::vector<Point*>& points)
{
    // Every check on the list comes before deleteAll, so a refused list leaves the present chain
    // as it was.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i])
            throw clf::Exception(" NULL Input Point");
        // One object twice would become two vertices of the chain.
        if (std::find(points.begin() + i + 1, points.end(), points[i]) != points.end())
            throw clf::Exception("last and first are equal ");
    }
    std::vector<Point> copies;
    for (const Point* p : points)
        copies.push_back(*p);
    std::size_t highest = 0;
    // The arcs grow from the highest point, where the curve is given a level tangent (unitX
    // below). An empty list yields index 0 here and is refused by the count check that follows.
    highestPointIndex(copies, highest);
    if (points.size() < 2)
        throw clf::Exception("Number of Points less than 2");
    // A second chain would not join the first one: start afresh. The given
    // points stay the caller's: the chain deletes its arcs, never them.
    deleteAll();
    // Set before build, so that the points remain the caller's even when an arc fails halfway.
    sharesVertices_ = true;
    build(std::vector<const Point*>(points.begin(), points.end()), false, unitX,
          static_cast<std::uint32_t>(highest));
}

bool MultiArc::highestPointIndex(const std::vector<Point>& points, std::size_t& index)
{
    index = 0;
    if (points.empty())
        return true;
    double best = points.front().y();
    double replaced = best;
    bool changed = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Equality counts as higher, so the last of several equally high points wins.
        if (points[i].y() >= best) {
            index = i;
            replaced = best;
            best = points[i].y();
            changed = true;
        }
    }
    // False tells that the greatest height was met more than once: heights 1, 3, 3 give index 2
    // and false, while 1, 3, 2 give index 1 and true.
    return !(changed && best == replaced);
}

// Access ---------------------------------------------------------------------

SingleArc* MultiArc::arcOrNull(std::size_t index) const
{
    if (index >= segments_.size())
        return nullptr;
    // A segment that is not an arc gives null just like an index out of range. arc() turns both
    // into an exception, while the loops over arcs skip them.
    return dynamic_cast<SingleArc*>(segments_[index]);
}

SingleArc* MultiArc::arc(std::size_t index) const
{
    SingleArc* a = arcOrNull(index);
    if (!a)
        throw clf::Exception(lineNumberInvalid);
    return a;
}

const Point* MultiArc::midPoint() const
{
    // Computed afresh on each call, since the vertices may have moved since the last one.
    const Point half = PolyLine::point(0.5);
    Point* m = ensureMidPoint();
    placeAt(*m, half);
    return m;
}

Point* MultiArc::midPoint()
{
    return const_cast<Point*>(static_cast<const MultiArc*>(this)->midPoint());
}

void MultiArc::assign(const Line& line)
{
    const MultiArc* source = dynamic_cast<const MultiArc*>(&line);
    // A line of another kind is ignored without an exception and leaves this curve unchanged.
    if (!source)
        return;
    if (!source->isDefined())
        throw clf::Exception(invalidMultiArc);
    *this = *source;
}

double MultiArc::chord() const
{
    if (!firstPoint_ || !lastPoint_)
        return 0.0;
    return firstPoint_->distance(*lastPoint_);
}

double MultiArc::rise() const
{
    if (!firstPoint_ || !lastPoint_ || startIndex_ >= vertices_.size())
        return 0.0;
    // The height of the start vertex over the mean height of the ends, without sign: 5 over ends
    // at 1 and 2 gives 3.5.
    return std::fabs(vertices_[startIndex_]->y() - (lastPoint_->y() + firstPoint_->y()) / 2.0);
}

void MultiArc::dividePoints(int n, ParameterPointList& out) const
{
    if (!isDefined())
        throw clf::Exception("The Line is invalid");
    if (n <= 1)
        throw clf::Exception(fewDivisions);
    for (int i = 0; i < n; ++i) {
        // Dividing anew for each point makes the last parameter exactly 1, which a multiple of a
        // rounded step need not be.
        const double t = static_cast<double>(i) / (n - 1);
        out.emplace_back(t, new Point(PolyLine::point(t)));
    }
}

std::vector<double> MultiArc::pointsAtParameters(std::vector<Point*>& out, const std::vector<double>& a,
                                                 const std::vector<double>& b) const
{
    const std::vector<double> sorted = mergedParameters(a, b);
    std::vector<double> kept;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Parameters equal within the tolerance yield one point: 0, 0.5, 0.5, 1 gives three. The
        // returned list matches the points appended by this call entry for entry.
        if (i == 0 || clf::compareWithTolerance(sorted[i] - sorted[i - 1], ">", 0.0)) {
            out.push_back(new Point(PolyLine::point(sorted[i])));
            kept.push_back(sorted[i]);
        }
    }
    return kept;
}

void MultiArc::setSpanAndRise(double span, double rise, bool)
{
    if (!isDefined() || vertices_.size() < 2)
        throw clf::Exception(invalidMultiArc);
    const double a = lastPoint_->x();
    const double b = firstPoint_->x();
    const double currentRise = this->rise();
    // Both are divisors: a chain without span or rise cannot be rescaled.
    if (a - b == 0.0 || currentRise == 0.0)
        throw clf::Exception(invalidMultiArc);
    const Point p0(*firstPoint_);
    std::vector<Point> scaled{p0};
    for (std::size_t i = 1; i < vertices_.size(); ++i) {
        Point p(*vertices_[i]);
        // Scales about the first point, which stays in place, and leaves z alone. With a present
        // span of 10 and a new one of 20, a vertex 4 along from the first point moves to 8.
        p.Point::setCoordinates(p0.x() + (p.x() - p0.x()) * span / (a - b),
                                p0.y() + (p.y() - p0.y()) * rise / currentRise, p.z());
        scaled.push_back(p);
    }
    // Unequal scaling in x and y does not turn arcs into arcs, so new ones are laid through the
    // scaled vertices. Building them in a separate object means that a failing arc throws before
    // this curve is touched.
    const MultiArc rebuilt(scaled, startTangent_, startIndex_);
    PolyLine::operator=(rebuilt);
    if (rebuilt.midPoint_)
        copyMidPoint(*rebuilt.midPoint_);
}

bool MultiArc::splitAt(const Point& p, MultiArc* firstPart, MultiArc* secondPart) const
{
    PolyLine scratchFirst;
    PolyLine scratchSecond;
    // The base method needs two real targets, so a part the caller does not want goes into a
    // scratch line.
    return PolyLine::splitAt(p, firstPart ? static_cast<PolyLine&>(*firstPart) : scratchFirst,
                             secondPart ? static_cast<PolyLine&>(*secondPart) : scratchSecond);
}

bool MultiArc::firstRadiusCrossing(const MultiArc& other, Point& p, double& t) const
{
    const SingleArc* a = arcOrNull(0);
    if (!a)
        throw clf::Exception(lineNumberInvalid);
    const SingleArc* b = other.arcOrNull(0);
    if (!b)
        throw clf::Exception(lineNumberInvalid);
    a->centre();
    double tb = 0.0;
    if (!a->intersectFirstRadius(*b, p, tb))
        return false;
    t = b->length() * tb / length();
    return true;
}

bool MultiArc::lastRadiusCrossing(const MultiArc& other, Point& p, double& t) const
{
    // The test for emptiness must come first, as size() - 1 would wrap around on an empty list.
    const SingleArc* a = segments_.empty() ? nullptr : arcOrNull(segments_.size() - 1);
    if (!a)
        throw clf::Exception(lineNumberInvalid);
    const SingleArc* b = other.segments_.empty() ? nullptr : other.arcOrNull(other.segments_.size() - 1);
    if (!b)
        throw clf::Exception(lineNumberInvalid);
    a->centre();
    double tb = 0.0;
    if (!a->intersectLastRadius(*b, p, tb))
        return false;
    t = 1.0 - b->length() * (1.0 - tb) / length();
    return true;
}

// Offsets --------------------------------------------------------------------

void MultiArc::offsetInPlace(double distance)
{
    if (!isDefined())
        throw clf::Exception(invalidMultiArc);
    SingleArc* first = arcOrNull(0);
    if (!first)
        return;
    const Point* c = first->centre();
    // The centres stay where they are and only the vertices move along the radii. Each arc is then
    // given its new radius vector, from its centre to its moved first point.
    placeAt(*first->firstPoint(), movedAlong(*first->firstPoint(), *c, distance));
    first->setRadiusVector(*first->firstPoint() - *c);
    double d = distance;
    SingleArc* current = first;
    for (std::size_t i = 0; i + 1 < segments_.size(); ++i) {
        SingleArc* arcHere = arcOrNull(i);
        SingleArc* next = arcOrNull(i + 1);
        if (!arcHere || !next)
            continue;
        Point& joint = *arcHere->lastPoint();
        // At a smooth joint both centres and the joint lie on one straight line, so the direction
        // taken from this arc's radius serves the next arc as well, up to its sign.
        const Vector u = (joint - *arcHere->centre()).unit();
        placeAt(joint, joint + u * d);
        const Vector nextRadius = joint - *next->centre();
        next->setRadiusVector(nextRadius);
        // The next centre lies on the other side of the joint: the band keeps
        // its side by moving the next vertices the other way.
        if (u.dot(nextRadius) < 0.0)
            d = -d;
        current = next;
    }
    // The first segment was found to be an arc, so the list is not empty here. If the last segment
    // is no arc, the last one reached by the loop takes its place.
    SingleArc* last = arcOrNull(segments_.size() - 1);
    if (!last)
        last = current;
    Point& end = *last->lastPoint();
    placeAt(end, movedAlong(end, *last->centre(), d));
}

Curve* MultiArc::offset(double distance) const
{
    if (!isDefined())
        throw clf::Exception(invalidMultiArc);
    // The smart pointer frees the copy if the offset throws; release then hands it to the caller.
    auto copy = std::make_unique<MultiArc>(this);
    copy->offsetInPlace(distance);
    return copy.release();
}

void MultiArc::offsetPoints(int n, std::vector<Point>& out, double distance) const
{
    if (!isDefined())
        throw clf::Exception(multiArcInvalid);
    if (n < 2)
        throw clf::Exception(fewDivisions);
    std::size_t index = 0;
    const SingleArc* a = arc(index);
    // The list may already hold points, so the place of this call's first one is remembered for
    // the correction at the end.
    const std::size_t firstAppended = out.size();
    out.push_back(movedAlong(*firstPoint_, *a->centre(), distance));
    double d = distance;
    for (int k = 1; k < n; ++k) {
        const double s = std::min(1.0, static_cast<double>(k) / (n - 1));
        double local = 0.0;
        // Yields the segment that holds s and, in local, the parameter within that segment.
        const std::size_t j = static_cast<std::size_t>(segmentAt(s, local));
        // Every arc passed on the way is checked for a change of side.
        while (index < j && index + 1 < segments_.size()) {
            const SingleArc* before = arc(index);
            ++index;
            if (changesSide(*before, *arc(index)))
                d = -d;
        }
        a = arc(index);
        const Point q = a->point(local);
        out.push_back(movedAlong(q, *a->centre(), d));
    }
    Point& firstOut = out[firstAppended];
    // An end whose offset does not come out above the curve's own end gets the fixed height 5.0
    // and keeps x and z. Inner points are not treated this way.
    if (clf::compareWithTolerance(firstPoint_->y(), ">=", firstOut.y()))
        placeAt(firstOut, Point(firstOut.x(), 5.0, firstOut.z()));
    Point& lastOut = out.back();
    if (clf::compareWithTolerance(lastPoint_->y(), ">=", lastOut.y()))
        placeAt(lastOut, Point(lastOut.x(), 5.0, lastOut.z()));
}

void MultiArc::offsetPointsWithDistance(int n, ParameterPointList& out, double distance) const
{
    if (!isDefined())
        throw clf::Exception(multiArcInvalid);
    if (n < 2)
        throw clf::Exception(fewDivisions);
    // The offset copy serves only to give the total length that the parameters are measured
    // against; the points themselves are taken from this curve.
    MultiArc band(this);
    band.offsetInPlace(distance);
    const double total = band.length();
    std::size_t index = 0;
    const SingleArc* a = arc(index);
    Vector u = (*firstPoint_ - *a->centre()).unit();
    const std::size_t firstAppended = out.size();
    out.emplace_back(0.0, new Point(*firstPoint_ + u * distance));
    // Arc length is angle times radius, here at the offset radius: angle 1, radius 10 and distance
    // 2 in a band of length 24 make a share of 0.5. A point halfway along that arc then lies 0.25
    // further than the arc's start.
    double share = a->angle() * (a->radius() + distance) / total;
    double sum = 0.0;
    double d = distance;
    for (int k = 1; k < n; ++k) {
        const double s = std::min(1.0, static_cast<double>(k) / (n - 1));
        double local = 0.0;
        const std::size_t j = static_cast<std::size_t>(segmentAt(s, local));
        // Short arcs without a division point of their own are walked through as well; otherwise
        // their shares would be missing from sum and a change of side would be overlooked.
        while (index < j && index + 1 < segments_.size()) {
            const SingleArc* before = a;
            ++index;
            a = arc(index);
            if (changesSide(*before, *a))
                d = -d;
            // The share of the band's length, at the radius the band has here.
            sum += share;
            share = a->angle() * (a->radius() + d) / total;
        }
        const Point q = a->point(local);
        u = (q - *a->centre()).unit();
        out.emplace_back(share * local + sum, new Point(q + u * d));
    }
    // Only the two end points are adjusted, and their parameters stay as computed.
    enforceMinimumAngle(true, *firstPoint_, *out[firstAppended].second);
    enforceMinimumAngle(false, *lastPoint_, *out.back().second);
}

void MultiArc::enforceMinimumAngle(bool atFirst, const Point& curvePoint, Point& offsetPoint) const
{
    // The plan direction of the offset; a point on the curve has none.
    Vector v = offsetPoint - curvePoint;
    v.setZ(0.0);
    if (v.isZero())
        return;
    double a = v.angle(unitX, unitZ);
    if (atFirst)
        a -= M_PI;
    const double least = M_PI * 0.5 / 180.0;
    // Below half a degree the offset is turned so as to make up the difference to two degrees: at
    // the last end an angle of 0.2 degrees leads to a turn by 1.8. At the first end the turn goes
    // the other way.
    if (a < least) {
        double w = M_PI * 2.0 / 180.0 - a;
        if (atFirst)
            w = -w;
        v.rotate(unitZ, w);
    }
    // The turn keeps the length in plan, and the offset point keeps its own z.
    placeAt(offsetPoint, Point(curvePoint.x() + v.x(), curvePoint.y() + v.y(), offsetPoint.z()));
}

unsigned MultiArc::offsetCrossings(int n, ParameterPointList& out, const MultiArc& other) const
{
    std::vector<Point> onCurve;
    // Both lists are taken at the same n equal parameters, so entries with the same index are the
    // two ends of one radial.
    Line::dividePoints(n, onCurve);
    std::vector<Point> offsetEnds;
    offsetPoints(n, offsetEnds, 100.0);
    const double total = other.length();
    // The two end radials are left out: n = 5 uses the indices 1, 2 and 3.
    for (int k = 1; k + 1 < n; ++k) {
        const StraightLine radial(onCurve[k], offsetEnds[k]);
        // Collects the length of the other curve's arcs that this radial has missed so far.
        double before = 0.0;
        for (std::size_t q = 0; q < other.segments_.size(); ++q) {
            const SingleArc* candidate = other.arcOrNull(q);
            if (!candidate)
                continue;
            Point p1;
            Point p2;
            const int c = candidate->intersectLine(radial, p1, p2);
            const Point* crossing = nullptr;
            double t = 0.0;
            // The second intersection is tried only when the first does not lie on the arc itself.
            if (c >= 1 && candidate->parameterOf(p1, t) && t <= 1.0)
                crossing = &p1;
            else if (c == 2 && candidate->parameterOf(p2, t) && t <= 1.0)
                crossing = &p2;
            if (!crossing) {
                before += candidate->length();
                continue;
            }
            // The crossing's share of the other curve's length: with arcs of 4 and 6, a hit
            // halfway along the second gives (6 * 0.5 + 4) / 10 = 0.7.
            const double position = (candidate->length() * t + before) / total;
            // The first crossing has no previous entry to repeat.
            const bool repeated = !out.empty() && (!out.back().second || *out.back().second == *crossing);
            if (!repeated)
                out.emplace_back(position, new Point(*crossing));
            // A radial contributes at most one crossing, on the first arc in order that it meets.
            break;
        }
    }
    // Counts the whole list, including entries it held before the call.
    return static_cast<unsigned>(out.size());
}

// Divides the curve at n1 equal parameters and also at the length shares that n2 points have on
// the offset curve, merged into one sequence.
void MultiArc::divisionPointsWithOffset(std::vector<Point*>& out, int n1, int n2, double distance) const
{
    if (n1 < 2)
        throw clf::Exception(fewDivisions);
    ParameterPointList offsetList;
    auto releaseOffsetPoints = [&offsetList] {
        for (ParameterPoint& entry : offsetList)
            delete entry.second;
    };
    try {
        offsetPointsWithDistance(n2, offsetList, distance);
    } catch (...) {
        // The list holds plain pointers, so points made before the exception must be freed here
        // before it is passed on.
        releaseOffsetPoints();
        throw;
    }
    std::vector<double> parameters;
    for (int i = 0; i < n1; ++i)
        parameters.push_back(static_cast<double>(i) / (n1 - 1));
    for (const ParameterPoint& entry : offsetList)
        parameters.push_back(entry.first);
    // Only the parameters are needed from here on, so the offset points can go before new ones are
    // created.
    releaseOffsetPoints();
    for (double t : mergedParameters(parameters, {}))
        out.push_back(new Point(PolyLine::point(t)));
}

} // namespace geometry
