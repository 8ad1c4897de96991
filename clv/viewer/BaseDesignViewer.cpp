/*
 * Adds drawing, snapping, moving and deleting of geometry to the 3D view. Mouse and key events
 * enter at processEvent; in draw mode a left press goes to the handler for the current draw kind,
 * which turns the position into a point, perhaps on a snap target, and collects points until the
 * shape is complete. Drawing and deleting run inside undoTransaction_, which is started when a
 * kind or an operation begins and is ended, cancelled or reverted when it finishes. enterKind
 * starts a kind and cancel clears what is left of it, so new drawing state must be reset there
 * too.
 */
#include "clv/viewer/BaseDesignViewer.h"

#include "clv/viewer/BaseSelection.h"
#include "clv/window/Form.h"
#include "clv/dialogs/GeometryEditor.h"
#include "clv/viewer/IntersectionPoint.h"
#include "clv/dialogs/NewPointCoordinats.h"
#include "clv/viewer/PerpendicularPoint.h"
#include "clv/viewer/LineSeparator.h"
#include "clv/viewer/RectangleSeparator.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/viewer/SnapMarker.h"
#include "eng/Project.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "clfbase/Color.h"
#include "kernel/MoveAction.h"
#include "clfbase/Exception.h"
#include "kernelObj/List.h"
#include "clfbase/Numeric.h"
#include "kernelObj/UnitTable.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "obj/GeometryManager.h"
#include "obj/GeometryValidator.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/ConstructionLine.h"
#include "shape/StraightLine.h"
#include "kernelObj/scene/Base.h"
#include "so/SceneRoot.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "so/Line.h"
#include "so/Point.h"
#include "so/Project.h"
#include "so/SceneSettings.h"
#include "resources/IconResources.h"

#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <Inventor/SbLinear.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QToolBar>

#include <cmath>
#include <cstdio>

#include <algorithm>

namespace clv {

namespace {

clf::Project* openProject()
{
    return clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
}

// The cast also gives null when the project's scene object is of another type, so callers must
// test the result even with a project open.
so::Project* projectScene()
{
    clf::Project* project = openProject();
    return project ? dynamic_cast<so::Project*>(project->sceneObject()) : nullptr;
}

void warn(const QString& text)
{
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text, clf::Application::Warning, clf::Application::Ok);
}

bool constructionLinesShown()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings && settings->showConstructionLines();
}

} // namespace

// Builds the scene parts before the actions, then takes the snap settings. The nodes are held by
// ref() because a scene graph node is freed when its count falls back to zero, which would happen
// as soon as it is taken out of its last parent.
BaseDesignViewer::BaseDesignViewer(QWidget* container, int viewCount, Form* mainWindow)
    : BaseViewer(container, viewCount, mainWindow)
{
    if (mainWindow) {
        mainWindow->setDragIndicatorVisible(true);
        mainWindow->setTrackIndicatorVisible(true);
        mainWindow->setOrthoIndicatorVisible(true);
        mainWindow->setSnapIndicatorVisible(true);
    }
    instance_ = this;
    drawSeparator_ = new SoSeparator;
    drawSeparator_->ref();
    lineSnapPoint_ = new clf::Point(0, 0, 0);
    gridSnapPoint_ = new clf::Point(0, 0, 0);
    // Inserting at index 4 puts the newest marker first: the five end up at indexes 4 to 8 in
    // reverse order of the array. The root must already hold at least four children.
    const int kinds[5] = {PointSnap, PerpendicularSnap, LineSnap, GridSnap, IntersectionSnap};
    for (int i = 0; i < 5; ++i) {
        snapMarkers_[i] = new SnapMarker(kinds[i]);
        snapMarkers_[i]->ref();
        sceneRoot()->insertChild(snapMarkers_[i], 4);
    }
    snapGrid_ = new SnapGrid;
    snapGridSwitch_ = new SoSwitch;
    snapGridSwitch_->ref();
    snapGridSwitch_->addChild(snapGrid_->rootNode());
    snapGridSwitch_->whichChild = SO_SWITCH_ALL;
    modelSeparator_ = new SoSeparator;
    modelSeparator_->ref();
    addToModelRoot(drawSeparator_);
    addToModelRoot(modelSeparator_);
    addToModelRoot(snapGridSwitch_);

    buildActions();
    if (clf::Settings* settings = clf::Settings::instance()) {
        snapTypes_ = settings->snapTypes();
        snapSensitivity_ = 10.0 * settings->snapSensitivity();
        SnapMarker::setSize(float(settings->snapMarkerSize()));
        snapEnabled_ = settings->snap();
        if (mainWindow)
            mainWindow->setSnapChecked(snapEnabled_);
    }
}

// Takes the nodes out of the model and scene roots before dropping the references taken in the
// constructor. The grid object goes after its switch has been detached. The pointers to the rubber
// nodes are only cleared, as those nodes went with the children of drawSeparator_.
BaseDesignViewer::~BaseDesignViewer()
{
    drawSeparator_->removeAllChildren();
    removeFromModelRoot(drawSeparator_);
    drawSeparator_->unref();
    removeFromModelRoot(modelSeparator_);
    modelSeparator_->unref();
    removeFromModelRoot(snapGridSwitch_);
    snapGridSwitch_->whichChild = SO_SWITCH_NONE;
    snapGridSwitch_->unref();
    delete snapGrid_;
    for (SnapMarker*& marker : snapMarkers_) {
        const int index = sceneRoot()->findChild(marker);
        if (index >= 0)
            sceneRoot()->removeChild(index);
        marker->unref();
        marker = nullptr;
    }
    shownSnapMarker_ = nullptr;
    releaseSnapCandidates();
    releaseIntersectionTargets();
    releaseMadePerpendicularTargets();
    delete lineSnapPoint_;
    delete gridSnapPoint_;
    rubberBand_ = nullptr;
    rubberRectangle_ = nullptr;
    pressedObject_ = nullptr;
    forgetPointInProgress();
    // A newer viewer may have made itself the instance since; its entry must stay.
    if (instance_ == this)
        instance_ = nullptr;
    for (QAction* action : {lineAction_, verticalAction_, horizontalAction_, customAction_, rectangleAction_,
                            polygonAction_, vertexAction_})
        delete action;
    delete drawToolBar_;
}

void BaseDesignViewer::setTrack(const bool& on)
{
    if (clf::Selection* selection = clf::Selection::instance())
        selection->setTracking(on);
}

void BaseDesignViewer::setSnap(bool on)
{
    snapEnabled_ = on;
    hideSnapMarker();
}

void BaseDesignViewer::setSnapMarkerSize(float size)
{
    SnapMarker::setSize(size);
}

void BaseDesignViewer::hideSnapMarker()
{
    if (shownSnapMarker_)
        shownSnapMarker_->hide();
    shownSnapMarker_ = nullptr;
}

void BaseDesignViewer::applyDrawSettings()
{
    clf::Settings* settings = clf::Settings::instance();
    if (!settings)
        return;
    setSnap(settings->snap());
    setSnapTypes(settings->snapTypes());
    setSnapMarkerSize(float(settings->snapMarkerSize()));
    setSnapSensitivity(settings->snapSensitivity());
    snapGrid_->setShown(settings->showGrid());
    snapGrid_->setXSpacing(settings->xSpacing());
    snapGrid_->setYSpacing(settings->ySpacing());
    snapGrid_->setXIntervals(settings->xIntervals());
    snapGrid_->setYIntervals(settings->yIntervals());
    // The flag before the extents, so that limits set while leaving the
    // automatic mode take effect now.
    snapGrid_->setAutoExtents(settings->autoCalculateExtents());
    snapGrid_->setExtents(clf::BoundingBox(settings->minExtentX(), settings->minExtentY(), 0.0,
                                           settings->maxExtentX(), settings->maxExtentY(), 0.0));
    snapGrid_->update();
}

void BaseDesignViewer::applyFormDrawSettings()
{
    if (mainWindow())
        mainWindow()->applyDrawSettings();
}

void BaseDesignViewer::refreshScene()
{
    BaseViewer::refreshScene();
    if (clf::Project* project = openProject()) {
        project->updateBoundingBox();
        if (snapGrid_->autoExtents())
            snapGrid_->update();
    }
}

void BaseDesignViewer::rebuildModelRoot()
{
    // The base class rebuilds the root, so the three nodes are added again afterwards in the order
    // of the constructor. The references held by this class keep them alive in between; the model
    // separator comes back empty.
    BaseViewer::rebuildModelRoot();
    modelSeparator_->removeAllChildren();
    addToModelRoot(drawSeparator_);
    addToModelRoot(modelSeparator_);
    addToModelRoot(snapGridSwitch_);
}

void BaseDesignViewer::hideGridAndConstructionLines()
{
    snapGridSwitch_->whichChild = SO_SWITCH_NONE;
    if (so::Project* scene = projectScene())
        scene->hideConstructionLines();
}

void BaseDesignViewer::showGridAndConstructionLines()
{
    snapGridSwitch_->whichChild = SO_SWITCH_ALL;
    // Construction lines come back only if the settings show them, so hiding and showing does not
    // turn on lines the user has switched off.
    if (constructionLinesShown()) {
        if (so::Project* scene = projectScene())
            scene->showConstructionLines();
    }
}

void BaseDesignViewer::viewAll()
{
    if (!projectScene())
        return;
    // Grid and construction lines are hidden so that they do not enlarge the area the view is
    // fitted to.
    hideGridAndConstructionLines();
    BaseViewer::viewAll();
    showGridAndConstructionLines();
}

bool BaseDesignViewer::exportEps(const QString& fileName)
{
    // Only the grid is left out of the file; construction lines keep their current state.
    snapGridSwitch_->whichChild = SO_SWITCH_NONE;
    const bool written = BaseViewer::exportEps(fileName);
    snapGridSwitch_->whichChild = SO_SWITCH_ALL;
    return written;
}

QImage BaseDesignViewer::renderImage(int width, int height, QPointF* topLeft, QPointF* bottomRight,
                                     bool withAlpha, bool useCameraOrientation, bool skip)
{
    hideGridAndConstructionLines();
    QImage image = BaseViewer::renderImage(width, height, topLeft, bottomRight, withAlpha, useCameraOrientation, skip);
    showGridAndConstructionLines();
    return image;
}

// Deletes the selected facets, lines and points as one undo step. It gathers the shapes, leaves
// out parts that go with a selected parent, deletes the rest one by one and then validates the
// whole geometry; an illegal result is reverted. With a locked project no shape is deleted.
void BaseDesignViewer::deleteSelectedGeometry()
{
    eng::Zone::clearCache();
    clf::Project* project = openProject();
    if (project && project->isLocked())
        return;
    // Taken before the transaction starts: saving its snapshot deselects.
    const QList<clf::Shape*> selected = selectedShapes();
    clf::startDefaultAction(undoTransaction_, clf::String(tr("Delete")));

    // Facets come first, then lines, then points. For a selected four-sided facet with its four
    // edges, parts holds 4 points and 4 lines, and deletions ends up with the facet alone.
    std::vector<clf::Shape*> deletions;
    std::vector<clf::Shape*> parts;
    for (clf::Shape* shape : selected) {
        if (!shape->isFacet())
            continue;
        deletions.push_back(shape);
        auto* facet = static_cast<clf::Facet*>(shape);
        parts.insert(parts.end(), facet->points().begin(), facet->points().end());
        parts.insert(parts.end(), facet->lines().begin(), facet->lines().end());
    }
    for (clf::Shape* shape : selected) {
        if (!shape->isLine())
            continue;
        deletions.push_back(shape);
        for (int i = 0; i < shape->numPoints(); ++i)
            parts.push_back(static_cast<clf::Line*>(shape)->point(unsigned(i)));
    }
    for (clf::Shape* shape : selected) {
        if (shape->isPoint())
            deletions.push_back(shape);
    }
    // The selection is emptied before anything is deleted, so that it holds no pointer to a
    // deleted shape.
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    clearSelectedShapes();
    // A point or line of a selected facet or line goes with it, not by itself.
    for (clf::Shape* part : parts)
        deletions.erase(std::remove(deletions.begin(), deletions.end(), part), deletions.end());

    if (deletions.empty()) {
        clf::cancelDefaultAction(undoTransaction_);
        refreshScene();
        return;
    }
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    bool removed = false;
    while (!deletions.empty()) {
        clf::Shape* shape = deletions.front();
        // One failure stops the run; shapes deleted before it stay deleted and go through the
        // validation below.
        if (!manager->deleteShape(shape)) {
            warn(tr("Could not delete ") + shape->name().toQString());
            break;
        }
        removed = true;
        deletions.erase(deletions.begin());
        // Deleting one shape can put others on the manager's pending list. They must leave
        // deletions before deletePending() disposes of them, or a later round would use a dead
        // pointer.
        for (clf::Object* pending : manager->pendingList())
            deletions.erase(std::remove(deletions.begin(), deletions.end(), pending), deletions.end());
        manager->deletePending();
    }
    if (removed) {
        clf::GeometryValidator validator;
        // -1 is the validator's answer for a legal geometry; another value leads to the revert.
        if (validator.validate(*manager) != -1) {
            warn(tr("Could not delete object(s) as this would result in an illegal geometry."));
            clf::revertDefaultAction(undoTransaction_);
        }
        clf::endDefaultAction(undoTransaction_);
        try {
            manager->validate();
        } catch (const std::exception& exception) {
            warn(QString::fromUtf8(exception.what()));
        }
        manager->reportPropertySources();
    } else {
        clf::cancelDefaultAction(undoTransaction_);
    }
    refreshScene();
}

// ---- actions and draw kinds

void BaseDesignViewer::buildActions()
{
    initIconResources();
    auto make = [this](const char* text, bool checkable, const char* icon = nullptr) {
        auto* action = new QAction(tr(text), this);
        action->setCheckable(checkable);
        if (icon)
            action->setIcon(QIcon(QStringLiteral(":/draw/%1.png").arg(QLatin1String(icon))));
        return action;
    };
    drawAction_ = make("Draw", true, "draw");
    connect(drawAction_, &QAction::toggled, this, &BaseDesignViewer::drawMode);
    addToActionGroup(drawAction_);
    lineAction_ = make("Line", true, "line");
    connect(lineAction_, &QAction::toggled, this, &BaseDesignViewer::drawLineMode);
    verticalAction_ = make("Vertical", true, "vertical");
    connect(verticalAction_, &QAction::toggled, this, &BaseDesignViewer::drawVConstructionLineMode);
    horizontalAction_ = make("Horizontal", true, "horizontal");
    connect(horizontalAction_, &QAction::toggled, this, &BaseDesignViewer::drawHConstructionLineMode);
    customAction_ = make("Custom", true, "custom");
    connect(customAction_, &QAction::toggled, this, &BaseDesignViewer::drawCustomConstructionLineMode);
    clearConstructionLinesAction_ = make("Clear All Construction Lines", false);
    connect(clearConstructionLinesAction_, &QAction::triggered, this, &BaseDesignViewer::clearAllConstructionLines);
    plotContourActions_[0] = make("Plot contour 1", false);
    connect(plotContourActions_[0], &QAction::triggered, this, &BaseDesignViewer::plotContour1);
    plotContourActions_[1] = make("Plot contour 2", false);
    connect(plotContourActions_[1], &QAction::triggered, this, &BaseDesignViewer::plotContour2);
    plotContourActions_[2] = make("Plot contour 3", false);
    connect(plotContourActions_[2], &QAction::triggered, this, &BaseDesignViewer::plotContour3);
    rectangleAction_ = make("Rectangle", true, "rectangle");
    connect(rectangleAction_, &QAction::toggled, this, &BaseDesignViewer::drawRectPolygonMode);
    polygonAction_ = make("Polygon", true, "polygon");
    connect(polygonAction_, &QAction::toggled, this, &BaseDesignViewer::drawCustomPolygonMode);
    vertexAction_ = make("Vertex", true, "vertex");
    vertexAction_->setToolTip(tr("Vertex \nPress Ctrl to create multiple Vertices"));
    connect(vertexAction_, &QAction::toggled, this, &BaseDesignViewer::drawPointMode);
    addPointAction_ = make("Add Point", false, "vertex");
    connect(addPointAction_, &QAction::triggered, this, &BaseDesignViewer::addPoint);
    setAngleAction_ = make("Set Angle", false);
    connect(setAngleAction_, &QAction::triggered, this, &BaseDesignViewer::getAngle);
    // The text is empty because it depends on the line's direction; showDrawContextMenu() sets it
    // before the menu opens.
    coordinateAction_ = make("", false);
    connect(coordinateAction_, &QAction::triggered, this, &BaseDesignViewer::getHVCoordinate);
    finishAction_ = make("Finish", false);
    connect(finishAction_, &QAction::triggered, this, &BaseDesignViewer::finish);
    cancelAction_ = make("Cancel", false);
    connect(cancelAction_, &QAction::triggered, this, &BaseDesignViewer::cancel);
    exitAction_ = make("Exit", false);
    connect(exitAction_, &QAction::triggered, this, &BaseDesignViewer::exit);

    // Exclusive, yet the checked kind can be unchecked when drawing ends.
    modeGroup_ = new QActionGroup(this);
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* action : {rectangleAction_, polygonAction_, lineAction_, vertexAction_, horizontalAction_,
                            verticalAction_, customAction_})
        modeGroup_->addAction(action);

    drawToolBar_ = new QToolBar(tr("Draw"));
    drawToolBar_->addAction(rectangleAction_);
    drawToolBar_->addAction(polygonAction_);
    drawToolBar_->addSeparator();
    drawToolBar_->addAction(lineAction_);
    drawToolBar_->addSeparator();
    drawToolBar_->addAction(vertexAction_);
    drawToolBar_->addSeparator();
    drawToolBar_->addAction(horizontalAction_);
    drawToolBar_->addAction(verticalAction_);
    drawToolBar_->addAction(customAction_);

    drawMenu_ = new QMenu(tr("Draw"), getWidget());
    constructionLineMenu_ = drawMenu_->addMenu(tr("Construction Line"));
    constructionLineMenu_->addAction(verticalAction_);
    constructionLineMenu_->addAction(horizontalAction_);
    constructionLineMenu_->addAction(customAction_);
    constructionLineMenu_->addSeparator();
    constructionLineMenu_->addAction(clearConstructionLinesAction_);
    drawMenu_->addSeparator();
    solidMenu_ = drawMenu_->addMenu(tr("Solid"));
    solidMenu_->addAction(rectangleAction_);
    solidMenu_->addAction(polygonAction_);
    drawMenu_->addAction(lineAction_);
    drawMenu_->addAction(vertexAction_);

    // Holds the entries shared by the draw kinds; showDrawContextMenu() puts others in for one
    // showing and takes them out again.
    contextMenu_ = new QMenu(tr("Draw Context Menu"), getWidget());
    contextMenu_->addAction(addPointAction_);
    contextMenu_->addAction(cancelAction_);
    contextMenu_->addSeparator();
    contextMenu_->addAction(exitAction_);
}

bool BaseDesignViewer::hasProject()
{
    return openProject() != nullptr;
}

bool BaseDesignViewer::isBusy() const
{
    return !selectedShapes().isEmpty() || interactionMode() == drawInteractionMode || pressedObject_ != nullptr;
}

void BaseDesignViewer::setInteractionMode(int mode)
{
    // A target found in the old mode must not be used by the first click in the new one.
    snapTarget_ = nullptr;
    BaseViewer::setInteractionMode(mode);
}

// Draw mode and the kind actions switch each other on. Turning on draw mode checks the last kind,
// or the polygon the first time, whose handler calls enterKind(); a kind chosen directly checks
// the draw action instead. Turning it off unchecks the kind, which runs that kind's handler with
// false.
void BaseDesignViewer::drawMode(bool on)
{
    if (on) {
        clf::GeometryManager::instance()->deletePending();
        if (!currentModeAction_)
            polygonAction_->setChecked(true);
        else if (!currentModeAction_->isChecked())
            currentModeAction_->setChecked(true);
        emit drawModeActivated();
        if (mainWindow())
            mainWindow()->showMessage(tr("Press ESC to exit draw mode and return to select mode."), 0);
        return;
    }
    if (currentModeAction_)
        currentModeAction_->setChecked(false);
    hideSnapMarker();
    emit drawModeDeactivated();
    if (mainWindow())
        mainWindow()->showMessage(QString(), 0);
}

// Common start of the draw kinds. cancel() comes first: it drops the transaction still open and
// cleans up by drawKind_, which must therefore still hold the old kind. currentModeAction_ is set
// before the draw action is checked, so that drawMode() picks up the new kind and not the previous
// one or the polygon. A null transaction means that the kind opens its own when the user clicks.
void BaseDesignViewer::enterKind(QAction* action, const char* transaction, int kind, bool clearsRubberBand)
{
    cancel();
    if (transaction)
        clf::startDefaultAction(undoTransaction_, clf::String(tr(transaction)));
    currentModeAction_ = action;
    if (!drawAction_->isChecked())
        drawAction_->setChecked(true);
    if (clearsRubberBand)
        clearDrawSeparator();
    setInteractionMode(drawInteractionMode);
    drawKind_ = kind;
    resetCursor();
}

void BaseDesignViewer::drawPointMode(bool on)
{
    if (!on) {
        if (GeometryEditor* editor = geometryEditor())
            editor->setMode(GeometryEditor::ObjectMode);
        forgetPointInProgress();
        return;
    }
    enterKind(vertexAction_, "Draw Point", VertexKind, false);
    forgetPointInProgress();
    // Holds the place until a click is handled; createPoint() then forgets it. It is not added to
    // the model here, and forgetPointInProgress() deletes it if nothing has taken it over.
    placeholderPoint_ = new clf::Point(0, 0, 0);
    setPointInProgress(placeholderPoint_);
}

void BaseDesignViewer::setPointInProgress(clf::Point* point)
{
    pointInProgress_ = point;
    // The key is taken while the point is known to be alive, so that pointInProgress() can later
    // check it without touching the point.
    pointInProgressKey_ = point ? point->key() : 0;
}

// Gives the point only if the object list still has it under its stored key. The stored pointer is
// compared but not followed, since the point may have been deleted in the meantime. The
// placeholder is returned unchecked because this class manages it.
clf::Point* BaseDesignViewer::pointInProgress() const
{
    if (!pointInProgress_ || pointInProgress_ == placeholderPoint_)
        return pointInProgress_;
    // Objects made without an application carry no key to check.
    if (pointInProgressKey_ > 0 && clf::List::instance().find(pointInProgressKey_) != pointInProgress_)
        return nullptr;
    return pointInProgress_;
}

void BaseDesignViewer::forgetPointInProgress()
{
    // Deleted only while nothing has adopted it: a parent or an observer means that something else
    // uses the point, and then just the pointer is dropped. The editor and the selected shapes let
    // go of it first, or they would keep a dead pointer.
    if (placeholderPoint_ && !placeholderPoint_->parent() && !placeholderPoint_->hasObservers()) {
        if (GeometryEditor* editor = geometryEditor(); editor && editor->editedObject() == placeholderPoint_)
            editor->clear();
        removeSelectedShape(placeholderPoint_);
        placeholderPoint_->deleteObject();
    }
    placeholderPoint_ = nullptr;
    setPointInProgress(nullptr);
}

void BaseDesignViewer::showPointInProgress(clf::Point* point)
{
    if (GeometryEditor* editor = geometryEditor())
        editor->showShape(point);
    if (clf::Selection* selection = clf::Selection::instance()) {
        selection->clear();
        selection->hasChanged();
    }
    point->select();
}

void BaseDesignViewer::commitDrawnObject()
{
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    clf::Point* point = pointInProgress();
    // A single point is added only when no polygon is being drawn and the point has no parent yet;
    // with a parent it is already in use.
    if (!polygonInProgress_ && point && !point->parent()) {
        updateObjectDisplay(point);
        manager->addPoint(point);
        // The placeholder now belongs to the model; without this, forgetPointInProgress() would
        // still treat it as its own.
        if (point == placeholderPoint_)
            placeholderPoint_ = nullptr;
        setPointInProgress(nullptr);
        showPointInProgress(point);
    }
    if (polygonInProgress_ && !polygonInProgress_->parent()) {
        clf::Polygon* polygon = polygonInProgress_;
        // Cleared before the calls that can throw, so that a later cancel() does not delete a
        // polygon the manager may have taken over.
        polygonInProgress_ = nullptr;
        try {
            if (polygon->numPoints() > 2)
                polygon->close();
            manager->addPolygon(polygon);
            for (int i = 0; i < polygon->numPoints(); ++i) {
                clf::Point* vertex = polygon->point(i);
                updateObjectDisplay(vertex);
                manager->addPoint(vertex);
                if (clf::Line* edge = i < polygon->numLines() ? polygon->line(i) : nullptr) {
                    updateObjectDisplay(edge);
                    manager->addLine(edge);
                }
            }
            bool changed = false;
            // The check decides for the polygon, its points and its lines together: they become
            // one undo step or are cancelled as a whole.
            if (manager->checkPolygon(polygon, changed))
                clf::endDefaultAction(undoTransaction_);
            else
                clf::cancelDefaultAction(undoTransaction_);
        } catch (const clf::Exception& exception) {
            endPolygonAfter(exception, false);
        }
    }
    drawnPoints_.clear();
    clearDrawSeparator();
    setInteractionMode(0);
    refreshScene();
}

void BaseDesignViewer::plotContour(int kind)
{
    if (auto* project = dynamic_cast<eng::Project*>(openProject()))
        project->processNodes(kind);
}

void BaseDesignViewer::plotContour1()
{
    plotContour(1);
}

void BaseDesignViewer::plotContour2()
{
    plotContour(2);
}

void BaseDesignViewer::plotContour3()
{
    plotContour(3);
}

void BaseDesignViewer::drawLineMode(bool on)
{
    if (on)
        enterKind(lineAction_, "Draw Line", LineKind, false);
}

GeometryEditor* BaseDesignViewer::geometryEditor() const
{
    return mainWindow() ? mainWindow()->geometryEditor() : nullptr;
}

// The polygon collects its vertices outside the model; createPolygonFromPoints() or
// commitDrawnObject() adds it. The editor shows it from the start and is refreshed as vertices
// come in.
void BaseDesignViewer::startPolygonInProgress(int shapeKind, int editorDrawKind)
{
    polygonInProgress_ = new clf::Polygon;
    if (GeometryEditor* editor = geometryEditor()) {
        editor->setMode(GeometryEditor::DrawingMode);
        editor->setDrawKind(shapeKind);
        editor->setDrawRowCount(editorDrawKind);
        editor->showShape(polygonInProgress_);
    }
}

void BaseDesignViewer::stopPolygonInProgress()
{
    if (GeometryEditor* editor = geometryEditor())
        editor->setMode(GeometryEditor::ObjectMode);
    polygonInProgress_ = nullptr;
}

void BaseDesignViewer::drawRectPolygonMode(bool on)
{
    if (!on) {
        stopPolygonInProgress();
        return;
    }
    enterKind(rectangleAction_, "Draw Rectangle", PolygonKind, true);
    polygonKind_ = Rectangle;
    startPolygonInProgress(2, 2);
}

void BaseDesignViewer::drawCustomPolygonMode(bool on)
{
    if (!on) {
        // cancel() must run first: it deletes the unfinished polygon through the pointer that
        // stopPolygonInProgress() then clears.
        cancel();
        stopPolygonInProgress();
        return;
    }
    enterKind(polygonAction_, "Draw Polygon", PolygonKind, true);
    polygonKind_ = FreePolygon;
    startPolygonInProgress(4, 0);
}

void BaseDesignViewer::drawVConstructionLineMode(bool on)
{
    if (!on)
        return;
    // No transaction is opened here; drawAxisConstructionLine() opens one per line. The band is
    // infinite and follows the cursor before any click, as one position is enough to fix the line.
    enterKind(verticalAction_, nullptr, ConstructionLineKind, true);
    constructionLineKind_ = VerticalLine;
    startRubberBand(0, 0, 0, true, VerticalLine);
    if (mainWindow())
        mainWindow()->showConstructionLines();
}

void BaseDesignViewer::drawHConstructionLineMode(bool on)
{
    if (!on)
        return;
    enterKind(horizontalAction_, nullptr, ConstructionLineKind, true);
    constructionLineKind_ = HorizontalLine;
    startRubberBand(0, 0, 0, true, HorizontalLine);
    if (mainWindow())
        mainWindow()->showConstructionLines();
}

void BaseDesignViewer::drawCustomConstructionLineMode(bool on)
{
    if (!on)
        return;
    // This kind needs two points, so its band starts with the first click, not here.
    enterKind(customAction_, nullptr, ConstructionLineKind, true);
    constructionLineKind_ = CustomLine;
    if (mainWindow())
        mainWindow()->showConstructionLines();
}

void BaseDesignViewer::clearDrawSeparator()
{
    // Only the separator holds the rubber nodes, so taking them out frees them and the pointers
    // must be cleared at the same time.
    drawSeparator_->removeAllChildren();
    rubberBand_ = nullptr;
    rubberRectangle_ = nullptr;
}

void BaseDesignViewer::clearActionsSeparator()
{
    drawSeparator_->removeAllChildren();
    rubberBand_ = nullptr;
    rubberRectangle_ = nullptr;
}

void BaseDesignViewer::startRubberBand(double x, double y, double z, bool infinite, int kind)
{
    // The new band joins the children of the separator and does not replace the old one: while a
    // polygon is drawn, earlier bands stay as its drawn edges. rubberBand_ is the newest, the one
    // that follows the cursor.
    rubberBand_ = new LineSeparator(x, y, z, infinite, kind);
    drawSeparator_->addChild(rubberBand_);
}

void BaseDesignViewer::releaseDrawnPoints()
{
    for (clf::Point* point : drawnPoints_)
        releasePoint(point);
    drawnPoints_.clear();
}

void BaseDesignViewer::releasePoint(clf::Point* point)
{
    // The editor may show it as the point in progress; it must not keep it.
    if (GeometryEditor* editor = geometryEditor(); editor && editor->editedObject() == point)
        editor->clear();
    // A point that a shape still uses stays.
    point->deleteObject();
}

// Drops what the current kind has in progress: the transaction, the rubber nodes, the clicked
// points, an unfinished polygon and the lines of line mode. enterKind(), Escape and the context
// menu come through here, so it must cope with nothing being in progress. It leaves drawKind_ as
// it is.
void BaseDesignViewer::cancel()
{
    clf::cancelDefaultAction(undoTransaction_);
    clearDrawSeparator();
    releaseDrawnPoints();
    if (polygonInProgress_) {
        GeometryEditor* editor = geometryEditor();
        if (editor && editor->editedObject() == polygonInProgress_)
            editor->clearAndHide();
        if (polygonInProgress_->numPoints() > 1)
            polygonInProgress_->close();
        polygonInProgress_->deleteObject();
        polygonInProgress_ = nullptr;
        refreshScene();
    }
    hideSnapMarker();
    releaseMadePerpendicularTargets();
    perpendicularLines_.clear();
    if (interactionMode() != 0)
        setInteractionMode(0);
    if (drawKind_ == LineKind) {
        // A line a polygon uses stays.
        for (clf::Line* line : drawnLines_)
            line->deleteObject();
        drawnLines_.clear();
    }
}

void BaseDesignViewer::finish()
{
    if (drawKind_ == LineKind) {
        cancel();
        drawnLines_.clear();
        return;
    }
    // A polygon needs three corners; with fewer the call does nothing and drawing goes on.
    if (drawKind_ != PolygonKind || drawnPoints_.size() < 3)
        return;
    createPolygonFromPoints(drawnPoints_);
    drawnPoints_.clear();
    clearDrawSeparator();
    setInteractionMode(0);
    refreshScene();
}

void BaseDesignViewer::exit()
{
    contextMenu_->hide();
}

// Closes polygonInProgress_, whose vertices addPolygonVertex() has already put in, adds it to the
// model and lets the check decide between ending and cancelling the transaction. The list passed
// in is not read. Returns false when no polygon is in progress.
bool BaseDesignViewer::createPolygonFromPoints(const QList<clf::Point*>& points)
{
    (void)points;
    clf::Polygon* polygon = polygonInProgress_;
    if (!polygon)
        return false;
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    bool checked = false;
    bool passed = false;
    try {
        polygon->close();
        manager->addPolygon(polygon);
        // From here the model has the polygon; a cancel() must no longer find and delete it.
        polygonInProgress_ = nullptr;
        bool changed = false;
        passed = manager->checkPolygon(polygon, changed);
        checked = true;
        if (passed) {
            manager->validate();
            refreshScene();
            clf::endDefaultAction(undoTransaction_);
        } else {
            clf::cancelDefaultAction(undoTransaction_);
        }
    } catch (const clf::Exception& exception) {
        polygonInProgress_ = nullptr;
        endPolygonAfter(exception, true);
    }
    return checked ? passed : false;
}

// commitDrawnObject() passes redraw as false because it refreshes the scene itself at its end.
void BaseDesignViewer::endPolygonAfter(const clf::Exception& exception, bool redraw)
{
    // A small area is warned of and the polygon kept; anything else is undone.
    if (exception.code() == 1026) {
        const QString text = QString::fromUtf8(exception.message());
        warn(text.isEmpty() ? tr("Unknown exception") : text);
        if (redraw)
            refreshScene();
        clf::endDefaultAction(undoTransaction_);
        return;
    }
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(
            tr("The polygon could not be created. Apologies for the inconvenience, but please try again"),
            clf::Application::Critical, clf::Application::Ok);
    clf::revertDefaultAction(undoTransaction_);
}

void BaseDesignViewer::clearAllConstructionLines()
{
    if (clf::Project* project = openProject())
        project->clearConstructionLines();
}

// ---- events

void BaseDesignViewer::processEvent(QEvent* event)
{
    // Only these mouse and key events are held back; others, such as resizing, reach the base
    // class even without a project.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
        // Without a project the view ignores the mouse and the keys altogether.
        if (!hasProject())
            return;
        break;
    default:
        return BaseViewer::processEvent(event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePressed(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return mouseMoved(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease:
        return mouseReleased(static_cast<QMouseEvent*>(event));
    default:
        return BaseViewer::processEvent(event);
    }
}

void BaseDesignViewer::mousePressed(QMouseEvent* event)
{
    // Kept for any button: addPoint() offers the place of the right click that opened the menu as
    // the start value.
    lastPressPosition_ = event->pos();
    const bool drawing = interactionMode() == drawInteractionMode;
    switch (event->button()) {
    case Qt::LeftButton:
        if (drawing)
            return drawPress(event);
        // The base class handles the press first, since the tests below read state that a press
        // can change.
        BaseViewer::processEvent(event);
        if (interactionMode() == 0 && mouseSelectionEnabled_) {
            if (locked_ && pressedObject_)
                lockedObjectPressed(pressedObject_);
            if (lassoIsClick() && dragEnabled_)
                startDrag(event);
        }
        return;
    case Qt::RightButton:
        if (drawing)
            return showDrawContextMenu(event);
        return BaseViewer::processEvent(event);
    case Qt::MiddleButton:
        if (!drawing)
            BaseViewer::processEvent(event);
        return;
    default:
        return BaseViewer::processEvent(event);
    }
}

void BaseDesignViewer::mouseMoved(QMouseEvent* event)
{
    lastMovePosition_ = event->pos();
    if (interactionMode() == 0 && mouseSelectionEnabled_ && (event->buttons() & Qt::LeftButton)) {
        clf::Project* project = openProject();
        if (!project || project->isLocked())
            return BaseViewer::processEvent(event);
        // The undo step starts with the first move, not with the press, so a plain click leaves
        // none; later moves of the same drag find it open.
        if (!undoTransaction_)
            clf::startDefaultAction(undoTransaction_, clf::String(tr("Move")));
        BaseViewer::processEvent(event);
        SbVec3f at;
        if (lassoIsClick() && dragEnabled_ && worldPointAt(event->pos().x(), event->pos().y(), at)) {
            // Qt gives positions in logical pixels, while the object search is given device
            // pixels: at a ratio of 1.5, x = 100 becomes 150.
            const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
            dragObject(int(event->pos().x() * ratio), int(event->pos().y() * ratio), at[0], at[1], at[2]);
        }
        return;
    }
    // In a locked view a move that is no drag looks for the object under the cursor. The event
    // still goes on to the base class below.
    if (interactionMode() == 0 && locked_) {
        SbVec3f at;
        if (worldPointAt(event->pos().x(), event->pos().y(), at)) {
            const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
            updateHoverObject(int(event->pos().x() * ratio), int(event->pos().y() * ratio), at[0], at[1], at[2],
                              event->globalPos().x(), event->globalPos().y());
        }
    }
    if (interactionMode() != drawInteractionMode)
        return BaseViewer::processEvent(event);
    reportCursorPosition(event->pos());
    SbVec3f at;
    if (!worldPointAt(event->pos().x(), event->pos().y(), at))
        return BaseViewer::processEvent(event);
    double x = at[0];
    double y = at[1];
    double z = at[2];
    // Ortho needs a previous point to work from; without one the anchor may be left from an
    // earlier drawing.
    const bool ortho = orthoEnabled_ && !drawnPoints_.isEmpty();
    const bool axisLine = drawKind_ == ConstructionLineKind && constructionLineKind_ != CustomLine;
    const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
    // The rubber band follows the snap target when there is one.
    auto snapped = [&](int kinds) {
        // Horizontal and vertical construction lines follow the cursor itself, and
        // drawAxisConstructionLine() places them without snapping too.
        if (!snapEnabled_ || axisLine)
            return;
        hideSnapMarker();
        findSnapTarget(int(event->pos().x() * ratio), int(event->pos().y() * ratio), at[0], at[1], at[2], kinds,
                       nullptr);
        if (snapTarget_) {
            showSnapMarker(*snapTarget_);
            x = snapTarget_->object->x();
            y = snapTarget_->object->y();
            z = snapTarget_->object->z();
        }
    };
    // A vertex is put on an existing line, so only lines and crossings are searched.
    // drawVertexAt() uses the same mask, and the two must agree, or the marker would show a target
    // that the click does not take.
    if (drawKind_ == VertexKind)
        snapped(snapTypes_ & (LineSnap | IntersectionSnap));
    else
        snapped(snapTypes_);
    switch (drawKind_) {
    case ConstructionLineKind:
        if (constructionLineKind_ != CustomLine) {
            if (rubberBand_)
                rubberBand_->moveEnd(x, y, z);
            return;
        }
        if (ortho)
            orthoConstrain(x, y, z);
        if (rubberBand_ && !drawnPoints_.isEmpty())
            rubberBand_->moveEnd(x, y, z);
        return;
    case PolygonKind:
        if (drawnPoints_.isEmpty())
            return;
        if (ortho && polygonKind_ != Rectangle)
            orthoConstrain(x, y, z);
        // A rectangle is shown by its own node from the first corner on; the other polygons
        // stretch the newest band.
        if (polygonKind_ == Rectangle || !rubberBand_) {
            if (rubberRectangle_)
                rubberRectangle_->moveEnd(x, y, z);
        } else {
            rubberBand_->moveEnd(x, y, z);
        }
        return;
    default:
        if (ortho)
            orthoConstrain(x, y, z);
        // LinePositionKind keeps its start in linePositionStart_, not in drawnPoints_, so an empty
        // list must not stop the band there.
        if (rubberBand_ && (!drawnPoints_.isEmpty() || drawKind_ == LinePositionKind))
            rubberBand_->moveEnd(x, y, z);
        return;
    }
}

void BaseDesignViewer::keyPressed(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (interactionMode() == drawInteractionMode) {
            positionAccepted_ = false;
            return cancel();
        }
        return BaseViewer::processEvent(event);
    case Qt::Key_Delete:
        return deleteSelectedGeometry();
    case Qt::Key_Control:
        selectionNode()->policy = SoSelection::SHIFT;
        return BaseViewer::processEvent(event);
    default:
        return BaseViewer::processEvent(event);
    }
}

void BaseDesignViewer::drawPress(QMouseEvent* event)
{
    eng::Zone::clearCache();
    SbVec3f at;
    if (!worldPointAt(event->pos().x(), event->pos().y(), at))
        return BaseViewer::processEvent(event);
    const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
    const int sx = int(event->pos().x() * ratio);
    const int sy = int(event->pos().y() * ratio);
    switch (drawKind_) {
    case VertexKind:
        drawVertexAt(sx, sy, at[0], at[1], at[2], event->modifiers() & Qt::ControlModifier);
        return;
    case LineKind:
        mouseLeftPressedDrawStraightLine(sx, sy, at[0], at[1], at[2], nullptr);
        return;
    case PolygonKind:
        return addPolygonVertex(sx, sy, at[0], at[1], at[2]);
    case ConstructionLineKind:
        if (constructionLineKind_ != CustomLine)
            drawAxisConstructionLine(at[0], at[1], at[2]);
        else
            drawCustomConstructionLinePoint(at[0], at[1], at[2]);
        return;
    case PointPositionKind:
    case LinePositionKind:
        return capturePosition(at[0], at[1], at[2]);
    default:
        return;
    }
}

void BaseDesignViewer::showDrawContextMenu(QMouseEvent* event)
{
    SbVec3f at;
    if (!worldPointAt(event->pos().x(), event->pos().y(), at))
        return BaseViewer::processEvent(event);
    const bool axisLine = drawKind_ == ConstructionLineKind && constructionLineKind_ != CustomLine;
    // Entries that suit the current kind are put in before Cancel and taken out after exec()
    // returns, which it does when the menu closes. The branches before and after must match, or
    // entries would stay in or be lost from the shared menu.
    if (drawKind_ == LineKind) {
        contextMenu_->insertAction(cancelAction_, finishAction_);
    } else if (drawKind_ == ConstructionLineKind && constructionLineKind_ == CustomLine) {
        if (!drawnPoints_.isEmpty())
            contextMenu_->insertAction(cancelAction_, setAngleAction_);
    } else if (axisLine) {
        // An axis line is fixed by one coordinate, so the entry for a full point gives way to one
        // for x or y.
        contextMenu_->removeAction(addPointAction_);
        coordinateAction_->setText(constructionLineKind_ == HorizontalLine ? tr("Set y coordinate")
                                                                           : tr("Set x coordinate"));
        contextMenu_->insertAction(cancelAction_, coordinateAction_);
    } else if (drawKind_ == PolygonKind && polygonKind_ == FreePolygon && drawnPoints_.size() > 2) {
        contextMenu_->insertAction(cancelAction_, finishAction_);
    }
    lastContextMenuTexts_.clear();
    for (QAction* action : contextMenu_->actions()) {
        if (!action->isSeparator())
            lastContextMenuTexts_ << action->text();
    }
    if (showsDrawContextMenu(drawKind_))
        contextMenu_->exec(event->globalPos());
    if (drawKind_ == VertexKind) {
        contextMenu_->insertAction(cancelAction_, addPointAction_);
    } else if (drawKind_ == LineKind) {
        contextMenu_->removeAction(finishAction_);
    } else if (drawKind_ == ConstructionLineKind && constructionLineKind_ == CustomLine) {
        contextMenu_->removeAction(setAngleAction_);
    } else if (drawKind_ == ConstructionLineKind) {
        contextMenu_->removeAction(coordinateAction_);
        contextMenu_->insertAction(cancelAction_, addPointAction_);
    } else if (drawKind_ == PolygonKind && polygonKind_ == FreePolygon) {
        contextMenu_->removeAction(finishAction_);
    }
}

// ---- drawing

void BaseDesignViewer::orthoConstrain(double& x, double& y, double& z) const
{
    (void)z;
    const geometry::Vector offset(x - orthoAnchor_.x(), y - orthoAnchor_.y(), 0.0);
    if (offset.x() == 0.0 && offset.y() == 0.0)
        return;
    // The angle from the x axis is counted in eighths of a turn. Offset (3, 1) is about 18.4
    // degrees, a = 0.41, so y is set to the anchor's and the line is horizontal; offset (1, 3) is
    // about 71.6 degrees, a = 1.59, and x is set instead.
    const double a = geometry::Vector(1, 0, 0).angle(offset, geometry::Vector(0, 0, 1)) / (M_PI / 4);
    // The sector bounds within the tolerance: 45 degrees come out of acos a hair above 1.
    auto within = [a](double low, double high) {
        return clf::compareWithTolerance(a, ">=", low) && clf::compareWithTolerance(a, "<=", high);
    };
    if (within(0, 1) || within(3, 5) || within(7, 8))
        y = orthoAnchor_.y();
    else
        x = orthoAnchor_.x();
}

void BaseDesignViewer::setLocked(const bool& locked)
{
    locked_ = locked;
    if (locked) {
        // Locking puts the view into selection mode; unlocking restores the rectangle selection
        // but not the former mode.
        setInteractionModeValue(0);
        suspendRectangleSelection();
    } else {
        restoreRectangleSelection();
    }
}

void BaseDesignViewer::setOrtho(bool on)
{
    orthoEnabled_ = on;
    if (!selectedShapes().isEmpty() || interactionMode() == drawInteractionMode || pressedObject_) {
        // A move made up at the last position redraws the rubber band at once, without waiting for
        // the mouse. It carries no button, so it cannot start a drag.
        QMouseEvent move(QEvent::MouseMove, lastMovePosition_, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        mouseMoved(&move);
    }
}

// Turns a click or typed coordinates into a point. A snap target wins over the ortho constraint:
// the search uses the raw position, and a found target overwrites the constrained one. Without a
// usable target a point is made only if createFree is set; otherwise the result is null. x, y and
// z return the position finally used.
clf::Point* BaseDesignViewer::createPoint(int sx, int sy, double& x, double& y, double& z, bool snap, int kinds,
                                          bool createFree)
{
    const double rawX = x;
    const double rawY = y;
    const double rawZ = z;
    // A rectangle takes its size from its diagonal, which ortho would flatten to a line, so it is
    // left out.
    const bool rectangle = drawKind_ == PolygonKind && polygonKind_ == Rectangle;
    if (!addingByCoordinates_ && orthoEnabled_ && !rectangle && !drawnPoints_.isEmpty())
        orthoConstrain(x, y, z);
    clf::Point* point = nullptr;
    // Typed coordinates are taken literally: no ortho above and no snapping here.
    if (addingByCoordinates_)
        snapTarget_ = nullptr;
    else if (snap) {
        findSnapTarget(sx, sy, rawX, rawY, rawZ, kinds, nullptr);
        hideSnapMarker();
    }
    if (snapTarget_) {
        x = snapTarget_->object->x();
        y = snapTarget_->object->y();
        z = snapTarget_->object->z();
        point = createSnappedPoint(x, y, z, *snapTarget_);
        // A target at another height is not drawn on.
        if (std::fabs(point->z()) != 0.0) {
            // With a target at (2, 3, 5) the point is dropped, z becomes 0 and, if createFree is
            // set, a point at (2, 3, 0) is used in its place.
            z = 0.0;
            point = nullptr;
        }
        snapTarget_ = nullptr;
    }
    if (!point && createFree)
        point = clf::GeometryManager::instance()->findOrCreatePoint(x, y, z);
    // Polygon corners belong to the polygon in progress; other points are shown and selected here
    // as the point in progress. The placeholder has served its turn and is removed before the real
    // point takes over.
    if (!polygonInProgress_) {
        if (pointInProgress_ == placeholderPoint_)
            forgetPointInProgress();
        setPointInProgress(point);
        if (point)
            showPointInProgress(point);
    }
    orthoAnchor_.setCoordinates(x, y, z);
    return point;
}

// Adds one corner to the polygon in progress and completes the shape when it can: the three- and
// four-point kinds by count, a free polygon by a click on its first corner, a rectangle by its
// second corner.
void BaseDesignViewer::addPolygonVertex(int sx, int sy, double x, double y, double z)
{
    if (!polygonInProgress_)
        return;
    clf::Point* point = createPoint(sx, sy, x, y, z, snapEnabled_, snapTypes_, true);
    if (!point)
        return;
    // A click on an existing corner can give back the same point. It is not added twice, but on
    // the first corner it asks for the polygon to be closed.
    const bool isNew = !drawnPoints_.contains(point);
    if (isNew)
        polygonInProgress_->addVertex(point);
    if (GeometryEditor* editor = geometryEditor())
        editor->refresh();
    lastPoint_.setCoordinates(x, y, z);
    if (isNew)
        drawnPoints_.append(point);

    if (polygonKind_ != Rectangle) {
        startRubberBand(x, y, z, false, CustomLine);
        const bool complete = (polygonKind_ == ThreePoints && drawnPoints_.size() == 3)
                              || (polygonKind_ == FourPoints && drawnPoints_.size() == 4);
        if (complete) {
            createPolygonFromPoints(drawnPoints_);
            drawnPoints_.clear();
            clearDrawSeparator();
            setInteractionMode(0);
            refreshScene();
        } else if (!isNew && point == drawnPoints_.first()) {
            // A closing click: a polygon needs three corners before it closes.
            if (drawnPoints_.size() < 3) {
                // The band started above begins at the clicked first corner; one from the last
                // corner takes over as the moving band.
                const clf::Point* last = drawnPoints_.last();
                startRubberBand(last->x(), last->y(), last->z(), false, CustomLine);
            } else {
                finish();
            }
        }
        return;
    }

    if (drawnPoints_.size() == 1) {
        rubberRectangle_ = new RectangleSeparator(x, y, z);
        drawSeparator_->addChild(rubberRectangle_);
        return;
    }
    if (drawnPoints_.size() < 2)
        return;
    clf::Point* b = drawnPoints_[0];
    clf::Point* c = drawnPoints_[1];
    const double tolerance = clf::comparisonTolerance;
    // Corners that share an x or a y, or are the same point, span no area; the attempt is dropped
    // and cancel() leaves draw mode.
    if (b == c || std::fabs(b->x() - c->x()) <= tolerance || std::fabs(b->y() - c->y()) <= tolerance) {
        releaseDrawnPoints();
        clearDrawSeparator();
        cancel();
        return;
    }
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    // The other two corners mix the coordinates: (0, 0) and (4, 3) give d1 = (4, 0) and d2 = (0,
    // 3). In the order b, d1, c, d2 the edges run round the rectangle and do not cross.
    clf::Point* d1 = manager->findOrCreatePoint(c->x(), b->y(), 0.0);
    clf::Point* d2 = manager->findOrCreatePoint(b->x(), c->y(), 0.0);
    drawnPoints_ = {b, d1, c, d2};
    auto* rectangle = new clf::Polygon;
    for (clf::Point* corner : drawnPoints_)
        rectangle->addVertex(corner);
    // The polygon in progress holds just the two clicked corners of the diagonal; a new one with
    // four corners in order replaces it.
    polygonInProgress_->deleteObject();
    polygonInProgress_ = rectangle;
    if (GeometryEditor* editor = geometryEditor()) {
        editor->showShape(rectangle);
        editor->clear();
    }
    createPolygonFromPoints(drawnPoints_);
    drawnPoints_.clear();
    clearDrawSeparator();
    setInteractionMode(0);
}

// Places a horizontal or vertical construction line through the given position, in a transaction
// of its own. The mode stays on and a new infinite band starts, so several lines can be placed one
// after another.
void BaseDesignViewer::drawAxisConstructionLine(double x, double y, double z)
{
    clf::startDefaultAction(undoTransaction_, clf::String(tr("Draw Construction Line")));
    clearDrawSeparator();
    clf::BoundingBox box;
    if (clf::Project* project = openProject()) {
        project->updateBoundingBox();
        box = project->boundingBox();
    }
    // Without a box the line spans the cursor's neighbourhood; it fits itself to the view.
    if (box.isEmpty() || !box.isValid())
        box = clf::BoundingBox(x - 1, y - 1, z, x + 1, y + 1, z);
    const bool vertical = constructionLineKind_ == VerticalLine;
    // The line takes one coordinate from the position and spans the model in the other: a vertical
    // line at x = 3 with a box from y = 0 to 5 runs from (3, 0) to (3, 5).
    const geometry::Point a = vertical ? geometry::Point(x, box.minY(), z) : geometry::Point(box.minX(), y, z);
    const geometry::Point b = vertical ? geometry::Point(x, box.maxY(), z) : geometry::Point(box.maxX(), y, z);
    auto* line = new clf::ConstructionLine(a, b, true);
    line->sceneObject();
    startRubberBand(0, 0, 0, true, constructionLineKind_);
    clf::endDefaultAction(undoTransaction_);
}

void BaseDesignViewer::getHVCoordinate()
{
    const bool horizontal = constructionLineKind_ == HorizontalLine;
    const QString label = tr(horizontal ? "Set Y for horizontal construction line"
                                        : "Set X for vertical construction line");
    bool ok = false;
    // Typed in the current length unit, as the cursor position is shown.
    const double typed = QInputDialog::getDouble(getWidget(), tr("Set Coordinate"), label, 0, -1e30, 1e30, 5, &ok);
    if (!ok)
        return;
    const double value = clf::UnitTable::instance().toBase(typed, 0);
    // The 0 for the other coordinate matters only when there is no bounding box: y = 2 then gives
    // a line from (-1, 2) to (1, 2).
    if (horizontal)
        drawAxisConstructionLine(0, value, 0);
    else
        drawAxisConstructionLine(value, 0, 0);
}

// ---- typed values and captured positions

void BaseDesignViewer::drawCustomConstructionLinePoint(double x, double y, double z)
{
    // The first point opens the transaction; completeCustomConstructionLine() ends it, or cancel()
    // drops it.
    if (drawnPoints_.isEmpty())
        clf::startDefaultAction(undoTransaction_, clf::String(tr("Draw Construction Line")));
    // The target comes from the last mouse move, so the point goes where the marker was shown.
    // Typed coordinates ignore it.
    if (snapEnabled_ && snapTarget_ && !addingByCoordinates_) {
        x = snapTarget_->object->x();
        y = snapTarget_->object->y();
        z = snapTarget_->object->z();
    }
    // A free point: not part of the model.
    auto* point = new clf::Point(x, y, z);
    lastPoint_.setCoordinates(x, y, z);
    orthoAnchor_.setCoordinates(x, y, z);
    drawnPoints_.append(point);
    if (drawnPoints_.size() == 1) {
        startRubberBand(x, y, z, true, CustomLine);
        return;
    }
    const geometry::Point first(drawnPoints_[0]->x(), drawnPoints_[0]->y(), drawnPoints_[0]->z());
    completeCustomConstructionLine(first, geometry::Point(x, y, z));
}

// Ends custom drawing for both ways of fixing the second point, a further point and a typed angle.
// Unlike an axis line it leaves draw mode afterwards.
void BaseDesignViewer::completeCustomConstructionLine(const geometry::Point& first, const geometry::Point& second)
{
    auto* line = new clf::ConstructionLine(first, second, true);
    line->sceneObject();
    releaseMadePerpendicularTargets();
    perpendicularLines_.clear();
    // The clicked points were never in the model.
    for (clf::Point* point : drawnPoints_)
        delete point;
    drawnPoints_.clear();
    clearDrawSeparator();
    clf::endDefaultAction(undoTransaction_);
    setInteractionMode(0);
}

void BaseDesignViewer::getAngle()
{
    if (drawnPoints_.isEmpty())
        return;
    bool ok = false;
    const double degrees = QInputDialog::getDouble(getWidget(), tr("Set Angle"), tr("set the angle (in degrees)"), 0,
                                                   -360, 360, 5, &ok);
    if (!ok)
        return;
    const double angle = degrees * M_PI / 180;
    const clf::Point* start = drawnPoints_.first();
    const geometry::Point first(start->x(), start->y(), start->z());
    // The second point lies one unit away in the given direction: from (1, 1) at 30 degrees it is
    // about (1.87, 1.5).
    const geometry::Point second(start->x() + std::cos(angle), start->y() + std::sin(angle), start->z());
    completeCustomConstructionLine(first, second);
}

void BaseDesignViewer::addPoint()
{
    Ui::NewPointCoordinats::setDecimals(2);
    SbVec3f at;
    if (!worldPointAt(lastPressPosition_.x(), lastPressPosition_.y(), at))
        return;
    geometry::Point typed(at[0], at[1], at[2]);
    Ui::NewPointCoordinats dialog(clf::Application::mainWindowWidget());
    dialog.setPoint(&typed);
    dialog.exec();
    if (dialog.accepted())
        addPointAt(lastPressPosition_.x(), lastPressPosition_.y(), typed.x(), typed.y(), typed.z());
}

void BaseDesignViewer::addPointAt(int sx, int sy, double x, double y, double z)
{
    // While the flag is set, createPoint() and drawCustomConstructionLinePoint() take the
    // coordinates as typed, without ortho or snapping. It must be reset before the next click.
    addingByCoordinates_ = true;
    switch (drawKind_) {
    case ConstructionLineKind:
        if (constructionLineKind_ == CustomLine)
            drawCustomConstructionLinePoint(x, y, z);
        break;
    case PolygonKind:
        addPolygonVertex(sx, sy, x, y, z);
        break;
    default:
        break;
    }
    addingByCoordinates_ = false;
}

void BaseDesignViewer::addPointPositionMode(QAction* sender)
{
    positionAccepted_ = false;
    enterKind(sender, "Add Point Position", PointPositionKind, false);
    if (QWidget* area = getGLWidget())
        area->setCursor(Qt::CrossCursor);
}

void BaseDesignViewer::addLinePositionMode(QAction* sender)
{
    positionAccepted_ = false;
    enterKind(sender, "Add Line Position", LinePositionKind, false);
    // The first click sets the start and the second the end; capturePosition() flips the flag each
    // time.
    awaitingFirstLinePoint_ = true;
    if (QWidget* area = getGLWidget())
        area->setCursor(Qt::CrossCursor);
}

void BaseDesignViewer::capturePosition(double x, double y, double z)
{
    // The target the last move found; no new search at the press.
    geometry::Point position(x, y, z);
    if (snapTarget_)
        position.setCoordinates(snapTarget_->object->x(), snapTarget_->object->y(), snapTarget_->object->z());
    if (drawKind_ == PointPositionKind) {
        // The result is stored before cancel(), which drops the transaction and leaves the mode
        // without touching the stored position.
        pointPosition_ = position;
        positionAccepted_ = true;
        cancel();
        return;
    }
    if (awaitingFirstLinePoint_) {
        linePositionStart_ = position;
        startRubberBand(position.x(), position.y(), position.z(), false, CustomLine);
        awaitingFirstLinePoint_ = false;
        return;
    }
    clearDrawSeparator();
    linePositionEnd_ = position;
    positionAccepted_ = true;
    awaitingFirstLinePoint_ = true;
    cancel();
}

// ---- vertices and lines

clf::Point* BaseDesignViewer::createSnappedPoint(double x, double y, double z, const SnapTarget& target)
{
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    // The target of a point snap is itself the point to use; other targets only mark a place, so a
    // point is found or made there.
    clf::Point* point = target.kind == PointSnap ? target.object : manager->findOrCreatePoint(x, y, z);
    // Only a vertex splits the lines it lands on; the other kinds just use the point.
    if (drawKind_ != VertexKind)
        return point;
    bool split = false;
    bool attempted = false;
    if (target.kind == LineSnap && lineUnderCursor_) {
        attempted = true;
        if (auto* line = dynamic_cast<clf::StraightLine*>(lineUnderCursor_))
            split = manager->splitLine(line, point);
    } else if (target.kind == PerpendicularSnap) {
        attempted = true;
        auto* perpendicular = static_cast<PerpendicularPoint*>(target.object);
        if (auto* line = dynamic_cast<clf::StraightLine*>(perpendicular->line))
            split = manager->splitLine(line, point);
    } else if (target.kind == IntersectionSnap) {
        attempted = true;
        auto* crossing = static_cast<IntersectionPoint*>(target.object);
        split = true;
        // Both lines must be split for success. The call stands before && split so that the second
        // line is tried even if the first failed.
        for (clf::Line* line : {crossing->firstLine, crossing->secondLine}) {
            if (auto* straight = dynamic_cast<clf::StraightLine*>(line))
                split = manager->splitLine(straight, point) && split;
        }
    }
    // Without a successful split the transaction is cancelled, also when no split was tried.
    if (attempted && split)
        clf::endDefaultAction(undoTransaction_);
    else
        clf::cancelDefaultAction(undoTransaction_);
    return point;
}

// Puts a vertex on an existing line or crossing. createFree is false, so a click away from such a
// target makes no point. With Ctrl held a new transaction starts and the mode stays on for the
// next vertex; otherwise one click ends it.
clf::Point* BaseDesignViewer::drawVertexAt(int sx, int sy, double x, double y, double z, bool controlHeld)
{
    const int kinds = snapTypes_ & (LineSnap | IntersectionSnap);
    creatingVertex_ = true;
    clf::Point* point = createPoint(sx, sy, x, y, z, snapEnabled_, kinds, false);
    creatingVertex_ = false;
    if (point)
        refreshScene();
    if (controlHeld)
        clf::startDefaultAction(undoTransaction_, clf::String(tr("Draw Another Point")));
    else
        setInteractionMode(0);
    return point;
}

// Takes one end point of a line per click. The first click starts the band, the second makes or
// reuses the line; with chainLines_ the second point then starts the next line, and with
// splitSolids_ the two points are used to cut a polygon. Returns null after a first click, after a
// split attempt and when no line was found or made.
clf::Line* BaseDesignViewer::mouseLeftPressedDrawStraightLine(int sx, int sy, double x, double y, double z,
                                                              clf::Point** made)
{
    clf::Point* point = createPoint(sx, sy, x, y, z, snapEnabled_, snapTypes_, drawsFreeGeometry());
    if (!point)
        return nullptr;
    if (made)
        *made = point;
    lastPoint_.setCoordinates(x, y, z);
    drawnPoints_.append(point);
    releaseMadePerpendicularTargets();
    perpendicularLines_.clear();
    if (drawnPoints_.size() == 1) {
        startRubberBand(x, y, z, false, CustomLine);
        return nullptr;
    }
    clf::Line* result = nullptr;
    if (drawnPoints_.size() == 2) {
        clf::Point* first = drawnPoints_[0];
        clf::Point* second = drawnPoints_[1];
        // Two points already joined by a line give that line, so no second one is laid over it.
        // Only lines made here go into drawnLines_, where cancel() looks for lines to remove.
        result = first->sharedLine(second);
        if (!result && drawsFreeGeometry()) {
            result = clf::GeometryManager::instance()->createLine(first, second);
            drawnLines_.push_back(result);
        }
        clearDrawSeparator();
        if (chainLines_) {
            // Clicks at A, B and C give the lines AB and BC: A is dropped and B becomes the first
            // point of the next line.
            drawnPoints_.removeFirst();
            startRubberBand(second->x(), second->y(), second->z(), false, CustomLine);
        }
        refreshScene();
        if (splitSolids_) {
            QString reason;
            if (splitSolid(first, second, reason)) {
                clf::GeometryManager* manager = clf::GeometryManager::instance();
                manager->deletePending();
                try {
                    manager->validate();
                } catch (const std::exception& exception) {
                    warn(QString::fromUtf8(exception.what()));
                }
                clf::endDefaultAction(undoTransaction_);
                refreshScene();
            } else {
                if (clf::Application::exists())
                    clf::Application::instance()->messageBox(tr("Could not split") + QStringLiteral(" - ") + reason,
                                                             clf::Application::Warning, clf::Application::Ok);
                if (clf::Selection* selection = clf::Selection::instance())
                    selection->clear();
                // The list must lose the points before they are released, or a later cancel()
                // would release them again. The test below prevents the same for one point used at
                // both ends.
                drawnPoints_.removeAll(first);
                drawnPoints_.removeAll(second);
                // A point another shape uses stays.
                releasePoint(first);
                if (second != first)
                    releasePoint(second);
                clf::cancelDefaultAction(undoTransaction_);
            }
            // The split may have used up or removed the line, so it is not handed out.
            result = nullptr;
        }
    } else {
        std::printf("clf::Error: Wrong number of points for drawn line. in function "
                    "clv::BaseDesignViewer::mouseLeftPressedDrawStraightLine in line %d of file BaseDesignViewer\n",
                    __LINE__);
        std::fflush(stdout);
    }
    if (!drawsFreeGeometry()) {
        drawnPoints_.clear();
        setInteractionMode(0);
        refreshScene();
    }
    return result;
}

// Cuts one polygon along the line between two points on its boundary. It looks for the polygon,
// checks that the line crosses no edge and runs inside, and only then creates the line, so a
// refusal before that point leaves the model unchanged and just fills in reason.
bool BaseDesignViewer::splitSolid(clf::Point* first, clf::Point* second, QString& reason)
{
    const QString single = tr("lines can only be used to split single solid domains.");
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    std::vector<clf::Facet*> facets;
    manager->collectFacets(facets);
    std::vector<clf::Polygon*> candidates;
    for (clf::Facet* facet : facets) {
        auto* polygon = dynamic_cast<clf::Polygon*>(facet);
        int firstEdge = -1, secondEdge = -1;
        double t = 0.0;
        // Both ends must lie on the polygon's outline, but on different edges: a line within one
        // edge cuts nothing off.
        if (polygon && polygon->isOnBoundary(*first, firstEdge, t) && polygon->isOnBoundary(*second, secondEdge, t)
            && firstEdge != secondEdge)
            candidates.push_back(polygon);
    }
    const geometry::Point middle((first->x() + second->x()) / 2, (first->y() + second->y()) / 2,
                                 (first->z() + second->z()) / 2);
    clf::Polygon* solid = nullptr;
    if (candidates.empty()) {
        reason = single;
        return false;
    }
    if (candidates.size() > 2) {
        reason = tr("unexpected problem (try drawing the line in the opposite direction).");
        return false;
    }
    // Two polygons can share both end points, for instance on either side of a common boundary;
    // the middle of the line shows which is meant. If the first does not contain it, the second is
    // taken and tested below.
    solid = candidates.size() == 1 || candidates[0]->isInternal(middle) ? candidates[0] : candidates[1];
    for (int i = 0; i < solid->numLines(); ++i) {
        clf::Line* edge = solid->line(i);
        if (!edge || !edge->firstPoint() || !edge->lastPoint())
            continue;
        // t along the edge, s along the drawn line.
        const double ex = edge->lastPoint()->x() - edge->firstPoint()->x();
        const double ey = edge->lastPoint()->y() - edge->firstPoint()->y();
        const double lx = second->x() - first->x();
        const double ly = second->y() - first->y();
        // This is the cross product of the two directions, zero for parallel lines. The bound
        // grows with both lengths, so the test does not depend on the size of the model.
        const double denominator = ex * ly - ey * lx;
        if (std::fabs(denominator) <= 1e-12 * std::hypot(ex, ey) * std::hypot(lx, ly))
            continue;
        // For the edge (0, 0) to (4, 0) and a line from (1, -1) to (1, 1): denominator = 8, w =
        // (1, -1), t = 2 / 8 = 0.25 and s = 4 / 8 = 0.5. Both lie inside their ranges, so this
        // line crosses the edge at (1, 0).
        const double wx = first->x() - edge->firstPoint()->x();
        const double wy = first->y() - edge->firstPoint()->y();
        const double t = (wx * ly - wy * lx) / denominator;
        const double s = (wx * ey - wy * ex) / denominator;
        // s leaves out both ends, since the line starts and stops on the outline. t leaves out the
        // start of the edge but not its end, so that a corner counts once where edges follow one
        // another.
        if (clf::compareWithTolerance(t, ">", 0.0) && clf::compareWithTolerance(t, "<=", 1.0)
            && clf::compareWithTolerance(s, ">", 0.0) && clf::compareWithTolerance(s, "<", 1.0)) {
            reason = tr("the line must not intersect the edges of the geometrical object.");
            return false;
        }
    }
    // In a polygon with a notch a line can touch the outline at its ends, cross no edge and still
    // run outside; the middle point tells.
    if (!solid->isInternal(middle)) {
        reason = tr("the line must not exist outside the geometrical object.");
        return false;
    }
    clf::StraightLine* line = manager->createLine(first, second);
    bool changed = false;
    manager->mergeLinePoints(line, changed);
    // If the polygon cannot be divided, the line just made is taken out again.
    if (!manager->splitPolygonByLine(solid, static_cast<clf::Line*>(line))) {
        line->deleteObject();
        reason = single;
        return false;
    }
    return true;
}

void BaseDesignViewer::updateObjectDisplay(clf::Shape* shape)
{
    if (!shape)
        return;
    if (shape->isPoint()) {
        // A point whose first observer is a construction line keeps the look it has.
        const auto* observers = shape->hasObservers() ? shape->observers() : nullptr;
        if (observers && observers->count() > 0 && dynamic_cast<clf::ConstructionLine*>(observers->at(0)))
            return;
        auto* scene = dynamic_cast<so::Point*>(shape->sceneObject());
        if (so::SceneSettings::instance().pointIsDot()) {
            shape->setColor(clf::Color(0, 255, 0, 255), 1);
            if (scene)
                scene->showAsDot();
        } else {
            shape->setColor(clf::Color(0, 0, 0, 255), 1);
            if (scene) {
                scene->showAsSphere();
                clf::Settings* settings = clf::Settings::instance();
                scene->setSize(settings ? settings->pointSize() : 2.0);
            }
        }
        if (scene)
            scene->update();
        return;
    }
    if (dynamic_cast<clf::StraightLine*>(shape)) {
        if (auto* scene = dynamic_cast<so::Line*>(shape->sceneObject()))
            scene->showAsCylinder();
    }
}

} // namespace clv
