/*
 * Checks that a diagnostic list counts its entries by level, hands them back in the order of
 * adding and throws for an index outside it.
 */
#include "shape/DiagnosticList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DiagnosticList, NewListIsEmptyForEveryLevel)
{
    const clf::DiagnosticList list;
    EXPECT_EQ(list.size(), 0);
    for (int level : {0, 1, 2})
        EXPECT_EQ(list.count(level), 0);
    EXPECT_THROW(list.entry(0), std::out_of_range);
}

TEST(DiagnosticList, CountsByLevelAndKeepsTheOrderOfAdding)
{
    clf::DiagnosticList list;
    list.add("Zone 1 has no structural definition", 0);
    list.add("Load outside <a href=\"sec:loads\">all zones</a>", 1);
    list.add("Support on a free edge", 1);
    list.add("No supports", 2);
    EXPECT_EQ(list.count(0), 1);
    EXPECT_EQ(list.count(1), 2);
    EXPECT_EQ(list.count(2), 1);
    // Level 3 was not added, and asking for it gives 0 rather than an error.
    EXPECT_EQ(list.count(3), 0);
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.entry(3).text(), "No supports");
    EXPECT_EQ(list.entry(3).level(), 2);
    EXPECT_EQ(list.entry(1).text(), "Load outside <a href=\"sec:loads\">all zones</a>");
}

TEST(DiagnosticList, IndexOutsideTheListThrowsOutOfRange)
{
    clf::DiagnosticList list;
    list.add("first", 0);
    list.add("second", 2);
    // With two entries the valid indices are 0 and 1, so 2 is the first one past the end.
    for (int index : {2, -1, 100})
        EXPECT_THROW(list.entry(index), std::out_of_range) << index;
}

} // namespace
