/*
 * Checks the force and moments that an area load, a point load and a line load give to one
 * directed segment. The table tests hand a function, a segment and the expected numbers to
 * expectMoments, which evaluates with and without the y moment. Later tests take lines of zero or
 * non-finite length, the base's refusal, sums round a closed square and functions shifted by
 * moveBy. The sign follows the segment's direction, so edges on opposite sides of a load can
 * cancel.
 */
#include "clfbase/Exception.h"
#include "geometry/Point.h"
#include "geometry/StraightLine.h"
#include "obj/ZoneLoadingLineFunction.h"
#include "obj/ZoneLoadingPointFunction.h"
#include "obj/ZoneLoadingSelfFunction.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using geometry::Point;

// Moments are the force times the offset of its centroid from the segment's midpoint, not from the
// origin. Under the rising segment (0, 0) to (2, 2) lies an area of 2 with centroid (4/3, 2/3);
// the midpoint is (1, 1), so force -2 gives -2 * 1/3 = -2/3 and -2 * -1/3 = 2/3.
struct Moments {
    double force, xMoment, yMoment;
};

void expectMoments(const clf::ZoneLoadingFunction& function, const Point& a, const Point& b, const Moments& expected)
{
    // The nines show that evaluate overwrites the result: a function that added to what it found
    // would miss the expected numbers.
    clf::LoadMoments result(9, 9, 9);
    result.setValue(9);
    function.evaluate(result, a, b, true);
    EXPECT_NEAR(result.force(), expected.force, 1e-12);
    EXPECT_NEAR(result.xMoment(), expected.xMoment, 1e-12);
    EXPECT_NEAR(result.yMoment(), expected.yMoment, 1e-12);
    EXPECT_EQ(result.value(), 0.0);
    EXPECT_EQ(result.leftValue(), 0.0);
    EXPECT_EQ(result.rightValue(), 0.0);
    // Without the request the y moment stays 0; the rest is the same.
    clf::LoadMoments withoutY(9, 9, 9);
    function.evaluate(withoutY, a, b, false);
    EXPECT_EQ(withoutY.yMoment(), 0.0);
    EXPECT_NEAR(withoutY.force(), expected.force, 1e-12);
    EXPECT_NEAR(withoutY.xMoment(), expected.xMoment, 1e-12);
}

struct Case {
    const char* what;
    Point a, b;
    Moments expected;
};

TEST(ZoneLoadingFunction, AreaFunctionCountsTheUnitLoadBelowTheSegment)
{
    // Left to right counts negative here: the level segment has 2 * 3 = 6 below it, hence -6, and
    // the centroid 1.5 under the midpoint makes the y moment +9.
    const clf::ZoneLoadingSelfFunction area(1.0);
    const Case cases[] = {
        {"rising", {0, 0}, {2, 2}, {-2, -2.0 / 3, 2.0 / 3}},
        {"reversed", {2, 2}, {0, 0}, {2, 2.0 / 3, -2.0 / 3}},
        {"shifted along x", {1, 0}, {3, 2}, {-2, -2.0 / 3, 2.0 / 3}},
        {"level at y 3", {0, 3}, {2, 3}, {-6, 0, 9}},
        {"vertical", {1, 0}, {1, 5}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectMoments(area, c.a, c.b, c.expected);
    }
}

TEST(ZoneLoadingFunction, PointFunctionCountsALoadOnOrAboveTheSegment)
{
    struct PointCase {
        const char* what;
        Point load;
        Point a, b;
        Moments expected;
    };
    // Unlike the area function, left to right is positive here. Above an end point half the load
    // counts, 4 / 2 = 2, so two edges running on through that point take it once between them.
    const PointCase cases[] = {
        {"on the segment", {1, 1}, {0, 0}, {2, 2}, {4, 0, 0}},
        {"above, segment reversed", {1.5, 1}, {2, 0}, {0, 0}, {-4, -2, -4}},
        {"above an end point: half", {0, 3}, {0, 0}, {2, 0}, {2, -2, 6}},
        {"above the far end point", {2, 3}, {0, 0}, {2, 0}, {2, 2, 6}},
        {"vertical segment", {1, 5}, {1, 0}, {1, 2}, {0, 0, 0}},
        {"below", {1, -1}, {0, 0}, {2, 0}, {0, 0, 0}},
        {"below, segment reversed", {1, -1}, {2, 0}, {0, 0}, {0, 0, 0}},
        {"outside the strip", {3, 5}, {0, 0}, {2, 0}, {0, 0, 0}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        const clf::ZoneLoadingPointFunction point(c.load, 4.0);
        expectMoments(point, c.a, c.b, c.expected);
    }
}

TEST(ZoneLoadingFunction, LineFunctionCountsTheLoadRightOfTheLine)
{
    const Point start(0, 0);
    const Point end(2, 0);
    // The intensity grows from 1 to 3, so the whole line carries 2 * (1 + 3) / 2 = 4 with its
    // centroid at x = 7/6, which is 1/6 past the midpoint: 4 * 1/6 = 2/3. In the crossing case [1,
    // 2] carries 2.5, and its moment about x = 1 is 23/6 - 2.5 = 4/3.
    const clf::ZoneLoadingLineFunction line(geometry::StraightLine(start, end), 1.0, 3.0);
    const Case cases[] = {
        {"right of the line", {0, -1}, {2, -1}, {4, 2.0 / 3, 4}},
        {"right, reversed", {2, -1}, {0, -1}, {-4, -2.0 / 3, -4}},
        {"left of the line", {0, 1}, {2, 1}, {0, 0, 0}},
        {"along the line itself", {0, 0}, {2, 0}, {4, 2.0 / 3, 0}},
        {"one end on the line, the other left", {0, 0}, {2, 1}, {0, 0, 0}},
        // Crosses at x = 1: only [1, 2] counts, intensity 2 to 3.
        {"crossing the line", {0, 1}, {2, -1}, {2.5, 4.0 / 3, 0}},
        {"beyond the line's end", {3, -1}, {5, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectMoments(line, c.a, c.b, c.expected);
    }
}

TEST(ZoneLoadingFunction, DegenerateLinesAndTheBaseRaiseOrAnswerZeros)
{
    const Point origin(0, 0);
    // Coinciding ends raise nothing: there is no length to load, so even the segment through the
    // point gets zeros.
    const clf::ZoneLoadingLineFunction point(geometry::StraightLine(origin, origin), 1.0, 1.0);
    for (const Case& c : {Case{"across", {-1, -1}, {1, -1}, {0, 0, 0}}, Case{"through", {-1, 1}, {1, -1}, {0, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        expectMoments(point, c.a, c.b, c.expected);
    }

    clf::LoadMoments result;
    // Non-finite ends are refused, unlike coinciding ones. ADD_FAILURE does not throw, so a
    // missing exception is reported and the loop goes on.
    for (double broken : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(broken);
        const clf::ZoneLoadingLineFunction line(geometry::StraightLine(Point(0, 0), Point(broken, 0)), 1.0, 1.0);
        try {
            line.evaluate(result, Point(0, -1), Point(2, -1), true);
            ADD_FAILURE() << "no exception";
        } catch (const clf::Exception& e) {
            EXPECT_STREQ(e.message(), "ZoneLoadingLineFunction: attempt to handle negative or zero length line load.");
            EXPECT_EQ(e.code(), 0);
        }
    }

    // A kind that does not evaluate: the base's answer.
    struct Unevaluated : clf::ZoneLoadingFunction {
        void moveBy(double, double) noexcept override {}
    };
    const Unevaluated base;
    try {
        base.evaluate(result, Point(0, 0), Point(1, 0), false);
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& e) {
        EXPECT_STREQ(e.message(), "Incorrect call to zone loading function.");
        EXPECT_EQ(e.code(), 0);
    }
}

// Over the directed edges of a closed anticlockwise outline the area
// function sums to the enclosed area and a point or line load to its part
// inside; loads outside cancel.
TEST(ZoneLoadingFunction, ClosedOutlineSumsToTheLoadInside)
{
    const std::vector<Point> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    auto total = [&square](const clf::ZoneLoadingFunction& function) {
        double sum = 0.0;
        // The modulo pairs the last corner with the first. Only forces are summed, as each edge's
        // moments refer to its own midpoint. For the area function the bottom edge and the sides
        // give 0 and the top, run right to left, gives 2 * 2 = 4.
        for (size_t i = 0; i < square.size(); ++i) {
            clf::LoadMoments result;
            function.evaluate(result, square[i], square[(i + 1) % square.size()], true);
            sum += result.force();
        }
        return sum;
    };
    EXPECT_NEAR(total(clf::ZoneLoadingSelfFunction(1.0)), 4.0, 1e-12);

    struct PointCase {
        const char* what;
        Point load;
        double inside;
    };
    // The load above gets +3 from the bottom edge and -3 from the top one; the load inside is
    // above the bottom edge alone.
    for (const PointCase& c : {PointCase{"inside", {1, 1}, 3}, PointCase{"above", {1, 3}, 0},
                               PointCase{"below", {1, -3}, 0}, PointCase{"beside", {3, 1}, 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(total(clf::ZoneLoadingPointFunction(c.load, 3.0)), c.inside, 1e-12);
    }

    struct LineCase {
        const char* what;
        Point start, end;
        double inside;
    };
    // The diagonal has the bottom and right edges on its right, each covering sqrt(2) of it. The
    // line ending inside is covered by the right edge from y 0.5 to 2, hence 1.5.
    const LineCase lines[] = {
        {"across", {-1, 1}, {3, 1}, 2},
        {"across, running back", {3, 1}, {-1, 1}, 2},
        {"diagonal", {-1, -1}, {3, 3}, 2 * std::sqrt(2.0)},
        {"ending inside", {1, 0.5}, {1, 5}, 1.5},
        {"above", {-1, 3}, {3, 3}, 0},
        {"beside", {3, -1}, {3, 3}, 0},
    };
    for (const LineCase& c : lines) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(total(clf::ZoneLoadingLineFunction(geometry::StraightLine(c.start, c.end), 1.0, 1.0)), c.inside,
                    1e-12);
    }
}

// A function made where the solve put the slab and moved with it back to the
// drawing answers there as it did where it was made: each kind moves all it
// holds (its base, its load point, both ends of its load line).
TEST(ZoneLoadingFunction, MovedWithTheSlabAnswersAsWhereItWasMade)
{
    // Doubles of this size lie about 4.7e-10 apart, so the shifted coordinates are rounded and the
    // 1e-12 of the other tests is out of reach.
    const double dx = 4000000.123;
    const double dy = -2500000.987;
    const auto moved = [&](const Point& p) { return Point(p.x() + dx, p.y() + dy); };
    std::vector<std::unique_ptr<clf::ZoneLoadingFunction>> functions;
    functions.emplace_back(new clf::ZoneLoadingSelfFunction(1.0, Point(0.5, -1.0)));
    functions.emplace_back(new clf::ZoneLoadingSelfFunction(1.0, Point(0.5, -1.0), 0.6, 0.8));
    functions.emplace_back(new clf::ZoneLoadingPointFunction(Point(1, 1), 3.0));
    functions.emplace_back(new clf::ZoneLoadingLineFunction(geometry::StraightLine(Point(-1, 1), Point(3, 2)), 1.0, 1.0));
    const std::pair<Point, Point> segments[] = {{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}, {{2, 2}, {0, 2}}, {{0.5, 3}, {1.5, 0.5}}};
    for (std::size_t f = 0; f < functions.size(); ++f) {
        SCOPED_TRACE(f);
        std::vector<clf::LoadMoments> before;
        for (const auto& [a, b] : segments) {
            before.emplace_back();
            functions[f]->evaluate(before.back(), a, b, true);
        }
        // This changes the function itself, so the answers to compare with have to be taken before
        // it.
        functions[f]->moveBy(dx, dy);
        for (std::size_t k = 0; k < std::size(segments); ++k) {
            clf::LoadMoments after;
            functions[f]->evaluate(after, moved(segments[k].first), moved(segments[k].second), true);
            // Far away the segments carry the rounding of their coordinates.
            const double slack = 1e-8 * (1.0 + std::fabs(before[k].force()) + std::fabs(before[k].xMoment()) +
                                         std::fabs(before[k].yMoment()));
            EXPECT_NEAR(after.force(), before[k].force(), slack) << k;
            EXPECT_NEAR(after.xMoment(), before[k].xMoment(), slack) << k;
            EXPECT_NEAR(after.yMoment(), before[k].yMoment(), slack) << k;
        }
    }
}

} // namespace
