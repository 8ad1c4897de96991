// The window's mechanism animation and its export, over a recording view
// and a project that records the deformations it is asked to draw.
#include "GuiFixture.h"

#include "RecordingViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/NLSlider.h"
#include "clvimage/ImageGenerator.h"
#include "eng/Project.h"
#include "kernel/PathFunctions.h"
#include "obj/LoadCase.h"

#include <QAction>
#include <QTest>

#include <stdexcept>

namespace {

// The least a load case must implement: a factor of zero and an activation without effect, so the
// project can name a current case without any real loading.
class AnimationScenarioCase : public clf::LoadCase {
public:
    double combinedFactor() override { return 0.0; }
    void activate() override {}
};

class DeformedProject : public eng::Project {
public:
    double deformationScaleFactor(int) const override { return 1.0; }
    // Points into the project itself, so the result is valid only as long as the project lives.
    clf::Object* currentLoadCase() override { return &scenario; }
    // Records instead of drawing. The tests read the list as the sequence of drawn magnifications,
    // so a position drawn twice shows up as a repeated value.
    void update_display(double deformation) override { displayed << deformation; }
    QList<double> displayed;
    AnimationScenarioCase scenario;
};

// A generator that says whether it draws on screen; it draws nothing.
class StandInGenerator : public clv::ImageGenerator {
public:
    // The flag is the one answer that differs between two of these generators; the export depends
    // on it, while render() hands back a null image in both cases.
    explicit StandInGenerator(bool offScreen) : offScreen_(offScreen) {}
    void setBackgroundColor(const SbColor&) override {}
    void imageBounds(QPointF&, QPointF&) override {}
    QImage render(bool, bool) override { return {}; }
    bool isOffScreen() const override { return offScreen_; }

private:
    bool offScreen_;
};

// Opens the flags inherited from the form to the tests, so that one can count as solved without a
// solve and ask for a stop from within a running frame.
struct AnimatedForm : clv::Form {
    void setSolved(bool solved) { solvedFlag = solved; }
    void requestStop() { stopAnimationRequested = true; }
    bool stopRequested() const { return stopAnimationRequested; }
    bool running() const { return animationRunning; }
};

// Global because the message box hook is a plain function with no test object to write to. It
// outlives each test, so SetUp empties it.
QStringList animationBoxTexts;

// Answers Ok at once, so a message does not hold up the test waiting for a click.
int recordAnimationBox(QWidget*, const QString&, const QString& text, int, int, int)
{
    animationBoxTexts << text;
    return clf::Application::Ok;
}

} // namespace

class AnimationCommandTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        names = std::make_unique<DefaultNames>();
        ScriptedDialogs::install();
        animationBoxTexts.clear();
        start(window = new AnimatedForm);
        clf::guiHooks().messageBox = recordAnimationBox;
        project = new DeformedProject;
        form->setFileName(homeFile(QStringLiteral("plan.zelk")));
        form->lock();
        form->enableFileActions(true);
        // Runs inside the animation loop, once for each frame. The positions add up over the
        // frames, but the state text is overwritten each time, so after a run it tells the state
        // at the last frame.
        viewer.onFrame = [this] {
            positions << form->slider()->value();
            duringLoop = QStringLiteral("recording=%1 save=%2 solve=%3 lock=%4 report=%5 running=%6")
                             .arg(clv::BaseViewer::recordingAnimation)
                             .arg(form->saveAction->isEnabled())
                             .arg(form->solveAction->isEnabled())
                             .arg(form->lockAction->isEnabled())
                             .arg(form->reportAction->isEnabled())
                             .arg(window->running());
        };
    }
    void TearDown() override
    {
        // The start value, the generator and its factory are static and would carry over into the
        // next test.
        clv::Form::animationStartValue = 0;
        clv::ImageGenerator::destroyInstance();
        clv::ImageGenerator::setFactory(nullptr);
        GuiTest::TearDown();
        names.reset();
    }

    // Must keep the same format as the text built in the frame hook, since the tests compare both
    // with strings of one pattern.
    QString afterLoop() const
    {
        return QStringLiteral("recording=%1 save=%2 solve=%3 lock=%4 report=%5 running=%6")
            .arg(clv::BaseViewer::recordingAnimation)
            .arg(form->saveAction->isEnabled())
            .arg(form->solveAction->isEnabled())
            .arg(form->lockAction->isEnabled())
            .arg(form->reportAction->isEnabled())
            .arg(window->running());
    }

    static void useGenerator(bool offScreen)
    {
        // The held instance goes first, so that the next use has to ask the new factory instead of
        // finding the old generator.
        clv::ImageGenerator::destroyInstance();
        clv::ImageGenerator::setFactory([offScreen] { return new StandInGenerator(offScreen); });
    }

    std::unique_ptr<DefaultNames> names;
    AnimatedForm* window = nullptr;
    DeformedProject* project = nullptr;
    RecordingViewer viewer;
    QList<int> positions;
    QString duringLoop;
};

TEST_F(AnimationCommandTest, AnimationRunsTheSliderFromItsStartValueOneFramePerPosition)
{
    // The first frame is always the undeformed slab (the export's undeformed
    // picture); a run from a later start takes it without the view's turn
    // to the plan, drawing it only when the view shows another position.
    QList<double> squares;
    // The squares 1, 4, 9 up to 100 for positions 1 to 10. Position 0 is left out because it is
    // drawn only when the view shows something else.
    for (int i = 1; i <= 10; ++i)
        squares << double(i * i);
    // The second and third rows differ only in where the slider stands. From 0 the flat slab is
    // already shown and ten drawings follow; from 5 a drawing at 0.0 comes first, which makes
    // eleven.
    const struct {
        int start;
        int sliderBefore;
        QList<double> drawn;
    } cases[] = {
        {0, 0, squares},
        {1, 0, squares},
        {1, 5, QList<double>{0.0} + squares},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.start << " from " << row.sliderBefore);
        positions.clear();
        viewer.calls.clear();
        form->slider()->setValue(row.sliderBefore);
        // Cleared after the slider was moved, because that move draws too: going to 5 would
        // otherwise leave a 25 at the front of the list.
        project->displayed.clear();
        clv::Form::animationStartValue = row.start;
        form->playAnimationAction->setChecked(true);
        form->runCreateAnimation();
        EXPECT_EQ(positions, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // The camera calls come once and all before the first frame, the restoring included; the
        // eleven frames then follow without any other call to the view.
        QStringList expected{"remember camera", "clear", "zoom all", "restore camera"};
        for (int i = 0; i < 11; ++i)
            expected << "frame";
        EXPECT_EQ(viewer.calls, expected);
        // Each position drawn once, at its squared magnification.
        EXPECT_EQ(project->displayed, row.drawn);
        EXPECT_EQ(duringLoop, "recording=1 save=0 solve=0 lock=0 report=0 running=1");
        EXPECT_EQ(afterLoop(), "recording=0 save=1 solve=1 lock=1 report=1 running=0");
        // The action was checked by hand before the run, so the run itself has released it.
        EXPECT_FALSE(form->playAnimationAction->isChecked());
    }
    EXPECT_EQ(clf::Settings::instance()->animationPath(), clf::defaultAnimationPath());
    EXPECT_TRUE(clf::Settings::instance()->animationPath().endsWith("MyAnimation.gif"));

    // The slider drives the display again, once per change.
    project->displayed.clear();
    // An empty list would mean that the slider was left cut off from the display, two entries that
    // it was connected twice.
    form->slider()->setValue(3);
    EXPECT_EQ(project->displayed, QList<double>{9.0});
}

TEST_F(AnimationCommandTest, StopRequestEndsTheAnimationBeforeTheNextFrame)
{
    // Replaces the hook from SetUp, so the state text is not filled in this test.
    viewer.onFrame = [this] {
        positions << form->slider()->value();
        if (positions.size() == 4)
            window->requestStop();
    };
    form->runCreateAnimation();
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 3}));
    // The request is cleared with the end of the run; left set, it could end the next animation as
    // well.
    EXPECT_FALSE(window->stopRequested());
    EXPECT_FALSE(window->running());
}

TEST_F(AnimationCommandTest, FailureIsToldAndTheWindowIsGivenBack)
{
    viewer.onFrame = [this] {
        positions << form->slider()->value();
        // Thrown out of the second frame, at position 1, while the window is in its running state.
        if (positions.size() == 2)
            throw std::runtime_error("The frame could not be drawn.");
    };
    form->runCreateAnimation();
    EXPECT_EQ(animationBoxTexts, QStringList{"The frame could not be drawn."});
    // The same state as after a complete run: the failure must not leave the actions disabled or
    // the recording flag set.
    EXPECT_EQ(afterLoop(), "recording=0 save=1 solve=1 lock=1 report=1 running=0");
    project->displayed.clear();
    form->slider()->setValue(2);
    EXPECT_EQ(project->displayed, QList<double>{4.0});
}

TEST_F(AnimationCommandTest, ExportAsksForTheFileAndAnimatesFirstWhenNothingIsHeld)
{
    useGenerator(true);
    const QString file = homeFile("mech.gif");

    // Not solved: nothing at all.
    ScriptedDialogs::install({{file, QString()}});
    // An answer for the file dialog is waiting, so the missing caption shows that the dialog was
    // not opened at all. The unused answer then serves the export after the solved flag is set.
    form->exportAnimation();
    EXPECT_TRUE(ScriptedDialogs::captions.isEmpty());

    window->setSolved(true);
    ScriptedDialogs::filters.clear();
    form->exportAnimation();
    EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Save animation of the model to file"});
    EXPECT_EQ(ScriptedDialogs::filters,
              QStringList{"GIF - Graphics Interchange Format (*.gif);;AVI - Audio Video Interleave (*.avi)"});
    EXPECT_EQ(ScriptedDialogs::directories, QStringList{form->defaultFilename()});
    // No frames were held, so the export ran the whole animation, positions 0 to 10, and wrote the
    // file as its last step.
    EXPECT_EQ(viewer.frames, 11);
    EXPECT_EQ(viewer.calls.last(), "write " + file);

    // Frames held: written as they are; a name with two suffixes is kept whole.
    viewer.calls.clear();
    // Makes the view claim that it holds frames. The list of calls then has the write alone, with
    // no new run before it.
    viewer.noFrames = false;
    ScriptedDialogs::install({{homeFile("mech.gif.avi"), QString()}});
    form->exportAnimation();
    EXPECT_EQ(viewer.calls, QStringList{"write " + homeFile("mech.gif.avi")});

    // Cancelled: nothing written.
    viewer.calls.clear();
    // Without a scripted answer the file dialog behaves as cancelled.
    ScriptedDialogs::install();
    form->exportAnimation();
    EXPECT_TRUE(viewer.calls.isEmpty());
}

TEST_F(AnimationCommandTest, ExportRefusesTheOnScreenGenerator)
{
    useGenerator(false);
    // Solved and with a file name ready, so the generator is the only thing left to stop the
    // export. The refusal comes before the file dialog, as no caption is recorded.
    window->setSolved(true);
    ScriptedDialogs::install({{homeFile("mech.gif"), QString()}});
    form->exportAnimation();
    EXPECT_EQ(animationBoxTexts, QStringList{"This functionality is not available when using software rendering."});
    EXPECT_TRUE(ScriptedDialogs::captions.isEmpty());
    EXPECT_TRUE(viewer.calls.isEmpty());
}
