/*
 * Treats two referenced points as an infinite line and answers distance, crossing and projection
 * by building a temporary StraightLine for each call. Nothing is cached, so moved points take
 * effect at once. Equal points make that construction throw, and each method catches this and
 * falls back to the first point or to no crossing.
 */
#include "geometry/ConstructionLine.h"

#include "clfbase/Exception.h"
#include "geometry/StraightLine.h"

namespace geometry {

ConstructionLine::ConstructionLine(Point* first, Point* last)
{
    firstPoint_ = first;
    lastPoint_ = last;
    sharesPoints_ = true;
    defined_ = true;
}

Line* ConstructionLine::subLine(double, double) const
{
    // An unbounded line has no part to return, so callers must expect null.
    return nullptr;
}

double ConstructionLine::distance(const Point& p, Point& foot) const
{
    // Without both points the answer is 0 and foot keeps its old value.
    if (!firstPoint_ || !lastPoint_)
        return 0.0;
    try {
        const StraightLine line(firstPoint_, lastPoint_, 0);
        return line.distance(p, foot);
    } catch (const clf::Exception&) {
        // Two equal points give no direction.
        foot = *firstPoint_;
        return p.distance(*firstPoint_);
    }
}

bool ConstructionLine::intersect(const Line& other, Point& crossing) const
{
    // For construction lines A and B, A.intersect(B) calls B.intersectWith(A), which calls
    // A.intersectLine(B). That last step dispatches no further, so the exchange ends.
    if (const auto* construction = dynamic_cast<const ConstructionLine*>(&other))
        return construction->intersectWith(*this, crossing);
    if (const auto* straight = dynamic_cast<const StraightLine*>(&other))
        return straight->intersectsSegment(*this, crossing);
    // Any other kind of line is taken as the infinite line through its end points, whatever its
    // shape between them.
    return intersectLine(other, crossing);
}

bool ConstructionLine::intersectWith(const Line& other, Point& crossing) const
{
    if (const auto* construction = dynamic_cast<const ConstructionLine*>(&other))
        return construction->intersectLine(static_cast<const Line*>(this), crossing);
    return intersectLine(other, crossing);
}

bool ConstructionLine::intersectLine(const Line* other, Point& crossing) const
{
    return other && intersectLine(*other, crossing);
}

bool ConstructionLine::intersectLine(const Line& other, Point& crossing) const
{
    if (!firstPoint_ || !lastPoint_ || !other.firstPoint() || !other.lastPoint())
        return false;
    // Either line may have coinciding ends; both are built inside the try, so both cases answer
    // false.
    try {
        const StraightLine own(firstPoint_, lastPoint_, 0);
        const StraightLine partner(*other.firstPoint(), *other.lastPoint());
        return own.intersect(partner, crossing);
    } catch (const clf::Exception&) {
        return false;
    }
}

void ConstructionLine::projectPoint(const Point& p, Point& foot) const
{
    if (!firstPoint_ || !lastPoint_)
        return;
    try {
        const StraightLine line(firstPoint_, lastPoint_, 0);
        line.projectPoint(p, foot);
    } catch (const clf::Exception&) {
        // With no direction to project along, the shared position of the two points serves as the
        // foot.
        foot = *firstPoint_;
    }
}

} // namespace geometry
