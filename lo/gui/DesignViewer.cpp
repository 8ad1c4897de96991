/*
 * Styles the project's zones for the current view and reacts to hovering, dragging and resizing.
 * refreshScene asks the base viewer for the marker size, derives the flat and 3D heights and hands
 * all three to styleZones, which sets the look of vertices, boundaries, solids and nodes. viewAll
 * and sizeChanged lead back to refreshScene, because marker sizes belong to the view they were
 * worked out for. Dragging hides loads, supports and line decorations, and its end brings them
 * back as the form's toggles say.
 */
#include "lo/gui/DesignViewer.h"

#include "clfbase/Color.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "lo/GeometryManager.h"
#include "lo/Node.h"
#include "lo/Zone.h"
#include "lo/gui/Form.h"
#include "shape/Facet.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"
#include "shape/scene/Arrow.h"
#include "shape/scene/Facet.h"
#include "so/Line.h"
#include "so/Point.h"
#include "so/Project.h"
#include "so/SceneSettings.h"

#include <QAction>
#include <QGuiApplication>
#include <QPoint>
#include <QToolTip>
#include <QWidget>

namespace lo {

namespace {

// A boundary line in its bar style of the given size and height, or a thin
// line when asked.
void styleBoundaryLine(clf::Shape* shape, bool thin, double marker, double height)
{
    // A null shape, or one whose scene object is not a line, is left as it is.
    auto* scene = shape ? dynamic_cast<so::Line*>(shape->sceneObject()) : nullptr;
    if (!scene)
        return;
    if (thin) {
        scene->showAsLine();
        return;
    }
    scene->showAsBar();
    scene->setWidth(marker);
    scene->setThickness(height);
}

void styleAsCylinder(so::Point* scene, double marker, double height)
{
    scene->showAsCylinder();
    scene->setSize(marker);
    scene->setHeight(height);
}

} // namespace

DesignViewer::DesignViewer(QWidget* container, int viewCount, clv::Form* mainWindow, bool makesGeometryManager)
    : clv::BaseDesignViewer(container, viewCount, mainWindow)
{
    // Called for its effect alone: the first call creates the manager.
    if (makesGeometryManager)
        GeometryManager::instance();
}

// Null when the main window is of another type, so callers test the result.
Form* DesignViewer::form() const
{
    return dynamic_cast<Form*>(mainWindow());
}

void DesignViewer::refreshScene()
{
    clv::BaseDesignViewer::refreshScene();
    clf::Project* project = clf::Project::current();
    if (!project)
        return;
    float marker = 0.0f;
    float lineWidth = 0.0f;
    pointAndLineSize(marker, lineWidth);
    so::SceneSettings& scene = so::SceneSettings::instance();
    // Flat boundaries get 95 % of the default point height while vertices get all of it, so the
    // vertex cylinders stand above the bars that meet them: a default of 2 gives 1.9 for the bars.
    const double flatHeight = scene.pointDefaultHeight() * 0.95;
    // An eighth of the model's diagonal, so the 3D height grows with the model: a diagonal of 40
    // gives 5.
    const double height3d = project->boundingBoxDiagonal() * 0.125;
    so::Arrow::updateAll();
    styleZones(marker, flatHeight, height3d);
    clf::Settings* settings = clf::Settings::instance();
    // With the 3D view enabled the arrows are updated a second time, now that styleZones has
    // changed the loads, supports and heights.
    if (settings && settings->loadEnable3dView())
        so::Arrow::updateAll();
    if (Form* owner = form()) {
        owner->showProjectExtents();
        if (QGuiApplication::screens().size() > 1)
            owner->refreshToolBars();
    }
    // Font sizes are scaled to device pixels: 10 becomes 20 at a ratio of 2. Without a widget the
    // ratio is 1.
    const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
    setOverlayFontSize(float(10.0 * ratio));
    setLegendFontSize(float(10.0 * ratio));
    if (!isBorder())
        setBorder(true);
    if (Form* owner = form())
        owner->updateMainExplorers();
}

// The refresh sits between two fits because it works out the marker sizes anew from the view the
// first fit has set.
void DesignViewer::viewAll()
{
    clv::BaseDesignViewer::viewAll();
    refreshScene();
    clv::BaseDesignViewer::viewAll();
}

void DesignViewer::styleZones(double marker, double flatHeight, double height3d)
{
    clf::Project* project = clf::Project::current();
    const Container<clf::Part>* parts = project ? project->parts() : nullptr;
    if (!parts)
        return;
    clf::Settings* settings = clf::Settings::instance();
    const bool pointIsDot = so::SceneSettings::instance().pointIsDot();
    const bool lineIsDot = settings && settings->lineIsDot();
    const bool nodesShown = settings && settings->loadEnable3dView();
    const bool in3d = isIn3dMode();
    const double height = in3d ? height3d : flatHeight;
    // Points and boundaries share one height in 3D but differ in the flat view, hence the second
    // variable.
    const double pointHeight = in3d ? height3d : so::SceneSettings::instance().pointDefaultHeight();
    for (int i = 0; i < parts->count(); ++i) {
        auto* zone = dynamic_cast<Zone*>(parts->at(i));
        if (!zone)
            continue;
        // A solved (locked) project keeps the arrows it was solved with.
        if (!project->isLocked())
            zone->updateLoadDisplay();
        // Supports are updated in a locked project too, unlike the loads above.
        zone->updateSupportDisplay();
        const std::vector<clf::Shape*> shapes = zone->regionShapes();
        clf::Shape* first = shapes.empty() ? nullptr : shapes.front();
        // Only the first region shape is styled; a zone without shapes skips this chain but still
        // gets its nodes and pressure loads handled.
        if (first && zone->isVertex()) {
            if (auto* point = dynamic_cast<so::Point*>(first->sceneObject())) {
                if (!in3d && pointIsDot)
                    point->showAsDot();
                else
                    styleAsCylinder(point, marker, pointHeight);
            }
        } else if (first && zone->isBoundary()) {
            // The dot and thin line settings count in the flat view alone; in 3D both kinds are
            // drawn with body.
            styleBoundaryLine(first, !in3d && lineIsDot, marker, height);
        } else if (first && zone->is2d()) {
            // A solid's thickness is the 3D height in either mode.
            if (auto* facet = dynamic_cast<so::Facet*>(first->sceneObject()))
                facet->setThickness(height3d);
        }
        if (nodesShown && zone->nodes())
            for (int n = 0; n < zone->nodes()->count(); ++n)
                if (auto* node = dynamic_cast<so::Point*>(zone->nodes()->at(n)->sceneObject()))
                    styleAsCylinder(node, marker, pointHeight);
        zone->updatePressureLoads();
    }
}

// Gives a single shape the grey default look without a full refresh. Points and straight lines are
// handled; other shapes keep their look.
void DesignViewer::updateObjectDisplay(clf::Shape* shape)
{
    if (!shape)
        return;
    const clf::Color grey(70, 70, 70, 255);
    if (shape->isPoint()) {
        shape->setColor(grey, 1);
        if (auto* scene = dynamic_cast<so::Point*>(shape->sceneObject())) {
            scene->showAsCylinder();
            scene->update();
        }
        return;
    }
    if (dynamic_cast<clf::StraightLine*>(shape)) {
        shape->setColor(grey, 1);
        if (auto* scene = dynamic_cast<so::Line*>(shape->sceneObject())) {
            scene->showAsBar();
            // The height as the single-precision 0.1 it was stored in.
            scene->setThickness(double(0.1f));
        }
    }
}

void DesignViewer::applyDrawSettings()
{
    clv::BaseDesignViewer::applyDrawSettings();
    applyFormDrawSettings();
}

bool DesignViewer::showsDrawContextMenu(const int& kind) const
{
    return kind == LineKind || kind == ConstructionLineKind || kind == PolygonKind;
}

void DesignViewer::updateHoverObject(int sx, int sy, double x, double y, double z, int globalX, int globalY)
{
    pickObject(sx, sy, x, y, z);
    clf::Shape* hovered = pressedObject();
    auto* facet = hovered && hovered->isFacet() ? dynamic_cast<clf::Facet*>(hovered) : nullptr;
    // An empty text hides a tip shown before.
    QToolTip::showText(QPoint(globalX, globalY), facet ? facet->toolTip().toQString() : QString());
}

void DesignViewer::dragStarted()
{
    if (so::Project* scene = so::Project::current()) {
        scene->hideLoads();
        scene->hideSupports();
    }
    // The switch is static and so holds for all lines, not just the dragged one; dragFinished must
    // set it back.
    so::Line::setDecorationsEnabled(false);
}

void DesignViewer::dragFinished()
{
    // Comes before the early return, so that the decorations return even without a project or
    // form.
    so::Line::setDecorationsEnabled(true);
    so::Project* scene = so::Project::current();
    Form* owner = form();
    if (!scene || !owner)
        return;
    // Loads hidden by the drag come back only if their toggle is on; otherwise a drag would reveal
    // what the user had switched off.
    if (owner->showLoadsAct && owner->showLoadsAct->isChecked())
        scene->showLoads();
    if (owner->showSupportsAct && owner->showSupportsAct->isChecked())
        scene->showSupports();
}

void DesignViewer::sizeChanged(const SbVec2s& size)
{
    clv::BaseDesignViewer::sizeChanged(size);
    refreshScene();
}

} // namespace lo
