/*
 * Holds one value of changing type together with flags that tell valid values and object
 * references apart, and passes each assignment on to dependants. A variant can follow one master:
 * assigning to the master copies value and flags down the tree of followers and notifies listeners
 * on the way. The links are plain pointers in both directions, which following, unfollowing and
 * destruction keep in step. Conversions never throw on unsuitable input but return fixed edge
 * values, and the category derived from flags and stored type steers comparison and stream output.
 */
#include "clfbase/Variant.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"

#include <QLocale>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace clf {

namespace {

// The mark of a text that is not a number.
constexpr double notANumber = 1e30;
// Integer results for numbers that do not fit the target type.
constexpr int intOutOfRange = INT_MIN;
constexpr unsigned uintOutOfRange = 0;
constexpr unsigned long long ulonglongOutOfRange = 9223372036854775808ull;
constexpr double twoTo32 = 4294967296.0;
// The powers themselves serve as exclusive bounds because 2^64 - 1 has no exact double, while 2^64
// has.
constexpr double twoTo64 = 18446744073709551616.0;

// Shared by all variants and null until setReferenceDisplay is called.
Variant::ReferenceDisplay referenceDisplay = nullptr;

// Float is included although category() sorts it under Other, so float values are rounded like
// doubles.
bool holdsFloatingPoint(const QVariant& value)
{
    const int type = value.userType();
    return type == QMetaType::Double || type == QMetaType::Float;
}

// Qt rounds floating-point values to the nearest integer (halves up) when it
// converts them to integer types; done here with the range checked first.
bool roundedInRange(double value, double low, double high, double& rounded)
{
    if (!std::isfinite(value))
        return false;
    // The range is tested after rounding: 2147483647.5 becomes 2147483648 and is refused for an
    // int, while -0.4 becomes 0 and is accepted for unsigned types.
    rounded = std::floor(value + 0.5);
    return rounded >= low && rounded < high;
}

// Used for numbers parsed from text, which are truncated where stored doubles are rounded: the
// text "2.7" gives 2, the double 2.7 gives 3.
int truncatedInt(double value)
{
    // The bounds lie one beyond int's range because truncation brings -2147483648.9 back inside.
    // The negated form also catches a value that is not a number.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return intOutOfRange;
    return static_cast<int>(value);
}

unsigned truncatedUInt(double value)
{
    if (!(value > -1.0 && value < twoTo32))
        return uintOutOfRange;
    return static_cast<unsigned>(value);
}

unsigned long long truncatedULongLong(double value)
{
    if (!(value > -1.0 && value < twoTo64))
        return ulonglongOutOfRange;
    return static_cast<unsigned long long>(value);
}

} // namespace

VariantListener::~VariantListener() = default;

Variant::Variant(const QVariant& value, unsigned flags)
    : flags_(flags)
    , value_(new QVariant(value))
    , master_(nullptr)
    , listener_(nullptr)
{
    propagate();
}

// Lacks the Valid flag, so isValid() is false until a valid variant is assigned.
Variant::Variant()
    : Variant(QVariant(), Plain)
{
}

Variant::Variant(bool value)
    : Variant(QVariant(value), Valid | Plain)
{
}

Variant::Variant(int value)
    : Variant(QVariant(value), Valid | Plain)
{
}

Variant::Variant(unsigned int value)
    : Variant(QVariant(value), Valid | Plain)
{
}

// Widened so that long and long long are stored as the same type and fall into the same category
// on every platform.
Variant::Variant(long value)
    : Variant(QVariant(static_cast<qlonglong>(value)), Valid | Plain)
{
}

Variant::Variant(long long value)
    : Variant(QVariant(static_cast<qlonglong>(value)), Valid | Plain)
{
}

Variant::Variant(double value)
    : Variant(QVariant(value), Valid | Plain)
{
}

Variant::Variant(const QString& value)
    : Variant(QVariant(value), Valid | Plain)
{
}

Variant::Variant(const String& value)
    : Variant(QVariant(value.toQString()), Valid | Plain)
{
}

Variant::Variant(const char* value)
    : Variant(QVariant(QString(value)), Valid | Plain)
{
}

Variant::Variant(const QVariant& value)
    : Variant(value, Valid | Plain)
{
}

Variant::Variant(unsigned long value)
    : Variant(QVariant(static_cast<qulonglong>(value)), Valid | Plain)
{
}

Variant::Variant(unsigned long long value)
    : Variant(QVariant(static_cast<qulonglong>(value)), Valid | Plain)
{
}

// Stores the bare address as an integer; the Reference flag alone tells it from a number. The
// object is not owned or kept alive, so it must outlive any use of the pointer.
Variant::Variant(const Base* object)
    : Variant(QVariant(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(object))), Valid | Reference)
{
}

// The copy takes the listener but no links: it follows nobody and has no followers, even if the
// source does.
Variant::Variant(const Variant& other)
    : flags_(other.flags_)
    , value_(new QVariant(*other.value_))
    , master_(nullptr)
    , listener_(other.listener_)
{
    // The copied listener is told about the new variant at once, during construction.
    propagate();
}

// Only value and flags are taken over. This variant keeps its own master, followers and listener,
// and the listener is called even when the value is the same as before.
Variant& Variant::operator=(const Variant& other)
{
    *value_ = *other.value_;
    flags_ = other.flags_;
    propagate();
    return *this;
}

// Unlinks both ways so that no dangling pointer stays behind in the master's list or in a
// follower. Followers keep the last value they received.
Variant::~Variant()
{
    stopFollowing();
    for (Variant* follower : followers_)
        follower->master_ = nullptr;
    delete value_;
    value_ = nullptr;
}

// Works depth first: every follower's subtree is updated, and its listeners called, before this
// variant's own listener. A listener therefore finds the variants below already carrying the new
// value. It must not add or remove followers of a variant whose loop is still running, since the
// loop walks the live list.
void Variant::propagate()
{
    for (Variant* follower : followers_) {
        *follower->value_ = *value_;
        follower->flags_ = flags_;
        follower->propagate();
    }
    if (listener_)
        listener_->variantChanged(*this);
}

// Replaces the previous listener; null ends the notifications. The listener is not owned and must
// outlive its use here.
void Variant::setListener(VariantListener* listener)
{
    listener_ = listener;
}

// The master's current value is not copied at this point; it arrives with the master's next
// change. If the link is refused, an existing one stays as it was.
void Variant::follow(Variant& master)
{
    // A loop of followers would pass a change on for ever.
    for (const Variant* above = &master; above; above = above->master_) {
        if (above == this) {
            CLF_INTERNAL_ERROR(QStringLiteral("A variant cannot follow a variant that follows it"));
            return;
        }
    }
    // A variant has one master at most. Leaving the old one first also prevents a second entry
    // when the same master is followed again.
    stopFollowing();
    master_ = &master;
    master.followers_.push_back(this);
}

void Variant::stopFollowing()
{
    if (!master_)
        return;
    auto& list = master_->followers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    master_ = nullptr;
}

bool Variant::isValid() const
{
    return (flags_ & Valid) != 0;
}

bool Variant::isReference() const
{
    return (flags_ & Reference) != 0;
}

// Unsigned ints count through IntCategory, whereas bools, texts, floats and unsigned 64-bit values
// do not.
bool Variant::isNumber() const
{
    const int kind = category();
    return kind == LongLongCategory || kind == IntCategory || kind == NumberCategory;
}

int Variant::category() const
{
    // Must come before the type switch, because a reference is stored as an unsigned 64-bit
    // integer and would end up in Other.
    if (isReference())
        return ReferenceCategory;
    switch (value_->userType()) {
    case QMetaType::Bool:
        return BoolCategory;
    case QMetaType::LongLong:
        return LongLongCategory;
    case QMetaType::QString:
        return TextCategory;
    case QMetaType::Int:
    case QMetaType::UInt:
        return IntCategory;
    case QMetaType::Double:
        return NumberCategory;
    default:
        return Other;
    }
}

// Follows QVariant's rule, by which an empty text, "0" and "false" are false and other texts true.
bool Variant::toBool() const
{
    return value_->toBool();
}

QString Variant::toQString() const
{
    return value_->toString();
}

String Variant::toString() const
{
    return String(toQString());
}

// The fallback for values QVariant could not convert itself. It reads the default locale, so "1,5"
// works where the comma is the decimal sign. Empty text, which an unset variant also yields,
// counts as 0 and not as a failure.
double Variant::textNumber(bool& failed) const
{
    failed = false;
    const QString text = value_->toString();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double number = QLocale().toDouble(text, &ok);
    failed = !ok;
    return number;
}

// Edge values: a reference gives 0; a text that is not a number, and any
// number beyond 32 bits, gives INT_MIN.
int Variant::toInt() const
{
    if (isReference())
        return 0;
    if (holdsFloatingPoint(*value_)) {
        double rounded = 0;
        if (!roundedInRange(value_->toDouble(), -2147483648.0, 2147483648.0, rounded))
            return intOutOfRange;
        return static_cast<int>(rounded);
    }
    bool ok = false;
    const qlonglong number = value_->toLongLong(&ok);
    // Going through 64 bits makes the overflow visible: 3000000000 arrives intact and gives
    // INT_MIN instead of wrapping.
    if (ok)
        return number >= INT_MIN && number <= INT_MAX ? static_cast<int>(number) : intOutOfRange;
    bool failed = false;
    const double parsed = textNumber(failed);
    return failed ? intOutOfRange : truncatedInt(parsed);
}

// Has the int range and the edge values of toInt, whatever the stored type.
int Variant::toLong() const
{
    return toInt();
}

// Edge values: a reference gives the low 32 bits of the address; a text that
// is not a number, and any number outside 0 to 2^32 - 1, gives 0.
unsigned Variant::toUInt() const
{
    if (isReference())
        return static_cast<unsigned>(value_->toULongLong() & 0xFFFFFFFFull);
    if (holdsFloatingPoint(*value_)) {
        double rounded = 0;
        if (!roundedInRange(value_->toDouble(), 0.0, twoTo32, rounded))
            return uintOutOfRange;
        return static_cast<unsigned>(rounded);
    }
    bool ok = false;
    // Read as signed first, so that -5 is recognised as negative and gives 0 instead of wrapping
    // to a large number.
    const qlonglong number = value_->toLongLong(&ok);
    if (ok)
        return number >= 0 && number <= static_cast<qlonglong>(UINT_MAX) ? static_cast<unsigned>(number)
                                                                          : uintOutOfRange;
    // Values beyond the signed range (addresses, large unsigned numbers).
    const qulonglong unsignedNumber = value_->toULongLong(&ok);
    if (ok)
        return unsignedNumber <= UINT_MAX ? static_cast<unsigned>(unsignedNumber) : uintOutOfRange;
    bool failed = false;
    const double parsed = textNumber(failed);
    return failed ? uintOutOfRange : truncatedUInt(parsed);
}

// Edge value: a text that is not a number, and any number outside 0 to
// 2^64 - 1, gives 2^63.
unsigned long long Variant::toULongLong() const
{
    if (isReference())
        return value_->toULongLong();
    if (holdsFloatingPoint(*value_)) {
        double rounded = 0;
        if (!roundedInRange(value_->toDouble(), 0.0, twoTo64, rounded))
            return ulonglongOutOfRange;
        return static_cast<unsigned long long>(rounded);
    }
    bool ok = false;
    const qulonglong number = value_->toULongLong(&ok);
    if (ok)
        return number;
    bool failed = false;
    const double parsed = textNumber(failed);
    return failed ? ulonglongOutOfRange : truncatedULongLong(parsed);
}

// Edge value: a text that is not a number gives 1e30.
double Variant::toDouble() const
{
    bool ok = false;
    // QVariant reads text with a decimal point whatever the locale, so "1.5" is settled here and
    // only the remaining texts reach the locale's rules.
    const double number = value_->toDouble(&ok);
    if (ok)
        return number;
    bool failed = false;
    const double parsed = textNumber(failed);
    return failed ? notANumber : parsed;
}

// Edge value: a text that is not a number gives 0.
double Variant::toDoubleOrZero() const
{
    bool ok = false;
    const double number = value_->toDouble(&ok);
    if (ok)
        return number;
    bool failed = false;
    const double parsed = textNumber(failed);
    return failed ? 0.0 : parsed;
}

// A plain number gives null even if it equals an address, because the flag decides and not the
// value.
const Base* Variant::toPointer() const
{
    if (!isReference())
        return nullptr;
    return reinterpret_cast<const Base*>(static_cast<std::uintptr_t>(value_->toULongLong()));
}

// The Reference mark does not survive: a variant rebuilt from this result is a plain number.
QVariant Variant::toQVariant() const
{
    if (isReference())
        return QVariant(static_cast<qulonglong>(toULongLong()));
    return *value_;
}

bool Variant::operator==(const Variant& other) const
{
    // Nothing is converted across categories: int 1 differs from double 1.0 and from the text "1".
    if (category() != other.category())
        return false;
    if (isReference())
        return other.isReference() && toULongLong() == other.toULongLong();
    switch (value_->userType()) {
    case QMetaType::Bool:
        return toBool() == other.toBool();
    case QMetaType::QString:
        return toQString().compare(other.toQString(), Qt::CaseSensitive) == 0;
    case QMetaType::UInt:
        return toUInt() == other.toUInt();
    case QMetaType::Int:
        return toInt() == other.toInt();
    case QMetaType::Double:
        // Within tolerance, so equality of doubles is not transitive: at 1e-6, 0 equals 8e-7 and
        // that equals 1.6e-6, but 0 does not equal 1.6e-6.
        return compareWithTolerance(toDouble(), "==", other.toDouble());
    case QMetaType::LongLong:
        return toLong() == other.toLong();
    default:
        return false;
    }
}

bool Variant::operator!=(const Variant& other) const
{
    return !(*this == other);
}

String Variant::toDisplayString() const
{
    if (isReference()) {
        const Base* object = toPointer();
        // A null reference, or one shown before a display function is set, gets the fixed text
        // below.
        if (object && referenceDisplay)
            return String(referenceDisplay(object));
        return String("Base...");
    }
    switch (value_->userType()) {
    case QMetaType::Bool:
        return String(toBool() ? "True" : "False");
    case QMetaType::QString:
        return toString();
    case QMetaType::UInt:
    case QMetaType::Int:
        return String(QLocale().toString(toInt()));
    case QMetaType::Double: {
        double number = toDouble();
        // Rounding noise around zero, such as -1e-17, is shown as a plain 0.
        if (compareWithTolerance(number, "==", 0))
            number = 0;
        return String(QLocale().toString(number, 'g', 6));
    }
    case QMetaType::LongLong:
        return String(QString::number(toLong()));
    default:
        return String("unknown");
    }
}

// Applies to every variant in the process. A later call replaces the function, and null brings
// back the fixed text.
void Variant::setReferenceDisplay(ReferenceDisplay display)
{
    referenceDisplay = display;
}

// Writes a type word, a blank and the value, then ends the line and flushes the stream. The word
// follows the category, so an unsigned int is also labelled "int".
std::ostream& operator<<(std::ostream& stream, const Variant& variant)
{
    switch (variant.category()) {
    case Variant::BoolCategory:
        stream << "bool " << (variant.toBool() ? 1 : 0);
        break;
    case Variant::LongLongCategory:
        stream << "long long " << variant.toInt();
        break;
    case Variant::TextCategory:
        stream << "String " << variant.toQString().toStdString();
        break;
    case Variant::IntCategory:
        stream << "int " << variant.toInt();
        break;
    case Variant::NumberCategory:
        stream << "CLF_NUMBER " << variant.toDouble();
        break;
    case Variant::ReferenceCategory:
        stream << "Pointer " << variant.toULongLong();
        break;
    default:
        // An unset variant ends up here and prints "Unknown 0"; a float is rounded, so 2.6 prints
        // as 3.
        stream << "Unknown " << variant.toULongLong();
        break;
    }
    return stream << std::endl;
}

} // namespace clf
