#include "shape/Solid.h"

#include "att/PEAttrib.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Prototype.h"

#include <QCoreApplication>
#include <QTextStream>

#include <memory>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Solid, Shape)

namespace {
const QString solidClassName = QStringLiteral("clf::Solid");
} // namespace

Solid::Solid() = default;

Solid::Solid(PrototypeTag tag) : Shape(tag) {}

Solid::~Solid() = default;

void Solid::declareAttributes()
{
    const QString label = QCoreApplication::translate("clf::Solid", "Volume (m<sup>3</sup>");
    classRecord().attributes.pe.append(new PEAttributeReadOnly<Solid, double>(
        &Solid::volume, label, label, QCoreApplication::translate("clf::Solid", "The volume of this solid")));
}

void Solid::print(QTextStream& stream) const
{
    Shape::print(stream);
    stream << className() << "\n";
}

QDomElement Solid::writeXml(QDomDocument& document, QDomElement element, bool)
{
    if (!isClassEnabled())
        return QDomElement();
    QDomElement shapeElement = Shape::writeXml(document, element, false);
    if (shapeElement.isNull())
        return shapeElement;
    QDomElement own = document.createElement(classTag());
    own.appendChild(shapeElement);
    writeLevelAttributes(own, levelAttributes(solidClassName, *classXmlAttributes()));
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

bool Solid::readXml(const QDomElement& start, bool)
{
    prepareReadAll();
    const QDomElement element = findElement(classTag(), start);
    if (element.isNull())
        return false;
    levelTexts_.clear();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        levelTexts_[attributes.item(i).toAttr().name()] = attributes.item(i).toAttr().value();
    bool wasListed = false;
    levelAttributes(solidClassName, *classXmlAttributes(), &wasListed);
    if (!wasListed)
        for (auto it = levelTexts_.cbegin(); it != levelTexts_.cend(); ++it)
            recordUnrecognizedProperty(solidClassName, it.key(), it.value());
    const QDomElement shapeElement = element.firstChildElement();
    const bool result = Shape::readXml(shapeElement, true);
    xmlChildren_.clear();
    for (QDomElement child = shapeElement.nextSiblingElement(); !child.isNull(); child = child.nextSiblingElement()) {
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

bool Solid::readAttributes()
{
    const bool result = Shape::readAttributes();
    for (XmlIO* member : members_)
        if (member)
            member->readAttributes();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->readAttributes();
    addObserver();
    return result;
}

void Solid::applyPropertyOverrides()
{
    Shape::applyPropertyOverrides();
    for (XmlIO* member : members_)
        if (member)
            member->applyPropertyOverrides();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->applyPropertyOverrides();
}

bool Solid::prepareWriteAll()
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

void Solid::initAfterReadAll()
{
    initAfterRead();
    for (XmlIO* member : members_)
        if (member)
            member->initAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->initAfterReadAll();
}

void Solid::finishAfterReadAll()
{
    finishAfterRead();
    for (XmlIO* member : members_)
        if (member)
            member->finishAfterReadAll();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->finishAfterReadAll();
}

void Solid::prepareReadAll()
{
    for (XmlIO* member : members_)
        if (member)
            member->prepareRead();
    for (XmlIO* child : xmlChildren_)
        if (child)
            child->prepareRead();
}

} // namespace clf
