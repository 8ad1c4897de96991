// Whole solves of rectangular slabs built as the new-project wizard builds
// them, against the known collapse loads of isotropic slabs.
#include "ProductProject.h"
#include "SupportCodes.h"

#include "zelk/RectangularSlabGeometry.h"

#include "ult/Settings.h"
#include "ult/Solver.h"

#include <vector>

namespace {

using zelktest::freeCode;
using zelktest::simpleCode;
using zelktest::fixedCode;

class SlabCollapseTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        ult::Settings::instance()->setDisplayIterationInformation(false);
    }
    void TearDown() override
    {
        ult::Solver::deleteInstance();
        ProductProjectTest::TearDown();
    }

    struct Slab {
        double length;
        double width;
        int left, top, right, bottom;
        double sagging;
        double hogging;
        // A unit point load at the centre in place of the unit pressure.
        bool centralPoint = false;
        // The regions' own "Adequacy".
        bool regionAdequacy = true;
        // The unit pressure's value, and the definition's unit weight (0.25 m
        // thick) under a self-weight load without "Adequacy".
        double pressure = 1.0;
        double unitWeight = 0.0;
    };

    // The adequacy factor on a unit downward load, solved through the
    // program's own optimiser.
    double solve(const Slab& slab, unsigned int target)
    {
        replaceProject();
        product->setRefinement(target);
        auto* material = new zelk::MaterialSquareVoverCriterion(slab.sagging, slab.sagging, slab.hogging,
                                                                slab.hogging, 0.0, 90.0);
        material->setThickness(0.25);
        material->setUnitWeight(slab.unitWeight);
        definitionOf(material, QStringLiteral("Slab"));
        zelk::RectangularSlabGeometry wizard;
        wizard.setLength(slab.length);
        wizard.setWidth(slab.width);
        wizard.setLeftSupport(slab.left);
        wizard.setTopSupport(slab.top);
        wizard.setRightSupport(slab.right);
        wizard.setBottomSupport(slab.bottom);
        EXPECT_TRUE(wizard.build());
        EXPECT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Slab")));
        zelk::Scenario* scenario = cases(1)[0];
        scenario->setPsfIndex(0);
        EXPECT_EQ(scenario->factorSetName().toQString(), QStringLiteral("Unity"));
        if (slab.centralPoint)
            withLoad(scenario, new eng::PointLoad(nullptr, geometry::Point(slab.length / 2, slab.width / 2, 0.0)),
                     -1.0);
        else
            for (zelk::Zone* zone : solids())
                pressure(scenario, zone, -slab.pressure);
        if (slab.unitWeight != 0.0)
            for (zelk::Zone* zone : solids())
                scenario->loads()->add(new eng::SelfWeightLoad(nullptr, zone));
        for (zelk::Zone* zone : solids())
            zone->setAdequacy(slab.regionAdequacy);
        captured([] { ult::Solver::instance()->start(); });
        return product->minimumValue();
    }
    std::vector<zelk::Zone*> solids() const
    {
        std::vector<zelk::Zone*> found;
        for (int i = 0; i < product->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)))
                if (zone->isSolid())
                    found.push_back(zone);
        return found;
    }
};

// The target of 100 nodes keeps each solve within about two seconds; the
// simply supported, one-way and point-load answers are reached exactly at
// it. A clamped square collapses through corner fans below the 48m/L² of
// its diagonal lines: about 43.3m/L² here, never below the exact 42.85m/L².
TEST_F(SlabCollapseTest, IsotropicSlabsUnderUnitLoads)
{
    const struct {
        const char* what;
        Slab slab;
        double expected;
        double lowest; // no mechanism may go below
    } rows[] = {
        {"simply supported square, 24m/L²", {5.0, 5.0, simpleCode, simpleCode, simpleCode, simpleCode, 10.0, 10.0},
         9.6, 9.6},
        {"smaller, weaker simply supported square", {4.0, 4.0, simpleCode, simpleCode, simpleCode, simpleCode, 3.0, 3.0},
         4.5, 4.5},
        {"one-way span between two simple edges, 8m/L²",
         {5.0, 5.0, simpleCode, freeCode, simpleCode, freeCode, 10.0, 10.0}, 3.2, 3.2},
        // Without hogging capacity the programme's least capacity is a small
        // share of the sagging one: the answer may only rise with it.
        {"one-way span without hogging capacity, 8m/L²",
         {5.0, 5.0, simpleCode, freeCode, simpleCode, freeCode, 10.0, 0.0}, 3.2, 3.2},
        {"narrower one-way span, 8m/L² whatever its width",
         {5.0, 3.0, simpleCode, freeCode, simpleCode, freeCode, 10.0, 10.0}, 3.2, 3.2},
        {"fixed square", {5.0, 5.0, fixedCode, fixedCode, fixedCode, fixedCode, 10.0, 10.0}, 43.3 * 0.4,
         42.85 * 0.4},
        {"simply supported square under a central point load, 8m",
         {5.0, 5.0, simpleCode, simpleCode, simpleCode, simpleCode, 10.0, 10.0, true}, 80.0, 80.0},
    };
    for (const auto& row : rows) {
        const double value = solve(row.slab, 100);
        EXPECT_GE(value, row.lowest * (1.0 - 1e-6)) << row.what;
        EXPECT_NEAR(value, row.expected, 0.005 * row.expected) << row.what;
    }
}

// The collapse load is proportional to the capacities over the loads: with
// m and the self-weight c times the square's and its pressure p times, the
// factor is c / p times (24 m / L² - 6) = 3.6. Every one of these gave no
// answer: 3.6e9 and more was taken for a locked slab, 3.6e-9 for an
// unstable one. The self-weight's terms stand beside the capacities' in the
// programme and are scaled with them.
TEST_F(SlabCollapseTest, CapacitiesAndLoadsOfAnyMagnitudeGiveTheFactorInProportion)
{
    Slab slab{5.0, 5.0, simpleCode, simpleCode, simpleCode, simpleCode, 10.0, 10.0};
    slab.unitWeight = 24.0;
    const double unit = solve(slab, 100);
    ASSERT_NEAR(unit, 3.6, 0.005 * 3.6);
    const struct {
        double capacities;
        double pressure;
    } rows[] = {{0x1p40, 1.0}, {1e12, 1.0}, {1e-9, 1.0}, {1.0, 1e9}, {1.0, 1e-9}, {1e20, 1e-20}};
    for (const auto& row : rows) {
        slab.sagging = slab.hogging = 10.0 * row.capacities;
        slab.unitWeight = 24.0 * row.capacities;
        slab.pressure = row.pressure;
        const double expected = unit * row.capacities / row.pressure;
        EXPECT_NEAR(solve(slab, 100), expected, 1e-6 * expected) << row.capacities << " " << row.pressure;
    }
}

// The work row scales a load by its own "Adequacy"; a region's flag changes
// nothing in the solve. The violation check took the adequacy loads of a
// region without it at 1 in place of the last answer, so their lines looked
// violated: here every potential line went into the programme, and the
// sample at 500 nodes ran to the iteration limit without an answer.
TEST_F(SlabCollapseTest, ARegionsOwnAdequacyChangesNothingInTheSolve)
{
    const auto linesInSolids = [this] {
        int lines = 0;
        for (zelk::Zone* zone : solids())
            lines += zone->connections() ? zone->connections()->count() : 0;
        return lines;
    };
    Slab slab{5.0, 5.0, simpleCode, simpleCode, simpleCode, simpleCode, 10.0, 10.0};
    const double withFlag = solve(slab, 100);
    const int linesWithFlag = linesInSolids();
    slab.regionAdequacy = false;
    EXPECT_DOUBLE_EQ(solve(slab, 100), withFlag);
    EXPECT_EQ(linesInSolids(), linesWithFlag);
    EXPECT_NEAR(withFlag, 9.6, 0.005 * 9.6);
}

} // namespace

