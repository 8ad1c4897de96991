/*
 * Extends the base viewer with drawing aids: a snap grid, one marker for each kind of snap, and
 * separate scene branches for drawing and for the model. The viewer holds its own reference on
 * each of these nodes, so they survive when the base class rebuilds the scene and can be attached
 * again. Settings are read at construction and again through applyDrawSettings(). Framing and
 * image output hide the aids for the duration of the base class call and then bring them back.
 * Deleting the selected geometry runs as one undoable action that ends with a validity check and a
 * scene refresh.
 */
#include "clv/BaseDesignViewer.h"

#include "clv/Form.h"
#include "clv/SnapGrid.h"
#include "clv/SnapMarker.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernel/Settings.h"
#include "obj/GeometryManager.h"
#include "obj/GeometryValidator.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "so/Project.h"

#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>

#include <QCoreApplication>

#include <algorithm>

namespace clv {

namespace {

clf::Project* openProject()
{
    return clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
}

// Null without an application, an open project or a scene object of the expected type; callers
// have to test the result.
so::Project* projectScene()
{
    clf::Project* project = openProject();
    return project ? dynamic_cast<so::Project*>(project->sceneObject()) : nullptr;
}

// Without an application there is nobody to show the message, and the text is dropped.
void warn(const QString& text)
{
    if (clf::Application::exists())
        clf::Application::instance()->messageBox(text, clf::Application::Warning, clf::Application::Ok);
}

// Gives the free functions and methods here one fixed translation context, which the translation
// catalogue has to use as well.
QString tr(const char* text)
{
    return QCoreApplication::translate("clv::BaseDesignViewer", text);
}

bool constructionLinesShown()
{
    clf::Settings* settings = clf::Settings::instance();
    return settings && settings->showConstructionLines();
}

} // namespace

BaseDesignViewer::BaseDesignViewer(QWidget* container, int viewCount, Form* mainWindow)
    : BaseViewer(container, viewCount, mainWindow)
{
    instance_ = this;
    drawSeparator_ = new SoSeparator;
    // Inventor nodes are reference counted. This own reference keeps the node alive while it hangs
    // under no parent; the destructor gives it back.
    drawSeparator_->ref();
    const int kinds[5] = {PointSnap, PerpendicularSnap, LineSnap, GridSnap, IntersectionSnap};
    for (int i = 0; i < 5; ++i) {
        snapMarkers_[i] = new SnapMarker(kinds[i]);
        snapMarkers_[i]->ref();
        // Needs at least four children under the scene root already. Each insertion at 4 pushes
        // the earlier markers back, so they end up in reverse order: IntersectionSnap at 4,
        // PointSnap at 8.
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

    if (clf::Settings* settings = clf::Settings::instance()) {
        snapTypes_ = settings->snapTypes();
        snapSensitivity_ = 10.0 * settings->snapSensitivity();
        SnapMarker::setSize(float(settings->snapMarkerSize()));
        snapEnabled_ = settings->snap();
    }
}

BaseDesignViewer::~BaseDesignViewer()
{
    // Each node is detached before its reference is released, since unref() may delete it and the
    // pointer could not be used afterwards.
    drawSeparator_->removeAllChildren();
    removeFromModelRoot(drawSeparator_);
    drawSeparator_->unref();
    removeFromModelRoot(modelSeparator_);
    modelSeparator_->unref();
    removeFromModelRoot(snapGridSwitch_);
    snapGridSwitch_->whichChild = SO_SWITCH_NONE;
    snapGridSwitch_->unref();
    // The grid object is not a node and is deleted explicitly, after the switch that held its root
    // node has been released.
    delete snapGrid_;
    for (SnapMarker*& marker : snapMarkers_) {
        const int index = sceneRoot()->findChild(marker);
        // findChild() answers -1 for a marker that is no longer under the root, and removing that
        // index would be invalid.
        if (index >= 0)
            sceneRoot()->removeChild(index);
        marker->unref();
        marker = nullptr;
    }
    shownSnapMarker_ = nullptr;
    // A viewer created later has put itself here, and its registration must survive the end of
    // this one.
    if (instance_ == this)
        instance_ = nullptr;
}

void BaseDesignViewer::setSnap(bool on)
{
    snapEnabled_ = on;
    // A marker still on screen belongs to the previous snap state, so it goes whether snapping is
    // switched on or off.
    hideSnapMarker();
}

void BaseDesignViewer::setSnapMarkerSize(float size)
{
    // The size is static in SnapMarker and thus shared by the markers of all viewers.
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
    // One update after all the setters, so the grid is brought up to date with the complete set of
    // values.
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
        // The project's box comes first, so that a grid with automatic extents is updated after
        // it. A grid with fixed extents is left alone.
        project->updateBoundingBox();
        if (snapGrid_->autoExtents())
            snapGrid_->update();
    }
}

void BaseDesignViewer::rebuildModelRoot()
{
    BaseViewer::rebuildModelRoot();
    // Only the model branch is emptied; the drawing branch keeps its content. The three branches
    // are then attached in the same order as in the constructor.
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
    // The grid switch is always opened again, but construction lines return only if the settings
    // show them. Otherwise a temporary hide would end by revealing lines the user had turned off.
    if (constructionLinesShown()) {
        if (so::Project* scene = projectScene())
            scene->showConstructionLines();
    }
}

void BaseDesignViewer::viewAll()
{
    if (!projectScene())
        return;
    // Hidden aids do not count while the base class frames the scene, so a wide grid cannot shrink
    // the model in the view.
    hideGridAndConstructionLines();
    BaseViewer::viewAll();
    showGridAndConstructionLines();
}

bool BaseDesignViewer::exportEps(const QString& fileName)
{
    // Only the grid is left out of the export; construction lines stay as they are. The result is
    // kept until the grid is back.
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

// Gathers facets, then lines, then points, removes those that are parts of another selected shape,
// and deletes the rest one by one. For a selected facet whose lines and points are selected too,
// only the facet remains in the list. Every path after the start of the transaction must end or
// cancel it and refresh the scene.
void BaseDesignViewer::deleteSelectedGeometry()
{
    eng::Zone::clearCache();
    clf::Project* project = openProject();
    if (project && project->isLocked())
        return;
    // Taken before the transaction starts: saving its snapshot deselects.
    const QList<clf::Shape*> selected = selectedShapes();
    clf::startDefaultAction(undoTransaction_, clf::String(tr("Delete")));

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
    // Both selections are emptied before anything is deleted, so neither keeps a pointer to a
    // shape that is about to go.
    if (clf::Selection* selection = clf::Selection::instance())
        selection->clear();
    clearSelectedShapes();
    // A point or line of a selected facet or line goes with it, not by itself.
    for (clf::Shape* part : parts)
        deletions.erase(std::remove(deletions.begin(), deletions.end(), part), deletions.end());

    // Nothing to delete, for example with an empty selection: the transaction is cancelled so that
    // no empty step is left behind.
    if (deletions.empty()) {
        clf::cancelDefaultAction(undoTransaction_);
        refreshScene();
        return;
    }
    clf::GeometryManager* manager = clf::GeometryManager::instance();
    bool removed = false;
    while (!deletions.empty()) {
        clf::Shape* shape = deletions.front();
        // The first refusal stops the loop. Shapes deleted before it stay deleted, and the removed
        // flag decides whether the transaction is ended or cancelled.
        if (!manager->deleteShape(shape)) {
            warn(tr("Could not delete ") + shape->name().toQString());
            break;
        }
        removed = true;
        deletions.erase(deletions.begin());
        // Deleting one shape can make others pending. They must leave the list before
        // deletePending() runs, or a later round would use a pointer to a shape already handled.
        for (clf::Object* pending : manager->pendingList())
            deletions.erase(std::remove(deletions.begin(), deletions.end(), pending), deletions.end());
        manager->deletePending();
    }
    if (removed) {
        clf::GeometryValidator validator;
        // Only -1 means a legal geometry; any other result undoes the whole deletion, not just the
        // last shape.
        if (validator.validate(*manager) != -1) {
            warn(tr("Could not delete object(s) as this would result in an illegal geometry."));
            clf::revertDefaultAction(undoTransaction_);
        }
        clf::endDefaultAction(undoTransaction_);
        try {
            manager->validate();
        } catch (const std::exception& exception) {
            // The transaction has already ended, so a failure here is reported and changes nothing
            // in it.
            warn(QString::fromUtf8(exception.what()));
        }
        manager->reportPropertySources();
    } else {
        clf::cancelDefaultAction(undoTransaction_);
    }
    refreshScene();
}

} // namespace clv
