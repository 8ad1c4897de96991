/*
 * Holds the value and category that loads share, and tracks those loads twice: users_ is the
 * ordered list that goes to the file, bound_ the set of loads whose pointer leads here.
 * Load::bindTo maintains bound_, addLoad fills users_ without binding, and the destructor uses
 * both to clear what the loads hold. A value text that is no number is read as NaN and kept for
 * the checks.
 */
#include "eng/LoadInfo.h"

#include "att/XmlAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "eng/LineLoadInfo.h"
#include "eng/Load.h"
#include "eng/PointLoadInfo.h"
#include "eng/PressureLoadInfo.h"
#include "kernel/Settings.h"
#include "kernelObj/NumberText.h"
#include "kernelObj/UnitTable.h"

#include <QCoreApplication>
#include <QLocale>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(LoadInfo, clf::Object)
CLF_DEFINE_LEVEL_WRITE(LoadInfo, clf::Object)
CLF_DEFINE_LEVEL_READ(LoadInfo, clf::Object)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(LoadInfo, clf::Object)

namespace {

// The value: a text that is no number would otherwise read as the kernel's
// mark 1e30, a load that nothing resists.
class ValueAttribute : public clf::XmlAttribute<LoadInfo, double>
{
public:
    ValueAttribute() : XmlAttribute(&LoadInfo::value, &LoadInfo::setValue, QStringLiteral("value")) {}

    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        auto* info = const_cast<LoadInfo*>(dynamic_cast<const LoadInfo*>(object));
        if (!info || clf::readsAsNumber(value))
            XmlAttribute::setXmlVal(object, value, notify);
        else
            info->setUnreadValue(value.toQString().trimmed());
    }
};

} // namespace

LoadInfo::LoadInfo(int shape, const QString& name) : shape_(shape)
{
    // For a line, the default instance comes from the prototype constructor, which asks for no
    // default name, so the two do not call each other endlessly. A shape outside 1 to 3 leaves an
    // empty name.
    setName(name.isEmpty() ? defaultName(shape) : name);
}

LoadInfo::LoadInfo(clf::PrototypeTag tag, int shape) : Object(tag), shape_(shape) {}

LoadInfo::~LoadInfo()
{
    const QSet<Load*> bound = bound_;
    // The pointers are cleared directly, since Load::bindTo would edit the lists being emptied
    // here.
    for (Load* load : bound)
        load->info_ = nullptr;
    // A listed load need not be bound here and an entry can be null, so the listings are dropped
    // in a pass of their own.
    for (Load* load : users_)
        if (load)
            load->listedIn_.remove(this);
    bound_.clear();
    users_.clear();
}

QString LoadInfo::tr(const char* text)
{
    return QCoreApplication::translate("eng::LoadInfo", text);
}

LoadInfo* LoadInfo::create(int shape, const QString& name)
{
    switch (shape) {
    case 1:
        return new PointLoadInfo(name);
    case 2:
        return new LineLoadInfo(name);
    case 3:
        return new PressureLoadInfo(name);
    default:
        return nullptr;
    }
}

QString LoadInfo::defaultName(int shape)
{
    switch (shape) {
    case 1:
        return PointLoadInfo::defaultInstance()->loadTypeName();
    case 2:
        return LineLoadInfo::defaultInstance()->loadTypeName();
    case 3:
        return PressureLoadInfo::defaultInstance()->loadTypeName();
    default:
        return QString();
    }
}

void LoadInfo::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    sets.xml.append(new ValueAttribute);
    sets.xml.append(new clf::XmlAttributeDirect<LoadInfo, int>(&LoadInfo::shape_, QStringLiteral("shape")));
    sets.xml.append(new clf::XmlAttributeDirect<LoadInfo, int>(&LoadInfo::category_, QStringLiteral("category")));
    // The index handed to the setter is ignored: addLoad appends in the order of the calls.
    auto* users = new clf::XmlAttribList<LoadInfo, Load>(
        [](LoadInfo& info, int index) { return info.load(static_cast<unsigned int>(index)); },
        [](LoadInfo& info, Load* load, int) { info.addLoad(load); },
        [](LoadInfo& info) { return info.numberOfLoads(); }, QStringLiteral("usedInLoads"));
    sets.xml.append(users);
}

bool LoadInfo::readAttributes()
{
    const bool result = level_.readAttributes<clf::Object>(*this);
    // An empty value is no number either; the level skips empty texts, which
    // would leave the default 1 in place.
    const QString value = QStringLiteral("value");
    if (level_.texts().contains(value) && level_.texts().value(value).trimmed().isEmpty())
        setUnreadValue(QString());
    return result;
}

void LoadInfo::takeNewValue(double roundedImperial)
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings || !settings->isImperialUnits())
        return;
    // A new line definition then starts at 1.45939 instead of 1.0; without both settings the value
    // stays as it was.
    if (settings->isRoundedUnitValues())
        setValue(roundedImperial);
}

void LoadInfo::addLoad(Load* load)
{
    // Null is exempt from the duplicate test, so two keys that named no load leave two null
    // entries.
    if (load && users_.contains(load))
        return;
    users_.append(load);
    // This back record lets the load's destructor remove the entry; the load's info_ is not
    // changed by being listed.
    if (load)
        load->listedIn_.insert(this);
}

Load* LoadInfo::load(unsigned int index) const
{
    // A negative index from the users attribute arrives as a huge unsigned number: -1 becomes
    // 4294967295 and fails the same test.
    if (index >= static_cast<unsigned int>(users_.size()))
        throw clf::Exception("Index out of range\n", 0, 0);
    return users_.at(static_cast<int>(index));
}

QString LoadInfo::unitText() const
{
    // The unit follows the dimension, not the shape code: a line has shape 2 but dimension 7.
    return clf::UnitTable::instance().unitText(shapeType());
}

QString LoadInfo::valueText() const
{
    const clf::UnitTable& units = clf::UnitTable::instance();
    return units.formatUnitValue(value_, units.currentUnitId(shapeType()), 1.0, 'g', 6);
}

bool LoadInfo::operator==(const LoadInfo& other) const
{
    // The tolerance applies to the value alone, and the unread text is not compared.
    return shape_ == other.shape_ && !clf::compareWithTolerance(value_, "!=", other.value_)
        && category_ == other.category_ && name() == other.name();
}

} // namespace eng
