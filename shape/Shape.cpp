#include "shape/Shape.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Shape, Object)

Shape::Shape() = default;

Shape::Shape(PrototypeTag tag) : Object(tag) {}

QDomElement Shape::writeXml(QDomDocument& document, QDomElement element, bool useGivenElement)
{
    if (!isClassEnabled())
        return QDomElement();
    if (!useGivenElement)
        element = document.createElement(xmlTag());
    writeLevelAttributes(element, levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    Object::writeXml(document, element, true);
    return element;
}

bool Shape::readXml(const QDomElement& element, bool reportUnrecognised)
{
    // The element also carries the Object level's attributes: one reader
    // stores them all and checks them against every level's descriptors.
    levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes());
    return Object::readXml(element, reportUnrecognised);
}

bool Shape::readAttributes()
{
    applyLevelAttributes(levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    return Object::readAttributes();
}

void Shape::applyPropertyOverrides()
{
    applyLevelOverrides(levelAttributes(QStringLiteral("clf::Shape"), *classXmlAttributes()));
    Object::applyPropertyOverrides();
}

} // namespace clf
