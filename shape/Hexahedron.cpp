/*
 * Models a solid with eight corner points, tests whether a point lies inside it and fills it with
 * grid nodes. The corners are separate shapes held in corners_ and watched through observer lists,
 * so their coordinates are read afresh at each query. The XML child list is a second view of them,
 * holding those without a parent; syncChildren() rebuilds it before writing and after reading.
 * Slots may be null or repeat a point, so transform and deletion work on distinctCorners(). A
 * corner is released only after this solid has left its observer list.
 */
#include "shape/Hexahedron.h"

#include "att/XmlAttrib.h"
#include "shape/NodeList.h"
#include "shape/Point.h"

#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Hexahedron, Solid)
CLF_DEFINE_SHAPE_LEVEL_READ(Hexahedron, Solid)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Hexahedron, Solid)

namespace {
constexpr double undefined = 1e30;
// How far inside every face a point must lie to count as internal.
constexpr double insideMargin = 0.001;

// Signs of x, y, z of each corner about the centre.
constexpr int cornerSigns[8][3] = {{1, 1, -1}, {1, 1, 1},   {-1, 1, 1},  {-1, 1, -1},
                                   {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}};
// Each face as (origin, towards, third): the normal of (S - B) x (T - B) points out.
constexpr int faces[6][3] = {{6, 5, 1}, {5, 4, 0}, {4, 7, 3}, {7, 6, 2}, {2, 1, 0}, {7, 4, 5}};

// Heron's formula; a radicand rounded below 0 (collinear corners) counts as 0.
double heron(const geometry::Point& p, const geometry::Point& q, const geometry::Point& r)
{
    const double a = p.distance(q);
    const double b = p.distance(r);
    const double c = q.distance(r);
    const double s = (a + b + c) * 0.5;
    // For sides 3, 4 and 5, s is 6 and the radicand 6 * 3 * 2 * 1 = 36, giving an area of 6.
    // Without the clamp, sqrt could return NaN and spoil the centroid.
    return std::sqrt(std::max(0.0, s * (s - a) * (s - b) * (s - c)));
}

geometry::Point mean(const geometry::Point& p, const geometry::Point& q, const geometry::Point& r)
{
    return geometry::Point((p.x() + q.x() + r.x()) / 3.0, (p.y() + q.y() + r.y()) / 3.0,
                           (p.z() + q.z() + r.z()) / 3.0);
}

// The face (a, b, c, d) split along a–c, its triangles' centroids weighted by area.
geometry::Point faceCentroid(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c,
                             const geometry::Point& d)
{
    const geometry::Point g1 = mean(a, b, c);
    const geometry::Point g2 = mean(a, d, c);
    const double a1 = heron(a, b, c);
    const double a2 = heron(a, d, c);
    // Weight of the second triangle: areas 3 and 1 give 0.25, a quarter of the way from g1 to g2.
    // With both areas 0 the midpoint is taken, which avoids 0 / 0.
    const double t = a1 + a2 == 0.0 ? 0.5 : a2 / (a1 + a2);
    return g1 + (g2 - g1) * t;
}

// The floor of extent / step as a count, or -1 when there is none to make.
int gridCount(double extent, double step)
{
    // The isfinite tests also stop NaN, which step <= 0.0 alone would let through because
    // comparisons with NaN are false.
    if (!std::isfinite(step) || step <= 0.0 || !std::isfinite(extent))
        return -1;
    const double count = std::floor(extent / step);
    // The range check must come before the cast, because converting a double outside the int range
    // is undefined. Extent 1 with step 0.25 gives 4; with step 1e-12 the count is about 1e12, so
    // the result is -1.
    if (!std::isfinite(count) || count < 0.0 || count > static_cast<double>(INT_MAX))
        return -1;
    return static_cast<int>(count);
}
} // namespace

Hexahedron::Hexahedron()
{
    for (Point*& corner : corners_)
        corner = new Point(0.0, 0.0, 0.0);
    // Needs the points made above, as setBox() skips null slots.
    setBox(0.0, 0.0, 0.0, 1.0, 1.0, 1.0);
    syncChildren();
    addObserver();
}

// Leaves every slot null, which is one reason the methods below test corners before using them.
Hexahedron::Hexahedron(PrototypeTag tag) : Solid(tag) {}

Hexahedron::~Hexahedron()
{
    const std::vector<Shape*> used = leaveObserved(&level_.xmlChildren());
    // The slots are emptied before the releases, so no pointer to a deleted corner remains here.
    corners_.fill(nullptr);
    for (Shape* shape : used)
        shape->deleteIfUnreferenced();
}

void Hexahedron::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    // Registers p0 to p7, each bound to its slot by a copy of i. Values are set through
    // setCorner(), so a point read from a file gets the same observer handling as any other
    // replacement.
    for (int i = 0; i < 8; ++i)
        sets.xml.append(new XmlAttributePointer<Hexahedron, Point>(
            [i](Hexahedron& h) { return h.corner(i); }, [i](Hexahedron& h, Point* p) { h.setCorner(i, p); },
            QStringLiteral("p%1").arg(i)));
}

// ---- corners

Point* Hexahedron::corner(int index) const
{
    return index >= 0 && index < 8 ? corners_[index] : nullptr;
}

// Null is accepted and empties the slot. The new point is not added to the child list here;
// syncChildren() does that before the next write.
void Hexahedron::setCorner(int index, Point* point)
{
    if (index < 0 || index >= 8 || corners_[index] == point)
        return;
    Point* old = corners_[index];
    corners_[index] = point;
    if (point)
        point->addObserverShape(this);
    // The old point is dropped only when no other slot holds it: with one point in slots 2 and 3,
    // replacing slot 2 keeps it observed. It leaves the child list first, so that list cannot keep
    // a pointer to a deleted shape.
    if (old && std::find(corners_.begin(), corners_.end(), old) == corners_.end()) {
        level_.xmlChildren().removeAll(old);
        old->removeObserverShape(this);
        old->deleteIfUnreferenced();
    }
}

void Hexahedron::setBox(const double& cx, const double& cy, const double& cz, const double& lx, const double& ly,
                        const double& lz)
{
    // A unit box about the origin puts corner 0 at (0.5, 0.5, -0.5). Existing points are moved,
    // not replaced, so other shapes sharing them are affected too.
    for (int i = 0; i < 8; ++i)
        if (corners_[i])
            corners_[i]->setCoordinates(cx + cornerSigns[i][0] * lx / 2, cy + cornerSigns[i][1] * ly / 2,
                                        cz + cornerSigns[i][2] * lz / 2);
}

std::vector<Point*> Hexahedron::distinctCorners() const
{
    std::vector<Point*> list;
    for (Point* corner : corners_)
        if (corner && std::find(list.begin(), list.end(), corner) == list.end())
            list.push_back(corner);
    return list;
}

// When this returns false, out is only partly filled and must not be used.
bool Hexahedron::cornerPoints(std::array<const geometry::Point*, 8>& out) const
{
    for (int i = 0; i < 8; ++i) {
        out[i] = corners_[i];
        if (!out[i])
            return false;
    }
    return true;
}

std::vector<Shape*> Hexahedron::observedShapes() const
{
    const std::vector<Point*> list = distinctCorners();
    return std::vector<Shape*>(list.begin(), list.end());
}

void Hexahedron::syncChildren()
{
    XmlIOList& children = level_.xmlChildren();
    // Strays are child shapes that hold no slot. They are gathered before the list is cleared and
    // released after it is rebuilt, so the list does not point at a deleted shape.
    std::vector<Shape*> strays;
    for (XmlIO* child : children) {
        auto* shape = dynamic_cast<Shape*>(child);
        if (shape && std::find(corners_.begin(), corners_.end(), shape) == corners_.end())
            strays.push_back(shape);
    }
    children.clear();
    for (Point* corner : distinctCorners())
        if (!corner->parent())
            children.append(corner);
    for (Shape* stray : strays) {
        stray->removeObserverShape(this);
        stray->deleteIfUnreferenced();
    }
}

void Hexahedron::addObserver()
{
    for (Point* corner : corners_)
        if (corner)
            corner->addObserverShape(this);
}

void Hexahedron::eraseObserver()
{
    for (Point* corner : corners_)
        if (corner)
            corner->removeObserverShape(this);
}

// ---- geometry

BoundingBox Hexahedron::boundingBox() const
{
    BoundingBox box;
    for (Point* corner : corners_)
        if (corner)
            box.extend(geometry::Point(corner->x(), corner->y(), corner->z()));
    return box;
}

geometry::Point Hexahedron::centroid() const
{
    std::array<const geometry::Point*, 8> p{};
    if (!cornerPoints(p))
        return geometry::Point(undefined, undefined, undefined);
    // The corners of each group must run around their face in order, as they do in cornerSigns,
    // because faceCentroid() splits along the diagonal from its first to its third argument.
    const geometry::Point top = faceCentroid(*p[0], *p[1], *p[2], *p[3]);
    const geometry::Point bottom = faceCentroid(*p[4], *p[5], *p[6], *p[7]);
    return top + (bottom - top) / 2.0;
}

bool Hexahedron::isInternal(const geometry::Point& point) const
{
    std::array<const geometry::Point*, 8> p{};
    if (!cornerPoints(p))
        return false;
    // Each plane passes through three corners of its face and ignores the fourth, so the test
    // suits a convex solid with flat faces. Corner order matters: a normal turned inwards reverses
    // the test for that face.
    for (const auto& face : faces) {
        const geometry::Point& origin = *p[face[0]];
        const geometry::Vector normal =
            geometry::Vector::cross(*p[face[1]] - origin, *p[face[2]] - origin);
        const double length = normal.length();
        // Written as a negation so that a NaN length is refused too. If the three corners are
        // collinear there is no normal, and no point counts as internal.
        if (!(length > 0.0))
            return false;
        // This is the signed distance to the plane, negative inside. For the unit cube's +z face
        // at 0.5, z = 0.4 gives -0.1 and passes, while z = 0.4995 gives -0.0005 and fails.
        if ((point - origin).dot(normal) / length > -insideMargin)
            return false;
    }
    return true;
}

void Hexahedron::createInternalPoints(NodeList& nodes, const geometry::Vector& spacing, bool)
{
    const BoundingBox box = boundingBox();
    if (!box.isValid())
        return;
    const int nx = gridCount(box.maxX() - box.minX(), spacing.x());
    const int ny = gridCount(box.maxY() - box.minY(), spacing.y());
    const int nz = gridCount(box.maxZ() - box.minZ(), spacing.z());
    if (nx < 0 || ny < 0 || nz < 0)
        return;
    // Running from 1 to below the count leaves out the box's own faces. The unit cube with spacing
    // 0.25 has counts of 4, so 3 positions per axis and 27 nodes, the first at (-0.25, 0.25,
    // 0.25).
    for (int j = 1; j < ny; ++j)
        for (int i = 1; i < nx; ++i)
            for (int k = 1; k < nz; ++k) {
                const geometry::Point q(box.minX() + i * spacing.x(), box.maxY() - j * spacing.y(),
                                        box.maxZ() - k * spacing.z());
                if (isInternal(q))
                    nodes.addNodeAt(q.x(), q.y(), q.z(), false);
            }
}

void Hexahedron::createAllInternalPoints(NodeList& nodes, const geometry::Vector& spacing)
{
    createInternalPoints(nodes, spacing, false);
    for (Point* corner : corners_)
        if (corner)
            corner->createInternalPoints(nodes, spacing, false);
}

void Hexahedron::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                           double rz)
{
    // A point filling two slots must move once; looping over corners_ would transform it twice.
    for (Point* corner : distinctCorners())
        corner->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    Shape::update();
}

// ---- Object and interfaces

void Hexahedron::deleteObject()
{
    // Refused with nothing changed while the solid is held or observed.
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    eraseObserver();
    // Copied before the slots are cleared, since the deletions still need the pointers. The
    // observer entries are already gone, so this solid no longer counts as a user of its corners.
    const std::vector<Point*> corners = distinctCorners();
    corners_.fill(nullptr);
    level_.xmlChildren().clear();
    for (Point* corner : corners)
        corner->deleteObject();
    Shape::deleteObject();
}

void Hexahedron::print(QTextStream& stream) const
{
    Solid::print(stream);
    stream << className() << "\n";
}

QDomElement Hexahedron::writeXml(QDomDocument& document, QDomElement element, bool)
{
    // Corners may have joined or left a part since the last call, so the list is rebuilt just
    // before it is written.
    syncChildren();
    return level_.writeXml<Solid>(*this, document, element);
}

bool Hexahedron::readAttributes()
{
    const bool result = level_.readAttributes<Solid>(*this);
    // The attributes may have put other points in the slots, so unused children are released
    // before the corners are observed. The result is that of the attribute level alone.
    syncChildren();
    addObserver();
    return result;
}

bool Hexahedron::prepareWriteAll()
{
    prepareWrite();
    // Must precede the children's preparation, which would otherwise run over an outdated list.
    syncChildren();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Hexahedron::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
