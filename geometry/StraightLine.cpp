/*
 * Models a straight line between two end points held by pointer, either shared with the caller or
 * copied into the line. Queries that need both ends pass a validity check first, and that check
 * remembers a positive answer. Overloads taking lines, pointers or points narrow down to one
 * version working on references or plain coordinates, where the calculation is done. Crossing,
 * distance and parallel tests treat the line as endless; segment questions add a tolerant box test
 * or are handed to Point. A separate, optional list holds points lying on the line, which callers
 * fill first and then sort.
 */
#include "geometry/StraightLine.h"

#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"

#include <cmath>

namespace geometry {

namespace {

bool equal(double a, double b)
{
    return clf::compareWithTolerance(a, "==", b);
}

// Distances computed from rounded coordinates seldom come out as exactly 0, so callers use this to
// decide whether two lines really stand apart.
bool exceedsZero(double a)
{
    return clf::compareWithTolerance(a, ">", 0.0);
}

} // namespace

// Takes the pointers as they are, null included, and leaves defined_ unset so that isDefined()
// decides later. The unused int only selects this overload; intersectsSegment uses it to wrap
// another line's ends without copying them.
StraightLine::StraightLine(Point* first, Point* last, int)
{
    firstPoint_ = first;
    lastPoint_ = last;
    sharesPoints_ = true;
}

// The points are not copied, so moving them elsewhere moves this line, and the setters of this
// line move them for every other holder.
StraightLine::StraightLine(Point* first, Point* last)
{
    if (!first || !last)
        throw clf::Exception(" NULL Input Point");
    firstPoint_ = first;
    lastPoint_ = last;
    sharesPoints_ = true;
    defined_ = true;
}

StraightLine::StraightLine(const Point* first, const Point* last)
{
    if (!first || !last)
        throw clf::Exception(" NULL Input Point");
    firstPoint_ = new Point(*first);
    lastPoint_ = new Point(*last);
    defined_ = true;
}

StraightLine::StraightLine(const Point& first, const Point& last)
{
    firstPoint_ = new Point(first);
    lastPoint_ = new Point(last);
    defined_ = true;
}

StraightLine::StraightLine(const Point& start, const Vector& direction)
{
    firstPoint_ = new Point(start);
    lastPoint_ = new Point(start + direction);
    defined_ = true;
}

// An undefined source gives an undefined line instead of an exception. The copy gets its own
// points, and the inner points are not carried over.
StraightLine::StraightLine(const StraightLine& other)
    : Line()
{
    if (other.isDefined() && other.firstPoint_ && other.lastPoint_) {
        firstPoint_ = new Point(*other.firstPoint_);
        lastPoint_ = new Point(*other.lastPoint_);
    }
}

StraightLine::StraightLine(const StraightLine* other)
{
    if (!other)
        throw clf::Exception(" NULL Input StraightLine");
    if (other->isDefined()) {
        firstPoint_ = new Point(*other->firstPoint_);
        lastPoint_ = new Point(*other->lastPoint_);
    }
}

// Existing end points are overwritten in place, not replaced, so anyone sharing them sees the new
// coordinates. Unlike the copy constructors, an undefined source throws, and it does so before
// anything is changed.
StraightLine& StraightLine::operator=(const StraightLine& other)
{
    if (this == &other)
        return *this;
    if (!other.isDefined())
        throw clf::Exception("Invalid assigning StraightLine");
    if (firstPoint_)
        *firstPoint_ = *other.firstPoint_;
    else
        firstPoint_ = new Point(*other.firstPoint_);
    if (lastPoint_)
        *lastPoint_ = *other.lastPoint_;
    else
        lastPoint_ = new Point(*other.lastPoint_);
    return *this;
}

StraightLine::~StraightLine() = default;

void StraightLine::requireValid() const
{
    if (!isDefined())
        throw clf::Exception("Invalid StraightLine");
}

// Once both points have been seen, the answer is kept in defined_ and the pointers are not looked
// at again. Code that sets an end back to null must therefore clear defined_ too, or
// requireValid() will let a null pointer through.
bool StraightLine::isDefined() const
{
    if (defined_)
        return true;
    defined_ = firstPoint_ && lastPoint_;
    return defined_;
}

double StraightLine::length() const
{
    requireValid();
    return firstPoint_->distance(*lastPoint_);
}

Vector StraightLine::tangent(double) const
{
    requireDefined();
    return Vector(*firstPoint_, *lastPoint_).unit();
}

Point StraightLine::point(double t) const
{
    requireValid();
    // Parameters outside 0 to 1 are clamped to the ends, and the ends come back exactly, without
    // rounding. subLine inherits this: from -0.5 to 0.5 it yields the first half of the line.
    if (t <= 0.0)
        return *firstPoint_;
    if (t >= 1.0)
        return *lastPoint_;
    return *firstPoint_ + Vector(*firstPoint_, *lastPoint_) * t;
}

void StraightLine::points(std::vector<Point>& out) const
{
    out.clear();
    if (firstPoint_)
        out.push_back(*firstPoint_);
    if (lastPoint_)
        out.push_back(*lastPoint_);
}

// Compares heights in the xy plane at the x of p: 1 when the line passes above p, 0.5 when p is
// exactly on it. A result of 0 is also returned when x is outside the line's range, so read
// inRange before the result.
double StraightLine::isAbovePoint(const Point& p, bool& inRange, bool& atEnd) const
{
    inRange = false;
    atEnd = false;
    if (!isDefined())
        return 0.0;
    const double x = p.x();
    const Point& f = *firstPoint_;
    const Point& l = *lastPoint_;
    // Not negative exactly when x lies between the ends, whichever end is further left. With ends
    // at x 2 and 8, x = 5 gives 3 * 3 = 9, while x = 10 gives -2 * 8 = -16.
    const double product = (l.x() - x) * (x - f.x());
    // Written as a negation so that a NaN coordinate is also rejected.
    if (!(product >= 0.0))
        return 0.0;
    atEnd = product == 0.0;
    inRange = true;
    const double yLine = f.y() + (x - f.x()) * (l.y() - f.y()) / (l.x() - f.x());
    if (p.y() < yLine)
        return 1.0;
    if (yLine == p.y())
        return 0.5;
    return 0.0;
}

void StraightLine::setFirstTangent(const Vector& tangent)
{
    requireDefined();
    // The length must be read before the last point moves, since length() measures the current
    // ends.
    const double l = length();
    *lastPoint_ = *firstPoint_ + tangent.unit() * l;
}

void StraightLine::setLastTangent(const Vector& tangent)
{
    requireDefined();
    const double l = length();
    *firstPoint_ = *lastPoint_ + tangent.unit() * l;
}

// The caller owns the returned line, which has its own copies of the two points.
Line* StraightLine::subLine(double t1, double t2) const
{
    requireValid();
    return new StraightLine(point(t1), point(t2));
}

void StraightLine::divideNewPoints(int n, std::vector<Point*>& out) const
{
    requireValid();
    if (n <= 1)
        throw clf::Exception("number of division less than 2");
    // n counts points, both ends included, so there are n - 1 gaps: n = 5 gives a step of 0.25.
    // The points are appended to out and belong to the caller.
    const double step = 1.0 / (n - 1);
    const Vector d(*firstPoint_, *lastPoint_);
    for (int i = 0; i < n; ++i)
        out.push_back(new Point(*firstPoint_ + d * (step * i)));
}

double StraightLine::distance(const Point& p, Point& foot) const
{
    requireValid();
    const Vector u = Vector(*firstPoint_, *lastPoint_).unit();
    // The foot is on the endless line and may fall beyond the ends. For a line from (0,0,0) to
    // (10,0,0) and p = (3,4,0), the dot product is 3, the foot (3,0,0) and the distance 4.
    const Point f = *firstPoint_ + u * Vector(*firstPoint_, p).dot(u);
    foot = f;
    return p.distance(f);
}

bool StraightLine::parameterOf(const Point& p, double& t) const
{
    requireValid();
    Point foot;
    if (!equal(distance(p, foot), 0.0))
        return false;
    const double a = foot.distance(*firstPoint_);
    const double b = foot.distance(*lastPoint_);
    const double l = length();
    // Measuring from the farther end gives the right sign outside the segment. On a line of length
    // 10, a foot 2 before the first point has b = 12 and t = -0.2; one 2 past the last point has a
    // = 12 and t = 1.2.
    t = a > b ? a / l : 1.0 - b / l;
    return true;
}

Point StraightLine::midPoint() const
{
    requireDefined();
    return (*firstPoint_ + *lastPoint_) * 0.5;
}

bool StraightLine::intersectsSegment(const Line* other, Point& out) const
{
    if (!other)
        throw clf::Exception(" NULL Input StraightLine");
    return intersectsSegment(*other, out);
}

// The other line counts as endless here; only the ends of this one limit the result. out is
// already written when the box test fails.
bool StraightLine::intersectsSegment(const Line& other, Point& out) const
{
    if (!other.firstPoint() || !other.lastPoint())
        return false;
    if (!intersect(StraightLine(other.firstPoint(), other.lastPoint(), 0), out))
        return false;
    // The crossing is known to lie on this line, so being inside the box of its ends is enough to
    // place it between them.
    return out.isInBoxTolerant(*firstPoint_, *lastPoint_);
}

bool StraightLine::intersect(const StraightLine* other, Point& out) const
{
    if (!other)
        throw clf::Exception(" NULL Input StraightLine");
    return intersect(*other, out);
}

bool StraightLine::intersect(const StraightLine& other, Point& out) const
{
    if (!isDefined() || !other.isDefined())
        return false;
    const Vector u(*firstPoint_, *lastPoint_);
    const Vector v(*other.firstPoint_, *other.lastPoint_);
    const Vector w(*other.firstPoint_, *firstPoint_);
    // With a common first point there is no offset to test for skewness, and the equations below
    // give parameter 0, the shared point itself.
    if (!w.isZero()) {
        const Vector n = Vector::cross(u, v) / clf::comparisonTolerance;
        if (n.isZero())
            return false; // parallel
        // n is perpendicular to both directions, so an offset w that is not perpendicular to n
        // means the lines lie in different planes.
        if (!n.isPerpendicular(w))
            return false; // skew
    }
    // Each row is one coordinate of w = v * t - u * s, where s is the parameter on this line and t
    // the one on the other.
    const double rows[3][3] = {{w.x(), v.x(), -u.x()}, {w.y(), v.y(), -u.y()}, {w.z(), v.z(), -u.z()}};
    double q[3];
    for (int k = 0; k < 3; ++k)
        q[k] = rows[0][k] == rows[1][k] ? 1.0 : rows[0][k] / rows[1][k];
    // Equal ratios mean that the x and y equations say the same thing, as for two lines in the
    // plane x = y, so x is paired with z instead.
    const bool useXZ = equal(q[0], q[1]) && equal(q[1], q[2]);
    // The preferred pair of coordinate equations first; a pair whose
    // determinant is exactly 0 has no unique solution, so try the others.
    const int pairs[4][2] = {{0, useXZ ? 2 : 1}, {0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : pairs) {
        const double* r = rows[pair[0]];
        const double* s = rows[pair[1]];
        const double denominator = s[1] * r[2] - r[1] * s[2];
        if (denominator == 0.0)
            continue;
        // Cramer's rule for s. For (0,0,0)-(4,0,0) and (1,-1,0)-(1,1,0) the x and y rows are
        // (-1,0,-4) and (1,2,0), giving -2 / -8 = 0.25 and the crossing (1,0,0).
        const double parameter = (r[0] * s[1] - s[0] * r[1]) / denominator;
        const Point crossing = *firstPoint_ + u * parameter;
        if (!std::isfinite(crossing.x()) || !std::isfinite(crossing.y()) || !std::isfinite(crossing.z()))
            continue;
        out = crossing;
        return true;
    }
    return false;
}

double StraightLine::distance(const Line& other) const
{
    if (!other.firstPoint() || !other.lastPoint())
        throw clf::Exception(" NULL Input Point");
    return distance(other.firstPoint()->x(), other.firstPoint()->y(), other.firstPoint()->z(),
                    other.lastPoint()->x(), other.lastPoint()->y(), other.lastPoint()->z());
}

double StraightLine::distance(const Point& a, const Point& b) const
{
    return distance(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

double StraightLine::distance(double ax, double ay, double az, double bx, double by, double bz) const
{
    requireValid();
    // Parallel lines have a zero cross product, which the formula below would divide by, so any
    // point of the other line is measured instead.
    if (parallel(ax, ay, az, bx, by, bz))
        return distance(ax, ay, az);
    const Vector u(*lastPoint_, *firstPoint_);
    const Vector v(bx - ax, by - ay, bz - az);
    const Vector normal = Vector::cross(u, -v);
    const Vector toA(ax - firstPoint_->x(), ay - firstPoint_->y(), az - firstPoint_->z());
    // The offset between the lines projected on their common perpendicular. The sign depends on
    // the order of the points, hence fabs.
    return std::fabs(toA.dot(normal)) / normal.length();
}

double StraightLine::distance(const Point& p) const
{
    return distance(p.x(), p.y(), p.z());
}

double StraightLine::distance(double x, double y, double z) const
{
    requireValid();
    const Vector d(*firstPoint_, *lastPoint_);
    const Vector toP(x - firstPoint_->x(), y - firstPoint_->y(), z - firstPoint_->z());
    // Parallelogram area divided by its base: toP = (3,4,0) and d = (10,0,0) give 40 / 10 = 4.
    return Vector::cross(toP, d).length() / d.length();
}

// foot is set in either case; the result only tells whether it falls between the ends.
bool StraightLine::projectPoint(const Point& p, Point& foot) const
{
    requireValid();
    Vector along;
    Vector(*firstPoint_, p).projection(along, Vector(*firstPoint_, *lastPoint_));
    foot = *firstPoint_ + along;
    return foot.isInBoxTolerant(*firstPoint_, *lastPoint_);
}

// Returns 1 for the same endless line, 2 for parallel lines apart, 4 for skew lines, 8 for a
// crossing within both segments and 16 otherwise. out is written only once a crossing has been
// computed, which includes one outside the segments.
int StraightLine::check(const StraightLine& other, Point& out) const
{
    requireValid();
    other.requireValid();
    if (parallel(other))
        return exceedsZero(distance(other)) ? 2 : 1;
    if (exceedsZero(distance(other)))
        return 4;
    const Vector a(*firstPoint_, *other.firstPoint_);
    const Vector b(*firstPoint_, *lastPoint_);
    const Vector d(*other.firstPoint_, *other.lastPoint_);
    // Crossing both sides of first + b * s = other.first + d * t with d removes t and leaves s *
    // c2 = c1, so any non-zero component of c2 yields s.
    const Vector c1 = Vector::cross(a, d);
    const Vector c2 = Vector::cross(b, d);
    bool found = false;
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
        if (c2[k] != 0.0) {
            s = c1[k] / c2[k];
            found = true;
        }
    }
    if (!found)
        return 16;
    const Point crossing = *firstPoint_ + b * s;
    out.setCoordinates(crossing.x(), crossing.y(), crossing.z());
    return out.isInBoxTolerant(*firstPoint_, *lastPoint_)
                && out.isInBoxTolerant(*other.firstPoint_, *other.lastPoint_)
            ? 8
            : 16;
}

// The codes differ from those of check(): here 3 means collinear and 2 parallel but apart. For
// lines that meet, the code comes from segmentIntersection.
int StraightLine::checkSegment(const Point& a, const Point& b) const
{
    requireValid();
    if (parallel(a, b))
        return equal(distance(a), 0.0) ? 3 : 2;
    if (exceedsZero(distance(a, b)))
        return 4;
    return a.segmentIntersection(b, *firstPoint_, *lastPoint_);
}

int StraightLine::pointPosition(const Point& p) const
{
    requireValid();
    return p.positionOnSegment(*firstPoint_, *lastPoint_);
}

int StraightLine::pointPosition(double x, double y, double z) const
{
    return pointPosition(Point(x, y, z));
}

bool StraightLine::boxContains(const Point& p) const
{
    requireValid();
    return p.isInBoxTolerant(*firstPoint_, *lastPoint_);
}

bool StraightLine::boxContains(double x, double y, double z) const
{
    return boxContains(Point(x, y, z));
}

bool StraightLine::contains(const Point& p) const
{
    requireValid();
    return p.isOnSegment(*firstPoint_, *lastPoint_, false);
}

bool StraightLine::contains(double x, double y, double z) const
{
    return contains(Point(x, y, z));
}

bool StraightLine::parallel(const Line& other) const
{
    if (!other.firstPoint() || !other.lastPoint())
        throw clf::Exception(" NULL Input Point");
    return parallel(*other.firstPoint(), *other.lastPoint());
}

bool StraightLine::parallel(const Point& a, const Point& b) const
{
    return parallel(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

bool StraightLine::parallel(double ax, double ay, double az, double bx, double by, double bz) const
{
    requireValid();
    // distance, check and checkSegment branch on this test, so changing it also changes which
    // distance formula they use.
    return Vector(*this).isNearlyParallel(Vector(bx - ax, by - ay, bz - az));
}

bool StraightLine::strictlyParallel(const Point& a, const Point& b) const
{
    return strictlyParallel(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

bool StraightLine::strictlyParallel(double ax, double ay, double az, double bx, double by, double bz) const
{
    requireValid();
    return Vector(*this).isParallel(Vector(bx - ax, by - ay, bz - az));
}

// Works in the xy plane and extends past the ends: from (0,0) to (4,2), y = 3 gives x = 6. A line
// of constant y has no single x to return and takes the error branch.
double StraightLine::findX(double y) const
{
    requireValid();
    const double d = lastPoint_->y() - firstPoint_->y();
    if (d != 0.0)
        return firstPoint_->x() + (y - firstPoint_->y()) * (lastPoint_->x() - firstPoint_->x()) / d;
    CLF_INTERNAL_ERROR("Could not find x value (clf::StraightLine::findX)");
    return 0.0;
}

double StraightLine::findY(double x) const
{
    requireValid();
    const double d = lastPoint_->x() - firstPoint_->x();
    if (d != 0.0)
        return firstPoint_->y() + (x - firstPoint_->x()) * (lastPoint_->y() - firstPoint_->y()) / d;
    CLF_INTERNAL_ERROR("Could not find y value (clf::StraightLine::findY)");
    return 0.0;
}

// The list keeps the pointer itself, so the point must outlive its use here. A null pointer, a
// point whose position code is not 2 and a point matching a listed one are silently ignored.
void StraightLine::addInnerPoint(Point* p)
{
    if (!innerPoints_)
        innerPoints_ = std::make_unique<std::vector<Point*>>();
    if (p && pointPosition(*p) == 2 && !hasInnerPoint(*p))
        innerPoints_->push_back(p);
}

// Matches by position, not by address, so a different Point object at the same place counts as
// already listed.
bool StraightLine::hasInnerPoint(const Point& p) const
{
    if (!innerPoints_)
        return false;
    for (const Point* listed : *innerPoints_)
        if (listed->positionToPoint(p) == 1)
            return true;
    return false;
}

// addInnerPoint appends without ordering, so call this after the additions. The key is the
// distance from the first point; only pointers are swapped, and the points keep their coordinates.
void StraightLine::sortInnerPoints()
{
    if (!innerPoints_ || !firstPoint_)
        return;
    std::vector<Point*>& list = *innerPoints_;
    // Adding 1 to position, rather than subtracting 1 from the unsigned size, keeps an empty list
    // from wrapping round to a huge bound.
    for (std::size_t position = 0; position + 1 < list.size(); ++position) {
        double smallest = list[position]->distance(*firstPoint_);
        for (std::size_t j = position + 1; j < list.size(); ++j)
            smallest = std::min(smallest, list[j]->distance(*firstPoint_));
        for (std::size_t j = 0; j < list.size(); ++j) {
            if (list[j]->distance(*firstPoint_) == smallest) {
                std::swap(list[j], list[position]);
                break;
            }
        }
    }
}

} // namespace geometry
