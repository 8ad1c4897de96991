/*
 * Checks the functions that turn numbers, table cells, HTML and names into plain text. The tests
 * share no state and only compare input with expected text. consoleTableRow() gives a numeric cell
 * the same text as formatTableNumber(), so one test feeds the same values to both.
 */
#include "kernel/OutputText.h"

#include <gtest/gtest.h>

using namespace clf;

TEST(OutputText, FormatTableNumberShortensByMagnitude)
{
    // Six digits are kept up to 12345.67, but 123456 already takes an exponent. At the small end
    // 6e-6 rounds to 0.00001 at five decimals, while 4e-6 would round to zero and is written as
    // 4.0e-06.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3.14159265, "3.14159"}, {2.5, "2.5"},     {12, "12"},        {12.000, "12"},
        {123.4567, "123.457"},   {1000, "1000"},   {12345.67, "12345.7"}, {123456, "1.2e+05"},
        {0, "0"},                {-3.5, "-3.5"},  {9.6e-12, "9.6e-12"}, {4e-6, "4.0e-06"}, {6e-6, "0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTableNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

// A number wider than its cell of 7 characters keeps fewer digits and its
// whole exponent, rounded, never cut ("9.6e-1." once stood for 9.6E-101);
// negative ones too.
TEST(OutputText, NumbersWiderThanTheirCellKeepTheirExponent)
{
    // 9.6e-99 fills the 7 characters exactly and stays. 9.6e-101 would need 8, so it is rounded to
    // one digit, which carries into the exponent: 1e-100.
    const struct {
        const char* cell;
        const char* text;
    } cases[] = {
        {"9.6E-101", "1e-100"},  {"9.6E+100", "1e+101"}, {"9.6E-301", "1e-300"},   {"1.2E-317", "1e-317"},
        {"9.6E-99", "9.6e-99"},  {"4.9E-324", "5e-324"}, {"-9.6E-301", "-1e-300"}, {"-1.2E+05", "-1e+05"},
        {"-1e-7", "-1e-07"},     {"-123.4567", "-123.46"}, {"-3.14159265", "-3.1416"}, {"-99999.9", "-100000"},
    };
    for (const auto& c : cases) {
        const QString cell = QString::fromLatin1(c.cell);
        EXPECT_EQ(formatTableNumber(cell.toDouble()), QString::fromLatin1(c.text)) << c.cell;
        EXPECT_EQ(consoleTableRow({cell}), QString::fromLatin1(c.text) + QLatin1Char('\t')) << c.cell;
    }
}

TEST(OutputText, ConsoleTableRowShortensCells)
{
    EXPECT_EQ(consoleTableRow({"Iteration", "Adequacy on strength", "12.000"}), QStringLiteral("It#\tA.S.\t12\t"));
    // A long header without a short form keeps six characters and a dot, 7 in all.
    EXPECT_EQ(consoleTableRow({"Partial factors (filter)"}), QStringLiteral("Partia.\t"));
    EXPECT_EQ(consoleTableRow({"Time(secs)", "Vars added", "Scen"}), QStringLiteral("Time\tVar add\tScen\t"));
    EXPECT_EQ(consoleTableRow({"A (filter)"}), QStringLiteral("A fltr\t"));
    EXPECT_EQ(consoleTableRow({}), QString());
}

TEST(OutputText, StripHtmlRemovesClosedTagsOnly)
{
    EXPECT_EQ(stripHtml(QStringLiteral("<html><body><br>Solved</br></body></html>")), QStringLiteral("\nSolved"));
    EXPECT_EQ(stripHtml(QStringLiteral("<b>a</b><br>b")), QStringLiteral("a\nb"));
    // A "<" that no ">" follows stays; the text still ends.
    EXPECT_EQ(stripHtml(QStringLiteral("x < 3 and <i>y</i>")), QStringLiteral("x < 3 and y"));
    EXPECT_EQ(stripHtml(QStringLiteral("<b>a</b> 1 < 2")), QStringLiteral("a 1 < 2"));
    EXPECT_EQ(stripHtml(QStringLiteral("<<<")), QStringLiteral("<<<"));
    // The first "<" stays because the tag that ">" closes begins at the second one.
    EXPECT_EQ(stripHtml(QStringLiteral("a <<b> c")), QStringLiteral("a < c"));
    EXPECT_EQ(stripHtml(QString()), QString());
}

TEST(OutputText, ModifiedNameCounts)
{
    EXPECT_EQ(modifiedName(QStringLiteral("plate")), QStringLiteral("plate_modified1"));
    EXPECT_EQ(modifiedName(QStringLiteral("plate_modified1")), QStringLiteral("plate_modified2"));
    EXPECT_EQ(modifiedName(QStringLiteral("plate_modified")), QStringLiteral("plate_modified1"));
    // Only the last suffix counts, and its number is raised as a whole, from 9 to 10. A suffix
    // with no number, or with other text after it as below, starts at 1.
    EXPECT_EQ(modifiedName(QStringLiteral("a_modified2_modified9")), QStringLiteral("a_modified2_modified10"));
    EXPECT_EQ(modifiedName(QStringLiteral("plate_modifiedX")), QStringLiteral("plate_modified1"));
}
