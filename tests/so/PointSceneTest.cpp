/*
 * Checks how model points and construction lines turn into Coin nodes: which children a separator
 * holds in each mode, what sizes and positions the nodes carry, and when a change of the model
 * reaches them. The tests create models in the fixture's part, wrap them in scene objects on the
 * stack and read the nodes straight back. A scene object keeps following its model, so a test can
 * move the model first and then see whether a call on the scene object picks up the new
 * coordinates. Hooks and settings are shared by the whole process, so SetUp prepares them and
 * TearDown resets the hooks, the scene settings and the visibility of lines.
 */
#include "kernel/Settings.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/BaseSupport.h"
#include "obj/StructuralClasses.h"
#include "shape/ConstructionLine.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "so/ConstructionLine.h"
#include "so/Point.h"
#include "so/Project.h"
#include "so/SceneSettings.h"
#include "so/Support.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoRotation.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Scene objects are locals of the test bodies, so they are gone before TearDown runs and before
// the part is destroyed with the fixture.
class ScenePoints : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that hooks assigned by an earlier test do not carry over; the
        // assignments below would be lost if it came later.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        // The lambda reads the member at each call, so a test starts or ends the reading state by
        // flipping the flag.
        clf::kernelHooks().isReadingFile = [this] { return reading; };
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::registerStructuralClasses();
        clf::List::instance().clear();
        so::sceneSettings().clear();
        // The radius an untouched point is expected to have in the size test.
        so::settings().setPointDefaultRadius(0.1);
    }
    void TearDown() override
    {
        so::sceneSettings().clear();
        so::settings().setViewLines(true);
        // The hook set in SetUp holds this fixture's address, so it has to go before the fixture
        // does.
        clf::KernelHooks::reset();
        clf::installShapeHooks();
    }
    // The point is already in the part when it is returned; callers keep the pointer to move the
    // model later.
    clf::Point* point(double x, double y, double z = 0.0)
    {
        auto* p = new clf::Point(x, y, z);
        part.addShape(p);
        return p;
    }
    // The types of the separator's children, in order.
    static std::vector<SoType> children(SoGroup* group)
    {
        // Comparing whole type lists checks number, kind and order at once, and order matters
        // because a Coin property node acts on the siblings after it.
        std::vector<SoType> types;
        for (int i = 0; i < group->getNumChildren(); ++i)
            types.push_back(group->getChild(i)->getTypeId());
        return types;
    }

    bool reading = false;
    clf::Part part;
};

TEST_F(ScenePoints, ANewPointIsAHiddenDotUnlessPointsAreViewed)
{
    // The scene settings were cleared in SetUp, so this point starts hidden, yet its nodes are
    // built and filled all the same.
    so::Point scene(point(1, 2, 3));
    EXPECT_EQ(scene.mode(), so::Point::Dot);
    EXPECT_EQ(children(scene.separator()), (std::vector<SoType>{SoComplexity::getClassTypeId(),
                                                                 SoDrawStyle::getClassTypeId(),
                                                                 SoPointSet::getClassTypeId()}));
    EXPECT_EQ(scene.separator()->getChild(0), so::Point::complexity());
    EXPECT_FLOAT_EQ(static_cast<SoDrawStyle*>(scene.separator()->getChild(1))->pointSize.getValue(), 10.0f);
    EXPECT_EQ(scene.vertexProperty()->vertex[0], SbVec3f(1, 2, 3));
    EXPECT_TRUE(scene.isHidden());
    EXPECT_EQ(scene.colorValue(), 0x00FF00FFu);
    EXPECT_EQ(scene.selectColorValue(), 0xC445C4FFu);
    EXPECT_EQ(scene.name().toQString(), QStringLiteral("Point"));

    // Set before the second object is built, because visibility is settled on construction.
    so::sceneSettings().setViewPoints(true);
    so::Point shown(point(0, 0));
    EXPECT_FALSE(shown.isHidden());
    EXPECT_EQ(shown.separator()->getChild(0), scene.separator()->getChild(0)) << "one complexity for all";
}

TEST_F(ScenePoints, ModesSwapTheNodesAfterTheDrawStyle)
{
    so::sceneSettings().setViewPoints(true);
    so::Point scene(point(1, 2, 3));
    // An SoCylinder stands along y around the origin, so it needs the translation to reach the
    // point and the rotation to turn its axis. The sphere further down looks the same from all
    // sides and does without the rotation.
    scene.showAsCylinder();
    EXPECT_EQ(children(scene.separator()),
              (std::vector<SoType>{SoComplexity::getClassTypeId(), SoDrawStyle::getClassTypeId(),
                                   SoTranslation::getClassTypeId(), SoRotation::getClassTypeId(),
                                   SoCylinder::getClassTypeId()}));
    EXPECT_EQ(scene.translation()->translation.getValue(), SbVec3f(1, 2, 3));
    EXPECT_EQ(scene.drawStyle()->style.getValue(), SoDrawStyle::FILLED);
    EXPECT_FLOAT_EQ(scene.cylinder()->height.getValue(), 0.11f);

    scene.showAsSphere();
    const std::vector<SoType> sphere = children(scene.separator());
    EXPECT_EQ(sphere, (std::vector<SoType>{SoComplexity::getClassTypeId(), SoDrawStyle::getClassTypeId(),
                                           SoTranslation::getClassTypeId(), SoSphere::getClassTypeId()}));
    // Repeating a mode must not append a second translation and sphere.
    scene.showAsSphere();
    EXPECT_EQ(children(scene.separator()), sphere) << "the second time changes nothing";

    // One draw style node serves the modes in turn, so going back to the dot has to undo FILLED as
    // well as swap the nodes.
    scene.showAsDot();
    EXPECT_EQ(children(scene.separator()).back(), SoPointSet::getClassTypeId());
    EXPECT_EQ(scene.drawStyle()->style.getValue(), SoDrawStyle::POINTS);
}

TEST_F(ScenePoints, AGroundStructureNodeIsACylinderOfItsRadiusAndATallerHeight)
{
    so::Point scene(point(1, 2));
    // The call goes through the base reference, as from code that knows just so::Shape, and must
    // still change the point's mode.
    so::Shape& model = scene;
    model.showAsNodeCylinder(0.125);
    EXPECT_EQ(scene.mode(), so::Point::Cylinder);
    EXPECT_FLOAT_EQ(scene.cylinder()->radius.getValue(), 0.125f);
    // The default height of 0.11 grows by a fifth: 0.11 * 1.2 = 0.132.
    EXPECT_FLOAT_EQ(scene.cylinder()->height.getValue(), 0.11f * 1.2f);
}

TEST_F(ScenePoints, SizesOutOfRangeBecomeZeroAndZeroStays)
{
    const struct {
        // Each case gives the size asked for and the radius expected. 999 is kept and 1000 becomes
        // 0, which brackets the upper limit; NAN compares false with any bound, so a range check
        // has to be written to catch it.
        double size;
        double radius;
    } cases[] = {{0.5, 0.5}, {1000.0, 0.0}, {-1.0, 0.0}, {999.0, 999.0}, {NAN, 0.0}};
    for (const auto& c : cases) {
        so::Point scene(point(0, 0));
        EXPECT_DOUBLE_EQ(scene.radius(), 0.1);
        scene.showAsSphere();
        scene.setSize(c.size);
        EXPECT_DOUBLE_EQ(scene.radius(), c.radius) << c.size;
        // Zero is final for setSize: after 1000 has turned the radius into 0, asking for 0.3
        // leaves it at 0, and the former sphere is a dot.
        if (c.radius == 0.0) {
            scene.setSize(0.3);
            EXPECT_DOUBLE_EQ(scene.radius(), 0.0) << "a radius of 0 stays";
            EXPECT_EQ(scene.mode(), so::Point::Dot);
        } else {
            // Coin stores the radius as a float, hence the cast before comparing.
            EXPECT_FLOAT_EQ(scene.sphere()->radius.getValue(), static_cast<float>(c.radius));
        }
    }
}

TEST_F(ScenePoints, TheSameHeightDoesNotRedraw)
{
    clf::Point* model = point(0, 0);
    so::Point scene(model);
    scene.showAsCylinder();
    // The model moves without an update, so the old translation serves as a probe: it stays at (0,
    // 0, 0) until something redraws the point.
    model->setCoordinates(5, 5, 0);
    scene.setHeight(scene.height());
    EXPECT_EQ(scene.translation()->translation.getValue(), SbVec3f(0, 0, 0)) << "no update";
    // A new height redraws everything, so the move to (5, 5, 0) shows up together with the height.
    scene.setHeight(0.5);
    EXPECT_EQ(scene.translation()->translation.getValue(), SbVec3f(5, 5, 0));
    EXPECT_FLOAT_EQ(scene.cylinder()->height.getValue(), 0.5f);
}

TEST_F(ScenePoints, AHatchedSupportFollowsThePointAndPicksIt)
{
    clf::Point* model = point(2, 3, 0);
    so::Point scene(model);
    clf::BaseSupport support;
    support.setZFixed(true);
    scene.hatch(&support);
    ASSERT_NE(scene.supportSymbol(), nullptr);
    // A pick on any of the three cones has to lead back to the point's scene object. The cast
    // gives both sides of the comparison the same pointer type.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(so::SceneRoot::sceneObjectOf(scene.supportSymbol()->cone(i)), static_cast<so::Base*>(&scene));
    EXPECT_EQ(scene.supportSymbol()->point(), geometry::Point(2, 3, 0));
    // Moving the model is not enough here; the symbol is checked after the point's update, which
    // carries it along.
    model->setCoordinates(4, 4, 0);
    scene.update();
    EXPECT_EQ(scene.supportSymbol()->position()->translation.getValue(), SbVec3f(4, 4, 0));
    // A null support takes the symbol away, while the support object itself still exists.
    scene.hatch(nullptr);
    EXPECT_EQ(scene.supportSymbol(), nullptr);
}

TEST_F(ScenePoints, NothingIsDrawnWhileAFileIsRead)
{
    clf::Point* model = point(1, 1);
    so::Point scene(model);
    reading = true;
    // The first update falls into the reading state and leaves the old vertex. The test calls
    // update again once reading is over, and that call takes the model's current coordinates.
    model->setCoordinates(7, 7, 0);
    scene.update();
    EXPECT_EQ(scene.vertexProperty()->vertex[0], SbVec3f(1, 1, 0));
    reading = false;
    scene.update();
    EXPECT_EQ(scene.vertexProperty()->vertex[0], SbVec3f(7, 7, 0));
}

// ---- construction lines

TEST_F(ScenePoints, AConstructionLineIsDashedJustAboveTheSlab)
{
    // The ends lie at z = 5 in the model but are drawn at 0.01. An infinite line reaches 100000 to
    // both sides of its middle: for x from 0 to 10 the middle is 5, which gives -99995 and 100005.
    const struct {
        bool infinite;
        geometry::Point first;
        geometry::Point last;
    } cases[] = {{false, {0, 0, 0.01}, {10, 0, 0.01}}, {true, {-99995, 0, 0.01}, {100005, 0, 0.01}}};
    // The lines are not handed to the project, yet their roots are looked up in its groups below,
    // so it has to exist before them.
    so::Project project(nullptr);
    for (const auto& c : cases) {
        auto* line = new clf::ConstructionLine(geometry::Point(0, 0, 5), geometry::Point(10, 0, 5), c.infinite);
        part.addShape(line);
        // The model fits its ends to the view: put them back where the case has them.
        line->firstPoint()->setCoordinates(0, 0, 5);
        line->lastPoint()->setCoordinates(10, 0, 5);
        so::ConstructionLine scene(line);
        const std::vector<geometry::Point> ends = scene.drawnPoints();
        // Stops the test here if the count is wrong, since the loop indexes both ends.
        ASSERT_EQ(ends.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const geometry::Point& expected = i == 0 ? c.first : c.last;
            // Floats near 100000 are about 0.008 apart, so x gets a wide tolerance, while y stays
            // at 0 and can be held tightly.
            EXPECT_NEAR(ends[i].x(), expected.x(), 1e-2) << c.infinite;
            EXPECT_NEAR(ends[i].y(), expected.y(), 1e-9) << c.infinite;
            EXPECT_FLOAT_EQ(ends[i].z(), 0.01f) << c.infinite;
        }
        EXPECT_EQ(scene.lineStyle()->linePattern.getValue(), 0xFF18);
        // Two point indices and the closing -1.
        EXPECT_EQ(scene.lineSet()->coordIndex.getNum(), 3);
        // Infinite lines go to a group of their own; findChild answers -1 when the root is not in
        // it.
        SoGroup* group = c.infinite ? project.infiniteConstructionLinesGroup() : project.constructionLinesGroup();
        EXPECT_GE(group->findChild(scene.rootNode()), 0) << c.infinite;
    }
}

TEST_F(ScenePoints, AConstructionLineIsHiddenWhenLinesAreNotViewed)
{
    so::settings().setViewLines(false);
    auto* line = new clf::ConstructionLine(geometry::Point(0, 0, 0), geometry::Point(1, 0, 0), false);
    part.addShape(line);
    so::ConstructionLine scene(line);
    EXPECT_TRUE(scene.isHidden());
    // The second scene object wraps the same model line, so the setting is the one thing that
    // differs between the two.
    so::settings().setViewLines(true);
    so::ConstructionLine shown(line);
    EXPECT_FALSE(shown.isHidden());
}

} // namespace
