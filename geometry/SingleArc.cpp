/*
 * Models a circular arc as a radius vector, from the centre to the first point, that turns about a
 * unit normal through an angle. The builders derive the centre and normal from points or tangents,
 * then the radius vector, and the angle last, because each step reads the earlier ones. Several
 * constructors and setters build a temporary arc and assign it, which writes into the points
 * already held. Measuring and moving methods mostly pass through requireArc, whose definition test
 * may itself fill in the derived values. Code that changes an end or the centre must therefore
 * refresh those values or clear defined_.
 */
#include "geometry/SingleArc.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "geometry/StraightLine.h"

#include <algorithm>
#include <cmath>

namespace geometry {

namespace {

const char* const invalidArc = "the SingleArc is invalid";
const char* const invalidAssign = "Invalid assigning arc";
const char* const nullPoint = " NULL Input Point";
const char* const nullPointOrTangent = "null input Point or tangent";
const char* const centreError = "error in calculating _center Point";
const double twoPi = 2.0 * M_PI;

bool isFinite(const Vector& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool hasCoordinates(const Point* p)
{
    return p && p->hasDefinedCoordinates();
}

// Two missing points count as the same place; a missing and a present one do not.
bool samePlace(const Point* a, const Point* b)
{
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

// Copies p into the slot, making the slot's point when there is none.
void assignInto(Point*& slot, const Point& p)
{
    // Writing into the existing point keeps its address, so whoever else holds that pointer sees
    // the new coordinates.
    if (slot)
        *slot = p;
    else
        slot = new Point(p);
}

Vector turned(Vector v, const Vector& axis, double angle)
{
    v.rotate(axis, angle);
    return v;
}

} // namespace

// Construction ---------------------------------------------------------------

SingleArc::SingleArc()
    : Curve(NoMidPoint{}), normal_(unitZ)
{
}

// Keeps the given end pointers and copies the centre. Normal, radius vector and angle are not
// worked out here; isDefined derives them when defined_ is not set.
SingleArc::SingleArc(Point* first, Point* last, const Point& centre)
    : centre_(std::make_unique<Point>(centre))
{
    firstPoint_ = first;
    lastPoint_ = last;
}

// Builds on the caller's own points without copying them. Points on one straight line raise no
// exception here; the builder returns before it sets anything.
SingleArc::SingleArc(Point* first, Point* last, Point* middle)
{
    if (!first || !last || !middle)
        throw clf::Exception(nullPoint);
    buildThroughPoints(first, last, middle, nullptr);
}

SingleArc::SingleArc(const Point& first, const Point& last, const Point& middle)
{
    buildThroughCopies(first, last, middle);
}

// Goes through assignment, which refuses an undefined arc while the definition check is on. Points
// on one line therefore end in an exception here, whereas the constructor taking references just
// returns.
SingleArc::SingleArc(const Point* first, const Point* last, const Point* middle)
{
    if (!first || !last || !middle)
        throw clf::Exception(nullPoint);
    *this = SingleArc(*first, *last, *middle);
}

SingleArc::SingleArc(Point* first, const Vector& tangent, Point* last)
{
    if (!first || !last)
        throw clf::Exception(nullPointOrTangent);
    buildFromTangent(first, tangent, last, false);
}

SingleArc::SingleArc(const Point& first, const Vector& tangent, const Point& last)
{
    buildFromTangent(&first, tangent, &last, true);
}

SingleArc::SingleArc(const Point* first, const Point* last, const Vector& endTangent)
{
    if (!first || !last)
        throw clf::Exception(nullPoint);
    buildWithEndTangent(*first, *last, endTangent);
}

// The slots are filled before the build so that the assignment inside buildWithEndTangent writes
// into the caller's points instead of allocating new ones. That builder puts the original
// coordinates back before it returns.
SingleArc::SingleArc(Point* first, Point* last, const Vector& endTangent)
{
    if (!first || !last)
        throw clf::Exception(nullPointOrTangent);
    firstPoint_ = first;
    lastPoint_ = last;
    sharesPoints_ = true;
    buildWithEndTangent(*first, *last, endTangent);
    defined_ = true;
}

SingleArc::SingleArc(const Point& first, const Point& centre, double angle, const Point& planPoint)
    : centre_(std::make_unique<Point>(centre)), angle_(angle)
{
    firstPoint_ = new Point(first);
    // Only a slot to write into: buildFromCentre computes the position by turning the radius
    // vector through the angle.
    lastPoint_ = new Point();
    defined_ = true;
    buildFromCentre(planPoint);
}

SingleArc::SingleArc(Point* first, const Point& centre, double angle, const Point& planPoint)
{
    if (!first)
        throw clf::Exception("null input Point");
    // A temporary arc on copies does the geometry first, so an invalid centre or plan point throws
    // before this arc takes the caller's point.
    const SingleArc built(*first, centre, angle, planPoint);
    // The first point is shared; the last point is handed to whoever appends
    // this arc to a chain, so the arc releases neither.
    firstPoint_ = first;
    sharesPoints_ = true;
    lastPoint_ = new Point(*built.lastPoint_);
    centre_ = std::make_unique<Point>(*built.centre_);
    normal_ = built.normal_;
    radiusVector_ = built.radiusVector_;
    angle_ = built.angle_;
    defined_ = true;
}

SingleArc::SingleArc(const SingleArc* source)
    : Curve(NoMidPoint{})
{
    if (!source)
        throw clf::Exception(" NULL Input SingleArc");
    // Asked before anything is copied, because isDefined can compute a missing centre and the
    // derived values in the source. An undefined source passes on its points but not its angle,
    // radius vector or normal.
    const bool defined = source->isDefined();
    if (source->firstPoint_)
        firstPoint_ = new Point(*source->firstPoint_);
    if (source->lastPoint_)
        lastPoint_ = new Point(*source->lastPoint_);
    if (source->centre_)
        centre_ = std::make_unique<Point>(*source->centre_);
    if (source->midPoint_)
        copyMidPoint(*source->midPoint_);
    if (defined) {
        angle_ = source->angle_;
        radiusVector_ = source->radiusVector_;
        normal_ = source->normal_;
        defined_ = true;
    }
}

SingleArc::SingleArc(const SingleArc& source)
    : SingleArc(&source)
{
}

SingleArc::~SingleArc() = default;

// Deletes the current ends unless they are shared or about to be used again. The two keep
// arguments matter when a caller passes one of this arc's own ends back in, perhaps in the other
// role.
void SingleArc::releaseOwnEnds(const Point* keepFirst, const Point* keepLast)
{
    if (sharesPoints_)
        return;
    Point* first = firstPoint_;
    Point* last = lastPoint_;
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
    if (first && first != keepFirst && first != keepLast)
        delete first;
    // The comparison with first prevents a double delete when both slots held the same point.
    if (last && last != first && last != keepFirst && last != keepLast)
        delete last;
}

void SingleArc::buildThroughPoints(Point* first, Point* last, Point* middle, Point* centre, bool ownsCentre)
{
    if (!hasCoordinates(first) || !hasCoordinates(last) || !hasCoordinates(middle))
        return;
    // The order of the factors makes the arc run from first through middle to last. With first
    // (1,0), middle (0,1) and last (-1,0) the cross product is (0,0,2), so the turn is
    // counter-clockwise about +z. Coincident points or points on one line give zero, and the arc
    // then keeps its earlier state.
    const Vector n = Vector::cross(*middle - *first, *last - *first);
    if (n.isZero())
        return;
    releaseOwnEnds(first, last);
    sharesPoints_ = true;
    defined_ = true;
    firstPoint_ = first;
    lastPoint_ = last;
    setMidPoint(middle);
    if (centre) {
        // Wrapping the same pointer again would first release the very centre that is being kept.
        if (centre_.get() != centre)
            centre_ = CentrePointer(centre);
        centre_.get_deleter().owns = ownsCentre;
    } else {
        centre_ = std::make_unique<Point>();
    }
    normal_ = n.unit();
    // Needs the normal from the line before. The result is written into *centre_, so a centre
    // supplied by the caller receives the computed position.
    computeCentreFromMidPoint();
    radiusVector_ = *firstPoint_ - *centre_;
    computeAngle();
}

void SingleArc::buildThroughCopies(const Point& first, const Point& last, const Point& middle)
{
    if (!first.hasDefinedCoordinates() || !last.hasDefinedCoordinates() || !middle.hasDefinedCoordinates())
        return;
    const Vector n = Vector::cross(middle - first, last - first);
    if (n.isZero())
        return;
    sharesPoints_ = false;
    defined_ = true;
    firstPoint_ = new Point(first);
    lastPoint_ = new Point(last);
    copyMidPoint(middle);
    centre_ = std::make_unique<Point>();
    normal_ = n.unit();
    computeCentreFromMidPoint();
    radiusVector_ = *firstPoint_ - *centre_;
    computeAngle();
}

void SingleArc::buildFromTangent(const Point* first, const Vector& tangent, const Point* last, bool copies)
{
    // Compares addresses. Different points with equal coordinates get past this test, but they
    // give a zero cross product and are refused by the next one.
    if (first == last)
        throw clf::Exception("last and first are equal ");
    const Vector n = Vector::cross(tangent, *last - *first);
    if (n.isZero() || !isFinite(n))
        throw clf::Exception("invalid tangent vector ");
    defined_ = true;
    normal_ = n.unit();
    if (copies) {
        sharesPoints_ = false;
        firstPoint_ = new Point(*first);
        lastPoint_ = new Point(*last);
    } else {
        // The caller's points are never released, even when a later step throws.
        sharesPoints_ = true;
        firstPoint_ = const_cast<Point*>(first);
        lastPoint_ = const_cast<Point*>(last);
    }
    // A placeholder: midPoint() computes the real position when asked. The centre is created right
    // after it, so isDefined does not try to derive a centre from this value.
    copyMidPoint(origin);
    centre_ = std::make_unique<Point>();
    computeCentreFromTangent(tangent);
    radiusVector_ = *firstPoint_ - *centre_;
    computeAngle();
}

void SingleArc::buildWithEndTangent(const Point& firstGiven, const Point& lastGiven, const Vector& endTangent)
{
    // Copies first: on shared points the assignment below writes into them.
    const Point first(firstGiven);
    const Point last(lastGiven);
    // The circle is found by starting at the last point along the end tangent and running on to
    // the first, which covers the rest of the circle. For first (1,0), last (0,1) and end tangent
    // (-1,0) this reversed arc spans 3π/2 about +z, so the wanted arc spans 2π - 3π/2 = π/2 about
    // the same normal.
    const SingleArc reversed(last, endTangent, first);
    *this = reversed;
    // The assignment left the ends in reversed order. They are put back before the radius vector
    // is taken, since that must lead to the true first point.
    placeAt(*firstPoint_, first);
    placeAt(*lastPoint_, last);
    radiusVector_ = *firstPoint_ - *centre_;
    angle_ = twoPi - angle_;
}

// The plan point fixes only the plane and the turning sense, not the radius. With the centre at
// the origin, first (2,0) and angle π/2, a plan point (0,5) gives last (0,2), while (0,-5) flips
// the normal and gives (0,-2).
void SingleArc::buildFromCentre(const Point& planPoint)
{
    radiusVector_ = *firstPoint_ - *centre_;
    const Vector n = Vector::cross(radiusVector_, planPoint - *centre_);
    if (n.isZero() || !isFinite(n))
        throw clf::Exception("plan point or center Point incorrect");
    normal_ = n.unit();
    placeAt(*lastPoint_, *centre_ + turned(radiusVector_, normal_, angle_));
}

// The centre is where the perpendicular bisectors of first-middle and last-middle cross. Crossing
// each chord with the normal keeps both bisectors in the plane of the arc, so normal_ must be set
// beforehand. For (1,0), (0,1) and (-1,0) they meet at (0,0).
void SingleArc::computeCentreFromMidPoint() const
{
    const Point& f = *firstPoint_;
    const Point& l = *lastPoint_;
    const Point& m = *midPoint_;
    const StraightLine bisector1(f + (m - f) * 0.5, Vector::cross(m - f, normal_));
    const StraightLine bisector2(l + (m - l) * 0.5, Vector::cross(m - l, normal_));
    Point crossing;
    if (!bisector1.intersect(bisector2, crossing) || !crossing.hasDefinedCoordinates())
        throw clf::Exception(centreError);
    if (!centre_)
        centre_ = std::make_unique<Point>();
    placeAt(*centre_, crossing);
}

// Uses the right angle that a diameter subtends at a point of the circle: the radial line through
// first and the normal to the chord at last meet at the far end of the diameter. For first (1,0),
// tangent (0,1) and last (0,1) that end is (-1,0), so the centre is halfway, at (0,0).
void SingleArc::computeCentreFromTangent(const Vector& tangent) const
{
    const Point& f = *firstPoint_;
    const Point& l = *lastPoint_;
    const StraightLine radial(f, Vector::cross(tangent, normal_));
    const StraightLine chordNormal(l, Vector::cross(normal_, l - f));
    Point opposite;
    if (!radial.intersect(chordNormal, opposite) || !opposite.hasDefinedCoordinates())
        throw clf::Exception(centreError);
    if (!centre_)
        centre_ = std::make_unique<Point>();
    placeAt(*centre_, (opposite + f) * 0.5);
}

// Measured about normal_, which decides which of the two arcs between the ends is meant. Both
// normal_ and radiusVector_ must be current.
void SingleArc::computeAngle() const
{
    angle_ = radiusVector_.angle(*lastPoint_ - *centre_, normal_);
}

// Assignment and comparison --------------------------------------------------

SingleArc& SingleArc::operator=(const SingleArc& source)
{
    if (&source == this)
        return *this;
    // Besides refusing an undefined source, this call lets the source derive its normal, radius
    // vector and angle before they are copied below.
    if (!source.isDefined())
        throw clf::Exception(invalidAssign);
    // Coordinates go into the points this arc already holds, so shared ends move for their owner
    // too. sharesPoints_ is not copied, and an end missing in the source leaves the one here
    // unchanged.
    if (source.firstPoint_)
        assignInto(firstPoint_, *source.firstPoint_);
    if (source.lastPoint_)
        assignInto(lastPoint_, *source.lastPoint_);
    if (source.centre_) {
        if (centre_)
            *centre_ = *source.centre_;
        else
            centre_ = std::make_unique<Point>(*source.centre_);
    }
    if (source.midPoint_) {
        if (midPoint_)
            *midPoint_ = *source.midPoint_;
        else
            copyMidPoint(*source.midPoint_);
    }
    radiusVector_ = source.radiusVector_;
    normal_ = source.normal_;
    angle_ = source.angle_;
    defined_ = source.defined_;
    return *this;
}

// Exact comparison that depends on direction: the same curve run from the other end is not equal.
// The mid point is left out because it follows from the rest.
bool SingleArc::operator==(const SingleArc& other) const
{
    return samePlace(firstPoint_, other.firstPoint_) && samePlace(lastPoint_, other.lastPoint_)
           && samePlace(centre_.get(), other.centre_.get()) && normal_ == other.normal_
           && angle_ == other.angle_;
}

void SingleArc::assign(const Line& line)
{
    // An arc is copied in full, including its centre and angle. Another kind of line passes on
    // what Line::copy takes, and its definition is tested after that copy.
    if (const SingleArc* arc = dynamic_cast<const SingleArc*>(&line)) {
        if (!arc->isDefined())
            throw clf::Exception(invalidAssign);
        *this = *arc;
        return;
    }
    Line::copy(line);
    if (!line.isDefined())
        throw clf::Exception("Invalid assigning Line");
}

// Definition -----------------------------------------------------------------

void SingleArc::requireArc() const
{
    // With the definition check off an arc still needs its points to compute.
    if (!isDefined() || !firstPoint_ || !lastPoint_ || !centre_)
        throw clf::Exception(invalidArc);
}

// Validates the arc and, although const, caches what it derives. With the check off or defined_
// set it answers true at once and derives nothing, so a change to the points must clear defined_
// to be noticed.
bool SingleArc::isDefined() const
{
    if (!lineDefinitionCheck || defined_)
        return true;
    // An arc with both ends and the centre at the origin is accepted as it stands; no angle or
    // normal is worked out for it.
    if (firstPoint_ && lastPoint_ && centre_ && *firstPoint_ == origin && *lastPoint_ == origin
        && *centre_ == origin)
        return true;
    if (firstPoint_ && lastPoint_ && !centre_ && midPoint_) {
        try {
            computeCentreFromMidPoint();
        } catch (const clf::Exception&) {
            return false;
        }
    }
    if (!hasCoordinates(firstPoint_) || !hasCoordinates(lastPoint_) || !hasCoordinates(centre_.get()))
        return false;
    const Vector v1 = *firstPoint_ - *centre_;
    const Vector v2 = *lastPoint_ - *centre_;
    // The two radii may differ by up to 0.1 in absolute terms: 5.0 and 5.08 pass, 5.0 and 5.2 do
    // not. A first point on the centre is refused because it leaves no radius to turn.
    if (std::fabs(v1.length() - v2.length()) > 0.1 || *firstPoint_ == *centre_)
        return false;
    // Coincident ends give an arc of zero angle. defined_ stays unset here, so the next call tests
    // the points again.
    if (*firstPoint_ == *lastPoint_) {
        angle_ = 0.0;
        radiusVector_ = v1;
        return true;
    }
    // For a half circle such as (1,0) and (-1,0) about the origin the radii are opposite and n is
    // zero. The normal already held is then the only source of the plane, and without one the arc
    // is refused below.
    const Vector n = Vector::cross(v1, v2);
    // A zero normal gives no turning sense; take the one of the points.
    if (!n.isZero() && (normal_.isZero() || !normal_.isNearlyParallel(n)))
        normal_ = n.unit();
    if (normal_.isZero() || !isFinite(normal_))
        return false;
    radiusVector_ = v1;
    try {
        computeAngle();
    } catch (const clf::Exception&) {
        return false;
    }
    // Later calls return early from here on, until a setter clears the flag.
    defined_ = true;
    return true;
}

// Makes a missing centre from the mid point on demand, which can throw. Without a usable mid point
// or ends the result is null.
Point* SingleArc::centre() const
{
    if (!centre_ && midPoint_ && firstPoint_ && lastPoint_)
        computeCentreFromMidPoint();
    return centre_.get();
}

// End points -----------------------------------------------------------------

void SingleArc::setFirstPoint(Point* point)
{
    Line::setFirstPoint(point);
    // Clearing defined_ forces a real test instead of the cached answer. The new point is already
    // in place when the exception is thrown. With the check off isDefined would accept anything,
    // so the test is skipped.
    if (lineDefinitionCheck && lastPoint_ && centre_) {
        defined_ = false;
        if (!isDefined())
            throw clf::Exception("incorrect value of first point arc, is not valid");
    }
}

void SingleArc::copyFirstPoint(const Point& point)
{
    Line::copyFirstPoint(point);
    // The flag is cleared here even with the check off, so the values are derived afresh once the
    // check is on again.
    if (lastPoint_ && centre_) {
        defined_ = false;
        if (!isDefined())
            throw clf::Exception("incorrect value of first point arc, is not valid");
    }
}

void SingleArc::setLastPoint(Point* point)
{
    Line::setLastPoint(point);
    // The last point also determines the angle, so the cached one is derived again through
    // isDefined.
    if (lineDefinitionCheck && firstPoint_ && centre_) {
        defined_ = false;
        if (!isDefined())
            throw clf::Exception("incorrect value of last point, arc is not valid");
    }
}

void SingleArc::copyLastPoint(const Point& point)
{
    Line::copyLastPoint(point);
    if (firstPoint_ && centre_) {
        defined_ = false;
        if (!isDefined())
            throw clf::Exception("incorrect value of last point, arc is not valid");
    }
}

void SingleArc::setCentre(Point* centre)
{
    // Resetting to the same pointer would release the centre just passed in, so in that case only
    // the ownership flag changes. The arc owns the centre from here on, even if it was shared
    // before.
    if (centre_.get() != centre)
        centre_ = CentrePointer(centre);
    centre_.get_deleter().owns = true;
    // Radius vector and angle belong to the old centre; the next isDefined call checks the ends
    // against the new one.
    if (firstPoint_ && lastPoint_)
        defined_ = false;
}

void SingleArc::copyCentre(const Point* centre)
{
    if (!centre)
        throw clf::Exception(nullPoint);
    copyCentre(*centre);
}

void SingleArc::copyCentre(const Point& centre)
{
    // An existing centre is overwritten in place, so a shared centre moves for its owner as well.
    if (centre_)
        *centre_ = centre;
    else
        centre_ = std::make_unique<Point>(centre);
    if (firstPoint_ && lastPoint_)
        defined_ = false;
}

// The last point comes before the first in the parameter list, and the builder takes them the
// other way round.
void SingleArc::setPoints(Point* last, Point* first, Point* middle, Point* centre)
{
    if (!first || !last || !middle)
        throw clf::Exception(nullPoint);
    buildThroughPoints(first, last, middle, centre);
}

// Passing false leaves the centre with the caller, who must keep it alive while this arc uses it.
// Its coordinates are still overwritten with the computed centre.
void SingleArc::setPointsSharingCentre(Point* last, Point* first, Point* middle, Point* centre)
{
    if (!first || !last || !middle || !centre)
        throw clf::Exception(nullPoint);
    buildThroughPoints(first, last, middle, centre, false);
}

// Works through assignment, so ends that exist get new coordinates, whereas setPoints replaces the
// pointers.
void SingleArc::setPointsCopy(const Point* last, const Point* first, const Point* middle)
{
    if (!first || !last || !middle)
        throw clf::Exception(nullPoint);
    *this = SingleArc(*first, *last, *middle);
}

void SingleArc::setThroughPoints(const Point& first, const Point& last, const Point& middle)
{
    *this = SingleArc(first, last, middle);
}

// Measures -------------------------------------------------------------------

const Point* SingleArc::midPoint() const
{
    // Recomputed on each call and written into the stored point, so other methods can change the
    // arc without keeping the mid point up to date.
    const Point p = point(0.5);
    Point* m = ensureMidPoint();
    placeAt(*m, p);
    return m;
}

Point* SingleArc::midPoint()
{
    return const_cast<Point*>(static_cast<const SingleArc*>(this)->midPoint());
}

// Does not require a valid arc; a missing end gives 0.
double SingleArc::chord() const
{
    if (!firstPoint_ || !lastPoint_)
        return 0.0;
    return firstPoint_->distance(*lastPoint_);
}

double SingleArc::length() const
{
    requireArc();
    return radius() * angle_;
}

// Distance from the middle of the chord to the middle of the arc. A half circle of radius 2 gives
// 2; an arc of radius 1 and angle 3π/2 gives about 1.707, so the rise can exceed the radius.
double SingleArc::rise() const
{
    requireArc();
    const Point chordMiddle = (*firstPoint_ + *lastPoint_) * 0.5;
    return chordMiddle.distance(*midPoint());
}

void SingleArc::setRadius(double radius)
{
    requireArc();
    if (radius == 0.0)
        throw clf::Exception("radius is zero");
    // Both ends slide along their own radii while centre, normal and angle stay. The old radius
    // vector supplies the direction for the first point, so it is refreshed last.
    placeAt(*firstPoint_, *centre_ + radiusVector_.unit() * radius);
    placeAt(*lastPoint_, *centre_ + (*lastPoint_ - *centre_).unit() * radius);
    radiusVector_ = *firstPoint_ - *centre_;
}

double SingleArc::radius() const
{
    requireArc();
    return radiusVector_.length();
}

void SingleArc::setAngle(double angle)
{
    // With the check off the angle is merely stored and the last point stays where it is.
    if (!lineDefinitionCheck) {
        angle_ = angle;
        return;
    }
    requireArc();
    angle_ = angle;
    Point* c = centre();
    if (!c || !lastPoint_ || radiusVector_.isZero() || normal_.isZero())
        return;
    // The first point is fixed and the last follows: for radius vector (1,0) about +z, an angle of
    // π puts it opposite the first, at (-1,0) from the centre.
    placeAt(*lastPoint_, *c + turned(radiusVector_, normal_, angle_));
}

double SingleArc::angle() const
{
    requireArc();
    return angle_;
}

Vector SingleArc::normal() const
{
    requireArc();
    return normal_;
}

Vector SingleArc::radiusVector() const
{
    requireArc();
    return radiusVector_;
}

// Switches to the other arc between the same ends. Normal and angle must change together: π/2
// about +z and 3π/2 about -z reach the same last point.
void SingleArc::complement()
{
    requireArc();
    normal_ = -normal_;
    angle_ = twoPi - angle_;
}

// Points along the arc -------------------------------------------------------

Point SingleArc::point(double t) const
{
    requireArc();
    // Parameters outside [0, 1] are clamped, and the ends come back as the stored points, free of
    // rounding from the rotation.
    if (t <= 0.0)
        return *firstPoint_;
    if (t >= 1.0)
        return *lastPoint_;
    return *centre_ + turned(radiusVector_, normal_, t * angle_);
}

// Normal cross radius points in the direction of travel: +z and (1,0) give (0,1). Values of t
// beyond the ends give the end tangents, because point() clamps.
Vector SingleArc::tangent(double t) const
{
    const Point p = point(t);
    return Vector::cross(normal_, p - *centre_).unit();
}

Vector SingleArc::firstTangent() const
{
    requireArc();
    return Vector::cross(normal_, radiusVector_).unit();
}

Vector SingleArc::lastTangent() const
{
    requireArc();
    return Vector::cross(normal_, *lastPoint_ - *centre_).unit();
}

void SingleArc::dividePoints(int n, ParameterPointList& out) const
{
    requireArc();
    if (n <= 1)
        throw clf::Exception("number of division less than 2");
    // n counts points, not pieces: n = 5 gives four steps, at 0, 0.25, 0.5, 0.75 and 1. One matrix
    // is applied repeatedly, so the final point may differ from the stored last point by rounding.
    const Matrix step = normal_.rotationMatrix(angle_ / (n - 1));
    out.emplace_back(0.0, new Point(*firstPoint_));
    Vector running = radiusVector_;
    for (int i = 1; i < n; ++i) {
        running = step * running;
        out.emplace_back(static_cast<double>(i) / (n - 1), new Point(*centre_ + running));
    }
}

std::vector<double> SingleArc::pointsAtParameters(std::vector<Point*>& out, const std::vector<double>& a,
                                                  const std::vector<double>& b) const
{
    const std::vector<double> sorted = mergedParameters(a, b);
    std::vector<double> kept;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Values that do not exceed their predecessor beyond the tolerance are dropped. The
        // returned parameters match the points appended to out one for one; points already in out
        // stay in front.
        if (i == 0 || clf::compareWithTolerance(sorted[i] - sorted[i - 1], ">", 0.0)) {
            out.push_back(new Point(point(sorted[i])));
            kept.push_back(sorted[i]);
        }
    }
    return kept;
}

void SingleArc::mergedDivisionPoints(std::vector<Point*>& out, int n1, int n2) const
{
    requireArc();
    // n1 and n2 count points, and a count of 1 would divide by zero below. With 3 and 5 the two
    // lists are 0, 0.5, 1 and 0, 0.25, 0.5, 0.75, 1.
    if (n1 < 2 || n2 < 2)
        throw clf::Exception("number of division less than 2");
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < n1; ++i)
        a.push_back(static_cast<double>(i) / (n1 - 1));
    for (int j = 0; j < n2; ++j)
        b.push_back(static_cast<double>(j) / (n2 - 1));
    for (double t : mergedParameters(a, b))
        out.push_back(new Point(point(t)));
}

Line* SingleArc::subLine(double t1, double t2) const
{
    requireArc();
    // Swapped parameters are put in order, so the part runs the same way as this arc: 0.75 and
    // 0.25 on an angle of π give a part of angle π/2. Values of 1.2 and 1.5 both clamp to 1 and
    // count as equal.
    const double lo = std::clamp(std::min(t1, t2), 0.0, 1.0);
    const double hi = std::clamp(std::max(t1, t2), 0.0, 1.0);
    if (lo == hi)
        throw clf::Exception("the tow inputs are equal");
    SingleArc* part = new SingleArc();
    // The part gets its own points and its fields are filled directly, so it needs no derivation.
    // The caller receives a newly allocated arc.
    part->firstPoint_ = new Point(point(lo));
    part->lastPoint_ = new Point(point(hi));
    part->centre_ = std::make_unique<Point>(*centre_);
    part->normal_ = normal_;
    part->radiusVector_ = *part->firstPoint_ - *part->centre_;
    part->angle_ = (hi - lo) * angle_;
    part->defined_ = true;
    return part;
}

// Moving the arc -------------------------------------------------------------

void SingleArc::moveFirstPoint(const Point& p)
{
    requireArc();
    if (p == *firstPoint_)
        return;
    if (p == *centre_)
        throw clf::Exception("first Point equals the center");
    // Centre, normal and angle stay, so the radius may change and the last point follows. With the
    // centre at the origin and a turn of π/2 about +z, moving first to (0,3) puts last at (-3,0).
    placeAt(*firstPoint_, p);
    radiusVector_ = *firstPoint_ - *centre_;
    placeAt(*lastPoint_, *centre_ + turned(radiusVector_, normal_, angle_));
}

void SingleArc::moveLastPoint(const Point& p)
{
    requireArc();
    if (p == *lastPoint_)
        return;
    if (p == *centre_)
        throw clf::Exception("last Point equals the center");
    placeAt(*lastPoint_, p);
    // The first point is found by turning back from the new last point, hence the negative angle.
    placeAt(*firstPoint_, *centre_ + turned(*lastPoint_ - *centre_, normal_, -angle_));
    radiusVector_ = *firstPoint_ - *centre_;
}

void SingleArc::setFirstTangent(const Vector& tangent)
{
    if (!firstPoint_ || !lastPoint_)
        throw clf::Exception(invalidArc);
    const Vector v = *lastPoint_ - *firstPoint_;
    if (!isFinite(tangent) || tangent.isNearlyParallel(v) || v.isZero())
        throw clf::Exception("Invalid tangent vector");
    // The centre computation reads normal_, so the new normal must be in place before it. On
    // failure the old normal returns, and the centre has not been written yet.
    const Vector keptNormal = normal_;
    normal_ = Vector::cross(tangent, v).unit();
    try {
        computeCentreFromTangent(tangent);
    } catch (const clf::Exception&) {
        normal_ = keptNormal;
        throw;
    }
    radiusVector_ = *firstPoint_ - *centre_;
    computeAngle();
}

void SingleArc::setLastTangent(const Vector& tangent)
{
    if (!firstPoint_ || !lastPoint_)
        throw clf::Exception(invalidArc);
    const Vector v = *lastPoint_ - *firstPoint_;
    if (!isFinite(tangent) || v.isNearlyParallel(tangent) || v.isZero())
        throw clf::Exception("Invalid tangent vector");
    const Point first(*firstPoint_);
    const Point last(*lastPoint_);
    // Exchanges coordinates rather than pointers, so setFirstTangent can solve the reversed arc
    // while the point objects keep their roles. On failure both are restored before the exception
    // goes on.
    placeAt(*firstPoint_, last);
    placeAt(*lastPoint_, first);
    try {
        setFirstTangent(tangent);
    } catch (const clf::Exception&) {
        placeAt(*firstPoint_, first);
        placeAt(*lastPoint_, last);
        throw;
    }
    placeAt(*firstPoint_, first);
    placeAt(*lastPoint_, last);
    radiusVector_ = *firstPoint_ - *centre_;
    // The solved arc ran from last to first, so the arc from first to last about the same normal
    // is the remainder of the circle.
    angle_ = twoPi - angle_;
}

// Radius vector, normal and angle do not depend on position and stay valid.
void SingleArc::translate(const Vector& v)
{
    requireArc();
    *firstPoint_ += v;
    *lastPoint_ += v;
    *centre_ += v;
}

void SingleArc::scale(const Point& centre, const double& factor)
{
    requireArc();
    if (factor == 0.0)
        throw clf::Exception("factor is Zero");
    // Taken before the ends move: the loop scales it with them, and the normal is then rebuilt
    // from the three points. If the ends coincide, that cross product is zero and the old normal
    // stays.
    Point* m = midPoint();
    for (Point* p : {firstPoint_, lastPoint_, centre_.get(), m})
        placeAt(*p, centre + (*p - centre) * factor);
    radiusVector_ = *firstPoint_ - *centre_;
    const Vector n = Vector::cross(*m - *firstPoint_, *lastPoint_ - *firstPoint_);
    if (!n.isZero())
        normal_ = n.unit();
}

void SingleArc::rotate(const Point& centre, const Vector& axis, const double& angle)
{
    requireArc();
    const Matrix r = axis.rotationMatrix(angle);
    // The centre of rotation may be one of the arc's own points, since it maps exactly onto itself
    // and so stays fixed during the loop.
    for (Point* p : {firstPoint_, lastPoint_, centre_.get()})
        placeAt(*p, centre + r * (*p - centre));
    // The normal turns with the points; otherwise point() would swing the radius vector out of the
    // arc's plane.
    normal_ = r * normal_;
    radiusVector_ = *firstPoint_ - *centre_;
}

// Derived arcs ---------------------------------------------------------------

Curve* SingleArc::offset(double distance) const
{
    const double r = radius();
    const Point* c = centre();
    // A positive distance moves outwards: radius 5 with -2 gives 3. The const on p1 and p2
    // matters, since it selects the constructor that copies them; the non-const one would keep
    // pointers to these locals.
    const Point p1 = *c + (*firstPoint_ - *c).unit() * (r + distance);
    const Point p2 = *c + (*lastPoint_ - *c).unit() * (r + distance);
    return new SingleArc(&p1, &p2, lastTangent());
}

void SingleArc::setSpanAndRise(double span, double rise, bool fromFirst)
{
    const Point* p = fromFirst ? firstPoint_ : lastPoint_;
    if (!p)
        throw clf::Exception(invalidArc);
    const Point anchor(*p);
    // Lays the chord along x and the bulge along y. From (0,0), span 4 and rise 1 give last (4,0)
    // and middle (2,1), hence radius 2.5. A zero rise puts the three points on one line, which
    // defines no arc.
    if (fromFirst)
        setThroughPoints(anchor, anchor + unitX * span, anchor + unitX * (0.5 * span) + unitY * rise);
    else
        setThroughPoints(anchor - unitX * span, anchor, anchor - unitX * (0.5 * span) + unitY * rise);
}

// Intersections and proximity ------------------------------------------------

int SingleArc::intersectArc(const SingleArc& other, unsigned char& flag, Point& p1, Point& p2) const
{
    // The crossings found below are those of the full circles; the arcs' angles are not consulted.
    // flag is written only for equal arcs or circles and for differing normals.
    const double rA = radius();
    const double rB = other.radius();
    if (*this == other) {
        flag = 3;
        return 3;
    }
    if (normal_ != other.normal_) {
        flag = 0;
        return -1;
    }
    if (centre_.get() == other.centre_.get() && rA == rB) {
        flag = 3;
        return 3;
    }
    const Point& cA = *centre_;
    const Point& cB = *other.centre_;
    const Vector v = cB - cA;
    const double d = v.length();
    const double rMax = rA > rB ? rA : rB;
    // Both circles cross where the big circle meets the small one, at the angle
    // alpha from the line of centres; the law of cosines written in s keeps the
    // cosine accurate for circles that nearly touch.
    auto crossingsAbout = [&](const Point& c, const Vector& toOther, double r, double rOther, double dist) {
        // s is the depth by which the circles overlap along the line of centres. For two radii of
        // 5 at distance 8, s = 2 and the cosine is (5 - 8 * 2 / 16) / 5 = 0.8, so the crossings
        // lie 4 along that line and 3 to either side.
        const double s = r + rOther - dist;
        const double cosine = (r - (2.0 * rOther - s) * s / (2.0 * dist)) / r;
        const double alpha = std::acos(std::clamp(cosine, -1.0, 1.0));
        Vector scaled = toOther;
        scaled.setLength(r);
        placeAt(p1, c + turned(scaled, unitZ, alpha));
        placeAt(p2, c + turned(scaled, unitZ, -alpha));
        return 2;
    };
    // Here neither centre lies strictly inside the other circle, so the circles are apart, touch
    // from outside or cross. Radii 2 and 3 at distance 5 touch 2 away from this arc's centre.
    if (d >= rMax) {
        if (d > rA + rB)
            return 0;
        if (d == rA + rB) {
            Vector toB = v;
            toB.setLength(rA);
            placeAt(p1, cA + toB);
            return 1;
        }
        return crossingsAbout(cA, v, rA, rB, d);
    }
    const bool thisIsBig = rA == rMax;
    const Point& bigCentre = thisIsBig ? cA : cB;
    const Point& smallCentre = thisIsBig ? cB : cA;
    const double rMin = thisIsBig ? rB : rA;
    const Vector w = smallCentre - bigCentre;
    const double dist = w.length();
    // With the small centre inside the big circle, radii 5 and 2 at distance 1 never meet, since 5
    // > 3. Radii 5 and 3 at distance 2 touch once, 3 beyond the small centre.
    if (rMax > rMin + dist)
        return 0;
    if (rMax == rMin + dist) {
        Vector out = w;
        out.setLength(rMin);
        placeAt(p1, smallCentre + out);
        return 1;
    }
    return crossingsAbout(bigCentre, w, rMax, rMin, dist);
}

int SingleArc::intersectLine(const Line& line, Point& p1, Point& p2) const
{
    requireArc();
    if (!line.firstPoint() || !line.lastPoint())
        throw clf::Exception(nullPoint);
    const Point& a0 = *line.firstPoint();
    const Point& b0 = *line.lastPoint();
    const Point& c = *centre_;
    const double r = radiusVector_.length();
    const Vector direction = b0 - a0;
    const StraightLine straight(a0, b0);
    Point foot;
    if (direction.isPerpendicular(normal_)) {
        const Vector a = a0 - c;
        const Vector b = b0 - c;
        const Vector n = Vector::cross(a, b);
        if (n.isZero()) {
            // Through the centre; the first crossing lies towards the first point.
            const Vector u = a.isZero() ? -direction.unit() : a.unit();
            placeAt(p1, c + u * r);
            placeAt(p2, c - u * r);
            return 2;
        }
        // The line is parallel to the plane of the arc but does not lie in it, so it cannot meet
        // the circle.
        if (!n.isNearlyParallel(normal_))
            return 0;
        const double m = straight.distance(c, foot);
        if (m > r)
            return 0;
        if (m == r) {
            placeAt(p1, foot);
            return 1;
        }
        // Half the chord cut from the line: radius 5 and distance 3 give 4. p1 is the crossing on
        // the side of the line's first point, measured from the foot.
        const double h = std::sqrt(r * r - m * m);
        const Vector towardsFirst = a0 - foot;
        const Vector u = towardsFirst.isZero() ? -direction.unit() : towardsFirst.unit();
        placeAt(p1, foot + u * h);
        placeAt(p2, foot - u * h);
        return 2;
    }
    const double m = straight.distance(c, foot);
    if (m == r) {
        placeAt(p1, foot);
        return 1;
    }
    return 0;
}

bool SingleArc::radiusCrossing(const SingleArc& other, const Point& end, Point& p, double& t) const
{
    if (!centre_)
        return false;
    const StraightLine radial(end, *centre_);
    Point q1;
    Point q2;
    // The line is treated as endless and the circle as complete, so each crossing must still be
    // checked against the other arc. The radial starts at end, which makes q1 the crossing on that
    // side, and it is tried first.
    const int k = other.intersectLine(radial, q1, q2);
    if (k < 1)
        return false;
    for (const Point* q : {&q1, &q2}) {
        if (other.parameterOf(*q, t) && t >= 0.0 && t <= 1.0) {
            placeAt(p, *q);
            return true;
        }
        // With a single crossing q2 was not filled in and must not be tested.
        if (k == 1)
            break;
    }
    return false;
}

bool SingleArc::intersectFirstRadius(const SingleArc& other, Point& p, double& t) const
{
    return firstPoint_ && radiusCrossing(other, *firstPoint_, p, t);
}

bool SingleArc::intersectLastRadius(const SingleArc& other, Point& p, double& t) const
{
    return lastPoint_ && radiusCrossing(other, *lastPoint_, p, t);
}

double SingleArc::distance(const Point& p, Point& foot) const
{
    requireArc();
    const Point& c = *centre_;
    const double r = radiusVector_.length();
    const Vector v = p - c;
    Vector alongNormal;
    // Splits the vector from the centre into a height h off the plane and a distance e within it.
    // With radius 5, e = 8 and h = 4 the result is sqrt(9 + 16) = 5. The distance is to the full
    // circle, even where the arc does not reach.
    v.projection(alongNormal, normal_);
    const double h = alongNormal.length();
    const Vector inPlane = v - alongNormal;
    const double e = inPlane.length();
    // A point on the axis is equally far from the whole circle, so no single foot exists and the
    // centre is stored; the returned distance still holds.
    placeAt(foot, inPlane.isZero() ? c : c + inPlane.unit() * r);
    return std::sqrt((e - r) * (e - r) + h * h);
}

bool SingleArc::parameterOf(const Point& p, double& t) const
{
    requireArc();
    Point foot;
    // A point off the circle beyond the tolerance gives false and leaves t unchanged.
    if (!clf::compareWithTolerance(distance(p, foot), "==", 0.0))
        return false;
    // A zero angle gives no parameter along the arc.
    if (angle_ == 0.0)
        return false;
    // A point on the circle but past the last point still returns true: half a turn on an arc of
    // π/2 gives t = 2. Callers that need the arc itself must test t, as radiusCrossing does.
    t = radiusVector_.angle(foot - *centre_, normal_) / angle_;
    return true;
}

} // namespace geometry
