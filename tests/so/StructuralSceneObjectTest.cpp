/*
 * Tests the scene objects that draw supports and load cases, built directly on stack objects and,
 * in the last test, through the installed factory. Each scene object is constructed from a pointer
 * to its model object; after the model changes, update() is called before the drawing is read
 * again. The fixture resets the process-wide hooks around each test, because the factory test
 * switches scene objects on there.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "obj/LoadCase.h"
#include "obj/StructuralHooks.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "so/LoadCase.h"
#include "so/SceneObjects.h"
#include "so/Support.h"

#include <Inventor/nodes/SoGroup.h>
#include <gtest/gtest.h>

#include <array>

namespace {

class StructuralSceneObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::StructuralHooks::reset();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
    }
    void TearDown() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::StructuralHooks::reset();
    }
};

class ScenarioCase : public clf::LoadCase {
public:
    double combinedFactor() override { return 0.0; }
    void activate() override {}
};

std::array<float, 3> heights(const so::Support& scene)
{
    return {scene.height(0), scene.height(1), scene.height(2)};
}

TEST_F(StructuralSceneObjects, SupportDrawsAConeForEachFixedTranslation)
{
    clf::BaseSupport support;
    clf::Point point(2, 3, 0);
    support.setShape(&point);
    support.fixX();
    support.fixZ();
    so::Support scene(&support);
    const float h = 0.15f;
    // Index 0, 1 and 2 are x, y and z. Fixing x and z gives cones of height 0.15 there, and a free
    // axis keeps its cone at height and radius 0.
    EXPECT_EQ(heights(scene), (std::array<float, 3>{h, 0, h}));
    EXPECT_EQ(scene.radius(1), 0.0f);
    EXPECT_EQ(scene.radius(2), 0.1f);

    support.freeX();
    // A one-sided limit counts as a restraint too: with x freed and a maximum set on y, the
    // expected heights move from {h, 0, h} to {0, h, h}.
    support.setMaxY(5);
    scene.update();
    EXPECT_EQ(heights(scene), (std::array<float, 3>{0, h, h}));
    // A hidden support restrains nothing.
    support.hide();
    scene.update();
    EXPECT_EQ(heights(scene), (std::array<float, 3>{0, 0, 0}));
    scene.hide();
    EXPECT_FALSE(scene.isShown());
    scene.show();
    EXPECT_TRUE(scene.isShown());
}

TEST_F(StructuralSceneObjects, LoadCaseIsAGroupNamedAfterItsShortClassName)
{
    ScenarioCase loadCase;
    so::LoadCase scene(&loadCase);
    EXPECT_EQ(scene.name().toQString(), QStringLiteral("LoadCase"));
    EXPECT_EQ(scene.root()->getNumChildren(), 1) << "the draw style alone";
}

TEST_F(StructuralSceneObjects, TheFactoryMakesThemOnceInstalledAndEnabled)
{
    so::installSceneObjectFactory();
    clf::BaseSupport windowless;
    // The factory is installed by now, yet no scene object is made until sceneObjectsEnabled
    // answers true.
    EXPECT_EQ(windowless.sceneObject(), nullptr);
    clf::kernelHooks().sceneObjectsEnabled = [] { return true; };
    clf::BaseSupport support;
    EXPECT_NE(dynamic_cast<so::Support*>(support.sceneObject()), nullptr);
    ScenarioCase loadCase;
    EXPECT_NE(dynamic_cast<so::LoadCase*>(loadCase.sceneObject()), nullptr);
}

} // namespace
