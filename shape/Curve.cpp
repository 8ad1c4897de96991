#include "shape/Curve.h"

#include "kernelObj/ElementTags.h"
#include "kernelObj/InternalError.h"
#include "kernelObj/Prototype.h"
#include "shape/MultiArc.h"
#include "shape/SingleArc.h"

#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Curve, ::clf::Line)

namespace {
const QString curveClassName = QStringLiteral("clf::Curve");
const QString curveTag = QStringLiteral("clf_Curve");
} // namespace

Curve::Curve() = default;

Curve::Curve(PrototypeTag tag) : Line(tag) {}

// The geometry curve belongs to the concrete class.
Curve::~Curve() = default;

geometry::ParameterPointList Curve::dividePoints(int n)
{
    geometry::ParameterPointList points;
    if (const geometry::Curve* curve = geometryCurve())
        curve->dividePoints(n, points);
    return points;
}

Curve* Curve::offset(double distance)
{
    const geometry::Curve* curve = geometryCurve();
    if (!curve)
        return nullptr;
    std::unique_ptr<geometry::Curve> moved(curve->offset(distance));
    if (isA(SingleArc::buildId())) {
        auto* arc = dynamic_cast<geometry::SingleArc*>(moved.get());
        if (!arc || !arc->firstPoint() || !arc->lastPoint())
            return nullptr;
        return new SingleArc(*arc->firstPoint(), *arc->lastPoint(), *arc->midPoint());
    }
    auto* chain = dynamic_cast<geometry::PolyLine*>(moved.get());
    if (!chain)
        return nullptr;
    std::unique_ptr<MultiArc> result(new MultiArc);
    result->setPoints(chain->vertices());
    return result.release();
}

void Curve::setSpanAndRise(const geometry::Vector& span, const geometry::Vector& rise, bool fromLast)
{
    if (geometry::Curve* curve = geometryCurve())
        curve->setSpanAndRise(span.length(), rise.length(), !fromLast);
}

geometry::Vector Curve::firstTangent() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->firstTangent() : geometry::zeroVector;
}

geometry::Vector Curve::lastTangent() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->lastTangent() : geometry::zeroVector;
}

double Curve::chord() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->chord() : 0.0;
}

double Curve::rise() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->rise() : 0.0;
}

double Curve::length() const
{
    const geometry::Curve* curve = geometryCurve();
    return curve ? curve->length() : 0.0;
}

void Curve::translate(const geometry::Vector& vector)
{
    if (geometry::Curve* curve = geometryCurve())
        curve->translate(vector);
}

void Curve::addObserver()
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function is not implemented yet"));
}

void Curve::eraseObserver()
{
    CLF_INTERNAL_ERROR(QStringLiteral("This function is not implemented yet"));
}

QDomElement Curve::writeXml(QDomDocument& document, QDomElement element, bool)
{
    if (!isClassEnabled())
        return QDomElement();
    QDomElement lineElement = Line::writeXml(document, element, false);
    if (lineElement.tagName().isEmpty())
        return lineElement;
    QDomElement own = document.createElement(curveTag);
    own.appendChild(lineElement);
    levelAttributes(curveClassName, *classXmlAttributes());
    for (XmlIO* member : members_)
        if (member && !(member->omitWhenEmpty() && member->isEmpty()))
            own.appendChild(member->writeXml(document, element, false));
    for (XmlIO* child : xmlChildren_)
        if (child) {
            const QDomElement written = child->writeXml(document, element, false);
            if (!written.isNull())
                own.appendChild(written);
        }
    return own;
}

bool Curve::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    const QDomElement element = findElement(curveTag, start);
    if (element.isNull())
        return false;
    bool wasListed = false;
    levelAttributes(curveClassName, *classXmlAttributes(), &wasListed);
    if (!wasListed) {
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            recordUnrecognizedProperty(curveClassName, attributes.item(i).toAttr().name(),
                                       attributes.item(i).toAttr().value());
    }
    const QDomElement lineElement = element.firstChildElement();
    const bool result = Line::readXml(lineElement, true);
    xmlChildren_.clear();
    for (QDomElement child = lineElement.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (XmlIO* member = findContainer(&members_, child.tagName())) {
            member->readXml(child, true);
            continue;
        }
        std::unique_ptr<Object> object(
            Prototype::createByClassName(QString(child.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
        if (!object)
            continue;
        object->readXml(child, true);
        xmlChildren_.append(object.release());
    }
    return result;
}

bool Curve::readAttributes()
{
    const bool result = Line::readAttributes();
    for (XmlIO* member : members_)
        if (member)
            member->readAttributes();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->readAttributes();
    return result;
}

void Curve::applyPropertyOverrides()
{
    Line::applyPropertyOverrides();
    for (XmlIO* member : members_)
        if (member)
            member->applyPropertyOverrides();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->applyPropertyOverrides();
}

bool Curve::prepareWriteAll()
{
    prepareWrite();
    for (XmlIO* member : members_)
        if (member)
            member->prepareWriteAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareWriteAll();
    return true;
}

void Curve::initAfterReadAll()
{
    initAfterRead();
    for (XmlIO* member : members_)
        if (member)
            member->initAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->initAfterReadAll();
}

void Curve::finishAfterReadAll()
{
    finishAfterRead();
    for (XmlIO* member : members_)
        if (member)
            member->finishAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->finishAfterReadAll();
}

void Curve::prepareReadAll()
{
    for (XmlIO* member : members_)
        if (member)
            member->prepareRead();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareRead();
}

} // namespace clf
