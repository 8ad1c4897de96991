/*
 * Puts a line's ends into one canonical order and works out how two such lines relate: far apart,
 * meeting or overlapping. The overlap code relies on that order to know which end of a line to cut
 * back. splitAt cuts a line at a node and keeps the links to the end nodes in step with the
 * geometry.
 */
#include "geometry/IntersectLine.h"

#include "clfbase/Numeric.h"
#include "geometry/IntersectPoint.h"
#include "geometry/Vector.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

// Whether the canonical direction swaps the two ends.
bool swaps(const Point& first, const Point& last)
{
    const double epsilon = clf::comparisonTolerance;
    if (first.y() - last.y() > epsilon)
        return true;
    // Heights within the tolerance count as level, and x decides: (5,2) to (1,2) is swapped, (1,2)
    // to (5,2) is not.
    return std::fabs(first.y() - last.y()) <= epsilon && first.x() - last.x() > epsilon;
}

} // namespace

IntersectLine::IntersectLine(const Point& first, const Point& last)
    : StraightLine(swaps(first, last) ? last : first, swaps(first, last) ? first : last)
    , IntersectShape(2, true)
    , reversed_(swaps(first, last))
{
}

IntersectLine::~IntersectLine() = default;

clf::BoundingBox IntersectLine::boundingBox() const
{
    clf::BoundingBox box;
    for (const Point* end : {firstPoint(), lastPoint()}) {
        if (end)
            box.extend(*end);
    }
    return box;
}

void IntersectLine::moveAndScale(double dx, double dy, double factor)
{
    const Point origin(0.0, 0.0, 0.0);
    for (Point* end : {firstPoint(), lastPoint()}) {
        if (!end)
            continue;
        // The shift comes before the factor: x = 3 with dx = -1 and factor 10 becomes 20. The ends
        // are not ordered again, so the factor must be positive to keep the line running upward.
        end->setCoordinates((end->x() + dx) * factor, (end->y() + dy) * factor, end->z() * factor);
        if (*end == origin)
            end->setCoordinates(0.0, 0.0, 0.0);
    }
}

bool IntersectLine::holds(const Point& point) const
{
    const double epsilon = clf::comparisonTolerance;
    double t = 0.0;
    // The tolerance applies to the parameter, not to a distance, so the slack beyond an end grows
    // with the line's length.
    return parameterOf(point, t) && t >= -epsilon && t <= 1.0 + epsilon;
}

bool IntersectLine::isParallelTo(const IntersectLine& other) const
{
    const Vector own(*lastPoint(), *firstPoint());
    const Vector theirs(*other.firstPoint(), *other.lastPoint());
    return own.isNearlyParallel(theirs);
}

bool IntersectLine::mayMeet(const IntersectLine& other) const
{
    const Point& a = *firstPoint();
    const Point& b = *lastPoint();
    const Point& c = *other.firstPoint();
    const Point& d = *other.lastPoint();
    const double reach = 2.0 * clf::comparisonTolerance
                         * (1.0 + std::fabs(b.x() - a.x()) + std::fabs(b.y() - a.y()) + std::fabs(d.x() - c.x())
                            + std::fabs(d.y() - c.y()));
    // A coordinate that is no number fails every comparison: such lines may meet.
    return !(std::max(a.x(), b.x()) + reach < std::min(c.x(), d.x())
             || std::max(c.x(), d.x()) + reach < std::min(a.x(), b.x())
             || std::max(a.y(), b.y()) + reach < std::min(c.y(), d.y())
             || std::max(c.y(), d.y()) + reach < std::min(a.y(), b.y()));
}

bool IntersectLine::sameEndPoints(const IntersectLine& other) const
{
    const Point& a = *firstPoint();
    const Point& b = *lastPoint();
    const Point& c = *other.firstPoint();
    const Point& d = *other.lastPoint();
    return (a == c && b == d) || (a == d && b == c);
}

bool IntersectLine::intersectAt(const IntersectLine& other, Point& at) const
{
    if (isParallelTo(other)) {
        if (other.holds(*firstPoint())) {
            at = *firstPoint();
            return true;
        }
        if (other.holds(*lastPoint())) {
            at = *lastPoint();
            return true;
        }
        // Neither end of this line lies on the other segment. If the last one still lies on its
        // infinite line, the two are collinear and have no single crossing.
        double t = 0.0;
        if (other.parameterOf(*lastPoint(), t))
            return false;
    }
    return intersect(static_cast<const StraightLine&>(other), at);
}

bool IntersectLine::resolveOverlap(const IntersectLine& other)
{
    if (sameEndPoints(other))
        return true;
    if (!isParallelTo(other))
        return false;
    const bool first = holds(*other.firstPoint());
    const bool last = holds(*other.lastPoint());
    if (first && last)
        return true;
    // An end the two share is no overlap: two lines that turn by less than
    // the tolerance at their shared end (a fine polyline at its lowest
    // point) would shrink one of them to that point.
    if (first && !(*other.firstPoint() == *firstPoint())) {
        // Both lines run the same way, so the other goes on past this one's last end: 0 to 6
        // against 4 to 10 leaves 0 to 4.
        lastPoint()->setCoordinates(*other.firstPoint());
        return false;
    }
    if (last && !(*other.lastPoint() == *lastPoint())) {
        firstPoint()->setCoordinates(*other.lastPoint());
        return false;
    }
    // This line lies within the other and grows to its size: 2 to 4 inside 0 to 10 becomes 0 to
    // 10.
    if (other.holds(*firstPoint()) && other.holds(*lastPoint())) {
        firstPoint()->setCoordinates(*other.firstPoint());
        lastPoint()->setCoordinates(*other.lastPoint());
        setLayerText(other.layer());
        return true;
    }
    return false;
}

IntersectLine* IntersectLine::splitAt(IntersectPoint* node)
{
    if (!node)
        return nullptr;
    // The part needs the old first point and startNode_, so it is built and linked before both are
    // overwritten. The constructor orders the ends itself, so the node must lie past the first end
    // for the part's start and end nodes to match. The caller takes over the new object.
    auto* part = new IntersectLine(*firstPoint(), *node);
    part->setStartNode(startNode_);
    part->setEndNode(node);
    part->setLayer(layer());
    if (startNode_)
        startNode_->replaceLine(this, part);
    firstPoint()->setCoordinates(node->x(), node->y(), firstPoint()->z());
    startNode_ = node;
    return part;
}

} // namespace geometry
