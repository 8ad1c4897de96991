/*
 * Measures a facet through its first three vertices and supplies the attribute, print and
 * persistence hooks of a model class. The measures fetch the corners afresh through corners() on
 * each call, so they hold no result that goes stale when a vertex is replaced. Writing and reading
 * reach the children through level_.
 */
#include "shape/Triangle.h"

#include "att/PEAttributePointer.h"
#include "shape/Point.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Triangle, Facet)
CLF_DEFINE_LEVEL_WRITE(Triangle, Facet)
CLF_DEFINE_SHAPE_LEVEL_READ(Triangle, Facet)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(Triangle, Facet)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Triangle, Facet)

namespace {
const QString triangleClassName = QStringLiteral("clf::Triangle");

QString tr(const char* text)
{
    return QCoreApplication::translate("clf::Triangle", text);
}
} // namespace

Triangle::Triangle()
{
    for (int i = 0; i < 3; ++i) {
        addPoint(nullptr);
        addLine(nullptr);
    }
}

// Unlike the default constructor, this one adds no empty vertex or edge entries itself.
Triangle::Triangle(PrototypeTag tag) : Facet(tag) {}

Triangle::~Triangle() = default;

void Triangle::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    const char* labels[3] = {"1st Point", "2nd Point", "3rd Point"};
    const char* helps[3] = {"The first point of this Triangle", "The second point of this Triangle",
                            "The third point of this Triangle"};
    // The index is captured by value, so each attribute keeps its own vertex number after the loop
    // has ended.
    for (int i = 0; i < 3; ++i)
        sets.pe.append(new PEAttributePointerReadOnly<Triangle, Point>(
            [i](Triangle& triangle) { return triangle.point(i); }, tr(labels[i]), tr(labels[i]), tr(helps[i])));
}

// All three outputs are assigned even on failure, so some may be null; callers must test the
// result before using them.
bool Triangle::corners(const geometry::Point*& a, const geometry::Point*& b, const geometry::Point*& c) const
{
    a = point(0);
    b = point(1);
    c = point(2);
    return a && b && c;
}

geometry::Point& Triangle::centroid(geometry::Point& out) const
{
    const geometry::Point* a = nullptr;
    const geometry::Point* b = nullptr;
    const geometry::Point* c = nullptr;
    // 1e30 in each coordinate marks the centroid as undefined.
    if (!corners(a, b, c))
        out.setCoordinates(1e30, 1e30, 1e30);
    else
        out.setCoordinates((a->x() + b->x() + c->x()) / 3.0, (a->y() + b->y() + c->y()) / 3.0,
                           (a->z() + b->z() + c->z()) / 3.0);
    return out;
}

geometry::Point Triangle::centroid() const
{
    geometry::Point out;
    centroid(out);
    return out;
}

double Triangle::area() const
{
    const geometry::Point* v0 = nullptr;
    const geometry::Point* v1 = nullptr;
    const geometry::Point* v2 = nullptr;
    if (!corners(v0, v1, v2))
        return 0.0;
    // Heron's formula on the side lengths, which works for any orientation in space: sides 3, 4, 5
    // give s = 6 and sqrt(6 * 3 * 2 * 1) = 6.
    const double a = v0->distance(*v1);
    const double b = v0->distance(*v2);
    const double c = v1->distance(*v2);
    const double s = (a + b + c) * 0.5;
    return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

double Triangle::distanceToPlane(const geometry::Point& p) const
{
    const geometry::Point* v0 = nullptr;
    const geometry::Point* v1 = nullptr;
    const geometry::Point* v2 = nullptr;
    if (!corners(v0, v1, v2))
        return 0.0;
    // The distance is signed: positive on the side from which vertices 0, 1, 2 run
    // counter-clockwise, so swapping two vertices flips it.
    const geometry::Vector n = geometry::Vector::cross(*v0 - *v2, *v1 - *v2);
    return n.dot(p - *v2) / n.length();
}

double Triangle::distanceToPlane(const Point& p) const
{
    // The cast picks the geometric overload; without it the call would resolve to this method
    // again and recurse without end.
    return distanceToPlane(static_cast<const geometry::Point&>(p));
}

void Triangle::print(QTextStream& stream) const
{
    Facet::print(stream);
    stream << triangleClassName << "\n";
}

bool Triangle::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Triangle::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
