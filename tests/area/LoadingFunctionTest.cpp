/*
 * Checks the functions that integrate the load under a line of points. Loading a line sets the
 * break points, computing the integrals fills their running sums, and lookups at an x then return
 * a record of values and moments. The tests compare these records with integrals worked out by
 * hand, including jumps, where two points share an x. Further tests cover offsets, clones, the
 * base class that keeps a line but evaluates to zeros, and the errors.
 */
#include "AreaTestSupport.h"

#include "geometry/PolyLine.h"
#include "shape/area/LoadingAreaFunction.h"
#include "shape/area/ZoneLoadingFunction.h"

#include <memory>

namespace {

using areatest::throwsClf;

// An area function loaded with the line through the points.
std::unique_ptr<clf::LoadingAreaFunction> loaded(const std::vector<geometry::Point>& points)
{
    auto function = std::make_unique<clf::LoadingAreaFunction>();
    const geometry::PolyLine line(points);
    // The line has to be loaded before its integrals are computed, and both calls get the same
    // one.
    function->loadPolyline(line, false);
    function->computeIntegrals(line);
    return function;
}

void expectRecord(const clf::LoadMoments& r, const std::array<double, 6>& expected, const char* where)
{
    // This order is the one in which the expected arrays below are written.
    const double actual[6] = {r.value(), r.leftValue(), r.rightValue(), r.force(), r.xMoment(), r.yMoment()};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(actual[i], expected[static_cast<std::size_t>(i)], 1e-12) << where << ", entry " << i;
}

TEST(LoadingAreaFunction, RecordsAlongLinesWithSlopesAndJumps)
{
    // The last three entries are integrals from the line's start to x: of y, of x * y and of y * y
    // / 2. For the line y = x up to 2 they are 2, 8/3 and 4/3. At a jump inside the line the value
    // is the right-hand one, but where the line ends in a jump it is the mean: (1 + 4) / 2 = 2.5.
    const struct {
        const char* name;
        std::vector<geometry::Point> line;
        double x;
        std::array<double, 6> record;
    } cases[] = {
        {"flat, inside", {{0, 2}, {4, 2}}, 1, {2, 2, 2, 2, 1, 2}},
        {"flat, at the end", {{0, 2}, {4, 2}}, 4, {2, 2, 2, 8, 16, 8}},
        {"rising, inside", {{0, 0}, {2, 2}}, 1, {1, 1, 1, 0.5, 1.0 / 3, 1.0 / 6}},
        {"rising, at the end", {{0, 0}, {2, 2}}, 2, {2, 2, 2, 2, 8.0 / 3, 4.0 / 3}},
        {"jump, at the jump", {{0, 0}, {2, 0}, {2, 3}, {4, 3}}, 2, {3, 0, 3, 0, 0, 0}},
        {"jump, after it", {{0, 0}, {2, 0}, {2, 3}, {4, 3}}, 3, {3, 3, 3, 3, 7.5, 4.5}},
        {"jump, at the end", {{0, 0}, {2, 0}, {2, 3}, {4, 3}}, 4, {3, 3, 3, 6, 18, 9}},
        {"falling jump", {{0, 3}, {2, 3}, {2, 1}, {4, 1}}, 2, {1, 3, 1, 6, 6, 9}},
        {"line ending in a jump", {{0, 1}, {2, 1}, {2, 4}}, 2, {2.5, 1, 4, 2, 2, 1}},
    };
    for (const auto& c : cases) {
        const auto function = loaded(c.line);
        // Both output records must match the returned one, at a jump as well.
        clf::LoadMoments out1;
        clf::LoadMoments out2;
        const clf::LoadMoments r = function->valuesAt(c.x, out1, out2, true);
        expectRecord(r, c.record, c.name);
        expectRecord(out1, c.record, c.name);
        expectRecord(out2, c.record, c.name);
    }
}

TEST(LoadingAreaFunction, ValueAtIsTheDepthBelowTheLineAndZeroInsideAJump)
{
    const auto jump = loaded({{0, 0}, {2, 0}, {2, 3}, {4, 3}});
    // At x = 2 the line rises from 0 to 3, so a point at y = 1 lies on it and its depth is 0. At x
    // = 3 the same y gives 3 - 1 = 2, and y = 5 above the line gives -2.
    EXPECT_DOUBLE_EQ(jump->valueAt(2, 1), 0.0);
    EXPECT_DOUBLE_EQ(jump->valueAt(3, 1), 2.0);
    EXPECT_DOUBLE_EQ(jump->valueAt(1, -1), 1.0);
    EXPECT_DOUBLE_EQ(jump->valueAt(3, 5), -2.0);
    EXPECT_DOUBLE_EQ(jump->momentsAt(4).force(), 6.0);
}

TEST(LoadingAreaFunction, OutsideTheLineZerosOrTotalsOrStrictErrors)
{
    const auto function = loaded({{0, 2}, {4, 2}});
    // Past the end the three values are 0 but the integrals keep their totals, so differences
    // between two positions stay right. With the strict flag, either side throws instead.
    expectRecord(function->momentsAt(-1), {0, 0, 0, 0, 0, 0}, "before");
    expectRecord(function->momentsAt(5), {0, 0, 0, 8, 16, 8}, "after");
    EXPECT_TRUE(throwsClf([&] { function->momentsAt(-1, true); }, 1014,
                          "Error in computing area within solid. Subzone accessed beyond left hand boundary."));
    EXPECT_TRUE(throwsClf([&] { function->momentsAt(5, true); }, 1013,
                          "Error in computing area within solid. Subzone accessed beyond right hand boundary."));
    EXPECT_NO_THROW(function->momentsAt(4 + 1e-9, true)) << "the end within the tolerance is on the line";
    expectRecord(clf::LoadingAreaFunction().momentsAt(1), {0, 0, 0, 0, 0, 0}, "empty function");
}

TEST(LoadingAreaFunction, LoadBetweenIsTheStripAboveTheBase)
{
    const auto function = loaded({{0, 2}, {4, 2}});
    // The strip reports no values and an x moment of 0, although the running x moment at 4 is 16.
    // The last argument decides whether the y moment is filled in.
    const clf::LoadMoments strip = function->loadBetween(0, 0, 4, 0, true);
    expectRecord(strip, {0, 0, 0, 8, 0, 8}, "strip on the x axis");
    EXPECT_DOUBLE_EQ(function->loadBetween(0, 0, 4, 0, false).yMoment(), 0.0);

    function->setCrossover(true);
    EXPECT_TRUE(throwsClf([&] { function->loadBetween(0, 0, 4, 0, true); }, 0,
                          "Loading area function not yet implemented for crossover."));
}

TEST(LoadingAreaFunction, OffsetsMakeTheValuesAtXTheTargets)
{
    const auto function = loaded({{0, 0}, {2, 2}, {4, 1}});
    const clf::LoadMoments before3 = function->momentsAt(3);
    const clf::LoadMoments target(10, -4, 7);
    // The force at x = 1 is 0.5 before the call, so a target of 10 adds 9.5, and the force at 3
    // grows by the same 9.5. Only the integrals move; the line's own values stay.
    function->addOffsets(1, target);
    const clf::LoadMoments at1 = function->momentsAt(1);
    EXPECT_NEAR(at1.force(), 10, 1e-12);
    EXPECT_NEAR(at1.xMoment(), -4, 1e-12);
    EXPECT_NEAR(at1.yMoment(), 7, 1e-12);
    // Everywhere shifted alike.
    const clf::LoadMoments after3 = function->momentsAt(3);
    EXPECT_NEAR(after3.force() - before3.force(), 10 - 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(after3.value(), before3.value());

    // The same line without the offsets no longer compares equal, so the comparison covers the
    // integrals and not just the points.
    const auto same = loaded({{0, 0}, {2, 2}, {4, 1}});
    EXPECT_FALSE(function->sameLoadMoments(*same));
    EXPECT_TRUE(loaded({{0, 0}, {2, 2}, {4, 1}})->sameLoadMoments(*same));
}

TEST(LoadingFunction, CloneIsANewEmptyFunctionOfTheSameClass)
{
    const auto area = loaded({{0, 2}, {4, 2}});
    // The caller owns the clone, so it goes straight into a unique_ptr.
    const std::unique_ptr<clf::LoadingFunction> areaClone(area->clone());
    ASSERT_NE(dynamic_cast<clf::LoadingAreaFunction*>(areaClone.get()), nullptr);
    EXPECT_TRUE(areaClone->breakPoints().empty());

    clf::LoadingFunction base;
    const geometry::PolyLine line(std::vector<geometry::Point>{{0, 2}, {4, 2}});
    base.loadPolyline(line, false);
    EXPECT_TRUE(base.computeIntegrals(line));
    // The base class keeps both points, yet its lookups return zero records; evaluation is left to
    // the derived class.
    EXPECT_EQ(base.breakPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(base.total(), 4.0);
    expectRecord(base.momentsAt(1), {0, 0, 0, 0, 0, 0}, "base function");
    expectRecord(base.loadBetween(0, 0, 4, 0, true), {0, 0, 0, 0, 0, 0}, "base strip");
    const std::unique_ptr<clf::LoadingFunction> baseClone(base.clone());
    EXPECT_EQ(dynamic_cast<clf::LoadingAreaFunction*>(baseClone.get()), nullptr);
    EXPECT_TRUE(baseClone->breakPoints().empty());
}

TEST(LoadingFunction, FailuresThrowTheirCodesAndTexts)
{
    const geometry::PolyLine empty;
    const geometry::PolyLine onePoint(std::vector<geometry::Point>{{1, 1}});
    // The lambdas refer to the two lines above, which must outlive the table, and they run only in
    // the loop at the end. A single point gives code 0 when integrals are asked of a function with
    // nothing loaded, but 1024 once it has been loaded with the flag set.
    const struct {
        const char* name;
        std::function<void()> action;
        int code;
        const char* message;
    } cases[] = {
        {"empty line", [&] { clf::LoadingAreaFunction().setLine(empty, 2); }, 0,
         "Loading Function passed zero length line"},
        {"one point, two needed", [&] { clf::LoadingAreaFunction().computeIntegrals(onePoint); }, 0,
         "LoadingFunction line has < 1 or 2 points"},
        {"one break point",
         [&] {
             clf::LoadingAreaFunction f;
             f.loadPolyline(onePoint, true);
             f.computeIntegrals(onePoint);
         },
         1024, "Error (b) in computing area within solid. Upper line has < 2 points."},
        {"point counts differ", [&] { loaded({{0, 0}, {1, 1}})->sameLoadMoments(*loaded({{0, 0}, {1, 1}, {2, 0}})); },
         0, "Mismatch map lengths in loadmoments in LoadingFunction."},
        {"zone loading base",
         [&] {
             // A kind that does not evaluate: the base's answer.
             struct Unevaluated : clf::ZoneLoadingFunction {
                 // Overriding this alone makes the type usable and leaves evaluate to the base
                 // class.
                 void moveBy(double, double) noexcept override {}
             };
             clf::LoadMoments result;
             Unevaluated().evaluate(result, {0, 0}, {1, 1}, true);
         },
         0, "Incorrect call to zone loading function."},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(throwsClf(c.action, c.code, c.message)) << c.name;
}

} // namespace
