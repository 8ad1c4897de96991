/*
 * Checks that a run of report text keeps its font code and its text as given, and that its
 * position decides whether it is a subscript or a superscript.
 */
#include "obj/ReportTextRun.h"

#include <gtest/gtest.h>

namespace {

using clf::ReportTextRun;

TEST(ReportTextRun, PositionAndFontCodesAnswerTheirTests)
{
    struct Case {
        const char* text;
        int font;
        int position;
        bool subscript;
        bool superscript;
    };
    // Position 1 is a subscript, 2 a superscript and 0 neither. The last row pairs font 1 with
    // position 0, so a mix-up of the two codes would show.
    const Case cases[] = {
        {"p", 0, 1, true, false},
        {"+", 0, 2, false, true},
        {"First: M", 0, 0, false, false},
        {"q", 1, 0, false, false},
    };
    for (const Case& c : cases) {
        const ReportTextRun run(QString::fromLatin1(c.text), c.font, c.position);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(run.font(), c.font);
        EXPECT_EQ(run.position(), c.position);
        EXPECT_EQ(run.isSubscript(), c.subscript);
        EXPECT_EQ(run.isSuperscript(), c.superscript);
    }
}

TEST(ReportTextRun, SubscriptFlagChoosesThePosition)
{
    // The third argument is a bool here, not a position code: false gives Normal and true a
    // subscript.
    const ReportTextRun plain(QStringLiteral("x"), 0, false);
    EXPECT_EQ(plain.position(), ReportTextRun::Normal);
    EXPECT_FALSE(plain.isSubscript());
    EXPECT_FALSE(plain.isSuperscript());
    const ReportTextRun lowered(QStringLiteral("p"), 0, true);
    EXPECT_TRUE(lowered.isSubscript());
    EXPECT_EQ(lowered.font(), 0);
}

TEST(ReportTextRun, TextIsKeptUnescaped)
{
    for (const QString& text : {QStringLiteral("\\"), QStringLiteral("Horizontal Equilibrium Term:     "),
                                QStringLiteral("{kN/m\u00b2}")})
        EXPECT_EQ(ReportTextRun(text, 0, 0).text(), text);
}

} // namespace
