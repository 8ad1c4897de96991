// The image generator chosen by the OpenGL renderer string, the popup that
// draws for the on-screen one, and the bounds of a scene in a picture.
#include "ViewerFixture.h"

#include "clv/viewer/OnScreenImageGenerator.h"
#include "clv/viewer/PopupViewerDialog.h"
#include "clv/viewer/PopupViewerWidget.h"
#include "clvimage/ImageGenerator.h"

#include <Inventor/nodes/SoGroup.h>

// Checks that the renderer string decides between an off-screen generator and one that draws in a
// popup, then that the popup works on its own copy of the scene and that scene bounds come out in
// picture pixels. The fixture's chosenFor drops the current generator, installs a choice that
// reports a given string and asks for the instance again, so each call gets a generator chosen
// afresh. Generator and choice are shared through static functions, so TearDown resets both before
// the viewer fixture goes. The bounds test needs no window and builds its own small scene.
class ImageGeneratorChoiceTest : public ViewerTest {
protected:
    void TearDown() override
    {
        clv::ImageGenerator::destroyInstance();
        clv::OnScreenImageGenerator::installChoice();
        ViewerTest::TearDown();
    }

    static clv::ImageGenerator* chosenFor(const QString& renderer)
    {
        // One generator serves all requests once made, so it has to go before a new choice can
        // show in instance().
        clv::ImageGenerator::destroyInstance();
        clv::OnScreenImageGenerator::installChoice([renderer] { return renderer; });
        return clv::ImageGenerator::instance();
    }
};

TEST_F(ImageGeneratorChoiceTest, GalliumDrawsInAPopupOtherRenderersOffScreen)
{
    EXPECT_TRUE(chosenFor(QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)"))->isOffScreen());
    EXPECT_TRUE(chosenFor(QString())->isOffScreen());
    clv::ImageGenerator* generator = chosenFor(QStringLiteral("Gallium 0.4 on llvmpipe"));
    ASSERT_FALSE(generator->isOffScreen());
    EXPECT_EQ(clv::ImageGenerator::instance(), generator) << "one generator serves every request";
    EXPECT_TRUE(generator->render(true, true).isNull()) << "skip draws nothing";

    addSlab();
    generator->setSceneGraph(slab_);
    generator->setSize(240, 160);
    generator->setViewAll(true);
    const QImage picture = generator->render(false, false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(240, 160)) << "the popup's size";
    // (120, 80) is the middle of the 240 by 160 picture; limits instead of an exact colour leave
    // room for shading.
    const QRgb middle = picture.pixel(120, 80);
    EXPECT_GT(qRed(middle), 120);
    EXPECT_LT(qGreen(middle), 90);
    EXPECT_EQ(picture.pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu) << "drawn on white";
    QPointF topLeft, bottomRight;
    generator->imageBounds(topLeft, bottomRight);
    EXPECT_GT(bottomRight.x() - topLeft.x(), 100.0);
    EXPECT_NEAR((topLeft.x() + bottomRight.x()) / 2, 120.0, 2.0);
    EXPECT_NEAR((topLeft.y() + bottomRight.y()) / 2, 80.0, 2.0);
    picture.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/viewer_popup_picture.png"));
    // The generator lives on until TearDown, so the slab is detached from it here.
    generator->setSceneGraph(nullptr);

    // The window's pictures come from it too: without alpha no transparent pixel.
    const QImage saved = viewer->renderImage(200, 120);
    ASSERT_FALSE(saved.isNull());
    for (int y = 0; y < saved.height(); y += 7)
        for (int x = 0; x < saved.width(); x += 7)
            ASSERT_EQ(qAlpha(saved.pixel(x, y)), 255) << x << ", " << y;
}

TEST_F(ImageGeneratorChoiceTest, ThePopupShowsACopyOfTheScene)
{
    addSlab();
    clv::PopupViewerDialog dialog;
    dialog.widget()->setSceneGraph(slab_);
    SoNode* copy = dialog.widget()->sceneGraph();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, slab_);
    // Counted before the slab grows: if the popup shared the node, the added cube would raise this
    // number.
    const int children = static_cast<SoGroup*>(copy)->getNumChildren();
    slab_->addChild(new SoCube);
    EXPECT_EQ(static_cast<SoGroup*>(copy)->getNumChildren(), children);
    EXPECT_TRUE(dialog.image().isNull()) << "nothing grabbed before the first paint";
}

TEST(ImageBounds, AScenePartlyOutsideIsClampedToThePicture)
{
    // No fixture starts Inventor for this plain test, and nodes cannot be created before this
    // call.
    SoDB::init();
    auto* scene = new SoSeparator;
    // Nodes start with a count of zero, so an action's own ref and unref could otherwise delete
    // the scene.
    scene->ref();
    auto* place = new SoTranslation;
    place->translation.setValue(1.0f, 0.0f, 0.0f);
    auto* cube = new SoCube;
    cube->width = 2.0f;
    cube->height = 1.0f;
    cube->depth = 0.01f;
    scene->addChild(place);
    scene->addChild(cube);
    auto* camera = new SoOrthographicCamera;
    camera->ref();
    camera->position.setValue(0.0f, 0.0f, 5.0f);
    camera->height = 2.0f;
    const SbViewportRegion viewport(200, 100);
    QPointF topLeft, bottomRight;
    clv::ImageGenerator::computeImageBounds(topLeft, bottomRight, camera, viewport, scene);
    // The box runs from x = 0 to 2 in a view 4 wide: its right half is outside.
    EXPECT_NEAR(topLeft.x(), 100.0, 0.5);
    EXPECT_NEAR(bottomRight.x(), 200.0, 1e-6);
    // A view 2 high over 100 pixels gives 50 pixels per unit, so y from -0.5 to 0.5 covers rows 25
    // to 75.
    EXPECT_NEAR(topLeft.y(), 25.0, 0.5);
    EXPECT_NEAR(bottomRight.y(), 75.0, 0.5);
    camera->unref();
    scene->unref();
}
