/*
 * Pins down how DoubleValidator and IntValidator repair typed text: which decimals survive, how
 * values are clamped and what unreadable input becomes. Tables of typed and expected text go
 * through fixed(), which runs fixup() on a copy, while the check() tests let a validator rewrite
 * the QLineEdit it belongs to. The fixture sets the process-wide default locale before each test,
 * so a test that wants another calls useLocale() before it builds its validators.
 */
#include "kernel/gui/DoubleValidator.h"
#include "kernel/gui/IntValidator.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The locale the application sets at start-up, or another for one test.
class NumericValidatorTest : public testing::Test {
protected:
    void SetUp() override { useLocale(QLocale::c()); }
    // A French default left behind would reach the tests that run later in the same process.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // Takes a copy, so the number options change here alone. Without OmitGroupSeparator a repaired
    // 1234,5 could come back with a separator in it.
    static void useLocale(QLocale locale)
    {
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        QLocale::setDefault(locale);
    }

    template <typename Validator>
    static QString fixed(const Validator& validator, const char* text)
    {
        QString input = QString::fromUtf8(text);
        validator.fixup(input);
        return input;
    }
};

// One row of a fixup() table. The int test shares it and casts the bounds, which are whole numbers
// there.
struct FixupCase {
    double bottom;
    double top;
    const char* typed;
    const char* repaired;
};

} // namespace

TEST_F(NumericValidatorTest, DoubleFixupClampsAndKeepsTheTypedDecimals)
{
    // The rows allow two decimals at most, so 3.14159 is rounded to 3.14. 1e400 is beyond a double
    // and ends as 0.0 like abc, not at the top.
    const FixupCase cases[] = {
        {0, 100, "3.14159", "3.14"},
        {0, 100, "3.1", "3.1"},
        {0, 100, "3.10", "3.1"},    // trailing zeros do not count
        {0, 100, " 4 2.5 ", "42.5"},
        {0, 100, "150", "100"},     // clamped, with the typed decimals (none)
        {0, 100, "100.000", "100"},
        {0, 100, "0", "0.0"},
        {0, 100, "0.000", "0.0"},
        {0, 100, "abc", "0.0"},
        {0, 100, "", "0.0"},
        {0, 100, "Varies", "Varies"},
        {5, 100, "abc", "5.00"},    // unreadable reads as 0, then the bottom
        {0, 100, "nan", "0.0"},
        {0, 100, "inf", "0.0"},
        {0, 100, "1e400", "0.0"},
        {-1, 1, "-0", "0.0"},
        {-1, 1, "-0.29", "-0.29"},  // the integer step keeps negative values
        {-1, 1, "-0.5555", "-0.56"},
        {-100, 100, "-150", "-100"},
    };
    for (const FixupCase& c : cases) {
        const DoubleValidator validator(c.bottom, c.top, 2, nullptr);
        EXPECT_EQ(fixed(validator, c.typed), QString::fromUtf8(c.repaired))
            << c.typed << " in " << c.bottom << " to " << c.top;
    }
}

TEST_F(NumericValidatorTest, DoubleDecimalsDefaultToWhatFitsBesideTheTop)
{
    EXPECT_EQ(DoubleValidator(0, 100, nullptr).decimals(), 15);
    EXPECT_EQ(DoubleValidator(0, 100, 20, nullptr).decimals(), 15);
    EXPECT_EQ(DoubleValidator(0, 100, 3, nullptr).decimals(), 3);

    // A top too large for the integer step is kept, not wrapped negative.
    const DoubleValidator huge(-1e30, 1e30, nullptr);
    EXPECT_EQ(huge.decimals(), 13);
    EXPECT_EQ(huge.top(), 1e30);
    EXPECT_EQ(huge.bottom(), -1e30);
    QString typed = QStringLiteral("25.5");
    int position = 0;
    EXPECT_EQ(huge.validate(typed, position), QValidator::Acceptable);
    EXPECT_EQ(fixed(huge, "25.5"), QStringLiteral("25.5"));
    // The top comes back with the digits of the double nearest to 1e30, so the locale has to write
    // the expected text too.
    EXPECT_EQ(fixed(huge, "1e31"), QLocale::c().toString(1e30, 'f', 0));

    // The bounds are rounded to the given decimals as well: 99.999 becomes 100.0, a top above the
    // one passed in.
    const DoubleValidator limits(0.123456, 99.999, 2, nullptr);
    EXPECT_DOUBLE_EQ(limits.bottom(), 0.12);
    EXPECT_DOUBLE_EQ(limits.top(), 100.0);
}

TEST_F(NumericValidatorTest, DoubleFixupReadsTheDefaultLocale)
{
    useLocale(QLocale(QLocale::French, QLocale::France));
    const DoubleValidator wide(0, 10000, 2, nullptr);
    EXPECT_EQ(fixed(wide, "1 234,5"), QStringLiteral("1234,5"));
    // Within 0 to 100 the same text is clamped, written with its decimal.
    const DoubleValidator narrow(0, 100, 2, nullptr);
    EXPECT_EQ(fixed(narrow, "1 234,5"), QStringLiteral("100,0"));
    EXPECT_EQ(fixed(narrow, "3,14159"), QStringLiteral("3,14"));
}

TEST_F(NumericValidatorTest, DoubleCheckRepairsItsLineEditTwice)
{
    QLineEdit edit;
    auto* validator = new DoubleValidator(0, 100, 2, &edit);
    edit.setValidator(validator);
    // By the rules of the first table, one fixup() clamps this and keeps two decimals, 100.00; a
    // second finds only trailing zeros and leaves 100.
    edit.setText(QStringLiteral("1000.123456"));
    edit.setCursorPosition(5);
    validator->check();
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    EXPECT_EQ(edit.cursorPosition(), 0);

    // fixup() alone turns empty text into 0.0, but check() leaves an empty line edit empty.
    edit.setText(QString());
    validator->check();
    EXPECT_EQ(edit.text(), QString());

    DoubleValidator orphan(0, 100, 2, nullptr);
    orphan.check(); // no line edit: nothing to do
}

TEST_F(NumericValidatorTest, IntFixupRoundsHalvesUpAndClamps)
{
    // Halves go towards plus infinity, so 2.5 gives 3 but -2.5 gives -2. Unreadable text counts as
    // 0 and is then clamped, which makes abc 1 in the range 1 to 10.
    const FixupCase cases[] = {
        {1, 10, "2.5", "3"},
        {1, 10, "2.4", "2"},
        {1, 10, "0", "1"},
        {1, 10, "12", "10"},
        {1, 10, "abc", "1"},
        {1, 10, "", "1"},
        {1, 10, "1e12", "10"},
        {1, 10, "nan", "1"},
        {1, 10, "1e400", "1"},
        {-10, 10, "-2.7", "-3"},
        {-10, 10, "-2.5", "-2"},
        {-10, 10, "-0", "0"},
        {-10, 10, "-1e12", "-10"},
    };
    for (const FixupCase& c : cases) {
        const IntValidator validator(int(c.bottom), int(c.top), nullptr);
        EXPECT_EQ(fixed(validator, c.typed), QString::fromUtf8(c.repaired))
            << c.typed << " in " << c.bottom << " to " << c.top;
    }
    // Even with the widest range, 1e12 has to be clamped while it is still a double, as it does
    // not fit an int.
    const IntValidator full(INT_MIN, INT_MAX, nullptr);
    EXPECT_EQ(fixed(full, "1e12"), QString::number(INT_MAX));
    EXPECT_EQ(fixed(full, "-1e12"), QString::number(INT_MIN));
}

TEST_F(NumericValidatorTest, IntCheckRepairsOnlyUnacceptableText)
{
    QLineEdit edit;
    auto* validator = new IntValidator(1, 10, &edit);
    edit.setValidator(validator);
    edit.setText(QStringLiteral("7"));
    validator->check();
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
    edit.setText(QStringLiteral("12"));
    validator->check();
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
}
