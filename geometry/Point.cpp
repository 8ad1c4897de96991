/*
 * Implements a point in space that may own an attached list: copying, moving, rotating, position
 * tests, distances, angles and points constructed from others. Equality and many of the position
 * tests compare within a tolerance, while the ordering operator compares exact values. Several
 * tests answer with integer codes whose meaning lies in the return statements. The setters and
 * many of the moves end by calling coordinatesChanged(), and overloads taking pointers check for
 * null before passing on references. The bounding box's extension by a point is defined at the
 * end.
 */
#include "geometry/Point.h"

#include "clfbase/BoundingBox.h"
#include "clfbase/Exception.h"
#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/AxisRotation.h"
#include "geometry/Line.h"
#include "geometry/StraightLine.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>

namespace geometry {

const Point origin(0.0, 0.0, 0.0);

namespace {

bool equal(double a, double b)
{
    return clf::compareWithTolerance(a, "==", b);
}

bool atLeast(double a, double b)
{
    return clf::compareWithTolerance(a, ">=", b);
}

// Each thread has its own default-seeded generator, so the sequence is repeatable per thread and
// needs no lock. Both ends of the range can occur, which is why perturb() divides by 32767.
int drawRandom()
{
    thread_local std::minstd_rand generator;
    std::uniform_int_distribution<int> distribution(0, 32767);
    return distribution(generator);
}

} // namespace

// The copy gets a list object of its own, so adding entries to one point does not change the
// other. The Shape base is default-constructed rather than copied.
Point::Point(const Point& other)
    : Shape(), x_(other.x_), y_(other.y_), z_(other.z_)
{
    if (other.attached_)
        attached_ = std::make_unique<AttachedList>(*other.attached_);
}

Point::Point(const Point* other)
{
    if (!other)
        throw clf::Exception(" NULL Input Point");
    x_ = other->x_;
    y_ = other->y_;
    z_ = other->z_;
    if (other->attached_)
        attached_ = std::make_unique<AttachedList>(*other->attached_);
}

// A source without a list makes this point drop its own. The Shape base is not assigned.
Point& Point::operator=(const Point& other)
{
    if (this == &other)
        return *this;
    x_ = other.x_;
    y_ = other.y_;
    z_ = other.z_;
    if (other.attached_)
        attached_ = std::make_unique<AttachedList>(*other.attached_);
    else
        attached_.reset();
    return *this;
}

Point::~Point() = default;

void Point::setX(const double& x)
{
    x_ = x;
    coordinatesChanged();
}

void Point::setY(const double& y)
{
    y_ = y;
    coordinatesChanged();
}

void Point::setZ(const double& z)
{
    z_ = z;
    coordinatesChanged();
}

// A negative factor mirrors the point through the centre. With centre x = 1, x = 3 and factor 2
// the result is 1 + 2 * 2 = 5. Zero is refused because it would collapse every point onto the
// centre.
void Point::scale(const Point& centre, const double& factor)
{
    if (factor == 0.0)
        throw clf::Exception("factor is Zero");
    x_ = centre.x() + factor * (x_ - centre.x());
    y_ = centre.y() + factor * (y_ - centre.y());
    z_ = centre.z() + factor * (z_ - centre.z());
    coordinatesChanged();
}

// The axis runs through a towards b. The vector from a to this point is turned about the
// normalised axis and added back to a, so b matters for the direction alone. The angle is in
// radians.
void Point::rotate(const double& angle, const Point& a, const Point& b)
{
    Vector u(a, b);
    u.normalize();
    const Vector v = Matrix::axisAngle(u, std::cos(angle), std::sin(angle)) * Vector(a, *this);
    x_ = a.x() + v.x();
    y_ = a.y() + v.y();
    z_ = a.z() + v.z();
    coordinatesChanged();
}

// Here the axis passes through the coordinate origin, so the coordinates themselves are the vector
// to turn.
void Point::rotate(const double& angle, const double& ax, const double& ay, const double& az)
{
    Vector u(ax, ay, az);
    u.normalize();
    const Vector v = Matrix::axisAngle(u, std::cos(angle), std::sin(angle)) * Vector(x_, y_, z_);
    x_ = v.x();
    y_ = v.y();
    z_ = v.z();
    coordinatesChanged();
}

void Point::rotateAboutLine(const Line* line, const double& angle)
{
    if (!line)
        throw clf::Exception("NUll inputs");
    rotateAboutLine(*line, angle);
}

void Point::rotateAboutLine(const Line& line, const double& angle)
{
    if (!line.firstPoint() || !line.lastPoint())
        throw clf::Exception(" NULL Input Point");
    // A copy keeps the pivot fixed even when this point is itself the line's first point.
    const Point centre(*line.firstPoint());
    rotateAbout(centre, Vector(*line.firstPoint(), *line.lastPoint()), angle);
}

void Point::rotateAbout(const Point* centre, const Vector* axis, const double& angle)
{
    if (!centre || !axis)
        throw clf::Exception("NUll inputs");
    rotateAbout(*centre, *axis, angle);
}

void Point::rotateAbout(const Point& centre, const Vector& axis, const double& angle)
{
    Vector v(centre, *this);
    v.rotate(axis, angle);
    x_ = centre.x() + v.x();
    y_ = centre.y() + v.y();
    z_ = centre.z() + v.z();
    coordinatesChanged();
}

// Performs the full rotation but keeps just its height: x and y stay, and z becomes what the
// turned point would have.
void Point::rotateHeightAbout(const Point& centre, const Vector& axis, const double& angle)
{
    Vector v(centre, *this);
    v.rotate(axis, angle);
    z_ = centre.z() + v.z();
    coordinatesChanged();
}

void Point::translate(const Vector* v)
{
    if (!v)
        throw clf::Exception("NUll inputs");
    translate(*v);
}

void Point::translate(const Vector& v)
{
    x_ += v.x();
    y_ += v.y();
    z_ += v.z();
    coordinatesChanged();
}

// Moves the point in plan and leaves z alone. For a direction along x the measured angle is 0 and
// phi is -90 degrees, so a distance of 2 lowers y by 2. A distance within tolerance of zero moves
// nothing, though coordinatesChanged() is still called.
void Point::offsetPerpendicular(const Vector& direction, const double& distance)
{
    if (!equal(distance, 0.0)) {
        const double phi = unitX.angle(direction, unitZ) - M_PI / 2.0;
        x_ += std::cos(phi) * distance;
        y_ += std::sin(phi) * distance;
    }
    coordinatesChanged();
}

void Point::setCoordinates(const double& x, const double& y, const double& z)
{
    x_ = x;
    y_ = y;
    z_ = z;
    coordinatesChanged();
}

// Returns 1 off the line through a and b, 6 at an end, 2 between the ends and 8 on the line beyond
// them. Each product is positive while the coordinate lies between the ends: on (0,0,0) to
// (4,0,0), x = 1 gives (-1) * (-3) / 4 = 0.75, hence 2, and x = 5 gives -1.25, hence 8.
int Point::positionOnSegment(const Point& a, const Point& b) const
{
    if (!equal(distanceToLine(a, b), 0.0))
        return 1;
    const double l = a.distance(b);
    const double px = (a.x() - x()) * (x() - b.x()) / l;
    const double py = (a.y() - y()) * (y() - b.y()) / l;
    const double pz = (a.z() - z()) * (z() - b.z()) / l;
    if (equal(px, 0.0) && equal(py, 0.0) && equal(pz, 0.0))
        return 6;
    if (atLeast(px, 0.0) && atLeast(py, 0.0) && atLeast(pz, 0.0))
        return 2;
    return 8;
}

int Point::positionToPoint(const Point& p) const
{
    return positionToPoint(p.x(), p.y(), p.z());
}

// Returns 1 when all three coordinates agree within tolerance, otherwise 2.
int Point::positionToPoint(const double& x, const double& y, const double& z) const
{
    return equal(x, this->x()) && equal(y, this->y()) && equal(z, this->z()) ? 1 : 2;
}

// Returns 8 when the segment from this point to p crosses the one from q1 to q2, otherwise 16.
// Crossing both sides with d removes the unknown along this segment, leaving a = s * c for the
// position s on q1–q2. From (0,0) to (2,2) against (0,2) to (2,0), the z components are 4 and 8,
// so s = 0.5 and the crossing is (1,1).
int Point::segmentIntersection(const Point& p, const Point& q1, const Point& q2) const
{
    const Vector d(*this, p);
    const Vector a = Vector::cross(Vector(q1, *this), d);
    const Vector c = Vector::cross(Vector(q1, q2), d);
    bool found = false;
    double s = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Any non-zero component yields s for lines that meet; a zero one must be skipped to avoid
        // the division.
        if (c[k] != 0.0) {
            s = a[k] / c[k];
            found = true;
        }
    }
    if (!found)
        return 16; // parallel segments do not cross
    const Point crossing = q1 + Vector(q1, q2) * s;
    return crossing.isInBoxTolerant(q1, q2) && crossing.isInBoxTolerant(*this, p) ? 8 : 16;
}

bool Point::isInBox(const Point& a, const Point& b) const
{
    return isInBox(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

// A product is non-negative when the coordinate lies between the two bounds, whichever is larger,
// so a and b may be any two opposite corners.
bool Point::isInBox(const double& ax, const double& ay, const double& az,
                    const double& bx, const double& by, const double& bz) const
{
    return atLeast((ax - x()) * (x() - bx), 0.0) && atLeast((ay - y()) * (y() - by), 0.0)
        && atLeast((az - z()) * (z() - bz), 0.0);
}

bool Point::isInWedge(const Vector& d1, const Point& p1, const Vector& d2, const Point& p2) const
{
    if (d1.isNearlyParallel(d2)) {
        // Nearly parallel directions that point opposite ways bound no strip.
        if (!equal(d1.angle(d2, unitZ), 0.0))
            return false;
        Point f1;
        Point f2;
        StraightLine(p1, d1).distance(*this, f1);
        StraightLine(p2, d2).distance(*this, f2);
        // By the triangle inequality the two distances add up to more than f1–f2 unless this point
        // lies between f1 and f2, so the difference reaches zero just there.
        return atLeast(f2.distance(f1) - f1.distance(*this) - f2.distance(*this), 0.0);
    }
    Point crossing;
    if (!StraightLine(p1, d1).intersect(StraightLine(p2, d2), crossing))
        return false; // lines that do not meet in space bound no wedge
    // At the apex there is no direction to measure an angle for.
    if (*this == crossing)
        return true;
    return d1.angle(Vector(crossing, *this), unitZ)
        <= d1.angle(d2, unitZ) + clf::comparisonTolerance;
}

bool Point::isInBoxTolerant(const Point& a, const Point& b) const
{
    return isInBoxTolerant(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

// Each test amounts to product >= -t * t. For a box that is flat along an axis the product is -(x
// - ax) squared, so the point may stray by up to t from that plane; without the slack, rounding
// would reject points on axis-parallel segments.
bool Point::isInBoxTolerant(const double& ax, const double& ay, const double& az,
                            const double& bx, const double& by, const double& bz) const
{
    const double t = clf::comparisonTolerance;
    return (ax - x()) * (x() - bx) / t >= -t && (ay - y()) * (y() - by) / t >= -t
        && (az - z()) * (z() - bz) / t >= -t;
}

// True when the foot of the perpendicular on the line through a and b falls on one of those ends;
// just that end's distance is set. For a = (0,0), b = (4,0) and this point (4,3), h and e2 are
// both 3, so d2 is chosen; the dot product 16 is positive and makes it -3.
bool Point::distanceToEnds(const Point& a, const Point& b, double& d1, double& d2) const
{
    d1 = 0.0;
    d2 = 0.0;
    const double h = distanceToLine(a, b);
    const double e1 = distance(a);
    const double e2 = distance(b);
    if (equal(h, e1))
        d1 = e1;
    else if (equal(h, e2))
        d2 = e2;
    else
        return false;
    if (Vector(a, b).dot(Vector(a, *this)) > 0.0) {
        d1 = -d1;
        d2 = -d2;
    }
    return true;
}

bool Point::isOnSegment(const Point& a, const Point& b, bool ignoreZ) const
{
    return isOnSegment(a.x(), a.y(), a.z(), b.x(), b.y(), b.z(), ignoreZ);
}

// The ends count as on the segment, and they are tested first so that a segment of no length still
// accepts a point at its ends. Otherwise the position s is found on one axis and all compared
// coordinates must match there: (2,1,0) on (0,0,0) to (4,2,0) gives s = 0.5 and matches.
bool Point::isOnSegment(const double& ax, const double& ay, const double& az,
                        const double& bx, const double& by, const double& bz, bool ignoreZ) const
{
    auto same = [ignoreZ](double x1, double y1, double z1, double x2, double y2, double z2) {
        return equal(x1, x2) && equal(y1, y2) && (ignoreZ || equal(z1, z2));
    };
    if (same(x(), y(), z(), ax, ay, az) || same(x(), y(), z(), bx, by, bz))
        return true;
    if (same(ax, ay, az, bx, by, bz))
        return false;
    const double d[3] = {bx - ax, by - ay, bz - az};
    const double p[3] = {x() - ax, y() - ay, z() - az};
    // Divides by the largest extent, which cannot be zero once the ends differ and keeps rounding
    // in s small.
    int k = 2;
    if (std::fabs(d[0]) > std::fabs(d[1]) && std::fabs(d[0]) > std::fabs(d[2]))
        k = 0;
    else if (std::fabs(d[1]) > std::fabs(d[2]))
        k = 1;
    const double s = p[k] / d[k];
    // Written as a negation so that a NaN also counts as outside.
    if (!(s <= 1.0 && s >= 0.0))
        return false;
    return same(x(), y(), z(), ax + s * d[0], ay + s * d[1], az + s * d[2]);
}

// Compares this point and p as seen from v against the ray towards r. Returns 8 when both lie on
// the ray, 4 when one does, 2 when the ray runs between them and 1 otherwise. The angles are
// unsigned, so 30 and 40 degrees with 70 between the points give 2, while 10 between them gives 1.
int Point::rayPosition(const Point& p, const Point& v, const Point& r) const
{
    const double a = v.angleAt(r, *this);
    const double b = v.angleAt(r, p);
    const double c = v.angleAt(*this, p);
    const bool aZero = equal(a, 0.0);
    const bool bZero = equal(b, 0.0);
    if (aZero && bZero)
        return 8;
    if (aZero || bZero)
        return 4;
    if (equal(c, a + b))
        return 2;
    return 1;
}

// The order matters: shift, then scale about the coordinate origin, then rotate. With x = 1, dx =
// 2 and sx = 3 the scaled value is 9, not 5. Factors within tolerance of 1 are skipped, leaving
// the coordinate bit for bit as it was.
void Point::transform(double dx, double dy, double dz, double sx, double sy, double sz,
                      double rx, double ry, double rz)
{
    x_ += dx;
    y_ += dy;
    z_ += dz;
    const double t = clf::comparisonTolerance;
    if (std::fabs(sx - 1.0) > t)
        x_ *= sx;
    if (std::fabs(sy - 1.0) > t)
        y_ *= sy;
    if (std::fabs(sz - 1.0) > t)
        z_ *= sz;
    rotateAboutAxes(x_, y_, z_, rx, ry, rz, false);
}

// Draws one radius up to distance and shifts each axis by that radius times the sine of its own
// random angle, so the bound holds per axis and not for the combined move. A z of exactly 0 stays,
// which keeps flat points flat; r4 is drawn even then, so each call advances the generator
// equally.
void Point::perturb(const double& distance)
{
    const int r1 = drawRandom();
    const int r2 = drawRandom();
    const int r3 = drawRandom();
    const int r4 = drawRandom();
    const double rho = r1 / 32767.0 * distance;
    x_ += std::sin(2.0 * M_PI * r2 / 32767.0) * rho;
    y_ += std::sin(2.0 * M_PI * r3 / 32767.0) * rho;
    if (z_ != 0.0)
        z_ += std::sin(2.0 * M_PI * r4 / 32767.0) * rho;
}

// Returns 0 to the right of the direction through q, 1 to the left and 2 on the line, in plan. For
// direction (0,1), q at the origin and this point at (1,0), s is 1, hence 0. The value grows with
// the direction's length, so the tolerance is a distance just for a unit vector.
int Point::side(const Vector& direction, const Point& q) const
{
    const Vector v(q, *this);
    const double s = direction.y() * v.x() - direction.x() * v.y();
    if (clf::compareWithTolerance(s, ">", 0.0))
        return 0;
    if (clf::compareWithTolerance(s, "<", 0.0))
        return 1;
    return 2;
}

void Point::coordinatesChanged()
{
}

bool Point::operator==(const Point& other) const
{
    return equal(x(), other.x()) && equal(y(), other.y()) && equal(z(), other.z());
}

// Exact comparison, unlike operator==, because a tolerance would break the strict ordering that
// sorted containers need. The address decides between equal coordinates, so two separate points
// with the same coordinates are still distinct keys.
bool Point::operator<(const Point& other) const
{
    if (x_ != other.x_)
        return x_ < other.x_;
    if (y_ != other.y_)
        return y_ < other.y_;
    if (z_ != other.z_)
        return z_ < other.z_;
    return std::less<const Point*>()(this, &other);
}

Point Point::operator*(double factor) const
{
    return Point(x_ * factor, y_ * factor, z_ * factor);
}

Point Point::operator/(double factor) const
{
    if (factor == 0.0)
        throw clf::Exception("Divide By Zero");
    return *this * (1.0 / factor);
}

Point Point::operator+(const Point& other) const
{
    return Point(x_ + other.x_, y_ + other.y_, z_ + other.z_);
}

Point Point::operator+(const Vector& v) const
{
    return Point(x_ + v.x(), y_ + v.y(), z_ + v.z());
}

Point Point::operator-(const Vector& v) const
{
    return Point(x_ - v.x(), y_ - v.y(), z_ - v.z());
}

Vector Point::operator-(const Point& other) const
{
    return Vector(x_ - other.x_, y_ - other.y_, z_ - other.z_);
}

Point& Point::operator+=(const Vector& v)
{
    x_ += v.x();
    y_ += v.y();
    z_ += v.z();
    return *this;
}

void Point::setCoordinates(const Point& other)
{
    x_ = other.x();
    y_ = other.y();
    z_ = other.z();
    coordinatesChanged();
}

double Point::distance(const Point& other) const
{
    return distance(other.x(), other.y(), other.z());
}

double Point::distance(double x, double y, double z) const
{
    const double dx = x_ - x;
    const double dy = y_ - y;
    const double dz = z_ - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Measures to the infinite line, not the segment: the cross product's length is base times height,
// so a = (0,0), b = (4,0) and this point (1,3) give 12 / 4 = 3. Ends that coincide within
// tolerance define no line, and the distance to a is used instead.
double Point::distanceToLine(double ax, double ay, double az, double bx, double by, double bz) const
{
    const Point a(ax, ay, az);
    const Point b(bx, by, bz);
    double d;
    if (a == b) {
        d = distance(a);
    } else {
        const Vector ab(a, b);
        d = Vector::cross(Vector(a, *this), ab).length() / ab.length();
    }
    clf::normaliseUndefined(d);
    return d;
}

double Point::distanceToLine(const Point& a, const Point& b) const
{
    return distanceToLine(a.x(), a.y(), a.z(), b.x(), b.y(), b.z());
}

// A line lacking an end point yields -1, which no real distance can be; callers must test for it
// before using the result.
double Point::distanceToLine(const Line& line) const
{
    if (!line.firstPoint() || !line.lastPoint())
        return -1.0;
    return distanceToLine(*line.firstPoint(), *line.lastPoint());
}

bool Point::hasDefinedCoordinates() const
{
    return clf::isDefinedNumber(x_) && clf::isDefinedNumber(y_) && clf::isDefinedNumber(z_);
}

// The list is created on first access, so points that never need one carry a null pointer.
AttachedList& Point::attachedList()
{
    if (!attached_)
        attached_ = std::make_unique<AttachedList>();
    return *attached_;
}

// Selection sort by ascending key: each pass finds the smallest remaining key and swaps its first
// holder into place. Keys 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. Entries with equal keys may
// change their relative order.
void Point::sortAttached()
{
    if (!attached_)
        return;
    AttachedList& list = *attached_;
    for (std::size_t position = 0; position + 1 < list.size(); ++position) {
        double smallest = list[position].key;
        for (std::size_t j = position + 1; j < list.size(); ++j)
            if (list[j].key < smallest)
                smallest = list[j].key;
        // Entries before the position are already in place; an equal key
        // among them must not be swapped back out.
        for (std::size_t j = position; j < list.size(); ++j) {
            // Exact equality is enough, since smallest was copied from one of these keys.
            if (list[j].key == smallest) {
                std::swap(list[j], list[position]);
                break;
            }
        }
    }
}

// The unsigned angle between the directions to a and b, from 0 to pi. If either coincides with
// this point the angle is undefined and 1e30 is returned, far outside that range.
double Point::angleAt(const Point& a, const Point& b) const
{
    if (*this == a || *this == b)
        return 1e30;
    const Vector pa(*this, a);
    const Vector pb(*this, b);
    double c = pa.dot(pb) / (pa.length() * pb.length());
    // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN; snapping also
    // makes nearly aligned points yield exactly 0 or pi.
    if (equal(c, 1.0))
        c = 1.0;
    else if (equal(c, -1.0))
        c = -1.0;
    return std::acos(c);
}

double Point::angleAt(double ax, double ay, double az, double bx, double by, double bz) const
{
    return angleAt(Point(ax, ay, az), Point(bx, by, bz));
}

// Positive on the side the normal (a - c) x (b - c) points to. With c at the origin, a = (1,0,0)
// and b = (0,1,0), the point (0,0,5) gives 5. The three points must not be collinear, or the
// normal has no length to divide by.
double Point::signedDistanceToPlane(const Point& a, const Point& b, const Point& c) const
{
    const Vector n = Vector::cross(Vector(c, a), Vector(c, b));
    const Vector p(origin, *this);
    const Vector pc(origin, c);
    return (n.dot(p) - n.dot(pc)) / n.length();
}

// Joins the snapped coordinates with seven significant digits each, 1.5 printing as 1.500000e+00.
// Large values that differ beyond the seventh digit therefore share a key.
std::string Point::coordinateKey() const
{
    std::string key;
    for (double v : {x_, y_, z_}) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6e", clf::snapToTolerance(v));
        key += text;
    }
    return key;
}

// Steps from this point along the normal of the triangle it forms with a and b; a negative length
// goes to the other side. Without a normal, when the three are collinear, the point itself is
// returned.
Point Point::normalPoint(double length, const Point& a, const Point& b) const
{
    const Vector n = Vector::cross(Vector(*this, a), Vector(*this, b));
    if (n.isZero())
        return *this;
    return *this + n.unit() * length;
}

// Finds the third corner over base a–b from the angles alpha at a and beta at b; z of the result
// is not written. With a = (0,0), b = (2,0) and both angles 45 degrees, both sides are the square
// root of 2, e and h are 1, and leftSide gives (1,1), otherwise (1,-1).
void Point::alignOnTriangle(Point& result, const Point& a, double alpha, const Point& b, double beta,
                            bool leftSide) const
{
    const double c = a.distance(b);
    const double opposite = std::sin(M_PI - alpha - beta);
    const double sideBC = std::fabs(std::sin(alpha) * c / opposite);
    const double sideAC = std::fabs(std::sin(beta) * c / opposite);
    // The law of cosines gives the distance from a to the foot of the height, measured along the
    // base.
    const double e = (sideAC * sideAC - sideBC * sideBC + c * c) / (2.0 * c);
    if (sideAC < e)
        CLF_INTERNAL_ERROR("alignOnTriangle does not work with zero angles");
    // A foot beyond the side gives no real height: the corner falls on the base line.
    const double h = sideAC < e ? 0.0 : std::sqrt(sideAC * sideAC - e * e);
    const Point foot = a + Vector(a, b) * (e / c);
    const double sigma = leftSide ? -1.0 : 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    result.x_ = foot.x() + sigma * h * dy / c;
    result.y_ = foot.y() - sigma * h * dx / c;
}

// Places result square to a–b in plan, starting at a when d1 is non-zero and at b otherwise. The
// signs of d1 and d2 are dropped, so leftSide alone picks the side.
void Point::alignPerpendicular(Point& result, const Point& a, double d1, const Point& b, double d2,
                               bool leftSide) const
{
    const Point* base;
    Vector v;
    if (std::fabs(d1) != 0.0) {
        base = &a;
        v = Vector(a, b);
        v.rotate(unitZ, leftSide ? M_PI / 2.0 : -M_PI / 2.0);
    } else {
        base = &b;
        v = Vector(b, a);
        // This vector runs from b back to a, so the turn takes the opposite sign to end on the
        // same side as in the other branch.
        v.rotate(unitZ, leftSide ? -M_PI / 2.0 : M_PI / 2.0);
    }
    v.normalize();
    if (d1 != 0.0)
        v *= std::fabs(d1);
    if (d2 != 0.0)
        v *= std::fabs(d2);
    const Point target = *base + v;
    result.x_ = target.x();
    result.y_ = target.y();
    result.z_ = target.z();
    result.coordinatesChanged();
}

Point operator*(double factor, const Point& p)
{
    return p * factor;
}

Point operator+(const Vector& v, const Point& p)
{
    return p + v;
}

Point midPoint(const Point& a, const Point& b)
{
    return (a + b) * 0.5;
}

// Ends the line and flushes the stream, so callers get a line break after each point.
std::ostream& operator<<(std::ostream& stream, const Point& p)
{
    return stream << "( " << p.x() << " ," << p.y() << " ," << p.z() << " )" << std::endl;
}

} // namespace geometry

namespace clf {

// The box's point form, here beside the point it reads: the box itself is
// compiled in clfbase, which knows no geometry.
void BoundingBox::extend(const geometry::Point& point)
{
    const double x = point.x();
    const double y = point.y();
    const double z = point.z();
    // The two tests per axis are independent, since a box whose minimum starts above its maximum
    // needs one point to set both. A NaN coordinate fails both and leaves its axis unchanged.
    if (x < minX_)
        minX_ = x;
    if (x > maxX_)
        maxX_ = x;
    if (y < minY_)
        minY_ = y;
    if (y > maxY_)
        maxY_ = y;
    if (z < minZ_)
        minZ_ = z;
    if (z > maxZ_)
        maxZ_ = z;
}

} // namespace clf
