#pragma once

#include "clfbase/String.h"

#include <QString>
#include <QVariant>

#include <iosfwd>
#include <type_traits>
#include <vector>

namespace clf {

class Base;
class Variant;

// Told about every change of the variant it listens to.
class VariantListener {
public:
    virtual ~VariantListener();
    virtual void variantChanged(const Variant& variant) = 0;
};

// The framework's value type: a bool, an integer, a number, a text or a
// reference to a model object, with a validity flag. A variant may follow
// another one (its master), which passes every change on to it.
class Variant {
public:
    // Categories answered by category().
    enum Category {
        Other = 0,
        BoolCategory = 1,
        LongLongCategory = 2,
        TextCategory = 3,
        IntCategory = 4,
        NumberCategory = 5,
        ReferenceCategory = 6
    };

    // The empty variant: invalid, category 0.
    Variant();
    Variant(bool value);
    Variant(int value);
    Variant(unsigned int value);
    // Both kept as a Qt LongLong (category 2).
    Variant(long value);
    Variant(long long value);
    Variant(double value);
    Variant(const QString& value);
    Variant(const String& value);
    Variant(const char* value);
    Variant(const QVariant& value);
    // Both kept as a Qt ULongLong (category 0).
    Variant(unsigned long value);
    Variant(unsigned long long value);
    // A reference to a model object, held through its class-identity interface.
    Variant(const Base* object);
    // Any pointer to a class derived from Base; the class must be complete
    // here, so that a pointer never silently becomes a bool.
    template <typename T, std::enable_if_t<std::is_class_v<T>, int> = 0>
    Variant(T* object)
        : Variant(static_cast<const Base*>(object))
    {
    }
    // Copies value, flags and listener; not the master nor the followers.
    Variant(const Variant& other);
    // Replaces value and flags and passes them on; master, listener and
    // followers stay.
    Variant& operator=(const Variant& other);
    virtual ~Variant();

    // Copies value and flags into every follower (depth first), then tells the listener.
    void propagate();
    void setListener(VariantListener* listener);
    // Makes this variant follow master from now on; refused (internal error)
    // when master already follows this one. Following again moves it.
    void follow(Variant& master);
    void stopFollowing();
    Variant* master() const { return master_; }

    bool isValid() const;
    bool isNumber() const;
    int category() const;

    bool toBool() const;
    QString toQString() const;
    String toString() const;
    // Conversions never fail; see the edge values in the source.
    int toInt() const;
    int toLong() const;
    unsigned toUInt() const;
    unsigned long long toULongLong() const;
    double toDouble() const;
    double toDoubleOrZero() const;
    // The referenced object, null for anything else.
    const Base* toPointer() const;
    QVariant toQVariant() const;

    // Same category and value; numbers within the comparison tolerance.
    // The empty variant equals nothing, itself included.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const;

    // The text of the property editor and the explorers.
    String toDisplayString() const;

    // Display text of an object reference. The object kernel installs one
    // that names the object's class and key; until then (and for a null
    // function) references show "Base...".
    using ReferenceDisplay = QString (*)(const Base* object);
    static void setReferenceDisplay(ReferenceDisplay display);

private:
    enum Flag : unsigned { Valid = 1, Plain = 2, Reference = 4 };

    Variant(const QVariant& value, unsigned flags);
    bool isReference() const;
    // The value read as a number through the default locale: 0 for an empty
    // text, failed marks a text that is not a number.
    double textNumber(bool& failed) const;

    unsigned flags_;
    QVariant* value_;
    Variant* master_;
    VariantListener* listener_;
    std::vector<Variant*> followers_;
};

// One line: the category's label and the value.
std::ostream& operator<<(std::ostream& stream, const Variant& variant);

} // namespace clf
