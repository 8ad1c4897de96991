// The sweep that finds overlapping boxes meets exactly the pairs a loop over
// every pair would find, once each, and lets a box with no number meet all.
#include "geometry/BoxSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pairs = std::set<std::pair<int, int>>;

struct Box {
    double minX, minY, maxX, maxY;
};

// Runs the boxes through the sweep under test. The inserted flag of the set is false for a pair
// already there, so a second meeting fails here instead of vanishing in the set. The callback
// returns true throughout, so forEachPair must run to its end and return true.
Pairs swept(const std::vector<Box>& boxes, double margin)
{
    geometry::BoxSweep sweep;
    for (const Box& box : boxes)
        sweep.add(box.minX, box.minY, box.maxX, box.maxY, margin);
    Pairs pairs;
    EXPECT_TRUE(sweep.forEachPair([&pairs](int i, int j) {
        EXPECT_LT(i, j);
        EXPECT_TRUE(pairs.insert({i, j}).second) << "met twice: " << i << ", " << j;
        return true;
    }));
    return pairs;
}

// The reference answer, found by testing the boxes two by two. The cost is quadratic: 2000 boxes
// make 1,999,000 tests for each margin.
Pairs everyPair(const std::vector<Box>& boxes, double margin)
{
    Pairs pairs;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& first = boxes[i];
            const Box& second = boxes[j];
            // A NaN or an infinity in one of the eight corners carries through the sum, so a
            // single test covers both boxes. The finite corners used here are far too small for
            // the sum to overflow.
            const bool unknown = !std::isfinite(first.minX + first.minY + first.maxX + first.maxY + second.minX
                                                + second.minY + second.maxX + second.maxY);
            // Sorting the corners lets a box be given either way round: {3, 0, 2, 1} becomes {2,
            // 0, 3, 1}.
            const Box a = {std::min(first.minX, first.maxX), std::min(first.minY, first.maxY),
                           std::max(first.minX, first.maxX), std::max(first.minY, first.maxY)};
            const Box b = {std::min(second.minX, second.maxX), std::min(second.minY, second.maxY),
                           std::max(second.minX, second.maxX), std::max(second.minY, second.maxY)};
            // The margin widens both boxes, so a gap of up to twice the margin still counts. With
            // 1.5, the boxes ending at 2 and beginning at 5 meet exactly: 5 - 1.5 <= 2 + 1.5.
            if (unknown || (a.minX - margin <= b.maxX + margin && b.minX - margin <= a.maxX + margin
                            && a.minY - margin <= b.maxY + margin && b.minY - margin <= a.maxY + margin))
                pairs.insert({static_cast<int>(i), static_cast<int>(j)});
        }
    return pairs;
}

} // namespace

TEST(BoxSweep, MeetsThePairsEveryPairWouldMeet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Touching corners and sides count; corners given either way round.
    const std::vector<Box> small = {{0, 0, 1, 1}, {1, 1, 2, 2}, {3, 0, 2, 1}, {0, 2, 1, 3}, {5, 5, 6, 6}};
    // The three pairs touch at single corners: (1, 1), (2, 1) and (1, 2).
    EXPECT_EQ(swept(small, 0.0), Pairs({{0, 1}, {1, 2}, {1, 3}}));
    EXPECT_EQ(swept(small, 0.0), everyPair(small, 0.0));
    EXPECT_EQ(swept(small, 1.5), everyPair(small, 1.5));

    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(72);
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> size(0.0, 6.0);
    std::vector<Box> many;
    for (int k = 0; k < 2000; ++k) {
        const double x = place(random), y = place(random);
        // One box in seven has no height, so flat boxes are compared too.
        many.push_back({x, y, x + size(random), y + (k % 7 == 0 ? 0.0 : size(random))});
    }
    many[17] = {nan, 0, 1, 1};
    many[400] = {0, 0, nan, nan};
    for (const double margin : {0.0, 0.5}) {
        const Pairs expected = everyPair(many, margin);
        EXPECT_EQ(swept(many, margin), expected) << margin;
    }
}

TEST(BoxSweep, StopsAtTheFirstPairRefused)
{
    geometry::BoxSweep sweep;
    for (int k = 0; k < 10; ++k)
        sweep.add(0, 0, 1, 1);
    int calls = 0;
    // Ten equal boxes offer 45 pairs. The callback accepts two and refuses the third, so a count
    // of 3 shows that the sweep stopped there.
    EXPECT_FALSE(sweep.forEachPair([&calls](int, int) { return ++calls < 3; }));
    EXPECT_EQ(calls, 3);
    // With no boxes the callback is not reached, so the sweep counts as completed although the
    // callback would refuse.
    EXPECT_TRUE(geometry::BoxSweep().forEachPair([](int, int) { return false; }));
}
