// The product's drawing viewer on the sample slab (how zones are drawn, the
// hover tip, hiding loads while a shape is dragged, the draw menu, a line
// that splits the slab) and structural definitions dragged out of a
// thumbnails view and dropped on the slab in the 3D view. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/viewer/BaseViewer.h"
#include "clv/viewer/Viewer.h"
#include "eng/AttachedLoad.h"
#include "eng/PhysicalDefinition.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/Container.h"
#include "lo/Zone.h"
#include "lo/gui/MainWidget.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "shape/scene/Shape.h"
#include "so/Line.h"
#include "so/Point.h"
#include "so/Project.h"
#include "so/SceneSettings.h"
#include "zelk/gui/DesignViewer.h"
#include "zelk/gui/Form.h"

#include <Inventor/SbLinear.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QCursor>
#include <QDrag>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

// Collects, in part order, the project's zones for which the given eng::Zone test holds; other
// kinds of part fail the cast and are passed over. The callers take the first match with value(0),
// which gives null when the list is empty. The pointers belong to this project, so after an undo
// has put another project in place the list must be gathered again.
QList<eng::Zone*> zonesOf(clf::Project* project, bool (eng::Zone::*is)() const)
{
    QList<eng::Zone*> zones;
    for (clf::Part* part : *project->parts())
        if (auto* zone = dynamic_cast<eng::Zone*>(part); zone && (zone->*is)())
            zones << zone;
    return zones;
}

// Gives the names in the order the zone holds them, so a comparison checks order and duplicates as
// well as presence. Names also compare across an undo, where the restored project has definition
// objects of its own and pointers would not match.
QStringList namesOf(const eng::Zone* zone)
{
    QStringList names;
    for (int i = 0; i < zone->numberOfPhysicalDefinitions(); ++i)
        names << zone->physicalDefinitionsConst()->at(i)->name().toQString();
    return names;
}

} // namespace

// Opens the sample afresh for each test, shows it from above and finds its slab. The tests then
// turn plan positions into pixels of the GL area and send mouse events there, checking the scene
// objects, the project or the actions stack afterwards.
class DesignViewerWindow : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be asked for here before anything of the window is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        project = dynamic_cast<eng::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        design = dynamic_cast<zelk::DesignViewer*>(clv::BaseDesignViewer::instance());
        ASSERT_NE(design, nullptr) << "the product's window draws in the product viewer";
        form->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        // The pixels the tests click are worked out from the camera, so the whole slab must be in
        // view, seen from above, before a test starts.
        form->viewer()->topView();
        form->viewer()->zoomAll();
        QTest::qWait(700); // the central widget's mask is lifted on its timer
        slab = zonesOf(project, &eng::Zone::isSolid).value(0);
        ASSERT_NE(slab, nullptr);
        central = dynamic_cast<lo::MainWidget*>(form->window()->centralWidget());
        ASSERT_NE(central, nullptr);
    }

    void TearDown() override
    {
        // Reads the project through the member, so a test that undoes or closes must first store
        // the new project, or null, there. The locks go before the sample is opened again.
        if (project && project->isLocked())
            project->setLocked(false);
        if (design)
            design->setLocked(false);
        // The tests after these find the sample as the program opened it.
        if (form && form->viewer())
            openSample();
        clv::FileDialog::setPlatform(clv::FileDialog::Platform());
    }

    QWidget* area() const { return design->getGLWidget(); }

    // The GL area's pixel showing a plan position.
    QPoint pixelOf(double x, double y) const
    {
        const SbViewportRegion& region = design->getViewportRegion();
        const SbVec2s size = region.getViewportSizePixels();
        const float aspect = region.getViewportAspectRatio();
        SbViewVolume volume = design->getCamera()->getViewVolume(aspect);
        // In a view taller than wide the camera widens its volume so that the model still fits,
        // and the projection must do the same. A view of 400 by 800 has the aspect 0.5, so the
        // volume is scaled by 2; without this the pixels would be off in narrow windows.
        if (aspect > 0.0f && aspect < 1.0f)
            volume.scale(1.0f / aspect);
        SbVec3f screen;
        volume.projectToScreen(SbVec3f(float(x), float(y), 0.0f), screen);
        const qreal ratio = area()->devicePixelRatioF();
        // The projection gives 0 to 1 from the bottom left, while Qt counts from the top left,
        // hence the flipped y. The viewport is in device pixels and mouse events are in logical
        // ones, hence the ratio: 0.5 across 800 device pixels at ratio 2 gives 0.5 * 799 / 2 =
        // 199.75, so pixel 200.
        return QPoint(qRound(screen[0] * (size[0] - 1) / ratio), qRound((1.0f - screen[1]) * (size[1] - 1) / ratio));
    }

    // The plan centre of the slab's outline.
    QPoint slabCentre() const
    {
        // The centre is the mean of the outline's points, each adding its share: corners at x = 0,
        // 5, 5 and 0 add 0, 1.25, 1.25 and 0, which makes 2.5. The slab must be one facet, the
        // first of its region shapes.
        auto* facet = dynamic_cast<clf::Facet*>(slab->regionShapes().front());
        double x = 0, y = 0;
        for (clf::Point* point : facet->points()) {
            x += point->x() / facet->points().size();
            y += point->y() / facet->points().size();
        }
        return pixelOf(x, y);
    }

    QImage viewPicture(const QString& name)
    {
        // Redraws and waits first, so that the picture shows the latest change. The whole window
        // is saved under the name, but only the GL area is cut out and returned, so positions from
        // pixelOf and slabCentre can be looked up in it directly.
        form->viewer()->forceRedrawIfVisible();
        QTest::qWait(200);
        const QImage shot = saveScreenshot(form->window(), name);
        return shot.copy(QRect(area()->mapTo(form->window(), QPoint(0, 0)), area()->size()));
    }

    // button is the one that caused the event and buttons those still held after it, so a release
    // passes NoButton for the second and a plain move passes it for both. sendEvent handles the
    // event before it returns, so its effects can be checked on the next line.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, area()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(area(), &event);
    }

    // After an undo the test has to store the restored project here, and null after a close,
    // because TearDown reads it.
    eng::Project* project = nullptr;
    zelk::DesignViewer* design = nullptr;
    // Taken once in SetUp and not looked up again, so it belongs to the project opened there and
    // not to one restored by an undo.
    eng::Zone* slab = nullptr;
    lo::MainWidget* central = nullptr;
};

TEST_F(DesignViewerWindow, DrawsVerticesAsCylindersOrDotsAndSplitsTheSlabWithADrawnLine)
{
    EXPECT_EQ(design->getTransparencyType(), SoGLRenderAction::SORTED_OBJECT_BLEND);
    eng::Zone* vertex = zonesOf(project, &eng::Zone::isVertex).value(0);
    ASSERT_NE(vertex, nullptr);
    auto* point = dynamic_cast<so::Point*>(vertex->regionShapes().front()->sceneObject());
    ASSERT_NE(point, nullptr);
    ASSERT_FALSE(so::SceneSettings::instance().pointIsDot()) << "the product's default";
    design->refreshScene();
    EXPECT_EQ(point->mode(), so::Point::Cylinder);
    EXPECT_DOUBLE_EQ(point->height(), so::SceneSettings::instance().pointDefaultHeight());

    // The setting alone changes no point already in the scene; the refresh after it applies the
    // mode. The same setting then gives a dot in plan and a cylinder in 3D, which is why the
    // display mode is switched between the two checks.
    so::SceneSettings::instance().setPointIsDot(true);
    design->refreshScene();
    EXPECT_EQ(point->mode(), so::Point::Dot) << "in plan";
    design->setDisplayMode(1);
    design->refreshScene();
    EXPECT_EQ(point->mode(), so::Point::Cylinder) << "in 3D";
    // In 3D the cylinder's height is an eighth of the model's diagonal and not the default height:
    // a flat box of 5 by 5 has the diagonal 7.07, which gives about 0.88.
    EXPECT_DOUBLE_EQ(point->height(), project->boundingBoxDiagonal() * 0.125);
    // The scene settings are shared by the whole program, so the dots must be switched off again
    // or later tests would start with them.
    design->setDisplayMode(0);
    so::SceneSettings::instance().setPointIsDot(false);

    // Boundaries are bars; the overlay's problem size is the model's box.
    eng::Zone* edge = zonesOf(project, &eng::Zone::isBoundary).value(0);
    auto* line = dynamic_cast<so::Line*>(edge->regionShapes().front()->sceneObject());
    ASSERT_NE(line, nullptr);
    design->refreshScene();
    EXPECT_TRUE(line->isBar());
    const QStringList lines = form->viewer()->infoLines();
    // The value stands on the line after its label. If the label is missing, indexOf gives -1 and
    // the first line is compared instead, so the check fails without reading outside the list.
    EXPECT_EQ(lines.value(lines.indexOf("PROBLEM SIZE (m):") + 1), "x: 5.00000 y: 5.00000");

    // A line from the middle of the bottom edge to the middle of the top
    // edge splits the slab in two, and drawing stops there.
    const int solids = zonesOf(project, &eng::Zone::isSolid).size();
    design->drawLineMode(true);
    // Both pixels are worked out before the first click, from one and the same camera. Each end of
    // the line is a full press and release.
    for (const QPoint& at : {pixelOf(2.5, 0.0), pixelOf(2.5, 5.0)}) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(zonesOf(project, &eng::Zone::isSolid).size(), solids + 1);
    EXPECT_NE(design->interactionMode(), clv::BaseViewer::drawInteractionMode) << "no line chained on";
    viewPicture(QStringLiteral("zelk_design_viewer_split_slab"));
}

TEST_F(DesignViewerWindow, StylesWhatItDraws)
{
    // As a drawing mode styles the point and the line it has just made.
    eng::Zone* vertex = zonesOf(project, &eng::Zone::isVertex).value(0);
    eng::Zone* edge = zonesOf(project, &eng::Zone::isBoundary).value(0);
    clf::Shape* point = vertex->regionShapes().front();
    clf::Shape* line = edge->regionShapes().front();
    auto* pointScene = dynamic_cast<so::Point*>(point->sceneObject());
    auto* lineScene = dynamic_cast<so::Line*>(line->sceneObject());
    ASSERT_TRUE(pointScene && lineScene);
    // The refresh leaves the point as a dot, and the setting is then switched off without another
    // refresh. The cylinder found below can therefore come only from updateObjectDisplay, not from
    // an earlier drawing.
    so::SceneSettings::instance().setPointIsDot(true);
    design->refreshScene();
    ASSERT_EQ(pointScene->mode(), so::Point::Dot);
    so::SceneSettings::instance().setPointIsDot(false);
    design->updateObjectDisplay(point);
    design->updateObjectDisplay(line);
    EXPECT_EQ(pointScene->color(1).toText(), "70, 70, 70, 255");
    EXPECT_EQ(pointScene->mode(), so::Point::Cylinder);
    EXPECT_EQ(lineScene->color(1).toText(), "70, 70, 70, 255");
    EXPECT_TRUE(lineScene->isBar());
    // The thickness is compared exactly, and 0.1f widened to double is about 0.1000000015, not
    // 0.1, so the expected value must take the same way through float.
    EXPECT_EQ(lineScene->thickness(), double(0.1f));
    for (eng::Zone* zone : {vertex, edge})
        zone->updateColor();
    design->refreshScene();
}

TEST_F(DesignViewerWindow, ALockedRefreshKeepsTheLoadArrows)
{
    eng::Zone* edge = zonesOf(project, &eng::Zone::isBoundary).value(0);
    auto* load = new eng::AttachedLoad;
    load->setFz(-2.0);
    edge->load(load);
    clf::Shape* line = edge->regionShapes().front();
    // Copies the list of pointers, so that a later list can be compared with it by address even
    // when the arrows it names are gone. A line without markers gives an empty list.
    auto arrows = [line] {
        return line->markers() ? *line->markers() : std::vector<so::Annotation*>();
    };
    design->refreshScene();
    const std::vector<so::Annotation*> drawn = arrows();
    ASSERT_FALSE(drawn.empty()) << "the line load has its arrows";
    // Shows that a refresh really replaces the arrows while the project is unlocked. Without this
    // the check under the lock would prove nothing, as the arrows might stay the same in any case.
    design->refreshScene();
    EXPECT_NE(arrows(), drawn) << "an unlocked refresh draws the arrows again";
    const std::vector<so::Annotation*> redrawn = arrows();
    project->setLocked(true);
    design->refreshScene();
    EXPECT_EQ(arrows(), redrawn);
    project->setLocked(false);
}

TEST_F(DesignViewerWindow, UndoAndCloseReleaseABoundaryShowingLoadArrows)
{
    // A boundary's line may be released before its zone: neither an undo,
    // which reopens a snapshot in place of the project, nor File > Close may
    // reach the line's arrows afterwards.
    auto loadAnEdge = [](clf::Project* onto) {
        eng::Zone* edge = zonesOf(onto, &eng::Zone::isBoundary).value(0);
        auto* load = new eng::AttachedLoad;
        load->setFz(-2.0);
        edge->load(load);
        return edge;
    };
    eng::Zone* edge = loadAnEdge(project);
    design->refreshScene();
    const clf::Shape* line = edge->regionShapes().front();
    ASSERT_TRUE(line->markers() && !line->markers()->empty()) << "the line load has its arrows";

    clf::DefaultAction* step = nullptr;
    // The spacing is changed between the start and the end of one action, so that there is a step
    // to undo. The load was put on before it and so belongs to the state the undo returns to.
    clf::startDefaultAction(step, clf::String(QStringLiteral("Change Object Properties")));
    edge->setXSpacing(0.25);
    clf::endDefaultAction(step);
    clf::ActionsStack::instance()->undo();
    auto* restored = dynamic_cast<eng::Project*>(application->currentProject());
    ASSERT_NE(restored, nullptr);
    // The undo has put another project in place, so the project, the edge and its line are all
    // looked up again before use.
    project = restored;
    edge = zonesOf(project, &eng::Zone::isBoundary).value(0);
    // Guards the arrow check below: without its load the restored edge would have nothing to draw.
    // The spacing then shows that the step itself was undone, from 0.25 back to 0.5.
    ASSERT_EQ(edge->numberOfLoads(), 1) << "the snapshot keeps the load";
    EXPECT_EQ(edge->xSpacing(), 0.5);
    design->refreshScene();
    line = edge->regionShapes().front();
    ASSERT_TRUE(line->markers() && !line->markers()->empty()) << "the reopened load has its arrows";

    // Must exist before the command is triggered, because the question is modal and trigger does
    // not return until it is answered.
    ModalAnswer keep(QStringLiteral("No"));
    form->closeAction->trigger();
    EXPECT_EQ(application->currentProject(), nullptr);
    // TearDown then leaves the closed project alone and only opens the sample again.
    project = nullptr;
}

TEST_F(DesignViewerWindow, HoverShowsAFacetsTipWithoutHighlighting)
{
    auto* facet = dynamic_cast<clf::Facet*>(slab->regionShapes().front());
    facet->setToolTip(clf::String(QStringLiteral("Solid 1: rotation 0.1")));
    // Locks the viewer, not the project; TearDown unlocks it, also when a check here fails.
    design->setLocked(true);
    mouse(QEvent::MouseMove, slabCentre(), Qt::NoButton, Qt::NoButton);
    QTest::qWait(100);
    EXPECT_EQ(QToolTip::text(), "Solid 1: rotation 0.1");
    EXPECT_FALSE(facet->sceneObject()->isSelected()) << "nothing is highlighted";
    mouse(QEvent::MouseMove, QPoint(3, 3), Qt::NoButton, Qt::NoButton);
    // Waits longer than for the tip's appearance, because Qt takes a tool tip down after a short
    // delay and not at once.
    QTest::qWait(500);
    EXPECT_FALSE(QToolTip::isVisible()) << "off the slab the tip goes";
    facet->setToolTip(clf::String());
}

TEST_F(DesignViewerWindow, DraggingAShapeHidesLoadsAndSupportsUntilReleased)
{
    so::Project* scene = so::Project::current();
    ASSERT_NE(scene, nullptr);
    // The checked actions and the scene are set to the same state, loads shown and supports
    // hidden. The two differ on purpose: after the release each switch must follow its own action,
    // so showing both again or leaving both hidden would fail.
    form->showLoadsAct->setChecked(true);
    form->showSupportsAct->setChecked(false);
    scene->showLoads();
    scene->hideSupports();
    eng::Zone* corner = zonesOf(project, &eng::Zone::isVertex).value(0);
    auto* point = dynamic_cast<clf::Point*>(corner->regionShapes().front());
    const QPoint at = pixelOf(point->x(), point->y());
    // Makes sure the pixel really hits the corner, so that a failure further down is not just a
    // miss.
    ASSERT_EQ(design->objectAt(at), point);
    // Only a selected shape is dragged: the corner is selected as a click would.
    point->sceneObject()->highlight();
    clv::BaseViewer::addSelectedShape(point);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(design->pressedObject(), point) << "the corner is grabbed";
    EXPECT_EQ(scene->loadsSwitch()->whichChild.getValue(), SO_SWITCH_NONE) << "loads hidden though Show Loads is on";
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), SO_SWITCH_NONE);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_NE(scene->loadsSwitch()->whichChild.getValue(), SO_SWITCH_NONE) << "Show Loads is checked";
    EXPECT_EQ(scene->supportsSwitch()->whichChild.getValue(), SO_SWITCH_NONE) << "Show Supports is not";
    // The button was pressed and released at one place with no move between, so hiding and showing
    // the loads must not have shifted the corner.
    EXPECT_DOUBLE_EQ(point->x(), 0.0);
    // The selection is static and would outlast this test, so it is emptied, and the highlight
    // given by hand is taken off as well.
    clv::BaseViewer::clearSelectedShapes();
    point->sceneObject()->unhighlight();
    form->showLoadsAct->setChecked(false);
    form->showSupportsAct->setChecked(true);
}

TEST_F(DesignViewerWindow, ARightClickOpensTheDrawMenuInLinePolygonAndConstructionLineModes)
{
    struct Mode {
        const char* name;
        std::function<void()> enter;
        bool opens;
    };
    // The point mode is the counter-example: it is a drawing mode too, as the check in the loop
    // confirms, but a right click there must open no menu.
    const std::vector<Mode> modes = {
        {"line", [this] { design->drawLineMode(true); }, true},
        {"construction line", [this] { design->drawHConstructionLineMode(true); }, true},
        {"polygon", [this] { design->drawCustomPolygonMode(true); }, true},
        {"point", [this] { design->drawPointMode(true); }, false},
    };
    for (const Mode& mode : modes) {
        mode.enter();
        ASSERT_EQ(design->interactionMode(), clv::BaseViewer::drawInteractionMode) << mode.name;
        bool opened = false;
        // Set before the click, because an open menu may run its own event loop and hold up the
        // code below; the timer still fires inside it, looks at the popup and closes it.
        QTimer::singleShot(100, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            opened = popup == design->drawContextMenu();
            if (popup)
                popup->close();
        });
        mouse(QEvent::MouseButtonPress, slabCentre(), Qt::RightButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, slabCentre(), Qt::RightButton, Qt::NoButton);
        // Longer than the timer's 100 ms, so the timer has fired before opened is read, also in
        // the mode where no menu comes up. It writes to opened by reference, so it must not
        // outlive this round of the loop.
        QTest::qWait(200);
        EXPECT_EQ(opened, mode.opens) << mode.name;
        // Ends the mode before the next is entered, so that no unfinished drawing is carried over.
        design->cancel();
        design->exit();
    }
}

// Drops of structural definitions dragged out of a thumbnails view listing
// the project's definitions. The drag is a real one, started from the view;
// a platform drag cannot be steered, so the events it would bring are sent
// to the central widget while the drag is under way.
class DefinitionDrop : public DesignViewerWindow {
protected:
    void SetUp() override
    {
        DesignViewerWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        model = std::make_unique<clv::ObjectsModel>(project);
        // The model lists the project's structural definitions, one to a column, with blank
        // pictures: only the records it writes into a drag matter here.
        model->setup(project, {eng::PhysicalDefinition::buildId()}, eng::PhysicalDefinition::buildId(),
                     clv::ObjectsModel::ThumbnailsType, nullptr);
        const Container<eng::PhysicalDefinition>* definitions = project->defaultPhysicalDefinitions();
        for (int i = 0; i < definitions->count(); ++i)
            model->addObject(definitions->at(i), QPoint(i, 0), QPixmap(16, 16));
        thumbnails = std::make_unique<clv::ObjectsThumbnailsViewer>(nullptr);
        thumbnails->setModel(model.get());
        thumbnails->setDragEnabled(true);
        // The platform drag goes nowhere: the cursor is off the window.
        const QRect frame = form->window()->frameGeometry();
        // With the window's right edge at 1279, 1299 is below 1590 and the cursor goes to (1590,
        // 1190). With the edge at 1580, 1600 is not, and it goes just beside the window, to (1585,
        // 5).
        QCursor::setPos(frame.right() + 20 < 1590 ? QPoint(1590, 1190) : QPoint(frame.right() + 5, 5));
        stack = clf::ActionsStack::instance();
        // The tests count on exactly one definition: dropping another must raise the question
        // about replacing it, and dropping held itself must be refused.
        ASSERT_EQ(slab->numberOfPhysicalDefinitions(), 1) << "the sample's slab has its definition";
        held = slab->physicalDefinitionsConst()->at(0);
    }

    void TearDown() override
    {
        // The view goes before the model it shows, and the model before the base opens the sample
        // again, since it was built on the project that this replaces.
        thumbnails.reset();
        model.reset();
        DesignViewerWindow::TearDown();
    }

    eng::PhysicalDefinition* definition(const std::function<bool(eng::PhysicalDefinition*)>& which) const
    {
        // Returns the first definition, in the project's order, that which accepts, or null if
        // there is none. Equal calls therefore give the same definition as long as the project's
        // list is unchanged.
        const Container<eng::PhysicalDefinition>* definitions = project->defaultPhysicalDefinitions();
        for (int i = 0; i < definitions->count(); ++i)
            if (which(definitions->at(i)))
                return definitions->at(i);
        return nullptr;
    }
    eng::PhysicalDefinition* named(const QString& part) const
    {
        return definition([part](eng::PhysicalDefinition* d) { return d->name().toQString().contains(part); });
    }
    // A definition other than the slab's own and no opening.
    eng::PhysicalDefinition* another() const
    {
        return definition([this](eng::PhysicalDefinition* d) {
            return d != held && !d->name().toQString().contains(QStringLiteral("Opening"));
        });
    }

    QModelIndex rowOf(clf::Object* object) const { return model->indexesOf(object).value(0); }

    // What a drag brings: enter, move to the position, and the drop there.
    struct Seen {
        // Filled in step by step: when the enter is refused, no later event is sent and the other
        // two stay false.
        bool entered = false;
        bool highlighted = false;
        bool dropAccepted = false;
    };

    // Drags the payload from the thumbnails view and lets Qt's events for
    // it reach the central widget at the GL area's pixel; drop: whether the
    // button is let go there.
    Seen dragTo(const QMimeData* payload, QPoint pixel, bool drop = true)
    {
        Seen seen;
        // The thumbnails view is the drag's source, which is how a receiver can tell where the
        // drag comes from; one case below relies on that by switching the view's dragging off.
        auto* drag = new QDrag(thumbnails.get());
        auto* data = new QMimeData;
        // The drag takes ownership of its data while the caller keeps the payload, so the contents
        // are copied format by format. One payload can thus serve several drags.
        for (const QString& format : payload->formats())
            data->setData(format, payload->data(format));
        drag->setMimeData(data);
        const QPoint at = area()->mapTo(central, pixel);
        // Queued before exec, which blocks until the drag ends, so the events are sent from within
        // it while Qt has a drag under way. The locals captured by reference stay alive because
        // exec returns only afterwards.
        QTimer::singleShot(0, [&] {
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(central, &enter);
            seen.entered = enter.isAccepted();
            // As with a real drag, a widget that refuses the enter gets neither a move nor a drop.
            if (seen.entered) {
                QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(central, &move);
                // The target has to be read between the move and the drop or leave, because both
                // of those clear it along with the highlight.
                clf::Shape* target = central->dropTarget();
                seen.highlighted = target && target->sceneObject() && target->sceneObject()->isSelected();
                if (drop) {
                    QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(central, &dropped);
                    seen.dropAccepted = dropped.isAccepted();
                } else {
                    QDragLeaveEvent leave;
                    QApplication::sendEvent(central, &leave);
                }
            }
            // Ends the platform drag, whose button release would otherwise not come, and lets exec
            // return.
            QDrag::cancel();
        });
        drag->exec(Qt::CopyAction | Qt::MoveAction);
        return seen;
    }

    Seen drop(eng::PhysicalDefinition* dropped, QPoint pixel)
    {
        // mimeData hands its result to the caller, and dragTo only copies from it, so it is freed
        // here.
        std::unique_ptr<QMimeData> payload(model->mimeData({rowOf(dropped)}));
        return dragTo(payload.get(), pixel);
    }

    std::unique_ptr<clv::ObjectsModel> model;
    std::unique_ptr<clv::ObjectsThumbnailsViewer> thumbnails;
    clf::ActionsStack* stack = nullptr;
    eng::PhysicalDefinition* held = nullptr;
};

TEST_F(DefinitionDrop, ReplacesTheSlabsDefinitionInOneStepAndColoursIt)
{
    eng::PhysicalDefinition* other = another();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->color(), nullptr);
    const QColor before = viewPicture(QStringLiteral("zelk_drop_before")).pixelColor(slabCentre());
    const int steps = stack->position();
    // Waits for the question before the drop is sent, since the modal question comes up while the
    // drop is being handled.
    ModalAnswer answer(QStringLiteral("Replace"), QStringLiteral("zelk_drop_replace_question"));
    const Seen seen = drop(other, slabCentre());
    EXPECT_TRUE(seen.entered);
    EXPECT_TRUE(seen.highlighted) << "the slab is highlighted under the cursor";
    EXPECT_TRUE(seen.dropAccepted);
    EXPECT_EQ(answer.text, "This solid already contains a structural definition, do you want to replace it?");
    EXPECT_EQ(namesOf(slab), QStringList{other->name().toQString()});
    ASSERT_EQ(stack->position(), steps + 1);
    // The stack's position counts the steps done, so the last one done is at position - 1.
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Change Object Properties");
    EXPECT_EQ(central->dropTarget(), nullptr);
    EXPECT_FALSE(slab->regionShapes().front()->sceneObject()->isSelected()) << "no highlight stays";

    const QImage view = viewPicture(QStringLiteral("zelk_drop_replaced_definition"));
    const QColor seenColour = view.pixelColor(slabCentre());
    const QColor wanted(other->color()->red(), other->color()->green(), other->color()->blue());
    // Only the hue is compared, within 12 degrees, so the shade in the view may differ from the
    // definition's colour: hues of 118 and 125 are 7 apart and pass.
    EXPECT_LE(std::abs(seenColour.hsvHue() - wanted.hsvHue()) % 360, 12)
        << seenColour.name().toStdString() << " for " << wanted.name().toStdString();
    // A pixel near the area's corner shows the background, so this rules out that the slab was
    // missed or not drawn.
    EXPECT_NE(seenColour, view.pixelColor(3, 3));
    EXPECT_NE(seenColour, before) << "the slab's own colour is gone";

    // Undo brings back the project as it was before the step.
    const QString own = held->name().toQString();
    // The definition's name was read beforehand, because held belongs to the project that the undo
    // replaces.
    stack->undo();
    auto* restored = dynamic_cast<eng::Project*>(application->currentProject());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(namesOf(zonesOf(restored, &eng::Zone::isSolid).value(0)), QStringList{own});
    project = restored;
}

TEST_F(DefinitionDrop, RefusalsAndCancelAssignNothing)
{
    struct Case {
        const char* what;
        std::function<eng::PhysicalDefinition*()> definition;
        std::function<QPoint()> where;
        QString button;
        QString message;
    };
    eng::Zone* edge = zonesOf(project, &eng::Zone::isBoundary).value(0);
    auto* line = dynamic_cast<clf::StraightLine*>(edge->regionShapes().front());
    // The middle of the edge keeps the drop away from the vertices at its ends: an edge from (0,
    // 0) to (5, 0) gives (2.5, 0).
    auto middleOf = [this, line] {
        return pixelOf((line->firstPoint()->x() + line->lastPoint()->x()) / 2,
                       (line->firstPoint()->y() + line->lastPoint()->y()) / 2);
    };
    const QStringList edgeHeld = namesOf(edge);
    const std::vector<Case> cases = {
        {"the slab's own", [this] { return held; }, [this] { return slabCentre(); }, "OK",
         "The selected structural definition is already present in this solid."},
        {"another, cancelled", [this] { return another(); }, [this] { return slabCentre(); }, "Cancel",
         "This solid already contains a structural definition, do you want to replace it?"},
        {"an opening on a boundary", [this] { return named(QStringLiteral("Opening")); }, middleOf, "OK",
         "An opening structural definition can only be applied to a Solid object."},
    };
    for (const Case& row : cases) {
        eng::PhysicalDefinition* dropped = row.definition();
        ASSERT_NE(dropped, nullptr) << row.what;
        const int steps = stack->position();
        // The row's distance from the first one numbers the screenshots 0, 1 and 2; this works
        // because row is a reference into the list and not a copy.
        ModalAnswer answer(row.button, QStringLiteral("zelk_drop_refusal_%1").arg(&row - &cases[0]));
        const Seen seen = drop(dropped, row.where());
        // The highlight comes even for a drop that will be refused: the definition is judged at
        // the drop, not while it is moved over the zone.
        EXPECT_TRUE(seen.highlighted) << row.what;
        EXPECT_EQ(answer.text, row.message) << row.what;
        EXPECT_FALSE(seen.dropAccepted) << row.what;
        // Neither a refusal nor a cancelled question may leave an empty step behind for the user
        // to undo.
        EXPECT_EQ(stack->position(), steps) << row.what;
        EXPECT_EQ(namesOf(slab), QStringList{held->name().toQString()}) << row.what;
        EXPECT_EQ(namesOf(edge), edgeHeld) << row.what;
    }
}

TEST_F(DefinitionDrop, DropsThatDoNothing)
{
    eng::PhysicalDefinition* other = another();
    eng::Zone* corner = zonesOf(project, &eng::Zone::isVertex).value(0);
    auto* point = dynamic_cast<clf::Point*>(corner->regionShapes().front());
    std::unique_ptr<QMimeData> payload(model->mimeData({rowOf(other)}));
    // A record naming something that is no structural definition is passed over.
    clv::ObjectsModel zones(project);
    zones.setup(project, {}, clf::Type(), clv::ObjectsModel::ThumbnailsType, nullptr);
    zones.addObject(slab, QPoint(0, 0), QPixmap(16, 16));
    std::unique_ptr<QMimeData> foreign(zones.mimeData({zones.index(0)}));

    struct Case {
        const char* what;
        const QMimeData* data;
        QPoint where;
        std::function<void()> before;
        bool highlighted;
    };
    const std::vector<Case> cases = {
        {"on a vertex", payload.get(), pixelOf(point->x(), point->y()), [] {}, false},
        {"on empty space", payload.get(), QPoint(4, 4), [] {}, false},
        {"a record of no definition", foreign.get(), slabCentre(), [] {}, true},
        {"from a view whose dragging is off", payload.get(), slabCentre(),
         [this] { thumbnails->setDragEnabled(false); }, true},
    };
    for (const Case& row : cases) {
        // The last case switches the view's dragging off and nothing switches it on again, so a
        // new case has to go before it.
        row.before();
        const int steps = stack->position();
        // Here it is a watch more than an answer: no message is expected, so answered must stay
        // false. Should one appear, it is closed and the test fails instead of hanging.
        ModalAnswer answer(QStringLiteral("OK"));
        const Seen seen = dragTo(row.data, row.where);
        QTest::qWait(100);
        EXPECT_TRUE(seen.entered) << row.what;
        EXPECT_EQ(seen.highlighted, row.highlighted) << row.what;
        EXPECT_FALSE(answer.answered) << row.what << ": no message";
        EXPECT_EQ(stack->position(), steps) << row.what;
        EXPECT_EQ(namesOf(slab), QStringList{held->name().toQString()}) << row.what;
        EXPECT_FALSE(slab->regionShapes().front()->sceneObject()->isSelected()) << row.what;
    }
}

TEST_F(DefinitionDrop, ALockedProjectRefusesTheDragAndALeaveClearsTheHighlight)
{
    std::unique_ptr<QMimeData> payload(model->mimeData({rowOf(another())}));
    project->setLocked(true);
    // The refusal comes at the enter, so the drag brings no move or drop and no highlight has to
    // be cleared. Below, the same payload is accepted once the lock is off.
    EXPECT_FALSE(dragTo(payload.get(), slabCentre()).entered);
    project->setLocked(false);
    EXPECT_EQ(namesOf(slab), QStringList{held->name().toQString()});

    // With drop set to false the drag ends in a leave, as when the user moves out of the view with
    // the button still held.
    const Seen passing = dragTo(payload.get(), slabCentre(), false);
    EXPECT_TRUE(passing.highlighted);
    EXPECT_EQ(central->dropTarget(), nullptr);
    EXPECT_FALSE(slab->regionShapes().front()->sceneObject()->isSelected());
}

TEST_F(DefinitionDrop, AZoneOfTheLayerOffersAddWhichKeepsBoth)
{
    // A zone of the layout-optimisation layer, which may hold several
    // definitions: beside the slab, holding the slab's definition.
    auto* polygon = new clf::Polygon;
    auto* zone = new lo::Zone;
    project->parts()->add(zone);
    // A square of 2 by 2 that starts at x = 6, clear of the slab's edge at x = 5. Its centre (7,
    // 1) therefore hits this zone and nothing of the slab.
    for (const auto& [x, y] : {std::pair{6.0, 0.0}, {8.0, 0.0}, {8.0, 2.0}, {6.0, 2.0}})
        polygon->addVertex(new clf::Point(x, y, 0.0));
    polygon->close();
    zone->addShape(polygon);
    polygon->sceneObject();
    zone->addPhysicalDefinition(held);
    form->showInViewer(project);
    // The new zone reaches beyond the slab the camera was fitted to, so the view is fitted again
    // before pixels are worked out.
    form->viewer()->zoomAll();
    QTest::qWait(100);
    eng::PhysicalDefinition* other = another();
    ASSERT_EQ(design->objectAt(pixelOf(7.0, 1.0)), polygon);

    ModalAnswer cancel(QStringLiteral("Cancel"), QStringLiteral("zelk_drop_add_question"));
    drop(other, pixelOf(7.0, 1.0));
    EXPECT_TRUE(cancel.text.startsWith("This object already contains one or more materials.")) << cancel.text.toStdString();
    EXPECT_EQ(namesOf(zone), QStringList{held->name().toQString()});

    ModalAnswer add(QStringLiteral("Add"));
    EXPECT_TRUE(drop(other, pixelOf(7.0, 1.0)).dropAccepted);
    // The definition held before stays first and the added one follows, unlike on the slab, where
    // the dropped one takes its place.
    EXPECT_EQ(namesOf(zone), QStringList({held->name().toQString(), other->name().toQString()}));
    EXPECT_EQ(stack->undoTip(stack->position() - 1).toQString(), "Change Object Properties");

    // Two definitions in one payload: each is checked and added in a step
    // of its own; the second is not taken in with the first and then
    // refused as already held.
    eng::PhysicalDefinition* third = definition([&](eng::PhysicalDefinition* d) {
        return d != held && d != other && !d->name().toQString().contains(QStringLiteral("Opening"));
    });
    ASSERT_NE(third, nullptr);
    // Brings the zone back to its one definition, so that both in the payload are new to it. This
    // is done directly and not by an undo, which would replace the project and leave zone pointing
    // at the old one.
    zone->removePhysicalDefinition(other);
    const int steps = stack->position();
    ModalAnswer first(QStringLiteral("Add"));
    // The payload raises one question for each definition, so there are two answers waiting; the
    // text of the second shows that the second question was really asked.
    ModalAnswer second(QStringLiteral("Add"));
    std::unique_ptr<QMimeData> both(model->mimeData({rowOf(other), rowOf(third)}));
    EXPECT_TRUE(dragTo(both.get(), pixelOf(7.0, 1.0)).dropAccepted);
    EXPECT_TRUE(second.text.startsWith("This object already contains one or more materials.")) << second.text.toStdString();
    EXPECT_EQ(namesOf(zone),
              QStringList({held->name().toQString(), other->name().toQString(), third->name().toQString()}));
    EXPECT_EQ(stack->position(), steps + 2);
}
