// The view's mechanism pictures through the viewer interface: real
// renderings of a slab, and recorded images where the moment of a picture
// matters.
#include "ViewerFixture.h"

#include "clv/viewer/AnimationFrames.h"
#include "platform/readers/GifReader.h"

TEST_F(ViewerTest, FramesAreSquareRenderingsAndTheSceneIsClearedOfThem)
{
    store()->setValue(clf::Settings::key("exportedImageWidth"), 64);
    addSlab();
    clf::ViewerInterface* view = clf::ViewerInterface::current();
    ASSERT_EQ(view, viewer);
    view->captureInitialFrame();
    view->captureInterimFrame();
    viewer->clearScene(false);
    viewer->captureFinalFrame();
    viewer->captureFinalFrame();

    clv::AnimationFrames& frames = viewer->examinerViewer()->animationFrames();
    ASSERT_TRUE(frames.initialFrame().isValid());
    EXPECT_EQ(frames.initialFrame().image().size(), QSize(64, 64));
    EXPECT_GT(colourCount(frames.initialFrame().image()), 1);
    EXPECT_EQ(frames.interimFramesWithNodes().count(), 1);
    EXPECT_EQ(frames.finalFrames().size(), 2u);

    ASSERT_TRUE(viewer->createAnimation(homeFile("slab.gif")));
    EXPECT_FALSE(viewer->hasNoFrames());
    EXPECT_EQ(testreaders::readGif(homeFile("slab.gif")).frames.size(), 1u);

    viewer->clearScene(true);
    EXPECT_FALSE(frames.initialFrame().isValid());
    EXPECT_EQ(frames.interimFramesWithNodes().count(), 0);
    EXPECT_TRUE(frames.finalFrames().empty());
    EXPECT_TRUE(viewer->hasNoFrames());
}

TEST_F(ViewerTest, InterimPicturesSeeTheUnselectableGroupOnlyWhileTaken)
{
    clv::BaseViewer* examiner = viewer->examinerViewer();
    QList<bool> inModelRoot;
    examiner->animationFrames().setGrabber([&] {
        inModelRoot << (clv::BaseViewer::modelRoot()->findChild(examiner->unselectableGroup()) >= 0);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return kit::FrameImage(image);
    });
    clf::ViewerInterface::current()->captureInterimFrame();
    EXPECT_EQ(inModelRoot, QList<bool>({true, true}));
    EXPECT_LT(clv::BaseViewer::modelRoot()->findChild(examiner->unselectableGroup()), 0);
}

TEST_F(ViewerTest, WhileRecordingLaterFramesKeepTheFirstFramesFraming)
{
    store()->setValue(clf::Settings::key("exportedImageWidth"), 100);
    addSlab();
    auto redPixels = [](const kit::FrameImage& frame) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = frame.image().pixel(x, y);
                count += qRed(pixel) > 150 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
            }
        return count;
    };
    clv::BaseViewer* examiner = viewer->examinerViewer();
    auto* far = new SoTranslation;
    far->translation.setValue(40, 40, 0);
    auto* farther = new SoSeparator;
    farther->ref();
    farther->addChild(far);
    farther->addChild(new SoCube);

    clv::BaseViewer::recordingAnimation = true;
    viewer->clearScene(false);
    viewer->captureFinalFrame();
    viewer->addNode(farther);
    viewer->captureFinalFrame();
    clv::BaseViewer::recordingAnimation = false;
    viewer->captureFinalFrame();
    viewer->removeNode(farther);
    farther->unref();

    const auto& frames = examiner->animationFrames().finalFrames();
    ASSERT_EQ(frames.size(), 3u);
    const int fitted = redPixels(frames[0]);
    EXPECT_GT(fitted, 500);
    EXPECT_NEAR(redPixels(frames[1]), fitted, fitted / 10);   // same framing
    EXPECT_LT(redPixels(frames[2]), fitted / 4);              // fitted to everything again
}
