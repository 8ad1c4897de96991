/*
 * Describes a plane disc by a centre point and a radius, and computes area, box and inside test
 * afresh from these two values on each call. The circle is registered as an observer at its
 * centre; setCentre, deleteObject and the destructor keep that registration in step with centre_.
 * A file supplies the centre through setCentreFromFile, which ignores null, while
 * setCentre(nullptr) really removes the centre.
 */
#include "shape/Circle.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "clfbase/Numeric.h"
#include "shape/Point.h"

#include <QTextStream>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Circle, ::clf::Facet)
CLF_DEFINE_LEVEL_WRITE(Circle, ::clf::Facet)
CLF_DEFINE_SHAPE_LEVEL_READ(Circle, ::clf::Facet)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(Circle, ::clf::Facet)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Circle, ::clf::Facet)

namespace {
} // namespace

Circle::Circle() = default;

Circle::Circle(PrototypeTag tag) : Facet(tag) {}

Circle::~Circle()
{
    // No observer entry outlives the circle; a centre of its part stays.
    Point* centre = centre_;
    // Cleared before the calls on the point, so that code they reach finds a circle without centre
    // and not one halfway through its release.
    centre_ = nullptr;
    if (centre) {
        centre->removeObserverShape(this);
        centre->deleteIfUnreferenced();
    }
}

void Circle::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new XmlAttribute<Circle, double>(&Circle::radius, &Circle::setRadius, QStringLiteral("rad")));
    sets.xml.append(
        new XmlAttributePointer<Circle, Point>(&Circle::centre, &Circle::setCentreFromFile, QStringLiteral("cent")));
    // The facet's thickness values, once more on the circle's own element.
    auto* thk = new XmlAttribute<Circle, Variant>(&Facet::thickness, &Facet::setThickness, QStringLiteral("thk"));
    thk->setDefaultGetter(&Facet::defaultThk);
    sets.xml.append(thk);
    auto* thkF = new XmlAttribute<Circle, double>(&Facet::thicknessFactor, &Facet::setThicknessFactor,
                                                  QStringLiteral("thkF"));
    thkF->setDefaultGetter(&Facet::defaultThkF);
    sets.xml.append(thkF);
    sets.pe.append(new PEAttribute<Circle, double>(&Circle::radius, &Circle::setRadius, QStringLiteral("The radius"),
                                                   QString(), QStringLiteral("The radius of this Circle")));
    auto* centre = new PEAttributePointerReadOnly<Circle, Point>(&Circle::centre, QStringLiteral("The centroid"),
                                                                 QString(), QString());
    centre->setLabel(QStringLiteral("The centroid of this Circle"));
    sets.pe.append(centre);
}

void Circle::setCentre(Point* point)
{
    // Setting the same point again skips the removal, so the observation is not interrupted;
    // addObserver merely confirms it.
    if (point == centre_) {
        addObserver();
        return;
    }
    // eraseObserver works on centre_, so it has to run before the assignment. In the other order
    // the new point would be addressed and the old one would keep this circle as an observer.
    eraseObserver();
    centre_ = point;
    addObserver();
}

void Circle::setCentreFromFile(Point* point)
{
    // A key naming nothing, or no point, leaves the circle without centre.
    if (point)
        setCentre(point);
}

double Circle::area() const
{
    return pi * radius_ * radius_;
}

BoundingBox Circle::boundingBox() const
{
    BoundingBox box;
    if (!centre_)
        return box;
    // Two opposite corners suffice. A centre at (5, 3) with radius 2 gives the box from (3, 1) to
    // (7, 5); z comes from the centre alone, so the box is flat.
    box.extend(geometry::Point(centre_->x() - radius_, centre_->y() - radius_, centre_->z()));
    box.extend(geometry::Point(centre_->x() + radius_, centre_->y() + radius_, centre_->z()));
    return box;
}

geometry::Point Circle::centroid() const
{
    if (!centre_)
        return geometry::Point(1e30, 1e30, 1e30);
    return geometry::Point(centre_->x(), centre_->y(), centre_->z());
}

bool Circle::isInternal(const geometry::Point& point) const
{
    if (!centre_)
        return false;
    // The cast selects the subtraction of plain coordinates. The difference includes z, so a point
    // straight above the centre counts as inside only while its height is below the radius.
    const double d = (point - *static_cast<const geometry::Point*>(centre_)).length();
    return compareWithTolerance(d, "<", radius_);
}

std::vector<Shape*> Circle::observedShapes() const
{
    if (!centre_)
        return {};
    return {centre_};
}

void Circle::addObserver()
{
    if (centre_)
        centre_->addObserverShape(this);
}

void Circle::eraseObserver()
{
    if (centre_)
        centre_->removeObserverShape(this);
}

void Circle::deleteObject()
{
    // A circle that is still held or observed is left untouched, with its centre and parent as
    // they were.
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    // Must come while centre_ is still set, because eraseObserver reads it. The local copy then
    // carries the point to its own deleteObject after the member has been cleared.
    eraseObserver();
    Point* centre = centre_;
    centre_ = nullptr;
    if (centre)
        centre->deleteObject();
    Shape::deleteObject();
}

void Circle::print(QTextStream& stream) const
{
    Facet::print(stream);
    stream << className() << "\n";
}

bool Circle::prepareWriteAll()
{
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void Circle::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
