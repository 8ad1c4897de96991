/*
 * Checks the unit table in SI and imperial units: its rows, the placeholders in texts, and the
 * conversion, rounding and printing of numbers. The table is one shared instance that asks a
 * replaceable source function which system applies, so the same call can give other units after a
 * switch. Stored values are in SI base units; toBase multiplies a shown value by the factor of the
 * current unit and fromBase goes the other way. The value 1e30 stands for an undefined number and
 * has to pass through unconverted.
 */
#include "kernelObj/UnitTable.h"

#include <gtest/gtest.h>

#include <cmath>

using clf::UnitTable;

namespace {

// Switches the unit system for one test and back to SI afterwards.
class Units : public ::testing::Test {
protected:
    // An empty source means SI. Without this reset, an imperial source would stay in force for
    // later tests in the same process.
    void TearDown() override { UnitTable::setImperialSource({}); }
    void setImperial(bool imperial)
    {
        // The flag is captured by value, because the table calls the function long after
        // setImperial has returned.
        UnitTable::setImperialSource([imperial] { return imperial; });
    }
    UnitTable& table = UnitTable::instance();
};

TEST_F(Units, TableHoldsEveryRowInOrder)
{
    EXPECT_EQ(table.size(), 65);
    EXPECT_EQ(table.unitAt(0).text, QStringLiteral("mm"));
    EXPECT_EQ(table.unitAt(64).id, 15);
    EXPECT_EQ(table.unitAt(64).system, 1);
    // The valid indices run from 0 to 64. One step beyond either end gives an entry filled with -1
    // instead of an access outside the table.
    EXPECT_EQ(table.unitAt(65).id, -1);
    EXPECT_EQ(table.unitAt(-1).dimension, -1);
    EXPECT_EQ(table.unitAt(30).text, QString::fromUtf8("ln/in\u00B3"));
    EXPECT_NEAR(table.unitAt(30).factor, 27679.9047, 1e-6);
}

TEST_F(Units, PlaceholdersInBothSystems)
{
    struct Case {
        const char* placeholder;
        const char* si;
        const char* imperial;
    };
    const Case cases[] = {{"#L", "m", "ft"},
                          {"#A", "m\u00B2", "ft\u00B2"},
                          {"#V", "m\u00B3", "ft\u00B3"},
                          {"#F", "kN", "lb"},
                          {"#F_L", "kN/m", "lb/ft"},
                          {"#F_V", "kN/m\u00B3", "pcf (lb/ft\u00B3)"},
                          {"#P", "kN/m\u00B2 (kPa)", "psf (lb/ft\u00B2)"},
                          {"#BM", "kNm", "pf (lb.ft)"},
                          {"#BM_L", "kNm/m", "pf/f (lb.ft/ft)"},
                          {"#C", "m\u00B2/kN", "ft\u00B2/lb"},
                          {"#TC", "W/m.K", "Btu/hr.F.ft"},
                          {"#SHC", "J/kg.K", "Btu/lb.F"},
                          {"#D", "kg/m\u00B3", "ln/in\u00B3"},
                          {"#VEL", "m/s", "ft/s"}};
    // The text is built anew for each case because replacePlaceholders changes its argument and
    // also returns the result; both are checked. The angle brackets show that the characters
    // around a placeholder survive.
    for (bool imperial : {false, true}) {
        setImperial(imperial);
        for (const Case& c : cases) {
            QString text = QStringLiteral("<") + QString::fromLatin1(c.placeholder) + QStringLiteral(">");
            const QString expected = QStringLiteral("<") + QString::fromUtf8(imperial ? c.imperial : c.si) +
                                     QStringLiteral(">");
            EXPECT_EQ(UnitTable::replacePlaceholders(text), expected) << c.placeholder;
            EXPECT_EQ(text, expected);
        }
    }
}

TEST_F(Units, LongerPlaceholdersWinAndLabelsRead)
{
    // "#BM" is the beginning of "#BM_L". If the shorter one were replaced first, the second word
    // would turn into "kNm_L".
    QString text = QStringLiteral("#BM and #BM_L; Thickness (#L)");
    EXPECT_EQ(UnitTable::replacePlaceholders(text), QStringLiteral("kNm and kNm/m; Thickness (m)"));
    setImperial(true);
    QString line = QStringLiteral("#F_L");
    EXPECT_EQ(UnitTable::replacePlaceholders(line), QStringLiteral("lb/ft"));
    EXPECT_EQ(table.unitLabel(6), QStringLiteral("(lb)"));
    setImperial(false);
    EXPECT_EQ(table.unitLabel(6), QStringLiteral("(kN)"));
}

TEST_F(Units, FormatValueAndUndefinedNumbers)
{
    // The third argument multiplies the value before it is printed. In feet the same length gives
    // 2.5 / 0.3048 = 8.2021, cut to "8.202" by the three digits.
    EXPECT_EQ(table.formatValue(2.5, 0, 1, 'f', 3), QStringLiteral("2.500"));
    setImperial(true);
    EXPECT_EQ(table.formatValue(2.5, 0, 1, 'f', 3), QStringLiteral("8.202"));
    // The undefined number is multiplied by 2 but not converted to feet, which would give about
    // 6.56e+30. It prints in exponent form although 'f' was asked for.
    EXPECT_EQ(table.formatValue(1e30, 0, 2, 'f', 3), QStringLiteral("2e+30"));
    // The range begins at -1 to include an invalid dimension. The comparison is exact, as code
    // that tests for 1e30 would miss a value that is off by a single bit.
    for (int dimension = -1; dimension <= 17; ++dimension) {
        EXPECT_EQ(table.toBase(1e30, dimension), 1e30);
        EXPECT_EQ(table.fromBase(1e30, dimension), 1e30);
    }
    // Angles have no current unit and are never converted.
    EXPECT_TRUE(table.unitText(10).isEmpty());
    EXPECT_DOUBLE_EQ(table.fromBase(3.0, 10), 3.0);
    EXPECT_EQ(table.unitText(3), QStringLiteral("s"));
    // The result equals the factor of row 30, as toBase multiplies the 1.0 by it.
    EXPECT_NEAR(table.toBase(1.0, 5), 27679.9047, 1e-6);
}

// A coordinate prints as the user gave it and reads back as itself: far
// corners a few digits apart print apart, whole numbers keep their digits,
// and in feet the text is the one whose length in metres is the stored one.
TEST_F(Units, FormatExactReadsBackAsTheValue)
{
    const struct {
        double value;
        const char* metres;
    } rows[] = {
        {0.0, "0"},
        {5.0, "5"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {4000000.0, "4000000"},
        {4000000.123456789, "4000000.123456789"},
        {2500005.987654321, "2500005.987654321"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "1e-05"},
        {123456789012345.0, "123456789012345"},
        {1e20, "1e+20"},
    };
    for (const auto& row : rows) {
        const QString text = table.formatExact(row.value, 0);
        EXPECT_EQ(text, QLatin1String(row.metres)) << row.metres;
        EXPECT_EQ(text.toDouble(), row.value) << row.metres;
        // The next larger double must print differently. This shows that enough digits are written
        // to tell neighbouring values apart, and not merely that the text looks right.
        const double next = std::nextafter(row.value, 1e300);
        EXPECT_NE(table.formatExact(next, 0), text) << row.metres;
    }
    // Today's six digits where they hold the value.
    EXPECT_EQ(table.formatExact(1.5, 0), table.formatValue(1.5, 0, 1.0, 'g', 6));

    setImperial(true);
    // One foot in metres, used below to redo the conversion independently of the function under
    // test.
    const double foot = table.toBase(1.0, 0);
    for (const char* feet : {"13", "8.202", "-0.1", "13123359.58", "4000000.123456789"}) {
        const double stored = table.toBase(QString::fromLatin1(feet).toDouble(), 0);
        const QString text = table.formatExact(stored, 0);
        EXPECT_EQ(text, QLatin1String(feet));
        // The comparison is exact on purpose: the printed feet times the factor must give back the
        // stored metres bit for bit, as happens when the text is read in again.
        EXPECT_EQ(text.toDouble() * foot, stored) << feet;
    }
    // No text in feet gives exactly 1 m: the quotient's shortest text, a
    // last bit off at most.
    const QString metre = table.formatExact(1.0, 0);
    EXPECT_EQ(metre, QStringLiteral("3.280839895013123"));
    // The bound is just above 2.22e-16, the distance from 1.0 to the next larger double, so an
    // error of one last bit is accepted and two are not.
    EXPECT_NEAR(table.toBase(metre.toDouble(), 0), 1.0, 2.3e-16);
    EXPECT_EQ(table.formatExact(1e30, 0), table.formatValue(1e30, 0, 1.0, 'g', 6));
}

TEST_F(Units, LookupsTakeTheFirstMatch)
{
    // Id 43 occurs in more than one dimension. Without a dimension the first row wins, which gives
    // 8; naming dimension 9 picks the other row.
    EXPECT_EQ(table.dimensionOf(43), 8);
    EXPECT_EQ(table.findUnitById(43, 9).dimension, 9);
    EXPECT_EQ(table.findUnitByText(QStringLiteral("kN"), 6).id, 26);
    EXPECT_EQ(table.findUnitByText(QStringLiteral("kN"), 7).id, -1);
    // The two odd ids differ: -1 means no unit and gives the neutral factor 1, while an unknown id
    // such as 999 gives 0.
    EXPECT_EQ(table.factor(-1), 1.0);
    EXPECT_EQ(table.factor(999), 0.0);
    EXPECT_EQ(table.dimensionOf(999), -1);
    EXPECT_EQ(table.findUnitById(-1, 0).id, -1);
    QList<UnitTable::Entry> stresses;
    table.unitsOfDimension(9, stresses);
    ASSERT_EQ(stresses.size(), 6);
    EXPECT_EQ(stresses.front().id, 42);
}

TEST_F(Units, RoundDisplayedRoundsWhatTheUserSees)
{
    EXPECT_DOUBLE_EQ(table.roundDisplayed(0.123456789, 0, 3), 0.123);
    // A value too small for the requested digits becomes exactly 0, not a tiny remainder.
    EXPECT_EQ(table.roundDisplayed(1e-9, 0, 3), 0.0);
    setImperial(true);
    // 1 m shows as 3.28 ft with three digits.
    EXPECT_NEAR(table.roundDisplayed(1.0, 0, 3), 3.28 * 0.3048, 1e-12);
}

} // namespace
