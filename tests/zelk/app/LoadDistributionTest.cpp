// The scenarios' loads handed to the solids before a solve: pressure on an
// opening carried to its edges, self weight as a pressure, loads on Simple
// and Fixed supports dropped, point loads on a common edge taken once, line
// loads cut at corners with their ends pulled in, factors applied, the
// loading functions paired with the generated loads, and a second
// preparation after unlocking finding the same.
#include "ProductProject.h"
#include "SupportCodes.h"

#include "zelk/MaterialOpening.h"

#include "eng/PartialSafetyFactors.h"

#include "clfbase/Numeric.h"

#include <cmath>

namespace {

using zelktest::TestZone;

using zelktest::freeCode;
using zelktest::simpleCode;
using zelktest::fixedCode;
using zelktest::partiallyFixedCode;

// A generated line load in plan: its two ends and the value recorded with it.
struct Segment {
    double x1, y1, x2, y2, value;
};

// Other kinds of load are passed over by the cast. The value is taken from the zone's record
// rather than from the load object.
std::vector<Segment> lineLoadsOf(const zelk::Zone* zone)
{
    std::vector<Segment> segments;
    for (const zelk::Zone::GeneratedLoad& generated : zone->generatedLoads())
        if (const auto* line = dynamic_cast<const eng::LineLoad*>(generated.load))
            segments.push_back({line->point1()->x(), line->point1()->y(), line->point2()->x(), line->point2()->y(),
                                generated.value});
    return segments;
}

double lengthOf(const Segment& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); }

class LoadDistribution : public zelktest::ProductProjectTest {
protected:
    // Belongs to the current project, so a test that calls replaceProject() has to fetch it again
    // before adding loads.
    zelk::Scenario* scenario = nullptr;

    void SetUp() override
    {
        // The base class goes first, since cases() needs the project it sets up.
        ProductProjectTest::SetUp();
        scenario = cases(1)[0];
    }

    // A 4 × 2 opening at (2, 2) in an 8 × 6 slab of four solids; the top
    // one left out when the opening's top edge is to border only openings.
    TestZone* openingInFrame(bool withTop)
    {
        // The solids below and above list the opening's corners among their own vertices, so each
        // has a side that matches a whole edge of the opening.
        solid({{0, 0}, {8, 0}, {8, 2}, {6, 2}, {2, 2}, {0, 2}});
        solid({{0, 2}, {2, 2}, {2, 4}, {0, 4}});
        solid({{6, 2}, {8, 2}, {8, 4}, {6, 4}});
        if (withTop)
            solid({{0, 4}, {2, 4}, {6, 4}, {8, 4}, {8, 6}, {0, 6}});
        TestZone* opening = solid({{2, 2}, {6, 2}, {6, 4}, {2, 4}});
        opening->addPhysicalDefinition(definitionOf(new zelk::MaterialOpening, QStringLiteral("Opening")));
        return opening;
    }
    // Every generated line load of the product solids, with the solid's index.
    std::vector<std::pair<int, Segment>> allLineLoads()
    {
        // The index advances for solid zones alone, so it can differ from the position in parts().
        std::vector<std::pair<int, Segment>> all;
        int index = 0;
        for (int i = 0; i < product->parts()->count(); ++i) {
            auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i));
            if (!zone || !zone->isSolid())
                continue;
            for (const Segment& s : lineLoadsOf(zone))
                all.emplace_back(index, s);
            ++index;
        }
        return all;
    }
    // Value times length summed over the segments, which turns loads per length into one force
    // that can be compared with pressure times area.
    static double totalLoad(const std::vector<std::pair<int, Segment>>& loads)
    {
        double sum = 0.0;
        for (const auto& entry : loads)
            sum += entry.second.value * lengthOf(entry.second);
        return sum;
    }
    // The output is collected and dropped; tests that check a message call captured() themselves.
    void distribute()
    {
        captured([this] { product->distributeScenarioLoads(); });
    }
};

// The opening's area is 4 × 2 = 8. With all sides borne, lines at 45° from the corners give each
// long edge an area of 3 and each short edge 1, so 3/4 = 0.75 and 1/2 = 0.5 per unit of pressure.
// Without the top edge the shares 3, 1 and 1 are scaled by 8/5 to carry the whole area: 4.8/4 =
// 1.2 and 1.6/2 = 0.8.
TEST_F(LoadDistribution, PressureOnAnOpeningGoesToItsEdgesByTributaryArea)
{
    const double p = -2.0;
    const struct {
        const char* what;
        bool withTop;
        double longSide;
        double shortSide;
        int edges;
    } rows[] = {
        {"slab on all sides", true, 0.75, 0.5, 4},
        {"top edge bordered only by openings", false, 3.0 * 8.0 / 5.0 / 4.0, 8.0 / 5.0 / 2.0, 3},
    };
    for (const auto& row : rows) {
        // A new project for each row, so the solids and loads of the previous row do not add to
        // the count.
        replaceProject();
        scenario = cases(1)[0];
        TestZone* opening = openingInFrame(row.withTop);
        pressure(scenario, opening, p);
        distribute();
        // The opening hands its load on and keeps nothing, otherwise the pressure would count
        // twice.
        EXPECT_TRUE(opening->generatedLoads().empty()) << row.what;
        const auto loads = allLineLoads();
        ASSERT_EQ(static_cast<int>(loads.size()), row.edges) << row.what;
        for (const auto& entry : loads) {
            const Segment& s = entry.second;
            // Horizontal segments are the long edges of the opening, the others its short ones.
            const bool horizontal = std::fabs(s.y2 - s.y1) < 1e-3;
            EXPECT_NEAR(s.value, (horizontal ? row.longSide : row.shortSide) * p, 1e-12) << row.what;
        }
        // The total must be the full 8p whichever edges take part. The tolerance is wider than for
        // the values because the lengths come from the generated segments, which may fall slightly
        // short of the edges.
        EXPECT_NEAR(totalLoad(loads), 8.0 * p, 1e-3) << row.what;
    }
}

TEST_F(LoadDistribution, PressureOnATriangularOpeningGivesEachEqualSideAThird)
{
    // Height of an equilateral triangle with side 4. The three solids around it each share one
    // whole side with the opening.
    const double h = 2.0 * std::sqrt(3.0);
    solid({{0, -2}, {4, -2}, {4, 0}, {0, 0}});
    solid({{4, 0}, {6, 0}, {6, h}, {2, h}});
    solid({{-2, 0}, {0, 0}, {2, h}, {-2, h}});
    TestZone* opening = solid({{0, 0}, {4, 0}, {2, h}});
    opening->addPhysicalDefinition(definitionOf(new zelk::MaterialOpening, QStringLiteral("Opening")));
    pressure(scenario, opening, -3.0);
    distribute();
    const auto loads = allLineLoads();
    ASSERT_EQ(loads.size(), 3u);
    const double area = std::sqrt(3.0) / 4.0 * 16.0;
    // The area is about 6.93, so a pressure of -3 puts a third of 20.78, about -6.93, on each
    // side, or -1.73 per unit length.
    for (const auto& entry : loads)
        EXPECT_NEAR(entry.second.value * 4.0, area / 3.0 * -3.0, 1e-9);
}

// The value is minus factor × thickness × unit weight: 1.35 × 0.2 × 24 gives -6.48. A factor of 0
// still leaves a record with value 0, while a slab without a definition gets no record at all.
TEST_F(LoadDistribution, SelfWeightBecomesThePressureOfTheFirstDefinition)
{
    const struct {
        const char* what;
        bool defined;
        double thickness;
        double unitWeight;
        double factor;
        int generated;
        double value;
    } rows[] = {
        {"factored", true, 0.2, 24.0, 1.35, 1, -1.35 * 0.2 * 24.0},
        {"unit factor", true, 0.25, 20.0, 1.0, 1, -5.0},
        {"factor 0 is still recorded", true, 0.2, 24.0, 0.0, 1, 0.0},
        {"no definition: rigid and weightless", false, 0.0, 0.0, 1.0, 0, 0.0},
    };
    for (const auto& row : rows) {
        replaceProject();
        scenario = cases(1)[0];
        // The same factor is given in all three places, so the row does not depend on which of
        // them applies to self weight.
        product->addPartialSafetyFactorSet(
            new eng::PartialSafetyFactors(QStringLiteral("Set"), row.factor, row.factor, row.factor));
        // The set just added is the last one, hence count - 1.
        scenario->setPsfIndex(product->partialSafetyFactors()->count() - 1);
        TestZone* slab = square();
        if (row.defined) {
            slab->addPhysicalDefinition(slabDefinition(row.thickness, row.unitWeight));
            // A decoy: if this definition were used or added in, the value would change by 100
            // times the factor.
            slab->addPhysicalDefinition(slabDefinition(1.0, 100.0, QStringLiteral("Second")));
        }
        auto* selfWeight = new eng::SelfWeightLoad(nullptr, slab);
        // Set so that the check on the generated pressure shows the flag being carried over.
        selfWeight->setAdequacy(true);
        scenario->loads()->add(selfWeight);
        distribute();
        ASSERT_EQ(static_cast<int>(slab->generatedLoads().size()), row.generated) << row.what;
        if (!row.generated)
            continue;
        const zelk::Zone::GeneratedLoad& generated = slab->generatedLoads()[0];
        const auto* made = dynamic_cast<const eng::PressureLoad*>(generated.load);
        ASSERT_NE(made, nullptr) << row.what;
        EXPECT_NEAR(generated.value, row.value, 1e-12) << row.what;
        // The factored value has to stand both in the record and in the pressure load made for it.
        EXPECT_NEAR(made->fz(), row.value, 1e-12) << row.what;
        EXPECT_EQ(made->info(), nullptr) << row.what;
        EXPECT_TRUE(made->adequacy()) << row.what;
        EXPECT_EQ(generated.scenario, scenario) << row.what;
    }
}

// Both loads lie on the edge x = 0, whose support code is the one thing that changes between rows.
TEST_F(LoadDistribution, LoadsOnSimpleOrFixedEdgesAreDropped)
{
    const struct {
        int code;
        bool kept;
    } rows[] = {{simpleCode, false}, {fixedCode, false}, {partiallyFixedCode, true}, {freeCode, true}};
    for (const auto& row : rows) {
        replaceProject();
        scenario = cases(1)[0];
        TestZone* slab = square();
        boundaryOf(slab, 0, 0, 0, 4)->setSupportTypeIndex(row.code);
        withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(0, 2, 0)), -1.0);
        withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(0, 1, 0), geometry::Point(0, 3, 0)), -1.0);
        distribute();
        // Kept means one point load and one line load, so the count is 2 or 0; a 1 would mean the
        // two kinds are treated differently.
        EXPECT_EQ(static_cast<int>(slab->generatedLoads().size()), row.kept ? 2 : 0) << row.code;
        for (const zelk::Zone::GeneratedLoad& generated : slab->generatedLoads())
            if (const auto* point = dynamic_cast<const eng::PointLoad*>(generated.load)) {
                // A kept load is shifted off the edge, so its x is above the 0 it was given.
                EXPECT_GT(point->point()->x(), 0.0) << "moved into the solid";
            }
    }
}

// The three points are on the common edge x = 4, inside the right solid, and outside both. The
// first must not appear in both solids, or its force would be doubled.
TEST_F(LoadDistribution, PointLoadOnACommonEdgeIsTakenByTheFirstSolidOnly)
{
    TestZone* left = square();
    TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(4, 2, 0)), -5.0);
    withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(6, 1, 0)), -2.0);
    withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(20, 1, 0)), -7.0);
    distribute();
    ASSERT_EQ(left->generatedLoads().size(), 1u);
    const auto* taken = dynamic_cast<const eng::PointLoad*>(left->generatedLoads()[0].load);
    ASSERT_NE(taken, nullptr);
    // Strictly inside the left solid yet within 1e-4 of the edge: the shift settles which solid
    // holds the point without moving it noticeably.
    EXPECT_LT(taken->point()->x(), 4.0);
    EXPECT_NEAR(taken->point()->x(), 4.0, 1e-4);
    EXPECT_EQ(left->generatedLoads()[0].value, -5.0);
    ASSERT_EQ(right->generatedLoads().size(), 1u) << "inside; the load outside adds nothing";
    EXPECT_EQ(right->generatedLoads()[0].value, -2.0);
}

// The load runs from (1, 1) to (7, 3), rising 1 for every 3 across, so it meets x = 4 at y = 2.
// That is a vertex of both solids, and the cut falls there.
TEST_F(LoadDistribution, LineLoadIsCutAtACornerOnItAndItsEndsPulledIn)
{
    TestZone* left = solid({{0, 0}, {4, 0}, {4, 2}, {4, 4}, {0, 4}});
    TestZone* right = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 2}});
    withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(1, 1, 0), geometry::Point(7, 3, 0)), -2.0);
    distribute();
    // Each piece stops this far short of the cut, measured along the load. Its direction (6, 2)
    // has the unit vector (3, 1)/√10, which gives the x and y parts of the shift.
    const double pull = 10.0 * clf::comparisonTolerance;
    const double ux = 3.0 / std::sqrt(10.0);
    const double uy = 1.0 / std::sqrt(10.0);
    const std::vector<Segment> first = lineLoadsOf(left);
    const std::vector<Segment> second = lineLoadsOf(right);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The outer ends lie inside the solids and stay where they were; just the two ends at the cut
    // move, one back and one forward.
    EXPECT_NEAR(first[0].x1, 1.0, 1e-12);
    EXPECT_NEAR(first[0].y1, 1.0, 1e-12);
    EXPECT_NEAR(first[0].x2, 4.0 - pull * ux, 1e-12);
    EXPECT_NEAR(first[0].y2, 2.0 - pull * uy, 1e-12);
    EXPECT_NEAR(second[0].x1, 4.0 + pull * ux, 1e-12);
    EXPECT_NEAR(second[0].y1, 2.0 + pull * uy, 1e-12);
    EXPECT_NEAR(second[0].x2, 7.0, 1e-12);
    EXPECT_NEAR(second[0].y2, 3.0, 1e-12);
    // The value is per length, so cutting the load does not divide it.
    EXPECT_EQ(first[0].value, -2.0);
}

// The load follows the bottom edges of all the strips, so it lies on a border throughout and meets
// a corner at each whole x.
TEST_F(LoadDistribution, LineLoadAlongManyCornersKeepsEveryCut)
{
    // 120 strips along one edge: 119 cut points, more than a fixed list held.
    const int strips = 120;
    std::vector<TestZone*> made;
    for (int i = 0; i < strips; ++i) {
        const double x = i;
        made.push_back(solid({{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}));
    }
    withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(0, 0, 0), geometry::Point(strips, 0, 0)), -1.0);
    distribute();
    double length = 0.0;
    for (int i = 0; i < strips; ++i) {
        const std::vector<Segment> segments = lineLoadsOf(made[static_cast<size_t>(i)]);
        // One segment per strip: a lost cut would leave a piece spanning several strips, and a
        // repeated one would split a strip's piece.
        ASSERT_EQ(segments.size(), 1u) << i;
        EXPECT_GT(segments[0].y1, 0.0) << "moved into strip " << i;
        EXPECT_GE(segments[0].x1, i) << i;
        EXPECT_LE(segments[0].x2, i + 1) << i;
        length += lengthOf(segments[0]);
    }
    // The pulled-in ends may cost a little length. Over 120 strips, 1e-2 allows about 8e-5 for
    // each.
    EXPECT_NEAR(length, strips, 1e-2);
}

TEST_F(LoadDistribution, LineLoadWithoutLengthCarriesNothingAndSaysSo)
{
    TestZone* slab = square();
    auto* line = withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(1, 1, 0), geometry::Point(1, 1, 0)),
                          -1.0);
    // Named because the message identifies the load by its name.
    line->setName(clf::String("Dot"));
    const QString output = captured([this] { product->distributeScenarioLoads(); });
    EXPECT_TRUE(slab->generatedLoads().empty());
    EXPECT_TRUE(output.contains("Line load Dot has no length")) << output.toStdString();
}

// The pressure and the line load fall on the first slab and the point load on the second, which
// gives 2 and 1 generated loads. Self weight adds a loading function to each, making 3 and 2.
TEST_F(LoadDistribution, PreparationPairsLoadingFunctionsWithGeneratedLoadsEverySolve)
{
    TestZone* slab = square();
    TestZone* other = solid({{4, 0}, {8, 0}, {8, 4}, {4, 4}});
    auto* first = pressure(scenario, slab, -1.0);
    first->setName(clf::String("Deck"));
    auto* point = withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(6, 2, 0)), -3.0);
    point->setName(clf::String("Post"));
    auto* line = withLoad(scenario, new eng::LineLoad(nullptr, geometry::Point(1, 1, 0), geometry::Point(3, 1, 0)),
                          -2.0);
    line->setName(clf::String("Wall"));
    // Made beforehand so that the check after prepareZones() shows the row being released, not
    // merely never created.
    dlo::Zone::ensureWorkRow();
    ASSERT_NE(dlo::Zone::workRow(), nullptr);

    for (int solve = 1; solve <= 2; ++solve) {
        bool prepared = false;
        const QString output = captured([&] { prepared = product->prepareZones(); });
        EXPECT_TRUE(prepared) << solve;
        EXPECT_EQ(dlo::Zone::workRow(), nullptr) << solve;
        // The loads are reported by name, one per line, in the order they were added to the
        // scenario.
        EXPECT_TRUE(output.startsWith("Deck\nPost\nWall\n")) << output.toStdString();
        EXPECT_EQ(slab->generatedLoads().size(), 2u) << solve;
        EXPECT_EQ(other->generatedLoads().size(), 1u) << solve;
        EXPECT_EQ(slab->loadingFunctions().size(), 3u) << "self weight first, then one per generated load";
        EXPECT_EQ(other->loadingFunctions().size(), 2u) << solve;
        EXPECT_EQ(scenario->loads()->count(), 3) << "the scenario's own loads stay";
        // The scenario's loads are the source for each solve. If preparation wrote shifted points
        // or factored values back into them, the second pass would start from altered input.
        EXPECT_EQ(first->fz(), -1.0);
        EXPECT_EQ(point->point()->x(), 6.0);
        // Clears what this pass generated. Without it the second pass could not show that the same
        // counts are built from nothing rather than added to the old ones.
        product->unlock();
        EXPECT_TRUE(slab->generatedLoads().empty()) << "unlocking resets the zones";
    }
}

} // namespace
