/*
 * Gives descriptor templates one way to move a typed value into a Variant with to() and back with
 * from(), plus a kind number per type. The primary template is only declared, so using a type
 * without a specialization fails to compile. Specializations match the exact type, so float does
 * not fall back to double.
 */
#pragma once

#include "clfbase/String.h"
#include "clfbase/Variant.h"

#include <QString>

namespace clf {

// Conversion of a descriptor's value type to and from clf::Variant.
template <class T>
struct VariantValue;

template <>
struct VariantValue<double> {
    static Variant to(double value) { return Variant(value); }
    static double from(const Variant& value) { return value.toDouble(); }
    static constexpr int kind = 2;
};
template <>
struct VariantValue<int> {
    static Variant to(int value) { return Variant(value); }
    static int from(const Variant& value) { return value.toInt(); }
    static constexpr int kind = 2;
};
template <>
struct VariantValue<unsigned int> {
    static Variant to(unsigned int value) { return Variant(value); }
    static unsigned int from(const Variant& value) { return value.toUInt(); }
    static constexpr int kind = 2;
};
// The kind here is 0, not the 2 of int and unsigned int, so changing a descriptor's type from int
// to long also changes its kind.
template <>
struct VariantValue<long> {
    static Variant to(long value) { return Variant(value); }
    static long from(const Variant& value) { return value.toLong(); }
    static constexpr int kind = 0;
};
template <>
struct VariantValue<bool> {
    static Variant to(bool value) { return Variant(value); }
    static bool from(const Variant& value) { return value.toBool(); }
    static constexpr int kind = 1;
};
template <>
struct VariantValue<String> {
    static Variant to(const String& value) { return Variant(value); }
    static String from(const Variant& value) { return value.toString(); }
    static constexpr int kind = 4;
};
template <>
struct VariantValue<QString> {
    static Variant to(const QString& value) { return Variant(value); }
    static QString from(const Variant& value) { return value.toQString(); }
    static constexpr int kind = 4;
};
// The value passes through unconverted in both directions, so it keeps whatever type the Variant
// already holds.
template <>
struct VariantValue<Variant> {
    static Variant to(const Variant& value) { return value; }
    static Variant from(const Variant& value) { return value; }
    static constexpr int kind = 0;
};

} // namespace clf
