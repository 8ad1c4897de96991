// The window's evolving solve of the sample (F5, the pass rows and the area
// report in the output dock, the project locked through the passes) and the
// orange strips a click on a solid of the solved mechanism shows on its
// faces, kept on them at slider 5 and gone on deselection and Unlock.
// Screenshots go to build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/viewer/BaseDesignViewer.h"
#include "clv/viewer/BaseViewerP.h"
#include "clv/window/FullForm.h"
#include "clv/viewer/NLSlider.h"
#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "clv/viewer/Viewer.h"
#include "dlo/LineContactList.h"
#include "dlo/Solid.h"
#include "dlo/Zone.h"
#include "shape/Part.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "shape/Point.h"
#include "shape/Quadrilateral.h"
#include "ult/LoadCase.h"
#include "ult/Project.h"
#include "ult/Solver.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoCamera.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

template <class Condition>
bool waitUntil(Condition done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

class SolidDiagramsAndEvolvingTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    }

    // A fresh, unlocked copy of the sample open in the window; the project
    // element given the attribute when there is one.
    void openSample(const QString& name, const QByteArray& attribute = QByteArray())
    {
        QFile in(QStringLiteral(ZELK_SAMPLE_FILE));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        if (!attribute.isEmpty())
            bytes.replace("<ult_Project>", "<ult_Project " + attribute + ">");
        const QString path = QFileInfo(zelkwindow::sampleCopy).absolutePath() + QLatin1Char('/') + name;
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        // Earlier tests of this program may leave a project open and locked.
        if (application->currentProject() && application->currentProject()->isLocked())
            form->unlock();
        ASSERT_TRUE(form->openProject(path));
        ASSERT_FALSE(application->currentProject()->isLocked());
    }

    void solveByF5()
    {
        form->window()->activateWindow();
        QApplication::setActiveWindow(form->window());
        waitUntil([this] { return form->window()->isActiveWindow(); }, 5000);
        // Solve ignores a press within 300 ms of the previous solve's end (a click
        // meant for its stop button); the test before this one may have just solved.
        QTest::qWait(400);
        QTest::keyClick(form->window()->windowHandle(), Qt::Key_F5);
        ASSERT_TRUE(waitUntil([this] { return !form->isSolving() && form->isSolved(); }, 60000));
    }

    QString output() const { return form->output()->textBrowser()->toPlainText(); }

    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }
    // The pixel of the GL area that shows the model point.
    QPoint pixelOf(double x, double y, double z = 0.0) const
    {
        const SbViewportRegion region = viewer->examinerViewer()->getViewportRegion();
        const SbVec2s size = region.getViewportSizePixels();
        SbVec3f screen;
        viewer->camera()->getViewVolume(region.getViewportAspectRatio())
            .projectToScreen(SbVec3f(float(x), float(y), float(z)), screen);
        return QPointF(screen[0] * (size[0] - 1), (1.0f - screen[1]) * (size[1] - 1)).toPoint();
    }
    void click(QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, area()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, area()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(area(), &release);
        QTest::qWait(100);
    }
    QImage viewPicture(const QString& name)
    {
        viewer->forceRedrawIfVisible();
        QTest::qWait(200);
        const QImage shot = saveScreenshot(form->window(), name);
        return shot.copy(QRect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size()));
    }
    // The solid of the current scenario whose outline holds the plan point
    // (as it lay before it moved).
    dlo::Solid* solidAt(double x, double y) const
    {
        clf::Project* project = application->currentProject();
        for (int i = 0; project && i < project->parts()->count(); ++i) {
            auto* zone = dynamic_cast<dlo::Zone*>(project->parts()->at(i));
            dlo::LineContactList* list = zone ? zone->lineContactList(clf::currentLoadCaseIndex()) : nullptr;
            for (dlo::Solid* solid : list ? list->polygons() : std::vector<dlo::Solid*>())
                if (solid && solid->numPoints() == 3) {
                    // The triangle's centroid lies on the bisector of its slab edge.
                    const geometry::Point c = solid->centroid();
                    if (std::hypot(c.x() - x, c.y() - y) < 0.9)
                        return solid;
                }
        }
        return nullptr;
    }
    // The selected solid, if one is.
    dlo::Solid* selectedSolid() const
    {
        if (clf::Selection* selection = clf::Selection::instance())
            for (clf::Object* object : selection->selected())
                if (auto* solid = dynamic_cast<dlo::Solid*>(object))
                    return solid;
        return nullptr;
    }
    int clickDiagramCount() const
    {
        auto* project = dynamic_cast<ult::Project*>(application->currentProject());
        ult::LoadCase* loadCase = project ? project->currentLoadCase() : nullptr;
        return loadCase && loadCase->clickDiagrams() ? loadCase->clickDiagrams()->count() : -1;
    }
    // Corners 0 and 3 of every strip stand on a face of the solid.
    static bool stripsOnFaces(dlo::Solid* solid)
    {
        const int n = solid->numPoints();
        for (clf::Shape* shape : solid->diagramStrips()) {
            auto* strip = dynamic_cast<clf::Quadrilateral*>(shape);
            if (!strip)
                return false;
            for (int corner : {0, 3}) {
                const clf::Point* p = strip->point(corner);
                bool onFace = false;
                for (int i = 0; i < n && !onFace; ++i) {
                    const clf::Point* a = solid->point(i);
                    const clf::Point* b = solid->point((i + 1) % n);
                    const double ex = b->x() - a->x(), ey = b->y() - a->y(), ez = b->z() - a->z();
                    const double px = p->x() - a->x(), py = p->y() - a->y(), pz = p->z() - a->z();
                    const double cx = ey * pz - ez * py, cy = ez * px - ex * pz, cz = ex * py - ey * px;
                    const double length = std::sqrt(ex * ex + ey * ey + ez * ez);
                    onFace = length > 0 && std::sqrt(cx * cx + cy * cy + cz * cz) / length < 1e-6;
                }
                if (!onFace)
                    return false;
            }
        }
        return true;
    }
    static double stripHeight(clf::Shape* shape)
    {
        auto* strip = dynamic_cast<clf::Quadrilateral*>(shape);
        const clf::Point* a = strip->point(0);
        const clf::Point* b = strip->point(1);
        return std::hypot(b->x() - a->x(), b->y() - a->y(), b->z() - a->z());
    }

};

TEST_F(SolidDiagramsAndEvolvingTest, F5SolvesTheEvolvingSampleLockedThroughItsPasses)
{
    openSample(QStringLiteral("slab_evolving.zelk"), "evolvingIterationNo=\"2\"");
    // Only what this solve writes counts.
    const int start = output().size();
    // Whenever the solve lets the window run, the model must not be editable.
    int samples = 0;
    int editable = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // From the first pass on (the solve locks the project as it prepares).
        if (!form->isSolving() || ult::Solver::instance()->passNumber() < 1)
            return;
        ++samples;
        const bool drawing = clv::BaseDesignViewer::instance()->drawAction()->isEnabled();
        if (!application->currentProject()->isLocked() || drawing)
            ++editable;
    });
    watch.start(5);
    solveByF5();
    watch.stop();
    EXPECT_GT(samples, 0);
    EXPECT_EQ(editable, 0) << "of " << samples << " looks during the solve";

    const QString text = output().mid(start);
    const QString same = QStringLiteral("Original area = 25, new area = 25 (25, feed in: 0, feed out: 0): Change in "
                                        "area = 0%");
    const QStringList expected = {QStringLiteral("Solving evolving geometry, iteration 1"),
                                  QStringLiteral("At iteration 1: ") + same,
                                  QStringLiteral("In all previous 1 iteration(s), total change in area = 0%"),
                                  QStringLiteral("Solving evolving geometry, iteration 2"),
                                  QStringLiteral("At iteration 2: ") + same,
                                  QStringLiteral("In all previous 2 iteration(s), total change in area = 0%"),
                                  QStringLiteral("Solving final geometry again"),
                                  QStringLiteral("Adequacy factor on applied load(s) is")};
    int from = 0;
    for (const QString& line : expected) {
        const int at = text.indexOf(line, from);
        EXPECT_GE(at, 0) << "missing or out of order: " << line.toStdString() << "\n" << text.toStdString();
        if (at >= 0)
            from = at + line.size();
    }
    const QRegularExpressionMatch answer =
        QRegularExpression(QStringLiteral("Adequacy factor on applied load\\(s\\) is ([0-9.]+)")).match(text);
    ASSERT_TRUE(answer.hasMatch());
    EXPECT_NEAR(answer.captured(1).toDouble(), 9.6, 9.6 * 0.005);
    // The end is as after a plain solve.
    EXPECT_TRUE(application->currentProject()->isLocked());
    EXPECT_TRUE(form->lockAction->isChecked());
    EXPECT_TRUE(form->slider()->isEnabled());
    EXPECT_FALSE(clv::BaseDesignViewer::instance()->drawAction()->isEnabled());
    EXPECT_TRUE(form->isSolved());
    EXPECT_FALSE(form->undoAction->isEnabled());
    saveScreenshot(form->window(), QStringLiteral("zelk_window_evolving_solved"));
}

TEST_F(SolidDiagramsAndEvolvingTest, AClickOnASolidShowsItsMomentStripsUntilDeselectedOrUnlocked)
{
    openSample(QStringLiteral("slab_diagrams.zelk"));
    solveByF5();
    form->slider()->setValue(0);
    viewer->topView();
    viewer->zoomAll();
    const QImage before = viewPicture(QStringLiteral("zelk_window_diagrams_unselected"));

    // The bottom one of the four triangles between the diagonals, where it is shown.
    dlo::Solid* bottom = solidAt(2.5, 5.0 / 6.0);
    ASSERT_NE(bottom, nullptr);
    const geometry::Point middle = bottom->centroid();
    const QPoint onSolid = pixelOf(middle.x(), middle.y(), middle.z());
    click(onSolid);
    // The first click after the solve may only give the view the focus.
    if (!selectedSolid())
        click(onSolid);
    dlo::Solid* solid = selectedSolid();
    EXPECT_EQ(solid, bottom);
    ASSERT_NE(solid, nullptr) << "the click selects a solid";
    const std::vector<clf::Shape*> strips = solid->diagramStrips();
    ASSERT_FALSE(strips.empty());
    EXPECT_EQ(clickDiagramCount(), static_cast<int>(strips.size()));
    double tallest = 0.0;
    clf::Shape* tallestStrip = nullptr;
    for (clf::Shape* strip : strips) {
        // Only on the half diagonals: the simply supported edge carries no moment.
        for (int corner : {0, 3}) {
            const clf::Point* p = dynamic_cast<clf::Quadrilateral*>(strip)->point(corner);
            EXPECT_TRUE(std::fabs(p->y() - p->x()) < 0.01 || std::fabs(p->y() - (5.0 - p->x())) < 0.01)
                << p->x() << ", " << p->y();
        }
        if (stripHeight(strip) > tallest) {
            tallest = stripHeight(strip);
            tallestStrip = strip;
        }
    }
    EXPECT_NEAR(tallest, 1.25, 1.25e-3);
    const QRegularExpressionMatch tip =
        QRegularExpression(QStringLiteral("^Moment per unit length: ([0-9.]+) kNm/m$"))
            .match(dynamic_cast<clf::Facet*>(tallestStrip)->toolTip().toQString());
    ASSERT_TRUE(tip.hasMatch()) << dynamic_cast<clf::Facet*>(tallestStrip)->toolTip().toQString().toStdString();
    EXPECT_NEAR(tip.captured(1).toDouble(), 10.0, 0.1);

    const QImage selected = viewPicture(QStringLiteral("zelk_window_diagrams_selected"));
    // The strips change the picture beside the diagonal from (0, 0) to the centre.
    int changed = 0;
    for (int k = 1; k < 9; ++k) {
        const QPoint at = pixelOf(0.25 * k + 0.3, 0.25 * k);
        changed += before.valid(at) && selected.valid(at) && before.pixel(at) != selected.pixel(at);
    }
    EXPECT_GT(changed, 3) << "the strips along the diagonal are seen";

    form->slider()->setValue(5);
    QTest::qWait(300);
    EXPECT_TRUE(stripsOnFaces(solid)) << "the strips follow the moved faces";
    viewPicture(QStringLiteral("zelk_window_diagrams_slider5"));
    form->slider()->setValue(0);
    QTest::qWait(300);

    // A click on empty space deselects: the strips go.
    click(QPoint(3, 3));
    EXPECT_EQ(selectedSolid(), nullptr);
    EXPECT_TRUE(solid->diagramStrips().empty());
    EXPECT_EQ(clickDiagramCount(), 0);

    // Selected again, Unlock takes them away as well.
    click(onSolid);
    ASSERT_NE(selectedSolid(), nullptr);
    EXPECT_GT(clickDiagramCount(), 0);
    form->lockAction->trigger();
    ASSERT_TRUE(waitUntil([this] { return !application->currentProject()->isLocked(); }, 5000));
    EXPECT_EQ(clickDiagramCount(), 0);
}

} // namespace
