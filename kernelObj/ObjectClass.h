/*
 * Gives persistent classes their class-level members through pairs of macros, one for the class
 * body and one for the source file. What the objects of a class share sits in its ClassRecord:
 * type, attribute sets, object functions, counter and enabled flag. A request for attributes goes
 * to the base class before the class adds its own, so a list runs from the root down. Small
 * templates take the choices that depend on the class. The level macros add a ClassLevel to each
 * object and route the document passes through it.
 */
#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/Object.h"
#include "kernelObj/Type.h"

#include <typeinfo>

#include <type_traits>

// The class-level members every persistent class below clf::Object has: its
// type, its attribute lists (declared once, base first, by the class's own
// static declareAttributes()), its instance counter and enabled flag, and its
// prototype factory. Put CLF_OBJECT_CLASS(Class) in the class body and
// CLF_DEFINE_OBJECT_CLASS(Class, BaseClass) in its source file; the class
// defines `static void declareAttributes()` and a bare constructor taking
// clf::PrototypeTag. Where a class and its base share their unqualified name
// (zelk::Zone and lo::Zone), write both qualified and outside the namespace,
// so that the registration names the class's own buildId.
#define CLF_OBJECT_CLASS(Class)                                                 \
public:                                                                         \
    static ::clf::Type& buildId();                                              \
    static ::clf::ClassRecord& classRecord();                                   \
    static ::clf::AttributeSets& classAttributes();                             \
    static ::clf::XmlAttributes* classXmlAttributes();                          \
    static ::clf::PEAttributes* visiblePEAttributes();                          \
    ::clf::String idName() const override;                                      \
    ::clf::String className() const override;                                   \
    const ::clf::Type& id() const override;                                     \
    void xmlAttributes(::clf::XmlAttributes& list) const override;              \
    void reportAttributes(::clf::ReportAttributes& list) const override;        \
    void peAttributes(::clf::PEAttributes& list) const override;                \
    void explorerAttributes(::clf::ExplorerAttributes& list) const override;    \
    void internalAttributes(::clf::InternalAttributes& list) const override;    \
    void dynamicXmlAttributes(::clf::XmlAttributes& list) const override;       \
    void dynamicReportAttributes(::clf::ReportAttributes& list) const override; \
    void dynamicPeAttributes(::clf::PEAttributes& list) const override;         \
    void dynamicExplorerAttributes(::clf::ExplorerAttributes& list) const override; \
    ::clf::Parent* create() const override;                                     \
    bool isClassEnabled() const override;                                       \
    int nextInstanceNumber() override;                                          \
    ::clf::ObjectFunctionList& classList() override;                            \
    static ::clf::ObjectFunctionList& classFunctionList();                      \
                                                                                \
private:

namespace clf {

// Appends one class level's property-editor descriptors below the Object
// level: its static ones that are not hidden, then every descriptor of the
// object's full dynamic set that is not hidden, that its filter accepts and
// whose name is not listed yet.
void appendLevelPeAttributes(const Object& object, const AttributeSets& sets, PEAttributes& list);
// Same order and tests as for the property editor. Take Lower derived from Upper, with statics u
// and l and dynamics x of Upper and y of Lower, all shown and accepted: Upper's call already
// appends u, x, y, because the dynamic set is the object's full one. Lower's call then appends l
// and finds x and y listed, giving u, x, y, l. Static descriptors are appended without a name
// test.
void appendLevelExplorerAttributes(const Object& object, const AttributeSets& sets, ExplorerAttributes& list);
// A new list of a class's own static and dynamic property-editor
// descriptors that are not hidden.
PEAttributes* visibleLevelPeAttributes(const AttributeSets& sets);

// The object functions of a base class, its own base's first: the root
// class keeps a plain list.
template <class BaseClass>
ObjectFunctionList& baseClassFunctionList()
{
    // Object declares no classFunctionList(), so its record is read directly. The choice must fall
    // at compile time: an ordinary if would still compile the other branch for Object and fail.
    // Any other base seeds its own list first, up to Object.
    if constexpr (std::is_same_v<BaseClass, Object>)
        return Object::classRecord().functions;
    else
        return BaseClass::classFunctionList();
}

// A class's list of object functions, made on its first use as a copy of
// its base class's list (functions added before that stay after the copy).
template <class Class, class BaseClass>
ObjectFunctionList& seededClassFunctionList()
{
    // The initialiser of a local static runs once for each pair of Class and BaseClass. Without
    // that guard a second call would put the base functions in front again: f, g would become f,
    // f, g.
    static const bool seeded = [] {
        ObjectFunctionList& own = Class::classRecord().functions;
        // With f1 and f2 in the base list and g added early to this class, the result is f1, f2,
        // g. A function added to the base after this point does not reach this list, so base
        // functions have to be in place before the first use.
        own = baseClassFunctionList<BaseClass>() + own;
        return true;
    }();
    Q_UNUSED(seeded)
    return Class::classRecord().functions;
}

// Does the work of each class's create(). A class that cannot be created this way answers null, so
// callers have to allow for it.
template <class Class>
Parent* newDefaultObject()
{
    // A class with only the PrototypeTag constructor, or whose default constructor is not public,
    // counts as not default constructible. The new expression is then dropped at compile time, so
    // such a class can still use the macros.
    if constexpr (std::is_abstract_v<Class> || !std::is_default_constructible_v<Class>)
        return nullptr;
    else
        return new Class;
}

} // namespace clf

// The record is made on the first call and never freed, so it serves static initialisers and is
// still there while other statics are destroyed. The name text is the argument as written:
// lo::Zone gives "lo::Zone::buildId", plain Zone gives "Zone::buildId". classAttributes()
// completes the base's declarations first, so declareAttributes() can count on them.
// visiblePEAttributes() owns the list its base returns, hence the delete. Counter and enabled flag
// belong to this class alone: after 4 comes 5, whatever its base or derived classes have counted.
#define CLF_DEFINE_OBJECT_CLASS(Class, BaseClass)                                                 \
    ::clf::ClassRecord& Class::classRecord()                                                      \
    {                                                                                             \
        static auto* record = new ::clf::ClassRecord;                                             \
        return *record;                                                                           \
    }                                                                                             \
    ::clf::Type& Class::buildId()                                                                 \
    {                                                                                             \
        return ::clf::buildClassType(classRecord().type, &typeid(Class), &BaseClass::buildId,     \
                                     #Class "::buildId");                                         \
    }                                                                                             \
    ::clf::AttributeSets& Class::classAttributes()                                                \
    {                                                                                             \
        BaseClass::classAttributes();                                                             \
        return classRecord().attributes.ensureDeclared(&Class::declareAttributes);                \
    }                                                                                             \
    ::clf::XmlAttributes* Class::classXmlAttributes() { return &classAttributes().xml; }          \
    ::clf::PEAttributes* Class::visiblePEAttributes()                                             \
    {                                                                                             \
        delete BaseClass::visiblePEAttributes();                                                  \
        return ::clf::visibleLevelPeAttributes(classAttributes());                                \
    }                                                                                             \
    ::clf::String Class::idName() const { return buildId().name(); }                              \
    ::clf::String Class::className() const { return buildId().className(); }                      \
    const ::clf::Type& Class::id() const { return buildId(); }                                    \
    void Class::xmlAttributes(::clf::XmlAttributes& list) const                                   \
    {                                                                                             \
        BaseClass::xmlAttributes(list);                                                           \
        list.append(classAttributes().xml);                                                       \
    }                                                                                             \
    void Class::reportAttributes(::clf::ReportAttributes& list) const                             \
    {                                                                                             \
        BaseClass::reportAttributes(list);                                                        \
        list.append(classAttributes().report);                                                    \
    }                                                                                             \
    void Class::peAttributes(::clf::PEAttributes& list) const                                     \
    {                                                                                             \
        BaseClass::peAttributes(list);                                                            \
        ::clf::appendLevelPeAttributes(*this, classAttributes(), list);                           \
    }                                                                                             \
    void Class::explorerAttributes(::clf::ExplorerAttributes& list) const                         \
    {                                                                                             \
        BaseClass::explorerAttributes(list);                                                      \
        ::clf::appendLevelExplorerAttributes(*this, classAttributes(), list);                      \
    }                                                                                             \
    void Class::internalAttributes(::clf::InternalAttributes& list) const                         \
    {                                                                                             \
        BaseClass::internalAttributes(list);                                                      \
        list.append(classAttributes().internal);                                                  \
    }                                                                                             \
    void Class::dynamicXmlAttributes(::clf::XmlAttributes& list) const                            \
    {                                                                                             \
        BaseClass::dynamicXmlAttributes(list);                                                    \
        list.append(classAttributes().dynamicXml);                                                \
    }                                                                                             \
    void Class::dynamicReportAttributes(::clf::ReportAttributes& list) const                      \
    {                                                                                             \
        BaseClass::dynamicReportAttributes(list);                                                 \
        list.append(classAttributes().dynamicReport);                                             \
    }                                                                                             \
    void Class::dynamicPeAttributes(::clf::PEAttributes& list) const                              \
    {                                                                                             \
        BaseClass::dynamicPeAttributes(list);                                                     \
        list.append(classAttributes().dynamicPe);                                                 \
    }                                                                                             \
    void Class::dynamicExplorerAttributes(::clf::ExplorerAttributes& list) const                  \
    {                                                                                             \
        BaseClass::dynamicExplorerAttributes(list);                                               \
        list.append(classAttributes().dynamicExplorer);                                           \
    }                                                                                             \
    ::clf::Parent* Class::create() const { return ::clf::newDefaultObject<Class>(); }             \
    bool Class::isClassEnabled() const { return classRecord().enabled; }                          \
    int Class::nextInstanceNumber() { return ++classRecord().instanceCounter; }                   \
    ::clf::ObjectFunctionList& Class::classFunctionList()                                         \
    {                                                                                             \
        return ::clf::seededClassFunctionList<Class, BaseClass>();                                \
    }                                                                                             \
    ::clf::ObjectFunctionList& Class::classList() { return classFunctionList(); }

// A persistent class whose element nests its base level's:
// CLF_OBJECT_CLASS_WITH_LEVEL(Class) in the class body declares its
// clf::ClassLevel `level_`, its containers and further children, and the four
// document passes; CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Class, BaseClass) in its
// source file defines them with the level's passes. A class with steps of its
// own in a pass writes that pass by hand, calling the level's pass, and
// defines the others one by one (CLF_DEFINE_LEVEL_WRITE and its siblings).
// CLF_OBJECT_CLASS_WITH_HANDED_LEVEL declares a level that hands the children
// it reads to the object (a shape's, which leave through deleteObject).
#define CLF_OBJECT_CLASS_WITH_LEVEL(Class) CLF_OBJECT_CLASS_WITH_LEVEL_READING(Class, OwnedByLevel)
// Differs from the macro above only in a constructor argument of level_, so both kinds of class
// use the same defining macros.
#define CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(Class) CLF_OBJECT_CLASS_WITH_LEVEL_READING(Class, HandedToOwner)

// readChildrenMode is put after ReadChildren::, so it must be the bare name of an enumerator. The
// initialiser of level_ serves each constructor that does not set it, the PrototypeTag one
// included. level_ is private and each class using the macro has its own, so an object may hold
// several, while containers() and xmlChildren() answer those of the most derived. Their pointers
// lead into the object and end with it. Members declared after the macro are private unless
// labelled otherwise.
#define CLF_OBJECT_CLASS_WITH_LEVEL_READING(Class, readChildrenMode)                    \
    CLF_OBJECT_CLASS(Class)                                                             \
    ::clf::ClassLevel level_{::clf::ClassLevel::namesOf<Class>(),                       \
                             ::clf::ClassLevel::ReadChildren::readChildrenMode};        \
                                                                                        \
public:                                                                                 \
    ::clf::XmlIOList* containers() override { return &level_.containers(); }            \
    ::clf::XmlIOList* xmlChildren() override { return &level_.xmlChildren(); }          \
    QDomElement writeXml(QDomDocument& document, QDomElement element, bool useGivenElement) override; \
    bool readXml(const QDomElement& element, bool reportUnrecognised) override;         \
    bool readAttributes() override;                                                     \
    void applyPropertyOverrides() override;                                             \
                                                                                        \
private:

// The unnamed last parameter is useGivenElement; its value does not reach the level, so passing
// true or false makes no difference here. QDomElement is a handle to a shared node, so passing it
// by value copies no content.
#define CLF_DEFINE_LEVEL_WRITE(Class, BaseClass)                                          \
    QDomElement Class::writeXml(QDomDocument& document, QDomElement element, bool)        \
    {                                                                                     \
        return level_.writeXml<BaseClass>(*this, document, element);                      \
    }
// Object's readXml empties the stored attribute texts, so a hand-written read that adds texts of
// its own has to do so after calling the level's pass; texts added before it would be lost.
#define CLF_DEFINE_LEVEL_READ(Class, BaseClass)                                           \
    bool Class::readXml(const QDomElement& start, bool reportUnrecognised)                \
    {                                                                                     \
        return level_.readXml<BaseClass>(*this, start, reportUnrecognised);               \
    }
// Takes the place of CLF_DEFINE_LEVEL_READ: both define readXml, so a class can use only one.
// CLF_DEFINE_LEVEL_PASSES contains the plain form, so a class with this one names the write,
// attribute and override macros singly.
#define CLF_DEFINE_LEVEL_READ_OR_BASE(Class, BaseClass)                                   \
    bool Class::readXml(const QDomElement& start, bool reportUnrecognised)                \
    {                                                                                     \
        return level_.readXmlOrBase<BaseClass>(*this, start, reportUnrecognised);         \
    }
// This pass needs the texts that readXml stored, and an attribute without a text gets its default.
// Called too early, it would work on the texts of an earlier read or on none.
#define CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Class, BaseClass)                                \
    bool Class::readAttributes() { return level_.readAttributes<BaseClass>(*this); }
// Belongs after readAttributes(), because that pass sets stored texts or defaults and would
// replace an override applied earlier.
#define CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Class, BaseClass)                                \
    void Class::applyPropertyOverrides() { level_.applyPropertyOverrides<BaseClass>(*this); }

// Each line expands to a member definition. A class that writes readAttributes() by hand therefore
// drops this macro and names the other three; keeping it would define that method twice.
#define CLF_DEFINE_LEVEL_PASSES(Class, BaseClass)        \
    CLF_DEFINE_LEVEL_WRITE(Class, BaseClass)             \
    CLF_DEFINE_LEVEL_READ(Class, BaseClass)              \
    CLF_DEFINE_LEVEL_READ_ATTRIBUTES(Class, BaseClass)   \
    CLF_DEFINE_LEVEL_APPLY_OVERRIDES(Class, BaseClass)

// Needs one of the level macros in the class body, since plain CLF_OBJECT_CLASS declares no
// level_. BaseClass should be the direct base: if Lower derives from Middle and Middle from Upper,
// naming Upper still compiles the attribute methods but leaves Middle's own descriptors out of
// Lower's lists.
#define CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(Class, BaseClass) \
    CLF_DEFINE_OBJECT_CLASS(Class, BaseClass)                \
    CLF_DEFINE_LEVEL_PASSES(Class, BaseClass)
