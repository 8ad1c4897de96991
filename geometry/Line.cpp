/*
 * Gives lines their common handling of two end points held by pointer: who owns them, when the
 * line counts as defined, and how it is divided, scaled, rotated and translated. Pointer overloads
 * refuse null and forward to the reference overloads, which change the end points in place, so
 * that every holder of a shared point sees the move. The divide methods rest on the virtual point
 * and subLine, whose versions here know no shape between the ends.
 */
#include "geometry/Line.h"

#include "clfbase/Exception.h"

namespace geometry {

bool lineDefinitionCheck = true;

namespace {

// Writes the point into the end slot, or creates the end as a copy when it is missing.
void assignEnd(Point*& end, const Point& point)
{
    // Writing into the existing object keeps its address, so other holders of this end see the new
    // coordinates too.
    if (end)
        *end = point;
    else
        end = new Point(point);
}

} // namespace

Line::~Line()
{
    // One flag covers both ends: once either was set by pointer, neither is deleted here.
    if (!sharesPoints_) {
        // Both ends may be one object, which must be deleted only once.
        if (lastPoint_ != firstPoint_)
            delete lastPoint_;
        delete firstPoint_;
    }
}

void Line::requireDefined() const
{
    if (!isDefined())
        throw clf::Exception("The Line is invalid");
}

void Line::copy(const Line& other)
{
    // Both ends are checked before either is written, so a throw leaves this line unchanged.
    if (!other.firstPoint_ || !other.lastPoint_)
        throw clf::Exception(" NULL Input Point");
    assignEnd(firstPoint_, *other.firstPoint_);
    assignEnd(lastPoint_, *other.lastPoint_);
    defined_ = other.defined_;
}

bool Line::isDefined() const
{
    // This answer is not cached, and it lets lines with missing ends through requireDefined; the
    // transforms therefore test each end for null again.
    if (!lineDefinitionCheck)
        return true;
    if (defined_)
        return true;
    // Only a positive answer lasts. A negative one is worked out again at the next call, so the
    // line becomes defined as soon as its second end is set.
    defined_ = firstPoint_ && lastPoint_;
    return defined_;
}

void Line::setFirstPoint(Point* point)
{
    if (!point)
        throw clf::Exception(" NULL Input Point");
    firstPoint_ = point;
    // The point remains the caller's; the flag keeps the destructor from deleting it.
    sharesPoints_ = true;
}

void Line::copyFirstPoint(const Point& point)
{
    assignEnd(firstPoint_, point);
}

void Line::setLastPoint(Point* point)
{
    if (!point)
        throw clf::Exception(" NULL Input Point");
    lastPoint_ = point;
    sharesPoints_ = true;
}

void Line::copyLastPoint(const Point& point)
{
    assignEnd(lastPoint_, point);
}

Vector Line::tangent(double) const
{
    return unitZ;
}

Point Line::point(double t) const
{
    requireDefined();
    // With the definition check off an end may still be missing.
    if (t <= 0.0)
        return firstPoint_ ? *firstPoint_ : origin;
    if (t >= 1.0)
        return lastPoint_ ? *lastPoint_ : origin;
    return origin;
}

void Line::points(std::vector<Point>& out) const
{
    out.clear();
}

double Line::isAbovePoint(const Point&, bool& inRange, bool& atEnd) const
{
    inRange = false;
    atEnd = false;
    return 0.0;
}

void Line::setFirstTangent(const Vector* tangent)
{
    if (!tangent)
        throw clf::Exception("Null input Vector");
    setFirstTangent(*tangent);
}

void Line::setFirstTangent(const Vector&)
{
}

Vector Line::firstTangent() const
{
    // Going through the virtual tangent lets a line kind that overrides only tangent get matching
    // end tangents.
    return tangent(0.0);
}

void Line::setLastTangent(const Vector* tangent)
{
    if (!tangent)
        throw clf::Exception("Null input Vector");
    setLastTangent(*tangent);
}

void Line::setLastTangent(const Vector&)
{
}

Vector Line::lastTangent() const
{
    return tangent(1.0);
}

Line* Line::subLine(double, double) const
{
    return nullptr;
}

void Line::dividePoints(int n, std::vector<Point>& out) const
{
    requireDefined();
    if (n <= 1)
        throw clf::Exception("number of Points division less than 2");
    // Both ends count among the n points, hence n - 1 steps: n = 5 gives t = 0, 0.25, 0.5, 0.75
    // and 1. The points are appended to what out already holds.
    const double step = 1.0 / (n - 1);
    for (int i = 0; i < n; ++i)
        out.push_back(point(step * i));
}

void Line::divideNewPoints(int n, std::vector<Point*>& out) const
{
    requireDefined();
    if (n <= 1)
        throw clf::Exception("number of Points division less than 2");
    const double step = 1.0 / (n - 1);
    for (int i = 0; i < n; ++i)
        out.push_back(new Point(point(step * i)));
}

void Line::divideLines(int n, std::vector<Line*>& out) const
{
    requireDefined();
    if (n == 0)
        throw clf::Exception("number of Lines division less than 1");
    const double step = 1.0 / n;
    // Neighbouring pieces use the same product as their common parameter, so they meet without a
    // gap: n = 4 gives 0 to 0.25, 0.25 to 0.5 and so on.
    for (int c = 0; c < n; ++c)
        out.push_back(subLine(c * step, (c + 1) * step));
}

void Line::scale(const Point* centre, const double& factor)
{
    if (!centre)
        throw clf::Exception("Null inputs");
    scale(*centre, factor);
}

void Line::scale(const Point& centre, const double& factor)
{
    requireDefined();
    // A zero factor would collapse both ends onto the centre, which no later scaling could undo.
    if (factor == 0.0)
        throw clf::Exception("factor is Zero");
    for (Point* end : {firstPoint_, lastPoint_}) {
        if (end)
            *end = centre + Vector(centre, *end) * factor;
    }
}

void Line::rotate(const Line* axis, const double& angle)
{
    if (!axis)
        throw clf::Exception("Null inputs");
    rotate(*axis, angle);
}

void Line::rotate(const Line& axis, const double& angle)
{
    if (!axis.firstPoint_ || !axis.lastPoint_)
        throw clf::Exception(" NULL Input Point");
    // A copy is needed because the axis may be this very line or share its points: moving the
    // first end would otherwise shift the centre before the last end is turned.
    const Point centre(*axis.firstPoint_);
    rotate(centre, Vector(*axis.firstPoint_, *axis.lastPoint_), angle);
}

void Line::rotate(const Point* centre, const Vector* axis, const double& angle)
{
    if (!centre || !axis)
        throw clf::Exception("Null inputs");
    rotate(*centre, *axis, angle);
}

void Line::rotate(const Point& centre, const Vector& axis, const double& angle)
{
    requireDefined();
    const Matrix m = axis.rotationMatrix(angle);
    for (Point* end : {firstPoint_, lastPoint_}) {
        if (end)
            *end = centre + m * Vector(centre, *end);
    }
}

void Line::translate(const Vector* v)
{
    if (!v)
        throw clf::Exception("Null inputs");
    translate(*v);
}

void Line::translate(const Vector& v)
{
    requireDefined();
    for (Point* end : {firstPoint_, lastPoint_}) {
        if (end)
            *end += v;
    }
}

double Line::distance(const Point&, Point&) const
{
    return 0.0;
}

bool Line::parameterOf(const Point&, double&) const
{
    return false;
}

Point* Line::reverse()
{
    // Only the pointers change places; the point objects keep their coordinates and addresses.
    std::swap(firstPoint_, lastPoint_);
    return firstPoint_;
}

} // namespace geometry
