/*
 * Gathers the current project's visible shapes by walking its part tree, and uses those lists to
 * find points by position and align facets. New shapes are registered by restyling them in the
 * viewer, through virtual methods that a derived manager can replace. The kernel and project
 * layers come in through the callbacks set by installHooks, which ask for the instance at each
 * call. Objects awaiting deletion and the pairs of the split history are held by pointer and key,
 * and destroyed ones are dropped before either list is read.
 */
#include "obj/GeometryManager.h"

#include "clfbase/Exception.h"
#include "kernel/BusyState.h"
#include "kernel/FormInterface.h"
#include "kernel/ProjectServices.h"
#include "kernel/ViewerInterface.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/List.h"
#include "obj/GeometryValidator.h"
#include "obj/StructuralHooks.h"
#include "shape/Facet.h"
#include "shape/Part.h"
#include "shape/Point.h"
#include "shape/Polygon.h"
#include "shape/StraightLine.h"

#include <algorithm>
#include <functional>

namespace clf {

namespace {

// Set by each constructor and cleared only by the destructor of the manager it names.
GeometryManager* theInstance = nullptr;

QString nameOf(const Object* object)
{
    return object ? object->name().toQString() : QString();
}

// With no current viewer this does nothing, so shapes can be registered without a window.
void restyle(Shape* shape)
{
    if (ViewerInterface* viewer = ViewerInterface::current())
        viewer->updateObjectDisplay(shape);
}

// Appends to the list without clearing it, which lets the recursive collectors gather a whole part
// tree into one vector. Entries that are not a T, and hidden ones, are passed over; a null
// container adds nothing.
template <class T>
void collectVisible(Container<Shape>* container, std::vector<T*>& list)
{
    if (!container)
        return;
    for (int i = 0; i < container->count(); ++i)
        if (auto* shape = dynamic_cast<T*>(container->at(i)); shape && shape->isVisible())
            list.push_back(shape);
}

} // namespace

GeometryManager::GeometryManager()
{
    // The manager constructed last becomes the instance. A derived one must therefore exist before
    // the first call of instance(), or a plain GeometryManager is made and used until then.
    theInstance = this;
}

GeometryManager::~GeometryManager()
{
    for (SplitRecord* record : splitRecords_)
        delete record;
    // A newer manager may have taken over; destroying the older one must not unregister it.
    if (theInstance == this)
        theInstance = nullptr;
}

GeometryManager* GeometryManager::instance()
{
    // The constructor stores the new object in theInstance, so the result of new is not needed
    // here.
    if (!theInstance)
        new GeometryManager;
    return theInstance;
}

GeometryManager* GeometryManager::existing()
{
    return theInstance;
}

void GeometryManager::installHooks()
{
    // The callbacks capture no manager and call instance() each time they run. Installing them
    // makes no manager, and one constructed later still receives the calls.
    KernelHooks& hooks = kernelHooks();
    hooks.addPoint = [](Point* point) { instance()->addPoint(point); };
    hooks.findPointAt = [](const geometry::Point& position) {
        return instance()->findPointAt(position.x(), position.y(), position.z(), nullptr);
    };
    hooks.splitLine = [](Line* line, Point* point) {
        // A line of another kind answers false before the manager is asked.
        auto* straight = dynamic_cast<StraightLine*>(line);
        return straight && instance()->splitLine(straight, point);
    };
    ProjectServices& services = projectServices();
    services.alignAllPolygons = [] { instance()->alignAllPolygons(); };
    services.checkOverlapping = [](bool split, bool) {
        bool changed = false;
        instance()->checkOverlapping(split, changed);
    };
    // A released project takes its objects along: the manager keeps none.
    services.setNoProjectActions = [] {
        // The lists are emptied before the other no-project actions run, so none of those can meet
        // a pointer to a released object through the manager.
        instance()->forgetProjectObjects();
        setNoProjectActions();
    };
}

// ---- queries and registration

Point* GeometryManager::findOrCreatePoint(double x, double y, double z)
{
    if (Point* found = findPointAt(x, y, z, nullptr))
        return found;
    auto* point = new Point(x, y, z);
    addPoint(point);
    return point;
}

Point* GeometryManager::findPointAt(double x, double y, double z, const Point* exclude)
{
    // The list is gathered anew on each call, so the cost grows with the number of points in the
    // project, but no index has to be kept in step with moved or deleted points. Hidden points are
    // not found, and among several equal ones the first in part order wins.
    std::vector<Point*> points;
    collectPoints(points);
    const geometry::Point position(x, y, z);
    // The cast selects the comparison of geometry::Point, by position; exclude is compared by
    // address, so a point can look for another one at its own place.
    for (Point* point : points)
        if (point != exclude && static_cast<const geometry::Point&>(*point) == position)
            return point;
    return nullptr;
}

void GeometryManager::addPoint(Point* point)
{
    restyle(point);
}

StraightLine* GeometryManager::createLine(Point* a, Point* b)
{
    auto* line = new StraightLine(a, b);
    addLine(line);
    return line;
}

void GeometryManager::addLine(Line* line)
{
    restyle(line);
}

Polygon* GeometryManager::createPolygon(std::vector<Point*> points)
{
    auto* polygon = new Polygon;
    for (Point* point : points)
        polygon->addVertex(point);
    // Closed before registration, because addPolygon passes on just the edges the polygon has at
    // that moment.
    polygon->close();
    addPolygon(polygon);
    return polygon;
}

void GeometryManager::addPolygon(Polygon* polygon)
{
    if (!polygon)
        return;
    for (Line* edge : polygon->lines())
        addLine(edge);
}

bool GeometryManager::alignAllPolygons()
{
    std::vector<Facet*> facets;
    collectFacets(facets);
    bool aligned = true;
    // The call stands left of the && so that each facet is aligned even after one has failed; the
    // other way round, the first failure would skip the rest.
    for (Facet* facet : facets)
        aligned = facet->alignPointsWithLines() && aligned;
    return aligned;
}

// Returns a copy, so callers can change the shape's observers while they go through the result.
std::vector<Line*> GeometryManager::connectedShapes(Shape* shape)
{
    std::vector<Line*> lines;
    if (!shape || !shape->observers())
        return lines;
    const BaseContainer<Shape>* observers = shape->observers();
    for (int i = 0; i < observers->count(); ++i)
        if (auto* line = dynamic_cast<Line*>(observers->at(i)))
            lines.push_back(line);
    return lines;
}

// Finds the line pairs that would join the same two points once a and b become one. With lines A-C
// and B-C, merging A and B makes both run to C, so A-C goes into fromA and B-C into fromB. The two
// vectors grow together: entries with the same index belong to one pair, the form in which
// replacePoint takes its redundant and survivors lists.
void GeometryManager::findDuplicateLines(Point* a, Point* b, std::vector<Line*>& fromA, std::vector<Line*>& fromB)
{
    StraightLine* joining = a ? a->sharedLine(b) : nullptr;
    for (Line* p : connectedShapes(a)) {
        for (Line* q : connectedShapes(b)) {
            // The line between a and b observes both points and has no partner: it collapses in
            // the merge instead of doubling another line.
            if (p == q || p == joining || q == joining)
                continue;
            Point* p0 = p->firstPoint();
            Point* p1 = p->lastPoint();
            Point* q0 = q->firstPoint();
            Point* q1 = q->lastPoint();
            if (p0 == q0 || p1 == q1 || p0 == q1 || p1 == q0) {
                fromA.push_back(p);
                fromB.push_back(q);
            }
        }
    }
}

// Moves the observers of oldPoint over to newPoint in two steps: first lines and facets take the
// new point, then facets that use a redundant line are switched to its survivor. Does nothing when
// oldPoint is null or has no observer list. Facets are changed in the first step only if a
// sharedLine is given.
void GeometryManager::replacePoint(Point* oldPoint, Point* newPoint, StraightLine* sharedLine,
                                   const std::vector<Line*>& redundant, const std::vector<Line*>& survivors)
{
    if (!oldPoint || !oldPoint->observers())
        return;
    // Works on a snapshot, since replacing the point in an observer can change the very list being
    // walked.
    std::vector<Shape*> observers;
    for (int i = 0; i < oldPoint->observers()->count(); ++i)
        observers.push_back(oldPoint->observers()->at(i));
    for (Shape* observer : observers) {
        if (auto* line = dynamic_cast<StraightLine*>(observer)) {
            // The shared line and the redundant lines keep the old point; moving them would give a
            // line with equal ends or a second line between the same points.
            if (line == sharedLine || std::find(redundant.begin(), redundant.end(), line) != redundant.end())
                continue;
            line->replacePoint(oldPoint, newPoint);
            line->update();
        } else if (auto* facet = dynamic_cast<Facet*>(observer); facet && sharedLine) {
            // A facet that has the shared line as an edge holds both points, so the old one is
            // removed: a facet A, B, C, D with shared line A-B and old point A becomes B, C, D. A
            // facet that does not use the line, or a line without observers, leads to a plain
            // exchange of the point.
            const BaseContainer<Shape>* users = sharedLine->observers();
            if (!users || users->indexOf(facet) < 0)
                facet->replacePoint(oldPoint, newPoint);
            else
                facet->removeVertex(oldPoint, sharedLine);
            facet->update();
        }
    }
    // The lists are matched by index, and a surplus in the longer one is ignored.
    for (std::size_t i = 0; i < redundant.size() && i < survivors.size(); ++i) {
        Line* line = redundant[i];
        if (!line->observers())
            continue;
        // The facets are gathered first, because replaceLine can take them off the observer list
        // of the line.
        std::vector<Facet*> users;
        for (int k = 0; k < line->observers()->count(); ++k)
            if (auto* facet = dynamic_cast<Facet*>(line->observers()->at(k)))
                users.push_back(facet);
        for (Facet* facet : users) {
            facet->replaceLine(line, survivors[i]);
            facet->update();
        }
    }
}

// ---- collections

void GeometryManager::collectFacets(std::vector<Facet*>& list)
{
    // Without project parts the list stays as it was passed in. Each top part goes through the
    // virtual per-part method, so a derived manager can change the gathering for one part alone.
    if (Container<Part>* parts = structuralHooks().projectParts())
        for (int i = 0; i < parts->count(); ++i)
            collectShapesOfPart(parts->at(i), list);
}

void GeometryManager::collectPoints(std::vector<Point*>& list)
{
    if (Container<Part>* parts = structuralHooks().projectParts())
        for (int i = 0; i < parts->count(); ++i)
            collectPointsOfPart(parts->at(i), list);
}

void GeometryManager::collectLines(std::vector<Line*>& list)
{
    if (Container<Part>* parts = structuralHooks().projectParts())
        for (int i = 0; i < parts->count(); ++i)
            collectLinesOfPart(parts->at(i), list);
}

// Depth first: the facets of the part itself come before those of its sub-parts. The points and
// lines are gathered in the same order, which decides what counts as first in searches such as
// findPointAt.
void GeometryManager::collectShapesOfPart(Part* part, std::vector<Facet*>& list)
{
    if (!part)
        return;
    collectVisible(part->facets(), list);
    if (Container<Part>* parts = part->parts())
        for (int i = 0; i < parts->count(); ++i)
            collectShapesOfPart(parts->at(i), list);
}

void GeometryManager::collectPointsOfPart(Part* part, std::vector<Point*>& list)
{
    if (!part)
        return;
    collectVisible(part->points(), list);
    if (Container<Part>* parts = part->parts())
        for (int i = 0; i < parts->count(); ++i)
            collectPointsOfPart(parts->at(i), list);
}

void GeometryManager::collectLinesOfPart(Part* part, std::vector<Line*>& list)
{
    if (!part)
        return;
    collectVisible(part->lines(), list);
    if (Container<Part>* parts = part->parts())
        for (int i = 0; i < parts->count(); ++i)
            collectLinesOfPart(parts->at(i), list);
}

// ---- hooks

void GeometryManager::onLineSplit(Line* line, Point* point, Line* newLine, Line* redundant)
{
    Q_UNUSED(line)
    Q_UNUSED(point)
    Q_UNUSED(redundant)
    addLine(newLine);
}

void GeometryManager::onPointsMerged(Point* kept, Point* removed, const std::vector<Shape*>& redundant)
{
    Q_UNUSED(kept)
    Q_UNUSED(removed)
    Q_UNUSED(redundant)
}

void GeometryManager::afterLineSplit(bool ignored, Polygon* polygon, Line* line, Point* point, Line* firstPiece,
                                     Line* secondPiece)
{
    Q_UNUSED(ignored)
    if (point) {
        // addPoint is virtual, so restyling here as well refreshes the point even where an
        // override does not.
        restyle(point);
        addPoint(point);
    }
    addLine(secondPiece);
    // The first piece is registered through onLineSplit, and only if the original line is given;
    // the second piece was registered directly above.
    if (line)
        onLineSplit(line, point, firstPiece, nullptr);
    addPolygon(polygon);
}

void GeometryManager::addPolygons(Facet* facet, Object* splitter, std::vector<Polygon*> pieces)
{
    Q_UNUSED(facet)
    Q_UNUSED(splitter)
    for (Polygon* piece : pieces)
        addPolygon(piece);
}

void GeometryManager::onPolygonCreated(Polygon* polygon)
{
    Q_UNUSED(polygon)
}

void GeometryManager::updateAdjacency(Shape* shape)
{
    Q_UNUSED(shape)
}

// ---- messages

QString GeometryManager::lineSplitMessage(const Object* line, const Object* newLine, const Object* point) const
{
    // The original line is named as the first of the two pieces: for L1, new line L2 and point P3
    // the text reads "Line has been split into L1 and L2 by P3".
    return QStringLiteral("Line has been split into ") + nameOf(line) + QStringLiteral(" and ") + nameOf(newLine)
        + QStringLiteral(" by ") + nameOf(point);
}

QString GeometryManager::deletedMessage(const Object* object) const
{
    return nameOf(object) + QStringLiteral(" has been deleted");
}

QString GeometryManager::mergedMessage(const Object* removed, const Object* kept) const
{
    return nameOf(removed) + QStringLiteral(" has been merged into ") + nameOf(kept);
}

QString GeometryManager::polygonsMergedMessage(const Object* first, const Object* second, const Object* line,
                                               const Object* merged) const
{
    return nameOf(first) + QStringLiteral(" and ") + nameOf(second) + QStringLiteral(" have been merged into ")
        + nameOf(merged) + QStringLiteral(" by deleteing ") + nameOf(line);
}

QString GeometryManager::polygonSplitMessage(const Object* facet, const Object* splitter,
                                             const std::vector<Polygon*>& pieces) const
{
    Q_UNUSED(facet)
    QString text = QStringLiteral("Polygon has been split into ");
    // Each name brings its own trailing space, so pieces S1 and S2 with splitter L4 give "Polygon
    // has been split into S1 S2 by L4".
    for (const Polygon* piece : pieces)
        text += nameOf(piece) + QStringLiteral(" ");
    return text + QStringLiteral("by ") + nameOf(splitter);
}

void GeometryManager::log(const QString& text) const
{
    // A derived manager answers no text for what it does not track.
    if (logChanges && !text.isEmpty())
        structuralHooks().output(text);
}

// ---- validation

void GeometryManager::validate()
{
    GeometryValidator validator;
    validateWith(validator);
}

void GeometryManager::validateWith(GeometryValidator& validator)
{
    // The code -1 means that no check failed. For another code, message() must run before the
    // throw, because it also sets the warning flag that the exception carries.
    const int code = validator.validate(*this);
    if (code == -1)
        return;
    bool warning = false;
    const QString text = QStringLiteral("Defective geometry encountered - ") + validator.message(code, warning);
    throw Exception(text.toUtf8().constData(), code, warning ? 1 : 0);
}

// ---- pending deletion and split history

GeometryManager::Tracked GeometryManager::track(Object* object)
{
    return Tracked{object, object ? object->key() : 0};
}

// The pointer is compared but never followed, since its object may already be destroyed. If the
// key has passed to another object, the comparison fails and the entry counts as dead.
bool GeometryManager::isLive(const Tracked& tracked)
{
    if (!tracked.object)
        return false;
    // Objects made before the application existed carry no key to check.
    return tracked.key <= 0 || List::instance().find(tracked.key) == tracked.object;
}

void GeometryManager::dropDestroyed()
{
    pendingDeletion_.erase(std::remove_if(pendingDeletion_.begin(), pendingDeletion_.end(),
                                          [](const Tracked& t) { return !isLive(t); }),
                           pendingDeletion_.end());
    // A pair goes when either end is destroyed. After L1 to L2 and L2 to L3, destroying L2 removes
    // both pairs, and L3 is no longer found from L1.
    splitHistory_.erase(std::remove_if(splitHistory_.begin(), splitHistory_.end(),
                                       [](const auto& entry) { return !isLive(entry.first) || !isLive(entry.second); }),
                        splitHistory_.end());
}

void GeometryManager::putPending(Object* object)
{
    if (!object)
        return;
    // Once hidden, the object is left out by the collectors, although it exists until
    // deletePending.
    object->hide();
    pendingDeletion_.push_back(track(object));
}

std::vector<Object*> GeometryManager::pendingList()
{
    dropDestroyed();
    std::vector<Object*> list;
    for (const Tracked& tracked : pendingDeletion_)
        list.push_back(tracked.object);
    return list;
}

void GeometryManager::deletePending()
{
    dropDestroyed();
    // The deletions run over a copy with the member already empty, so an object put on the list
    // meanwhile is kept for the next call and does not disturb this loop.
    const std::vector<Tracked> pending = pendingDeletion_;
    pendingDeletion_.clear();
    for (const Tracked& tracked : pending)
        // Deleting one may take another along (a polygon its lines).
        if (isLive(tracked))
            tracked.object->deleteObject();
    if (FormInterface* form = FormInterface::existing())
        form->updateMainExplorers();
}

void GeometryManager::clearSplitHistory()
{
    splitHistory_.clear();
}

// With the pairs L1-L2, L1-L3 and L2-L4 in the history, the descendants of L1 come out as L2, L4,
// L3.
std::vector<Line*> GeometryManager::splitDescendants(Line* line)
{
    dropDestroyed();
    std::vector<Line*> result;
    // Depth first; a line never descends from itself, but a damaged history
    // must not loop.
    std::vector<Line*> path{line};
    // The path holds only the chain from the start down to the current line, and each child is
    // taken off after its branch. A line reached through two branches is thus listed twice, while
    // one already on the chain is skipped.
    std::function<void(Line*)> walk = [&](Line* from) {
        for (const auto& [split, made] : splitHistory_) {
            if (split.object != from)
                continue;
            // The cast is unchecked: the second member of a history pair has to be a Line.
            auto* child = static_cast<Line*>(made.object);
            if (std::find(path.begin(), path.end(), child) != path.end())
                continue;
            result.push_back(child);
            path.push_back(child);
            walk(child);
            path.pop_back();
        }
    };
    walk(line);
    return result;
}

void GeometryManager::forgetProjectObjects()
{
    // Only the manager's own records are freed here. The tracked objects are not touched, as they
    // may be gone already.
    pendingDeletion_.clear();
    splitHistory_.clear();
    for (SplitRecord* record : splitRecords_)
        delete record;
    splitRecords_.clear();
}

} // namespace clf
