#pragma once

// The window's 3D view for a test: the form's viewer, shown at 900 × 700, a
// red slab to look at, and mouse, key and wheel events sent to its GL area.
#include "clv/GuiFixture.h"

#include "clfbase/BoundingBox.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/BaseViewerP.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/MainWidget.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/scene/Base.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "so/SceneObjects.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/nodes/SoBaseColor.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTranslation.h>

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace viewertest {

inline SbVec3f turned(const SoCamera* camera, const SbVec3f& vector)
{
    SbVec3f result;
    camera->orientation.getValue().multVec(vector, result);
    return result;
}

inline void expectNear(const SbVec3f& actual, const SbVec3f& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " component " << i;
}

} // namespace viewertest

using viewertest::expectNear;
using viewertest::turned;

class ViewerTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        start(makeForm());
        viewer = form->viewer();
        if (!viewer)
            GTEST_SKIP() << "No OpenGL context here (run under xvfb-run): the window makes no 3D view.";
        form->window()->resize(900, 700);
        form->window()->show();
        QApplication::processEvents();
        // The view takes the size of its GL area once the display has shown
        // the window: on a loaded machine well after show(). Clicks, picks
        // and zooms are computed from that size, so the tests start then.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window(), 10000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return viewSized(); }, 10000))
            << "the view is " << viewPixels()[0] << " x " << viewPixels()[1] << " pixels, its GL area "
            << viewer->examinerViewer()->getGLWidget()->width() << " x "
            << viewer->examinerViewer()->getGLWidget()->height();
    }

    SbVec2s viewPixels() const { return viewer->examinerViewer()->getViewportRegion().getViewportSizePixels(); }

    bool viewSized() const
    {
        QWidget* area = viewer->examinerViewer()->getGLWidget();
        const qreal ratio = area->devicePixelRatioF();
        return viewPixels() == SbVec2s(short(area->width() * ratio), short(area->height() * ratio));
    }

    void TearDown() override
    {
        if (slab_) {
            viewer->removeNode(slab_);
            slab_->unref();
        }
        GuiTest::TearDown();
    }

    // A red w × h box in the plane z = 0 with its lower left corner at the origin.
    void addSlab(float w = 2.0f, float h = 1.0f)
    {
        slab_ = new SoSeparator;
        slab_->ref();
        auto* place = new SoTranslation;
        place->translation.setValue(w / 2, h / 2, 0);
        auto* colour = new SoBaseColor;
        colour->rgb.setValue(0.8f, 0.1f, 0.1f);
        auto* cube = new SoCube;
        cube->width = w;
        cube->height = h;
        cube->depth = 0.01f;
        slab_->addChild(place);
        slab_->addChild(colour);
        slab_->addChild(cube);
        viewer->addNode(slab_);
    }

    // The slab in plan, seen by the orthographic camera (null without one).
    SoOrthographicCamera* slabInPlan(float w, float h)
    {
        viewer->setYAxisUp(false);
        addSlab(w, h);
        viewer->topView();
        return dynamic_cast<SoOrthographicCamera*>(viewer->examinerViewer()->getCamera());
    }

    // After a resize the central widget masks the view to one pixel until
    // its timer ticks, late on a loaded machine. Once the display shows the
    // view's own window again, the view is drawn, so that a grab shows it.
    void waitForTheView()
    {
        clv::MainWidget* central = form->mainWidget();
        EXPECT_TRUE(!central || QTest::qWaitFor([central] { return central->mask().isEmpty(); }, 10000))
            << "the view is unmasked";
        QTest::qWait(200);
        viewer->forceRedrawIfVisible();
    }

    void resizeWindow(const QSize& size, int settle = 50)
    {
        form->window()->resize(size);
        QApplication::processEvents();
        QTest::qWait(settle);
    }

    virtual clv::Form* makeForm() { return nullptr; }
    SoCamera* camera() const { return viewer->camera(); }
    clv::BaseViewerP* companion() const { return viewer->examinerViewer()->companion(); }

    clv::Viewer* viewer = nullptr;
    SoSeparator* slab_ = nullptr;
};

// Mouse and wheel events sent to the GL area, at pixel positions of it.
class InteractionTest : public ViewerTest {
protected:
    QWidget* area() const { return viewer->examinerViewer()->getGLWidget(); }
    SbVec2s pixels() const { return viewer->examinerViewer()->getViewportRegion().getViewportSizePixels(); }
    float aspect() const { return viewer->examinerViewer()->getViewportRegion().getViewportAspectRatio(); }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, area()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(area(), &event);
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, button, button);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, button);
        mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }

    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(area(), &event);
    }

    // The point of the plane z = 0 under a pixel of the GL area.
    SbVec3f worldAt(QPoint pixel) const
    {
        const SbVec2s size = pixels();
        const SbVec2f at(float(pixel.x()) / (size[0] - 1), 1.0f - float(pixel.y()) / (size[1] - 1));
        SbLine line;
        camera()->getViewVolume(aspect()).projectPointToLine(at, line);
        SbVec3f point;
        EXPECT_TRUE(SbPlane(SbVec3f(0, 0, 1), 0.0f).intersect(line, point));
        return point;
    }

    QPointF pixelOf(const SbVec3f& world) const
    {
        SbVec3f screen;
        camera()->getViewVolume(aspect()).projectToScreen(world, screen);
        const SbVec2s size = pixels();
        return QPointF(screen[0] * (size[0] - 1), (1.0f - screen[1]) * (size[1] - 1));
    }

    SbVec3f focalPoint() const
    {
        return camera()->position.getValue() + camera()->focalDistance.getValue() * turned(camera(), SbVec3f(0, 0, -1));
    }
};


// The example project open in the window, with two unit squares a and b
// drawn into its part, seen in plan.
class ProjectViewTest : public InteractionTest {
protected:
    void SetUp() override
    {
        InteractionTest::SetUp();
        if (IsSkipped())
            return;
        so::installSceneObjectFactory();
        selection()->setAllTypesSelectable(true);
        viewer->setYAxisUp(false);
        // The example project, open in the window, receives the squares.
        const QString copy = homeFile(QStringLiteral("slab.zelk"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), copy));
        ASSERT_TRUE(form->openProject(copy));
        project = application->currentProject();
        ASSERT_TRUE(project && project->parts() && project->parts()->count() > 0);
        part = project->parts()->at(0);
        if (withSquares()) {
            a = square(0, 0);
            b = square(2, 0);
        }
        viewer->topView();
        viewer->zoomAll();
        QApplication::processEvents();
        // The view keeps what the current gesture picked, by address, until
        // the button's release: a gesture an earlier test left without one
        // ends here, so that its picks are not taken for this test's objects.
        mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton, Qt::NoButton);
        selection()->clear();
    }

    void TearDown() override
    {
        if (viewer) {
            examiner()->deselectAll();
            selection()->clear();
            selection()->setAllTypesSelectable(true);
            setPreference("singleSelection", false);
            setPreference("lassoType", 0);
        }
        clf::kernelHooks().clearSolidIdentificationRefusal = [] {};
        InteractionTest::TearDown();
    }

    virtual bool withSquares() const { return true; }
    static clf::Selection* selection() { return clf::Selection::instance(); }
    clv::BaseViewer* examiner() const { return viewer->examinerViewer(); }
    static void setPreference(const char* name, const QVariant& value) { store()->setValue(clf::Settings::key(name), value); }

    // A w × h rectangle with its lower left corner at (x, y), shown in the view.
    clf::Polygon* square(double x, double y, double w = 1.0, double h = 1.0)
    {
        auto* polygon = new clf::Polygon;
        for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
            auto* corner = new clf::Point(x + dx, y + dy, 0);
            part->addShape(corner);
            polygon->addVertex(corner);
        }
        polygon->close();
        part->addShape(polygon);
        polygon->sceneObject();
        form->showInViewer(project);
        return polygon;
    }

    QPoint at(double x, double y) const { return pixelOf(SbVec3f(float(x), float(y), 0)).toPoint(); }

    void click(QPoint where, bool ctrl = false)
    {
        const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        if (ctrl)
            key(Qt::Key_Control);
        mouse(QEvent::MouseButtonPress, where, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, where, Qt::LeftButton, Qt::NoButton, modifiers);
        if (ctrl) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            QApplication::sendEvent(area(), &release);
        }
    }

    void dragLeft(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 8; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 8, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Which of a and b the model selection holds, and whether the view agrees.
    std::string selected() const
    {
        std::string names;
        for (const auto& [polygon, name] : {std::pair{a, "a"}, {b, "b"}}) {
            if (!polygon)
                continue;
            const bool inModel = selection()->contains(polygon);
            if (inModel)
                names += name;
            EXPECT_EQ(polygon->sceneObject()->isSelected(), inModel) << name << " highlighted as selected";
        }
        return names;
    }

    clf::Project* project = nullptr;
    clf::Part* part = nullptr;
    clf::Polygon* a = nullptr;
    clf::Polygon* b = nullptr;
};

