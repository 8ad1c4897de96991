// The calculator's expressions, checked and computed without a display, in a
// locale with a decimal point and in one with a decimal comma.
#include "clv/properties/ExpressionEvaluator.h"

#include "kernelObj/values/LocaleScope.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// What one expression gave: an empty error and a value, or a fault text with the value left at 0.
struct Outcome {
    QString error;
    double value = 0.0;
};

// Runs one expression through a fresh evaluator. parse() has to come first, since it settles the
// error; the angle unit may follow it because it matters only to evaluate(), which is called only
// when parsing left no error.
Outcome run(const QString& expression, bool radians = false)
{
    clv::ExpressionEvaluator evaluator(expression);
    evaluator.parse();
    evaluator.setRadians(radians);
    Outcome outcome{evaluator.error(), 0.0};
    if (outcome.error.isEmpty())
        outcome.value = evaluator.evaluate();
    return outcome;
}

struct Case {
    const char* expression;
    // Expected values follow the calculator's own rules. Intermediate results keep six significant
    // digits, so 1/3 becomes 0.333333 and 1/3*3 gives 0.999999. Powers group from the left, so
    // 2^3^2 is 8^2 = 64, and a leading minus binds before the power, so -2^2 is 4.
    double value;       // when no fault is expected
    const char* fault;  // nullptr: a value is expected
    // Set where the expression holds a comma that must be a fault: in the comma locale "1,2" is
    // simply a number.
    bool pointLocaleOnly;
    bool radians;
};

// Written for a decimal point; the comma locale reads every '.' as ','.
const Case cases[] = {
    {"1-2*3+4", -1, nullptr, false, false},
    {"2*3^2-1", 17, nullptr, false, false},
    {"10/4*2", 5, nullptr, false, false},
    {"1/3*3", 0.999999, nullptr, false, false},
    {"2^3^2", 64, nullptr, false, false},
    {"-2^2", 4, nullptr, false, false},
    {"2*(-3)", -6, nullptr, false, false},
    {"-(2+3)", -5, nullptr, false, false},
    {"-sqrt(4)", -2, nullptr, false, false},
    {"sin(90)", 1, nullptr, false, false},
    {"sin(pi/2)", 1, nullptr, false, true},
    {"sin(90)", 0.893997, nullptr, false, true},
    {" 2.5 *\t2 ", 5, nullptr, false, false},
    {"abs(-1)", 1, nullptr, false, false},
    {"abs((-1.5))+ln(1)", 1.5, nullptr, false, false},
    {"", 0, "expression expected", false, false},
    {"2pi", 0, "operator expected befor number : 3.14159", false, false},
    {"2(3)", 0, "operator expected befor '(' ", false, false},
    {"2 sin(1)", 0, "operator expected befor sin", false, false},
    {"(2))", 0, "more than needed of ')' ", false, false},
    {"(2", 0, ") expected", false, false},
    {"1,2", 0, "syntax error : ',' ", true, false},
    {"sqrt(2,3)", 0, "function sqrt does not take 2 parameter(s)", true, false},
    {"sqrt()", 0, "expression expected", false, false},
    {"2+", 0, "expression expected", false, false},
    {"--3", 0, "expression expected", false, false},
    {"2*-3", 0, "expression expected", false, false},
    {"sqrt 4", 0, "( expected", false, false},
    {"SIN(1)", 0, "unknown function : SIN", false, false},
    {"2.3.4", 0, "double format error : 2.3.4", false, false},
    {"2#3", 0, "unknown token : #", false, false},
    // Only the first fault is kept.
    {"2#3)(", 0, "unknown token : #", false, false},
    {"sqrt(#)", 0, "unknown token : #", false, false},
};

// Runs the table in whatever locale the caller has set; commaLocale only tells it to rewrite the
// rows and must agree with that locale.
void runTable(bool commaLocale)
{
    for (const Case& c : cases) {
        if (commaLocale && c.pointLocaleOnly)
            continue;
        QString expression = QString::fromUtf8(c.expression);
        QString fault = c.fault ? QString::fromUtf8(c.fault) : QString();
        if (commaLocale) {
            expression.replace(QLatin1Char('.'), QLatin1Char(','));
            // Fault texts quote numbers in the locale's form: the one for "2pi" ends in 3.14159
            // here and in 3,14159 with a decimal comma.
            fault.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        const Outcome outcome = run(expression, c.radians);
        SCOPED_TRACE(expression.toStdString());
        // The whole text is compared, trailing spaces and spelling included, and an empty text
        // stands for no fault.
        EXPECT_EQ(outcome.error.toStdString(), fault.toStdString());
        if (!c.fault) {
            EXPECT_DOUBLE_EQ(outcome.value, c.value);
        }
    }
}

TEST(ExpressionEvaluator, TableInTheCLocale)
{
    // A named object, so that the locale holds until the end of the test.
    LocaleScope locale(QLocale::C, QLocale::AnyCountry);
    runTable(false);
}

// Beyond the table, checks that a number may not begin with the decimal comma, and that large
// intermediate values carry no thousands separator. The last sum gives 1e6 and not 1000001,
// because seven digits are cut back to six.
TEST(ExpressionEvaluator, TableInAGermanLocale)
{
    LocaleScope locale(QLocale::German, QLocale::Germany);
    runTable(true);
    EXPECT_DOUBLE_EQ(run(QStringLiteral("1,5*2")).value, 3.0);
    EXPECT_EQ(run(QStringLiteral(",5")).error, QStringLiteral("expression expected"));
    // Thousands are never grouped in intermediate values.
    EXPECT_DOUBLE_EQ(run(QStringLiteral("1000*1000+1")).value, 1e6);
}

TEST(ExpressionEvaluator, NestingBeyondFiftyLevelsIsRefused)
{
    LocaleScope locale(QLocale::C, QLocale::AnyCountry);
    // Puts depth openings before a 1 and as many closing brackets after it: "abs(" with depth 2
    // gives "abs(abs(1))".
    const auto nested = [](const char* open, int depth) {
        return QString::fromLatin1(open).repeated(depth) + QLatin1Char('1') + QString(depth, QLatin1Char(')'));
    };
    EXPECT_DOUBLE_EQ(run(nested("(", 50)).value, 1.0);
    // For functions the test fixes that 49 levels pass and 51 fail; it leaves 50 open.
    EXPECT_DOUBLE_EQ(run(nested("abs(", 49)).value, 1.0);
    // The last entry has no closing brackets at all, yet the fault is still the depth: it is met
    // first, and the first fault is the one kept.
    for (const QString& deep : {nested("(", 51), nested("abs(", 51), nested("(", 10000), nested("sqrt(", 10000),
                                QStringLiteral("(").repeated(10000)}) {
        EXPECT_EQ(run(deep).error, QStringLiteral("nesting deeper than 50 levels")) << deep.size();
    }
}

TEST(ExpressionEvaluator, HostileInputGivesAFaultOrAValueNeverACrash)
{
    LocaleScope locale(QLocale::C, QLocale::AnyCountry);
    // Thousands of terms computed one after another.
    EXPECT_DOUBLE_EQ(run(QStringLiteral("1+").repeated(5000) + QLatin1Char('1')).value, 5001.0);
    // Forty nested powers stay under the limit of 50 levels, and the 3000 that follow are chained
    // on one level, so length alone must not count as nesting. With ones throughout, the result is
    // 1.
    EXPECT_DOUBLE_EQ(run(QStringLiteral("(1^").repeated(40) + QStringLiteral("1") + QString(40, QLatin1Char(')'))
                             + QStringLiteral("^1").repeated(3000))
                         .value,
                     1.0);
    // Beyond the double range, and the values that are not faults.
    EXPECT_TRUE(std::isinf(run(QString(400, QLatin1Char('9'))).value));
    // Division by zero and functions outside their domain pass as infinity or NaN with an empty
    // error, so callers have to test the value itself.
    EXPECT_TRUE(std::isinf(run(QStringLiteral("1/0")).value));
    EXPECT_TRUE(std::isnan(run(QStringLiteral("sqrt(0-1)")).value));
    EXPECT_TRUE(std::isnan(run(QStringLiteral("ln(0-1)")).value));
    // Every character of the basic plane and one beyond it.
    for (uint code = 1; code < 0x10000; ++code) {
        // Lone surrogate halves are among these characters too, since the loop passes through
        // 0xD800 to 0xDFFF.
        const QChar c(static_cast<ushort>(code));
        // The outcome differs with the character: '+' gives a sum, '5' makes the number 253,
        // others give a fault. The check is that the call returns.
        const Outcome outcome = run(QStringLiteral("2") + c + QStringLiteral("3"));
        (void)outcome;
    }
    // This character takes two QChars, and the fault must name the whole pair, not half of it. The
    // next line has a digit of another script, which does not count as a number.
    EXPECT_EQ(run(QString::fromUcs4(U"2\U0001F600")).error, QString::fromUcs4(U"unknown token : \U0001F600"));
    EXPECT_EQ(run(QString::fromUcs4(U"\u0663")).error, QString::fromUcs4(U"unknown token : \u0663"));
    // Accented letters are read as a function name. The first 19 characters are the fixed part of
    // the message; the name after them is not compared.
    EXPECT_EQ(run(QString::fromUtf8("\xc3\xa9t\xc3\xa9(1)")).error.left(19),
              QStringLiteral("unknown function : "));
}

} // namespace
