// The example slab opened in the window: what the view shows in plan, a
// pick, a turn and a pan on it, and the form's one viewer.
#include "ViewerFixture.h"

#include "clv/viewer/BaseSelection.h"

#include <Inventor/actions/SoSearchAction.h>

#include <QLabel>
#include <QLocale>

class SlabWindowTest : public ProjectViewTest {
protected:
    bool withSquares() const override { return false; }

    // The screen's pixel at a world point of the plan, from a screenshot of the window.
    QRgb pixelAt(const QImage& shot, double x, double y) const
    {
        return shot.pixel(area()->mapTo(form->window(), at(x, y)));
    }
};

TEST_F(SlabWindowTest, TheSlabIsSeenPickedTurnedAndPanned)
{
    static clf::Color slabColour(200, 40, 40, 255);
    a = square(0, 0, 2, 1);
    a->setColorAt(&slabColour, 0, 0);
    a->sceneObject()->update();
    // The project's own scene carries it into the view.
    SoSearchAction search;
    search.setNode(a->sceneObject()->rootNode());
    search.apply(clv::BaseViewer::modelRoot());
    EXPECT_NE(search.getPath(), nullptr);

    viewer->topView();
    viewer->zoomAll();
    waitForTheView();
    const QImage plan = saveScreenshot(form->window(), QStringLiteral("viewer_slab_zelk_plan"));
    const QRgb centre = pixelAt(plan, 1.0, 0.5);
    EXPECT_GT(qRed(centre), 120) << std::hex << centre;
    EXPECT_LT(qGreen(centre), 100) << std::hex << centre;
    EXPECT_LT(qBlue(centre), 100) << std::hex << centre;
    const QPoint corner = area()->mapTo(form->window(), QPoint(area()->width() - 5, area()->height() - 5));
    EXPECT_EQ(plan.pixel(corner) & 0xFFFFFF, 0xFFFFFFu);

    // The status bar follows the plan position under the cursor.
    mouse(QEvent::MouseMove, at(1.5, 0.25), Qt::NoButton, Qt::NoButton);
    EXPECT_NEAR(QLocale().toDouble(form->window()->xLabel()->text().mid(3)), 1.5, 0.01);
    EXPECT_NEAR(QLocale().toDouble(form->window()->yLabel()->text().mid(3)), 0.25, 0.01);

    // A click on the slab selects it, highlighted; a click on nothing clears it.
    click(at(1.0, 0.5));
    EXPECT_EQ(selected(), "a");
    EXPECT_EQ(selection()->selected().value(0), a);
    viewer->forceRedrawIfVisible();
    const QImage picked = saveScreenshot(form->window(), QStringLiteral("viewer_slab_zelk_selected"));
    EXPECT_NE(pixelAt(picked, 1.0, 0.5), centre) << "the selection is highlighted";
    click(QPoint(5, 5));
    EXPECT_EQ(selected(), "");
    EXPECT_TRUE(selection()->isEmpty());

    // A left drag in Rotate turns about the focal point.
    clv::BaseViewer* examiner = viewer->examinerViewer();
    const QPoint middle(area()->width() / 2, area()->height() / 2);
    examiner->rotate3DMode();
    const SbVec3f focal = focalPoint();
    const SbRotation before = camera()->orientation.getValue();
    drag(Qt::LeftButton, middle, middle + QPoint(80, 50));
    EXPECT_FALSE(camera()->orientation.getValue().equals(before, 1e-4f));
    EXPECT_LT((focalPoint() - focal).length(), 1e-5f * std::max(1.0f, focal.length()));
    viewer->forceRedrawIfVisible();
    saveScreenshot(form->window(), QStringLiteral("viewer_slab_zelk_rotated"));

    // A middle drag pans from the gauge mode and returns to it.
    viewer->topView();
    examiner->rotateMode();
    const QPoint from = middle + QPoint(-40, 30);
    const SbVec3f grabbed = worldAt(from);
    drag(Qt::MiddleButton, from, from + QPoint(60, -20));
    EXPECT_NEAR(pixelOf(grabbed).x(), from.x() + 60, 1.0);
    EXPECT_NEAR(pixelOf(grabbed).y(), from.y() - 20, 1.0);
    EXPECT_EQ(examiner->interactionMode(), 2);
    examiner->selectModeAction();

    // Without a project the view is deselected and emptied.
    click(at(1.0, 0.5));
    EXPECT_EQ(selected(), "a");
    form->showInViewer(nullptr);
    EXPECT_EQ(examiner->selectionNode()->getNumSelected(), 0);
    EXPECT_EQ(clv::BaseViewer::modelRoot()->getNumChildren(), 0);
    form->showInViewer(project);
    EXPECT_GT(clv::BaseViewer::modelRoot()->getNumChildren(), 0);
}

class FormViewerTest : public ViewerTest {
protected:
    void SetUp() override
    {
        clv::Form::showAxisFlag = true;
        ViewerTest::SetUp();
    }
    void TearDown() override
    {
        clv::Form::showAxisFlag = false;
        ViewerTest::TearDown();
    }
};

TEST_F(FormViewerTest, TheWindowMakesOneViewerAndChecksTheAxisAfterTheProduct)
{
    EXPECT_TRUE(viewer->showAxisAction()->isChecked());
    EXPECT_EQ(form->viewer(), viewer);
    EXPECT_EQ(form->viewer(), viewer);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    form->initViewer(1, 0);
    const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("The multi viewer option does not work"), std::string::npos) << said;
    EXPECT_EQ(form->viewer(), viewer);
    clv::Form::showAxisFlag = false;
    form->updateViewerActionState();
    EXPECT_FALSE(viewer->showAxisAction()->isChecked());
}
