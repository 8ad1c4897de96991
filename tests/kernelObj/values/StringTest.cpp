/*
 * Checks the string class: stepping a trailing number, making identifiers, number formatting and
 * parsing, comparison, text operations, copying and conversion to and from other string types.
 * Results that contain numbers depend on the process's default locale, so those tests set it
 * through a scope object that restores the old one. Formatting and parsing do not follow the same
 * locale, and the German cases make the difference visible.
 */
#include "clfbase/String.h"

#include "kernelObj/values/LocaleScope.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <climits>

namespace {

TEST(String, IncrementedStepsTheTrailingNumber)
{
    LocaleScope locale;
    // Leading zeros are lost, so "a007" gives "a8". In "A1b", "v1.5" and "Model99999999999" the
    // part from the first digit on is no usable whole number, and it is replaced by 1. The step
    // from 2147483647 must not wrap, so it needs more than a signed 32-bit integer. A text without
    // digits is returned as it is.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Model12", "Model13"}, {"x9", "x10"},   {"a007", "a8"}, {"Copy-1", "Copy-2"},       {"Model", "Model"},
        {"A1b", "A1"},          {"12", "13"},    {"", ""},       {"v1.5", "v1"},             {"Model99999999999", "Model1"},
        {"Model2147483647", "Model2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clf::String(c.text).incremented().toStdString(), c.expected) << c.text;
}

TEST(String, ToIdentifierMakesElementNames)
{
    // Spaces are dropped, while a tab, dash or dot becomes an underscore. A leading digit gets an
    // underscore in front, and this is decided after spaces are gone, as " 7" shows. Letters
    // outside ASCII stay.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"my part 2", "mypart2"}, {"3 parts", "_3parts"}, {"a-b.c", "a_b_c"}, {"", ""},
        {"tab\there", "tab_here"}, {"Fläche 1", "Fläche1"},  {" 7", "_7"},      {"_x", "_x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clf::String(c.text).toIdentifier().toStdString(), c.expected) << c.text;
}

TEST(String, NumbersFollowTheDefaultLocaleButParsingReadsTheCLocale)
{
    {
        // This scope ends with the inner block, so the earlier locale is back before the German
        // one is set.
        LocaleScope locale;
        EXPECT_EQ(clf::String(1234567), "1234567");
        EXPECT_EQ(clf::String(2.5, 6, 'g'), "2.5");
        EXPECT_EQ(clf::localeNumber(1234.5, 'f', 2), "1234.50");
        EXPECT_EQ(clf::listSeparator(), ",");
    }
    LocaleScope german(QLocale::German, QLocale::Germany);
    const clf::String number(2.5, 6, 'g');
    EXPECT_EQ(number, "2,5");
    bool ok = true;
    // The text "2,5" written under the German locale cannot be read back: parsing wants a point,
    // returns 0 and clears the flag. A caller that ignores the flag cannot tell this from a real
    // 0.
    EXPECT_EQ(number.toDouble(&ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(clf::String("2.5").toDouble(&ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(clf::localeNumber(0.25, 'g', 6), "0,25");
    EXPECT_EQ(clf::listSeparator(), ";");

    clf::String text;
    // setNum ignores the default locale: 0.1 keeps its point although German is still active,
    // unlike the constructor and localeNumber above.
    EXPECT_EQ(text.setNum(1234567L), "1234567");
    EXPECT_EQ(text.setNum(0.1), "0.1");
    EXPECT_EQ(text.setNum(1234567), "1234567");
}

TEST(String, ComparisonsAreCaseSensitive)
{
    const clf::String part("Part");
    EXPECT_FALSE(part == "part");
    EXPECT_TRUE(part != clf::String("part"));
    EXPECT_TRUE(part == QString("Part"));
    EXPECT_TRUE(QString("Part") == part);
    EXPECT_TRUE(QString("part") != part);
    EXPECT_FALSE(part.contains("ART"));
    EXPECT_TRUE(part.contains("ART", Qt::CaseInsensitive));
    EXPECT_EQ(clf::String("a.b.B").lastIndexOf("b"), 2);
    // The start position -1 means the last character. Ignoring case, the "B" at index 4 is found
    // before the "b" at index 2.
    EXPECT_EQ(clf::String("a.b.B").lastIndexOf("b", -1, Qt::CaseInsensitive), 4);
    EXPECT_EQ(part.indexOf("rt"), 2);
    EXPECT_EQ(part.indexOf("RT"), -1);
}

TEST(String, TextOperationsLeaveTheOriginal)
{
    const clf::String text(" \tone  two\t three \t");
    // Outer whitespace goes and each inner run, tabs included, becomes one space. The result is a
    // new string, as the next check shows.
    EXPECT_EQ(text.simplified(), "one two three");
    EXPECT_EQ(text, " \tone  two\t three \t");
    const clf::String name("Quellmarch");
    EXPECT_EQ(name.left(5), "Quell");
    EXPECT_EQ(name.right(5), "march");
    EXPECT_EQ(name.mid(5, 2), "ma");
    EXPECT_EQ(name.mid(5), "march");
    EXPECT_EQ(name.toLower(), "quellmarch");
    EXPECT_EQ(name.length(), 10);
    EXPECT_EQ(name.size(), 10);
    EXPECT_TRUE(clf::String().isEmpty());

    clf::String path("a::b::c");
    // In contrast to the calls above, replace changes the string it is called on.
    path.replace("::", "_");
    EXPECT_EQ(path, "a_b_c");
}

TEST(String, CopiesAreIndependent)
{
    clf::String original("abc");
    clf::String copy(original);
    // Changing the copy, and later the source of an assignment, must not show through in the other
    // string.
    copy += "d";
    EXPECT_EQ(original, "abc");
    clf::String assigned;
    assigned = original;
    original += QString("x");
    EXPECT_EQ(assigned, "abc");
    EXPECT_EQ(original, "abcx");
}

TEST(String, ConcatenationAndConversions)
{
    const clf::String middle("b");
    EXPECT_EQ(middle + middle, "bb");
    EXPECT_EQ(middle + QString("c"), "bc");
    EXPECT_EQ(middle + "c", "bc");
    EXPECT_EQ(QString("a") + middle, "ab");
    EXPECT_EQ("a" + middle, "ab");
    EXPECT_EQ(clf::String(std::string("Fläche")).toQString(), QString::fromUtf8("Fläche"));
    EXPECT_EQ(clf::String("Fläche").toStdString(), "Fläche");
    // Length counts characters and not bytes: "ä" takes two bytes in UTF-8 but adds one here.
    EXPECT_EQ(clf::String("Fläche").length(), 6);

    QString written;
    QTextStream stream(&written);
    stream << clf::String("line");
    stream.flush();
    EXPECT_EQ(written, "line");
}

} // namespace
