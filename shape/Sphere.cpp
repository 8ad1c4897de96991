/*
 * Implements a solid made of a shared centre and a radius: its file and editor attributes, its
 * measures, and its classification of points and segments. Observing and releasing the centre goes
 * through the SolidCentre member, while the radius is stored unchecked. The geometric queries
 * therefore ask isMeasured() first and fall back to an empty box or -1. Reading sets the
 * attributes, records a bad radius as damage and then registers with the centre.
 */
#include "shape/Sphere.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "kernelObj/ElementTags.h"
#include "shape/Point.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cmath>

namespace clf {

// The macro for reading attributes is absent here because readAttributes() is written out below.
CLF_DEFINE_OBJECT_CLASS(Sphere, Solid)
CLF_DEFINE_LEVEL_WRITE(Sphere, Solid)
CLF_DEFINE_SHAPE_LEVEL_READ(Sphere, Solid)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Sphere, Solid)

namespace {
// A bit far above the small codes 1 to 3, so it can be added without disturbing them.
constexpr int touching = 2048;

QString tr(const char* text)
{
    return QCoreApplication::translate("clf::Sphere", text);
}
} // namespace

Sphere::Sphere() = default;

Sphere::Sphere(PrototypeTag tag) : Solid(tag) {}

Sphere::~Sphere()
{
    // SolidCentre has no destructor of its own that leaves the observer list, so the sphere must
    // do it here while it is still a valid observer.
    centre_.release();
}

void Sphere::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new XmlAttribute<Sphere, double>(&Sphere::radius, &Sphere::setRadius, QStringLiteral("rad")));
    sets.xml.append(
        new XmlAttributePointer<Sphere, Point>(&Sphere::centre, &Sphere::setCentre, QStringLiteral("cent")));
    sets.pe.append(new PEAttribute<Sphere, double>(&Sphere::radius, &Sphere::setRadius, tr("The radius"),
                                                   tr("The radius"), tr("The radius of this sphere.")));
    auto* centre = new PEAttributePointerReadOnly<Sphere, Point>(&Sphere::centre, tr("The centroid"),
                                                                 tr("The centroid of this Sphere"), QString());
    centre->setShowAsItem(true);
    sets.pe.append(centre);
}

bool Sphere::isMeasured() const
{
    return centre() && isDrawableMeasure(radius_);
}

double Sphere::volume() const
{
    // Needs no centre: radius 3 gives 27 * 4 * pi / 3 = 36 pi.
    return std::pow(radius_, 3.0) * 4.0 * pi / 3.0;
}

BoundingBox Sphere::boundingBox() const
{
    return isMeasured() ? centre_.cube(radius_) : BoundingBox();
}

geometry::Point Sphere::centroid() const
{
    return centre_.centroid();
}

int Sphere::positionToPoint(const double& x, const double& y, const double& z) const
{
    if (!isMeasured())
        return -1;
    const double d = centre()->distance(x, y, z);
    int code = 0;
    // The three tests overlap on the surface: there all hold and give 4 + 2 + 1 = 7. Clearly
    // outside only the second holds (2), clearly inside only the third (1).
    if (compareWithTolerance(d, "==", radius_))
        code += 4;
    if (compareWithTolerance(d, ">=", radius_))
        code += 2;
    if (compareWithTolerance(d, "<=", radius_))
        code += 1;
    return code;
}

int Sphere::positionToSegment(const geometry::Point* a, const geometry::Point* b) const
{
    if (!isMeasured() || !a || !b)
        return -1;
    const geometry::Point c(centre()->x(), centre()->y(), centre()->z());
    const geometry::Point pa(a->x(), a->y(), a->z());
    const geometry::Point pb(b->x(), b->y(), b->z());
    const geometry::Vector ab = pb - pa;
    const double leading = ab.dot(ab);
    const bool oneEnd = leading == 0.0;
    // Coinciding ends give no direction for a line, so the distance to the point itself is taken.
    const double d = oneEnd ? c.distance(pa) : c.distanceToLine(pa, pb);
    const double r = radius_;
    int code = 0;
    if (compareWithTolerance(d, "==", r))
        code += touching;
    if (compareWithTolerance(d, ">", r))
        code += 1;
    // The whole line passes outside the sphere; the code is the 1 added just above.
    if (!compareWithTolerance(d, "<=", r))
        return code;
    // A segment with coinciding ends pierces nothing.
    if (!oneEnd) {
        const geometry::Vector ac = pa - c;
        const double linear = 2.0 * ab.dot(ac);
        // With ab and pa - c, the points pa + t * ab on the sphere solve leading * t² + linear * t
        // + constant = 0, where constant is |pa - c|² - r². For radius 1 about the origin and ends
        // (-2, 0, 0) and (2, 0, 0) the coefficients are 16, -16 and 3, so t is 0.25 and 0.75.
        const double constant = c.x() * c.x() + c.y() * c.y() + c.z() * c.z() + pa.x() * pa.x()
            + pa.y() * pa.y() + pa.z() * pa.z() - 2.0 * (c.x() * pa.x() + c.y() * pa.y() + c.z() * pa.z()) - r * r;
        const double discriminant = linear * linear - 4.0 * leading * constant;
        if (discriminant >= 0.0) {
            const double s = std::sqrt(discriminant);
            const double t1 = (-linear - s) * 0.5 / leading;
            const double t2 = (s - linear) * 0.5 / leading;
            const bool zero1 = compareWithTolerance(t1, "==", 0.0);
            const bool zero2 = compareWithTolerance(t2, "==", 0.0);
            const bool one1 = compareWithTolerance(t1, "==", 1.0);
            const bool one2 = compareWithTolerance(t2, "==", 1.0);
            // The segment is a chord: both of its ends lie on the surface.
            if ((zero1 && one2) || (one1 && zero2))
                code += 2;
            const geometry::Point p1 = pa + ab * t1;
            const geometry::Point p2 = pa + ab * t2;
            // An angle of pi between the directions to both ends means that the crossing lies
            // between them. In the example above p1 is (-1, 0, 0), and the result is 2 + 1 = 3.
            if (compareWithTolerance(p1.angleAt(pa, pb), "==", pi) || compareWithTolerance(p2.angleAt(pa, pb), "==", pi))
                code += 2;
        }
    }
    return code + 1;
}

void Sphere::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                       double rz)
{
    // A sphere stays a sphere under uneven scaling: scales 1, 2 and 3 double the radius. The
    // centre is moved itself, not a copy, so other shapes that share it follow.
    radius_ *= (sx + sy + sz) / 3.0;
    if (Point* c = centre())
        c->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    Shape::update();
}

std::vector<Shape*> Sphere::observedShapes() const
{
    return centre_.observed();
}

void Sphere::deleteObject()
{
    // Refuses silently while something holds or observes the sphere. Afterwards the order matters:
    // leave the parent, give up the centre, and call the base last, since the sphere may be gone
    // after it.
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    centre_.deleteWithOwner();
    Shape::deleteObject();
}

void Sphere::print(QTextStream& stream) const
{
    Solid::print(stream);
    stream << className() << "\n";
}

bool Sphere::readAttributes()
{
    const bool result = level_.readAttributes<Solid>(*this);
    // The check must follow the reading, which sets radius_. The record quotes the text as it
    // stood in the file, and the result of the reading is not changed by it.
    if (!isDrawableMeasure(radius_))
        recordDamagedElement(DamagedElement::UndefinedMeasure,
                             classTag() + QStringLiteral(" rad=\"%1\"").arg(level_.texts().value(QStringLiteral("rad"))));
    addObserver();
    return result;
}

bool Sphere::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Sphere::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

// The box's sphere form, beside the shape it reads (the box is in clfbase).
void BoundingBox::extend(const Sphere& sphere)
{
    // Without a centre the box stays as it was.
    if (const Point* c = sphere.centre())
        extendByBall(c->x(), c->y(), c->z(), sphere.radius());
}

} // namespace clf
