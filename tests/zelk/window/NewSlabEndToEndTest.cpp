// A new slab from start to end in the program's window: File, New, the
// skewed slab with a hole set up, Solve; the animation exported as GIF and
// AVI at the Export page's width of 640, the mechanism drawn as DXF, EPS and
// Asymptote; Save As and the batch run of the saved file giving the same
// adequacy factor. The outside tools (ImageMagick, ffprobe, ezdxf,
// ghostscript, asymptote) then read what was written, each test skipping
// when its tool is missing. Screenshots of the window after every step go
// to build/screenshots/.
#include "clv/GuiFixture.h"
#include "WindowSteps.h"

#include "clv/AnimationFrames.h"
#include "clv/BaseViewer.h"
#include "clv/FullForm.h"
#include "clv/Output.h"
#include "clv/TextBrowser.h"
#include "clv/Viewer.h"
#include "dxf/DxfTestSupport.h"
#include "eng/PressureLoad.h"
#include "eng/PressureLoadInfo.h"
#include "eng/SelfWeightLoad.h"
#include "eng/Zone.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Color.h"
#include "kernelObj/Container.h"
#include "kernelObj/Part.h"
#include "lo/gui/Preferences.h"
#include "lo/gui/PreferencesAnimationTab.h"
#include "platform/readers/FfProbe.h"
#include "ult/LoadCase.h"
#include "ult/Settings.h"
#include "zelk/MaterialSquareVoverCriterion.h"
#include "zelk/PhysicalDefinition.h"
#include "zelk/Project.h"
#include "zelk/RectangularSlabGeometry.h"
#include "zelk/gui/Form.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

namespace zelkwindow {
extern QString sampleCopy;
} // namespace zelkwindow

namespace {

const int exportWidth = 640;

// What the run leaves for the outside tools' tests after it.
struct Written {
    QString folder;
    int animationFrames = 0;
};
Written written;

QString writtenFile(const char* name)
{
    return written.folder + QLatin1Char('/') + QLatin1String(name);
}

double factorIn(const QString& text)
{
    const QRegularExpression answer(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.eE+-]+)"));
    QRegularExpressionMatchIterator matches = answer.globalMatch(text);
    double last = -1.0;
    while (matches.hasNext())
        last = matches.next().captured(1).toDouble();
    return last;
}

// The path of an installed program, empty when there is none.
QString program(const char* name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

} // namespace

class NewSlabEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        application = clf::Application::instance();
        form = dynamic_cast<zelk::Form*>(application->form());
        ASSERT_NE(form, nullptr);
        viewer = form->viewer();
        if (!viewer)
            GTEST_SKIP() << "No OpenGL context here (run under xvfb-run): the window makes no 3D view.";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        clf::Settings::instance()->setShowStartUpDialog(false);
        savedAnimate = ult::Settings::instance()->animateAfterSolve();
        ult::Settings::instance()->setAnimateAfterSolve(false);
        savedWidth = clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth"));
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        // A window nobody answers fails the test instead of hanging it.
        QObject::connect(&strayModal, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                saveScreenshot(modal, QStringLiteral("zelk_new_slab_unanswered"));
                ADD_FAILURE() << "unanswered window: " << modal->windowTitle().toStdString() << ' '
                              << (box ? box->text().toStdString() : std::string());
                modal->close();
            }
            lastModal = modal;
        });
        strayModal.start(3000);
    }
    void TearDown() override
    {
        if (!viewer)
            return;
        strayModal.stop();
        ult::Settings::instance()->setAnimateAfterSolve(savedAnimate);
        if (savedWidth.isValid())
            clf::Settings::qSettings()->setValue(clf::Settings::key("exportedImageWidth"), savedWidth);
        else
            clf::Settings::qSettings()->remove(clf::Settings::key("exportedImageWidth"));
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        // The tests after these find the sample as the program opened it.
        ModalAnswer noSave(QStringLiteral("No"));
        form->openProject(zelkwindow::sampleCopy);
    }

    // The window as the user sees it after a step.
    void step(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(200);
        saveScreenshot(form->window(), QStringLiteral("zelk_new_slab_") + name);
    }
    QString output() const { return form->output()->textBrowser()->toPlainText(); }

    // Tools, Preferences..., the Export page's width, OK.
    void setExportWidth(int width)
    {
        form->preferences();
        lo::Preferences* dialog = form->preferencesDialog;
        ASSERT_NE(dialog, nullptr);
        QTabWidget* tabs = dialog->form().tabWidget;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String("Export"))
                tabs->setCurrentIndex(i);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QLineEdit* edit = dialog->exportTab()->form().imageSizeEdit;
        ASSERT_TRUE(edit->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(width));
        saveScreenshot(dialog, QStringLiteral("zelk_new_slab_export_width"));
        QTest::mouseClick(dialog->form().okButton, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(clf::Settings::qSettings()->value(clf::Settings::key("exportedImageWidth")).toInt(), width);
    }

    // The slab the wizard makes, set up directly.
    // TODO: replaced by File, New and the wizard once they are in the window.
    void setUpSlab()
    {
        {
            ModalAnswer noSave(QStringLiteral("No"));
            ASSERT_TRUE(form->openProject(zelkwindow::sampleCopy));
        }
        auto* project = dynamic_cast<zelk::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        zelk::RectangularSlabGeometry slab;
        slab.setHasHole(1);
        slab.setDefaults();
        slab.setSkewAngle(10.0);
        slab.setLeftSupport(3);
        slab.setRightSupport(3);
        zelk::clearProjectZones();
        ASSERT_TRUE(slab.build());
        zelk::resetLoadCases();
        auto* material = new zelk::MaterialSquareVoverCriterion(1, 1, 1, 1, 0.0, 90.0);
        const QString name = project->newPhysicalDefinitionName();
        material->setName(clf::String(name));
        material->setThickness(1.0);
        material->setUnitWeight(1.0);
        auto* definition = new zelk::PhysicalDefinition(material);
        definition->setColor(new clf::Color(232, 229, 243, 255));
        project->addDefaultPhysicalDefinition(definition);
        ASSERT_TRUE(zelk::assignWizardDefinition(name));
        eng::PressureLoadInfo* unitPressure = nullptr;
        for (int i = 0; !unitPressure && i < project->loadInfos()->count(); ++i)
            if (project->loadInfos()->at(i)->name().toQString() == QLatin1String("Unit pressure"))
                unitPressure = dynamic_cast<eng::PressureLoadInfo*>(project->loadInfos()->at(i));
        ASSERT_NE(unitPressure, nullptr);
        for (clf::Part* part : *project->parts()) {
            auto* solid = dynamic_cast<eng::Zone*>(part);
            if (!solid || !solid->isSolid())
                continue;
            auto* load = new eng::PressureLoad(unitPressure, solid);
            load->setFz(-unitPressure->value());
            load->setDirection(1);
            load->setAdequacy(true);
            project->currentLoadCase()->loads()->add(load);
            auto* selfWeight = new eng::SelfWeightLoad(nullptr, solid);
            selfWeight->setDirection(1);
            selfWeight->setAdequacy(true);
            project->currentLoadCase()->loads()->add(selfWeight);
        }
        project->setTargetNumber(250);
        viewer->refreshScene();
        viewer->zoomAll();
        form->updateMainExplorers();
        form->resetUi();
    }

    // From the set-up slab on: the export width, Solve, the animation and
    // drawing exports, Save As and the batch run of the saved file.
    void solveExportAndSave()
    {
        setExportWidth(exportWidth);
        step(QStringLiteral("6_export_width_640"));

        form->solveAction->trigger();
        ASSERT_TRUE(waitUntil([this] { return !form->isSolving() && form->isSolved(); }, 300000)) << output().toStdString();
        const double inWindow = factorIn(output());
        ASSERT_GT(inWindow, 0.0) << output().toStdString();
        step(QStringLiteral("7_solved"));

        // File, Export, Animation..., once as GIF and once as AVI.
        written.folder = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QStringLiteral("/new_slab");
        QDir(written.folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(written.folder));
        ScriptedDialogs::install({{writtenFile("mech.gif"), QString()}, {writtenFile("mech.avi"), QString()}});
        form->exportAnimationAction->trigger();
        form->exportAnimationAction->trigger();
        EXPECT_TRUE(ScriptedDialogs::answers.isEmpty()) << "both file dialogs asked";
        written.animationFrames = viewer->examinerViewer()->animationFrames().sequence().count();
        EXPECT_GT(written.animationFrames, 1);
        EXPECT_TRUE(QFile::exists(writtenFile("mech.gif")));
        EXPECT_TRUE(QFile::exists(writtenFile("mech.avi")));
        // The last frame, to be looked at beside the screenshots.
        QImageReader gif(writtenFile("mech.gif"));
        gif.jumpToImage(gif.imageCount() - 1);
        gif.read().save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_new_slab_animation_last_frame.png"));
        step(QStringLiteral("8_animation_exported"));

        // File, Export, DXF... with the solution's entities, in each format.
        for (const char* name : {"mech.dxf", "mech.eps", "mech.asy"}) {
            SCOPED_TRACE(name);
            ModalAnswer withSolution(QStringLiteral("Yes"));
            ScriptedDialogs::install({{writtenFile(name), QString()}});
            form->dxfExportAction->trigger();
            EXPECT_TRUE(withSolution.answered) << "the solved-state question";
            EXPECT_TRUE(QFile::exists(writtenFile(name)));
        }
        const QStringList drawn = dxftest::mechanismEntities(dxftest::readText(writtenFile("mech.dxf")));
        EXPECT_GT(drawn.count(QStringLiteral("LINE Lines 1")) + drawn.count(QStringLiteral("LINE Lines 5")), 0)
            << "the vover lines are drawn";
        step(QStringLiteral("9_drawings_exported"));

        // File, Save As (unlocking, as the window asks) and the batch run.
        const QString saved = writtenFile("new_slab.zelk");
        ScriptedDialogs::install({{saved, QString()}});
        {
            ModalAnswer unlock(QStringLiteral("OK"));
            form->saveAsAction->trigger();
        }
        ASSERT_TRUE(QFile::exists(saved));
        EXPECT_EQ(form->fileName(), saved);
        step(QStringLiteral("10_saved"));

        QProcess batch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        batch.setProcessEnvironment(environment);
        batch.start(QStringLiteral(ZELK_PROGRAM), {QStringLiteral("-x"), QStringLiteral("-nr"), saved});
        ASSERT_TRUE(batch.waitForFinished(300000));
        const QString console = QString::fromUtf8(batch.readAllStandardOutput());
        EXPECT_EQ(batch.exitCode(), 0) << console.toStdString();
        EXPECT_NEAR(factorIn(console), inWindow, 1e-6 * inWindow) << console.toStdString();
    }

    clf::Application* application = nullptr;
    zelk::Form* form = nullptr;
    clv::Viewer* viewer = nullptr;
    bool savedAnimate = true;
    QVariant savedWidth;
    QTimer strayModal;
    QWidget* lastModal = nullptr;
};

TEST_F(NewSlabEndToEnd, ASkewedSlabWithAHoleIsSetUpSolvedExportedSavedAndSolvedAgainInBatch)
{
    setUpSlab();
    if (HasFatalFailure())
        return;
    step(QStringLiteral("5_set_up"));
    solveExportAndSave();
}

// The outside tools read what the run wrote.
class NewSlabFiles : public ::testing::Test {
protected:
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
    const dxftest::ToolRun run = dxftest::runTool(identify, {QStringLiteral("-format"), QStringLiteral("%m %w\n"),
                                                             writtenFile("mech.gif")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QStringList frames = run.output.trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(frames.size(), written.animationFrames) << run.output.toStdString();
    for (const QString& frame : frames)
        EXPECT_EQ(frame, QStringLiteral("GIF %1").arg(exportWidth));
}

TEST_F(NewSlabFiles, FfprobeReadsTheAviAsOneVideoStreamOfTheSequence)
{
    if (!testreaders::haveFfprobe())
        GTEST_SKIP() << "ffprobe is not installed: the package ffmpeg (scripts/install-deps.sh installs it)";
    const dxftest::ToolRun streams = dxftest::runTool(
        program("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                             QStringLiteral("stream=codec_type"), QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                             writtenFile("mech.avi")});
    EXPECT_EQ(streams.output.trimmed(), "video") << "one stream, a video";
    const QStringList video = testreaders::ffprobeVideo(writtenFile("mech.avi")).split(QLatin1Char(','));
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
    const dxftest::ToolRun run = dxftest::runTool(gs, {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=bbox"),
                                                       writtenFile("mech.eps")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("%%BoundingBox: (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")).match(run.output);
    ASSERT_TRUE(box.hasMatch()) << run.output.toStdString();
    EXPECT_GT(box.captured(3).toInt() - box.captured(1).toInt(), 100) << "something is drawn";
    EXPECT_GT(box.captured(4).toInt() - box.captured(2).toInt(), 50) << "something is drawn";
}

TEST_F(NewSlabFiles, AsymptoteCompilesTheAsy)
{
    const QString asy = program("asy");
    if (asy.isEmpty())
        GTEST_SKIP() << "asymptote is not installed (scripts/install-deps.sh installs it)";
    const QString pdf = writtenFile("mech_asy");
    const dxftest::ToolRun run =
        dxftest::runTool(asy, {QStringLiteral("-f"), QStringLiteral("pdf"), QStringLiteral("-o"), pdf,
                               writtenFile("mech.asy")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(pdf + QStringLiteral(".pdf")));
}
