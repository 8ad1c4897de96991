/*
 * Tests the body of so::Line: its plain, bar, cylinder and arc styles, its colour textures, and
 * the display of rotations through VoverLineDisplay. The fixture provides one line from (0, 0) to
 * (2, 0), and most checks read the Inventor nodes right after a style or size call, without
 * rendering. Colour lists live in the model and reach the nodes through updateTexture(). Strip
 * transforms are multiplied out by a helper, so the tests compare positions and not the individual
 * transform nodes.
 */
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/ShapeClasses.h"
#include "shape/StraightLine.h"
#include "shape/scene/VoverLineDisplay.h"
#include "so/Line.h"

#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoIndexedLineSet.h>
#include <Inventor/nodes/SoPackedColor.h>
#include <Inventor/nodes/SoRotationXYZ.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/nodes/SoVertexProperty.h>
#include <Inventor/SbMatrix.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class LineScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        clf::KernelHooks::reset();
        clf::installShapeHooks();
        clf::kernelHooks().applicationExists = true;
        clf::registerShapeClasses();
        clf::installShapeHooks();
        clf::List::instance().clear();
        a = point(0, 0);
        b = point(2, 0);
        model = new clf::StraightLine(a, b);
        part.addShape(model);
    }
    void TearDown() override { clf::KernelHooks::reset(); }
    clf::Point* point(double x, double y)
    {
        auto* p = new clf::Point(x, y, 0);
        part.addShape(p);
        return p;
    }
    // Where the strip's transforms put a local point.
    static SbVec3f placed(SoSeparator* strip, const SbVec3f& local)
    {
        SbMatrix m = SbMatrix::identity();
        for (int i = 0; i < strip->getNumChildren(); ++i) {
            SoNode* node = strip->getChild(i);
            SbMatrix step = SbMatrix::identity();
            if (auto* t = dynamic_cast<SoTranslation*>(node))
                step.setTranslate(t->translation.getValue());
            else if (auto* r = dynamic_cast<SoRotationXYZ*>(node))
                step.setRotate(r->getRotation());
            else
                continue;
            m = step * m;
        }
        SbVec3f world;
        m.multVecMatrix(local, world);
        return world;
    }
    static void expectNear(const SbVec3f& got, const SbVec3f& want)
    {
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-5) << i;
    }
    // Expects four bytes per pixel and drops the alpha. The bytes go into SbColor unscaled, from 0
    // to 255, so expected colours must be written the same way. An empty image has size (0, 0) and
    // gives an empty vector without touching the bytes.
    static std::vector<SbColor> pixels(SoTexture2* texture, SbVec2s& size)
    {
        int components = 0;
        const unsigned char* bytes = texture->image.getValue(size, components);
        std::vector<SbColor> out;
        for (int i = 0; i < size[0] * size[1]; ++i)
            out.emplace_back(bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2]);
        return out;
    }

    clf::Part part;
    clf::Point* a = nullptr;
    clf::Point* b = nullptr;
    clf::StraightLine* model = nullptr;
};

TEST_F(LineScene, PlainBarAndTripleBarFollowTheLine)
{
    so::Line scene(model);
    EXPECT_TRUE(scene.isPlain());
    // The ends sit in the fixed slots 10 and 20 of the vertex list, and the line set refers to
    // them by these indices.
    EXPECT_EQ(scene.vertexProperty()->vertex[10], SbVec3f(0, 0, 0));
    EXPECT_EQ(scene.vertexProperty()->vertex[20], SbVec3f(2, 0, 0));
    EXPECT_EQ(scene.lineSet()->coordIndex[0], 10);
    EXPECT_EQ(scene.lineSet()->coordIndex[1], 20);

    scene.setThickness(0.1);
    scene.setWidth(0.3);
    scene.showAsBar();
    ASSERT_TRUE(scene.isBar());
    SoCube* bar = scene.bar(0);
    EXPECT_FLOAT_EQ(bar->width.getValue(), 0.3f);
    EXPECT_FLOAT_EQ(bar->height.getValue(), 2.0f);
    EXPECT_FLOAT_EQ(bar->depth.getValue(), 0.1f);
    expectNear(placed(scene.strip(0), SbVec3f(0, 0, 0)), SbVec3f(1, 0, 0));
    // The box's height (local y) runs along x, from the last point to the first.
    expectNear(placed(scene.strip(0), SbVec3f(0, 1, 0)), SbVec3f(0, 0, 0));

    scene.showAsTripleBar();
    EXPECT_FLOAT_EQ(scene.bar(1)->width.getValue(), 0.15f);
    // Half the full width is 0.15 and half a side bar is 0.075. Together they give 0.225, which
    // places the side bars flush against the middle one.
    expectNear(placed(scene.strip(1), SbVec3f(0, 0, 0)), SbVec3f(1, -0.225f, 0));
    expectNear(placed(scene.strip(2), SbVec3f(0, 0, 0)), SbVec3f(1, 0.225f, 0));
    clf::Color zero(10, 10, 10, 255);
    clf::Color one(200, 0, 0, 255);
    // List 0 is filled as well because without it no strip gets a texture, not even the one
    // showing list 1.
    model->setColorAt(&zero, 0, 0);
    model->setColorAt(&one, 0, 1);
    scene.updateTexture();
    SbVec2s size;
    EXPECT_EQ(pixels(scene.texture(2), size).front(), SbColor(200, 0, 0)) << "the bar at +0.225 shows list 1";

    scene.showAsLine();
    EXPECT_EQ(scene.strip(1)->getNumChildren(), 3) << "only the shared strip nodes remain";
}

TEST_F(LineScene, ArcStylesKeepToArcsAndSwitchCleanly)
{
    so::Line scene(model);
    // An angle of 0 is no arc, so the line stays plain. Once it is a real arc, showAsBar() has no
    // effect.
    scene.showAsArc(0.0);
    EXPECT_TRUE(scene.isPlain());
    scene.showAsArc(M_PI / 2);
    scene.showAsBar();
    EXPECT_TRUE(scene.isArc());
    EXPECT_EQ(scene.arcCoordinates(1)->point.getNum(), 7);
    scene.showAsDoubleArc(M_PI / 2, -M_PI / 2);
    EXPECT_TRUE(scene.isDoubleArc());
    // Three shared nodes plus two per arc. Changing style must remove the old arc nodes first,
    // otherwise the count would grow with each call.
    EXPECT_EQ(scene.strip(0)->getNumChildren(), 3 + 4) << "each arc node once";
    scene.showAsArc(M_PI / 3);
    EXPECT_EQ(scene.strip(0)->getNumChildren(), 3 + 2);
}

TEST_F(LineScene, RadiusAndWidthOutOfRangeMakeAPlainLine)
{
    so::Line scene(model);
    scene.showAsCylinder();
    scene.setRadius(1500);
    EXPECT_TRUE(scene.isPlain());
    EXPECT_EQ(scene.radius(), 0.0);
    // Asking for a cylinder again does not bring the radius back: it is 0 by now, so the line
    // stays plain.
    scene.showAsCylinder();
    scene.setRadius(0.2);
    EXPECT_TRUE(scene.isPlain());
    EXPECT_EQ(scene.radius(), 0.0) << "not stored once 0";

    so::Line wide(model);
    wide.showAsBar();
    // NaN makes the line plain like an out-of-range size, and the width falls back to 1.
    wide.setWidth(std::nan(""));
    EXPECT_TRUE(wide.isPlain());
    EXPECT_EQ(wide.width(), 1.0);
}

TEST_F(LineScene, ColourListsBecomeTexturesOnlyWithListZero)
{
    clf::Color c0(1, 0, 0, 255), c1(0, 2, 0, 255), c2(0, 0, 3, 255);
    so::Line scene(model);
    model->setColorAt(&c1, 0, 1);
    scene.updateTexture();
    SbVec2s size;
    for (int i = 0; i < 3; ++i) {
        pixels(scene.texture(i), size);
        EXPECT_EQ(size, SbVec2s(0, 0)) << i;
    }
    // Index -1 appends, so list 0 holds the three colours in this order. The texture has four
    // rows, and the fourth starts the list again with c0.
    for (clf::Color* c : {&c0, &c1, &c2})
        model->setColorAt(c, -1, 0);
    scene.updateTexture();
    const std::vector<SbColor> stripe = pixels(scene.texture(0), size);
    EXPECT_EQ(size, SbVec2s(1, 4));
    EXPECT_EQ(stripe, (std::vector<SbColor>{{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {1, 0, 0}}));

    scene.highlight();
    EXPECT_EQ(scene.symbolColorNode()->orderedRGBA[0], scene.selectColorValue());
    // Highlighting empties the textures so that the strips do not keep their list colours;
    // unhighlight() restores them without another updateTexture().
    pixels(scene.texture(0), size);
    EXPECT_EQ(size, SbVec2s(0, 0));
    scene.unhighlight();
    EXPECT_EQ(scene.symbolColorNode()->orderedRGBA[0], 0x464646FFu);
    pixels(scene.texture(0), size);
    EXPECT_EQ(size, SbVec2s(1, 4));
}

TEST_F(LineScene, ALineWithoutEndsIsBuiltWhenItHasThem)
{
    auto* open = new clf::StraightLine(a, nullptr);
    part.addShape(open);
    so::Line scene(open);
    scene.update();
    EXPECT_FALSE(scene.isBuilt());
    open->setLastPoint(b);
    // Makes sure the point was accepted, so that a failure further down can only come from the
    // scene object.
    ASSERT_NE(open->lastPoint(), nullptr);
    scene.update();
    EXPECT_TRUE(scene.isBuilt());
    EXPECT_EQ(scene.vertexProperty()->vertex[20], SbVec3f(2, 0, 0));
}


TEST_F(LineScene, AVoverLineShowsTheSignAndSizeOfItsRotation)
{
    struct Case {
        double rotation;
        double largest;
        unsigned color;
        float width;
    };
    // The sign picks the colour and the width is 16 * |rotation| / largest: 0.5 of 2 gives 4, and
    // -2 of 2 gives 16. A largest value of 0 gives width 0 instead of a division by zero but keeps
    // the sign's colour; a rotation of 0 or NaN is white with width 0.
    const std::vector<Case> cases = {
        {0.5, 2.0, clf::Color(227, 43, 50, 255).toUInt(), 4.0f},
        {-2.0, 2.0, clf::Color(82, 119, 213, 255).toUInt(), 16.0f},
        {0.0, 2.0, clf::Color(255, 255, 255, 255).toUInt(), 0.0f},
        {0.5, 0.0, clf::Color(227, 43, 50, 255).toUInt(), 0.0f},
        {std::nan(""), 1.0, clf::Color(255, 255, 255, 255).toUInt(), 0.0f},
    };
    // One scene serves all cases, so each call must overwrite both colour and width from the case
    // before.
    so::Line scene(model);
    for (const Case& c : cases) {
        so::VoverLineDisplay::show(scene, c.rotation, c.largest);
        EXPECT_EQ(scene.colorValue(), c.color) << c.rotation;
        EXPECT_FLOAT_EQ(scene.bodyDrawStyle()->lineWidth.getValue(), c.width) << c.rotation;
    }
}

} // namespace
