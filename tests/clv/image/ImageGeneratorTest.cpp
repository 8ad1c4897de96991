/*
 * Renders small Inventor scenes off screen and checks single pixels for the up direction, the
 * picture size, the background and the bounds of what was drawn. The fixture takes the generator
 * from a static accessor and skips its tests when no OpenGL context is there. Both rendering tests
 * set background, scene, view-all and size themselves before calling render, so neither leans on
 * settings left by the other. Each refs its root node, hands it over, and sets the scene graph
 * back to null before its own unref. The opacity test works on a plain QImage and needs no
 * context.
 */
#include "clvimage/OffScreenImageGenerator.h"

#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoFaceSet.h>
#include <Inventor/nodes/SoLightModel.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <gtest/gtest.h>

namespace {

class OffScreenImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        generator_ = dynamic_cast<clv::OffScreenImageGenerator*>(clv::ImageGenerator::instance());
        // A fatal failure in SetUp keeps the test body from running, so the bodies use the pointer
        // without checking it again.
        ASSERT_NE(generator_, nullptr);
        if (!generator_->hasContext())
            GTEST_SKIP() << "no OpenGL context can be made here: run under xvfb-run -a (packages xvfb, xauth, "
                            "libgl1-mesa-dri)";
    }
    clv::OffScreenImageGenerator* generator_ = nullptr;
};

// A unit square in one colour, unlit so the colour shows as given.
SoSeparator* square(float r, float g, float b)
{
    // The node comes back with a reference count of zero: the caller must ref it or add it to a
    // parent that is itself referenced.
    auto* scene = new SoSeparator;
    auto* model = new SoLightModel;
    model->model = SoLightModel::BASE_COLOR;
    auto* color = new SoBaseColor;
    color->rgb.setValue(r, g, b);
    auto* points = new SoCoordinate3;
    const float corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    points->point.setValues(0, 4, corners);
    scene->addChild(model);
    scene->addChild(color);
    scene->addChild(points);
    // A face set left at its defaults uses all the coordinates as one face, here the four corners.
    scene->addChild(new SoFaceSet);
    return scene;
}

TEST_F(OffScreenImages, APictureHasTheCamerasUpAtTheTop)
{
    // Red above blue in the scene: red in the picture's top half.
    auto* scene = new SoSeparator;
    scene->ref();
    SoSeparator* above = square(1.0f, 0.0f, 0.0f);
    // The translation sits under its own separator, so it moves the blue square alone and leaves
    // the red one at the origin.
    auto* below = new SoSeparator;
    auto* down = new SoTranslation;
    down->translation.setValue(0, -1, 0);
    below->addChild(down);
    below->addChild(square(0.0f, 0.0f, 1.0f));
    scene->addChild(above);
    scene->addChild(below);
    generator_->setBackgroundColor(SbColor(1, 1, 1));
    generator_->setSceneGraph(scene);
    generator_->setViewAll(true);
    generator_->setSize(200, 200);
    const QImage image = generator_->render();
    generator_->setSceneGraph(nullptr);
    scene->unref();
    ASSERT_FALSE(image.isNull());
    // The scene is 1 wide and 2 high, so its bounding sphere has a diameter of sqrt(5), about
    // 2.236. Fitted into 200 pixels that is about 89 pixels a unit: red covers rows 11 to 100,
    // blue 100 to 189, and rows 55 and 145 are near their middles.
    EXPECT_EQ(QColor(image.pixel(100, 55)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(100, 145)), QColor(0, 0, 255));
}

TEST_F(OffScreenImages, ASceneIsRenderedAtItsSizeOnItsBackground)
{
    SoSeparator* scene = square(0.0f, 0.0f, 1.0f);
    scene->ref();
    generator_->setBackgroundColor(SbColor(1, 1, 1));
    generator_->setSceneGraph(scene);
    generator_->setViewAll(true);
    generator_->setSize(200, 100);
    const QImage image = generator_->render();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(QColor(image.pixel(100, 50)), QColor(0, 0, 255));
    // The square is about 71 pixels wide around column 100, so it covers columns 65 to 135 and
    // column 2 shows the background.
    EXPECT_EQ(QColor(image.pixel(2, 50)), QColor(255, 255, 255)) << "beside the square, wider than high";

    QPointF topLeft;
    QPointF bottomRight;
    generator_->imageBounds(topLeft, bottomRight);
    // View-all fits the square's bounding sphere: a side of 100 / sqrt(2) pixels, centred.
    EXPECT_NEAR(bottomRight.x() - topLeft.x(), 70.71, 1.0);
    EXPECT_NEAR(bottomRight.y() - topLeft.y(), 70.71, 1.0);
    EXPECT_NEAR((topLeft.x() + bottomRight.x()) / 2, 100.0, 1.0);
    EXPECT_NEAR((topLeft.y() + bottomRight.y()) / 2, 50.0, 1.0);

    generator_->setSceneGraph(nullptr);
    scene->unref();
}

TEST(ImageOpacity, OnlyFullyTransparentPixelsStayTransparent)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 0));
    // An alpha of 90 is neither end of the range: it must rise to 255, while the 0 beside it
    // stays.
    image.setPixel(1, 0, qRgba(10, 20, 30, 90));
    clv::ImageGenerator::makeOpaque(image);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 255);
}

} // namespace
