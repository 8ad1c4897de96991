// The 3D view made by the window: its scene graph and files, the camera's
// views, zooms and text, pictures of the scene and the default 3D view.
#include "ViewerFixture.h"

#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoSearchAction.h>

// The test goes out and back: the scene is exported, two loads that must fail are tried against
// it, and then the exported file is opened again. The failing loads come first because a good load
// replaces the scene graph whose survival they check.
TEST_F(ViewerTest, OneViewWithItsSceneGraphWrittenAndReadAsInventorFiles)
{
    EXPECT_EQ(form->viewer(), viewer);
    EXPECT_EQ(clv::Viewer::instance(), viewer);
    EXPECT_EQ(clf::ViewerInterface::current(), viewer);
    EXPECT_TRUE(viewer->isSingleView());
    addSlab();
    // The line given as number 0 is kept at index 1 of infoLines(), so index 0 stays empty; the
    // text is drawn one line lower than its number says.
    viewer->setInfoLine(QStringLiteral("a"), 0);
    EXPECT_EQ(viewer->infoLines().value(1), QStringLiteral("a"));
    EXPECT_EQ(viewer->infoLines().value(0), QString());

    const QString file = homeFile(QStringLiteral("scene.iv"));
    ASSERT_TRUE(viewer->exportScene(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // The header and three node names are searched for, not the whole text, so the test holds
    // whatever else the scene carries: the view's camera, an overlay text and the slab's cube must
    // all be in the file.
    EXPECT_TRUE(text.startsWith("#Inventor V2.1 ascii"));
    EXPECT_TRUE(text.contains("OrthographicCamera"));
    EXPECT_TRUE(text.contains("Text2"));
    EXPECT_TRUE(text.contains("Cube"));
    // A folder that does not exist: nothing written, no crash.
    EXPECT_FALSE(viewer->exportScene(homeFile(QStringLiteral("none/scene.iv"))));

    // Kept as a bare address to compare with: after a missing and after a damaged file the view
    // must still show this same graph.
    SoNode* shown = viewer->examinerViewer()->getSceneGraph();
    EXPECT_EQ(viewer->openSceneFile(homeFile(QStringLiteral("missing.iv"))), nullptr);
    QFile damaged(homeFile(QStringLiteral("damaged.iv")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The header is a valid one, so the reader accepts the file type and fails inside the body, at
    // the brackets where a number belongs.
    damaged.write("#Inventor V2.1 ascii\n\nSeparator { Cube { width [[[ } ");
    damaged.close();
    EXPECT_EQ(viewer->openSceneFile(damaged.fileName()), nullptr);
    EXPECT_EQ(viewer->examinerViewer()->getSceneGraph(), shown);
    // A successful load makes the returned separator the view's scene graph. The slab of this test
    // stays valid through the exchange because the fixture holds its own reference to it until
    // TearDown().
    SoSeparator* imported = viewer->openSceneFile(file);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(viewer->examinerViewer()->getSceneGraph(), imported);
}

TEST_F(ViewerTest, NamedViewsWithZAxisUpKeepFocalPointAndZoom)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->zoomAll();
    // The cast checks nothing by itself: the test counts on the view having an orthographic camera
    // at this point, as the later reads of height do.
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const float height = ortho->height.getValue();
    // A camera looks along -z of its own frame, so the point it looks at lies focalDistance along
    // the turned -z axis from its position.
    const auto focalPoint = [this] {
        return camera()->position.getValue() + camera()->focalDistance.getValue() * turned(camera(), SbVec3f(0, 0, -1));
    };
    const SbVec3f focal = focalPoint();
    // Each row holds a view's line of sight and its upward direction in world axes with z up. The
    // front view, for one, looks along +y with z upwards, so its camera stands on the -y side of
    // the slab.
    const struct {
        const char* name;
        void (clv::BaseViewerP::*view)();
        SbVec3f direction;
        SbVec3f up;
    } cases[] = {
        {"top", &clv::BaseViewerP::topView, {0, 0, -1}, {0, 1, 0}},
        {"bottom", &clv::BaseViewerP::bottomView, {0, 0, 1}, {0, -1, 0}},
        {"front", &clv::BaseViewerP::frontView, {0, 1, 0}, {0, 0, 1}},
        {"back", &clv::BaseViewerP::backView, {0, -1, 0}, {0, 0, 1}},
        {"left", &clv::BaseViewerP::leftView, {1, 0, 0}, {0, 0, 1}},
        {"right", &clv::BaseViewerP::rightView, {-1, 0, 0}, {0, 0, 1}},
    };
    // The views follow one another without a reset, and each is compared with the focal point and
    // height taken before the first. A small drift in one view would therefore add up and show in
    // the later rows.
    for (const auto& row : cases) {
        (companion()->*row.view)();
        expectNear(turned(camera(), SbVec3f(0, 0, -1)), row.direction, row.name);
        expectNear(turned(camera(), SbVec3f(0, 1, 0)), row.up, row.name);
        const SbVec3f now = focalPoint();
        EXPECT_LT((now - focal).length(), 1e-4) << row.name;
        EXPECT_FLOAT_EQ(ortho->height.getValue(), height) << row.name;
    }
}

TEST_F(ViewerTest, ThePlanShowsTheSlabOnWhite)
{
    // With z up the top view looks straight down on the plane z = 0 in which the slab lies; the
    // centre of the fitted view then falls on the slab.
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    waitForTheView();
    QWidget* view = viewer->examinerViewer()->getGLWidget();
    const QImage shot = saveScreenshot(form->window(), QStringLiteral("viewer_slab_plan"));
    // The picture is of the whole window, so positions in the view are shifted by the place of its
    // top left corner in the window.
    const QPoint origin = view->mapTo(form->window(), QPoint(0, 0));
    const QRgb centre = shot.pixel(origin + QPoint(view->width() / 2, view->height() / 2));
    // The slab's colour 0.8, 0.1, 0.1 is about 204, 26, 26 in 8 bits. The limits are loose so that
    // shading may change the shade but not turn the red into the background.
    EXPECT_GT(qRed(centre), 150);
    EXPECT_LT(qGreen(centre), 80);
    EXPECT_LT(qBlue(centre), 80);
    // Five pixels in from the corner keeps clear of the view's edge; the mask drops the alpha
    // byte, so the comparison with white concerns the colour alone.
    const QRgb corner = shot.pixel(origin + QPoint(view->width() - 5, view->height() - 5));
    EXPECT_EQ(corner & 0xFFFFFF, 0xFFFFFFu);
}

// The texts over the view as the window writes them: overlay A's black lines
// from the top left corner (its first line stays empty), overlay C's grey
// text near the top right corner; each whole inside the view.
TEST_F(ViewerTest, OverlayTextsStandInTheTopCorners)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    const QStringList lines{"PROBLEM SIZE (m):", "x: 2.00000 y: 1.00000", "CURSOR (m):", "x: 0.00000 y: 0.00000"};
    for (int i = 0; i < lines.size(); ++i)
        viewer->setInfoLine(lines[i], i);
    viewer->setCornerText(QStringLiteral("Scenario 1"));
    QWidget* view = viewer->examinerViewer()->getGLWidget();
    // Where a half of the view holds pixels of the text's colour (the
    // glyphs' smoothed edges take other greys).
    const auto extent = [view, this](const QImage& shot, int grey, bool rightHalf) {
        const QPoint origin = view->mapTo(form->window(), QPoint(0, 0));
        // A null rectangle united with another gives the other, so the first matching pixel sets
        // the extent and later ones widen it. If nothing matches it stays empty, which the callers
        // assert against before they read its edges.
        QRect found;
        // The halves keep the two overlays apart: black is looked for on the left, overlay C's
        // grey on the right, so neither extent can take in pixels of the other text.
        const int half = view->width() / 2;
        for (int y = 0; y < view->height(); ++y)
            for (int x = rightHalf ? half : 0; x < (rightHalf ? view->width() : half); ++x) {
                const QRgb pixel = shot.pixel(origin + QPoint(x, y));
                // All three channels must lie within 7 of the wanted grey: 0 to 7 for black, 44 to
                // 58 for 51. The slab's red fails this, as its channels differ too much from each
                // other.
                if (std::abs(qRed(pixel) - grey) < 8 && std::abs(qGreen(pixel) - grey) < 8
                    && std::abs(qBlue(pixel) - grey) < 8)
                    found |= QRect(x, y, 1, 1);
            }
        return found;
    };
    // The second size is set while the first is on the screen, so the loop also checks that a
    // change of font size reaches texts already drawn.
    for (const float size : {10.0f, 20.0f}) {
        SCOPED_TRACE(size);
        viewer->examinerViewer()->setOverlayFontSize(size);
        EXPECT_EQ(viewer->examinerViewer()->overlayFontSize(), size);
        waitForTheView();
        const QImage shot = saveScreenshot(form->window(), QStringLiteral("viewer_overlay_texts_%1").arg(size));
        const QRect black = extent(shot, 0, false);
        ASSERT_FALSE(black.isEmpty()) << "overlay A is drawn";
        EXPECT_GT(black.top(), 0) << "the empty first line keeps the next one inside";
        EXPECT_LT(black.top(), size);
        EXPECT_LT(black.left(), 4);
        // From the top of the first drawn line to the bottom of the fourth there are three line
        // steps and a glyph: more than 30 pixels at size 10, more than 60 at size 20. A lost line
        // would fall short of that.
        EXPECT_GT(black.height(), 3 * size) << "four lines";
        EXPECT_LT(black.bottom(), view->height() / 2);
        const QRect grey = extent(shot, 51, true);
        ASSERT_FALSE(grey.isEmpty()) << "overlay C is drawn";
        EXPECT_GT(grey.top(), 0);
        EXPECT_LT(grey.bottom(), view->height() / 10);
        EXPECT_LE(grey.right(), view->width() * 0.98);
    }
}

// The click is made in mode 7, and the end of the seek is recognised by the change to mode 1. The
// camera is compared only after that change, since the press and release return before the seek
// has finished.
TEST_F(InteractionTest, AClickInSeekModeSeeksToThePointAndLeavesTheViewPanning)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const float seekTime = examiner->getSeekTime();
    // With no seek time the camera need not travel through an animation, which keeps the wait
    // below short; the former value is put back at the end.
    examiner->setSeekTime(0.0f);
    examiner->setInteractionMode(7);
    ASSERT_EQ(examiner->interactionMode(), 7);
    const SbVec3f before = camera()->position.getValue();
    // A quarter of the way in from the left: the slab's left part.
    const QPoint click(area()->width() / 2 - area()->width() / 8, area()->height() / 2);
    // Taken before the click: the seek moves the camera, and the same pixel would afterwards give
    // another point of the plane.
    const SbVec3f target = worldAt(click);
    mouse(QEvent::MouseButtonPress, click, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, click, Qt::LeftButton, Qt::NoButton);
    // The seek runs on a timer sensor: on a loaded machine it ends late.
    ASSERT_TRUE(QTest::qWaitFor([examiner] { return examiner->interactionMode() == 1; }, 10000))
        << "the seek ended, panning";
    // The mode alone is not enough: the window's pan action must be checked too, so that what the
    // user sees pressed agrees with what the view does.
    EXPECT_TRUE(viewer->panAction()->isChecked()) << "through the pan action";
    // Compared in plan: a seek to a wrong point may keep x.
    const auto planDistance = [&target](const SbVec3f& at) { return std::hypot(at[0] - target[0], at[1] - target[1]); };
    EXPECT_LT(planDistance(camera()->position.getValue()), planDistance(before)) << "the camera went to the point";
    examiner->setSeekTime(seekTime);
    examiner->setInteractionMode(0);
}

TEST_F(InteractionTest, TheWheelZoomsAboutThePointUnderTheCursor)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const float height = ortho->height.getValue();
    // Off the centre in both directions. A zoom about the middle of the view would pass the height
    // check, but it would move the point under this pixel and fail the position check.
    const QPoint cursor(area()->width() / 4, area()->height() / 3);
    const SbVec3f under = worldAt(cursor);
    // An angle delta of 120 is one notch of a common mouse wheel, and a positive one means turning
    // forward, away from the user.
    QWheelEvent forward(QPointF(cursor), QPointF(area()->mapToGlobal(cursor)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &forward);
    // One notch forward multiplies the height by e^-0.25, about 0.779: a view 2 high becomes about
    // 1.558 high.
    EXPECT_NEAR(ortho->height.getValue(), height * std::exp(-0.25f), height * 1e-5);
    const QPointF now = pixelOf(under);
    EXPECT_NEAR(now.x(), cursor.x(), 1.0);
    EXPECT_NEAR(now.y(), cursor.y(), 1.0);

    // Thousands of notches: the height stays a usable number.
    QWheelEvent huge(QPointF(cursor), QPointF(area()->mapToGlobal(cursor)), QPoint(), QPoint(0, -120 * 5000),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area(), &huge);
    // Five thousand notches back would mean a factor of e^1250, far beyond the largest float of
    // about 3.4e38, so the plain formula cannot be applied. Finite and above zero is all that is
    // asked of the height here.
    EXPECT_TRUE(std::isfinite(ortho->height.getValue()));
    EXPECT_GT(ortho->height.getValue(), 0.0f);
    // The position is checked as well because a zoom about the cursor shifts the camera by an
    // amount that depends on the change in height; an infinite height would spoil it too.
    EXPECT_TRUE(std::isfinite(camera()->position.getValue()[0]));
}

TEST_F(InteractionTest, DragsRotateAboutTheFocalPointAndTheMiddleButtonPans)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const QPoint centre(area()->width() / 2, area()->height() / 2);

    examiner->rotate3DMode();
    // Read before the drag, as the fixed point of the rotation: the camera's position and
    // orientation may both change, but together they must still lead to this point.
    const SbVec3f focal = focalPoint();
    const SbRotation before = camera()->orientation.getValue();
    drag(Qt::LeftButton, centre, centre + QPoint(60, 40));
    EXPECT_FALSE(camera()->orientation.getValue().equals(before, 1e-4f));
    // The allowed error grows with the focal point's distance from the origin, as float rounding
    // does, and stays at 1e-4 for points nearer than one unit.
    EXPECT_LT((focalPoint() - focal).length(), 1e-4f * std::max(1.0f, focal.length()));
    saveScreenshot(form->window(), QStringLiteral("viewer_rotated"));

    // Back to the plan before panning: worldAt() meets the plane z = 0, and only when that plane
    // is seen square on does a drag carry its points by the same number of pixels everywhere.
    viewer->topView();
    // The middle button must pan in both modes, and the mode must be the same after the release:
    // the pan lasts as long as the button is held.
    for (void (clv::BaseViewer::*mode)() : {&clv::BaseViewer::selectModeAction, &clv::BaseViewer::rotateMode}) {
        (examiner->*mode)();
        const int was = examiner->interactionMode();
        const QPoint from = centre + QPoint(-30, 20);
        // The plane's point under the press is followed through the drag. Pixel y grows downwards,
        // so the drag by (50, -25) must carry it 50 pixels right and 25 up.
        const SbVec3f grabbed = worldAt(from);
        drag(Qt::MiddleButton, from, from + QPoint(50, -25));
        const QPointF now = pixelOf(grabbed);
        EXPECT_NEAR(now.x(), from.x() + 50, 1.0) << was;
        EXPECT_NEAR(now.y(), from.y() - 25, 1.0) << was;
        EXPECT_EQ(examiner->interactionMode(), was);
    }
}

TEST_F(InteractionTest, KeysZoomAndMoveTheCamera)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const float height = ortho->height.getValue();
    key(Qt::Key_Plus);
    // One press of plus multiplies the height by e^-0.1, about 0.905. The two presses of minus
    // that follow cancel it and go one step further, to e^0.1, about 1.105 times the fitted
    // height.
    EXPECT_NEAR(ortho->height.getValue(), height * std::exp(-0.1f), height * 1e-5);
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    EXPECT_NEAR(ortho->height.getValue(), height * std::exp(0.1f), height * 1e-5);
    // From that enlarged height the asterisk must lead back to the height zoomAll() gave.
    key(Qt::Key_Asterisk);
    EXPECT_NEAR(ortho->height.getValue(), height, height * 1e-4);

    // Left: a tenth of the visible width towards +x.
    const float visible = ortho->getViewVolume(aspect()).getWidth();
    // The step is measured as a difference, because the position itself depends on the fit. A view
    // 5 wide must move by 0.5 in x and not at all in y or z.
    const SbVec3f position = camera()->position.getValue();
    key(Qt::Key_Left);
    expectNear(camera()->position.getValue() - position, SbVec3f(0.1f * visible, 0, 0), "left");
}

// Records what the keys of the view ask of the window.
class RecordingForm : public clv::Form {
public:
    // Both overrides count the call and do nothing else, so a test can tell that a key arrived
    // without objects being hidden or deleted.
    void hideSelected() override { ++hidden; }
    void deleteSelected() override { ++deleted; }
    int hidden = 0;
    int deleted = 0;
};

class WindowKeysTest : public InteractionTest {
protected:
    // ViewerTest::SetUp() calls this virtual method to get the window's form, so recording points
    // at the form in use before the test's body runs.
    clv::Form* makeForm() override { return recording = new RecordingForm; }
    RecordingForm* recording = nullptr;
};

TEST_F(WindowKeysTest, KeysReachTheWindowAndTheApplication)
{
    // Built here and not with key(), which sends its events without modifiers.
    QKeyEvent hide(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    QApplication::sendEvent(area(), &hide);
    EXPECT_EQ(recording->hidden, 1);

    // The address of this int serves as a shape pointer: it is unique and not null, but there is
    // no shape behind it, so nothing in this test may look inside. Adding it twice must still
    // leave one entry.
    int shape = 0;
    clv::BaseViewer::addSelectedShape(reinterpret_cast<clf::Shape*>(&shape));
    clv::BaseViewer::addSelectedShape(reinterpret_cast<clf::Shape*>(&shape));
    EXPECT_EQ(clv::BaseViewer::selectedShapes().size(), 1);
    key(Qt::Key_Delete);
    EXPECT_EQ(recording->deleted, 1);
    // The selected shapes belong to the class and not to one view, so an entry left here would
    // outlive the test and point at a local variable that is gone.
    EXPECT_TRUE(clv::BaseViewer::selectedShapes().isEmpty());

    // Cleared first so that the flag found afterwards comes from the Pause key, and cleared again
    // below so that the cancelled state does not stay behind.
    application->setCancelled(false);
    key(Qt::Key_Pause);
    EXPECT_TRUE(application->isCancelled());
    application->setCancelled(false);

    // Home returns to the saved camera.
    viewer->zoomAll();
    // The comma operator saves the view first and then yields the description, so home is the text
    // of the camera just saved. The zoom and the front view then change both height and
    // orientation before the Home key is sent.
    const QStringList home = (viewer->saveView(), viewer->cameraDescription());
    viewer->zoomIn();
    viewer->frontView();
    key(Qt::Key_Home);
    EXPECT_EQ(viewer->cameraDescription(), home);
}

TEST_F(ViewerTest, TheCornersOfATallViewPickThePointsShownThere)
{
    viewer->setYAxisUp(false);
    viewer->topView();
    clv::BaseViewer* examiner = viewer->examinerViewer();
    // A view higher than wide, where the drawn volume is stretched by 1 / aspect.
    for (const QSize& size : {QSize(500, 900)}) {
        form->window()->resize(size);
        QApplication::processEvents();
        QTest::qWait(50);
        auto* camera = dynamic_cast<SoOrthographicCamera*>(examiner->getCamera());
        ASSERT_NE(camera, nullptr);
        // The camera stands away from the origin and with different x and y, so an exchanged axis
        // or a forgotten position would show in the corners.
        camera->position.setValue(3.0f, 2.0f, 10.0f);
        camera->height = 4.0f;
        // The viewport counts device pixels while worldPointAt() is given the widget's own; the
        // last row and column are therefore divided by the ratio.
        const qreal ratio = examiner->getGLWidget()->devicePixelRatioF();
        const SbVec2s drawn = examiner->getViewportRegion().getWindowSize();
        const QSize glArea(drawn[0], drawn[1]);
        const float aspect = float(glArea.width()) / float(glArea.height());
        // The drawn plan spans the height in the shorter direction.
        const float halfWidth = aspect < 1.0f ? 2.0f : 2.0f * aspect;
        // For an area of 450 × 810 the aspect is 0.556, so the half width is 2 and the half height
        // 3.6: the top left corner shows (1, 5.6) and the bottom right one (5, -1.6).
        const float halfHeight = aspect < 1.0f ? 2.0f / aspect : 2.0f;
        const int right = int((glArea.width() - 1) / ratio);
        const int bottom = int((glArea.height() - 1) / ratio);
        SbVec3f point;
        // Pixel row 0 is the top of the view, so the first corner has the larger y and the last
        // row the smaller.
        ASSERT_TRUE(examiner->worldPointAt(0, 0, point));
        EXPECT_NEAR(point[0], 3.0f - halfWidth, 0.02f) << aspect;
        EXPECT_NEAR(point[1], 2.0f + halfHeight, 0.02f) << aspect;
        ASSERT_TRUE(examiner->worldPointAt(right, bottom, point));
        EXPECT_NEAR(point[0], 3.0f + halfWidth, 0.02f) << aspect;
        EXPECT_NEAR(point[1], 2.0f - halfHeight, 0.02f) << aspect;
    }
}

TEST_F(ViewerTest, AClickOnTheDrawnSlabsCornersPicksThoseCornersInTallAndWideViews)
{
    SoOrthographicCamera* camera = slabInPlan(2.0f, 1.0f);
    ASSERT_NE(camera, nullptr);
    clv::BaseViewer* examiner = viewer->examinerViewer();
    QWidget* area = examiner->getGLWidget();
    for (const QSize& size : {QSize(500, 900), QSize(1400, 500)}) {
        resizeWindow(size, 700); // the central widget's mask is lifted on its timer
        // Off the slab's centre (1, 0.5), so that a mirrored or wrongly centred conversion cannot
        // pass. The tall view shows 3 units across, x from -0.3 to 2.7, which still holds the
        // whole slab.
        camera->position.setValue(1.2f, 0.4f, 10.0f);
        camera->height = 3.0f;
        viewer->forceRedrawIfVisible();
        QTest::qWait(100);
        const QImage shot = saveScreenshot(form->window(), QStringLiteral("viewer_corners_%1x%2")
                                                               .arg(size.width())
                                                               .arg(size.height()));
        // Cut down to the GL area, so that indices into the picture are the very positions that
        // worldPointAt() takes.
        const QImage view = shot.copy(QRect(area->mapTo(form->window(), QPoint(0, 0)), area->size()));
        // The red slab's drawn extent, in the area's pixels.
        int left = view.width(), right = -1, top = view.height(), bottom = -1;
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const QRgb pixel = view.pixel(x, y);
                if (qRed(pixel) > 150 && qGreen(pixel) < 80 && qBlue(pixel) < 80) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        // The extent starts inside out, with left at the width and right at -1. If no red pixel
        // was found it stays so, and the test ends here before the tolerance is computed from it.
        ASSERT_GE(right, left) << "the slab is drawn in a " << size.width() << " x " << size.height() << " window";
        // Two pixels of the drawn plan, in metres, as the picture shows it.
        const float tolerance = 2.0f * 2.0f / float(right - left + 1);
        SbVec3f point;
        // The first red column and row must give the slab's corner (0, 1), the last ones (2, 0).
        // With 400 red pixels across the slab's 2 metres the tolerance is 4 / 400 = 0.01 metres.
        ASSERT_TRUE(examiner->worldPointAt(left, top, point));
        EXPECT_NEAR(point[0], 0.0f, tolerance) << size.width() << " x " << size.height();
        EXPECT_NEAR(point[1], 1.0f, tolerance) << size.width() << " x " << size.height();
        ASSERT_TRUE(examiner->worldPointAt(right, bottom, point));
        EXPECT_NEAR(point[0], 2.0f, tolerance) << size.width() << " x " << size.height();
        EXPECT_NEAR(point[1], 0.0f, tolerance) << size.width() << " x " << size.height();
    }
    form->window()->resize(900, 700);
}

TEST_F(ViewerTest, AFitMadeBeforeTheViewHasItsSizeHoldsUntilTheCameraMoves)
{
    SoOrthographicCamera* camera = slabInPlan(4.0f, 2.0f);
    ASSERT_NE(camera, nullptr);
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const auto resize = [this](const QSize& size) { resizeWindow(size); };
    // Fitted while the view is narrow, as a window still being laid out:
    // the slab would be a dot once the view is wide.
    resize(QSize(300, 900));
    viewer->zoomAll();
    const float narrowHeight = camera->height.getValue();
    resize(QSize(1200, 700));
    // The resize alone must have changed the height: no fit is asked for between the two sizes.
    // Less than half of the narrow height shows a new fit and not a small correction.
    EXPECT_LT(camera->height.getValue(), narrowHeight / 2) << "fitted again at the view's size";
    const float wideHeight = camera->height.getValue();
    // A fit asked for at the present size must change nothing, which shows that the one made by
    // the resize used this size and not one on the way to it.
    examiner->viewAll();
    EXPECT_FLOAT_EQ(camera->height.getValue(), wideHeight) << "as a fit made at this size";

    // Once the camera moves, a new size keeps the view the user chose.
    viewer->zoomIn();
    // Read after the zoom and compared after the resize: the user's own step must end the repeated
    // fitting, however much the shape of the view changes.
    const float zoomed = camera->height.getValue();
    resize(QSize(300, 900));
    EXPECT_FLOAT_EQ(camera->height.getValue(), zoomed);
    resize(QSize(900, 700));
}

TEST_F(ViewerTest, ViewAllFitsThePlanWhenAskedAndTheSceneOtherwise)
{
    SoOrthographicCamera* camera = slabInPlan(4.0f, 2.0f);
    ASSERT_NE(camera, nullptr);
    clv::BaseViewer* examiner = viewer->examinerViewer();
    // The scene's sphere: a little more than the slab's diagonal.
    examiner->viewAll();
    // The slab's diagonal is the root of 4² + 2², about 4.47, so a height below 4.4 could not come
    // from its sphere.
    EXPECT_GT(camera->height.getValue(), 4.4f);

    // The flag stays set until it is cleared, so it is taken back right after the one fit that
    // needs it.
    examiner->setViewAllInPlanFlag(true);
    examiner->viewAll();
    examiner->setViewAllInPlanFlag(false);
    EXPECT_NEAR(camera->height.getValue(), 4.0f, 1e-4f) << "the plan's longer side";
    // The fit must also centre the plan: the slab reaches from (0, 0) to (4, 2), so the camera
    // belongs above (2, 1).
    EXPECT_NEAR(camera->position.getValue()[0], 2.0f, 1e-4f);
    EXPECT_NEAR(camera->position.getValue()[1], 1.0f, 1e-4f);
}

TEST_F(ViewerTest, SmoothMovesArriveInTenTicksAndStopByTheFifteenth)
{
    viewer->setYAxisUp(false);
    viewer->topView();
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const SbBox3f box(0, 0, 0, 2, 1, 0);
    ortho->height = 2.0f;
    ortho->position.setValue(2.0f, 0.5f, 1.0f); // target (1, 0.5, 1): one unit away
    companion()->startSmoothOrthographicFit(ortho, box);
    QTimer* first = companion()->moveTimer();
    ASSERT_TRUE(first->isActive());
    EXPECT_EQ(first->interval(), 100);
    // The timer's slot is called by hand, and no events are processed in between, so no timeout of
    // its own can add a tick and the number of steps is exact.
    for (int tick = 1; tick <= 10; ++tick)
        companion()->moveOCamerSlowly();
    expectNear(ortho->position.getValue(), SbVec3f(1.0f, 0.5f, 1.0f), "arrived");
    // Arriving does not stop the timer: the tenth tick makes the last step, and the eleventh finds
    // the camera in place and ends the move.
    EXPECT_TRUE(first->isActive());
    companion()->moveOCamerSlowly();
    EXPECT_FALSE(first->isActive());

    // A new move replaces the old; one that cannot settle stops on the 15th tick.
    ortho->position.setValue(5.0f, 0.5f, 1.0f);
    companion()->startSmoothOrthographicFit(ortho, box);
    companion()->startSmoothOrthographicFit(ortho, box);
    // Counting starts again at 0 with the second start, so the new move has its full number of
    // ticks whatever the replaced one had used.
    EXPECT_EQ(companion()->moveCount(), 0);
    // Another camera takes over while the move is under way, so it cannot come to rest; the limit
    // on the number of ticks has to end it.
    viewer->perspectiveCamera();
    // Asked for again, because the earlier pointer belongs to the first move and a later move need
    // not use the same timer.
    QTimer* timer = companion()->moveTimer();
    for (int tick = 1; tick <= 14; ++tick)
        companion()->moveOCamerSlowly();
    EXPECT_TRUE(timer->isActive());
    companion()->moveOCamerSlowly();
    EXPECT_FALSE(timer->isActive());
    // An empty box starts nothing, nor does a scene the size of a point.
    const auto untouched = [this] {
        // The move just stopped leaves the count at 15, and a new one would set it to 0. A count
        // still at 15 with an idle timer thus proves that nothing was started.
        return companion()->moveCount() == 15 && !companion()->moveTimer()->isActive();
    };
    companion()->startSmoothOrthographicFit(camera(), SbBox3f());
    EXPECT_TRUE(untouched());
    viewer->zoomToSelection();
    EXPECT_TRUE(untouched());
    addSlab(0.0f, 0.0f);
    // The slab's third child is its cube. addSlab() gives it a small depth, which must go too
    // before the scene has no extent in any direction.
    static_cast<SoCube*>(slab_->getChild(2))->depth = 0.0f;
    viewer->zoomToSelection();
    EXPECT_TRUE(untouched());
    // An extent in one direction is enough: with the width back at 2 the same call starts a move,
    // so the refusals above were due to the size.
    static_cast<SoCube*>(slab_->getChild(2))->width = 2.0f;
    viewer->zoomToSelection();
    EXPECT_EQ(companion()->moveCount(), 0);
    EXPECT_TRUE(companion()->moveTimer()->isActive());
}

TEST_F(ViewerTest, TheThreeDToggleSwitchesTheDisplayOnlyWhenEnabled)
{
    viewer->setYAxisUp(false);
    addSlab();
    clf::Settings* settings = clf::Settings::instance();
    for (bool enabled : {false, true}) {
        settings->setEnable3dView(enabled);
        // Both passes begin in display mode 0 and in plan, so the second does not inherit what the
        // first left behind.
        viewer->setDisplayMode(0);
        viewer->topView();
        viewer->toggle3DViewAction()->setChecked(true);
        EXPECT_EQ(viewer->examinerViewer()->displayMode(), enabled ? 1 : 0);
        // In plan the line of sight has a z of -1. Below 0.99 in size means a tilt of more than
        // about 8 degrees, and this must happen whether the setting is on or off.
        EXPECT_LT(std::fabs(turned(camera(), SbVec3f(0, 0, -1))[2]), 0.99f) << "left the plan";
        viewer->toggle3DViewAction()->setChecked(false);
        EXPECT_EQ(viewer->examinerViewer()->displayMode(), 0);
        expectNear(turned(camera(), SbVec3f(0, 0, -1)), SbVec3f(0, 1, 0), "front view");
    }
    // The settings are one shared instance, so the switch is turned off again before the test goes
    // on.
    settings->setEnable3dView(false);
    viewer->enable3DViewActions(false);
    EXPECT_FALSE(viewer->toggle3DViewAction()->isEnabled());
    EXPECT_FALSE(viewer->togglePerspectiveAction()->isEnabled());
}

TEST_F(ViewerTest, ZoomsRestoreAndRefuseHeightsThatLeaveNoView)
{
    addSlab();
    viewer->zoomAll();
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const float height = ortho->height.getValue();
    viewer->zoomIn();
    // zoomIn() multiplies the height by e^-0.1 and zoomOut() by its inverse, so the pair leads
    // back to the start except for rounding.
    EXPECT_NEAR(ortho->height.getValue(), height * std::exp(-0.1f), height * 1e-5);
    viewer->zoomOut();
    EXPECT_NEAR(ortho->height.getValue(), height, height * 1e-5);
    companion()->zoom(1000.0f); // overflows: the height stays
    EXPECT_FLOAT_EQ(ortho->height.getValue(), height);
    companion()->zoom(-1000.0f); // collapses to zero: the height stays
    EXPECT_FLOAT_EQ(ortho->height.getValue(), height);

    viewer->perspectiveCamera();
    SoCamera* perspective = camera();
    ASSERT_TRUE(perspective->isOfType(SoPerspectiveCamera::getClassTypeId()));
    const SbVec3f position = perspective->position.getValue();
    companion()->zoom(60.0f); // the position would pass 1e19
    // e^60 is about 1.1e26, which a float can still hold, so a check for infinity would let it
    // through. The position must be refused for its size and stay exactly as it was.
    EXPECT_EQ(perspective->position.getValue(), position);
    viewer->orthographicCamera();
    EXPECT_TRUE(camera()->isOfType(SoOrthographicCamera::getClassTypeId()));

    // A box taller than wide in a wide view gets 3 % more height.
    form->window()->resize(1000, 500);
    QApplication::processEvents();
    viewer->zoomSize(clf::BoundingBox(0, 0, 0, 1, 4, 0));
    // The box is 4 high, and 4 × 1.03 = 4.12. The camera is fetched anew, since the change to
    // perspective and back need not return the earlier object.
    EXPECT_NEAR(static_cast<SoOrthographicCamera*>(camera())->height.getValue(), 4.12f, 1e-4);
}

TEST_F(ViewerTest, CameraTextRoundTripsAndIgnoresWhatIsNoCamera)
{
    addSlab();
    viewer->zoomAll();
    // The values are chosen for the text form: 0.5 is written as it is, while 1234567 has one
    // digit too many for six and becomes 1.23457e+06.
    viewer->examinerViewer()->getCamera()->position.setValue(0.5f, 1234567.0f, 3.0f);
    const QStringList description = viewer->cameraDescription();
    // Thirteen labels, each followed by its value: label i stands at 2i and its value at 2i + 1.
    // The blanks at the end of some labels belong to the format.
    ASSERT_EQ(description.size(), 26);
    const QStringList labels = {"Camera type",    "position x ",        "position y ",   "position z ",
                                "orientation x ", "orientation y ",     "orientation z ", "orientation angle ",
                                "aspect ratio ",  "near distance ",     "far distance ", "focal distance ",
                                "height"};
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(description.at(2 * i), labels.at(i));
    EXPECT_EQ(description.at(1), QStringLiteral("OrthographicCamera"));
    EXPECT_EQ(description.at(3), QStringLiteral("0.5"));
    EXPECT_EQ(description.at(5), QStringLiteral("1.23457e+06"));

    const QString saved = viewer->saveView();
    EXPECT_EQ(saved, description.join(QStringLiteral("||")));
    // The comparison is between texts and not numbers: the restored y is the rounded 1234570,
    // which is written exactly like the original.
    const QStringList before = viewer->cameraDescription();
    viewer->topView();
    viewer->zoomIn();
    viewer->importView();
    EXPECT_EQ(viewer->cameraDescription(), before);

    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    const QString withBlank = QString(saved).replace(QStringLiteral("Camera type||"), QStringLiteral("Camera type ||"));
    // Moves the camera away from the saved one; otherwise a text that was wrongly accepted could
    // restore the same values and go unnoticed.
    viewer->zoomIn();
    const QStringList zoomed = viewer->cameraDescription();
    // Three ways to be no camera: a first label with a blank too many, a description that ends
    // after the type, and an empty text. Each must leave every value as it was.
    for (const QString& text : {withBlank, QStringLiteral("Camera type||OrthographicCamera"), QString()}) {
        viewer->importView(text);
        EXPECT_EQ(viewer->cameraDescription(), zoomed) << text.toStdString();
    }
    // 24 parts: no height; words become 0, but a zero quaternion and a zero
    // aspect leave orientation and aspect as they were.
    QStringList parts = saved.split(QStringLiteral("||")).mid(0, 24);
    // The values of labels 4 to 8, at 2i + 1: the four parts of the orientation and the aspect
    // ratio.
    for (int i : {9, 11, 13, 15, 17})
        parts[i] = QStringLiteral("word");
    const float height = ortho->height.getValue();
    const SbRotation orientation = camera()->orientation.getValue();
    const float aspect = camera()->aspectRatio.getValue();
    viewer->importView(parts.join(QStringLiteral("||")));
    EXPECT_FLOAT_EQ(ortho->height.getValue(), height);
    EXPECT_TRUE(camera()->orientation.getValue() == orientation);
    EXPECT_FLOAT_EQ(camera()->aspectRatio.getValue(), aspect);
    EXPECT_FLOAT_EQ(camera()->position.getValue()[1], 1234570.0f); // 6 digits
}

TEST_F(ViewerTest, APerspectiveCameraFromTheFileLeavesTheToggleAlone)
{
    QStringList attributes;
    // This form has labels without blanks and no height. The value named as the angle is the
    // quaternion's fourth part: 0.6² + 0.8² = 1, so the four numbers form a unit quaternion and
    // come back unchanged.
    const QStringList perspective = {"Cameratype",  "PerspectiveCamera", "positionx",   "1",   "positiony",
                                     "2",           "positionz",         "3",           "orientationx", "0",
                                     "orientationy", "0",               "orientationz", "0.6", "orientationangle",
                                     "0.8",         "aspectratio",       "1",           "neardistance", "0.5",
                                     "fardistance", "50",                "focaldistance", "7"};
    viewer->loadView(perspective);
    SoCamera* loaded = camera();
    ASSERT_TRUE(loaded->isOfType(SoPerspectiveCamera::getClassTypeId()));
    // The camera has changed its kind but the action has not followed. The calls below depend on
    // this: switching to orthographic must do nothing while the action is unchecked.
    EXPECT_FALSE(viewer->togglePerspectiveAction()->isChecked());
    expectNear(loaded->position.getValue(), SbVec3f(1, 2, 3), "position");
    EXPECT_FLOAT_EQ(loaded->focalDistance.getValue(), 7.0f);
    EXPECT_FLOAT_EQ(loaded->farDistance.getValue(), 50.0f);
    float q[4];
    loaded->orientation.getValue().getValue(q[0], q[1], q[2], q[3]);
    EXPECT_NEAR(q[2], 0.6f, 1e-6);
    EXPECT_NEAR(q[3], 0.8f, 1e-6);
    // Unchecked: the orthographic switch changes nothing.
    viewer->orthographicCamera();
    EXPECT_EQ(camera(), loaded);
    viewer->loadView({});
    EXPECT_EQ(camera(), loaded);
}

TEST_F(ViewerTest, DefaultThreeDViewOnlyLeavesThePlan)
{
    viewer->setYAxisUp(false);
    addSlab();
    viewer->topView();
    viewer->zoomAll();
    const auto quaternion = [this] {
        float q[4];
        camera()->orientation.getValue().getValue(q[0], q[1], q[2], q[3]);
        return std::vector<float>(q, q + 4);
    };
    // The reset writes the stored values and leaves the camera alone; the camera turns with
    // applyDefault3DView(), which needs the plan view set up above.
    viewer->resetDefault3DView();
    EXPECT_EQ(stored("zelk3dViewDefault").toBool(), true);
    EXPECT_EQ(stored("zelk3dViewQ3").toDouble(), 1.0);
    viewer->applyDefault3DView();
    // The squares of these numbers add up to about 1.014, and SbRotation scales them to unit
    // length. That is why rotations are compared here and not the four numbers.
    const SbRotation expected(-0.4f, 0.16f, 0.35f, -0.84f);
    EXPECT_TRUE(camera()->orientation.getValue().equals(expected, 1e-6f));
    // Off the plan nothing changes.
    const std::vector<float> turnedView = quaternion();
    viewer->applyDefault3DView();
    // Compared exactly: the call must leave the orientation untouched, not set it to nearly the
    // same value.
    EXPECT_EQ(quaternion(), turnedView);

    viewer->frontView();
    // Remembering stores the present orientation and clears the default flag, so the next apply
    // uses the stored numbers and not the built-in view.
    viewer->rememberCurrent3DView();
    const std::vector<float> remembered = quaternion();
    EXPECT_EQ(stored("zelk3dViewDefault").toBool(), false);
    EXPECT_FLOAT_EQ(stored("zelk3dViewQ0").toFloat(), remembered[0]);
    // The plan again, because from any other view the apply would change nothing and the front
    // view would seem to have been restored.
    viewer->topView();
    viewer->applyDefault3DView();
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(quaternion()[i], remembered[i]);
}

TEST_F(ViewerTest, SavedPicturesAreCroppedAndKeepTheOldFileOnFailure)
{
    addSlab();
    viewer->zoomAll();
    const QString png = homeFile(QStringLiteral("slab.png"));
    // Both sizes go in as 0 and come back as 800, the size used when none is asked for.
    unsigned width = 0, height = 0;
    ASSERT_TRUE(viewer->saveImage(png, QStringLiteral("png"), width, height, true, true));
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 800u);
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), 800);
    // The reported 800 × 800 is not the size of the file: the picture is cropped to the slab,
    // whose 2 × 1 shape gives the ratio of 2.
    EXPECT_NEAR(double(picture.width()) / picture.height(), 2.0, 0.06);
    EXPECT_TRUE(picture.hasAlphaChannel());
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);
    picture.save(QStringLiteral(ZELK_SCREENSHOT_DIR "/viewer_saved_slab.png"));

    for (const char* format : {"jpg", "JPG"}) {
        const QString jpg = homeFile(QStringLiteral("slab.") + QLatin1String(format));
        // The call before has written its size into both variables, so they are set back to ask
        // for the default once more.
        width = height = 0;
        ASSERT_TRUE(viewer->saveImage(jpg, QLatin1String(format), width, height, true, true)) << format;
        // The same flags as for the PNG are passed, but JPEG has no alpha channel, in either
        // spelling of the format.
        EXPECT_FALSE(QImage(jpg).hasAlphaChannel()) << format;
    }

    // "eps" is the PostScript page of the model, fitted whatever the camera.
    const QString page = homeFile(QStringLiteral("slab.eps"));
    // Moves the camera off the fit, so that the page is written from a view other than the one
    // zoomAll() made.
    viewer->zoomIn();
    width = height = 0;
    ASSERT_TRUE(viewer->saveImage(page, QStringLiteral("eps"), width, height, true, true));
    QFile vector(page);
    ASSERT_TRUE(vector.open(QIODevice::ReadOnly));
    const QByteArray postScript = vector.readAll();
    EXPECT_TRUE(postScript.startsWith("%!PS-Adobe"));
    EXPECT_FALSE(viewer->saveImage(homeFile(QStringLiteral("none/slab.eps")), QStringLiteral("eps"), width, height,
                                   true, true));

    // "EPS" is no vector output; the writer knows no such format.
    const QByteArray old = "old picture";
    const QString eps = homeFile(QStringLiteral("slab.EPS"));
    QFile existing(eps);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(old);
    existing.close();
    clf::Application::setBatchMode(true);
    width = height = 0;
    EXPECT_FALSE(viewer->saveImage(eps, QStringLiteral("EPS"), width, height, true, true));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // The failed save must leave the earlier file byte for byte, neither emptied nor removed.
    EXPECT_EQ(existing.readAll(), old);
}

TEST_F(ViewerTest, PointAndLineSizeFollowTheViewWidth)
{
    viewer->zoomAll();
    auto* ortho = static_cast<SoOrthographicCamera*>(camera());
    ortho->height = 10.0f;
    const int pixels = viewer->examinerViewer()->getViewportRegion().getViewportSizePixels()[0];
    const float v = ortho->getViewVolume(viewer->examinerViewer()->getViewportRegion().getViewportAspectRatio()).getWidth();
    float point = 0, line = 0;
    viewer->pointAndLineSize(point, line); // no model: the ratio is 1
    // Without a model the size is 2.5 pixels expressed in world units: a view 12.5 wide on 1000
    // pixels gives 2.5 × 12.5 / 1000 = 0.03125.
    EXPECT_NEAR(point, 2.5f * v / pixels, 1e-4);
    EXPECT_EQ(point, line);

    addSlab(100.0f, 0.001f); // diagonal 100
    // The factor depends on the view's width compared with the model's diagonal of 100: 10 at a
    // ratio of 0.05, 2.5 at 1.5, and 6.25, midway between them, at 0.55.
    const struct {
        float viewWidth;
        float k;
    } cases[] = {{5.0f, 10.0f}, {55.0f, 6.25f}, {150.0f, 2.5f}};
    const float aspect = viewer->examinerViewer()->getViewportRegion().getViewportAspectRatio();
    for (const auto& row : cases) {
        // A wide view shows height × aspect across, so the height is divided by the aspect: a
        // width of 5 at an aspect of 1.25 needs a height of 4.
        ortho->height = row.viewWidth / std::max(1.0f, aspect);
        const float width = ortho->getViewVolume(aspect).getWidth();
        viewer->pointAndLineSize(point, line);
        EXPECT_NEAR(point, row.k * width / pixels, 1e-3 * row.k * width / pixels) << row.viewWidth;
    }
}

// While a solve works in the slab's own frame the model's points lie by the
// frame's base from where they are drawn: the view draws them that much back,
// where the camera looks, and as they are once the solve is over.
TEST_F(ViewerTest, WhileASolveWorksInTheSlabsFrameTheModelIsDrawnWhereTheUserDrewIt)
{
    addSlab(2.0f, 1.0f);
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const auto centre = [examiner] {
        // The box is taken along the path from the scene's root and not from the node alone, so
        // that transforms standing above the model count and the centre is where the model is
        // drawn.
        SoSearchAction search;
        search.setNode(examiner->selectionNode());
        search.apply(examiner->sceneRoot());
        EXPECT_NE(search.getPath(), nullptr);
        SoGetBoundingBoxAction box(examiner->getViewportRegion());
        box.apply(search.getPath());
        return box.getBoundingBox().getCenter();
    };
    const SbVec3f drawn = centre();
    EXPECT_NEAR(drawn[0], 1.0f, 1e-4f);
    clf::ViewerInterface::current()->setDrawingOffset(1000.0, -2000.0);
    const SbVec3f moved = centre();
    // The tolerance is wider than before the shift because floats near 2000 are about 0.00012
    // apart.
    EXPECT_NEAR(moved[0], drawn[0] + 1000.0f, 1e-3f);
    EXPECT_NEAR(moved[1], drawn[1] - 2000.0f, 1e-3f);
    EXPECT_EQ(moved[2], drawn[2]);
    clf::ViewerInterface::current()->setDrawingOffset(0.0, 0.0);
    // Taking the offset back must restore the very same centre, without a remainder from the
    // shift.
    EXPECT_EQ(centre(), drawn);
}
