// Whole solves of rectangular slabs built as the new-project wizard builds
// them, against the known collapse loads of isotropic slabs.
#include "ProductProject.h"

#include "zelk/RectangularSlabGeometry.h"

#include "ult/Settings.h"
#include "ult/Solver.h"

#include <vector>

namespace {

constexpr int freeCode = 0;
constexpr int simpleCode = 3;
constexpr int fixedCode = 4;

class SlabCollapseTest : public zelktest::ProductProjectTest {
protected:
    void SetUp() override
    {
        ProductProjectTest::SetUp();
        mpl::defaultSolverCode = mpl::Clp;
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
    };

    // The adequacy factor on a unit downward pressure over the slab.
    double solve(const Slab& slab, unsigned int target)
    {
        replaceProject();
        product->setRefinement(target);
        auto* material = new zelk::MaterialSquareVoverCriterion(slab.sagging, slab.sagging, slab.hogging,
                                                                slab.hogging, 0.0, 90.0);
        material->setUnitWeight(0.0);
        definitionOf(material, QStringLiteral("Slab"));
        zelk::RectangularSlabGeometry geometry;
        geometry.setLength(slab.length);
        geometry.setWidth(slab.width);
        geometry.setLeftSupport(slab.left);
        geometry.setTopSupport(slab.top);
        geometry.setRightSupport(slab.right);
        geometry.setBottomSupport(slab.bottom);
        EXPECT_TRUE(geometry.build());
        EXPECT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Slab")));
        zelk::Scenario* scenario = cases(1)[0];
        scenario->setPsfIndex(0);
        EXPECT_EQ(scenario->factorSetName().toQString(), QStringLiteral("Unity"));
        for (zelk::Zone* zone : solids())
            pressure(scenario, zone, -1.0);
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

// The coarse target keeps each solve near two seconds; the simply supported
// and one-way answers are reached exactly at it. A clamped square collapses
// through corner fans below the 48m/L² of its diagonal lines, at about
// 43.3m/L² here, never below the exact 42.85m/L².
TEST_F(SlabCollapseTest, IsotropicSlabsUnderUnitPressure)
{
    const struct {
        const char* what;
        Slab slab;
        double coefficient; // of m/L²
        double lowest; // no mechanism may go below
    } rows[] = {
        {"simply supported square", {5.0, 5.0, simpleCode, simpleCode, simpleCode, simpleCode, 10.0, 10.0}, 24.0,
         24.0},
        {"smaller, weaker simply supported square", {4.0, 4.0, simpleCode, simpleCode, simpleCode, simpleCode, 3.0, 3.0},
         24.0, 24.0},
        {"one-way span between two simple edges", {5.0, 5.0, simpleCode, freeCode, simpleCode, freeCode, 10.0, 10.0},
         8.0, 8.0},
        {"fixed square", {5.0, 5.0, fixedCode, fixedCode, fixedCode, fixedCode, 10.0, 10.0}, 43.3, 42.85},
    };
    for (const auto& row : rows) {
        const double unit = row.slab.sagging / (row.slab.length * row.slab.length);
        const double value = solve(row.slab, 100);
        EXPECT_GE(value, row.lowest * unit * (1.0 - 1e-6)) << row.what;
        EXPECT_NEAR(value, row.coefficient * unit, 0.005 * row.coefficient * unit) << row.what;
    }
}

} // namespace
