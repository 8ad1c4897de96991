/*
 * Keeps a support's type code, its restraint bits and the force limits of its translations
 * consistent, and exposes them as XML and property-editor attributes. One table of codes and
 * translated texts serves the offered choices, the text of a code and the choice by text. The
 * translation setters, the type setter and the limit setters meet in the same flag word and the
 * two limit arrays, so changing one can change the others. Each change of a flag is followed by an
 * update, which is dropped while a file is read. Hiding swaps the flag word for zero and showing
 * puts it back.
 */
#include "obj/BaseSupport.h"

#include "att/PEAttrib.h"
#include "att/PEAttributeEnum.h"
#include "att/XmlAttrib.h"
#include "kernelObj/KernelHooks.h"
#include "obj/StructuralHooks.h"
#include "kernelObj/scene/Base.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QPair>
#include <QVector>

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(BaseSupport, Object)

namespace {

constexpr double unlimited = 1e30;

QVector<QPair<int, QString>>& typeTable()
{
    // Allocated once and never deleted, so the table is still usable while other statics are
    // destroyed at exit.
    static auto* table = new QVector<QPair<int, QString>>;
    return *table;
}

const QVector<QPair<int, QString>>& types()
{
    // Called for its side effect: typeNames() fills the table, so lookups work even if no
    // attribute has been declared yet.
    if (typeTable().isEmpty())
        BaseSupport::typeNames();
    return typeTable();
}

int bitOf(int axis)
{
    // Axes 0, 1 and 2 give bits 1, 2 and 4, the masks the translation getters test; rotations use
    // 8, 16 and 32.
    return 1 << axis;
}

} // namespace

BaseSupport::BaseSupport() = default;

BaseSupport::BaseSupport(PrototypeTag tag) : Object(tag) {}

BaseSupport::~BaseSupport() = default;

QString BaseSupport::tr(const char* text)
{
    // Without a matching translation Qt returns the source text, so the English names then serve
    // as the choices.
    return QCoreApplication::translate("clf::BaseSupport", text);
}

QStringList BaseSupport::typeNames()
{
    const QString free = tr("Free");
    const QString symmetry = tr("Symmetry");
    // Anti-symmetry (code 2) is prepared with the others but never offered.
    tr("Anti Symmetry");
    const QString fixed = tr("Fixed");
    const QString customized = tr("Customized");
    const QString simple = tr("Simple");
    const QString evolving = tr("Free (Evolving)");
    const QString partially = tr("Partially Fixed");
    const QString knifeEdge = tr("Knife-Edge");
    QVector<QPair<int, QString>>& table = typeTable();
    // Position is the offering order, not the code: code 3 sits at index 4, so lookups must
    // compare the stored code.
    table = {{0, free},   {1, symmetry}, {4, fixed},     {5, customized},
             {3, simple}, {6, evolving}, {7, partially}, {8, knifeEdge}};
    QStringList texts;
    for (const auto& entry : table)
        texts << entry.second;
    return texts;
}

const QStringList& BaseSupport::choiceList()
{
    static const QStringList list = typeNames();
    return list;
}

void BaseSupport::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    const QStringList choices = choiceList();
    // choiceList() runs typeNames() only on its first call; this one refills the table on later
    // calls too.
    typeNames();

    sets.xml.append(new XmlAttribute<BaseSupport, int>(&BaseSupport::type, &BaseSupport::setType,
                                                       QStringLiteral("type"), -1));
    sets.pe.append(new PEAttributeEnum<BaseSupport, QString>(&BaseSupport::typeText, &BaseSupport::setTypeText,
                                                             choices, QStringLiteral("Support Type"), QString(),
                                                             QStringLiteral("Set support type")));
    struct Flag {
        const char* xmlName;
        const char* label;
        const char* help;
        bool (BaseSupport::*getter)() const;
        void (BaseSupport::*setter)(const bool&);
    };
    const Flag flags[] = {
        {"xT", "Tx", "Fix translation in X direction", &BaseSupport::isXFixed, &BaseSupport::setXFixed},
        {"yT", "Ty", "Fix translation in Y direction", &BaseSupport::isYFixed, &BaseSupport::setYFixed},
        {"zT", "Tz", "Fix translation in Z direction", &BaseSupport::isZFixed, &BaseSupport::setZFixed},
        {"xRot", "Mx", "Fix rotation in X direction", &BaseSupport::isXRotationFixed,
         &BaseSupport::setXRotationFixed},
        {"yRot", "My", "Fix rotation in Y direction", &BaseSupport::isYRotationFixed,
         &BaseSupport::setYRotationFixed},
        {"zRot", "Mz", "Fix rotation in Z direction", &BaseSupport::isZRotationFixed,
         &BaseSupport::setZRotationFixed},
    };
    // Flags are registered ahead of the limits. The order in which values are applied matters:
    // setting a flag resets both limits of its axis, so a limit applied earlier is lost.
    for (const Flag& f : flags) {
        sets.xml.append(
            new XmlAttribute<BaseSupport, bool>(f.getter, f.setter, QString::fromLatin1(f.xmlName), -1));
        sets.pe.append(new PEAttribute<BaseSupport, bool>(f.getter, f.setter, QString::fromLatin1(f.label), QString(),
                                                          QString::fromLatin1(f.help), -1));
    }
    struct Limit {
        const char* xmlName;
        const char* label;
        const char* help;
        double (BaseSupport::*getter)() const;
        void (BaseSupport::*setter)(const double&);
    };
    const Limit limits[] = {
        {"maxX", "Max X", "Define maximum force this support can take in X direction", &BaseSupport::maxX,
         &BaseSupport::setMaxX},
        {"maxY", "Max Y", "Define maximum force this support can take in Y direction", &BaseSupport::maxY,
         &BaseSupport::setMaxY},
        {"maxZ", "Max Z", "Define maximum force this support can take in Z direction", &BaseSupport::maxZ,
         &BaseSupport::setMaxZ},
        {"minX", "Min X", "Define minimum force this support can take in X direction", &BaseSupport::minX,
         &BaseSupport::setMinX},
        {"minY", "Min Y", "Define minimum force this support can take in Y direction", &BaseSupport::minY,
         &BaseSupport::setMinY},
        {"minZ", "Min Z", "Define minimum force this support can take in Z direction", &BaseSupport::minZ,
         &BaseSupport::setMinZ},
    };
    for (const Limit& l : limits) {
        sets.xml.append(
            new XmlAttribute<BaseSupport, double>(l.getter, l.setter, QString::fromLatin1(l.xmlName), -1));
        sets.pe.append(new PEAttribute<BaseSupport, double>(l.getter, l.setter, QString::fromLatin1(l.label),
                                                            QString(), QString::fromLatin1(l.help), -1));
    }
}

// ---- type

QString BaseSupport::typeText() const
{
    for (const auto& entry : types())
        if (entry.first == type_)
            return entry.second;
    // Reached for a code outside the table, such as 2, since setType() accepts any number.
    return tr("Undefined support type");
}

void BaseSupport::setTypeText(const QString& text)
{
    // The texts are translated ones, so a match depends on the language in force when the table
    // was filled.
    const QVector<QPair<int, QString>>& table = types();
    bool found = false;
    for (const auto& entry : table) {
        if (entry.second.compare(text, Qt::CaseInsensitive) == 0) {
            type_ = entry.first;
            found = true;
            break;
        }
    }
    if (!found || !clf::product().supportTypeSetsRestraints)
        return;
    auto textOf = [&table](int code) {
        for (const auto& entry : table)
            if (entry.first == code)
                return entry.second;
        return QString();
    };
    // fixX() and its siblings skip directions already fixed, so a maximum of 500 on a fixed X
    // survives choosing this type. Rotations are left as they are.
    if (text == textOf(4)) {
        fixX();
        fixY();
        fixZ();
    }
    if (text == textOf(0)) {
        freeX();
        freeY();
        freeZ();
    }
}

// ---- restraints

void BaseSupport::setTranslation(int axis, bool fixed)
{
    if (fixed)
        flags_ |= bitOf(axis);
    else
        flags_ &= ~bitOf(axis);
    static_cast<Base*>(this)->update();
    // Runs even when the flag did not change: with X fixed and a maximum of 500, setXFixed(true)
    // brings it back to 1e30.
    maxima_[axis] = fixed ? unlimited : 0.0;
    minima_[axis] = fixed ? -unlimited : 0.0;
}

void BaseSupport::fix(int axis)
{
    // The early return is what keeps limits entered earlier; only a direction that was free gets
    // the unlimited pair.
    if (isSet(bitOf(axis)))
        return;
    flags_ |= bitOf(axis);
    static_cast<Base*>(this)->update();
    maxima_[axis] = unlimited;
    minima_[axis] = -unlimited;
}

void BaseSupport::free(int axis)
{
    if (!isSet(bitOf(axis)))
        return;
    flags_ &= ~bitOf(axis);
    static_cast<Base*>(this)->update();
    maxima_[axis] = 0.0;
    minima_[axis] = 0.0;
}

// Takes the mask itself, not an axis index, and touches no limits because rotations have none.
void BaseSupport::setRotation(int bit, bool fixed)
{
    if (fixed)
        flags_ |= bit;
    else
        flags_ &= ~bit;
    static_cast<Base*>(this)->update();
}

double BaseSupport::limit(const std::array<double, 3>& limits, int axis) const
{
    // The stored number can outlast its flag: hiding clears the bits but not the arrays, so the
    // limit reads 0 until show() restores the bit.
    return isSet(bitOf(axis)) ? limits[axis] : 0.0;
}

void BaseSupport::setLimit(std::array<double, 3>& limits, int axis, double value)
{
    // An unchanged value leaves the flag alone too, so writing 0 to a free direction does not fix
    // it.
    if (limits[axis] == value)
        return;
    limits[axis] = value;
    // Zero is stored without freeing the direction. A non-zero value fixes it: on a free X,
    // setMaxX(500) sets bit 1, and the minimum stays at 0 rather than becoming unlimited.
    if (value == 0.0)
        return;
    flags_ |= bitOf(axis);
    static_cast<Base*>(this)->update();
}

// ---- object

void BaseSupport::update()
{
    // Setters used during reading still change the values; only the update work is skipped.
    if (kernelHooks().isReadingFile())
        return;
    Object::update();
}

void BaseSupport::hide()
{
    // A second hide would save the already cleared flags and lose the real ones.
    if (!isVisible())
        return;
    Object::hide();
    // Must precede the clearing. With X and Z fixed, 5 is saved, the flags become 0, and show()
    // brings 5 back.
    savedFlags_ = flags_;
    flags_ = 0;
    static_cast<Base*>(this)->update();
}

void BaseSupport::show()
{
    // On a visible support, restoring would overwrite the current flags with an older saved set.
    if (isVisible())
        return;
    Object::show();
    flags_ = savedFlags_;
    static_cast<Base*>(this)->update();
}

void BaseSupport::parentChanged()
{
    Object::parentChanged();
    // Asking for the scene object may create it; creation can also be declined, hence the test.
    if (so::Base* scene = sceneObject())
        scene->update();
}

so::Base* BaseSupport::sceneObject()
{
    if (!hasSceneObject())
        createSceneObject();
    // The qualified call reaches the base version; an unqualified one would call this method again
    // without end.
    return Object::sceneObject();
}

void BaseSupport::createSceneObject()
{
    const KernelHooks& hooks = kernelHooks();
    // An existing scene object is never replaced here, and the application must exist before
    // sceneObjectsEnabled() is asked.
    if (hasSceneObject() || keyField() == -2 || !hooks.applicationExists || !hooks.sceneObjectsEnabled())
        return;
    setSceneObjectPointer(structuralHooks().createSupportSceneObject(this));
}

} // namespace clf
