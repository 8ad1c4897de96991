/*
 * Tolerant comparisons, rounding and a fixed-layout number printer. The comparing and snapping
 * functions share one process-wide absolute tolerance and copy it once on entry, so a single call
 * works with a single value throughout. The rounding functions and the undefined-number test do
 * not depend on it. Both stream operators pass through one template, so standard and Qt streams
 * get the same layout.
 */
#include "clfbase/Numeric.h"

#include <QTextStream>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace clf {

double comparisonTolerance = 1e-6;

bool equalWithinTolerance(double value, double reference)
{
    const double tolerance = comparisonTolerance;
    return reference - tolerance <= value && value <= reference + tolerance;
}

bool compareWithTolerance(double value, const char* op, double reference)
{
    if (!op)
        return false;
    const double tolerance = comparisonTolerance;
    if (std::strcmp(op, "==") == 0)
        return reference - tolerance <= value && value <= reference + tolerance;
    // Spelled out instead of negating "==", because a value that is not a number must fail this
    // test too.
    if (std::strcmp(op, "!=") == 0)
        return value > reference + tolerance || value < reference - tolerance;
    if (std::strcmp(op, ">") == 0)
        return value > reference + tolerance;
    if (std::strcmp(op, ">=") == 0)
        return value >= reference - tolerance;
    if (std::strcmp(op, "<") == 0)
        return value < reference - tolerance;
    if (std::strcmp(op, "<=") == 0)
        return value <= reference + tolerance;
    return false;
}

// With a tolerance of 1e-6, 4e-7 gives 0 and 7e-7 gives 1e-6. A value that is not a number comes
// back unchanged.
double snapToTolerance(double value)
{
    const double tolerance = comparisonTolerance;
    if (std::isnan(value) || std::fabs(value) > tolerance)
        return value;
    if (std::fabs(value) <= tolerance / 2)
        return 0.0;
    return value > 0 ? tolerance : -tolerance;
}

std::int64_t roundToInteger(double value)
{
    constexpr double twoTo63 = 9223372036854775808.0;
    // Checked before the cast, since converting a double outside the target's range is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= twoTo63)
        return std::numeric_limits<std::int64_t>::min();
    const double truncated = std::trunc(value);
    const auto result = static_cast<std::int64_t>(truncated);
    // For negative values the rest is never positive, so they are only truncated. Doubles large
    // enough to endanger the + 1 have no fraction left.
    return value - truncated > 0.5 ? result + 1 : result;
}

bool isDefinedNumber(double value)
{
    return std::isfinite(value) && value > -1e30 && value < 1e30;
}

void normaliseUndefined(double& value)
{
    if (!isDefinedNumber(value))
        value = undefinedNumber;
}

double roundToDecimals(double value, int decimals)
{
    if (value == 0)
        return value;
    // One decimal more than asked, so that 5 is half a unit of the last kept place: 1.26 to 1
    // decimal gives (126 + 5) / 10 = 13.1, truncated 13, result 1.3.
    const double scale = std::pow(10.0, decimals + 1);
    const double shifted = value > 0 ? (scale * value + 5) / 10 : (scale * value - 5) / 10;
    return std::trunc(shifted) / std::pow(10.0, decimals);
}

double sign(double value)
{
    return value >= 0 ? 1.0 : -1.0;
}

namespace {

// Writes the layout through any stream that prints texts, ints and doubles.
template <typename Stream>
Stream& writeNumber(Stream& stream, double value)
{
    if (std::isnan(value)) {
        stream << value;
        return stream;
    }
    // The sign is dropped here: -20000 prints the same text as 20000.
    if (std::fabs(value) >= 10000) {
        stream << std::numeric_limits<double>::infinity();
        return stream;
    }
    if (std::fabs(value) < 0.001) {
        stream << " ";
        value = 0;
    } else {
        stream << (value > 0 ? "+" : "-");
    }
    // Hundredths, halves up; below 10000 this fits an int.
    const int hundredths = static_cast<int>(std::floor(std::fabs(value) * 100 + 0.5));
    // 5.25 gives 525: blank, 0, 5, point, 2, 5. From 1000 on this part has two digits or more, so
    // the text grows wider.
    const int hundreds = hundredths / 10000;
    if (hundreds == 0)
        stream << " ";
    else
        stream << hundreds;
    stream << (hundredths / 1000) % 10 << (hundredths / 100) % 10 << "." << (hundredths / 10) % 10;
    if (hundredths % 10 == 0)
        stream << " ";
    else
        stream << hundredths % 10;
    return stream;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const Number& number)
{
    return writeNumber(stream, number.value);
}

QTextStream& operator<<(QTextStream& stream, const Number& number)
{
    return writeNumber(stream, number.value);
}

} // namespace clf
