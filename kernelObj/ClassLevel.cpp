/*
 * Writes and reads one class level as an element wrapped around its base level's element, and
 * passes the other steps on to containers and children. Reading has an order: read finds the
 * element and keeps its attribute texts under their current names, readChildren builds what
 * follows the base element, and apply then hands the texts to the owner through the descriptors.
 * applyOverrides belongs after apply, which could otherwise put the file's text back over an
 * override. Children made by a read stand in xmlChildren_, and also in readChildren_ when the
 * level has to delete them.
 */
#include "kernelObj/ClassLevel.h"

#include "att/XmlAttrib.h"
#include "att/XmlAttributes.h"
#include "kernelObj/ElementTags.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"

#include <memory>

namespace clf {

// "clf::BaseLoad" gives the tag "clf_BaseLoad"; readChildren turns a tag back the same way.
ClassLevel::Names::Names(const QString& name)
    : className(name),
      tag(QString(name).replace(QLatin1String("::"), QLatin1String("_")))
{
}

ClassLevel::ClassLevel(const QString& className, ReadChildren readChildren)
    : ClassLevel(Names(className), readChildren)
{
}

ClassLevel::ClassLevel(const Names& names, ReadChildren readChildren)
    : className_(names.className),
      tag_(names.tag),
      readChildrenMode_(readChildren)
{
}

ClassLevel::ClassLevel(const ClassLevel& other)
    : className_(other.className_), tag_(other.tag_), readChildrenMode_(other.readChildrenMode_), texts_(other.texts_)
{
}

ClassLevel::~ClassLevel()
{
    deleteReadChildren();
}

void ClassLevel::deleteReadChildren()
{
    for (XmlIO* child : readChildren_) {
        // Taken out of xmlChildren_ before the delete, so that no later pass meets a dangling
        // pointer. Children the owner added itself stay listed.
        xmlChildren_.removeAll(child);
        delete child;
    }
    readChildren_.clear();
}

QDomElement ClassLevel::write(Object& owner, QDomDocument& document, const QDomElement& base,
                              const XmlAttributes& own, bool classEnabled)
{
    if (!classEnabled || base.tagName().isEmpty())
        return QDomElement();
    QDomElement element = document.createElement(tag_);
    // The base element has to come first, because reading takes the first child element as the
    // base level's and starts its own children at the second.
    element.appendChild(base);
    owner.writeLevelAttributes(element, Object::levelAttributes(className_, own));
    for (XmlIO* container : containers_) {
        if (!container || (container->omitWhenEmpty() && container->isEmpty()))
            continue;
        // A container appends its element to the parent it is given.
        container->writeXml(document, element, false);
    }
    for (XmlIO* child : xmlChildren_) {
        if (!child)
            continue;
        // Unlike a container, a further child may only return its element, so it is attached here;
        // an empty tag means the child wrote nothing.
        const QDomElement written = child->writeXml(document, element, false);
        if (!written.tagName().isEmpty())
            element.appendChild(written);
    }
    return element;
}

QDomElement ClassLevel::read(const QDomElement& start, const XmlAttributes& own, const Type& type)
{
    // An unnamed type is reported under the level's class name.
    return read(start, own, type.name().isEmpty() ? className_ : Object::levelTypeName(type));
}

QDomElement ClassLevel::read(const QDomElement& start, const XmlAttributes& own)
{
    return read(start, own, className_);
}

QDomElement ClassLevel::read(const QDomElement& start, const XmlAttributes& own, const QString& reportName)
{
    const QDomElement element = findElement(tag_, start);
    // Returns before the texts are cleared, so a missing element leaves those of the previous read
    // in place.
    if (element.isNull())
        return element;
    texts_.clear();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        QString name = attribute.name();
        // Renames are looked up by tag and old name. An attribute whose rename has a mode other
        // than 0 or 1 is dropped.
        const AttributeRename* rename = findAttributeRename(tag_, name);
        if (rename && rename->mode() != 0 && rename->mode() != 1)
            continue;
        if (rename)
            name = rename->newName();
        // Two old attributes with values 1 and 2 merged into one new name give "1,2", in the order
        // the attribute map yields them. Otherwise a later value replaces an earlier one.
        if (rename && rename->mode() == 1 && texts_.contains(name))
            texts_[name] += QStringLiteral(",") + attribute.value();
        else
            texts_[name] = attribute.value();
    }
    bool wasListed = false;
    const XmlAttributes descriptors = Object::levelAttributes(className_, own, &wasListed);
    // Runs after renaming, so an old name that has a rename is checked under its new name.
    if (!wasListed)
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
            if (!descriptors.find(it.key()))
                recordUnrecognizedProperty(reportName, it.key(), it.value());
    return element;
}

void ClassLevel::readChildren(const QDomElement& element)
{
    // Clears away what an earlier read made, so reading twice does not double the children.
    // Handed-over children are not in readChildren_, so for them only the list is emptied and the
    // objects stay alive.
    deleteReadChildren();
    if (readChildrenMode_ == ReadChildren::HandedToOwner)
        xmlChildren_.clear();
    for (QDomElement child = element.firstChildElement().nextSiblingElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // An existing container reads its element in place; only a tag that matches none is taken
        // as a class name.
        if (XmlIO* container = findContainer(&containers_, child.tagName())) {
            container->readXml(child, true);
            continue;
        }
        std::unique_ptr<Object> object(
            Prototype::create(QString(child.tagName()).replace(QLatin1String("_"), QLatin1String("::"))));
        // A tag for which no object can be made is skipped, and reading goes on with the next
        // sibling.
        if (!object)
            continue;
        // The unique_ptr still owns the object here, so it is freed if reading throws.
        object->readXml(child, true);
        if (readChildrenMode_ == ReadChildren::OwnedByLevel)
            readChildren_.append(object.get());
        xmlChildren_.append(object.release());
    }
}

void ClassLevel::apply(Object& owner, const XmlAttributes& own)
{
    for (XmlAttrib* descriptor : Object::levelAttributes(className_, own)) {
        // A missing name yields an empty string, so missing and empty texts take the same path.
        const QString text = texts_.value(descriptor->name().toQString());
        if (!text.isEmpty())
            descriptor->setXmlVal(&owner, Variant(text), false);
        else if (descriptor->hasDefault())
            descriptor->setXmlDefaultVal(&owner, false);
    }
}

void ClassLevel::applyOverrides(Object& owner, const XmlAttributes& own)
{
    for (XmlAttrib* descriptor : Object::levelAttributes(className_, own)) {
        const QString value = propertyOverride(&owner, descriptor->name().toQString());
        // Without an override the value stays as it is; no default is applied here, unlike in
        // apply.
        if (!value.isEmpty())
            descriptor->setXmlVal(&owner, Variant(value), false);
    }
}

template <class Step>
void ClassLevel::forEachChild(Step step)
{
    // Containers come before further children, and null entries are passed over, for every pass
    // below.
    for (const XmlIOList* list : {&containers_, &xmlChildren_})
        for (XmlIO* child : *list)
            if (child)
                step(*child);
}

void ClassLevel::readAttributesOfChildren()
{
    forEachChild([](XmlIO& child) { child.readAttributes(); });
}

void ClassLevel::applyPropertyOverridesOfChildren()
{
    forEachChild([](XmlIO& child) { child.applyPropertyOverrides(); });
}

void ClassLevel::prepareWriteAllOfChildren()
{
    forEachChild([](XmlIO& child) { child.prepareWriteAll(); });
}

void ClassLevel::initAfterReadAllOfChildren()
{
    forEachChild([](XmlIO& child) { child.initAfterReadAll(); });
}

void ClassLevel::finishAfterReadAllOfChildren()
{
    forEachChild([](XmlIO& child) { child.finishAfterReadAll(); });
}

void ClassLevel::prepareReadOfChildren()
{
    forEachChild([](XmlIO& child) { child.prepareRead(); });
}

} // namespace clf
