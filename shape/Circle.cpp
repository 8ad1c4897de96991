#include "shape/Circle.h"

#include "att/PEAttrib.h"
#include "att/PEAttributePointer.h"
#include "att/XmlAttrib.h"
#include "kernelObj/AttributeRename.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Numeric.h"
#include "kernelObj/Prototype.h"
#include "shape/Point.h"

#include <QTextStream>

#include <algorithm>
#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Circle, ::clf::Facet)

namespace {
const QString circleClassName = QStringLiteral("clf::Circle");
constexpr double pi = 3.141592653589793;
} // namespace

Circle::Circle() = default;

Circle::Circle(PrototypeTag tag) : Facet(tag) {}

Circle::~Circle()
{
    // No observer entry outlives the circle; a centre of its part stays.
    Point* centre = centre_;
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
    if (point == centre_) {
        addObserver();
        return;
    }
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
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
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

QDomElement Circle::writeXml(QDomDocument& document, QDomElement element, bool)
{
    if (!isClassEnabled())
        return QDomElement();
    QDomElement facetElement = Facet::writeXml(document, element, false);
    if (facetElement.tagName().isEmpty())
        return facetElement;
    QDomElement own = document.createElement(classTag());
    own.appendChild(facetElement);
    writeLevelAttributes(own, levelAttributes(circleClassName, *classXmlAttributes()));
    for (XmlIO* member : ownMembers_)
        if (member && !(member->omitWhenEmpty() && member->isEmpty()))
            own.appendChild(member->writeXml(document, element, false));
    for (XmlIO* child : ownChildren_)
        if (child) {
            const QDomElement written = child->writeXml(document, element, false);
            if (!written.isNull())
                own.appendChild(written);
        }
    return own;
}

bool Circle::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    const QDomElement element = findElement(classTag(), start);
    if (element.isNull())
        return false;
    levelTexts_.clear();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        QString name = attribute.name();
        if (const AttributeRename* rename = findAttributeRename(classTag(), name))
            name = rename->newName();
        levelTexts_[name] = attribute.value();
    }
    bool wasListed = false;
    const XmlAttributes known = levelAttributes(circleClassName, *classXmlAttributes(), &wasListed);
    if (!wasListed)
        for (auto it = levelTexts_.cbegin(); it != levelTexts_.cend(); ++it) {
            const bool declared = std::any_of(known.begin(), known.end(), [&](XmlAttrib* descriptor) {
                return descriptor && descriptor->name().toQString() == it.key();
            });
            if (!declared)
                recordUnrecognizedProperty(circleClassName, it.key(), it.value());
        }
    const QDomElement facetElement = element.firstChildElement();
    const bool result = Facet::readXml(facetElement, true);
    ownChildren_.clear();
    for (QDomElement child = facetElement.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (XmlIO* member = findContainer(&ownMembers_, child.tagName())) {
            member->readXml(child, true);
            continue;
        }
        std::unique_ptr<Object> object(
            Prototype::createByClassName(QString(child.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
        if (!object)
            continue;
        object->readXml(child, true);
        ownChildren_.append(object.release());
    }
    return result;
}

bool Circle::readAttributes()
{
    for (XmlAttrib* descriptor : levelAttributes(circleClassName, *classXmlAttributes())) {
        const auto text = levelTexts_.constFind(descriptor->name().toQString());
        if (text != levelTexts_.constEnd() && !text.value().isEmpty())
            descriptor->setXmlVal(this, Variant(text.value()), false);
        else if (descriptor->hasDefault())
            descriptor->setDefaultVal(this, false);
    }
    const bool result = Facet::readAttributes();
    for (XmlIO* member : ownMembers_)
        if (member)
            member->readAttributes();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->readAttributes();
    addObserver();
    return result;
}

void Circle::applyPropertyOverrides()
{
    for (XmlAttrib* descriptor : levelAttributes(circleClassName, *classXmlAttributes())) {
        const QString value = propertyOverride(this, descriptor->name().toQString());
        if (!value.isEmpty())
            descriptor->setXmlVal(this, Variant(value), false);
    }
    Facet::applyPropertyOverrides();
    for (XmlIO* member : ownMembers_)
        if (member)
            member->applyPropertyOverrides();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->applyPropertyOverrides();
}

bool Circle::prepareWriteAll()
{
    prepareWrite();
    for (XmlIO* member : ownMembers_)
        if (member)
            member->prepareWriteAll();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->prepareWriteAll();
    return true;
}

void Circle::initAfterReadAll()
{
    initAfterRead();
    for (XmlIO* member : ownMembers_)
        if (member)
            member->initAfterReadAll();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->initAfterReadAll();
}

void Circle::finishAfterReadAll()
{
    finishAfterRead();
    for (XmlIO* member : ownMembers_)
        if (member)
            member->finishAfterReadAll();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->finishAfterReadAll();
}

void Circle::prepareReadAll()
{
    for (XmlIO* member : ownMembers_)
        if (member)
            member->prepareRead();
    for (XmlIO* child : ownChildren_)
        if (child)
            child->prepareRead();
}

} // namespace clf
