// Dragging selected geometry of the drawing viewer in plan.
#include "clv/viewer/BaseDesignViewer.h"

#include "clfbase/Numeric.h"
#include "eng/Zone.h"
#include "kernel/Application.h"
#include "kernel/DefaultAction.h"
#include "kernel/MoveAction.h"
#include "kernel/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/scene/Base.h"
#include "obj/GeometryManager.h"
#include "obj/GeometryValidator.h"
#include "shape/ConstructionLine.h"
#include "shape/Facet.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"
#include "so/SceneRoot.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>

#include <QMouseEvent>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace clv {

namespace {

// Moves selected geometry in plan with the mouse. A press picks an object by ray and gathers the
// points of the selected shapes, each mouse step shifts those points, and the release validates
// the result and then merges, records or reverts it. The steps share pressedObject_,
// draggedPoints_ and the reference positions set at the press, so dragging and releasing do
// nothing to the geometry unless a press has left an object behind. Picking writes its answer to
// pressedObject_ as well, which is why hovering and lookups must treat that field with care.
clf::Project* openProject()
{
    return clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
}

} // namespace

// ---- dragging

bool BaseDesignViewer::lassoIsClick()
{
    // An unset value reads as 0, and text that is no number converts to 0 too, so both count as
    // click selection.
    const QVariant type = clf::Settings::qSettings()->value(clf::Settings::key("lassoType"), 0);
    return type.toInt() == 0;
}

// Leaves its answer in pressedObject_, null when there is no project, no viewport area or no hit.
// The pixel position steers the ray, while x and y serve only to rank the points found.
void BaseDesignViewer::pickObject(int sx, int sy, double x, double y, double z)
{
    (void)z;
    pressedObject_ = nullptr;
    clf::Project* project = openProject();
    if (!project)
        return;
    std::vector<clf::Point*> points;
    std::vector<clf::Shape*> lines;
    std::vector<clf::Shape*> constructionLines;
    std::vector<clf::Shape*> facets;
    const SbVec2s size = getGLSize();
    if (size[0] <= 0 || size[1] <= 0)
        return;
    SoRayPickAction pick(getViewportRegion());
    // Normalized points run from 0 to 1 from the lower left corner, while sy counts from the top,
    // hence the flip: sy 100 in a height of 400 gives 0.75.
    pick.setNormalizedPoint(SbVec2f(float(sx) / size[0], float(size[1] - sy) / size[1]));
    pick.setRadius(10.0f);
    // Without all hits, a facet in front would hide the points and lines that are ranked above it
    // below.
    pick.setPickAll(true);
    pick.apply(getSceneManager()->getSceneGraph());
    const SoPickedPointList& picked = pick.getPickedPointList();
    for (int i = 0; i < picked.getLength(); ++i) {
        const SoPath* path = picked[i]->getPath();
        so::Base* scene = nullptr;
        // Climbs from the tail of the path towards the root, so the innermost node that belongs to
        // a scene object decides.
        for (int n = path->getLength() - 1; n >= 0 && !scene; --n)
            scene = so::SceneRoot::sceneObjectOf(path->getNode(n));
        auto* shape = scene ? dynamic_cast<clf::Shape*>(scene->object()) : nullptr;
        if (!shape)
            continue;
        // One shape can be hit more than once; the lists keep it once, in the order of the picks.
        auto addOnce = [shape](std::vector<clf::Shape*>& list) {
            if (std::find(list.begin(), list.end(), shape) == list.end())
                list.push_back(shape);
        };
        if (shape->isPoint()) {
            auto* point = dynamic_cast<clf::Point*>(shape);
            if (point && std::find(points.begin(), points.end(), point) == points.end())
                points.push_back(point);
        } else if (dynamic_cast<clf::ConstructionLine*>(shape)) {
            addOnce(constructionLines);
        } else if (dynamic_cast<clf::StraightLine*>(shape)) {
            addOnce(lines);
        } else if (shape->isFacet()) {
            addOnce(facets);
        }
    }
    if (!points.empty()) {
        // Any point beats every line and facet. Among points the plan distance decides, without z,
        // and a tie keeps the earlier one.
        clf::Point* nearest = points.front();
        for (clf::Point* point : points) {
            if (std::hypot(point->x() - x, point->y() - y) < std::hypot(nearest->x() - x, nearest->y() - y))
                nearest = point;
        }
        pressedObject_ = nearest;
        return;
    }
    // With no point hit, the first shape of the leading list wins. For a line and a facet under
    // the same pixel, a locked project answers the facet and an unlocked one the line.
    std::vector<clf::Shape*> combined;
    if (project->isLocked())
        for (auto* list : {&facets, &lines, &constructionLines})
            combined.insert(combined.end(), list->begin(), list->end());
    else
        for (auto* list : {&lines, &constructionLines, &facets})
            combined.insert(combined.end(), list->begin(), list->end());
    if (!combined.empty())
        pressedObject_ = combined.front();
}

// Borrows pickObject and then puts pressedObject_ back, so a lookup in the middle of a drag does
// not change what is being dragged.
clf::Shape* BaseDesignViewer::objectAt(const QPoint& pixel)
{
    SbVec3f at;
    if (!worldPointAt(pixel.x(), pixel.y(), at))
        return nullptr;
    // Widget positions are logical pixels but the viewport counts device pixels: at a ratio of
    // 1.5, pixel 200 becomes 300.
    const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
    clf::Shape* pressed = pressedObject_;
    pickObject(int(pixel.x() * ratio), int(pixel.y() * ratio), at[0], at[1], at[2]);
    clf::Shape* found = pressedObject_;
    pressedObject_ = pressed;
    return found;
}

// A lock refuses every shape, whatever the selection; with no project open only the selection rule
// applies.
bool BaseDesignViewer::mayDrag(clf::Shape* shape) const
{
    clf::Project* project = openProject();
    if (!shape || (project && project->isLocked()))
        return false;
    return !dragSelectedOnly_ || shape->isSelected();
}

// Starts from the selection, not from pressedObject_. Each point is kept once because
// translateDragged moves every entry: a corner shared by two selected facets would otherwise
// travel twice as far as the cursor.
void BaseDesignViewer::collectDraggedPoints()
{
    draggedPoints_.clear();
    auto add = [this](clf::Point* point) {
        if (point && std::find(draggedPoints_.begin(), draggedPoints_.end(), point) == draggedPoints_.end())
            draggedPoints_.push_back(point);
    };
    for (clf::Shape* shape : selectedShapes()) {
        if (shape->isPoint()) {
            add(dynamic_cast<clf::Point*>(shape));
        } else if (shape->isLine()) {
            // The static casts here rest on isLine() and isFacet() answering true only for shapes
            // of those classes.
            auto* line = static_cast<clf::Line*>(shape);
            add(line->firstPoint());
            add(line->lastPoint());
        } else if (shape->isFacet()) {
            for (clf::Point* vertex : static_cast<clf::Facet*>(shape)->points())
                add(vertex);
        }
    }
}

void BaseDesignViewer::startDrag(QMouseEvent* event)
{
    // Comes before the pick and the collection, so that the pointers taken below are not to
    // geometry this call removes.
    clf::GeometryManager::instance()->deletePending();
    SbVec3f at;
    if (!worldPointAt(event->pos().x(), event->pos().y(), at))
        return;
    const geometry::Point position(at[0], at[1], at[2]);
    lastPoint_ = dragStart_ = orthoAnchor_ = dragPoint_ = position;
    const qreal ratio = getGLWidget() ? getGLWidget()->devicePixelRatioF() : 1.0;
    pickObject(int(event->pos().x() * ratio), int(event->pos().y() * ratio), at[0], at[1], at[2]);
    if (!pressedObject_)
        return;
    // Clearing the object turns the coming mouse steps and the drag part of the release into
    // no-ops.
    if (!mayDrag(pressedObject_)) {
        pressedObject_ = nullptr;
        return;
    }
    collectDraggedPoints();
    dragStarted();
    if (auto* point = dynamic_cast<clf::Point*>(pressedObject_)) {
        // The pick radius lets a press land beside the point. Measuring from the point itself
        // brings it under the cursor: pressed at x 5.1 with the point at 5, a move to 5.3 gives a
        // step of 0.3, not 0.2.
        const geometry::Point exact(point->x(), point->y(), point->z());
        lastPoint_ = dragStart_ = orthoAnchor_ = dragPoint_ = exact;
    }
}

// Heights never change in a drag. The raw pointers in draggedPoints_ must stay valid from the
// press to the release.
void BaseDesignViewer::translateDragged(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return;
    for (clf::Point* point : draggedPoints_)
        point->translate(geometry::Vector(dx, dy, 0.0));
}

void BaseDesignViewer::dragObject(int sx, int sy, double x, double y, double z)
{
    if (!pressedObject_)
        return;
    clf::Project* project = openProject();
    // A true answer ends this step before anything has moved.
    if (project && project->isLocked() && project->askToUnlock())
        return;
    double dx = 0.0;
    double dy = 0.0;
    // The ortho constraint changes x, y and z, but the snap search has to look around the real
    // cursor.
    const double rawX = x;
    const double rawY = y;
    const double rawZ = z;
    if (orthoEnabled_) {
        orthoConstrain(x, y, z);
        dx = x - dragPoint_.x();
        dy = y - dragPoint_.y();
        dragPoint_.setCoordinates(x, y, z);
        lastPoint_.setCoordinates(x, y, z);
    }
    bool targeted = false;
    if (snapEnabled_) {
        hideSnapMarker();
        // Only a pressed point can snap; pressed lines and facets just follow the cursor.
        if (auto* pressed = dynamic_cast<clf::Point*>(pressedObject_)) {
            // Perpendicular snapping is masked out. The pressed object is passed as excluded, so
            // neither it nor a line using it becomes its own target.
            findSnapTarget(sx, sy, rawX, rawY, rawZ, snapTypes_ & (PointSnap | LineSnap | GridSnap | IntersectionSnap),
                           pressedObject_);
            if (snapTarget_) {
                showSnapMarker(*snapTarget_);
                // Measured from where the point stands, not from the last cursor position, so it
                // lands exactly on the target and replaces the ortho step: from (2, 3) to a target
                // at (2.5, 3) the step is (0.5, 0).
                dx = snapTarget_->object->x() - pressed->x();
                dy = snapTarget_->object->y() - pressed->y();
                const geometry::Point target(snapTarget_->object->x(), snapTarget_->object->y(),
                                             snapTarget_->object->z());
                dragPoint_ = lastPoint_ = target;
                targeted = true;
            }
        }
    }
    // Free movement takes the difference to the previous cursor position; under ortho the step was
    // already set above.
    if (!orthoEnabled_ && !targeted) {
        dx = x - lastPoint_.x();
        dy = y - lastPoint_.y();
        lastPoint_.setCoordinates(x, y, z);
        dragPoint_.setCoordinates(x, y, z);
    }
    translateDragged(dx, dy);
    // Tells mouseReleased to keep the coming release from the base viewer.
    releaseHandled_ = true;
}

// Answers only when a point is pressed and a single point is dragged. Otherwise position stays as
// it was, so callers fill in their fallback first.
bool BaseDesignViewer::pressedPointPosition(geometry::Point& position) const
{
    auto* point = dynamic_cast<clf::Point*>(pressedObject_);
    if (!point || draggedPoints_.size() != 1)
        return false;
    position.setCoordinates(point->x(), point->y(), point->z());
    return true;
}

// Undoes the whole drag in one step: started at (1, 1) and now at (4, 3), the points move by (-3,
// -2). It needs pressedObject_ still set.
void BaseDesignViewer::restoreDragged()
{
    geometry::Point current = orthoEnabled_ ? dragPoint_ : lastPoint_;
    pressedPointPosition(current);
    translateDragged(dragStart_.x() - current.x(), dragStart_.y() - current.y());
}

void BaseDesignViewer::recordMove()
{
    geometry::Point current = lastPoint_;
    pressedPointPosition(current);
    const geometry::Vector moved(current.x() - dragStart_.x(), current.y() - dragStart_.y(), 0.0);
    // A press without real movement, or a drag back to its start, leaves no record.
    if (clf::equalWithinTolerance(moved.x(), 0.0) && clf::equalWithinTolerance(moved.y(), 0.0))
        return;
    QList<clf::Shape*> shapes;
    for (clf::Point* point : draggedPoints_)
        shapes << point;
    new clf::MoveAction(shapes, moved);
}

void BaseDesignViewer::mouseReleased(QMouseEvent* event)
{
    eng::Zone::clearCache();
    if (locked_)
        return BaseViewer::processEvent(event);
    // Only the marker goes here; snapTarget_ is still needed for the merge below.
    if (snapEnabled_ && snapTarget_)
        hideSnapMarker();
    SbVec3f at;
    if (!worldPointAt(event->pos().x(), event->pos().y(), at))
        return BaseViewer::processEvent(event);
    if (!releaseHandled_)
        BaseViewer::processEvent(event);
    // Reset ahead of the exits below, so the next plain click reaches the base viewer again.
    releaseHandled_ = false;
    if (event->button() != Qt::LeftButton || interactionMode() != 0 || !lassoIsClick() || !pressedObject_)
        return;

    clf::GeometryManager* manager = clf::GeometryManager::instance();
    clf::GeometryValidator validator;
    bool changed = false;
    // Checked before any merging, while every dragged point still exists and shifting back by the
    // total step restores the drawing.
    if (!validator.checkSolids(*manager) || !manager->checkOverlapping(false, changed)) {
        restoreDragged();
        dragFinished();
        pressedObject_ = nullptr;
        clf::cancelDefaultAction(undoTransaction_);
        return;
    }
    // A defining point of a construction line is neither merged nor
    // recorded, yet the drag still ends and the point is let go.
    auto* pressed = dynamic_cast<clf::Point*>(pressedObject_);
    // Only the first observer is looked at.
    const auto* observers = pressed && pressed->hasObservers() ? pressed->observers() : nullptr;
    const bool definesConstructionLine =
        observers && observers->count() > 0 && dynamic_cast<clf::ConstructionLine*>(observers->at(0));
    if (definesConstructionLine) {
        snapTarget_ = nullptr;
        dragFinished();
        refreshScene();
        clf::cancelDefaultAction(undoTransaction_);
        pressedObject_ = nullptr;
        return;
    }
    bool merged = false;
    if (snapEnabled_ && snapTarget_ && pressed) {
        // A point target absorbs the pressed point, a line target is split at it. For grid and
        // intersection targets nothing is joined, and the point merely rests there.
        if (snapTarget_->kind == PointSnap) {
            merged = manager->mergePoints(snapTarget_->object, pressed);
            manager->deletePending();
        } else if (snapTarget_->kind == LineSnap && lineUnderCursor_) {
            if (auto* line = dynamic_cast<clf::StraightLine*>(lineUnderCursor_))
                merged = manager->splitLine(line, pressed);
        }
    }
    // Only the reference is dropped; the record belongs to snapCandidates_ and is deleted by the
    // next search.
    snapTarget_ = nullptr;
    bool resolved = false;
    manager->checkOverlapping(true, resolved);
    dragFinished();
    refreshScene();
    // A pure shift is fully described by its displacement, so a MoveAction replaces the
    // transaction. Once points were merged, a line split or overlaps resolved, a displacement no
    // longer tells the whole change, and the transaction is ended instead.
    if (!resolved && !merged) {
        clf::cancelDefaultAction(undoTransaction_);
        recordMove();
    } else {
        clf::endDefaultAction(undoTransaction_);
    }
    pressedObject_ = nullptr;
    manager->reportPropertySources();
}

// Here pressedObject_ serves as the object under the cursor, and the pick overwrites it, so a call
// during a drag would lose the dragged object. The new object is announced before the old one is
// left.
void BaseDesignViewer::updateHoverObject(int sx, int sy, double x, double y, double z, int globalX, int globalY)
{
    (void)globalX, (void)globalY;
    clf::Shape* previous = pressedObject_;
    pickObject(sx, sy, x, y, z);
    if (pressedObject_ == previous)
        return;
    if (pressedObject_)
        objectEntered(pressedObject_);
    if (previous)
        objectLeft(previous);
}

} // namespace clv
