// What the plan shows of the sample slab: its pressure load and a point
// load drawn as arrows, and kept drawn through a solve, unlock, undo and
// redo and the Show Loads switch; the vover lines back after Play, in plan
// and at every slider position, with Solve kept disabled; a Simple
// edge drawn without a vover line after a solve, a Fixed one with its
// hogging vover line.
// Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"
#include "WindowSteps.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/NLSlider.h"
#include "eng/Zone.h"
#include "eng/PointLoad.h"
#include "eng/PointLoadInfo.h"
#include "kernel/ActionsStack.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Part.h"
#include "lo/gui/AddLoadDialog.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace plan_display {

// The pressure load's arrows (their fixed colour) and the point load's
// cone (the shape's colour, lit): pixels of their hue.
const QColor pressureArrows(172, 75, 92);
const QColor pointArrow(191, 82, 186);
const QColor hogging(227, 43, 50);
const QColor sagging(82, 119, 213);

bool nearHue(QRgb pixel, const QColor& colour, int hueTolerance)
{
    const QColor seen = QColor::fromRgb(pixel);
    if (seen.hsvSaturationF() < 0.25 || seen.valueF() < 0.2)
        return false;
    const int apart = std::abs(seen.hsvHue() - colour.hsvHue());
    return std::min(apart, 360 - apart) <= hueTolerance;
}

// Pixels of the colour's hue in the picture.
int pixelsOf(const QImage& image, const QColor& colour, int hueTolerance = 8)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += nearHue(image.pixel(x, y), colour, hueTolerance) ? 1 : 0;
    return count;
}

class PlanDisplay : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        ASSERT_TRUE(openSample());
        project = dynamic_cast<ult::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        viewer->topView();
        viewer->zoomAll();
        QTest::qWait(300);
    }
    void TearDown() override
    {
        if (!viewer)
            return;
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        openSample();
    }

    // What the screen shows of the 3D view, saved as a screenshot of the window.
    QImage view(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(250);
        QWidget* area = viewer->examinerViewer()->getGLWidget();
        const QImage shot = saveScreenshot(form->window(), name);
        return shot.copy(QRect(area->mapTo(form->window(), QPoint(0, 0)), area->size()));
    }

    // A point load of "Unit point" at the plan point, through Add Point
    // Load and a click in the view, as the user adds one.
    void addPointLoad(double x, double y)
    {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<lo::AddLoadDialog*>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            answered = true;
            dialog->form().buttonBox->button(QDialogButtonBox::Ok)->click();
        });
        poll.start(20);
        form->addPointLoadAct->trigger();
        QWidget* area = viewer->examinerViewer()->getGLWidget();
        const QPoint at = planPixel(clv::BaseDesignViewer::instance(), x, y);
        QTest::mouseMove(area, at);
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(waitUntil([&] { return answered; }, 3000));
        poll.stop();
        clf::Selection::instance()->clear();
    }

    // Both loads are seen in the view: the pressure arrows standing on the
    // slab's outline and the point load's arrow.
    void expectLoadsDrawn(const QString& name, const char* when)
    {
        const QImage picture = view(name);
        EXPECT_GT(pixelsOf(picture, pressureArrows), 200) << "the pressure load's arrows " << when;
        EXPECT_GT(pixelsOf(picture, pointArrow), 30) << "the point load's arrow " << when;
    }

    // The slab's outer edges.
    QList<eng::Zone*> edges() const
    {
        QList<eng::Zone*> found;
        for (clf::Part* part : *project->parts())
            if (auto* zone = dynamic_cast<eng::Zone*>(part))
                if (zone->selectionTypeId().name() == QLatin1String("External Boundary"))
                    found << zone;
        return found;
    }

    // Solved, in plan, the loads hidden: the picture of the vover lines
    // over the 5 m slab and a few pixels round it (not the axes' arrows).
    QImage solvedPlan(const QString& name)
    {
        form->solve();
        EXPECT_TRUE(project->isLocked());
        form->showLoadsAct->setChecked(false);
        return plan(name);
    }

    // The view turned to the top and fitted: the 5 m slab and a few pixels
    // round it.
    QImage plan(const QString& name)
    {
        viewer->topView();
        viewer->zoomAll();
        const QImage shown = view(name);
        clv::BaseDesignViewer* design = clv::BaseDesignViewer::instance();
        const QRect slab = QRect(planPixel(design, 0.0, 5.0), planPixel(design, 5.0, 0.0)).adjusted(-10, -10, 10, 10);
        return shown.copy(slab);
    }

    ult::Project* project = nullptr;
};

TEST_F(PlanDisplay, LoadsStayDrawnThroughSolveUnlockUndoRedoAndTheirSwitch)
{
    addPointLoad(1.5, 3.5);
    ASSERT_TRUE(form->showLoadsAct->isChecked()) << "adding a load shows the loads";
    expectLoadsDrawn(QStringLiteral("zelk_plan_loads"), "after adding the point load");

    form->showLoadsAct->setChecked(false);
    const QImage hidden = view(QStringLiteral("zelk_plan_loads_hidden"));
    EXPECT_LT(pixelsOf(hidden, pointArrow), 5) << "Show Loads off hides the point load";
    form->showLoadsAct->setChecked(true);
    expectLoadsDrawn(QStringLiteral("zelk_plan_loads_shown_again"), "after Show Loads off and on");

    form->solve();
    ASSERT_TRUE(project->isLocked());
    form->showLoadsAct->setChecked(true);
    viewer->topView();
    viewer->zoomAll();
    const QImage solved = view(QStringLiteral("zelk_plan_solved_with_supports_and_loads"));
    EXPECT_GT(pixelsOf(solved, pointArrow), 30) << "the point load's arrow on the solved plan";
    EXPECT_GT(pixelsOf(solved, sagging), 200) << "the sagging vover lines";

    form->lockAction->trigger();
    ASSERT_FALSE(project->isLocked());
    form->showLoadsAct->setChecked(true);
    expectLoadsDrawn(QStringLiteral("zelk_plan_loads_after_unlock"), "after Unlock");

    clf::ActionsStack* stack = clf::ActionsStack::instance();
    stack->undo();
    stack->redo();
    form->showLoadsAct->setChecked(false);
    form->showLoadsAct->setChecked(true);
    expectLoadsDrawn(QStringLiteral("zelk_plan_loads_after_undo_redo"), "after undo and redo");
}

TEST_F(PlanDisplay, PlayGivesTheVoverLinesBack)
{
    form->solve();
    ASSERT_TRUE(project->isLocked());
    viewer->topView();
    viewer->zoomAll();
    const int before = pixelsOf(view(QStringLiteral("zelk_plan_before_play")), sagging);
    ASSERT_GT(before, 200) << "the solved plan shows its sagging vover lines";
    form->playAnimationAction->trigger();
    EXPECT_TRUE(form->showConnectionsAct->isChecked());
    // The slider back to the plan, as the user drags it.
    form->slider()->setValue(0);
    viewer->zoomAll();
    const int after = pixelsOf(view(QStringLiteral("zelk_plan_after_play")), sagging);
    EXPECT_GT(after, before / 2) << "the vover lines are shown again after Play";
}

// After Play the vover lines show as Show Vover-lines says in plan and at
// every slider position, as after the solve (a Fixed edge gives hogging
// lines as well as sagging ones); Solve stays disabled on the locked model
// while Play runs and afterwards, as a click on it would do nothing.
TEST_F(PlanDisplay, AfterPlayTheVoverLinesShowAsTheirActionSaysAndSolveStaysDisabled)
{
    const QList<eng::Zone*> outline = edges();
    ASSERT_EQ(outline.size(), 4);
    outline[0]->setSupportType(QStringLiteral("Fixed"));
    const QImage solved = solvedPlan(QStringLiteral("zelk_plan_before_play_fixed_edge"));
    const int hoggingSolved = pixelsOf(solved, hogging, 4);
    const int saggingSolved = pixelsOf(solved, sagging);
    ASSERT_GT(hoggingSolved, 200) << "the solved plan's hogging vover line";
    ASSERT_GT(saggingSolved, 200) << "the solved plan's sagging vover lines";
    ASSERT_TRUE(form->showConnectionsAct->isChecked());
    EXPECT_FALSE(form->solveAction->isEnabled()) << "Solve on the solved, locked model";

    // Solve as the animation's frames are taken, and after.
    QList<bool> solveDuringPlay;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] { solveDuringPlay << form->solveAction->isEnabled(); });
    sample.start(5);
    form->playAnimationAction->trigger();
    sample.stop();
    ASSERT_FALSE(solveDuringPlay.isEmpty());
    EXPECT_FALSE(solveDuringPlay.contains(true)) << "Solve enabled while Play runs";
    EXPECT_FALSE(form->solveAction->isEnabled()) << "Solve enabled after Play";
    EXPECT_TRUE(project->isLocked());
    EXPECT_TRUE(form->lockAction->isEnabled()) << "Unlock is what makes Solve work again";
    EXPECT_TRUE(form->showConnectionsAct->isChecked());

    // Top, then the slider at a position between, at full deflection and at
    // zero; each seen from the top.
    const int full = form->slider()->maximum();
    struct Step {
        int position;
        const char* name;
    };
    const Step steps[] = {{-1, "zelk_plan_after_play_top"},
                          {full / 2, "zelk_plan_after_play_half"},
                          {full, "zelk_plan_after_play_full"},
                          {0, "zelk_plan_after_play_zero"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.position >= 0)
            form->slider()->setValue(step.position);
        const QImage shown = plan(QString::fromLatin1(step.name));
        EXPECT_GT(pixelsOf(shown, hogging, 4), hoggingSolved / 2) << "the hogging vover line";
        EXPECT_GT(pixelsOf(shown, sagging), saggingSolved / 2) << "the sagging vover lines";
    }

    // Switched off, they stay hidden at full deflection.
    form->showConnectionsAct->setChecked(false);
    form->slider()->setValue(full / 2);
    form->slider()->setValue(full);
    const QImage hidden = plan(QStringLiteral("zelk_plan_after_play_lines_off"));
    EXPECT_LT(pixelsOf(hidden, hogging, 4), 20);
    EXPECT_LT(pixelsOf(hidden, sagging), 20);
    form->showConnectionsAct->setChecked(true);
}

TEST_F(PlanDisplay, SimpleEdgesShowNoVoverLineAndAFixedEdgeItsHoggingOne)
{
    const QList<eng::Zone*> outline = edges();
    ASSERT_EQ(outline.size(), 4);
    for (eng::Zone* edge : outline)
        ASSERT_EQ(edge->supportType(), "Simple");
    // The slab turns about its Simple edges, with sagging vover lines only.
    const QImage simple = solvedPlan(QStringLiteral("zelk_plan_solved_simple_edges"));
    EXPECT_GT(pixelsOf(simple, sagging), 200) << "the sagging vover lines";
    EXPECT_LT(pixelsOf(simple, hogging, 4), 20) << "a Simple edge drawn as a hogging vover line";
    form->lockAction->trigger();
    ASSERT_FALSE(project->isLocked());

    outline[0]->setSupportType(QStringLiteral("Fixed"));
    addPointLoad(1.5, 3.5);
    const QImage fixed = solvedPlan(QStringLiteral("zelk_plan_solved_fixed_edge"));
    EXPECT_GT(pixelsOf(fixed, hogging, 4), 200) << "the hogging vover line along the Fixed edge";
    EXPECT_GT(pixelsOf(fixed, sagging), 200) << "the sagging vover lines";

    // What the user sees with the loads shown again.
    form->showLoadsAct->setChecked(true);
    EXPECT_GT(pixelsOf(view(QStringLiteral("zelk_plan_solved_with_a_fixed_edge_and_loads")), pointArrow), 30);
}

} // namespace plan_display
