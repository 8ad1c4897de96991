// The rigid solids of a slab solved through the program's optimiser: the
// mechanism's lines on the supported edges close the faces that the lines
// inside the slab leave open.
#include "ProductProject.h"
#include "SupportCodes.h"

#include "zelk/RectangularSlabGeometry.h"

#include "dlo/LineContactList.h"
#include "polygon/LineContact.h"
#include "dlo/Solid.h"
#include "mpl/Problem.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include "geometry/Transformation.h"
#include "kernelObj/KernelHooks.h"
#include "shape/scene/Shape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using zelktest::simpleCode;

// The scene object of a zone's region polygon: whether it is drawn filled.
class RegionFill : public so::Shape {
public:
    using so::Shape::Shape;
    bool filled = true;

protected:
    void applyDrawStyle(int style) override { filled = style != invisibleStyle; }
};

class SlabSolidsTest : public zelktest::ProductProjectTest {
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

    // A simply supported square of side 5 and unit moment capacity 10 under
    // a unit pressure, solved; its one solid zone.
    zelk::Zone* solvedSquare()
    {
        product->setRefinement(100);
        auto* material = new zelk::MaterialSquareVoverCriterion(10.0, 10.0, 10.0, 10.0, 0.0, 90.0);
        material->setUnitWeight(0.0);
        definitionOf(material, QStringLiteral("Slab"));
        zelk::RectangularSlabGeometry wizard;
        wizard.setLength(side);
        wizard.setWidth(side);
        wizard.setLeftSupport(simpleCode);
        wizard.setTopSupport(simpleCode);
        wizard.setRightSupport(simpleCode);
        wizard.setBottomSupport(simpleCode);
        EXPECT_TRUE(wizard.build());
        EXPECT_TRUE(zelk::assignWizardDefinition(QStringLiteral("Slab")));
        scenario = cases(1)[0];
        scenario->setPsfIndex(0);
        zelk::Zone* slab = nullptr;
        for (int i = 0; i < product->parts()->count(); ++i)
            if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i)); zone && zone->isSolid())
                slab = zone;
        if (slab)
            pressure(scenario, slab, -1.0);
        captured([] { ult::Solver::instance()->start(); });
        return slab;
    }

    const double side = 5.0;
    zelk::Scenario* scenario = nullptr;
};

TEST_F(SlabSolidsTest, ASimplySupportedSquareBreaksIntoFourTrianglesOnItsGround)
{
    zelk::Zone* slab = solvedSquare();
    ASSERT_NE(slab, nullptr);
    ASSERT_NEAR(product->minimumValue(), 9.6, 0.005 * 9.6);

    // The post-processing of the solved scenario, as the report asks for it.
    product->setCurrentLoadCase(scenario);
    ult::Matrix::instance()->setCurrentProblem(scenario->problem());
    scenario->problem()->setStatus(1);
    const QString lines = captured([&] { scenario->status(); });
    EXPECT_FALSE(lines.contains(QStringLiteral("LINE CONTACT MUST CONTAIN TWO SOLIDS"))) << lines.toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("clf::Error"))) << lines.toStdString();
    ASSERT_TRUE(slab->solidsIdentified(0));

    dlo::LineContactList* list = slab->lineContactList(0);
    ASSERT_NE(list, nullptr);
    int open = 0;
    for (const clf::LineContact* segment : list->segments())
        if (!segment->firstSolid() || !segment->secondSolid())
            ++open;
    EXPECT_EQ(open, 0) << "of " << list->segments().size() << " segments";

    // Four triangles, each on one edge with its apex at the centre, turning
    // about that edge; and the ground round the whole slab.
    ASSERT_EQ(scenario->solids()->count(), 5);
    int triangles = 0, grounds = 0;
    for (int i = 0; i < scenario->solids()->count(); ++i) {
        auto* solid = dynamic_cast<dlo::Solid*>(scenario->solids()->at(i));
        ASSERT_NE(solid, nullptr);
        EXPECT_TRUE(solid->transformationKnown());
        if (solid->area() < 0.0) {
            ++grounds;
            EXPECT_TRUE(solid->isReversed());
            EXPECT_NEAR(solid->area(), -side * side, 1e-9);
            continue;
        }
        ++triangles;
        EXPECT_EQ(solid->zone(), slab);
        EXPECT_NEAR(solid->area(), side * side / 4.0, 1e-9);
        ASSERT_EQ(solid->numPoints(), 3);
        int atCentre = 0;
        for (int k = 0; k < 3; ++k)
            if (std::fabs(solid->point(k)->x() - side / 2) < 1e-9 && std::fabs(solid->point(k)->y() - side / 2) < 1e-9)
                ++atCentre;
        EXPECT_EQ(atCentre, 1);
        // A solid on the ground turns: its motion is not zero.
        const clf::Transformation& motion = solid->transformation();
        EXPECT_GT(std::fabs(motion.rx()) + std::fabs(motion.ry()) + std::fabs(motion.rz()), 1e-9);
    }
    EXPECT_EQ(triangles, 4);
    EXPECT_EQ(grounds, 1);
}

TEST_F(SlabSolidsTest, TheLiftedMechanismTakesTheSlabsPlaceAndUnlockingGivesTheSlabBack)
{
    zelk::Zone* slab = solvedSquare();
    ASSERT_NE(slab, nullptr);
    ASSERT_GT(slab->numberOfPhysicalDefinitions(), 0);
    slab->physicalDefinitions()->at(0)->setColor(new clf::Color(200, 200, 160, 255));
    // Zones drawn by scene objects that keep their visibility, region
    // polygons by ones that keep their fill.
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    clf::kernelHooks().createPartSceneObject = [](clf::Object* part) -> so::Base* { return new so::Base(part); };
    clf::kernelHooks().createSceneObject = [](clf::Shape* shape) -> so::Base* {
        if (dynamic_cast<clf::Polygon*>(shape) && !dynamic_cast<dlo::Solid*>(shape))
            return new RegionFill(shape);
        return nullptr;
    };
    std::vector<zelk::Zone*> zones;
    for (int i = 0; i < product->parts()->count(); ++i)
        if (auto* zone = dynamic_cast<zelk::Zone*>(product->parts()->at(i))) {
            ASSERT_NE(zone->sceneObject(), nullptr);
            zones.push_back(zone);
        }
    auto* region = dynamic_cast<RegionFill*>(slab->regionShapes().front()->sceneObject());
    ASSERT_NE(region, nullptr);
    product->setCurrentLoadCase(scenario);
    ult::Matrix::instance()->setCurrentProblem(scenario->problem());
    if (!product->isLocked())
        product->setLocked(true);

    // Half way along the slider the solids hang below the plane, the slab
    // and its supported edges out of the scene.
    const QString lines = captured([&] { product->update_display(50.0); });
    EXPECT_FALSE(lines.contains(QStringLiteral("clf::Error"))) << lines.toStdString();
    ASSERT_EQ(scenario->clf::LoadCase::status(), 2);
    double deepest = 0.0;
    for (int i = 0; i < scenario->solids()->count(); ++i) {
        auto* solid = dynamic_cast<dlo::Solid*>(scenario->solids()->at(i));
        for (int k = 0; solid && !solid->isReversed() && k < solid->numPoints(); ++k)
            deepest = std::min(deepest, solid->point(k)->z());
    }
    EXPECT_LT(deepest, -0.05 * side);
    int hidden = 0;
    for (zelk::Zone* zone : zones)
        hidden += zone->sceneObject()->isHidden() ? 1 : 0;
    EXPECT_TRUE(slab->sceneObject()->isHidden());
    EXPECT_GE(hidden, 5) << "the slab and its four edges";
    EXPECT_FALSE(region->filled);

    // Unlocked, every zone is in the scene again and the slab filled.
    product->setLocked(false);
    for (zelk::Zone* zone : zones)
        EXPECT_FALSE(zone->sceneObject()->isHidden());
    EXPECT_TRUE(region->filled);
    EXPECT_EQ(scenario->solids()->count(), 0);
}

} // namespace
