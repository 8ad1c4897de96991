/*
 * Implements the straight line between two points that other shapes may share: its distances,
 * angles and crossings, the points spaced along it, and its splitting and clipping. The line
 * stands in the observer list of its end points, and facets in turn observe the line; splitting
 * and the search for the facet order follow these lists. Operations that change the ends must keep
 * pointers and lists in step. Most queries test isDefined() first and return a neutral value when
 * an end is missing. Several results are small integer codes whose meaning differs from method to
 * method.
 */
#include "shape/StraightLine.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"
#include "geometry/StraightLine.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Facet.h"
#include "shape/NodeList.h"
#include "shape/Point.h"
#include "shape/PointMove.h"
#include "shape/scene/Annotation.h"

#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(StraightLine, ::clf::Line)
CLF_DEFINE_LEVEL_WRITE(StraightLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ(StraightLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(StraightLine, ::clf::Line)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(StraightLine, ::clf::Line)

namespace {

// During a file read the default constructor makes no points and the end setters store the pointer
// without registering; registration is then left to addObserver().
bool isReadingFile()
{
    return kernelHooks().isReadingFile();
}

bool tolerantZero(double value)
{
    return compareWithTolerance(value, "==", 0.0);
}

// The number of parts of length about s along l; 0 when s cannot divide l.
bool usableSpacing(double l, double s)
{
    // Written as a negation so that a spacing that is not a number is refused along with zero and
    // negative ones.
    if (!(s > 0.0) || !std::isfinite(s) || !std::isfinite(l))
        return false;
    // Leaves room for the 1.5 or 0.99 that callers add to l / s before casting it to int, so the
    // cast cannot overflow.
    return l / s < static_cast<double>(INT_MAX) - 2.0;
}

std::vector<clf::Shape*> observerList(clf::Shape* shape)
{
    // A copy, because the loops that use it change observer lists while they run. The shape must
    // not be null; the listed shapes are not owned.
    std::vector<clf::Shape*> list;
    const BaseContainer<clf::Shape>* observers = shape->observers();
    for (int i = 0; i < observers->count(); ++i)
        list.push_back(observers->at(i));
    return list;
}

} // namespace

StraightLine::StraightLine()
{
    // A line made for reading starts without ends; otherwise it gets two points of its own at the
    // origin and has length 0.
    if (isReadingFile())
        return;
    setFirstPoint(new Point(0, 0, 0));
    setLastPoint(new Point(0, 0, 0));
    addPointsToXmlChildren();
    addObserver();
}

StraightLine::StraightLine(const geometry::Point& first, const geometry::Point& last)
{
    // The coordinates are copied into new points, which become children of this line.
    setFirstPoint(new Point(first));
    setLastPoint(new Point(last));
    addPointsToXmlChildren();
    addObserver();
}

StraightLine::StraightLine(Point* first, Point* last)
{
    // Existing points are shared as they are and, unlike in the constructors above, do not become
    // children of this line.
    setFirstPoint(first);
    setLastPoint(last);
    addObserver();
}

StraightLine::StraightLine(PrototypeTag tag) : Line(tag) {}

StraightLine::~StraightLine()
{
    // Leaves its points' observer lists; a point of its own that nothing else
    // uses goes with it.
    const std::vector<clf::Shape*> used = leaveObserved(&level_.xmlChildren());
    // Cleared before the points are released, so that nothing called from there reaches a point
    // through this line.
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
    for (clf::Shape* shape : used)
        shape->deleteIfUnreferenced();
}

// ---- end points and observers

void StraightLine::setFirstPoint(Point* point)
{
    // Fills an empty end and nothing else: a null point, or a call when the end is already set,
    // changes nothing. To exchange an end use replacePoint().
    if (firstPoint_ || !point)
        return;
    Line::setFirstPoint(point);
    if (!isReadingFile())
        point->addObserverShape(this);
}

void StraightLine::setLastPoint(Point* point)
{
    if (lastPoint_ || !point)
        return;
    Line::setLastPoint(point);
    if (!isReadingFile())
        point->addObserverShape(this);
}

void StraightLine::addObserver()
{
    observeEnds();
}

void StraightLine::eraseObserver()
{
    leaveEnds();
}

void StraightLine::replacePoint(Point* oldPoint, Point* newPoint)
{
    Line::replacePoint(oldPoint, newPoint);
}

void StraightLine::clearPoints()
{
    // Forgets the pointers without leaving the points' observer lists; a registered line needs
    // eraseObserver() first.
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
}

void StraightLine::addPointsToXmlChildren()
{
    if (Point* point = firstPoint())
        level_.xmlChildren().append(point);
    if (Point* point = lastPoint())
        level_.xmlChildren().append(point);
}

Point* StraightLine::point(const unsigned& index)
{
    // Index 1 is the last point; other values give the first.
    return index == 1 ? lastPoint() : firstPoint();
}

const Point* StraightLine::point(const unsigned& index) const
{
    return index == 1 ? lastPoint() : firstPoint();
}

bool StraightLine::isDefined() const
{
    return firstPoint_ && lastPoint_;
}

// ---- queries

double StraightLine::length() const
{
    if (!isDefined())
        return 0.0;
    return firstPoint_->distance(*lastPoint_);
}

double StraightLine::dx() const
{
    return x2() - x1();
}

double StraightLine::dy() const
{
    return y2() - y1();
}

double StraightLine::dz() const
{
    return z2() - z1();
}

int StraightLine::check(const geometry::Point& a, const geometry::Point& b, geometry::Point& crossing) const
{
    // Codes: 0 an end is missing, 1 the same line, 2 parallel but apart, 4 the lines pass each
    // other in space, 8 they cross within both segments, 16 they cross outside at least one. The
    // crossing is written for 8 and 16 and left untouched otherwise.
    if (!isDefined())
        return 0;
    const geometry::Point& p1 = *firstPoint_;
    const geometry::Point& p2 = *lastPoint_;
    if (parallel(a.x(), a.y(), a.z(), b.x(), b.y(), b.z()))
        return compareWithTolerance(distance(a.x(), a.y(), a.z(), b.x(), b.y(), b.z()), ">", 0.0) ? 2 : 1;
    if (compareWithTolerance(distance(a.x(), a.y(), a.z(), b.x(), b.y(), b.z()), ">", 0.0))
        return 4;
    const geometry::Vector u = a - p1;
    const geometry::Vector v = p2 - p1;
    const geometry::Vector w = b - a;
    const geometry::Vector c1 = geometry::Vector::cross(u, w);
    const geometry::Vector c2 = geometry::Vector::cross(v, w);
    double s = 0.0;
    // At the crossing p1 + s * v lies on the other line, and the cross product with w removes the
    // other line's unknown: s * (v x w) = u x w. A component of c2 that is not zero yields s. For
    // (0,0,0)-(2,0,0) and (1,-1,0)-(1,1,0) the z components are 2 and 4, so s = 0.5 and the
    // crossing is (1, 0, 0).
    for (int k = 0; k < 3; ++k)
        if (c2[k] != 0.0)
            s = c1[k] / c2[k];
    const geometry::Point x = p1 + v * s;
    crossing.setCoordinates(x.x(), x.y(), x.z());
    return x.isInBoxTolerant(p1, p2) && x.isInBoxTolerant(a, b) ? 8 : 16;
}

int StraightLine::check(const Line& other, geometry::Point& crossing)
{
    const Point* first = other.firstPoint();
    const Point* last = other.lastPoint();
    if (!first || !last)
        return 0;
    return check(*first, *last, crossing);
}

bool StraightLine::isEqual(const Line* other) const
{
    auto* line = dynamic_cast<const StraightLine*>(other);
    if (!line || !isDefined() || !line->isDefined())
        return false;
    const geometry::Point& a = *firstPoint_;
    const geometry::Point& b = *lastPoint_;
    const geometry::Point& c = *line->firstPoint_;
    const geometry::Point& d = *line->lastPoint_;
    // Direction does not matter: a line and its reverse are equal.
    return (a == c && b == d) || (a == d && b == c);
}

bool StraightLine::isDifferent(const Line* other) const
{
    auto* line = dynamic_cast<const StraightLine*>(other);
    if (!line)
        return false;
    if (!isDefined() || !line->isDefined())
        return true;
    const geometry::Point& a = *firstPoint_;
    return !(a == *lastPoint_ && a == *line->firstPoint_ && a == *line->lastPoint_);
}

bool StraightLine::hasEndPoints(const Point* a, const Point* b) const
{
    if (!a || !b || !isDefined())
        return false;
    const geometry::Point& p = *firstPoint_;
    const geometry::Point& q = *lastPoint_;
    const geometry::Point& ga = *a;
    const geometry::Point& gb = *b;
    // Compares places, not Point objects, and accepts the two ends in either order.
    return (p == ga && q == gb) || (q == ga && p == gb);
}

double StraightLine::yAt(double x, int& code) const
{
    const double xa = x1();
    const double xb = x2();
    const double ya = y1();
    const double yb = y2();
    if (xb - xa != 0.0) {
        // The product is negative between the ends and 0 at an end, both giving 8; beyond them it
        // is positive, giving 16. On (0,0)-(4,2), x = 1 gives 1 * -3, so code 8 and y = 0.5.
        code = (x - xa) * (x - xb) > 0.0 ? 16 : 8;
        return ya + (x - xa) * (yb - ya) / (xb - xa);
    }
    // With equal x at both ends no single y belongs to x: the code tells whether x is on the line
    // (1) or beside it (2), and the middle height is returned.
    code = compareWithTolerance(xb, "==", x) ? 1 : 2;
    return (ya + yb) / 2.0;
}

bool StraightLine::perpendicular(double ax, double ay, double az, double bx, double by, double bz) const
{
    if (!isDefined())
        return false;
    const geometry::Vector direction = *firstPoint_ - *lastPoint_;
    return direction.isPerpendicular(geometry::Vector(bx - ax, by - ay, bz - az));
}

bool StraightLine::boxContains(const geometry::Point& point) const
{
    // Tests the box the two ends span, not the line itself: for (0,0,0)-(2,2,0) the corner (2, 0,
    // 0) is inside.
    return isDefined() && point.isInBoxTolerant(*firstPoint_, *lastPoint_);
}

bool StraightLine::boxContains(double x, double y, double z) const
{
    return boxContains(geometry::Point(x, y, z));
}

geometry::Vector StraightLine::tangent(const int& index) const
{
    if (!isDefined())
        return geometry::zeroVector;
    // Points from the chosen end into the line and has the line's length, not length 1.
    return index == 1 ? *firstPoint_ - *lastPoint_ : *lastPoint_ - *firstPoint_;
}

double StraightLine::findX(double y) const
{
    // Works on the endless line, so y may lie beyond the ends. On (0,0)-(4,2), y = 1 gives x = 2.
    // A line with equal y at both ends reports an internal error and yields 0.
    if (y2() - y1() != 0.0)
        return x1() + (y - y1()) * (x2() - x1()) / (y2() - y1());
    CLF_INTERNAL_ERROR(QStringLiteral("Could not find x value (clf::StraightLine::findX)"));
    return 0.0;
}

double StraightLine::findY(double x) const
{
    if (x2() - x1() != 0.0)
        return y1() + (x - x1()) * (y2() - y1()) / (x2() - x1());
    CLF_INTERNAL_ERROR(QStringLiteral("Could not find y value (clf::StraightLine::findY)"));
    return 0.0;
}

double StraightLine::findZ(double x, double) const
{
    // The height follows from x alone; the second argument is not used.
    if (x2() - x1() != 0.0)
        return z1() + (x - x1()) * (z2() - z1()) / (x2() - x1());
    CLF_INTERNAL_ERROR(QStringLiteral("Could not find z value (clf::StraightLine::findZ)"));
    return 0.0;
}

namespace {

// Direction cosine along one axis: from the given end towards the other.
double directionCosine(const geometry::Point* first, const geometry::Point* last, const geometry::Point* end,
                       int axis)
{
    if (!first || !last)
        return 0.0;
    const double length = first->distance(*last);
    if (length == 0.0)
        return 0.0;
    const geometry::Vector d = *last - *first;
    // The end is recognised by its address, so another point at the same place gives 0. For
    // (3,4)-(0,0) the x cosine is -0.6 from the first end, 0.6 from the last, and 0.6 for null,
    // which asks for the size without a sign.
    if (end == first)
        return d[axis] / length;
    if (end == last)
        return -d[axis] / length;
    if (!end)
        return std::fabs(d[axis]) / length;
    return 0.0;
}

} // namespace

double StraightLine::cosX(const geometry::Point* end) const
{
    return directionCosine(firstPoint_, lastPoint_, end, 0);
}

double StraightLine::cosY(const geometry::Point* end) const
{
    return directionCosine(firstPoint_, lastPoint_, end, 1);
}

double StraightLine::cosZ(const geometry::Point* end) const
{
    return directionCosine(firstPoint_, lastPoint_, end, 2);
}

double StraightLine::distance(double x, double y, double z) const
{
    // 0 also stands for a missing end, so callers that read 0 as "on the line" must test
    // isDefined() themselves.
    if (!isDefined())
        return 0.0;
    const geometry::Vector d = *lastPoint_ - *firstPoint_;
    const geometry::Vector r = geometry::Point(x, y, z) - *firstPoint_;
    const double length = d.length();
    // A line of length 0 is its first point.
    if (length == 0.0)
        return r.length();
    // The area of the parallelogram divided by its base gives the distance to the endless line:
    // for (0,0)-(4,0) and the point (9,3) it is 12 / 4 = 3, although the point lies beyond the
    // end.
    return geometry::Vector::cross(d, r).length() / length;
}

double StraightLine::distance(double ax, double ay, double az, double bx, double by, double bz) const
{
    if (!isDefined())
        return 0.0;
    // Taken first, because nearly parallel directions have a cross product close to zero, and
    // dividing by its length would magnify rounding errors.
    if (parallel(ax, ay, az, bx, by, bz))
        return distance(ax, ay, az);
    const geometry::Vector d = *firstPoint_ - *lastPoint_;
    const geometry::Vector e(ax - bx, ay - by, az - bz);
    const geometry::Vector n = geometry::Vector::cross(d, e);
    const double size = n.length();
    // Reached when one of the lines has length 0, which parallel() does not count as parallel.
    if (size == 0.0)
        return distance(ax, ay, az);
    const geometry::Vector w = geometry::Point(ax, ay, az) - *firstPoint_;
    // The part of w along the common normal. The x axis and the line (0,0,2)-(0,1,2) have the
    // normal (0, 0, 1) and w = (0, 0, 2), so the distance is 2.
    return std::fabs(w.dot(n)) / size;
}

bool StraightLine::parallel(double ax, double ay, double az, double bx, double by, double bz) const
{
    if (!isDefined())
        return false;
    const geometry::Vector direction = *firstPoint_ - *lastPoint_;
    const geometry::Vector other(bx - ax, by - ay, bz - az);
    // A line of length 0 has no direction and counts as parallel to nothing.
    if (direction.length() == 0.0 || other.length() == 0.0)
        return false;
    return direction.isNearlyParallel(other);
}

bool StraightLine::overlap(const Line& other) const
{
    const Point* first = other.firstPoint();
    if (!first || !parallel(other))
        return false;
    // For parallel lines one point decides. The test concerns the endless lines: (0,0)-(1,0) and
    // (5,0)-(6,0) overlap in this sense.
    return tolerantZero(distance(*first));
}

bool StraightLine::findContact(const Line& a, const Line& b) const
{
    if (b.isDefined())
        return false;
    Q_UNUSED(a)
    // Nothing calls it with an undefined second line; no contact is claimed.
    return false;
}

double StraightLine::reverseAngle() const
{
    // The direction in the xy plane from the last point back to the first, moved into the range
    // from 0 to 2 pi. For (0,0)-(0,1) atan2 gives -pi/2, which becomes 3 pi/2.
    double angle = std::atan2(y1() - y2(), x1() - x2());
    if (angle < 0.0)
        angle += 2.0 * M_PI;
    return angle;
}

// ---- shape operations

BoundingBox StraightLine::boundingBox() const
{
    BoundingBox box;
    // Each end counts by itself, so a line with one end still has the box of that point.
    if (firstPoint_)
        box.extend(*firstPoint_);
    if (lastPoint_)
        box.extend(*lastPoint_);
    return box;
}

geometry::Point StraightLine::centroid() const
{
    if (!isDefined())
        return geometry::origin;
    return *firstPoint_ + (*lastPoint_ - *firstPoint_) / 2.0;
}

int StraightLine::positionToSegment(const geometry::Point* a, const geometry::Point* b) const
{
    if (!a || !b || !isDefined())
        return 0;
    // These codes are not those of check(): here 3 means the same line and 2 parallel but apart. 4
    // again means lines that do not meet, and the remaining cases are left to
    // segmentIntersection().
    if (parallel(a, b))
        return tolerantZero(distance(*a)) ? 3 : 2;
    if (compareWithTolerance(distance(a, b), ">", 0.0))
        return 4;
    return a->segmentIntersection(*b, *firstPoint_, *lastPoint_);
}

int StraightLine::positionToPoint(const geometry::Point& point) const
{
    if (!isDefined())
        return 0;
    return point.positionOnSegment(*firstPoint_, *lastPoint_);
}

int StraightLine::positionToPoint(const double& x, const double& y, const double& z) const
{
    return positionToPoint(geometry::Point(x, y, z));
}

void StraightLine::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                             double rz)
{
    if (firstPoint_)
        firstPoint_->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    // When both ends are the same point it must be transformed once, not twice.
    if (lastPoint_ && lastPoint_ != firstPoint_)
        lastPoint_->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

bool StraightLine::isInternal(const geometry::Point& point) const
{
    return boxContains(point);
}

double StraightLine::fillPointsNumber(const geometry::Vector& spacing) const
{
    const double l = length();
    const double s = spacing.length();
    if (!usableSpacing(l, s))
        return 0.0;
    // A fractional estimate, not a count: length 10 and a spacing vector of length 2.5 give 3.99.
    return l / s - 0.01;
}

bool StraightLine::potentialPoints(std::vector<geometry::Point>& list, const geometry::Vector& spacing)
{
    const double l = length();
    const double s = spacing.length();
    if (!isDefined() || !usableSpacing(l, s))
        return true;
    // n becomes l / s rounded to the nearest number of parts, at least 1, and n - 1 inner points
    // are added without the ends. Length 10 and spacing 3 give 4.83, cut to 4, so n = 3 with
    // points at 3.33 and 6.67.
    const int c = static_cast<int>(l / s + 1.5);
    int n = c >= 2 ? c : 2;
    n -= 1;
    geometry::Vector u = *lastPoint_ - *firstPoint_;
    // Must come before the division by l.
    if (l == 0.0)
        return true;
    u /= l;
    for (int i = 1; i < n; ++i)
        list.push_back(*firstPoint_ + u * (i * l / n));
    return true;
}

void StraightLine::createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool flag)
{
    if (isDefined())
        createNodesAlongSegment(nodes, spacing, *firstPoint_, *lastPoint_, flag);
}

void StraightLine::createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing)
{
    // The nodes along the segment leave out both ends, so the end points add theirs themselves.
    createInternalPoints(nodes, spacing, false);
    if (Point* point = firstPoint())
        point->createInternalPoints(nodes, spacing, false);
    if (Point* point = lastPoint())
        point->createInternalPoints(nodes, spacing, false);
}

void createNodesAlongSegment(NodeList& nodes, const geometry::Vector& spacing, const geometry::Point& a,
                             const geometry::Point& b, bool flag)
{
    const double l = a.distance(b);
    const double s = spacing.length();
    if (!usableSpacing(l, s))
        return;
    // Rounds up except for an excess of less than about a hundredth: l / s = 3.005 gives 3 parts,
    // 3.02 gives 4. Length 10 and spacing 3 give 4 parts of 2.5, where potentialPoints() makes 3.
    const int n = static_cast<int>(std::floor(l / s + 0.99));
    // Catches length 0 and lengths below about a hundredth of the spacing, and so guards both
    // divisions below.
    if (n < 1)
        return;
    const double step = l / n;
    nodes.reserve(nodes.size() + n + 2);
    const geometry::Vector u = (b - a) / l;
    for (int i = 1; i <= n; ++i)
        if (l - 0.05 * step > i * step)
            nodes.addNodeAtPoint(a + u * (step * i), flag);
}

geometry::Vector unitNormal(const Point& p, const Point& q, bool left)
{
    geometry::Vector u = q - p;
    if (u.length() == 0.0)
        return geometry::zeroVector;
    u.normalize();
    // A quarter turn in the xy plane that keeps z: from (0,0) to (2,0) the left normal is (0, 1,
    // 0) and the right one (0, -1, 0).
    return left ? geometry::Vector(-u.y(), u.x(), u.z()) : geometry::Vector(u.y(), -u.x(), u.z());
}

QList<PointMove*> StraightLine::geometryData() const
{
    return endRows();
}

void StraightLine::setGeometryData(const QList<PointMove*>& rows)
{
    if (rows.size() < 2 || !rows[0] || !rows[1] || !isDefined())
        return;
    Point* first = firstPoint();
    Point* last = lastPoint();
    // Row 0 belongs to the first point and row 1 to the last; z is kept. Both ends get their new
    // coordinates before the first update(), so no update here runs with one end still in its old
    // place.
    first->setX(rows[0]->newX());
    first->setY(rows[0]->newY());
    last->setX(rows[1]->newX());
    last->setY(rows[1]->newY());
    first->update();
    last->update();
    update();
}

// ---- splitting, clipping, facet order, markers

bool StraightLine::splitAt(Point* point, StraightLine*& newLine, StraightLine*& lineAtLast,
                           StraightLine*& lineAtFirst)
{
    // Set before the first return, so that the caller finds null pointers after a refusal.
    newLine = nullptr;
    lineAtLast = nullptr;
    lineAtFirst = nullptr;
    if (!point || !isDefined())
        return false;
    const geometry::Point& at = *point;
    // A split at an end would leave a line of length 0.
    if (at == *firstPoint_ || at == *lastPoint_ || !at.isOnSegment(*firstPoint_, *lastPoint_, false))
        return false;
    Point* first = firstPoint();
    Point* last = lastPoint();
    // Looks for lines that already join the split point to one of the ends. This must precede the
    // creation of newLine, which observes the point as well and would be found as lineAtLast.
    for (clf::Shape* observer : observerList(point)) {
        auto* line = dynamic_cast<StraightLine*>(observer);
        if (!line)
            continue;
        if (line->firstPoint() == first || line->lastPoint() == first)
            lineAtFirst = line;
        else if (line->firstPoint() == last || line->lastPoint() == last)
            lineAtLast = line;
    }
    // Splitting (0,0)-(4,0) at (1,0) leaves this line as (0,0)-(1,0) and makes newLine
    // (1,0)-(4,0). The old last point was saved above because replacePoint() takes it from this
    // line.
    newLine = new StraightLine(point, last);
    replacePoint(last, point);
    newLine->initFromSplit(this);
    for (clf::Shape* observer : observerList(this))
        if (auto* facet = dynamic_cast<Facet*>(observer))
            facet->splitEdge(this, point, newLine);
    // The line found there now covers the same stretch as newLine, so its facets change over to
    // newLine. It is not deleted here but handed back to the caller; lineAtFirst is treated
    // likewise, with this line in its place.
    if (lineAtLast)
        for (clf::Shape* observer : observerList(lineAtLast))
            if (auto* facet = dynamic_cast<Facet*>(observer))
                facet->replaceLine(lineAtLast, newLine);
    if (lineAtFirst)
        for (clf::Shape* observer : observerList(lineAtFirst))
            if (auto* facet = dynamic_cast<Facet*>(observer))
                facet->replaceLine(lineAtFirst, this);
    return true;
}

bool StraightLine::clipToCommonPart(Point* a, Point* b)
{
    if (!a || !b || !isDefined())
        return false;
    // Both points must lie on the endless line; a refusal up to the last else branch leaves the
    // line and the observer lists unchanged.
    if (compareWithTolerance(distance(*a), ">", 0.0) || compareWithTolerance(distance(*b), ">", 0.0))
        return false;
    Point* first = firstPoint();
    Point* last = lastPoint();
    const bool aIn = a->isInBoxTolerant(*first, *last);
    const bool bIn = b->isInBoxTolerant(*first, *last);
    const double l = length();
    const double d = a->distance(*b);
    const geometry::Point m = centroid();
    const geometry::Point c = geometry::midPoint(*a, *b);
    // Segments that merely meet at an end have their middles half the summed lengths apart:
    // (0,0)-(4,0) and (4,0)-(6,0) have middles at 2 and 5, and 3 = (2 + 4) / 2. They share no
    // stretch.
    const bool touching = compareWithTolerance(m.distance(c), "==", (d + l) / 2.0);
    Point* newFirst = nullptr;
    Point* newLast = nullptr;
    if (aIn && bIn) {
        newFirst = a;
        newLast = b;
    } else if (aIn) {
        if (touching)
            return false;
        newFirst = a;
        newLast = first;
    } else if (bIn) {
        if (touching)
            return false;
        newFirst = last;
        newLast = b;
    } else if (first->isInBoxTolerant(*a, *b) && last->isInBoxTolerant(*a, *b)) {
        // This line lies wholly within a-b: it keeps its points and just changes direction.
        newFirst = last;
        newLast = first;
    } else {
        return false;
    }
    // An end that is still in use keeps its registration; one that drops out must lose it before
    // the pointers are overwritten.
    for (Point* given : {first, last})
        if (given != newFirst && given != newLast)
            given->removeObserverShape(this);
    // Assigned directly, since setFirstPoint() and setLastPoint() ignore an end that is already
    // set.
    firstPoint_ = newFirst;
    lastPoint_ = newLast;
    newFirst->addObserverShape(this);
    newLast->addObserverShape(this);
    return true;
}

void StraightLine::endPointsInFacetOrder(Point*& first, Point*& last, bool& negativeArea)
{
    first = firstPoint();
    last = lastPoint();
    Facet* found = nullptr;
    for (clf::Shape* observer : observerList(this)) {
        auto* facet = observer && observer->isFacet() ? dynamic_cast<Facet*>(observer) : nullptr;
        if (!facet)
            continue;
        // Observing the line is not enough: the facet must have it among its own lines. The first
        // such facet decides.
        for (int k = 0; k < facet->numLines(); ++k)
            if (facet->line(k) == this) {
                found = facet;
                break;
            }
        if (found)
            break;
    }
    // Without a facet the ends keep the line's own order, and negativeArea stays as the caller set
    // it.
    if (!found)
        return;
    const int a = found->indexOfPoint(first);
    const int b = found->indexOfPoint(last);
    const int c = found->numPoints();
    // The facet's points form a ring, so the step from the last index to 0 runs forwards and from
    // 0 to the last index backwards. With 3 points, (2,0) and (0,1) are forwards, (0,2) and (1,0)
    // backwards.
    const bool backwards = !(a == c - 1 && b == 0) && (a != 0 ? b < a : b == c - 1);
    if (backwards)
        std::swap(first, last);
    negativeArea = found->area() < 0.0;
}

void StraightLine::takeMarkersBetween(const geometry::Point& a, const geometry::Point& b,
                                      std::vector<so::Annotation*>& list)
{
    const std::vector<so::Annotation*>* placed = markers();
    if (!placed)
        return;
    const geometry::StraightLine segment(a, b);
    for (so::Annotation* marker : *placed) {
        // The flag marks a marker as taken already; it is set below and not reset here.
        if (!marker || marker->currentLoadCaseFlag())
            continue;
        geometry::Point foot;
        double t = 0.0;
        if (!segment.projectPoint(marker->point(), foot) || !segment.parameterOf(foot, t))
            continue;
        // Both ends count, so a marker on the joint of two segments fits both; the flag gives it
        // to the one asked first. The test is on the foot of the marker, not on its distance from
        // the segment.
        if (compareWithTolerance(t, ">=", 0.0) && compareWithTolerance(t, "<=", 1.0)) {
            list.push_back(marker);
            marker->setCurrentLoadCaseFlag(true);
        }
    }
}

bool StraightLine::copyGeometryTo(Line* target, double)
{
    auto* line = dynamic_cast<StraightLine*>(target);
    if (!line || line == this || line->isDefined() || !isDefined())
        return false;
    // The cast makes new points from the coordinates alone, so the two lines share no point and
    // the target does not take over the source points' observers.
    line->setFirstPoint(new Point(static_cast<const geometry::Point&>(*firstPoint_)));
    line->setLastPoint(new Point(static_cast<const geometry::Point&>(*lastPoint_)));
    return true;
}

// ---- Object and interfaces

void StraightLine::deleteObject()
{
    if (hasObservers() || holdCount() != 0)
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    // The line must leave the points' observer lists while it still knows them, and before they
    // are asked to delete themselves, as a point in use refuses.
    eraseObserver();
    // A point that serves as both ends is listed once, so it is not deleted twice.
    Point* ends[] = {firstPoint(), lastPoint() == firstPoint() ? nullptr : lastPoint()};
    firstPoint_ = nullptr;
    lastPoint_ = nullptr;
    for (Point* end : ends) {
        if (!end)
            continue;
        // A point of its own leaves the children first: it may be gone after.
        level_.xmlChildren().removeAll(end);
        end->deleteObject();
    }
    // Comes last, because the line itself may be gone afterwards.
    clf::Shape::deleteObject();
}

void StraightLine::print(QTextStream& stream) const
{
    Line::print(stream);
    stream << className() << "\n";
}

bool StraightLine::prepareWriteAll()
{
    // The children prepared after the line include the points it made for itself.
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void StraightLine::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
