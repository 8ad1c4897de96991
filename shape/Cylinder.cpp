/*
 * Gives a cylinder solid its editor and file attributes, its measures, its movement and its
 * lifetime around a centre point held through centre_. Reading fills the attributes declared here,
 * then checks the two measures and registers the cylinder with its centre. Both boundingBox() and
 * transform() accept a missing centre. Deletion goes through deleteObject(), which refuses while
 * the cylinder is held or observed.
 */
#include "shape/Cylinder.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/BoundingBox.h"
#include "clfbase/Numeric.h"
#include "kernelObj/ElementTags.h"
#include "shape/Point.h"

#include <QTextStream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Cylinder, Solid)
CLF_DEFINE_LEVEL_WRITE(Cylinder, Solid)
CLF_DEFINE_SHAPE_LEVEL_READ(Cylinder, Solid)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Cylinder, Solid)

namespace {
} // namespace

Cylinder::Cylinder() = default;

Cylinder::Cylinder(PrototypeTag tag) : Solid(tag) {}

Cylinder::~Cylinder()
{
    centre_.release();
}

void Cylinder::declareAttributes()
{
    // The cylinder's editor texts stand as they are, untranslated.
    AttributeSets& sets = classRecord().attributes;
    sets.pe.append(new PEAttribute<Cylinder, double>(&Cylinder::radius, &Cylinder::setRadius,
                                                     QStringLiteral("The radius"), QStringLiteral("The radius"),
                                                     QStringLiteral("The radius of this Cylinder")));
    sets.pe.append(new PEAttribute<Cylinder, double>(&Cylinder::height, &Cylinder::setHeight,
                                                     QStringLiteral("The height"), QStringLiteral("The height"),
                                                     QStringLiteral("The height of this Cylinder")));
    // The editor only shows the centre; the file attribute "cent" below has a setter as well, so
    // reading can assign it.
    auto* centre = new PEAttributePointerReadOnly<Cylinder, Point>(
        &Cylinder::centre, QStringLiteral("The centroid"), QStringLiteral("The centroid of this Cylinder"), QString());
    centre->setShowAsItem(true);
    sets.pe.append(centre);
    sets.xml.append(
        new XmlAttribute<Cylinder, double>(&Cylinder::radius, &Cylinder::setRadius, QStringLiteral("rad")));
    sets.xml.append(
        new XmlAttribute<Cylinder, double>(&Cylinder::height, &Cylinder::setHeight, QStringLiteral("hght")));
    sets.xml.append(
        new XmlAttributePointer<Cylinder, Point>(&Cylinder::centre, &Cylinder::setCentre, QStringLiteral("cent")));
}

bool Cylinder::isMeasured() const
{
    return centre() && isDrawableMeasure(radius_) && isDrawableMeasure(height_);
}

double Cylinder::volume() const
{
    return radius_ * radius_ * pi * height_;
}

BoundingBox Cylinder::boundingBox() const
{
    return isMeasured() ? centre_.cube(radius_) : BoundingBox();
}

geometry::Point Cylinder::centroid() const
{
    return centre_.centroid();
}

// The radius takes the mean of the three scales and the height takes sz alone: with scales 1, 1
// and 4, a radius of 3 becomes 6 and a height of 5 becomes 20. Rotation reaches only the centre,
// since the cylinder keeps no axis direction.
void Cylinder::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                         double rz)
{
    radius_ *= (sx + sy + sz) / 3.0;
    height_ *= sz;
    if (Point* c = centre())
        c->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    Shape::update();
}

std::vector<Shape*> Cylinder::observedShapes() const
{
    return centre_.observed();
}

void Cylinder::deleteObject()
{
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    // The centre is handled only after the holder has let go of the cylinder and before the base
    // class finishes the deletion.
    centre_.deleteWithOwner();
    Shape::deleteObject();
}

void Cylinder::print(QTextStream& stream) const
{
    Solid::print(stream);
    stream << className() << "\n";
}

bool Cylinder::readAttributes()
{
    const bool result = level_.readAttributes<Solid>(*this);
    // A bad measure is recorded with the texts as they were read, not the converted numbers. It
    // does not change the result, and the values stay in place; isMeasured() later keeps such a
    // cylinder out of the box.
    if (!isDrawableMeasure(radius_) || !isDrawableMeasure(height_))
        recordDamagedElement(DamagedElement::UndefinedMeasure,
                             classTag()
                                 + QStringLiteral(" rad=\"%1\" hght=\"%2\"")
                                       .arg(level_.texts().value(QStringLiteral("rad")),
                                            level_.texts().value(QStringLiteral("hght"))));
    addObserver();
    return result;
}

bool Cylinder::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Cylinder::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

// The box's cylinder form, beside the shape it reads (the box is in clfbase).
void BoundingBox::extend(const Cylinder& cylinder)
{
    // Without a centre the box stays as it was.
    if (const Point* c = cylinder.centre())
        extendByBall(c->x(), c->y(), c->z(), cylinder.radius());
}

} // namespace clf
