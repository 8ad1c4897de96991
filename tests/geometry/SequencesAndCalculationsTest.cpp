/*
 * Tests the helpers for point lists, the quadratic and plan-line calculations, and the LoadMoments
 * records, largely through tables of inputs with worked results. The list functions that take
 * pointers work on points living in the test, so reordering is checked by pointer. The
 * calculations return a code or flag and write their results through reference arguments.
 */
#include "GeometryTestSupport.h"

#include "geometry/Calculations.h"
#include "geometry/LoadMoments.h"
#include "geometry/PointSequences.h"

#include <cmath>
#include <vector>

using geometry::Calculations;
using geometry::Point;
using namespace geometryTest;

TEST(PointSequences, TurningSenseAndClockwiseOrder)
{
    Point a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    std::vector<Point*> square{&a, &b, &c, &d};
    std::vector<Point*> reversed{&d, &c, &b, &a};
    EXPECT_TRUE(geometry::isAntiClockwise(square));
    EXPECT_FALSE(geometry::isAntiClockwise(reversed));
    EXPECT_FALSE(geometry::isAntiClockwise({}));
    // The repeated last point leaves no turn to judge, and that counts as not anti-clockwise.
    EXPECT_FALSE(geometry::isAntiClockwise({&a, &b, &b}));
    geometry::makeClockwise(square);
    EXPECT_EQ(square, (std::vector<Point*>{&d, &c, &b, &a}));
    geometry::makeClockwise(reversed);
    EXPECT_EQ(reversed, (std::vector<Point*>{&d, &c, &b, &a}));
}

TEST(PointSequences, Coplanarity)
{
    Point o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), xy(1, 1, 0), x2(2, 0, 0), x3(3, 0, 0);
    struct Case { std::vector<Point*> points; bool expected; };
    // Three points or fewer share a plane wherever they lie. With more, leading points on one line
    // fix no plane, so the check has to look further along the list for a third corner.
    const Case cases[] = {
        {{&o, &x, &z}, true},
        {{&o, &x, &y, &z}, false},
        {{&o, &x, &y, &xy}, true},
        {{&o, &x, &x2, &x3}, true},       // all on one line
        {{&o, &x, &x2, &y, &xy}, true},   // C is the first point off the line A–B
        {{&o, &x, &x2, &y, &z}, false},
        {{}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry::isCoplanar(c.points), c.expected) << c.points.size();
}

TEST(PointSequences, SameCycle)
{
    Point a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(5, 5, 0);
    // Equal coordinates at different addresses show that cycles are matched by position, not by
    // pointer.
    Point a2(0, 0, 0), b2(1, 0, 0), c2(1, 1, 0);
    using List = std::vector<Point*>;
    struct Case { List first; List second; bool expected; };
    // The start and the direction may differ between the lists, but two empty lists do not count
    // as the same cycle.
    const Case cases[] = {
        {{&a, &b, &c}, {&b2, &c2, &a2}, true},
        {{&a, &b, &c}, {&c2, &b2, &a2}, true},
        {{&a, &b, &c}, {&a2, &c2, &d}, false},
        {{&a, &b, &c}, {&a2, &b2}, false},
        {{&a, &b, &c}, {&d, &d, &d}, false},
        {{&a}, {&a2}, true},
        {{&a}, {&d}, false},
        {{}, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry::sameCycle(c.first, c.second), c.expected);
}

TEST(PointSequences, SortByCoordinate)
{
    auto ys = [](const std::vector<Point>& points) {
        std::vector<double> values;
        for (const Point& p : points)
            values.push_back(p.y());
        return values;
    };
    std::vector<Point> points{Point(0, 3), Point(0, 1), Point(0, 2)};
    // Key 2 orders by y, and the last argument chooses ascending or descending.
    geometry::sortPointsByCoordinate(points, 2, true);
    EXPECT_EQ(ys(points), (std::vector<double>{1, 2, 3}));
    geometry::sortPointsByCoordinate(points, 2, false);
    EXPECT_EQ(ys(points), (std::vector<double>{3, 2, 1}));
    std::vector<Point> byX{Point(2, 0), Point(1, 9), Point(1, 8)};
    geometry::sortPointsByCoordinate(byX, 7, true);
    EXPECT_EQ(ys(byX), (std::vector<double>{9, 8, 0})); // equal keys keep their order
    std::vector<Point> none;
    geometry::sortPointsByCoordinate(none, 4, true);
    EXPECT_TRUE(none.empty());
}

TEST(Calculations, QuadraticEquation)
{
    const double notANumber = std::nan("");
    struct Case { double a, b, c; int code; double r1, r2, r3, d; };
    // Code 2 means two real roots in ascending order, with the double root of 1, 2, 1 given twice;
    // code 1 means a single root. Code 4 is a complex pair, its real part in r1 and its imaginary
    // parts in r2 and r3: 1, 2, 5 has the roots -1 ± 2i and d = 20 - 4 = 16. Codes 0 and -1 come
    // with all four outputs at zero.
    const Case cases[] = {
        {1, -3, 2, 2, 1, 2, 0, 0},
        {1, 2, 1, 2, -1, -1, 0, 0},
        {1, 0, -4, 2, -2, 2, 0, 0},
        {1, 0, 4, 4, 0, -2, 2, 0},
        {1, 2, 5, 4, -1, -2, 2, 16},
        {0, 2, -4, 1, 2, 0, 0, 0},
        {0, 2, 0, 1, 0, 0, 0, 0},
        {3, 0, 0, 1, 0, 0, 0, 0},
        {2, -4, 0, 2, 0, 2, 0, 0},
        {-1, 1e8, 1, 2, -1e-8, 1e8, 0, 0}, // no cancellation in the small root
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 1, -1, 0, 0, 0, 0},
        {notANumber, 1, 1, -1, 0, 0, 0, 0},
        {0, notANumber, 1, -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The outputs start at 9, a value no case expects, so one left unwritten fails the
        // comparison.
        double r1 = 9, r2 = 9, r3 = 9, d = 9;
        int code = 0;
        errorLineOf([&] { code = Calculations::solveQuadraticEquation(c.a, c.b, c.c, r1, r2, r3, d); });
        EXPECT_EQ(code, c.code) << c.a << " " << c.b << " " << c.c;
        EXPECT_TRUE(near(r1, c.r1, 1e-12)) << r1 << " for " << c.a << " " << c.b << " " << c.c;
        EXPECT_TRUE(near(r2, c.r2, 1e-12)) << r2;
        EXPECT_TRUE(near(r3, c.r3, 1e-12)) << r3;
        EXPECT_TRUE(near(d, c.d, 1e-12)) << d;
    }
    double r1, r2, r3, d;
    EXPECT_NE(errorLineOf([&] { Calculations::solveQuadraticEquation(0, 0, 0, r1, r2, r3, d); })
                  .find("solveQuadraticEquation: Solution undefined: all parameters zero."),
              std::string::npos);
    EXPECT_NE(errorLineOf([&] { Calculations::solveQuadraticEquation(0, 0, 1.5, r1, r2, r3, d); })
                  .find("solveQuadraticEquation: Cannot solve this: a = 0, b = 0, c ( = 1.5) != 0"),
              std::string::npos);
}

TEST(Calculations, PlanLineAndStrips)
{
    double a, b, c;
    EXPECT_TRUE(Calculations::lineThroughPoints(0, 0, 1, 0, a, b, c));
    EXPECT_DOUBLE_EQ(a, 0.0);
    EXPECT_DOUBLE_EQ(b, -1.0);
    EXPECT_DOUBLE_EQ(c, 0.0);
    // The value is a*x + b*y + c: here negative to the left of the direction from the first point
    // to the second, positive to the right.
    EXPECT_DOUBLE_EQ(Calculations::lineValue(a, b, c, 0.5, 1), -1.0);
    EXPECT_DOUBLE_EQ(Calculations::lineValue(a, b, c, 0.5, -1), 1.0);
    // Coincident points define no line, and the coefficients left from the call above must be
    // reset to zero.
    EXPECT_FALSE(Calculations::lineThroughPoints(2, 2, 2, 2, a, b, c));
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 0.0);
    EXPECT_DOUBLE_EQ(Calculations::stripArea(2, 1, 2), 4.0);
    EXPECT_DOUBLE_EQ(Calculations::stripBaseMoment(1, 1, 0), 0.5);
    EXPECT_DOUBLE_EQ(Calculations::stripMomentAbout(0, 2, 1, 0), 2.0);
}

TEST(LoadMoments, RecordsFromSumsStripsAndLists)
{
    using clf::LoadMoments;
    auto fields = [](const LoadMoments& m) {
        return std::vector<double>{m.value(), m.leftValue(), m.rightValue(), m.force(), m.xMoment(), m.yMoment()};
    };
    auto matches = [&](const LoadMoments& m, std::vector<double> expected) {
        const std::vector<double> actual = fields(m);
        for (std::size_t i = 0; i < 6; ++i)
            if (!near(actual[i], expected[i], 1e-12))
                return ::testing::AssertionFailure() << "field " << i << ": " << actual[i] << " != " << expected[i];
        return ::testing::AssertionSuccess();
    };
    const LoadMoments zero;
    EXPECT_TRUE(matches(zero, {0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(matches(LoadMoments(std::vector<LoadMoments>{}), {0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(matches(LoadMoments(4, 5, 6), {0, 0, 0, 4, 5, 6}));

    struct Case { double x0, y0, x1, y1; LoadMoments start, end; bool withY; std::vector<double> expected; };
    // Each force is end minus start minus the signed area between the segment and y = 0; moments
    // are about the segment's midpoint, and the y moment stays 0 without withY. In the second case
    // the area 4.5 has its centroid at (2, 1) and the midpoint is (1.5, 1.5), giving -4.5 * 0.5 =
    // -2.25 and -4.5 * -0.5 = 2.25. The fifth has no width: 4 - 1 = 3, then 6 - 2 - 2 * 3 = -2 and
    // 9 - 3 - 6 * 3 = -12.
    const Case cases[] = {
        {0, 1, 2, 1, zero, zero, true, {0, 0, 0, -2, 0, 1}},
        {0, 0, 3, 3, zero, zero, true, {0, 0, 0, -4.5, -2.25, 2.25}},
        {0, 0, 3, 3, zero, zero, false, {0, 0, 0, -4.5, -2.25, 0}},
        {3, 3, 0, 0, zero, zero, true, {0, 0, 0, 4.5, 2.25, -2.25}},
        {2, 5, 2, 7, LoadMoments(1, 2, 3), LoadMoments(4, 6, 9), true, {0, 0, 0, 3, -2, -12}},
        {0, 0, 4, 0, LoadMoments(0, 0, 0), LoadMoments(8, 16, 8), true, {0, 0, 0, 8, 0, 8}},
        {0, 1, 4, 1, LoadMoments(0, 0, 0), LoadMoments(8, 16, 8), true, {0, 0, 0, 4, 0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(matches(LoadMoments(c.x0, c.y0, c.x1, c.y1, c.start, c.end, c.withY), c.expected))
            << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1;
    // The z values 7 and -1 must have no effect on the record.
    EXPECT_TRUE(matches(LoadMoments(Point(0, 0, 7), Point(3, 3, -1), zero, zero, true),
                        fields(LoadMoments(0, 0, 3, 3, zero, zero, true))));

    LoadMoments first(1, 2, 3);
    first.setValue(4);
    LoadMoments second(10, 20, 30);
    second.setValue(40);
    // Only the forces and moments are summed; the values 4 and 40 do not reach the total.
    EXPECT_TRUE(matches(LoadMoments(std::vector<LoadMoments>{first, second}), {0, 0, 0, 11, 22, 33}));

    LoadMoments record(1, 2, 3);
    record.setForce(9);
    EXPECT_TRUE(matches(record, {0, 0, 0, 9, 2, 3}));
    // Filling the side values first gives clear more to reset than the force and moments.
    record.setLeftValue(1);
    record.setRightValue(2);
    record.clear();
    EXPECT_TRUE(matches(record, {0, 0, 0, 0, 0, 0}));
}
