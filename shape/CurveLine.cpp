/*
 * Represents a line by an ordered list of points and answers arc queries when isArc() holds,
 * taking entries 0 and 2 as the ends and entry 1 as the point both end tangents aim at. list_
 * gives the geometric order, while points_ is the container the points are filed in; they can
 * differ, so clean-up covers both. Arc values form a chain: length uses theta and radius, these
 * use centre, and centre uses centroid, which caches its result in centre_. The value 1e30 passes
 * along that chain as "not defined".
 */
#include "shape/CurveLine.h"

#include "att/PEAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(CurveLine, ::clf::Line)
CLF_DEFINE_LEVEL_WRITE(CurveLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ(CurveLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(CurveLine, ::clf::Line)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(CurveLine, ::clf::Line)

namespace {

// Callers compare with this by ==, which is exact here because radius returns this very constant
// and does no arithmetic on it.
constexpr double undefined = 1e30;

// Measures in x and y and ignores z, in keeping with a centre that is calculated in the plane z =
// 0.
double planDistance(const geometry::Point& a, double x, double y)
{
    return std::hypot(a.x() - x, a.y() - y);
}

// asin of a ratio that rounding may have taken just beyond 1.
double safeAsin(double ratio)
{
    return std::asin(std::clamp(ratio, -1.0, 1.0));
}

// A getter that fails shows 0.
template <class F>
double orZero(F call)
{
    try {
        return call();
    } catch (...) {
        return 0.0;
    }
}

} // namespace

CurveLine::CurveLine() : list_(std::make_unique<PointList>())
{
    points_ = new Container<Point>(this, QStringLiteral("points"), true);
}

// The points are given in running order, so p2 is the middle point when p3 exists and the last
// point when p3 is null.
CurveLine::CurveLine(Point* p1, Point* p2, Point* p3) : CurveLine()
{
    list_->push_back(p1);
    list_->push_back(p2);
    if (p3)
        list_->push_back(p3);
    points_->add(p1);
    points_->add(p2);
    if (p3)
        points_->add(p3);
    // addObserver walks points_, so the container has to be filled first.
    addObserver();
}

// Creates neither list_ nor points_, which is the case the null tests in the methods below provide
// for.
CurveLine::CurveLine(PrototypeTag tag) : Line(tag) {}

CurveLine::~CurveLine()
{
    // Its own points that nothing else uses go with it; given ones stay.
    releasePoints();
    // The level's list is emptied before points_ is deleted, so it does not keep a pointer to a
    // container that is gone.
    level_.containers().clear();
    delete points_;
}

void CurveLine::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttributeReadOnly<CurveLine, unsigned int>(
        [](CurveLine& line) { return static_cast<unsigned int>(line.numPoints()); }, QStringLiteral("Points No,"),
        QString(), QStringLiteral("Points number in this PolyLine")));
    // A negative degree is raised to 0 first; cast directly, -1 would appear as 4294967295 with a
    // 32-bit unsigned int.
    sets.pe.append(new PEAttributeReadOnly<CurveLine, unsigned int>(
        [](CurveLine& line) { return static_cast<unsigned int>(std::max(line.degree(), 0)); },
        QStringLiteral("Order"), QString(), QStringLiteral("The orderof this PolyLine")));
    sets.pe.append(new PEAttributeReadOnly<CurveLine, double>(
        [](CurveLine& line) { return orZero([&] { return line.chordLength(); }); }, QStringLiteral("Cord"),
        QString(), QStringLiteral("The cord of this PolyLine")));
    // orZero reacts to exceptions only. A radius that is merely undefined comes through as 1e30.
    sets.pe.append(new PEAttributeReadOnly<CurveLine, double>(
        [](CurveLine& line) { return orZero([&] { return line.radius(); }); }, QStringLiteral("Radius"), QString(),
        QStringLiteral("The radius of this PolyLine")));
    // Shows the subtended angle, as it always has.
    sets.pe.append(new PEAttributeReadOnly<CurveLine, double>(
        [](CurveLine& line) { return orZero([&] { return line.theta(); }); }, QStringLiteral("The length"),
        QString(), QStringLiteral("The length of this Line")));
}

// ---- the point list

CurveLine::PointList::iterator CurveLine::pointsBegin()
{
    return list_->begin();
}

CurveLine::PointList::const_iterator CurveLine::pointsBegin() const
{
    return list_->cbegin();
}

bool CurveLine::pointsNotEnd(const PointList::iterator& position)
{
    return position != list_->end();
}

bool CurveLine::pointsNotEnd(const PointList::const_iterator& position) const
{
    return position != list_->cend();
}

void CurveLine::insertPoint(Point* point, unsigned int index)
{
    if (!list_ || !point)
        return;
    const std::size_t n = list_->size();
    // An index from 1 to the number of points is used as it is, and anything else becomes 1. With
    // three points, index 2 inserts between the second and third, while 0 or 7 inserts after the
    // first. The min on the next line turns 1 into 0 for an empty list.
    std::size_t at = index >= 1 && index <= n ? index : 1;
    at = std::min(at, n);
    list_->insert(list_->begin() + static_cast<std::ptrdiff_t>(at), point);
    // The point enters list_ but not points_, and addObserver walks points_ alone, so the
    // registration has to be made here.
    point->addObserverShape(this);
}

bool CurveLine::isEqual(const Line* other) const
{
    const auto* line = dynamic_cast<const CurveLine*>(other);
    if (!line || !list_ || !line->list_ || line->list_->size() != list_->size())
        return false;
    // Compares pointers, not coordinates. Entry i may match the other line's entry i or its mirror
    // place n - 1 - i, so A B C equals C B A.
    const std::size_t n = list_->size();
    for (std::size_t i = 0; i < n; ++i)
        if ((*list_)[i] != (*line->list_)[i] && (*list_)[i] != (*line->list_)[n - 1 - i])
            return false;
    return true;
}

// An index past the end gives the first point; null is returned only when there is no list or it
// is empty.
Point* CurveLine::point(const unsigned& index)
{
    if (!list_ || list_->empty())
        return nullptr;
    return index < list_->size() ? (*list_)[index] : list_->front();
}

const Point* CurveLine::point(const unsigned& index) const
{
    if (!list_ || list_->empty())
        return nullptr;
    return index < list_->size() ? (*list_)[index] : list_->front();
}

// Puts the point in front of the present first one and replaces nothing: A B becomes P A B. A null
// point throws before anything is changed.
void CurveLine::setFirstPoint(Point* point)
{
    if (!point)
        throw Exception(" NULL Input Point");
    if (!list_)
        return;
    list_->insert(list_->begin(), point);
    point->addObserverShape(this);
}

// Appends, so the former last point stays in the list as an inner one.
void CurveLine::setLastPoint(Point* point)
{
    if (!point)
        throw Exception(" NULL Input Point");
    if (!list_)
        return;
    list_->push_back(point);
    point->addObserverShape(this);
}

Point* CurveLine::firstPoint()
{
    return list_ && !list_->empty() ? list_->front() : nullptr;
}

const Point* CurveLine::firstPoint() const
{
    return list_ && !list_->empty() ? list_->front() : nullptr;
}

Point* CurveLine::lastPoint()
{
    return list_ && !list_->empty() ? list_->back() : nullptr;
}

const Point* CurveLine::lastPoint() const
{
    return list_ && !list_->empty() ? list_->back() : nullptr;
}

// ---- the arc

geometry::Point CurveLine::centroid() const
{
    // A centre calculated earlier is returned as it is. Code that exchanges the list has to reset
    // centre_, as copyGeometryTo and initAfterRead do.
    if (centre_)
        return geometry::Point(centre_->x(), centre_->y(), centre_->z());
    const geometry::Point none(undefined, undefined, undefined);
    if (!isArc())
        return none;
    const Point& f = *(*list_)[0];
    const Point& l = *(*list_)[2];
    const geometry::Vector t = tangent(2);
    // Equally far from F and L, and on the normal to the tangent at L:
    // a1 X + b1 Y = k and tx X + ty Y = c, solved by determinants.
    const double a1 = 2.0 * (l.x() - f.x());
    const double b1 = 2.0 * (l.y() - f.y());
    const double k = l.x() * l.x() - f.x() * f.x() + l.y() * l.y() - f.y() * f.y();
    const double c = l.x() * t.x() + l.y() * t.y();
    // Example: F (2, 2), middle (3, 2), L (3, 1) give t = (0, 1), a1 = 2, b1 = -2, k = 2 and c =
    // 1. The determinant is 2, so x = (2 + 2) / 2 = 2 and y = 2 / 2 = 1, a centre at distance 1
    // from both ends.
    const double determinant = a1 * t.y() - t.x() * b1;
    // The determinant is twice the cross product of chord and tangent. It vanishes when the middle
    // point lies on the straight line through the ends, where no finite centre exists.
    if (determinant == 0.0 || !std::isfinite(determinant))
        return none;
    const double x = (k * t.y() - b1 * c) / determinant;
    const double y = (a1 * c - t.x() * k) / determinant;
    if (!std::isfinite(x) || !std::isfinite(y))
        return none;
    centre_ = std::make_unique<Point>(x, y, 0.0);
    return geometry::Point(x, y, 0.0);
}

// Turns the 1e30 answer of centroid into false. On failure xc and yc keep the caller's values.
bool CurveLine::centre(double& xc, double& yc) const
{
    if (!isArc())
        return false;
    const geometry::Point c = centroid();
    if (!isDefinedNumber(c.x()) || !isDefinedNumber(c.y()))
        return false;
    xc = c.x();
    yc = c.y();
    return true;
}

double CurveLine::chordLength() const
{
    const Point* f = firstPoint();
    const Point* l = lastPoint();
    return f && l ? f->distance(*l) : 0.0;
}

double CurveLine::radius() const
{
    double xc = 0.0;
    double yc = 0.0;
    if (!centre(xc, yc))
        return undefined;
    // A true result from centre implies isArc(), so the last point can be used without a further
    // test.
    return planDistance(*lastPoint(), xc, yc);
}

double CurveLine::theta() const
{
    const double r = radius();
    if (r == undefined)
        return undefined;
    // Half the chord over the radius is the sine of half the angle. A chord of 1.4142 at radius 1
    // gives 2 · asin(0.7071) = 1.5708, a quarter circle. The result cannot exceed pi, so the
    // shorter arc is meant.
    return 2.0 * safeAsin(chordLength() / (2.0 * r));
}

double CurveLine::length() const
{
    const double r = radius();
    if (r == undefined)
        return undefined;
    return theta() * r;
}

geometry::Vector CurveLine::tangent(const int& index) const
{
    const geometry::Vector none(undefined, undefined, undefined);
    if (!isArc())
        return none;
    // Both tangents start at their end and aim at the middle point, so the one at the last point
    // runs against the direction of the line. Neither is scaled to length 1.
    if (index == 0)
        return *(*list_)[1] - *(*list_)[0];
    if (index == 2)
        return *(*list_)[1] - *(*list_)[2];
    return none;
}

double CurveLine::findX(double y) const
{
    double xc = 0.0;
    double yc = 0.0;
    if (!centre(xc, yc))
        return undefined;
    const double r = radius();
    const double square = r * r - (y - yc) * (y - yc);
    // Of the two solutions the left one is taken. For centre (2, 1) and radius 1, findX(1) gives
    // 1, not 3. Whether that point lies within the arc's ends is not tested.
    return square < 0.0 ? undefined : xc - std::sqrt(square);
}

double CurveLine::findY(double x) const
{
    double xc = 0.0;
    double yc = 0.0;
    if (!centre(xc, yc))
        return undefined;
    const double r = radius();
    const double square = r * r - (x - xc) * (x - xc);
    // Takes the upper solution: on the same circle, findY(2) gives 2, not 0. An x beyond the
    // circle makes the square negative and gives 1e30.
    return square < 0.0 ? undefined : yc + std::sqrt(square);
}

bool CurveLine::overlap(const Line& other) const
{
    if (!isArc())
        return false;
    double xc = 0.0;
    double yc = 0.0;
    if (!centre(xc, yc))
        return false;
    const geometry::Point otherCentre = other.centroid();
    // Compares the circles that carry the two lines, by centre and radius; where the arcs begin
    // and end plays no part.
    return otherCentre == geometry::Point(xc, yc, 0.0) && compareWithTolerance(other.radius(), "==", radius());
}

bool CurveLine::findContact(const Line&, const Line&) const
{
    // No contact of two curve lines is defined.
    return false;
}

int CurveLine::positionToPoint(const double& x, const double& y, const double& z) const
{
    const double r = radius();
    if (r == undefined)
        return 0;
    const geometry::Point p(x, y, z);
    const Point& f = *firstPoint();
    const Point& l = *lastPoint();
    const double a = f.distance(l);
    const double b = f.distance(p);
    const double c = l.distance(p);
    // A chord s subtends the angle 2 · asin(s / 2r). The point is on the arc when the angles from
    // it to both ends add up to the whole. On a quarter circle of radius 1 the halfway point has
    // two chords of 0.7654, and 45° + 45° = 90°. The answer is 2 on the arc, 1 off it and 0
    // without an arc.
    const double whole = 2.0 * std::asin(a / (2.0 * r));
    const double parts = 2.0 * std::asin(c / (2.0 * r)) + 2.0 * std::asin(b / (2.0 * r));
    return compareWithTolerance(whole, "==", parts) ? 2 : 1;
}

int CurveLine::positionToSegment(const geometry::Point* s1, const geometry::Point* s2) const
{
    double xc = 0.0;
    double yc = 0.0;
    if (!s1 || !s2 || !centre(xc, yc))
        return 0;
    const double r = radius();
    const Point& f = *firstPoint();
    const Point& l = *lastPoint();
    const double c = f.distance(l);
    const double d = f.distance(*s1);
    const double e = l.distance(*s2);
    const double fs = s1->distance(*s2);
    const double u = planDistance(*s1, xc, yc);
    const double v = planDistance(*s2, xc, yc);
    // The law of cosines gives the angles at the centre: alpha between s2 and the last point, beta
    // between s1 and the first, and spanned between s1 and s2; gamma is half the arc's own angle.
    // With the arc from 90° to 0°, s1 at 120° and s2 at -30°, 30° + 30° + 90° equals the spanned
    // 150° and the answer is 32. The pairing depends on the order of s1 and s2.
    const double alpha = std::acos((r * r + v * v - e * e) / (2.0 * v * r));
    const double beta = std::acos((u * u + r * r - d * d) / (2.0 * u * r));
    const double gamma = std::asin(c / (2.0 * r));
    const double spanned = std::acos((u * u + v * v - fs * fs) / (2.0 * u * v));
    return compareWithTolerance(spanned, "==", alpha + beta + 2.0 * gamma) ? 32 : 0;
}

bool CurveLine::copyGeometryTo(Line* target, double offset)
{
    auto* line = dynamic_cast<CurveLine*>(target);
    double xc = 0.0;
    double yc = 0.0;
    if (!line || line == this || !line->list_ || !centre(xc, yc))
        return false;
    const double r = radius();
    if (r == 0.0)
        return false;
    // Scales the ends away from the centre: radius 4 and offset 1 give k = 1.25, so an end at
    // distance 4 moves to 5. A negative offset shrinks the arc.
    const double k = 1.0 + offset / r;
    const Point& f = *firstPoint();
    const Point& l = *lastPoint();
    auto* a = new Point(xc + k * (f.x() - xc), yc + k * (f.y() - yc), 0.0);
    auto* b = new Point(xc + k * (l.x() - xc), yc + k * (l.y() - yc), 0.0);
    const double w = std::hypot(b->x() - a->x(), b->y() - a->y());
    // This is the direction of the tangent at b. The middle point is set on that tangent, half a
    // chord from b; centroid needs only its direction, because a common factor in t cancels out of
    // the solution. When b is level with the centre, the infinite quotient gives a quarter turn.
    const double angle = std::atan(-(b->x() - xc) / (b->y() - yc));
    auto* m = new Point(b->x() - std::cos(angle) * w / 2.0, b->y() - std::sin(angle) * w / 2.0, 0.0);
    // The target's own list and container take the new points.
    line->releasePoints();
    // A cached centre would still describe the points just released.
    line->centre_.reset();
    // The order first, middle, last is what tangent and centroid rely on when they take entries 0,
    // 1 and 2.
    for (Point* point : {a, m, b}) {
        line->list_->push_back(point);
        line->points_->add(point);
    }
    line->addObserver();
    return true;
}

// Leaves the observed points, empties both lists, and then offers the line's own points for
// deletion. A point counts as its own when it is filed in points_ and has no parent or this line
// as parent; points held elsewhere survive.
void CurveLine::releasePoints()
{
    // observedShapes returns a separate vector without duplicates, so each point is left once.
    for (clf::Shape* shape : observedShapes())
        shape->removeObserverShape(this);
    std::vector<Point*> own;
    if (points_)
        for (int i = 0; i < points_->count(); ++i) {
            Point* point = points_->at(i);
            // The search keeps a point filed twice from being collected, and later deleted, twice.
            if (point && (!point->parent() || point->parent() == this) && std::find(own.begin(), own.end(), point) == own.end())
                own.push_back(point);
        }
    if (points_)
        points_->clear();
    if (list_)
        list_->clear();
    // Starts after both lists are empty, so neither can still lead to a point that has been
    // deleted.
    for (Point* point : own) {
        point->clearParent();
        point->deleteIfUnreferenced();
    }
}

// ---- observers

std::vector<clf::Shape*> CurveLine::observedShapes() const
{
    std::vector<clf::Shape*> list;
    auto take = [&list](Point* point) {
        // Joins both lists and drops nulls and repeats, so a point that is in list_ and in points_
        // appears once.
        if (point && std::find(list.begin(), list.end(), point) == list.end())
            list.push_back(point);
    };
    if (list_)
        for (Point* point : *list_)
            take(point);
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            take(points_->at(i));
    return list;
}

void CurveLine::addObserver()
{
    // Covers the container only. Points that enter list_ through insertPoint, setFirstPoint or
    // setLastPoint are registered there.
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            if (Point* point = points_->at(i))
                point->addObserverShape(this);
}

// Reaches further than addObserver: points that stand in list_ alone are left as well.
void CurveLine::eraseObserver()
{
    for (clf::Shape* shape : observedShapes())
        shape->removeObserverShape(this);
}

BoundingBox CurveLine::boundingBox() const
{
    BoundingBox box;
    // Encloses the listed points, so an arc's middle point widens the box although the curve does
    // not pass through it.
    if (list_)
        for (const Point* point : *list_)
            if (point)
                box.extend(*point);
    return box;
}

void CurveLine::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                          double rz)
{
    if (list_)
        for (Point* point : *list_)
            if (point)
                point->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

// ---- Object and interfaces

void CurveLine::deleteObject()
{
    // While something holds or observes the line, the call changes nothing, and points and parent
    // stay in place.
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    eraseObserver();
    // Each point once, taken out of the lists first: a deleted point must not
    // be met again.
    std::vector<Point*> points;
    // The cast is valid because observedShapes collects nothing but Point objects. The copy is
    // needed since both lists are emptied next.
    for (clf::Shape* shape : observedShapes())
        points.push_back(static_cast<Point*>(shape));
    if (points_)
        points_->clear();
    if (list_)
        list_->clear();
    for (Point* point : points) {
        // A point filed in the line must stop naming it as parent before its own deletion starts.
        if (point->parent() == this)
            point->clearParent();
        point->deleteObject();
    }
    clf::Shape::deleteObject();
}

void CurveLine::print(QTextStream& stream) const
{
    Line::print(stream);
    stream << className() << "\n";
}

bool CurveLine::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void CurveLine::initAfterRead()
{
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            adoptUnheldShape(this, points_->at(i));

    // Once every point read has its coordinates: "fP" and "lP" gave the
    // ends; the container, when it runs from the one to the other, gives the
    // points between them as well. A point filed in the part too was read
    // twice, and its copy here stands at the same place.
    const int n = points_ ? points_->count() : 0;
    auto samePlace = [](const Point* a, const Point* b) { return a == b || (a && b && *a == *b); };
    if (list_ && list_->size() == 2 && n > 2 && samePlace(points_->at(0), list_->front())
        && samePlace(points_->at(n - 1), list_->back())) {
        // With A C from the file's ends and A B C in the container, the list becomes A B C. The
        // ends keep the pointers already in list_, even where the container holds copies at the
        // same place.
        PointList whole{list_->front()};
        for (int i = 1; i + 1 < n; ++i) {
            whole.push_back(points_->at(i));
            // The ends are already in list_; the points between them are new to it and are
            // registered here.
            points_->at(i)->addObserverShape(this);
        }
        whole.push_back(list_->back());
        *list_ = whole;
        // Any centre found with the shorter list no longer belongs to these points.
        centre_.reset();
    }
}

void CurveLine::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
