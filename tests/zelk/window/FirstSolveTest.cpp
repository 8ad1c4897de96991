// The program's window with the sample slab open: F5 solves it, the
// results, F5 on the locked project, the mechanism played and exported,
// Save Image and Unlock. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/AnimationFrames.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/BaseViewerP.h"
#include "clv/window/FullForm.h"
#include "clv/window/MainWidget.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "clv/viewer/Viewer.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "platform/readers/AviReader.h"
#include "platform/readers/FfProbe.h"
#include "platform/readers/GifReader.h"
#include "zelk/gui/SolidPictureRenderer.h"
#include "lo/gui/ProjectSelectorDialog.h"
#include "dlo/Solid.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/SoPath.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QElapsedTimer>
#include <QPolygonF>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>

#include <iostream>

namespace {

// 24 m / L² for the sample's moment capacity (10 kNm/m) and side (5 m):
// the batch run's answer.
const double sampleAdequacy = 24.0 * 10.0 / (5.0 * 5.0);

// Counts the paint events the window's widgets get while a solve runs.
class PaintsWhileSolving : public QObject {
public:
    explicit PaintsWhileSolving(clv::Form* form)
        : form_(form)
    {
        qApp->installEventFilter(this);
    }
    ~PaintsWhileSolving() override { qApp->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && form_->isSolving()) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == form_->window())
                ++count;
        }
        return false;
    }

private:
    clv::Form* form_;
};

// Share of the picture's pixels of one colour, within a small distance.
double shareNear(const QImage& image, QRgb colour, int tolerance = 24)
{
    int near = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            ++all;
            if (std::abs(qRed(pixel) - qRed(colour)) <= tolerance &&
                std::abs(qGreen(pixel) - qGreen(colour)) <= tolerance &&
                std::abs(qBlue(pixel) - qBlue(colour)) <= tolerance)
                ++near;
        }
    return all ? double(near) / all : 0.0;
}

// The colour of the sample's slab definition (examples/slab.zelk): its
// region and the solids of its mechanism take it.
const QColor sampleSlabColour(200, 200, 160);

// A pixel of the colour's hue, lit or not: near its hue, neither grey nor
// white nor black.
bool ofHue(QRgb pixel, const QColor& colour)
{
    const QColor seen = QColor::fromRgb(pixel);
    if (seen.hsvSaturationF() < 0.1 || seen.valueF() < 0.1)
        return false;
    const int apart = std::abs(seen.hsvHue() - colour.hsvHue());
    return std::min(apart, 360 - apart) <= 15;
}

double shareOfHue(const QImage& image, const QColor& colour)
{
    int near = 0, all = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2, ++all)
            near += ofHue(image.pixel(x, y), colour) ? 1 : 0;
    return all ? double(near) / all : 0.0;
}

// Share of the pixels that two pictures of one size show apart: their
// channels differ by more than the tolerance in all.
double shareApart(const QImage& one, const QImage& other, int tolerance)
{
    if (one.size() != other.size())
        return 1.0;
    int apart = 0, all = 0;
    for (int y = 0; y < one.height(); y += 2)
        for (int x = 0; x < one.width(); x += 2, ++all) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            const int difference = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                std::abs(qBlue(a) - qBlue(b));
            apart += difference > tolerance ? 1 : 0;
        }
    return all ? double(apart) / all : 0.0;
}

// How far the brightness of the pixels of the colour's hue spreads: from
// the darkest fifth to the brightest fifth. One flat face gives about 0.
int shadeSpread(const QImage& image, const QColor& colour)
{
    int counts[256] = {};
    int total = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (ofHue(pixel, colour)) {
                ++counts[QColor::fromRgb(pixel).value()];
                ++total;
            }
        }
    if (total == 0)
        return 0;
    int low = -1, high = -1, seen = 0;
    for (int v = 0; v < 256; ++v) {
        seen += counts[v];
        if (low < 0 && seen * 5 >= total)
            low = v;
        if (high < 0 && seen * 5 >= total * 4)
            high = v;
    }
    return high - low;
}

// The rows and columns where the colour's hue is seen over a twentieth of
// the picture: a large area of it, not a label of the same hue.
QRect extentOfHue(const QImage& image, const QColor& colour)
{
    std::vector<int> rows(image.height()), columns(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ofHue(image.pixel(x, y), colour)) {
                ++rows[y];
                ++columns[x];
            }
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < image.height(); ++y)
        if (rows[y] > image.width() / 20) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    for (int x = 0; x < image.width(); ++x)
        if (columns[x] > image.height() / 20) {
            left = left < 0 ? x : left;
            right = x;
        }
    return top < 0 || left < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The sample's slab seen whole and large: over a sixth of the view in its
// colour, its extent inside the view, not touching its edges.
void expectShownWhole(const QImage& view, const char* when)
{
    EXPECT_GT(shareOfHue(view, sampleSlabColour), 0.15) << "the slab fills the view " << when;
    const QRect slab = extentOfHue(view, sampleSlabColour);
    EXPECT_TRUE(view.rect().adjusted(2, 2, -2, -2).contains(slab)) << "the whole slab is seen " << when;
}

// A pixel of a vover line's colour (hogging red, sagging blue) within the
// distance of the point.
bool voverLineNear(const QImage& image, const QPoint& point, int distance)
{
    static const QColor hogging(227, 43, 50);
    static const QColor sagging(82, 119, 213);
    for (int y = point.y() - distance; y <= point.y() + distance; ++y)
        for (int x = point.x() - distance; x <= point.x() + distance; ++x)
            if (image.valid(x, y) && (ofHue(image.pixel(x, y), sagging) || ofHue(image.pixel(x, y), hogging)))
                return true;
    return false;
}

// Lets the event loop run until the condition holds or the time is up.
template <class Condition>
bool waitFor(Condition done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

} // namespace

class FirstSolveTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A box nobody answers fails the test instead of hanging it.
        QObject::connect(&strayModal, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal == lastModal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ADD_FAILURE() << "unanswered window: " << modal->windowTitle().toStdString() << ' '
                              << (box ? box->text().toStdString() : std::string());
                modal->close();
            }
            lastModal = modal;
        });
        strayModal.start(3000);
        statusWatch = QObject::connect(form->window()->statusBar(), &QStatusBar::messageChanged,
                         [this](const QString& text) { statusMessages << text; });
    }

    void TearDown() override
    {
        // The window outlives the test: no message may reach it afterwards.
        QObject::disconnect(statusWatch);
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }

    // What the screen shows of the 3D view, with a screenshot of the window.
    QImage viewPicture(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(200);
        const QImage shot = saveScreenshot(form->window(), name);
        const QRect rect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size());
        return shot.copy(rect);
    }

    QString file(const QString& name) const
    {
        return QFileInfo(zelkwindow::sampleCopy).absolutePath() + QLatin1Char('/') + name;
    }

    QStringList statusMessages;
    QMetaObject::Connection statusWatch;
    QTimer strayModal;
    QWidget* lastModal = nullptr;
};

TEST_F(FirstSolveTest, TheSampleIsSolvedInTheWindowAndItsMechanismPlayedExportedAndUnlocked)
{
    // The program opened the file named on its command line; the plan shows the slab.
    clf::Project* project = application->currentProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(QFileInfo(form->fileName()).fileName(), "slab.zelk");
    EXPECT_FALSE(project->isLocked());
    EXPECT_FALSE(form->isSolved());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    QTest::qWait(700); // the central widget's mask is lifted on its timer
    // The first paint, before any button is pressed: the splash is gone and
    // the 3D view drawn (white), not left black.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->inherits("QSplashScreen") && top->isVisible()) << "the splash is closed";
    // The first paint, pressing nothing (a slow machine may take a while):
    // the opened slab is shown whole, filling a good share of the view.
    {
        QImage first;
        waitFor(
            [&] {
                const QImage shot = saveScreenshot(form->window(), QStringLiteral("zelk_window_first_paint"));
                first = shot.copy(QRect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size()));
                return shareOfHue(first, sampleSlabColour) > 0.15;
            },
            5000);
        expectShownWhole(first, "at start");
    }
    viewer->topView();
    viewer->zoomAll();
    const QImage plan = viewPicture(QStringLiteral("zelk_window_opened"));
    const QRgb slab = plan.pixel(plan.width() / 2, plan.height() / 2);
    const QRgb background = plan.pixel(3, 3);
    ASSERT_NE(slab & 0xFFFFFF, background & 0xFFFFFF) << "the slab is seen in the middle of the plan";
    EXPECT_GT(shareNear(plan, slab), 0.2);
    EXPECT_GT(shareOfHue(plan, sampleSlabColour), 0.2) << "the slab in its definition's colour";

    // File, Export, Image... writes what the view shows.
    const QString png = file(QStringLiteral("slab_plan.png"));
    ScriptedDialogs::install({{png, QStringLiteral("Portable Network Graphics (*.png)")}});
    form->imageAction->trigger();
    const QImage saved(png);
    ASSERT_FALSE(saved.isNull()) << "no PNG at " << png.toStdString();
    EXPECT_GT(colourCount(saved), 1);
    EXPECT_GT(shareNear(saved, slab), 0.05) << "the saved picture shows the slab";
    saved.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_window_saved_image.png"));

    // F5 solves: the adaptive solve runs in the window's busy state, in the
    // calling thread, while the window keeps drawing; Solve is the stop
    // button meanwhile.
    form->window()->activateWindow();
    QApplication::setActiveWindow(form->window());
    ASSERT_TRUE(waitFor([this] { return form->window()->isActiveWindow(); }, 5000));
    PaintsWhileSolving paints(form);
    bool solvingShot = false;
    bool stopButton = false;
    int roundLines = 0;
    QTimer solvingCamera;
    QObject::connect(&solvingCamera, &QTimer::timeout, [&] {
        if (form->isSolving())
            roundLines = std::max(roundLines, viewer->sceneLineCount());
        if (!solvingShot && form->isSolving()) {
            solvingShot = true;
            stopButton = form->solveAction->isEnabled() && !form->lockAction->isEnabled();
            saveScreenshot(form->window(), QStringLiteral("zelk_window_solving"));
        }
    });
    solvingCamera.start(20);
    QTest::keyClick(form->window()->windowHandle(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([this] { return !form->isSolving(); }, 5000));
    solvingCamera.stop();
    EXPECT_GT(paints.count, 0) << "the window kept drawing while it solved";
    EXPECT_TRUE(solvingShot);
    EXPECT_TRUE(stopButton) << "Solve is the stop button while the solve runs";
    EXPECT_TRUE(form->isSolved());
    // The active connections were drawn between the rounds; the final result replaced them.
    EXPECT_GT(roundLines, 0) << "no line drawn during the adaptive rounds";
    EXPECT_EQ(viewer->sceneLineCount(), 0) << "temporary lines left after the solve";
    // A slab of 100 target nodes is animated straight after its solve, from
    // the first deformed position, the undeformed slab recorded before it.
    EXPECT_EQ(viewer->examinerViewer()->animationFrames().finalFrames().size(), 11u) << "positions 0 to 10";

    EXPECT_TRUE(statusMessages.contains(QStringLiteral("Finished solving."))) << statusMessages.join('|').toStdString();
    const QString output = form->output()->textBrowser()->toPlainText();
    const QRegularExpression answer(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.]+)"));
    const QRegularExpressionMatch match = answer.match(output);
    ASSERT_TRUE(match.hasMatch()) << output.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble(), sampleAdequacy, 0.005 * sampleAdequacy);
    ASSERT_TRUE(project->isLocked());
    EXPECT_TRUE(form->lockAction->isChecked());
    EXPECT_TRUE(form->lockAction->isEnabled());
    EXPECT_TRUE(form->slider()->isEnabled());
    EXPECT_EQ(form->slider()->value(), form->slider()->stepCount() - 1) << "the animation ends fully deformed";
    EXPECT_TRUE(form->playAnimationAction->isEnabled());
    EXPECT_FALSE(clv::BaseDesignViewer::instance()->drawAction()->isEnabled()) << "no drawing on a locked project";
    saveScreenshot(form->window(), QStringLiteral("zelk_window_solved"));

    // F5 on the locked project (once the button solves again, 300 ms after
    // the end) does nothing: the results stay until the user unlocks.
    QTest::qWait(350);
    const int outputLength = form->output()->textBrowser()->toPlainText().size();
    QTest::keyClick(form->window()->windowHandle(), Qt::Key_F5);
    QTest::qWait(100);
    EXPECT_TRUE(project->isLocked());
    EXPECT_TRUE(form->lockAction->isChecked());
    EXPECT_TRUE(form->isSolved());
    EXPECT_EQ(form->output()->textBrowser()->toPlainText().size(), outputLength) << "no second solve";

    // The mechanism at slider 0 and 5: its solids stand in for the slab, in
    // the slab's colour. Slider 0 shows the plan; slider 5 turns the view
    // from the plan to the oblique animation view under the spotlight, where
    // the faces take the light by their slope and the slab is seen folded
    // along its vover lines.
    viewer->examinerViewer()->companion()->view3DAction()->trigger();
    form->slider()->setValue(0);
    const QImage flat = viewPicture(QStringLiteral("zelk_window_view3d_slider0"));
    form->slider()->setValue(5);
    const QImage lifted = viewPicture(QStringLiteral("zelk_window_view3d_slider5"));
    EXPECT_GT(shareOfHue(lifted, sampleSlabColour), 0.1) << "the slab's colour is seen at slider 5";
    EXPECT_GT(shareApart(flat, lifted, 12), 0.1) << "slider 5 changes the picture";
    EXPECT_GE(shadeSpread(lifted, sampleSlabColour), shadeSpread(flat, sampleSlabColour) + 10)
        << "the faces of the lifted slab differ in shade";
    form->slider()->setValue(0);
    const QImage plan0 = viewPicture(QStringLiteral("zelk_window_view3d_slider0_again"));
    EXPECT_LT(shareApart(flat, plan0, 12), 0.02) << "slider 0 gives the plan back";

    // Play Animation renders every slider position again; Export Animation
    // records them afresh and writes every deformed one (the undeformed
    // slab only on request) as a GIF and as mech.avi.
    form->playAnimationAction->trigger();
    const std::vector<kit::FrameImage>& finals = viewer->examinerViewer()->animationFrames().finalFrames();
    EXPECT_EQ(finals.size(), 11u) << "positions 0 to 10";
    EXPECT_TRUE(form->saveAction->isEnabled());
    EXPECT_TRUE(form->lockAction->isEnabled());
    EXPECT_FALSE(clv::BaseViewer::recordingAnimation);
    const QString gif = file(QStringLiteral("mech.gif"));
    const QString avi = file(QStringLiteral("mech.avi"));
    ScriptedDialogs::install({{gif, QString()}, {avi, QString()}});
    // Exported from the plan: the view comes back to it.
    form->slider()->setValue(0);
    form->exportAnimationAction->trigger();
    form->exportAnimationAction->trigger();
    EXPECT_EQ(form->slider()->value(), 0) << "the export gives the view back as it was";
    EXPECT_TRUE(form->showConnectionsAct->isChecked());
    EXPECT_EQ(ScriptedDialogs::captions,
              QStringList({QStringLiteral("Save animation of the model to file"),
                           QStringLiteral("Save animation of the model to file")}));
    const testreaders::GifFile written = testreaders::readGif(gif);
    ASSERT_TRUE(written.valid) << "no GIF at " << gif.toStdString();
    EXPECT_EQ(written.frames.size(), 10u) << "positions 1 to 10";
    const testreaders::AviFile video = testreaders::readAvi(avi);
    ASSERT_TRUE(video.valid) << "no AVI at " << avi.toStdString();
    EXPECT_EQ(video.index.size(), 10u);
    if (testreaders::haveFfprobe()) {
        EXPECT_EQ(testreaders::ffprobeVideo(avi), "mjpeg,800,800,10/3,10");
        EXPECT_EQ(testreaders::ffprobeVideo(gif).section(',', -1), "10");
    } else {
        std::cout << "ffprobe not installed: the animation files not checked by ffprobe\n";
    }

    // The plan of the solved slab after the exports: the vover lines along
    // the diagonals stand out from the slab; a quarter-span in from an
    // edge's middle is slab.
    viewer->topView();
    viewer->zoomAll();
    const QImage solvedPlan = viewPicture(QStringLiteral("zelk_window_solved_plan"));
    const QRect slabRect = extentOfHue(solvedPlan, sampleSlabColour);
    ASSERT_GT(slabRect.width(), 100) << "the slab is seen in the plan";
    const auto at = [&](double u, double v) {
        return QPoint(slabRect.left() + int(u * slabRect.width()), slabRect.bottom() - int(v * slabRect.height()));
    };
    for (const QPointF& quarter : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)})
        EXPECT_TRUE(voverLineNear(solvedPlan, at(quarter.x(), quarter.y()), 4))
            << "no vover line at " << quarter.x() << ',' << quarter.y() << " of the diagonals";
    for (const QPointF& inside : {QPointF(0.5, 0.25), QPointF(0.5, 0.75), QPointF(0.25, 0.5), QPointF(0.75, 0.5)})
        EXPECT_FALSE(voverLineNear(solvedPlan, at(inside.x(), inside.y()), 4))
            << "a line where the slab lies flat: " << inside.x() << ',' << inside.y();
    // With Show Vover-lines unchecked the exported-from plan comes back without them.
    form->showConnectionsAct->setChecked(false);
    ScriptedDialogs::install({{gif, QString()}});
    form->exportAnimationAction->trigger();
    const QImage hiddenPlan = viewPicture(QStringLiteral("zelk_window_exported_without_vover_lines"));
    const QRect hiddenRect = extentOfHue(hiddenPlan, sampleSlabColour);
    ASSERT_GT(hiddenRect.width(), 100) << "the slab is seen in the plan";
    const QPoint quarter(hiddenRect.left() + hiddenRect.width() / 4, hiddenRect.bottom() - hiddenRect.height() / 4);
    EXPECT_FALSE(voverLineNear(hiddenPlan, quarter, 4)) << "vover lines shown though unchecked";
    form->showConnectionsAct->setChecked(true);

    // The free-body picture of a solid, drawn by OpenGL: 630 x 630, its
    // colour only inside the outline through the projected vertices.
    {
        auto* layered = dynamic_cast<ult::Project*>(project);
        ASSERT_NE(layered, nullptr);
        ult::LoadCase* scenario = layered->currentLoadCase();
        ASSERT_NE(scenario, nullptr);
        dlo::Solid* solid = nullptr;
        for (int i = 0; scenario->solids() && i < scenario->solids()->count() && !solid; ++i)
            if (auto* candidate = dynamic_cast<dlo::Solid*>(scenario->solids()->at(i)); candidate && candidate->area() > 0)
                solid = candidate;
        ASSERT_NE(solid, nullptr);
        zelk::SolidPictureRenderer renderer;
        std::vector<QPointF> positions;
        const QImage picture = renderer.render(*solid, 630, 630, positions);
        picture.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/zelk_window_solid_picture.png"));
        ASSERT_EQ(picture.size(), QSize(630, 630));
        ASSERT_EQ(int(positions.size()), solid->numPoints());
        QPolygonF outline;
        for (const QPointF& p : positions)
            outline << QPointF(p.x() * 630, (1.0 - p.y()) * 630);
        int inside = 0, outside = 0;
        for (int y = 0; y < 630; y += 3)
            for (int x = 0; x < 630; x += 3)
                if (ofHue(picture.pixel(x, y), sampleSlabColour))
                    ++(outline.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill) ? inside : outside);
        EXPECT_GT(inside, 2000) << "the solid is drawn";
        EXPECT_LT(outside, inside / 100 + 5) << "its colour stays inside its outline";
        EXPECT_FALSE(solid->freeBodyImage(true, true, true).isNull());
    }

    // The three contour plots of the solved nodes: each adds one coloured
    // grid to the view, the next replaces it.
    viewer->topView();
    viewer->zoomAll();
    const QImage beforePlots = viewPicture(QStringLiteral("zelk_window_before_contours"));
    SoGroup* annotations = viewer->examinerViewer()->unselectableGroup();
    const int annotationCount = annotations->getNumChildren();
    QImage plots[3];
    for (int kind = 1; kind <= 3; ++kind) {
        QMetaObject::invokeMethod(clv::BaseDesignViewer::instance(),
                                  QStringLiteral("plotContour%1").arg(kind).toLatin1().constData());
        EXPECT_EQ(annotations->getNumChildren(), annotationCount + 1) << "plot " << kind;
        plots[kind - 1] = viewPicture(QStringLiteral("zelk_window_contour%1").arg(kind));
    }
    EXPECT_GT(shareApart(beforePlots, plots[0], 40), 0.05) << "the first plot is seen";
    QMetaObject::invokeMethod(clv::BaseDesignViewer::instance(), "plotContour1");
    EXPECT_EQ(annotations->getNumChildren(), annotationCount + 1);
    EXPECT_LT(shareApart(plots[0], viewPicture(QStringLiteral("zelk_window_contour1_again")), 12), 0.02)
        << "plotting again gives the same picture, not one grid over another";
    saveScreenshot(form->window(), QStringLiteral("zelk_window_contours"));

    // Unlock returns to editing in plan, seen from the top, whatever the 3D
    // toggle, which cannot be used until the next solve.
    clf::Settings* settings = clf::Settings::instance();
    const bool threeD = settings->loadEnable3dView();
    settings->setEnable3dView(true);
    viewer->examinerViewer()->setDisplayMode(0);
    {
        const QSignalBlocker quiet(viewer->toggle3DViewAction());
        viewer->toggle3DViewAction()->setChecked(true);
    }
    form->lockAction->trigger();
    QApplication::processEvents();
    EXPECT_EQ(viewer->examinerViewer()->displayMode(), 0);
    EXPECT_FALSE(viewer->toggle3DViewAction()->isEnabled());
    EXPECT_FALSE(viewer->togglePerspectiveAction()->isEnabled());
    settings->setEnable3dView(threeD);
    EXPECT_FALSE(project->isLocked());
    EXPECT_FALSE(form->isSolved());
    EXPECT_FALSE(form->lockAction->isChecked());
    EXPECT_FALSE(form->slider()->isEnabled());
    EXPECT_FALSE(form->playAnimationAction->isEnabled());
    EXPECT_TRUE(form->solveAction->isEnabled());
    ASSERT_NE(clv::BaseDesignViewer::instance(), nullptr);
    EXPECT_TRUE(clv::BaseDesignViewer::instance()->drawAction()->isEnabled());
    EXPECT_TRUE(statusMessages.contains(QStringLiteral("Unlocked.")));
    // The plan after the unlock shows the slab again, in its colour.
    viewer->topView();
    viewer->zoomAll();
    const QImage unlocked = viewPicture(QStringLiteral("zelk_window_unlocked"));
    const QRgb middle = unlocked.pixel(unlocked.width() / 2, unlocked.height() / 2);
    EXPECT_NE(middle & 0xFFFFFF, unlocked.pixel(3, 3) & 0xFFFFFF) << "the slab is seen in the middle of the plan";
    EXPECT_GT(shareNear(unlocked, middle), 0.2);
    EXPECT_TRUE(ofHue(middle, sampleSlabColour));
}

// Runs after the solve: a new project with a slab, then File, Exit. Like
// Close it asks whether to save; Cancel keeps the window and the work.
TEST_F(FirstSolveTest, AFileOpenedFromTheMenuIsShownWhole)
{
    // A view far from the model before: the camera moved away and zoomed out.
    viewer->zoomOut();
    for (int i = 0; i < 30; ++i)
        viewer->zoomOut();
    {
        ModalAnswer discard(QStringLiteral("No"));
        ScriptedDialogs::install({{zelkwindow::sampleCopy, QString()}});
        form->openAction->trigger();
    }
    ASSERT_EQ(form->fileName(), zelkwindow::sampleCopy);
    QImage view;
    waitFor(
        [&] {
            view = viewPicture(QStringLiteral("zelk_window_opened_from_menu"));
            return shareOfHue(view, sampleSlabColour) > 0.15;
        },
        3000);
    expectShownWhole(view, "after File, Open");
}

// The pixels of the nodes' grey, lit or not, inside the slab away from its edges.
int nodePixels(const QImage& view)
{
    const QRect slab = extentOfHue(view, sampleSlabColour);
    const QRect inside = slab.adjusted(slab.width() / 10, slab.height() / 10, -slab.width() / 10, -slab.height() / 10);
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor seen = QColor::fromRgb(view.pixel(x, y));
            count += seen.hsvSaturationF() < 0.12 && seen.valueF() > 0.2 && seen.valueF() < 0.6 ? 1 : 0;
        }
    return count;
}

TEST_F(FirstSolveTest, PreviewNodesShowsTheNodeCylindersAndShowNodesTogglesThem)
{
    {
        ModalAnswer discard(QStringLiteral("No"));
        ScriptedDialogs::install({{zelkwindow::sampleCopy, QString()}});
        form->openAction->trigger();
    }
    clf::Project* project = application->currentProject();
    ASSERT_NE(project, nullptr);
    ASSERT_FALSE(project->isLocked());
    viewer->topView();
    viewer->zoomAll();
    EXPECT_EQ(nodePixels(viewPicture(QStringLiteral("zelk_window_before_preview"))), 0);

    form->previewNodesAction->trigger();
    ASSERT_TRUE(project->isLocked());
    EXPECT_TRUE(form->nodesAction->isChecked());
    // Each node a cylinder, its radius the start-up share (0.005) of half the diagonal.
    SoSearchAction search;
    search.setType(SoCylinder::getClassTypeId());
    search.setInterest(SoSearchAction::ALL);
    search.apply(clv::BaseViewer::modelRoot());
    const double radius = 0.005 * 0.5 * std::sqrt(50.0);
    int cylinders = 0;
    for (int i = 0; i < search.getPaths().getLength(); ++i) {
        const auto* cylinder = static_cast<SoCylinder*>(search.getPaths()[i]->getTail());
        cylinders += std::abs(cylinder->radius.getValue() - radius) < 1e-4 ? 1 : 0;
    }
    EXPECT_GT(cylinders, 100) << "the sample's filled nodes";
    const int shown = nodePixels(viewPicture(QStringLiteral("zelk_window_nodes_shown")));
    EXPECT_GT(shown, 100) << "the nodes are seen";

    form->nodesAction->trigger();
    EXPECT_FALSE(form->nodesAction->isChecked());
    EXPECT_LT(nodePixels(viewPicture(QStringLiteral("zelk_window_nodes_hidden"))), shown / 20) << "Show Nodes off";
    form->nodesAction->trigger();
    EXPECT_GT(nodePixels(viewPicture(QStringLiteral("zelk_window_nodes_shown_again"))), shown / 2) << "and on";

    form->lockAction->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(project->isLocked());
}

TEST_F(FirstSolveTest, ExitAsksAsCloseDoesAndWritesTheRecoveryFileOnce)
{
    {
        ModalAnswer discard(QStringLiteral("No"));
        form->newAction->trigger();
    }
    // How the new project starts is not asked here.
    if (auto* selector = form->window()->findChild<lo::ProjectSelectorDialog*>())
        selector->hide();
    clf::Project* project = application->currentProject();
    ASSERT_NE(project, nullptr);
    // A rectangle drawn as a user draws it: the tool, then two clicks in the view.
    clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
    ASSERT_NE(design, nullptr);
    QTest::qWait(700); // the central widget's mask is lifted on its timer
    design->rectangleAction()->trigger();
    ASSERT_TRUE(design->rectangleAction()->isChecked());
    const QSize size = area()->size();
    for (const QPoint& corner : {QPoint(size.width() / 3, size.height() / 3),
                                 QPoint(2 * size.width() / 3, 2 * size.height() / 3)}) {
        QTest::mouseMove(area(), corner);
        QTest::mouseClick(area(), Qt::LeftButton, Qt::NoModifier, corner);
        QApplication::processEvents();
    }
    EXPECT_FALSE(project->hasFewerThanTwoZones()) << "the drawn slab with its edges and corners";

    testing::internal::CaptureStdout();
    ModalAnswer keep(QStringLiteral("Cancel"), QStringLiteral("zelk_window_exit_question"));
    form->exitAction->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&keep] { return keep.answered; }, 10000)) << "the exit question was asked";
    QTest::qWait(200);
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(keep.text, QStringLiteral("Do you want to save the current file?"));
    EXPECT_TRUE(form->window()->isVisible()) << "Cancel keeps the window";
    EXPECT_EQ(application->currentProject(), project);
    std::size_t saves = 0;
    for (std::size_t at = console.find("auto recovery file"); at != std::string::npos;
         at = console.find("auto recovery file", at + 1))
        ++saves;
    EXPECT_LE(saves, 1u) << console;
}
