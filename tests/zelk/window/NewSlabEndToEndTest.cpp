// A new slab from start to end in the program's window: File, New, the
// skewed slab with a hole set up, Solve; the animation exported as GIF and
// AVI at the Export page's width of 640, the mechanism drawn as DXF, EPS and
// Asymptote; Save As and the batch run of the saved file giving the same
// adequacy factor. The outside tools (ImageMagick, ffprobe, ezdxf,
// ghostscript, asymptote) then read what was written, each test skipping
// when its tool is missing. Screenshots of the window after every step go
// to build/screenshots/.
#include "ProductWindowFixture.h"
#include "EndToEndSteps.h"
#include "WindowSteps.h"

#include "clfbase/BoundingBox.h"
#include "clv/dialogs/Wizard.h"
#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "clv/viewer/AnimationFrames.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/FullForm.h"
#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "dxf/DxfTestSupport.h"
#include "eng/PhysicalDefinition.h"
#include "eng/PressureLoad.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "lo/gui/Preferences.h"
#include "lo/gui/PreferencesAnimationTab.h"
#include "platform/readers/FfProbe.h"
#include "shape/Part.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"
#include "zelk/Project.h"
#include "zelk/gui/Form.h"
#include "zelk/gui/NewProjectWizard.h"
#include "zelk/gui/ProjectSelectorDialog.h"
#include "zelk/gui/WizardAnalysisTab.h"
#include "zelk/gui/WizardGeometryTab.h"
#include "zelk/gui/WizardMaterialsTab.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Typed into the preferences by the window run, and expected again by the tests that read the GIF
// and the AVI.
const int exportWidth = 640;
const QString definitionName = QStringLiteral("Wizard slab");

// What the run leaves for the outside tools' tests after it.
struct Written {
    // Set just before the first export. While it is empty the window run has not come that far,
    // and the NewSlabFiles tests skip.
    QString folder;
    // The length of the viewer's animation sequence, which the frame counts of the GIF and the AVI
    // must match.
    int animationFrames = 0;
};
// Kept outside the fixtures because googletest makes a new fixture object for each test. The file
// tests rely on the window run coming before them in the same process, which is the order of
// definition unless the tests are shuffled or filtered.
Written written;

QString writtenFile(const char* name)
{
    return written.folder + QLatin1Char('/') + QLatin1String(name);
}

// Selects the present text first, so that the typed keys replace it instead of being added to it.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The path of an installed program, empty when there is none.
QString program(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

} // namespace

// Runs the whole story in the program's own window. SetUp notes the settings the test changes and
// TearDown writes them back, since the window and its settings are shared with the tests that
// follow.
class NewSlabEndToEnd : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        clf::Settings::instance()->setShowStartUpDialog(false);
        savedAnimate = ult::Settings::instance()->animateAfterSolve();
        // With this off, Solve ends on the solved model and does not go on to play the animation.
        ult::Settings::instance()->setAnimateAfterSolve(false);
        // The value is invalid when no width was ever stored, and TearDown uses that to tell the
        // two cases apart.
        savedWidth = clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth"));
        savedTip = clv::Wizard::showTip();
        tipSetting(false);
        // A test before this one may have left its project solved and so locked.
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        // Made last here and dropped first in TearDown, so it stands only around the test itself.
        unanswered = std::make_unique<UnansweredWindows>(QStringLiteral("zelk_new_slab_unanswered"));
    }
    void TearDown() override
    {
        // googletest calls TearDown even after SetUp skipped. Without a viewer nothing was
        // changed, so there is nothing to put back.
        if (!viewer)
            return;
        unanswered.reset();
        ult::Settings::instance()->setAnimateAfterSolve(savedAnimate);
        tipSetting(savedTip);
        // A width that was not stored before is removed again, so that the program's default
        // applies as it did.
        if (savedWidth.isValid())
            clf::Settings::qSettings()->setValue(clf::Settings::key("exportedImageWidth"), savedWidth);
        else
            clf::Settings::qSettings()->remove(clf::Settings::key("exportedImageWidth"));
        // A default Platform takes the place of the scripted file dialogs installed during the
        // test.
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        // The wizard is still open if the test stopped on one of its pages.
        if (QWidget* wizard = form->shownWizard())
            wizard->hide();
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        // The tests after these find the sample as the program opened it.
        openSample();
    }
    static void tipSetting(bool show)
    {
        // The setting is written and then loaded again, because clv::Wizard answers showTip() from
        // what it last loaded.
        clf::Settings::qSettings()->setValue(clf::Settings::key("showTip"), show);
        clv::Wizard::loadShowTipSetting();
    }

    // The screen as the user sees it after a step: the window and whatever
    // stands over it.
    void step(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        // Gives the redraw and any dialog just opened time to reach the screen before it is
        // grabbed.
        QTest::qWait(200);
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(ZELK_SCREENSHOT_DIR));
        // Window 0 stands for the whole screen. Grabbing the main window alone would leave out the
        // dialogs above it.
        form->window()->screen()->grabWindow(0).save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_new_slab_") + name +
                                                     QStringLiteral(".png"));
    }
    QString output() const { return form->output()->textBrowser()->toPlainText(); }

    // Tools, Preferences..., the Export page's width, OK.
    void setExportWidth(int width)
    {
        form->preferences();
        lo::Preferences* dialog = form->preferencesDialog;
        ASSERT_NE(dialog, nullptr);
        QTabWidget* tabs = dialog->form().tabWidget;
        // The page is found by its title, so the order of the tabs does not matter.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Export"))
                tabs->setCurrentIndex(i);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QLineEdit* edit = dialog->exportTab()->form().imageSizeEdit;
        // Only the current tab's widgets are visible, so this also shows that the Export page was
        // found. Keys sent to a hidden edit would prove nothing.
        ASSERT_TRUE(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(width));
        step(QStringLiteral("6_export_width_640"));
        QTest::mouseClick(dialog->form().okButton, Qt::LeftButton);
        QApplication::processEvents();
        // Read back from the stored settings, not from the edit, to show that OK saved the width.
        EXPECT_EQ(clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth")).toInt(), width);
    }

    // File, New; "Rectangular Slab With Hole"; the wizard's pages filled:
    // skew 10°, sides A and C Simple, a new structural definition, Coarse;
    // Finish.
    void setUpThroughTheWizard()
    {
        ASSERT_TRUE(openSample());
        // With the sample marked as unmodified, New has no changes to ask about and goes straight
        // to the selector.
        application->currentProject()->setModified(false);
        form->modified(false);
        form->newAction->trigger();
        QApplication::processEvents();
        zelk::ProjectSelectorDialog* selector = form->projectSelectorDialog();
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(selector));
        QListWidget* list = selector->form().listWidget;
        // An exact match is needed, since a looser one could also find other entries that contain
        // this text.
        const QList<QListWidgetItem*> hole = list->findItems(QStringLiteral("Rectangular Slab With Hole"), Qt::MatchExactly);
        ASSERT_EQ(hole.size(), 1);
        // The item's rectangle is given in the viewport's coordinates, so the click goes to the
        // viewport and not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(hole[0]).center());
        step(QStringLiteral("1_selector"));
        QTest::mouseClick(selector->form().okPushButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(selector->isVisible());

        zelk::NewProjectWizard* wizard = form->rectangularSlabWithHoleWizard();
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
        EXPECT_EQ(wizard->windowTitle(), "Rectangular slab with hole and optional skew");
        // Presses Next until the wanted row is reached and tells whether it was. From row 0,
        // next(1) presses once. A page that refuses to be left ends the loop after ten presses, so
        // the test fails instead of hanging.
        const auto next = [wizard](int row) {
            for (int presses = 0; wizard->row() < row && presses < 10; ++presses)
                QTest::mouseClick(wizard->nextButton(), Qt::LeftButton);
            return wizard->row() == row;
        };

        ASSERT_TRUE(next(1));
        const zelk::WizardGeometryTab::Ui& geometry = wizard->geometryPage()->form();
        typeInto(geometry.lineEditAlpha->lineEdit(), QStringLiteral("10"));
        // Only A and C are changed. B and D keep the default support, which expectTheWizardsSlab()
        // expects to be Fixed.
        for (QComboBox* side : {geometry.comboBoxSupportA, geometry.comboBoxSupportC})
            side->setCurrentIndex(side->findText(QStringLiteral("Simple")));
        step(QStringLiteral("2_geometry"));

        ASSERT_TRUE(next(2));
        const zelk::WizardMaterialsTab::Ui& definitions = wizard->materialsPage()->form();
        QTest::mouseClick(definitions.radioButtonCreateNew, Qt::LeftButton);
        // The click lands in the middle of the widget. This makes sure the button took it before a
        // name is typed for the new definition.
        ASSERT_TRUE(definitions.radioButtonCreateNew->isChecked());
        typeInto(definitions.lineEditName, definitionName);
        step(QStringLiteral("3_definitions"));

        ASSERT_TRUE(next(3));
        step(QStringLiteral("4_loads"));

        ASSERT_TRUE(next(4));
        QComboBox* nodes = wizard->analysisPage()->form().nodesCombo;
        // Coarse is what gives the 250 nodes checked after Finish.
        nodes->setCurrentIndex(nodes->findText(QStringLiteral("Coarse")));
        step(QStringLiteral("5_analysis"));
        QTest::mouseClick(wizard->finishButton(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(wizard->isVisible());
    }

    // What the wizard made: the skewed slab in two solids holding the new
    // definition, Simple on the left and right, Fixed at the top and bottom,
    // a pressure and a self-weight load on each solid, 250 nodes.
    void expectTheWizardsSlab()
    {
        auto* project = dynamic_cast<zelk::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        int solids = 0, simple = 0, fixed = 0;
        // The project's parts are not all zones. For the others the cast gives null and both
        // checks pass them by.
        for (clf::Part* part : *project->parts()) {
            auto* zone = dynamic_cast<eng::Zone*>(part);
            if (zone && zone->isSolid()) {
                ++solids;
                ASSERT_EQ(zone->numberOfPhysicalDefinitions(), 1);
                EXPECT_EQ(zone->physicalDefinitionsConst()->at(0)->name().toQString(), definitionName);
            }
            if (zone && zone->isBoundary()) {
                // A boundary with any other support type adds to neither count.
                simple += zone->supportType() == "Simple" ? 1 : 0;
                fixed += zone->supportType() == "Fixed" ? 1 : 0;
            }
        }
        EXPECT_EQ(solids, 2);
        EXPECT_EQ(simple, 4) << "sides A and C, each cut in two at the hole's lower edge";
        EXPECT_EQ(fixed, 2) << "sides B and D";
        // The top corners moved along x by 4 m × tan 10°.
        project->updateBoundingBox();
        const clf::BoundingBox& box = project->boundingBox();
        // tan 10° is about 0.1763, so the skew adds 4 × 0.1763 = 0.705 to the width of 5 and the
        // box is about 5.705 wide.
        EXPECT_NEAR(box.maxX() - box.minX(), 5.0 + 4.0 * std::tan(10.0 * M_PI / 180.0), 1e-6);
        ASSERT_EQ(project->numLoadCases(), 1);
        int pressures = 0, weights = 0;
        // One load of each kind for each of the two solids gives the two counts of 2 below.
        for (int i = 0; i < project->currentLoadCase()->loads()->count(); ++i) {
            eng::Load* load = project->currentLoadCase()->loads()->at(i);
            pressures += dynamic_cast<eng::PressureLoad*>(load) ? 1 : 0;
            weights += dynamic_cast<eng::SelfWeightLoad*>(load) ? 1 : 0;
        }
        EXPECT_EQ(pressures, 2);
        EXPECT_EQ(weights, 2);
        EXPECT_EQ(project->refinement(), 250u);
    }

    // From the set-up slab on: the export width, Solve, the animation and
    // drawing exports, Save As and the batch run of the saved file.
    void solveExportAndSave()
    {
        // The width has to be stored before the animation is exported further down.
        setExportWidth(exportWidth);

        testing::internal::CaptureStdout();
        form->solveAction->trigger();
        // Solving may go on after the action returns, so this waits for its end, for at most
        // 300000 ms or five minutes.
        const bool solved = waitUntil([this] { return !form->isSolving() && form->isSolved(); }, 300000);
        // The capture is ended before the assertion, so that a solve that fails or runs out of
        // time does not leave the console captured for the tests after it.
        const QString solveConsole = QString::fromStdString(testing::internal::GetCapturedStdout());
        ASSERT_TRUE(solved) << output().toStdString();
        // The loads are named on the console as the load tables name them.
        EXPECT_TRUE(solveConsole.contains(QStringLiteral("\nSelf-weight Load 1\n"))) << solveConsole.toStdString();
        // A C++ type name on the console would mean that a load was printed by its class and not
        // by its name.
        EXPECT_FALSE(solveConsole.contains(QStringLiteral("eng::"))) << solveConsole.toStdString();
        const double inWindow = adequacyFactorIn(output());
        // The batch run's tolerance is a fraction of this factor, so it must be above zero for
        // that comparison to mean anything.
        ASSERT_GT(inWindow, 0.0) << output().toStdString();
        step(QStringLiteral("7_solved"));

        // File, Export, Animation..., once as GIF and once as AVI.
        written.folder = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QStringLiteral("/new_slab");
        // Files left by an earlier run are removed, so that the checks for existing files speak of
        // this one.
        QDir(written.folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(written.folder));
        // Two answers are lined up, and each export below uses up one: the GIF first, then the
        // AVI.
        ScriptedDialogs::install({{writtenFile("mech.gif"), QString()}, {writtenFile("mech.avi"), QString()}});
        form->exportAnimationAction->trigger();
        form->exportAnimationAction->trigger();
        EXPECT_TRUE(ScriptedDialogs::answers.isEmpty()) << "both file dialogs asked";
        written.animationFrames = viewer->examinerViewer()->animationFrames().sequence().count();
        // A single frame would show no movement.
        EXPECT_GT(written.animationFrames, 1);
        EXPECT_TRUE(QFile::exists(writtenFile("mech.gif")));
        EXPECT_TRUE(QFile::exists(writtenFile("mech.avi")));
        // The last frame, to be looked at beside the screenshots.
        QImageReader gif(writtenFile("mech.gif"));
        QImage last;
        // Each read moves the reader on to the next frame, so the last one is left when nothing
        // more can be read.
        while (gif.canRead())
            last = gif.read();
        last.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_new_slab_animation_last_frame.png"));
        step(QStringLiteral("8_animation_exported"));

        // File, Export, DXF... with the solution's entities, in each format.
        for (const char* name : {"mech.dxf", "mech.eps", "mech.asy"}) {
            SCOPED_TRACE(name);
            // Made before the export is triggered, because the question appears while the action
            // is still running. A new one is needed for each format, since each export asks again.
            ModalAnswer withSolution(QStringLiteral("Yes"));
            ScriptedDialogs::install({{writtenFile(name), QString()}});
            form->dxfExportAction->trigger();
            EXPECT_TRUE(withSolution.answered) << "the solved-state question";
            EXPECT_TRUE(QFile::exists(writtenFile(name)));
        }
        const QStringList drawn = dxftest::mechanismEntities(dxftest::readText(writtenFile("mech.dxf")));
        // Lines of either kind will do, so the two counts are added.
        EXPECT_GT(drawn.count(QStringLiteral("LINE Lines 1")) + drawn.count(QStringLiteral("LINE Lines 5")), 0)
            << "the vover lines are drawn";
        step(QStringLiteral("9_drawings_exported"));

        // File, Save As (unlocking, as the window asks) and the batch run.
        const QString saved = writtenFile("new_slab.zelk");
        ScriptedDialogs::install({{saved, QString()}});
        {
            // The inner block ends this answer as soon as the save is done, so it cannot answer a
            // later window.
            ModalAnswer unlock(QStringLiteral("OK"));
            form->saveAsAction->trigger();
        }
        // The batch run needs this file, so the test goes no further without it.
        ASSERT_TRUE(QFile::exists(saved));
        EXPECT_EQ(form->fileName(), saved);
        step(QStringLiteral("10_saved"));

        const BatchRun batch = batchRun(saved);
        ASSERT_TRUE(batch.finished);
        const QString& console = batch.console;
        EXPECT_EQ(batch.exitCode, 0) << console.toStdString();
        // The tolerance is relative: for a factor of 2 the two results may differ by 0.000002.
        EXPECT_NEAR(adequacyFactorIn(console), inWindow, 1e-6 * inWindow) << console.toStdString();
    }

    // This and the two values below are what SetUp found, kept for TearDown to write back.
    bool savedAnimate = true;
    bool savedTip = true;
    QVariant savedWidth;
    std::unique_ptr<UnansweredWindows> unanswered;
};

TEST_F(NewSlabEndToEnd, ASkewedSlabWithAHoleIsSetUpSolvedExportedSavedAndSolvedAgainInBatch)
{
    setUpThroughTheWizard();
    // A failing ASSERT in a helper returns only from that helper. Without this check the run would
    // go on with a slab that was never finished.
    if (HasFatalFailure())
        return;
    expectTheWizardsSlab();
    if (HasFatalFailure())
        return;
    step(QStringLiteral("5_finished"));
    solveExportAndSave();
}

// The outside tools read what the run wrote.
class NewSlabFiles : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test's body from running, so the bodies can take the folder as
    // set.
    void SetUp() override
    {
        if (written.folder.isEmpty())
            GTEST_SKIP() << "the window run wrote no files (no OpenGL context here)";
    }
};

TEST_F(NewSlabFiles, ImageMagickReadsTheGifAsTheSequenceAtTheExportWidth)
{
    const QString identify = program("identify");
    if (identify.isEmpty())
        GTEST_SKIP() << "identify is not installed: the package imagemagick (scripts/install-deps.sh installs it)";
    // For an animated GIF identify prints one line per frame, here its format and width, such as
    // "GIF 640".
    const dxftest::ToolRun run = dxftest::runTool(identify, {QStringLiteral("-format"), QStringLiteral("%m %w\n"),
                                                             writtenFile("mech.gif")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // Trimming takes off the last line break, which would otherwise give an extra empty entry and
    // a count one too high.
    const QStringList frames = run.output.trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(frames.size(), written.animationFrames) << run.output.toStdString();
    for (const QString& frame : frames)
        EXPECT_EQ(frame, QStringLiteral("GIF %1").arg(exportWidth));
}

TEST_F(NewSlabFiles, FfprobeReadsTheAviAsOneVideoStreamOfTheSequence)
{
    if (!testreaders::haveFfprobe())
        GTEST_SKIP() << "ffprobe is not installed: the package ffmpeg (scripts/install-deps.sh installs it)";
    // ffprobe prints one line per stream with its type alone, so the single word "video" rules out
    // a second stream such as sound.
    const dxftest::ToolRun streams = dxftest::runTool(
        program("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                             QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                             writtenFile("mech.avi")});
    EXPECT_EQ(streams.output.trimmed(), "video") << "one stream, a video";
    const QStringList video = testreaders::ffprobeVideo(writtenFile("mech.avi")).split(QLatin1Char(','));
    // The fields are read by position, the width at 1 and the number of frames at 4, so their
    // number is checked first.
    ASSERT_EQ(video.size(), 5) << video.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(video[1].toInt(), exportWidth);
    EXPECT_EQ(video[4].toInt(), written.animationFrames);
}

TEST_F(NewSlabFiles, EzdxfReadsTheDxfWithItsVoverLines)
{
    if (!dxftest::haveEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps.sh installs it)";
    const dxftest::ToolRun run = dxftest::ezdxfSummary(writtenFile("mech.dxf"));
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("audit errors 0\n"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("\nLINE Lines 1 ")) ||
                run.output.contains(QStringLiteral("\nLINE Lines 5 ")))
        << run.output.toStdString();
}

TEST_F(NewSlabFiles, GhostscriptDrawsTheEps)
{
    const QString gs = program("gs");
    if (gs.isEmpty())
        GTEST_SKIP() << "ghostscript is not installed (scripts/install-deps.sh installs it)";
    // The bbox device makes no picture and only reports the box around what was painted. BATCH and
    // NOPAUSE make Ghostscript end by itself instead of waiting for a key.
    const dxftest::ToolRun run = dxftest::runTool(gs, {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=bbox"),
                                                       writtenFile("mech.eps")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The four numbers are left, bottom, right and top, and may be negative.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")).match(run.output);
    ASSERT_TRUE(box.hasMatch()) << run.output.toStdString();
    // Right minus left is the width and top minus bottom the height. A box of 0 0 300 200 would
    // give 300 and 200 and pass both limits, while an empty drawing has no extent.
    EXPECT_GT(box.captured(3).toInt() - box.captured(1).toInt(), 100) << "something is drawn";
    EXPECT_GT(box.captured(4).toInt() - box.captured(2).toInt(), 50) << "something is drawn";
}

TEST_F(NewSlabFiles, AsymptoteCompilesTheAsy)
{
    const QString asy = program("asy");
    if (asy.isEmpty())
        GTEST_SKIP() << "asymptote is not installed (scripts/install-deps.sh installs it)";
    // Given without its ending, because asy adds .pdf for this output format. The last check looks
    // for the name with it.
    const QString pdf = writtenFile("mech_asy");
    const dxftest::ToolRun run =
        dxftest::runTool(asy, {QStringLiteral("-f"), QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
                               writtenFile("mech.asy")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
}
