/*
 * Pins down the geometry of a single line and of a pair: snapping on construction, the order of
 * the ends, comparison with and without regard to direction, and the tests for touching, crossing
 * and being parallel. The crossing point belongs to the endless carriers, so callers have to ask
 * about parallel lines first.
 */
#include "PolygonTestSupport.h"

#include <gtest/gtest.h>

using polygon::Line;
using polygon::Point;
using polygontest::line;

TEST(PolygonLine, NearlyVerticalAndNearlyHorizontalLinesSnap)
{
    const Line upright = line(0, 0, 0.00005, 3);
    EXPECT_TRUE(upright.isVertical());
    // Both ends move to the mean of the two values, here (0 + 0.00005) / 2 = 0.000025.
    EXPECT_DOUBLE_EQ(upright.start.x, 0.000025);
    EXPECT_DOUBLE_EQ(upright.end.x, 0.000025);
    // A vertical line stores slope 0 just as a horizontal one does, so isVertical is needed to
    // tell them apart.
    EXPECT_EQ(upright.slope, 0.0);

    const Line flat = line(0, 0, 3, 0.00005);
    EXPECT_FALSE(flat.isVertical());
    EXPECT_DOUBLE_EQ(flat.start.y, 0.000025);
    EXPECT_DOUBLE_EQ(flat.end.y, 0.000025);
    EXPECT_EQ(flat.slope, 0.0);

    EXPECT_DOUBLE_EQ(line(0, 0, 2, 1).slope, 0.5);
}

TEST(PolygonLine, NormalizePutsTheLeftOrUpperEndFirst)
{
    Line upwards = line(1, 0, 1, 2);
    EXPECT_TRUE(upwards.normalize());
    EXPECT_TRUE(upwards.start.equals(Point(1, 2)));
    EXPECT_TRUE(upwards.end.equals(Point(1, 0)));

    Line leftwards = line(3, 1, 0, 0);
    // The result does not say whether the ends were swapped: this line is swapped too, yet gives
    // false, while the vertical one above gives true.
    EXPECT_FALSE(leftwards.normalize());
    EXPECT_TRUE(leftwards.start.equals(Point(0, 0)));
}

TEST(PolygonLine, EqualsKeepsOrientationIsInDoesNot)
{
    const Line forth = line(0, 0, 2, 1);
    const Line back = line(2, 1, 0, 0);
    EXPECT_TRUE(forth.equals(line(0, 0, 2, 1)));
    EXPECT_FALSE(forth.equals(back));
    EXPECT_TRUE(forth.isIn({line(5, 5, 6, 6), back}));
    EXPECT_FALSE(forth.isIn({line(5, 5, 6, 6)}));

    // Two equal lines and one reversed: a single copy goes per call, and the reversed line does
    // not count as equal.
    std::vector<Line> list{back, forth, forth};
    forth.removeFrom(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0].equals(back));
    EXPECT_TRUE(list[1].equals(forth));
}

TEST(PolygonLine, IntersectsIsAClosedSegmentTest)
{
    struct Case {
        const char* what;
        Line a;
        Line b;
        bool expected;
    };
    // Vertical lines on one carrier share their x, so their y ranges decide: 0 to 1 and 2 to 3 are
    // apart, 0 to 2 and 1 to 3 overlap.
    const Case cases[] = {
        {"touching at an end", line(0, 0, 1, 0), line(1, 0, 1, 1), true},
        {"crossing", line(0, 0, 2, 2), line(0, 2, 2, 0), true},
        {"apart", line(0, 0, 1, 0), line(0, 1, 1, 2), false},
        {"vertical on one carrier, apart", line(1, 0, 1, 1), line(1, 2, 1, 3), false},
        {"vertical on one carrier, apart, other order", line(1, 2, 1, 3), line(1, 0, 1, 1), false},
        {"vertical on one carrier, overlapping", line(1, 0, 1, 2), line(1, 1, 1, 3), true},
        {"vertical on two carriers", line(1, 0, 1, 2), line(2, 0, 2, 2), false},
        {"T", line(0, 0, 2, 0), line(1, 0, 1, 1), true},
    };
    // Swapped as well, because the answer must not depend on which line is asked.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.what;
        EXPECT_EQ(c.b.intersects(c.a), c.expected) << c.what << " (swapped)";
    }
}

TEST(PolygonLine, CrossingPointOfCarriersAndParallelOnes)
{
    const Point x = line(0, 0, 2, 2).crossingPoint(line(0, 2, 2, 0));
    EXPECT_TRUE(x.equals(Point(1, 1)));
    // The vertical line fixes x = 1, and the other one, y = 2x, gives y = 2, whichever of them is
    // asked.
    EXPECT_TRUE(line(1, -1, 1, 5).crossingPoint(line(0, 0, 2, 4)).equals(Point(1, 2)));
    EXPECT_TRUE(line(0, 0, 2, 4).crossingPoint(line(1, -1, 1, 5)).equals(Point(1, 2)));

    // One carrier, overlapping: they intersect, but their carriers are
    // parallel, so no crossing may be asked of them.
    EXPECT_TRUE(line(0, 0, 2, 2).intersects(line(1, 1, 3, 3)));
    EXPECT_TRUE(line(0, 0, 2, 2).isParallelTo(line(1, 1, 3, 3)));
    EXPECT_TRUE(line(1, 0, 1, 2).isParallelTo(line(1, 1, 1, 3)));
    EXPECT_FALSE(line(1, 0, 1, 2).isParallelTo(line(0, 0, 2, 2)));
}
