// The window's Play Animation and Export Animation on a real view: the
// deformation slider moves a slab, every position is rendered, and the
// animation file holds the deformed frames only.
#include "ViewerFixture.h"

#include "clv/viewer/AnimationFrames.h"
#include "clv/viewer/NLSlider.h"
#include "eng/Project.h"
#include "obj/LoadCase.h"
#include "platform/readers/AviReader.h"
#include "platform/readers/FfProbe.h"
#include "platform/readers/GifReader.h"

#include <Inventor/nodes/SoTranslation.h>

#include <QFileInfo>

#include <iostream>

namespace {

class ScenarioCase : public clf::LoadCase {
public:
    double combinedFactor() override { return 0.0; }
    void activate() override {}
};

// A solved project whose mechanism is the slab sliding to the right with
// the deformation.
class SlidingProject : public eng::Project {
public:
    double deformationScaleFactor(int) const override { return 0.01; }
    clf::Object* currentLoadCase() override { return &scenario; }
    void update_display(double deformation) override
    {
        if (shift)
            shift->translation.setValue(float(deformation), 0.0f, 0.0f);
    }
    SoTranslation* shift = nullptr;
    ScenarioCase scenario;
};

struct SolvedForm : clv::Form {
    void setSolved(bool solved) { solvedFlag = solved; }
};

} // namespace

class AnimationCommandWindowTest : public ViewerTest {
protected:
    clv::Form* makeForm() override { return window = new SolvedForm; }

    void SetUp() override
    {
        ViewerTest::SetUp();
        if (IsSkipped())
            return;
        ScriptedDialogs::install();
        store()->setValue(clf::Settings::key("exportedImageWidth"), 120);
        project = new SlidingProject;
        form->setFileName(homeFile(QStringLiteral("slab.zelk")));
        addSlab(0.5f, 0.5f);
        // The slab's own translation takes the deformation.
        project->shift = new SoTranslation;
        slab_->insertChild(project->shift, 0);
        // Room to slide into, so that the view's framing holds every position.
        auto* frame = new SoSeparator;
        auto* far = new SoTranslation;
        far->translation.setValue(1.5f, 0.0f, 0.0f);
        frame->addChild(far);
        frame->addChild(new SoCube);
        slab_->addChild(frame);
        viewer->topView();
        viewer->zoomAll();
        project->setLocked(true);
        window->setSolved(true);
        QApplication::processEvents();
    }

    SolvedForm* window = nullptr;
    SlidingProject* project = nullptr;
};

TEST_F(AnimationCommandWindowTest, PlayAndExportWriteTheDeformedFramesOfTheSlider)
{
    form->playAnimationAction->trigger();
    const clv::AnimationFrames& frames = viewer->examinerViewer()->animationFrames();
    ASSERT_EQ(frames.finalFrames().size(), 11u);
    const QImage undeformed = frames.finalFrames().front().image();
    const QImage deformed = frames.finalFrames().back().image();
    EXPECT_EQ(undeformed.size(), QSize(120, 120));
    EXPECT_NE(undeformed, deformed) << "the slab moves with the slider";
    EXPECT_GT(colourCount(deformed), 1);
    undeformed.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/animation_window_position0.png"));
    deformed.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/animation_window_position10.png"));
    EXPECT_TRUE(form->saveAction->isEnabled());
    EXPECT_FALSE(clv::BaseViewer::recordingAnimation);

    // The GIF: positions 1 to 10, the undeformed position 0 left out.
    const QString gif = homeFile("mech.gif");
    ScriptedDialogs::install({{gif, QString()}});
    form->exportAnimationAction->trigger();
    const testreaders::GifFile written = testreaders::readGif(gif);
    ASSERT_TRUE(written.valid);
    EXPECT_EQ(written.frames.size(), 10u);
    EXPECT_EQ(written.comment, "Quellmarch Animation");

    // The AVI of the same sequence, frames held: no second run.
    const QString avi = homeFile("mech.avi");
    ScriptedDialogs::install({{avi, QString()}});
    form->exportAnimation();
    const testreaders::AviFile video = testreaders::readAvi(avi);
    ASSERT_TRUE(video.valid);
    EXPECT_EQ(video.index.size(), 10u);
    ASSERT_EQ(video.frames.size(), 10u);
    EXPECT_NE(QImage::fromData(video.frames.front().data), QImage::fromData(video.frames.back().data));
    if (!testreaders::haveFfprobe()) {
        std::cout << "ffprobe not installed: the window's animation files not checked by ffprobe\n";
        return;
    }
    EXPECT_EQ(testreaders::ffprobeVideo(avi), "mjpeg,120,120,10/3,10");
    EXPECT_EQ(testreaders::ffprobeVideo(gif).section(',', -1), "10");
}

TEST_F(AnimationCommandWindowTest, RunFromADeformedStartStillExportsTheUndeformedSlabAndEveryPosition)
{
    // The pictures of every position, from a run that starts undeformed.
    form->playAnimationAction->trigger();
    std::vector<QImage> byPosition;
    for (const kit::FrameImage& frame : viewer->examinerViewer()->animationFrames().finalFrames())
        byPosition.push_back(frame.image());
    ASSERT_EQ(byPosition.size(), 11u);

    // The product's run plays from position 1, the view left at 6; its
    // export, with the undeformed picture asked for, holds the slab at
    // position 0 and then each of the ten deformed positions.
    clv::Form::animationStartValue = 1;
    store()->setValue(clf::Settings::key("includeFinalSolutionUnDeformedInAnimation"), true);
    store()->setValue(clf::Settings::key("saveAllFrames"), true);
    form->slider()->setValue(6);
    viewer->examinerViewer()->animationFrames().clearScene(true);
    const QString gif = homeFile("product.gif");
    ScriptedDialogs::install({{gif, QString()}});
    form->exportAnimationAction->trigger();
    clv::Form::animationStartValue = 0;
    const clv::FrameStore& sequence = viewer->examinerViewer()->animationFrames().sequence();
    ASSERT_EQ(sequence.count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(sequence.at(i).image(), byPosition[size_t(i)]) << "position " << i;
    EXPECT_TRUE(QFileInfo::exists(homeFile("product_frames/FinalSolutionUnDeformed.png")));
    EXPECT_TRUE(QFileInfo::exists(homeFile("product_frames/frame10.png")));
    EXPECT_EQ(testreaders::readGif(gif).frames.size(), 11u);
}
