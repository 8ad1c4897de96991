// The snap search of the drawing viewer: candidates near the cursor and
// the marker of the chosen one.
#include "clv/viewer/BaseDesignViewer.h"

#include "clfbase/Numeric.h"
#include "clv/viewer/IntersectionPoint.h"
#include "clv/viewer/PerpendicularPoint.h"
#include "clv/viewer/SnapGrid.h"
#include "clv/viewer/SnapMarker.h"
#include "kernelObj/scene/Base.h"
#include "obj/GeometryManager.h"
#include "shape/ConstructionLine.h"
#include "shape/Line.h"
#include "shape/Point.h"
#include "shape/StraightLine.h"
#include "so/SceneRoot.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoOrthographicCamera.h>

#include <algorithm>
#include <cmath>

namespace clv {

// ---- snapping

namespace {

// The foot of p on the endless line through a and b, in x and y.
bool footOnLine(const geometry::Point& p, const geometry::Point& a, const geometry::Point& b, double& fx, double& fy,
                double& t)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    // The ends coincide in plan, as they do for a vertical line, so there is no direction to
    // project on; the outputs stay untouched.
    if (length2 == 0.0)
        return false;
    // t is the place along the line, 0 at a and 1 at b, and outside that range beyond the ends.
    // For a (0, 0), b (4, 0) and p (1, 2) it is 4 / 16 = 0.25, and the foot is (1, 0).
    t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2;
    fx = a.x() + t * dx;
    fy = a.y() + t * dy;
    return true;
}

// Where the endless lines through (a, b) and (c, d) cross; false when parallel.
bool crossing(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c, const geometry::Point& d,
              double& x, double& y, double& s)
{
    const double rx = b.x() - a.x();
    const double ry = b.y() - a.y();
    const double qx = d.x() - c.x();
    const double qy = d.y() - c.y();
    const double denominator = rx * qy - ry * qx;
    const double scale = std::hypot(rx, ry) * std::hypot(qx, qy);
    // Divided by scale, the denominator is the sine of the angle between the lines, so the limit
    // works alike for short and long ones. A scale of zero means that one line has no length in
    // plan.
    if (scale == 0.0 || std::fabs(denominator) <= 1e-12 * scale)
        return false;
    // t runs along a to b and s along c to d. With a (0, 0), b (4, 0), c (1, -1), d (1, 3) the
    // denominator is 16, both are 4 / 16 = 0.25, and the crossing is (1, 0).
    const double t = ((c.x() - a.x()) * qy - (c.y() - a.y()) * qx) / denominator;
    s = ((c.x() - a.x()) * ry - (c.y() - a.y()) * rx) / denominator;
    x = a.x() + t * rx;
    y = a.y() + t * ry;
    return true;
}

// Unlike the plan distances used for grid and lines, this one counts height: a point 4 beside and
// 3 above the position is 5 away.
double distance(const clf::Point* point, double x, double y, double z)
{
    return std::sqrt((point->x() - x) * (point->x() - x) + (point->y() - y) * (point->y() - y)
                     + (point->z() - z) * (point->z() - z));
}

// The smaller number wins, whatever the distances. Perpendicular feet fall to the default and so
// come last.
int priorityOf(int kind)
{
    switch (kind) {
    case BaseDesignViewer::PointSnap:
        return 1;
    case BaseDesignViewer::IntersectionSnap:
        return 2;
    case BaseDesignViewer::GridSnap:
        return 3;
    case BaseDesignViewer::LineSnap:
        return 4;
    default:
        return 5;
    }
}

// Compares addresses, so a line ending at a different point with the same coordinates does not
// count.
bool usesPoint(const clf::Line* line, const clf::Shape* point)
{
    for (int i = 0; i < line->numPoints(); ++i) {
        if (line->point(unsigned(i)) == point)
            return true;
    }
    return false;
}

} // namespace

// The snap reach in world units before the sensitivity is applied; it follows the zoom, so the
// reach stays similar on screen. An orthographic height of 80 gives 10, as does a perspective
// camera at z 40. Without a camera it is 0, and only exact hits remain.
double BaseDesignViewer::snapScale() const
{
    SoCamera* camera = getCamera();
    if (!camera)
        return 0.0;
    if (camera->isOfType(SoOrthographicCamera::getClassTypeId()))
        return static_cast<SoOrthographicCamera*>(camera)->height.getValue() * 0.125;
    return std::fabs(camera->position.getValue()[2]) * 0.25;
}

// Points just drawn must not attract the next one. A free polygon with more than two points leaves
// its first one available, so that the outline can be closed on it: of A, B, C only B and C are
// excluded.
QList<clf::Point*> BaseDesignViewer::snapExclusions() const
{
    if (drawKind_ == PolygonKind && polygonKind_ == FreePolygon && drawnPoints_.size() > 2)
        return drawnPoints_.mid(1);
    return drawnPoints_;
}

// Deletes the records, not the points they name. snapTarget_ refers to one of these records and
// has to be cleared with them.
void BaseDesignViewer::releaseSnapCandidates()
{
    for (SnapTarget* candidate : snapCandidates_)
        delete candidate;
    snapCandidates_.clear();
    snapTarget_ = nullptr;
}

// Candidates may still name these points, so releaseSnapCandidates has to come first, as it does
// in findSnapTarget.
void BaseDesignViewer::releaseIntersectionTargets()
{
    for (IntersectionPoint* target : intersectionTargets_)
        delete target;
    intersectionTargets_.clear();
}

// Leaves perpendicularLines_ alone; while a line is listed there, buildPerpendicularTargets makes
// no new target for it.
void BaseDesignViewer::releaseMadePerpendicularTargets()
{
    for (PerpendicularPoint* target : madePerpendicularTargets_)
        delete target;
    madePerpendicularTargets_.clear();
}

clf::Point* BaseDesignViewer::pointAt(double x, double y, double z) const
{
    // A pressed point is not its own target while it is dragged.
    const clf::Point* exclude = nullptr;
    // In draw mode nothing is excluded. Otherwise a pressed line or facet casts to null and
    // excludes nothing either.
    if (interactionMode() != drawInteractionMode)
        exclude = dynamic_cast<const clf::Point*>(pressedObject_);
    return clf::GeometryManager::instance()->findPointAt(x, y, z, exclude);
}

void BaseDesignViewer::computeIntersectionTargets(const std::vector<clf::Line*>& constructionLines,
                                                  const std::vector<clf::Line*>& lines)
{
    releaseIntersectionTargets();
    const QList<clf::Point*> exclusions = snapExclusions();
    // While a vertex is being created, crossings among construction lines are skipped, but those
    // with straight lines below are still made.
    for (std::size_t i = 0; i < constructionLines.size() && !creatingVertex_; ++i) {
        // Starting at i + 1 visits each pair once: three lines give (0, 1), (0, 2) and (1, 2).
        // Both lines count as endless, so s is not tested.
        for (std::size_t j = i + 1; j < constructionLines.size(); ++j) {
            clf::Line* first = constructionLines[i];
            clf::Line* second = constructionLines[j];
            double x = 0, y = 0, s = 0;
            if (!crossing(*first->firstPoint(), *first->lastPoint(), *second->firstPoint(), *second->lastPoint(), x,
                          y, s))
                continue;
            // A crossing already occupied by a point offers that point, instead of a second one at
            // the same place.
            if (clf::Point* existing = pointAt(x, y, 0.0)) {
                if (!exclusions.contains(existing))
                    snapCandidates_.push_back(new SnapTarget{existing, PointSnap});
                continue;
            }
            auto* target = new IntersectionPoint(x, y, 0.0);
            target->firstLine = first;
            target->secondLine = second;
            intersectionTargets_.push_back(target);
        }
    }
    for (clf::Line* construction : constructionLines) {
        for (clf::Line* line : lines) {
            double x = 0, y = 0, s = 0;
            // s runs along the line's segment.
            if (!crossing(*construction->firstPoint(), *construction->lastPoint(), *line->firstPoint(),
                          *line->lastPoint(), x, y, s))
                continue;
            // The crossing must lie strictly inside the segment: s 0.25 is kept, while 0 and 1 are
            // the line's own end points and are dropped.
            if (!clf::compareWithTolerance(s, ">", 0.0) || !clf::compareWithTolerance(s, "<", 1.0))
                continue;
            auto* target = new IntersectionPoint(x, y, 0.0);
            target->firstLine = construction;
            target->secondLine = line;
            intersectionTargets_.push_back(target);
        }
    }
}

// True means that gridSnapPoint_ holds a usable node. The point is a reused member and may have
// been moved even when the answer is false.
bool BaseDesignViewer::gridTarget(double x, double y)
{
    if (!snapGrid_->isShown())
        return false;
    double gx = 0, gy = 0;
    if (!SnapGrid::nearestNode(x, snapGrid_->xSpacing(), snapGrid_->xIntervals(), gx)
        || !SnapGrid::nearestNode(y, snapGrid_->ySpacing(), snapGrid_->yIntervals(), gy))
        return false;
    gridSnapPoint_->setCoordinates(gx, gy, 0.0);
    const double tolerance = snapScale() * snapSensitivity_;
    if (std::hypot(gx - x, gy - y) > tolerance)
        return false;
    if (clf::Point* existing = pointAt(gx, gy, 0.0)) {
        // The existing point takes the grid node's place.
        snapCandidates_.push_back(new SnapTarget{existing, PointSnap});
        // The candidate is already in the list; false keeps the caller from adding a grid
        // candidate for the same spot.
        return false;
    }
    return true;
}

// Takes the first line within reach, not the nearest, and tries straight lines before construction
// lines. The place goes to the reused lineSnapPoint_.
bool BaseDesignViewer::lineTarget(double x, double y, double z, const std::vector<clf::Line*>& lines,
                                  const std::vector<clf::Line*>& constructionLines)
{
    lineUnderCursor_ = nullptr;
    // Half the reach of the other kinds: at an orthographic height of 80 and a sensitivity of 1,
    // lines attract within 5 and points within 10.
    const double reach = snapScale() * 0.5 * snapSensitivity_;
    const geometry::Point position(x, y, z);
    for (clf::Line* line : lines) {
        double fx = 0, fy = 0, t = 0;
        if (!footOnLine(position, *line->firstPoint(), *line->lastPoint(), fx, fy, t))
            continue;
        // A straight line ends at its points, so a foot beyond them does not count even when it is
        // close to the cursor.
        if (std::hypot(fx - x, fy - y) > reach || t < 0.0 || t > 1.0)
            continue;
        // The height follows the line: with ends at z 0 and 8 and t 0.25, the point gets z 2.
        const double fz = line->firstPoint()->z() + t * (line->lastPoint()->z() - line->firstPoint()->z());
        lineSnapPoint_->setCoordinates(fx, fy, fz);
        // Set for straight lines only. For a construction line it stays null, and mouseReleased
        // then has nothing to split.
        lineUnderCursor_ = line;
        return true;
    }
    // A vertex being drawn can sit on straight lines only.
    if (drawKind_ == VertexKind && interactionMode() == drawInteractionMode)
        return false;
    for (clf::Line* line : constructionLines) {
        double fx = 0, fy = 0, t = 0;
        if (!footOnLine(position, *line->firstPoint(), *line->lastPoint(), fx, fy, t))
            continue;
        // No test of t here, because a construction line attracts along its endless course. The
        // snap point keeps the height it had before.
        if (std::hypot(fx - x, fy - y) > reach)
            continue;
        lineSnapPoint_->setCoordinates(fx, fy, lineSnapPoint_->z());
        return true;
    }
    return false;
}

// Drops a perpendicular from lastPoint_ onto each line. With lastPoint_ at (3, 4) and a line along
// the x axis, the target is (3, 0).
void BaseDesignViewer::buildPerpendicularTargets(const std::vector<clf::Line*>& lines,
                                                 const std::vector<clf::Line*>& constructionLines)
{
    auto add = [this](clf::Line* line, bool withinSegment) {
        // Each listed line keeps the one target it has. A line rejected below is not listed, so it
        // is tried again at the next search.
        if (std::find(perpendicularLines_.begin(), perpendicularLines_.end(), line) != perpendicularLines_.end())
            return;
        double fx = 0, fy = 0, t = 0;
        if (!footOnLine(lastPoint_, *line->firstPoint(), *line->lastPoint(), fx, fy, t))
            return;
        // lastPoint_ lies on the line itself, so there is no perpendicular to draw.
        if (std::hypot(fx - lastPoint_.x(), fy - lastPoint_.y()) == 0.0)
            return;
        if (withinSegment && (t < 0.0 || t > 1.0))
            return;
        madePerpendicularTargets_.push_back(new PerpendicularPoint(fx, fy, 0.0, line));
        perpendicularLines_.push_back(line);
    };
    for (clf::Line* line : constructionLines)
        add(line, false);
    for (clf::Line* line : lines)
        add(line, true);
}

// Collects the shapes around the cursor, turns them into candidates for each kind asked for, and
// leaves the best one in snapTarget_, or null. That pointer holds only until the next search. sx
// and sy steer the ray; x, y and z are what the distances are measured from.
void BaseDesignViewer::findSnapTarget(int sx, int sy, double x, double y, double z, int kinds, clf::Shape* excluded)
{
    // Must come first: the candidates of the last search name intersection points that are deleted
    // further down.
    releaseSnapCandidates();
    const double tolerance = snapScale() * snapSensitivity_;

    std::vector<clf::Point*> points;
    std::vector<clf::Line*> lines;
    std::vector<clf::Line*> constructionLines;
    const SbVec2s size = getGLSize();
    if (size[0] > 0 && size[1] > 0) {
        SoRayPickAction pick(getViewportRegion());
        pick.setNormalizedPoint(SbVec2f(float(sx) / size[0], float(size[1] - sy) / size[1]));
        // A wide net that only gathers shapes; the world tolerance decides later which of them are
        // near enough. Lines must be found from afar, since their crossings may lie closer to the
        // cursor than they do.
        pick.setRadius(100.0f);
        pick.setPickAll(true);
        pick.apply(getSceneManager()->getSceneGraph());
        const SoPickedPointList& picked = pick.getPickedPointList();
        for (int i = 0; i < picked.getLength(); ++i) {
            const SoPath* path = picked[i]->getPath();
            so::Base* scene = nullptr;
            for (int n = path->getLength() - 1; n >= 0 && !scene; --n)
                scene = so::SceneRoot::sceneObjectOf(path->getNode(n));
            auto* shape = scene ? dynamic_cast<clf::Shape*>(scene->object()) : nullptr;
            if (!shape)
                continue;
            if (shape->isPoint()) {
                auto* point = dynamic_cast<clf::Point*>(shape);
                if (point && shape != excluded && std::find(points.begin(), points.end(), point) == points.end())
                    points.push_back(point);
                continue;
            }
            auto* line = dynamic_cast<clf::Line*>(shape);
            const bool construction = dynamic_cast<clf::ConstructionLine*>(shape) != nullptr;
            // The geometry below knows a line only by its first and last points, so other kinds of
            // line are left out.
            if (!line || (!construction && !dynamic_cast<clf::StraightLine*>(shape)))
                continue;
            // A line that uses the dragged point moves along with it and cannot serve as a fixed
            // target.
            if (excluded && usesPoint(line, excluded))
                continue;
            std::vector<clf::Line*>& list = construction ? constructionLines : lines;
            if (std::find(list.begin(), list.end(), line) == list.end())
                list.push_back(line);
        }
    }
    // The first drawn point is added even when the pick missed it, so that an outline can be
    // closed on it; the tolerance still applies.
    if (drawnPoints_.size() > 2 && std::find(points.begin(), points.end(), drawnPoints_.first()) == points.end())
        points.push_back(drawnPoints_.first());

    if (kinds & PointSnap) {
        for (clf::Point* point : points) {
            if (distance(point, x, y, z) <= tolerance)
                snapCandidates_.push_back(new SnapTarget{point, PointSnap});
        }
    }
    if (kinds & IntersectionSnap) {
        // Has to run before the loop, as it rebuilds the list. It may also add point candidates of
        // its own for occupied crossings.
        computeIntersectionTargets(constructionLines, lines);
        for (IntersectionPoint* target : intersectionTargets_) {
            if (distance(target, x, y, z) <= tolerance)
                snapCandidates_.push_back(new SnapTarget{target, IntersectionSnap});
        }
    }
    // The kind is tested first because gridTarget moves the shared point and may add a candidate
    // itself.
    if ((kinds & GridSnap) && gridTarget(x, y))
        snapCandidates_.push_back(new SnapTarget{gridSnapPoint_, GridSnap});
    if ((kinds & LineSnap) && lineTarget(x, y, z, lines, constructionLines))
        snapCandidates_.push_back(new SnapTarget{lineSnapPoint_, LineSnap});
    // Needs an earlier drawn point to start the perpendicular from, and a mode other than
    // selecting.
    if ((kinds & PerpendicularSnap) && !drawnPoints_.isEmpty() && interactionMode() != 0) {
        buildPerpendicularTargets(lines, constructionLines);
        for (PerpendicularPoint* target : madePerpendicularTargets_) {
            if (distance(target, x, y, z) <= tolerance)
                snapCandidates_.push_back(new SnapTarget{target, PerpendicularSnap});
        }
    }

    // Applied here once for all kinds, since the candidates come from several places.
    const QList<clf::Point*> exclusions = snapExclusions();
    for (SnapTarget* candidate : snapCandidates_) {
        if (exclusions.contains(candidate->object))
            continue;
        if (!snapTarget_) {
            snapTarget_ = candidate;
            continue;
        }
        const int priority = priorityOf(candidate->kind);
        const int current = priorityOf(snapTarget_->kind);
        if (priority < current
            || (priority == current
                && distance(candidate->object, x, y, z) < distance(snapTarget_->object, x, y, z)))
            snapTarget_ = candidate;
    }
}

void BaseDesignViewer::showSnapMarker(const SnapTarget& target)
{
    // Hiding first keeps at most one marker visible, and none when the method leaves early below.
    hideSnapMarker();
    // The number is a position in snapMarkers_, so these cases must match the order in which that
    // array is filled.
    int index = -1;
    switch (target.kind) {
    case PointSnap:
        index = 0;
        break;
    case PerpendicularSnap:
        index = 1;
        break;
    case LineSnap:
        index = 2;
        break;
    case GridSnap:
        index = 3;
        break;
    case IntersectionSnap:
        index = 4;
        break;
    default:
        return;
    }
    SoCamera* camera = getCamera();
    if (!camera || !target.object)
        return;
    SbVec3f screen;
    camera->getViewVolume(getGLAspectRatio())
        .projectToScreen(SbVec3f(float(target.object->x()), float(target.object->y()), float(target.object->z())),
                         screen);
    SnapMarker* marker = snapMarkers_[index];
    // The projection answers 0 to 1 across the view, while the marker is placed from -1 to 1
    // around the centre: 0.5 becomes 0 and 0.75 becomes 0.5.
    marker->moveTo(2 * screen[0] - 1, 2 * screen[1] - 1);
    marker->show();
    shownSnapMarker_ = marker;
}

} // namespace clv
