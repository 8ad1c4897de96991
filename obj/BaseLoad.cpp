/*
 * Stores a load's six components and its codes, and exposes them through two attribute sets, one
 * with labels for editing and one for XML. Component setters compare, store and then call update,
 * which passes the force to the arrow scale; hide and show move the figures to and from a saved
 * copy, with updates along the way. Code tables translate between numbers and displayed texts and
 * are built on first use. While a file is read update does nothing, and afterwards the adequacy
 * flag decides the type.
 */
#include "obj/BaseLoad.h"

#include "att/PEAttrib.h"
#include "att/PEAttributeEnum.h"
#include "att/XmlAttrib.h"
#include "kernelObj/KernelHooks.h"
#include "clfbase/Numeric.h"
#include "shape/scene/Arrow.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QPair>
#include <QVector>

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(BaseLoad, Object)

namespace {

using CodeTable = QVector<QPair<int, QString>>;

// Allocated once and never deleted, so the table remains usable while other statics are being
// destroyed.
CodeTable& typeEntries()
{
    static auto* table = new CodeTable;
    return *table;
}

CodeTable& directionEntries()
{
    static auto* table = new CodeTable;
    return *table;
}

// Texts are translated at the time of the call, so calling again after a language change renews
// them. The table is cleared in place: pointers obtained from textOf or codeOf before that are
// dangling afterwards.
QStringList rebuild(CodeTable& table, const QVector<QPair<int, const char*>>& entries)
{
    table.clear();
    QStringList texts;
    for (const auto& entry : entries) {
        table.append({entry.first, BaseLoad::tr(entry.second)});
        texts << table.last().second;
    }
    return texts;
}

// Built on first use: the tables exist before anything looks them up.
const CodeTable& types()
{
    if (typeEntries().isEmpty())
        BaseLoad::typeTable();
    return typeEntries();
}

const CodeTable& directions()
{
    if (directionEntries().isEmpty())
        BaseLoad::directionTable();
    return directionEntries();
}

const QString* textOf(const CodeTable& table, int code)
{
    for (const auto& entry : table)
        if (entry.first == code)
            return &entry.second;
    return nullptr;
}

const int* codeOf(const CodeTable& table, const QString& text)
{
    for (const auto& entry : table)
        if (entry.second.compare(text, Qt::CaseInsensitive) == 0)
            return &entry.first;
    return nullptr;
}

constexpr int pressureUnit = 43;

} // namespace

BaseLoad::BaseLoad()
{
    if (!kernelHooks().isReadingFile())
        BaseLoad::update();
}

BaseLoad::BaseLoad(PrototypeTag tag) : Object(tag) {}

// The type is kept as given: 3 sets adequacy, as 3 & 2 is 2, and stays 3 until setAdequacy or the
// step after reading makes it 2.
BaseLoad::BaseLoad(const double& fx, const double& fy, const double& fz, const double& mx, const double& my,
                   const double& mz, int type)
    : type_(type), components_{fx, fy, fz, mx, my, mz}, adequacy_((type & 2) != 0)
{
    if (!kernelHooks().isReadingFile())
        BaseLoad::update();
}

// savedComponents_ must come along: while a load is hidden, its real figures are only there.
// loadedObject_ is shared, not duplicated.
BaseLoad::BaseLoad(const BaseLoad& other)
    : Object(other),
      level_(other.level_),
      type_(other.type_),
      direction_(other.direction_),
      useLocalCoordSys_(other.useLocalCoordSys_),
      components_(other.components_),
      savedComponents_(other.savedComponents_),
      adequacy_(other.adequacy_),
      loadedObject_(other.loadedObject_)
{
}

BaseLoad::~BaseLoad() = default;

QString BaseLoad::tr(const char* text)
{
    return QCoreApplication::translate("clf::BaseLoad", text);
}

QStringList BaseLoad::typeTable()
{
    return rebuild(typeEntries(), {{1, "Dead"}, {2, "Live"}, {32, "None"}});
}

QStringList BaseLoad::directionTable()
{
    return rebuild(directionEntries(), {{0, "Favourable"}, {1, "Unfavourable"}, {2, "Neutral"}});
}

QString BaseLoad::directionName(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Favourable");
    case 1:
        return QStringLiteral("Unfavourable");
    case 2:
        return QStringLiteral("Neutral");
    default:
        return QString();
    }
}

void BaseLoad::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    // Building the choices also fills the code tables, in the same order, so setTypeText and
    // setDirectionText can turn a chosen text back into its code.
    const QStringList typeChoices = typeTable();
    const QStringList directionChoices = directionTable();

    sets.pe.append(new PEAttributeEnum<BaseLoad, QString>(&BaseLoad::typeText, &BaseLoad::setTypeText, typeChoices,
                                                          QStringLiteral("Load type"), QString(),
                                                          QStringLiteral("Set load type")));
    auto* direction = new PEAttributeEnum<BaseLoad, QString>(
        &BaseLoad::directionText, &BaseLoad::setDirectionText, directionChoices, QStringLiteral("Load Direction"),
        QString(),
        QStringLiteral("Each action is assessed as to its effect on the overall stability calculation. If it "
                       "contributes to stability then it is 'Favourable', if it contributes to collapse then it is "
                       "'Unfavourable'. The Load Type affects the value of partial factor applied to a load."));
    direction->setHidden(!clf::product().loadDirectionShown);
    sets.pe.append(direction);
    struct Component {
        const char* label;
        const char* help;
        double (BaseLoad::*getter)() const;
        void (BaseLoad::*setter)(const double&);
        int unit;
    };
    // Fz and Fz downward are two views of one component: entering 5 as the downward force stores
    // -5 in Fz.
    const Component components[] = {
        {"Fx", "Force in X direction", &BaseLoad::fx, &BaseLoad::setFx, pressureUnit},
        {"Fy", "Force in Y direction", &BaseLoad::fy, &BaseLoad::setFy, pressureUnit},
        {"Fz", "Force in Z direction", &BaseLoad::fz, &BaseLoad::setFz, pressureUnit},
        {"Fz downward", "Force in Z direction downward", &BaseLoad::fzDownward, &BaseLoad::setFzDownward,
         pressureUnit},
        {"Mx", "Moment in X direction", &BaseLoad::mx, &BaseLoad::setMx, -1},
        {"My", "Moment in Y direction", &BaseLoad::my, &BaseLoad::setMy, -1},
        {"Mz", "Moment in Z direction", &BaseLoad::mz, &BaseLoad::setMz, -1},
    };
    for (const Component& c : components)
        sets.pe.append(new PEAttribute<BaseLoad, double>(c.getter, c.setter, QString::fromLatin1(c.label), QString(),
                                                         QString::fromLatin1(c.help), c.unit));
    const QString adequacyHelp =
        QStringLiteral("Set this to 'true' to include this load during the computation of the global problem "
                       "<a href=\"sec:loadingAdequecyFactor\">adequacy factor</a>.");
    sets.pe.append(new PEAttribute<BaseLoad, bool>(
        &BaseLoad::adequacy, &BaseLoad::setAdequacy, QStringLiteral("Adequacy"), QStringLiteral("Z_Adequacy"),
        !clf::product().adequacyOverriddenOnStrength
            ? adequacyHelp
            : adequacyHelp + QStringLiteral(" Note: when in 'Factor strength(s)' mode this value may be overridden.")));

    const QPair<const char*, double (BaseLoad::*)() const> getters[] = {
        {"FX", &BaseLoad::fx}, {"FY", &BaseLoad::fy}, {"FZ", &BaseLoad::fz},
        {"MX", &BaseLoad::mx}, {"MY", &BaseLoad::my}, {"MZ", &BaseLoad::mz}};
    void (BaseLoad::*const setters[])(const double&) = {&BaseLoad::setFx, &BaseLoad::setFy, &BaseLoad::setFz,
                                                        &BaseLoad::setMx, &BaseLoad::setMy, &BaseLoad::setMz};
    for (int i = 0; i < 6; ++i)
        sets.xml.append(new XmlAttribute<BaseLoad, double>(getters[i].second, setters[i],
                                                           QString::fromLatin1(getters[i].first)));
    // Written straight into the field, with no setter involved; type and adequacy can therefore
    // disagree until initAfterRead derives the type from the flag.
    sets.xml.append(new XmlAttributeDirect<BaseLoad, int>(&BaseLoad::type_, QStringLiteral("type")));
    sets.xml.append(new XmlAttributeDirect<BaseLoad, unsigned int>(&BaseLoad::direction_, QStringLiteral("direction")));
    sets.xml.append(
        new XmlAttributeDirect<BaseLoad, bool>(&BaseLoad::useLocalCoordSys_, QStringLiteral("useLocalCoordSys")));
    sets.xml.append(new XmlAttributeDirect<BaseLoad, bool>(&BaseLoad::adequacy_, QStringLiteral("adequacy")));
    sets.xml.append(new XmlAttributePointer<BaseLoad, Object>(&BaseLoad::loadedObject, &BaseLoad::setLoadedObject,
                                                              QStringLiteral("loadedObject")));
}

// ---- components

void BaseLoad::setComponent(int index, double value)
{
    // An exact comparison, without tolerance, so even a tiny change is stored and announced. The
    // index must be 0 to 5; it is not checked.
    if (components_[index] == value)
        return;
    components_[index] = value;
    static_cast<Base*>(this)->update();
}

void BaseLoad::clear()
{
    components_.fill(0.0);
    static_cast<Base*>(this)->update();
}

BaseLoad& BaseLoad::operator*=(double factor)
{
    for (double& component : components_)
        component *= factor;
    return *this;
}

void BaseLoad::addLoad(const BaseLoad& other)
{
    // A plain sum per component: forces (1, 0, -5) and (0, 2, -3) give (1, 2, -8). Type, adequacy
    // and direction of this load stay.
    for (int i = 0; i < 6; ++i)
        components_[i] += other.components_[i];
}

bool BaseLoad::isZeroForce() const
{
    return compareWithTolerance(fx(), "==", 0.0) && compareWithTolerance(fy(), "==", 0.0)
        && compareWithTolerance(fz(), "==", 0.0);
}

bool BaseLoad::operator==(const BaseLoad& other) const
{
    // Because of the tolerance, equality is not transitive: a may equal b and b equal c while a
    // differs from c. Do not sort or hash by it.
    for (int i = 0; i < 6; ++i)
        if (compareWithTolerance(components_[i], "!=", other.components_[i]))
            return false;
    return adequacy_ == other.adequacy_ && type_ == other.type_ && direction_ == other.direction_
        && useLocalCoordSys_ == other.useLocalCoordSys_;
}

// ---- classifications

QString BaseLoad::typeText() const
{
    const QString* text = textOf(types(), type_);
    return text ? *text : tr("Undefined load type");
}

void BaseLoad::setTypeText(const QString& text)
{
    // An unknown text leaves the type as it was. adequacy_ is not touched, while setAdequacy
    // writes both.
    if (const int* code = codeOf(types(), text))
        type_ = *code;
}

QString BaseLoad::directionText() const
{
    const QString* text = textOf(directions(), direction());
    return text ? *text : tr("Undefined load direction");
}

void BaseLoad::setDirectionText(const QString& text)
{
    if (const int* code = codeOf(directions(), text))
        direction_ = static_cast<unsigned int>(*code);
}

void BaseLoad::setAdequacy(const bool& adequacy)
{
    adequacy_ = adequacy;
    // Any former type is lost: a load of type 32 becomes 1 when adequacy is set to false.
    type_ = adequacy ? 2 : 1;
}

// ---- object

void BaseLoad::update()
{
    // Tested before anything else, as components arrive one at a time from a file and a half-read
    // force would otherwise reach the arrow scale.
    if (kernelHooks().isReadingFile())
        return;
    Object::update();
    so::Arrow::noteForce(fx(), fy(), fz());
}

void BaseLoad::hide()
{
    // A second hide would copy the zeros over the saved figures, and show could no longer restore
    // them.
    if (!isVisible())
        return;
    Object::hide();
    savedComponents_ = components_;
    for (double& component : components_) {
        // Each component that changes gets its own update, and one more follows the loop: (0, 0,
        // -5, 0, 0, 2) causes three, an all-zero load one.
        if (component == 0.0)
            continue;
        component = 0.0;
        static_cast<Base*>(this)->update();
    }
    static_cast<Base*>(this)->update();
}

void BaseLoad::show()
{
    // savedComponents_ starts as zeros, so restoring a load that was never hidden would wipe its
    // figures.
    if (isVisible())
        return;
    Object::show();
    for (int i = 0; i < 6; ++i) {
        if (components_[i] == savedComponents_[i])
            continue;
        components_[i] = savedComponents_[i];
        static_cast<Base*>(this)->update();
    }
    static_cast<Base*>(this)->update();
}

void BaseLoad::parentChanged()
{
    Object::parentChanged();
    // sceneObject() can answer null, in which case there is no draw state to reset.
    if (so::Base* scene = sceneObject())
        scene->resetDrawState();
}

void BaseLoad::initAfterRead()
{
    // The flag wins over the type read: 32 in the file with adequacy false ends as 1.
    type_ = adequacy_ ? 2 : 1;
}

// Derived loads may override initAfterRead; the type follows the flag all the same.
void BaseLoad::initAfterReadAll()
{
    // Set before the base call, so Object's own step already runs with the settled type.
    type_ = adequacy_ ? 2 : 1;
    Object::initAfterReadAll();
}

} // namespace clf
