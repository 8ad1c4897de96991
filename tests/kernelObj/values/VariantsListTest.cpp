/*
 * Fills variant lists through one helper and compares what they report: display text, summary,
 * category, mean and whether the entries differ. The first entry of a known category settles what
 * the list accepts from then on, and a refused entry must leave the earlier ones unchanged. A
 * refusal also prints an error line to standard output, so the tests capture that stream around
 * each add they expect to fail.
 */
#include "clfbase/VariantsList.h"

#include "kernelObj/values/LocaleScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {

int firstListTarget = 0;
int secondListTarget = 0;
// The targets are plain ints, not Base objects, so these pointers serve only as two distinct
// non-null values and must not be dereferenced.
const clf::Base* firstListObject = reinterpret_cast<const clf::Base*>(&firstListTarget);
const clf::Base* secondListObject = reinterpret_cast<const clf::Base*>(&secondListTarget);

// A refused value fails the test at the add but does not stop the loop, so the returned list may
// be shorter than the input.
clf::VariantsList listOf(std::initializer_list<clf::Variant> values)
{
    clf::VariantsList list;
    for (const clf::Variant& value : values)
        EXPECT_TRUE(list.add(value));
    return list;
}

// Differing numbers read as minimum ~ maximum = mean:sum. For 1, 2, 6 the sum is 9 and the mean 9
// / 3 = 3. Six significant digits turn the sum 1234568 into 1.23457e+06. Equal entries collapse to
// one value, and 0.1 against 0.1000005 still counts as equal. Texts that differ are all listed in
// order, repeats included.
TEST(VariantsList, DisplayTexts)
{
    LocaleScope locale;
    const struct {
        clf::VariantsList list;
        const char* text;
    } cases[] = {
        {listOf({}), "Empty"},
        {listOf({1.0, 2.0, 6.0}), "1 ~ 6 = 3:9"},
        {listOf({1, 2, 6}), "1 ~ 6 = 3:9"},
        {listOf({1L, 2L, 6L}), "1 ~ 6 = 3:9"},
        {listOf({0.5, 1.5}), "0.5 ~ 1.5 = 1:2"},
        {listOf({1234567.0, 1.0}), "1 ~ 1.23457e+06 = 617284:1.23457e+06"},
        {listOf({2.5, 2.5, 2.5}), "2.5"},
        {listOf({0.1, 0.1000005}), "0.1"},
        {listOf({7}), "7"},
        {listOf({"a", "b", "a"}), "a, b, a"},
        {listOf({"a", "a"}), "a"},
        {listOf({true, false}), "false/true"},
        {listOf({true, true}), "True"},
        {listOf({clf::Variant(firstListObject), clf::Variant(secondListObject)}), "Varies"},
        {listOf({clf::Variant(7ULL), clf::Variant(7ULL)}), "unknow!"},
    };
    int row = 0;
    for (const auto& c : cases)
        EXPECT_EQ(c.list.toDisplayString().toStdString(), c.text) << "row " << row++;
}

TEST(VariantsList, AddingAnotherCategoryFailsAndKeepsTheEntries)
{
    clf::VariantsList list = listOf({1.0, 2.0});
    testing::internal::CaptureStdout();
    EXPECT_FALSE(list.add(clf::Variant("text")));
    const std::string line = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the source line number that follows may change.
    EXPECT_EQ(line.rfind("clf::Error: You cannot add variant from different types in function clf::VariantsList::add in line ",
                         0),
              0u)
        << line;
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.category(), clf::Variant::NumberCategory);

    testing::internal::CaptureStdout();
    // A list of doubles refuses an int too, although ints on their own get the same number format.
    // Had the 3 been stored, the text would be 1 ~ 3 = 2:6.
    EXPECT_FALSE(list.add(clf::Variant(3)));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(list.toDisplayString(), "1 ~ 2 = 1.5:3");
}

TEST(VariantsList, TheFirstKnownCategoryFixesTheList)
{
    clf::VariantsList list;
    EXPECT_TRUE(list.add(clf::Variant()));
    // An empty variant is stored but leaves the category at 0, so the next entry can still settle
    // it. After that, another empty variant is refused.
    EXPECT_EQ(list.category(), 0);
    EXPECT_TRUE(list.add(clf::Variant(1.0)));
    EXPECT_EQ(list.category(), clf::Variant::NumberCategory);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(list.add(clf::Variant()));
    testing::internal::GetCapturedStdout();
    // The first entry is empty, so the differing entries have no common form.
    EXPECT_EQ(list.toDisplayString(), "unknow!");
    // The category alone does not make a list numeric: with an empty first entry the summary stays
    // non-numeric even under NumberCategory.
    EXPECT_EQ(list.summary(), "not number");
}

TEST(VariantsList, VariesAndMean)
{
    EXPECT_FALSE(listOf({}).varies());
    EXPECT_FALSE(listOf({3, 3}).varies());
    EXPECT_TRUE(listOf({3, 4}).varies());
    EXPECT_DOUBLE_EQ(listOf({1, 2, 6}).mean(), 3.0);
    // An empty list has a mean of 0 rather than the result of dividing by a count of zero.
    EXPECT_DOUBLE_EQ(listOf({}).mean(), 0.0);
    EXPECT_EQ(listOf({"a"}).summary(), "not number");
}

} // namespace
