/*
 * Stores a named set of partial factors: neutral, unfavourable and favourable values for
 * permanent, variable and accidental loads, plus one for material. A flag tells whether the three
 * values of a load type may differ, and the unfavourable and favourable setters refuse while it is
 * off. The built-in sets are added together and later removed by position from the front of the
 * container, relying on a count kept between the two calls.
 */
#include "eng/PartialSafetyFactors.h"

#include "att/XmlAttrib.h"
#include "clfbase/InternalError.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace eng {

CLF_DEFINE_OBJECT_CLASS(PartialSafetyFactors, clf::Object)
CLF_DEFINE_LEVEL_WRITE(PartialSafetyFactors, clf::Object)
CLF_DEFINE_LEVEL_READ(PartialSafetyFactors, clf::Object)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(PartialSafetyFactors, clf::Object)

namespace {

// A factor read from a text that is no number is not a number (the kernel
// would read its large sentinel, which equals itself).
class FactorAttribute : public clf::XmlAttributeDirect<PartialSafetyFactors, double>
{
public:
    using XmlAttributeDirect::XmlAttributeDirect;
    // Tries the C locale first, then the default one, so 1.35 counts as a number and so does 1,35
    // under a locale with a decimal comma. An empty text fails both and is stored as NaN. The
    // original value, not the parsed number, is passed on.
    void setXmlVal(const clf::Base* object, const clf::Variant& value, bool notify) override
    {
        bool ok = false;
        const QString text = value.toQString().trimmed();
        text.toDouble(&ok);
        if (!ok)
            QLocale().toDouble(text, &ok);
        setVal(object, ok ? value : clf::Variant(std::numeric_limits<double>::quiet_NaN()), notify);
    }
};

} // namespace

PartialSafetyFactors::PartialSafetyFactors() : PartialSafetyFactors(QStringLiteral("User"), 1.0, 1.0, 1.0) {}

PartialSafetyFactors::PartialSafetyFactors(clf::PrototypeTag tag) : Object(tag) {}

// Repeats each factor for the neutral, unfavourable and favourable case: a permanent factor of
// 1.35 fills all three permanent fields.
PartialSafetyFactors::PartialSafetyFactors(const QString& name, double permanent, double variable,
                                           double accidental)
    : PartialSafetyFactors(name, permanent, permanent, permanent, variable, variable, variable, accidental,
                           accidental, accidental)
{
    // The delegated constructor has switched this on, so it can only be switched off here, after
    // the delegation.
    varyFavUnfav_ = false;
}

// The arguments run by load type, the fields by case. All nine are plain doubles, so a swapped
// pair compiles without complaint. The material factor and the read-only flag are not set here.
PartialSafetyFactors::PartialSafetyFactors(const QString& name, double neutralPermanent,
                                           double unfavourablePermanent, double favourablePermanent,
                                           double neutralVariable, double unfavourableVariable,
                                           double favourableVariable, double neutralAccidental,
                                           double unfavourableAccidental, double favourableAccidental)
    : name_(name),
      neutralPermanent_(neutralPermanent),
      neutralVariable_(neutralVariable),
      neutralAccidental_(neutralAccidental),
      unfavourablePermanent_(unfavourablePermanent),
      unfavourableVariable_(unfavourableVariable),
      unfavourableAccidental_(unfavourableAccidental),
      favourablePermanent_(favourablePermanent),
      favourableVariable_(favourableVariable),
      favourableAccidental_(favourableAccidental),
      varyFavUnfav_(true)
{
}

void PartialSafetyFactors::declareAttributes()
{
    clf::AttributeSets& sets = classRecord().attributes;
    using Set = PartialSafetyFactors;
    sets.xml.append(new clf::XmlAttributeDirect<Set, bool>(&Set::readOnly_, QStringLiteral("readOnly")));
    sets.xml.append(new clf::XmlAttributeDirect<Set, bool>(&Set::varyFavUnfav_, QStringLiteral("varyFavUnfav")));
    sets.xml.append(new clf::XmlAttributeDirect<Set, QString>(&Set::name_, QStringLiteral("name")));
    // Each text is the attribute's name in the file, so changing one cuts the field off from files
    // already written.
    const std::pair<double Set::*, const char*> factors[] = {
        {&Set::neutralPermanent_, "Neutral Permanent"},
        {&Set::neutralVariable_, "Neutral Variable"},
        {&Set::neutralAccidental_, "Neutral Accidental"},
        {&Set::unfavourablePermanent_, "Unfavourable Permanent"},
        {&Set::unfavourableVariable_, "Unfavourable Variable"},
        {&Set::unfavourableAccidental_, "Unfavourable Accidental"},
        {&Set::favourablePermanent_, "Favourable Permanent"},
        {&Set::favourableVariable_, "Favourable Variable"},
        {&Set::favourableAccidental_, "Favourable Accidental"},
        {&Set::material_, "material"},
    };
    for (const auto& factor : factors)
        sets.xml.append(new FactorAttribute(factor.first, QLatin1String(factor.second)));
}

void PartialSafetyFactors::createDefaultSets(Container<PartialSafetyFactors>* sets)
{
    if (!sets)
        return;
    // One set of real factors and five commands, six in all, with Unity added first.
    std::vector<PartialSafetyFactors*> made{new PartialSafetyFactors(QStringLiteral("Unity"), 1.0, 1.0, 1.0)};
    // Entries of the set chooser that stand for its commands.
    for (const char* command : {"<New...>", "<Delete...>", "{Export...}", "{Import...}", "{Manage...}"})
        made.push_back(new PartialSafetyFactors(QLatin1String(command), -1.0, -1.0, -1.0));
    for (PartialSafetyFactors* set : made) {
        set->readOnly_ = true;
        sets->add(set);
    }
    // The container's whole count is recorded, so the container has to be empty beforehand: sets
    // already in it would be counted as defaults too.
    defaultSetCount_ = sets->count();
}

void PartialSafetyFactors::removeDefaultSets(Container<PartialSafetyFactors>* sets)
{
    if (!sets)
        return;
    // The defaults are found by position only, so they must still be the first entries. If 6 were
    // recorded and 4 remain, 4 are taken.
    const int count = std::min(defaultSetCount_, sets->count());
    std::vector<PartialSafetyFactors*> removed;
    // Collected before removing, because a removal shifts the rest: with entry 0 gone, index 1
    // would hold the former entry 2.
    for (int i = 0; i < count; ++i)
        removed.push_back(sets->at(i));
    for (PartialSafetyFactors* set : removed) {
        sets->remove(set);
        // Nothing refers to them once they are out of the container.
        if (set && sets->indexOf(set) < 0)
            delete set;
    }
}

// The common gate of the six setters below. The caller passes its own function and line so that
// the report names the setter. A refused value leaves the field as it was; an accepted one is
// stored without a range check.
void PartialSafetyFactors::setVarying(double& field, double value, const char* function, int line)
{
    if (!varyFavUnfav_) {
        clf::internalError(QStringLiteral("Cannot set value for !_varyFavUnfav"), function, line, __FILE__);
        return;
    }
    field = value;
}

void PartialSafetyFactors::unfavourablePermanent(double value)
{
    setVarying(unfavourablePermanent_, value, __PRETTY_FUNCTION__, __LINE__);
}

void PartialSafetyFactors::unfavourableVariable(double value)
{
    setVarying(unfavourableVariable_, value, __PRETTY_FUNCTION__, __LINE__);
}

void PartialSafetyFactors::unfavourableAccidental(double value)
{
    setVarying(unfavourableAccidental_, value, __PRETTY_FUNCTION__, __LINE__);
}

void PartialSafetyFactors::favourablePermanent(double value)
{
    setVarying(favourablePermanent_, value, __PRETTY_FUNCTION__, __LINE__);
}

void PartialSafetyFactors::favourableVariable(double value)
{
    setVarying(favourableVariable_, value, __PRETTY_FUNCTION__, __LINE__);
}

void PartialSafetyFactors::favourableAccidental(double value)
{
    setVarying(favourableAccidental_, value, __PRETTY_FUNCTION__, __LINE__);
}

// Copies both flags too, so assigning from a built-in set makes the target read-only. The
// clf::Object part is not assigned.
PartialSafetyFactors& PartialSafetyFactors::operator=(const PartialSafetyFactors& other)
{
    if (this == &other)
        return *this;
    name_ = other.name_;
    neutralPermanent_ = other.neutralPermanent_;
    neutralVariable_ = other.neutralVariable_;
    neutralAccidental_ = other.neutralAccidental_;
    unfavourablePermanent_ = other.unfavourablePermanent_;
    unfavourableVariable_ = other.unfavourableVariable_;
    unfavourableAccidental_ = other.unfavourableAccidental_;
    favourablePermanent_ = other.favourablePermanent_;
    favourableVariable_ = other.favourableVariable_;
    favourableAccidental_ = other.favourableAccidental_;
    material_ = other.material_;
    readOnly_ = other.readOnly_;
    varyFavUnfav_ = other.varyFavUnfav_;
    return *this;
}

// The read-only and varying flags are left out, so a set built from three factors equals one built
// from nine if name, numbers and material agree.
bool PartialSafetyFactors::operator==(const PartialSafetyFactors& other) const
{
    // Exact comparisons: a factor that is not a number equals nothing.
    return name_ == other.name_ && neutralPermanent_ == other.neutralPermanent_
        && neutralVariable_ == other.neutralVariable_ && neutralAccidental_ == other.neutralAccidental_
        && unfavourablePermanent_ == other.unfavourablePermanent_
        && unfavourableVariable_ == other.unfavourableVariable_
        && unfavourableAccidental_ == other.unfavourableAccidental_
        && favourablePermanent_ == other.favourablePermanent_ && favourableVariable_ == other.favourableVariable_
        && favourableAccidental_ == other.favourableAccidental_ && material_ == other.material_;
}

bool PartialSafetyFactors::readAttributes()
{
    // Fills the fields, name_ included, from the declared attributes, so it has to come before the
    // name is saved below.
    level_.apply(*this, classAttributes().xml);
    // The object level's name (or its default) must not replace the set's.
    const QString name = name_;
    const bool result = Object::readAttributes();
    name_ = name;
    level_.readAttributesOfChildren();
    // The result is that of the object level alone; the two level_ calls do not affect it.
    return result;
}

} // namespace eng
