#pragma once

#include <cstdint>
#include <iosfwd>

class QTextStream;

// The framework's floating-point number type.
using CLF_NUMBER = double;

namespace clf {

// Process-wide absolute tolerance of the comparisons below, read afresh by
// every comparison. An operation may set it for its own duration and must
// restore it afterwards.
extern double comparisonTolerance;

// π to a double's precision (the value of M_PI, which standard C++ lacks).
constexpr double pi = 3.14159265358979323846;

// The framework's mark for a missing number; any value at or beyond ±1e30
// counts as undefined.
constexpr double undefinedNumber = -1e30;

// reference - tolerance <= value <= reference + tolerance
bool equalWithinTolerance(double value, double reference);

// op is one of "==", "!=", ">", ">=", "<", "<="; any other text gives false,
// and so does a value or reference that is not a number.
bool compareWithTolerance(double value, const char* op, double reference);

// 0 for |value| <= tolerance / 2, ±tolerance up to the tolerance, else value.
double snapToTolerance(double value);

// Truncates toward zero and adds 1 when the rest exceeds 0.5 (2.5 -> 2,
// 2.6 -> 3, -2.6 -> -2). Not a number, infinities and |value| >= 2^63 give
// INT64_MIN.
std::int64_t roundToInteger(double value);

// Finite and strictly between -1e30 and 1e30.
bool isDefinedNumber(double value);

// Replaces a value that is not a defined number by undefinedNumber.
void normaliseUndefined(double& value);

// Rounds half away from zero to the given number of decimals; 0 stays 0.
double roundToDecimals(double value, int decimals);

// 1 for value >= 0, else -1.
double sign(double value);

// A number printed in a fixed short layout: sign, hundreds, two digits,
// point and two decimals ("+ 05.25", "- 03.14", "+123.46", "  00.0 ").
// |value| >= 10000 prints the stream's infinity text.
struct Number {
    explicit Number(double value) : value(value) {}
    double value;
};

std::ostream& operator<<(std::ostream& stream, const Number& number);
QTextStream& operator<<(QTextStream& stream, const Number& number);

} // namespace clf
