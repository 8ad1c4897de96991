#pragma once

#include "kernelObj/ElementTags.h"
#include "kernelObj/Type.h"
#include "kernelObj/XmlIO.h"

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QString>

#include <typeinfo>

namespace clf {

class Object;
class XmlAttributes;

// One class level of a persistent class that nests its base level's element:
// "clf_BaseLoad" holds the base level's element first, then the level's own
// attributes, its containers (an empty one left out when it says so) and its
// further children. The level keeps the attribute texts it read, its
// containers and its further children apart from every other level, so two
// levels may use one attribute name. A class holds one as a member and
// forwards its four document passes to it (CLF_OBJECT_CLASS_WITH_LEVEL).
class ClassLevel {
public:
    // Who owns the further children a read makes. A shape's children are
    // model objects that leave through deleteObject, so its level hands them
    // over and a read replaces the list instead of adding to it.
    enum class ReadChildren { OwnedByLevel, HandedToOwner };

    // className as "clf::BaseLoad"; the element tag is made from it.
    explicit ClassLevel(const QString& className, ReadChildren readChildren = ReadChildren::OwnedByLevel);
    // A class's name and element tag, worked out once per class: objects of
    // the ground structure are made by the ten thousand, and demangling and
    // copying the names for each took a dozen allocations.
    struct Names {
        explicit Names(const QString& className);
        QString className;
        QString tag;
    };
    template <class Class>
    static const Names& namesOf()
    {
        static const Names names(Type::classNameOf(&typeid(Class)));
        return names;
    }
    // Shares the names' texts.
    explicit ClassLevel(const Names& names, ReadChildren readChildren = ReadChildren::OwnedByLevel);
    // Copies the texts read; containers and children stay with their owner.
    ClassLevel(const ClassLevel& other);
    ClassLevel& operator=(const ClassLevel&) = delete;
    // Deletes the children this level made while reading.
    ~ClassLevel();

    const QString& className() const { return className_; }
    const QString& tag() const { return tag_; }
    XmlIOList& containers() { return containers_; }
    XmlIOList& xmlChildren() { return xmlChildren_; }
    // The level's attributes as last read, by name.
    const QMap<QString, QString>& texts() const { return texts_; }

    // The level's element around base, the element its base level wrote. A
    // base with an empty tag (a hidden object) and a disabled class answer an
    // element with an empty tag, which containers leave out.
    QDomElement write(Object& owner, QDomDocument& document, const QDomElement& base, const XmlAttributes& own,
                      bool classEnabled);
    // The level's element at or below start with its texts kept; names that
    // are not own descriptors are reported while the class is not listed yet
    // (under type's name). Null when the element is missing. The caller lets
    // its base level read the first child element, then calls readChildren.
    QDomElement read(const QDomElement& start, const XmlAttributes& own, const Type& type);
    // The same, reported under the level's class name.
    QDomElement read(const QDomElement& start, const XmlAttributes& own);
    // The elements after the first child: containers matched by tag, any
    // other made by class name and kept as a further child.
    void readChildren(const QDomElement& element);
    // The texts through the own descriptors in declaration order: a text
    // that is missing or empty applies the default when there is one and
    // otherwise leaves the value; setters run without the descriptor's notice.
    void apply(Object& owner, const XmlAttributes& own);
    // Command-line overrides of the own descriptors, the same way.
    void applyOverrides(Object& owner, const XmlAttributes& own);
    // The four document passes of owner, an object of Class, whose element
    // nests BaseClass's: each runs this level's step and BaseClass's pass.
    // CLF_DEFINE_LEVEL_PASSES defines a class's passes with them; a class with
    // steps of its own calls them from its hand-written pass. A disabled
    // class writes no element, and neither does an object of a class derived
    // from it.
    template <class BaseClass, class Class>
    QDomElement writeXml(Class& owner, QDomDocument& document, const QDomElement& element)
    {
        const QDomElement base = owner.BaseClass::writeXml(document, element, false);
        return write(owner, document, base, Class::classAttributes().xml, Class::classRecord().enabled);
    }
    template <class BaseClass, class Class>
    bool readXml(Class& owner, const QDomElement& start, bool reportUnrecognised)
    {
        const QDomElement element = read(start, Class::classAttributes().xml, Class::buildId());
        if (element.isNull())
            return false;
        const bool result = owner.BaseClass::readXml(element.firstChildElement(), reportUnrecognised);
        readChildren(element);
        return result;
    }
    // The same, but a file without the level's element is read by BaseClass
    // alone (a project's file from a layer below).
    template <class BaseClass, class Class>
    bool readXmlOrBase(Class& owner, const QDomElement& start, bool reportUnrecognised)
    {
        if (findElement(tag_, start).isNull())
            return owner.BaseClass::readXml(start, reportUnrecognised);
        return readXml<BaseClass>(owner, start, reportUnrecognised);
    }
    template <class BaseClass, class Class>
    bool readAttributes(Class& owner)
    {
        apply(owner, Class::classAttributes().xml);
        const bool result = owner.BaseClass::readAttributes();
        readAttributesOfChildren();
        return result;
    }
    template <class BaseClass, class Class>
    void applyPropertyOverrides(Class& owner)
    {
        applyOverrides(owner, Class::classAttributes().xml);
        owner.BaseClass::applyPropertyOverrides();
        applyPropertyOverridesOfChildren();
    }

    // The pass on every container, then on every further child.
    void readAttributesOfChildren();
    void applyPropertyOverridesOfChildren();
    void prepareWriteAllOfChildren();
    void initAfterReadAllOfChildren();
    void finishAfterReadAllOfChildren();
    // prepareRead (not prepareReadAll) on each, as a shape's read asks.
    void prepareReadOfChildren();

private:
    void deleteReadChildren();
    QDomElement read(const QDomElement& start, const XmlAttributes& own, const QString& reportName);
    template <class Step>
    void forEachChild(Step step);

    QString className_;
    QString tag_;
    ReadChildren readChildrenMode_ = ReadChildren::OwnedByLevel;
    QMap<QString, QString> texts_;
    XmlIOList containers_;
    XmlIOList xmlChildren_;
    XmlIOList readChildren_;
};

} // namespace clf
