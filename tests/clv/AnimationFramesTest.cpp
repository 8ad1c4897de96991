// The recorded mechanism pictures and the animation files made of them,
// with recorded test images in place of the rendered model.
#include "GuiFixture.h"

#include "clv/viewer/AnimationFrames.h"
#include "platform/readers/AviReader.h"
#include "platform/readers/FfProbe.h"
#include "platform/readers/GifReader.h"
#include "shape/Part.h"

#include <QFileInfo>

#include <iostream>

namespace {

// A view that hands out numbered pictures: the frame number is in the red
// channel, green says whether nodes were shown.
struct RecordedView {
    // Counts from 1 and is multiplied by ten for the red channel, so numbers up to 25 can be told
    // apart; 26 would give 260, which does not fit in eight bits.
    int next = 1;
    int size = 800;
    bool nodes = false;
    bool unselectableShown = false;
    QStringList events;

    // The functions capture this object by pointer, so it must outlive the frames that use it and
    // must not be moved. The tests declare it before the frames for that reason.
    clv::AnimationFrames::View view()
    {
        clv::AnimationFrames::View v;
        v.grabFrame = [this] {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(qRgb(next * 10, nodes ? 200 : 0, 90));
            // The number is raised only after the image was filled with it, so the event and the
            // picture carry the same one. The letters give the state at the grab: "grab3nu" is
            // picture 3 with nodes and unselectable objects shown.
            events << QStringLiteral("grab%1%2%3").arg(next++).arg(nodes ? "n" : "").arg(unselectableShown ? "u" : "");
            return kit::FrameImage(image);
        };
        v.nodesVisible = [this] { return nodes; };
        v.setNodesVisible = [this](bool on) { nodes = on; };
        v.showUnselectable = [this](bool on) { unselectableShown = on; };
        return v;
    }
};

// Undoes the factor of ten from the red channel. One pixel is enough, as each picture has a single
// colour.
int frameNumber(const kit::FrameImage& frame)
{
    return qRed(frame.image().pixel(0, 0)) / 10;
}

// Reads the sequence that createAnimation() puts together from the recorded pictures, so it is
// called after that.
QList<int> sequenceNumbers(const clv::AnimationFrames& frames)
{
    QList<int> numbers;
    for (int i = 0; i < frames.sequence().count(); ++i)
        numbers << frameNumber(frames.sequence().at(i));
    return numbers;
}

// A solve of scenario 0 (initial, with nodes, two interim solutions) and an
// animation of four final frames: pictures 1, 2, 3-4, 5-6, then 7 to 10.
void record(clv::AnimationFrames& frames)
{
    // The function returns a reference to shared state. Interim pictures are filed under this
    // index, so it has to be set before they are taken.
    clf::currentLoadCaseIndex() = 0;
    frames.captureInitialFrame();
    frames.captureInitialFrameWithNodes();
    frames.captureInterimFrame();
    frames.captureInterimFrame();
    // With false the pictures recorded so far stay available, as the initial and interim ones are
    // still found afterwards; true empties everything.
    frames.clearScene(false);
    for (int i = 0; i < 4; ++i)
        frames.captureFinalFrame();
}

class AnimationFramesTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        startApplication();
    }
    void TearDown() override
    {
        // The index is shared by the whole program, and a test may leave it at another scenario.
        clf::currentLoadCaseIndex() = 0;
        GuiTest::TearDown();
    }
    static void set(const char* name, const QVariant& value) { store()->setValue(clf::Settings::key(name), value); }
};

} // namespace

TEST_F(AnimationFramesTest, RecordingTakesItsPicturesAndRestoresTheNodes)
{
    RecordedView view;
    clv::AnimationFrames frames(view.view(), 0.5);
    record(frames);
    // One interim capture takes two pictures, first with nodes and then without, both with the
    // unselectable objects shown: 3 and 4, then 5 and 6. The initial and final pictures are taken
    // without those objects.
    EXPECT_EQ(view.events, QStringList({"grab1", "grab2n", "grab3nu", "grab4u", "grab5nu", "grab6u", "grab7",
                                        "grab8", "grab9", "grab10"}));
    EXPECT_FALSE(view.nodes);
    EXPECT_FALSE(view.unselectableShown);
    EXPECT_EQ(frameNumber(frames.initialFrame()), 1);
    EXPECT_EQ(frameNumber(frames.initialFrameWithNodes()), 2);
    EXPECT_EQ(frames.interimFramesWithNodes().count(), 2);
    EXPECT_EQ(frames.finalFrames().size(), 4u);

    // Shown nodes stay shown after a picture without them.
    view.nodes = true;
    // The second picture of the pair hides the nodes, so this checks that the state from before
    // the capture comes back, not simply "off".
    frames.captureInterimFrame();
    EXPECT_TRUE(view.nodes);

    frames.clearScene(true);
    EXPECT_FALSE(frames.initialFrame().isValid());
    EXPECT_FALSE(frames.initialFrameWithNodes().isValid());
    EXPECT_EQ(frames.interimFramesWithNodes().count(), 0);
    EXPECT_EQ(frames.interimFramesWithoutNodes().count(), 0);
    EXPECT_TRUE(frames.finalFrames().empty());
    EXPECT_TRUE(frames.hasNoFrames());
}

TEST_F(AnimationFramesTest, SettingsChooseTheSequence)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> settings;
        QList<int> numbers;
    };
    // The numbers follow from record(): 1 and 2 are the initial pictures, 3 and 5 the interim ones
    // with nodes, 4 and 6 those without, 7 the undeformed final frame and 8 to 10 the deformed
    // ones. Showing nodes brings in picture 2 even when the initial geometry is not asked for, and
    // it picks 3 and 5 over 4 and 6.
    const Case cases[] = {
        {"defaults: deformed final frames only", {}, {8, 9, 10}},
        {"nodes without the initial geometry", {{"displayNodesInAnimation", 1}}, {2, 8, 9, 10}},
        {"initial geometry", {{"includeInitialGeometryInAnimation", true}}, {1, 8, 9, 10}},
        {"interim frames with nodes",
         {{"includeInterimSolutionsInAnimation", true}, {"displayNodesInAnimation", 1}},
         {2, 3, 5, 8, 9, 10}},
        {"interim frames without nodes", {{"includeInterimSolutionsInAnimation", true}}, {4, 6, 8, 9, 10}},
        {"undeformed final frame only",
         {{"includeFinalSolutionUnDeformedInAnimation", true}, {"includeFinalSolutionDeformedInAnimation", false}},
         {7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row names only what differs from the defaults, so settings of the row before must
        // be gone.
        store()->clear();
        for (const auto& [name, value] : c.settings)
            set(name, value);
        // A new view for each row starts the numbering at 1 again, which the expected lists rely
        // on.
        RecordedView view;
        view.size = 16;
        clv::AnimationFrames frames(view.view(), 0.5);
        record(frames);
        EXPECT_TRUE(frames.createAnimation(homeFile("a.gif")));
        EXPECT_EQ(sequenceNumbers(frames), c.numbers);
    }
}

TEST_F(AnimationFramesTest, InterimFramesBelongToTheirScenario)
{
    set("includeInterimSolutionsInAnimation", true);
    set("includeFinalSolutionDeformedInAnimation", false);
    RecordedView view;
    view.size = 16;
    clv::AnimationFrames frames(view.view(), 0.5);
    record(frames);
    clf::currentLoadCaseIndex() = 2;
    frames.captureInterimFrame();   // pictures 11 and 12
    EXPECT_TRUE(frames.createAnimation(homeFile("two.gif")));
    // Pictures 4 and 6 belong to scenario 0 and are passed over. Of the new pair, 11 has nodes and
    // 12 has none; nodes are not asked for, so 12 is taken. The deformed final frames are switched
    // off.
    EXPECT_EQ(sequenceNumbers(frames), QList<int>({12}));

    clf::currentLoadCaseIndex() = 1;
    EXPECT_FALSE(frames.createAnimation(homeFile("one.gif")));
    // True although nothing has called clearScene(true): pictures recorded for scenarios 0 and 2
    // do not count while scenario 1 is current.
    EXPECT_TRUE(frames.hasNoFrames());
    EXPECT_FALSE(QFile::exists(homeFile("one.gif")));
}

TEST_F(AnimationFramesTest, GifAndAviFilesWithTheirFrames)
{
    set("saveAllFrames", true);
    set("displayNodesInAnimation", 1);
    set("includeInterimSolutionsInAnimation", true);
    set("includeFinalSolutionUnDeformedInAnimation", true);
    RecordedView view;
    clv::AnimationFrames frames(view.view(), 0.5);
    record(frames);

    // The suffix in capitals and the letter outside ASCII check that the format is recognised
    // whatever the case and that the name reaches the disk unharmed.
    const QString gifName = homeFile(QString::fromUtf8("Mechanismus Ü.GIF"));
    ASSERT_TRUE(frames.createAnimation(gifName));
    const testreaders::GifFile gif = testreaders::readGif(gifName);
    ASSERT_TRUE(gif.valid);
    EXPECT_EQ(gif.comment, "Quellmarch Animation");
    EXPECT_EQ(gif.loops, 0);
    EXPECT_EQ(gif.width, 800);
    // The settings choose pictures 2, 3, 5, 7, 8, 9 and 10, so both files must hold seven frames.
    ASSERT_EQ(gif.frames.size(), 7u);
    for (const auto& frame : gif.frames) {
        // GIF counts delays in hundredths of a second, so the 0.5 given to the frames becomes 50.
        EXPECT_EQ(frame.delay, 50);
        // Method 2 clears the frame's area to the background before the next one is drawn, so
        // nothing of the previous picture shows through.
        EXPECT_EQ(frame.disposal, 2);
        EXPECT_TRUE(frame.localColourTable);
    }

    // The last suffix decides: the file is an AVI in spite of the ".gif" inside its name, and the
    // frames folder below drops only ".avi".
    const QString aviName = homeFile("mech.gif.avi");
    ASSERT_TRUE(frames.createAnimation(aviName));
    const testreaders::AviFile avi = testreaders::readAvi(aviName);
    ASSERT_TRUE(avi.valid);
    EXPECT_EQ(avi.streamHeaders, 1);
    EXPECT_EQ(avi.streamType, "vids");
    EXPECT_EQ(avi.handler, "MJPG");
    // Rate over scale is the number of frames per second: 1000 / 300 is 10/3, or 0.3 seconds a
    // frame. This is not the GIF's half second.
    EXPECT_EQ(avi.scale, 300u);
    EXPECT_EQ(avi.rate, 1000u);
    EXPECT_EQ(avi.quality, 10000u);
    EXPECT_EQ(avi.index.size(), 7u);
    // The bit 0x10 marks a key frame in an AVI index. Motion JPEG frames are each complete in
    // themselves, so every entry carries it.
    for (const auto& entry : avi.index)
        EXPECT_EQ(entry.flags & 0x10, 0x10u);

    // The frames folder holds exactly the sequence's frames.
    QStringList saved = QDir(homeFile("mech.gif_frames")).entryList(QDir::Files, QDir::Name);
    // The list is sorted by name with capitals before small letters, so it does not follow the
    // order of the animation.
    EXPECT_EQ(saved, QStringList({"FinalSolutionUnDeformed.png", "Interim1.png", "Interim2.png", "frame1.png",
                                  "frame2.png", "frame3.png", "initialFrameNodes.png"}))
        << saved.join(' ').toStdString();

    // The checks with the project's own readers are already done here, so without the tool the
    // test still passes on those.
    if (!testreaders::haveFfprobe()) {
        std::cout << "ffprobe not installed: animation files not checked by ffprobe\n";
        return;
    }
    // Codec, width, height, frame rate and number of frames, in that order; the rate is the 10/3
    // that follows from the header values above.
    EXPECT_EQ(testreaders::ffprobeVideo(aviName), "mjpeg,800,800,10/3,7");
    EXPECT_EQ(testreaders::ffprobeVideo(gifName).section(',', 0, 0), "gif");
    EXPECT_EQ(testreaders::ffprobeVideo(gifName).section(',', -1), "7");
}

TEST_F(AnimationFramesTest, FailuresKeepTheOldFileAndSayWhy)
{
    RecordedView view;
    view.size = 16;
    clv::AnimationFrames frames(view.view(), 0.5);

    // The error goes to standard output, so the capture has to start before the call. The text is
    // compared whole, with the place it names.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(frames.createAnimation(QString()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "clf::Error: Cannot create animation for undefined file name in function "
              "clv::BaseViewer::createAnimation in line 2734 of file BaseViewer.cpp\n");

    // Nothing recorded: no file, a line.
    const QString old = homeFile("old.gif");
    {
        // The inner block closes the file at its end, so the text is on disk before an animation
        // is tried over it.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a good animation");
    }
    EXPECT_FALSE(frames.createAnimation(old));
    record(frames);
    // Frames are recorded by now, so only the absent folder can make this fail. The folder is not
    // created on the way.
    EXPECT_FALSE(frames.createAnimation(homeFile("missing/x.avi")));
    EXPECT_FALSE(QFileInfo::exists(homeFile("missing")));

    // Frames of different sizes: the GIF encoder refuses, the old file stays.
    view.size = 20;
    // Picture 11 is 20 pixels wide and joins 8 to 10, which have 16, in the default sequence.
    frames.captureFinalFrame();
    EXPECT_FALSE(frames.createAnimation(old));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a good animation");
    // The pattern would also match a partly written file named after the old one; finding only the
    // old name shows that nothing was left behind.
    EXPECT_EQ(QDir(home.path()).entryList({"old.gif*"}, QDir::Files), QStringList({"old.gif"}));

    // An AVI writer in error: nothing replaces the file either.
    EXPECT_FALSE(frames.createAnimation(homeFile("broken.avi")));
    // The name was free before the call, so a failed AVI must leave no file at all, not even an
    // incomplete one.
    EXPECT_FALSE(QFile::exists(homeFile("broken.avi")));
}
