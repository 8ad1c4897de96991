/*
 * Checks comparison within a tolerance, snapping, rounding, the marking of undefined numbers and a
 * fixed-width number output. The tolerance is a process-wide variable that the functions read at
 * the time of the call, so a test that changes it must put it back. The tables place values just
 * inside and just outside a limit, and NaN, infinities and signed zeros are covered because
 * ordinary comparison treats them specially.
 */
#include "clfbase/Numeric.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// Restores the process-wide tolerance after a test that changes it.
struct ToleranceGuard {
    // Read when the guard is constructed, so the guard has to be declared before the test assigns
    // a new tolerance.
    double saved = clf::comparisonTolerance;
    // Runs on every way out of the test, including an early return after a failed assertion.
    ~ToleranceGuard() { clf::comparisonTolerance = saved; }
};

struct Comparison {
    double value;
    const char* op;
    double reference;
    bool expected;
};

TEST(CompareWithTolerance, InclusiveBoundsOnTheReferenceSide)
{
    // The tolerance in force is 1e-6. 1.0000005 is 5e-7 away from 1 and counts as equal, so it is
    // not greater; 1.000002 is 2e-6 away and is. In the same way 0.9999995 still satisfies ">="
    // but not "<". An operator that is not one of the six, such as "=>" or "===", gives false, as
    // does a null one.
    const Comparison cases[] = {
        {1.0000005, "==", 1.0, true},  {1.000002, "==", 1.0, false}, {0.9999995, "==", 1.0, true},
        {1.0000005, ">", 1.0, false},  {1.000002, ">", 1.0, true},   {0.9999995, ">=", 1.0, true},
        {0.999998, ">=", 1.0, false},  {0.9999995, "<", 1.0, false}, {0.999998, "<", 1.0, true},
        {1.0000005, "<=", 1.0, true},  {1.000002, "<=", 1.0, false}, {1.0000005, "!=", 1.0, false},
        {1.000002, "!=", 1.0, true},   {0.999998, "!=", 1.0, true},  {1.0, "=>", 1.0, false},
        {1.0, "", 1.0, false},         {1.0, "= =", 1.0, false},     {1.0, "===", 1.0, false},
    };
    for (const Comparison& c : cases)
        EXPECT_EQ(clf::compareWithTolerance(c.value, c.op, c.reference), c.expected)
            << c.value << " " << c.op << " " << c.reference;
    EXPECT_FALSE(clf::compareWithTolerance(1.0, nullptr, 1.0));
}

TEST(CompareWithTolerance, NotANumberMakesEveryComparisonFalse)
{
    // "!=" is in the list on purpose: with NaN it is false too, unlike the built-in operator, so
    // it is not simply the opposite of "==".
    for (const char* op : {"==", "!=", ">", ">=", "<", "<="}) {
        EXPECT_FALSE(clf::compareWithTolerance(nan, op, 1.0)) << op;
        EXPECT_FALSE(clf::compareWithTolerance(1.0, op, nan)) << op;
    }
    EXPECT_FALSE(clf::equalWithinTolerance(nan, nan));
}

TEST(CompareWithTolerance, AChangedToleranceTakesEffectAtOnce)
{
    ToleranceGuard guard;
    // 1.001 is 0.001 away from 1, outside the starting tolerance and inside the 0.01 set below.
    EXPECT_FALSE(clf::compareWithTolerance(1.001, "==", 1.0));
    EXPECT_FALSE(clf::equalWithinTolerance(1.001, 1.0));
    clf::comparisonTolerance = 0.01;
    EXPECT_TRUE(clf::compareWithTolerance(1.001, "==", 1.0));
    EXPECT_TRUE(clf::equalWithinTolerance(1.001, 1.0));
    EXPECT_FALSE(clf::compareWithTolerance(1.001, ">", 1.0));
    // 0.008 is above half of 0.01 and below 0.01, so it snaps up to the tolerance itself.
    EXPECT_DOUBLE_EQ(clf::snapToTolerance(0.008), 0.01);
    // Lowering the tolerance must show at once as well, which a result remembered from the wider
    // setting would fail.
    clf::comparisonTolerance = 1e-6;
    EXPECT_FALSE(clf::compareWithTolerance(1.001, "==", 1.0));
}

TEST(EqualWithinTolerance, MatchesEqualityOperator)
{
    // The last two values lie on the limit, where floating-point error decides. The test asks for
    // agreement between the two functions and not for a fixed answer.
    const double values[] = {1.0, 1.0000005, 0.9999995, 1.000002, 0.999998, 1.000001, 0.999999};
    for (double value : values)
        EXPECT_EQ(clf::equalWithinTolerance(value, 1.0), clf::compareWithTolerance(value, "==", 1.0)) << value;
}

TEST(SnapToTolerance, ZeroHalfwayToleranceOrValue)
{
    // Magnitudes up to half the tolerance, 5e-7 included, become 0. Those above half and below the
    // tolerance become the tolerance with the sign kept, so -8e-7 gives -1e-6. Larger values pass
    // through unchanged.
    const struct {
        double value;
        double expected;
    } cases[] = {{4e-7, 0.0}, {5e-7, 0.0}, {-4e-7, 0.0}, {8e-7, 1e-6}, {-8e-7, -1e-6},
                 {1e-6, 1e-6}, {2e-6, 2e-6}, {-3.5, -3.5}, {0.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(clf::snapToTolerance(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(clf::snapToTolerance(nan)));
    EXPECT_EQ(clf::snapToTolerance(-inf), -inf);
}

TEST(RoundToInteger, TruncatesThenRoundsUpOnlyAboveAHalf)
{
    // A fraction of exactly one half is dropped, so 2.5 gives 2 and 2.6 gives 3. Negative values
    // are just truncated: -2.6 gives -2. The last row is 2^63 - 1024, the largest double that
    // still fits.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{2.5, 2},   {2.6, 3},     {2.4, 2},     {-2.6, -2}, {-2.5, -2},
                 {0.0, 0},   {0.51, 1},    {-0.51, 0},   {1e15 + 0.75, 1000000000000001},
                 {9.2233720368547748e18, 9223372036854774784}};
    for (const auto& c : cases)
        EXPECT_EQ(clf::roundToInteger(c.value), c.expected) << c.value;
}

TEST(RoundToInteger, UnrepresentableValuesGiveTheSmallestInteger)
{
    const std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    // 2^63 is one more than the largest integer. -2^63 does fit and is the smallest integer
    // itself, so its result is also its true value.
    for (double value : {nan, inf, -inf, 9223372036854775808.0, -9223372036854775808.0, 1e30, -1e300})
        EXPECT_EQ(clf::roundToInteger(value), smallest) << value;
}

TEST(RoundToDecimals, HalvesAwayFromZero)
{
    // Unlike roundToInteger, halves move away from zero here: 2.5 with no decimals gives 3, not 2.
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {{1.25, 1, 1.3}, {-1.25, 1, -1.3}, {1.24, 1, 1.2}, {-1.24, 1, -1.2}, {2.5, 0, 3.0},
                 {-2.5, 0, -3.0}, {3.14159, 3, 3.142}, {123.456, 2, 123.46}, {0.0, 4, 0.0}, {1e20, 2, 1e20}};
    // The allowed error scales with the expected value, which 1e20 needs. For an expected 0 it is
    // 0, so that row must match exactly.
    for (const auto& c : cases)
        EXPECT_NEAR(clf::roundToDecimals(c.value, c.decimals), c.expected, std::fabs(c.expected) * 1e-12)
            << c.value << " to " << c.decimals;
    // -0.0 compares equal to 0.0, so the kept sign can be seen through signbit alone.
    EXPECT_TRUE(std::signbit(clf::roundToDecimals(-0.0, 2)));
}

TEST(DefinedNumbers, LimitsAndNormalising)
{
    // The limit itself is excluded: a magnitude of 1e30 is undefined, 9.9e29 is defined. Undefined
    // values of either sign, infinities and NaN all normalise to -1e30.
    const struct {
        double value;
        bool defined;
    } cases[] = {{1e30, false}, {-1e30, false}, {9.9e29, true}, {-9.9e29, true},
                 {inf, false},  {-inf, false},  {nan, false},    {3.5, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(clf::isDefinedNumber(c.value), c.defined) << c.value;
        double value = c.value;
        clf::normaliseUndefined(value);
        if (c.defined)
            EXPECT_EQ(value, c.value);
        else
            EXPECT_EQ(value, -1e30) << c.value;
    }
    for (double value : {2e30, -5e30}) {
        clf::normaliseUndefined(value);
        EXPECT_EQ(value, clf::undefinedNumber);
    }
}

TEST(Sign, ZeroCountsAsPositive)
{
    EXPECT_EQ(clf::sign(0.0), 1.0);
    EXPECT_EQ(clf::sign(-0.5), -1.0);
    EXPECT_EQ(clf::sign(7.0), 1.0);
}

TEST(NumberOutput, FixedLayoutOnBothStreams)
{
    // The sign comes first, the whole part has at least two digits, and a zero in the second
    // decimal is written as a blank to keep the width. 0.0005 loses its sign and 0.001 keeps it.
    // The limit of 10000 applies before rounding, so 9999.999 prints as 10000.0 while 10000.0
    // prints as inf.
    const struct {
        double value;
        const char* text;
    } cases[] = {{5.25, "+ 05.25"},     {5.2, "+ 05.2 "},     {-3.14159, "- 03.14"}, {123.456, "+123.46"},
                 {0.0005, "  00.0 "},   {-0.0005, "  00.0 "}, {0.0, "  00.0 "},      {0.001, "+ 00.0 "},
                 {9999.999, "+10000.0 "}, {-12.005, "- 12.01"}, {10000.0, "inf"},     {-12345.0, "inf"},
                 {inf, "inf"},          {-inf, "inf"}};
    for (const auto& c : cases) {
        std::ostringstream standard;
        standard << clf::Number(c.value);
        EXPECT_EQ(standard.str(), c.text) << c.value;

        QString text;
        QTextStream qt(&text);
        qt << clf::Number(c.value);
        // QTextStream buffers its output, so the string may be incomplete until it is flushed.
        qt.flush();
        EXPECT_EQ(text.toStdString(), c.text) << c.value;
    }
}

TEST(NumberOutput, NotANumberIsWrittenAsSuch)
{
    std::ostringstream standard;
    standard << clf::Number(nan);
    EXPECT_EQ(standard.str(), "nan");
}

} // namespace
