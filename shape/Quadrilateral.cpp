/*
 * Implements a facet with four corner points, each made both a facet vertex and a child of this
 * class's own XML level. Those two registrations must agree: reading and property overrides first
 * remember the old corners, then let attributes name new ones, then settle the children and
 * observers of those replaced. The geometry divides the shape into two triangles along the
 * diagonal from first to third corner, and yields 1e30 where corners are missing or no flat shape
 * is recognised. Deletion empties the child list before the base class deals with the corners.
 */
#include "shape/Quadrilateral.h"

#include "att/XmlAttrib.h"
#include "clfbase/Numeric.h"
#include "kernelObj/KernelHooks.h"
#include "shape/Point.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Quadrilateral, Facet)
CLF_DEFINE_LEVEL_WRITE(Quadrilateral, Facet)

namespace {
// Returned by area() and centroid() when there is no result. It is a finite number, so
// std::isfinite does not detect it.
constexpr double undefined = 1e30;
// How near two corners come before the quadrilateral counts as collapsed;
// compared directly, so the process-wide tolerance never changes.
constexpr double collapseDistance = 0.001;

// Compares per axis, not by distance: points 0.0009 apart on all three axes are near, although
// their distance is about 0.00156.
bool near(const geometry::Point& a, const geometry::Point& b)
{
    return std::fabs(a.x() - b.x()) <= collapseDistance && std::fabs(a.y() - b.y()) <= collapseDistance
        && std::fabs(a.z() - b.z()) <= collapseDistance;
}

geometry::Point triangleCentroid(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c)
{
    return geometry::Point((a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0,
                           (a.z() + b.z() + c.z()) / 3.0);
}
} // namespace

Quadrilateral::Quadrilateral()
{
    makeCorners({geometry::Point(), geometry::Point(), geometry::Point(), geometry::Point()});
}

Quadrilateral::Quadrilateral(const geometry::Point& c1, const geometry::Point& c2, const geometry::Point& c3,
                             const geometry::Point& c4)
{
    makeCorners({c1, c2, c3, c4});
}

Quadrilateral::Quadrilateral(PrototypeTag tag) : Facet(tag) {}

Quadrilateral::~Quadrilateral()
{
    // The facet leaves the corners and releases the unused ones; children
    // that are no corner go here.
    releaseStrayChildren();
    level_.xmlChildren().clear();
}

void Quadrilateral::makeCorners(const std::array<geometry::Point, 4>& positions)
{
    setOfPnts(true);
    for (const geometry::Point& position : positions) {
        auto* corner = new Point(position);
        addPoint(corner);
        addLine(nullptr);
        level_.xmlChildren().append(corner);
    }
    addObserver();
}

void Quadrilateral::declareAttributes()
{
    // The attributes belong to the class and not to one object, so the accessors receive the
    // quadrilateral and capture just the index, by value. Index 0 is written as p1, index 3 as p4.
    AttributeSets& sets = classRecord().attributes;
    for (int i = 0; i < 4; ++i)
        sets.xml.append(new XmlAttributePointer<Quadrilateral, Point>(
            [i](Quadrilateral& q) { return q.point(i); }, [i](Quadrilateral& q, Point* p) { q.setCorner(i, p); },
            QStringLiteral("p%1").arg(i + 1)));
}

void Quadrilateral::setCorner(int index, Point* point)
{
    // Changes the vertex entry alone; children and observers follow later in
    // settleReplacedCorners() and addObserver().
    setVertexEntry(index, point);
}

// ---- geometry

bool Quadrilateral::corners(std::array<const geometry::Point*, 4>& out) const
{
    // False for fewer than four entries or a null one; out may then be partly filled and must not
    // be used.
    if (points().size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        out[i] = points()[i];
        if (!out[i])
            return false;
    }
    return true;
}

// True if the corners lie on one line parallel to the X axis, compared exactly. Such corners span
// no plane, so is2d() can reject them although their area is simply zero.
bool Quadrilateral::alongX(const std::array<const geometry::Point*, 4>& c) const
{
    for (int i = 1; i < 4; ++i)
        if (c[i]->y() != c[0]->y())
            return false;
    for (int i = 1; i < 4; ++i)
        if (c[i]->z() != c[0]->z())
            return false;
    return true;
}

bool Quadrilateral::is2d() const
{
    std::array<const geometry::Point*, 4> c{};
    if (!corners(c))
        return false;
    // Two coinciding corners leave at most three different places, which always lie in one plane.
    static const int pairs[6][2] = {{1, 0}, {2, 0}, {3, 0}, {2, 1}, {3, 1}, {3, 2}};
    for (const auto& pair : pairs)
        if (*c[pair[0]] == *c[pair[1]])
            return true;
    const double distance = c[0]->signedDistanceToPlane(*c[1], *c[2], *c[3]);
    // Collinear C2, C3, C4 give no plane: not a number, not flat.
    return std::isfinite(distance) && compareWithTolerance(distance, "==", 0.0);
}

namespace {
// The two triangles' cross products (twice their vector areas) and the signed
// areas along their sum, the quadrilateral's normal.
struct Halves {
    double a1 = 0.0;
    double a2 = 0.0;
    double total = 0.0;
};

// The parts are signed, so a concave shape comes out right: (4,0), (1,1), (0,4), (0,0) gives cross
// products -8 and 16, hence a1 = -4, a2 = 8 and total = 4. If the products cancel out, all values
// stay 0.
Halves halves(const std::array<const geometry::Point*, 4>& c)
{
    const geometry::Vector v1 = geometry::Vector::cross(*c[1] - *c[0], *c[2] - *c[0]);
    const geometry::Vector v2 = geometry::Vector::cross(*c[2] - *c[0], *c[3] - *c[0]);
    const geometry::Vector sum = v1 + v2;
    Halves h;
    const double length = sum.length();
    h.total = length * 0.5;
    if (length > 0.0) {
        h.a1 = v1.dot(sum) / length * 0.5;
        h.a2 = v2.dot(sum) / length * 0.5;
    }
    return h;
}
} // namespace

double Quadrilateral::area() const
{
    std::array<const geometry::Point*, 4> c{};
    if (!corners(c))
        return undefined;
    if (is2d())
        return halves(c).total;
    if (alongX(c))
        return 0.0;
    return undefined;
}

geometry::Point Quadrilateral::centroid() const
{
    std::array<const geometry::Point*, 4> c{};
    if (!corners(c) || (!is2d() && !alongX(c)))
        return geometry::Point(undefined, undefined, undefined);
    const geometry::Point g1 = triangleCentroid(*c[0], *c[1], *c[2]);
    const geometry::Point g2 = triangleCentroid(*c[0], *c[2], *c[3]);
    const Halves h = halves(c);
    const double sum = h.a1 + h.a2;
    // Weights the two centroids by signed area. Parts of 1 and 3 give t = 0.75; -4 and 8 give t =
    // 2, a point beyond g2, as a concave shape may need. A zero sum would divide by zero, so the
    // middle is taken.
    const double t = (h.a1 == h.a2 || sum == 0.0) ? 0.5 : h.a2 / sum;
    return g1 + (g2 - g1) * t;
}

// Needs two opposite sides to shrink to points; a single short side leaves a triangle.
bool Quadrilateral::collapsesToLine() const
{
    std::array<const geometry::Point*, 4> c{};
    if (!corners(c))
        return false;
    return (near(*c[0], *c[1]) && near(*c[2], *c[3])) || (near(*c[1], *c[2]) && near(*c[3], *c[0]));
}

void Quadrilateral::update()
{
    if (kernelHooks().isReadingFile() || kernelHooks().isInitialisingAfterRead())
        return;
    Shape::update();
}

// ---- ownership

void Quadrilateral::releaseStrayChildren()
{
    // Strays are collected first, because removing them inside the loop would disturb the
    // iteration, and leave the list before they may be deleted.
    XmlIOList& children = level_.xmlChildren();
    std::vector<Shape*> strays;
    for (XmlIO* child : children) {
        auto* shape = dynamic_cast<Shape*>(child);
        if (shape && std::find(points().begin(), points().end(), shape) == points().end())
            strays.push_back(shape);
    }
    for (Shape* stray : strays) {
        children.removeAll(stray);
        stray->removeObserverShape(this);
        stray->deleteIfUnreferenced();
    }
}

// Goes through the corners remembered before a read or override. If A, B, C, D became A, B, C, E,
// then D leaves the children, is no longer observed and goes if unused. E is not added to the
// children here. Clearing the memory makes a second call do nothing.
void Quadrilateral::settleReplacedCorners()
{
    XmlIOList& children = level_.xmlChildren();
    for (Point* corner : cornersBeforeRead_) {
        if (!corner)
            continue;
        if (std::find(points().begin(), points().end(), corner) != points().end()) {
            if (!children.contains(corner))
                children.append(corner);
            continue;
        }
        children.removeAll(corner);
        corner->removeObserverShape(this);
        corner->deleteIfUnreferenced();
    }
    cornersBeforeRead_.clear();
}

// Does nothing while the object is held or observed. For corners A, B, A, C the third entry is set
// to null before the facet runs, so that A gets one request.
void Quadrilateral::deleteObject()
{
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    releaseStrayChildren();
    // The corners may be gone after the facet asked them to delete themselves.
    level_.xmlChildren().clear();
    // A point a file named for two corners is asked once.
    for (int i = 1; i < static_cast<int>(points().size()); ++i)
        if (std::find(points().begin(), points().begin() + i, points()[i]) != points().begin() + i)
            setVertexEntry(i, nullptr);
    Facet::deleteObject();
}

// ---- Object and interfaces

void Quadrilateral::print(QTextStream& stream) const
{
    Facet::print(stream);
    stream << className() << "\n";
}

bool Quadrilateral::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    const QDomElement element = level_.read(start, classAttributes().xml);
    if (element.isNull())
        return false;
    const bool result = Facet::readXml(element.firstChildElement(), true);
    // Taken before readAttributes() resolves the corner attributes; afterwards the former corners
    // could no longer be found for settling.
    cornersBeforeRead_ = points();
    level_.readChildren(element);
    return result;
}

bool Quadrilateral::readAttributes()
{
    const bool result = level_.readAttributes<Facet>(*this);
    settleReplacedCorners();
    // Registers again because the corners may now be different points.
    addObserver();
    return result;
}

void Quadrilateral::applyPropertyOverrides()
{
    // An override that names another corner point moves the registration too.
    cornersBeforeRead_ = points();
    level_.applyOverrides(*this, classAttributes().xml);
    settleReplacedCorners();
    addObserver();
    // Runs after the corners are settled, so the base class and the children work with the final
    // points.
    Facet::applyPropertyOverrides();
    level_.applyPropertyOverridesOfChildren();
}

bool Quadrilateral::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Quadrilateral::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
