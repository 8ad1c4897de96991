/*
 * Implements a chain of lines that is kept in two views: plain vectors for walking it and
 * containers for storing it. Adding a line fills both; prepareWrite copies missing entries from
 * the vectors to the containers, and initAfterRead goes the other way. Length, degree and point
 * lookup walk the lines and pass the work on to each piece. The chain observes its shapes, and
 * both the destructor and deleteObject unregister it and empty the lists before they give up the
 * shapes, lines ahead of points.
 */
#include "shape/PolyLine.h"

#include "clfbase/Exception.h"
#include "shape/CurveLine.h"
#include "shape/Part.h"
#include "shape/Point.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(PolyLine, ::clf::Line)
CLF_DEFINE_LEVEL_WRITE(PolyLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ(PolyLine, ::clf::Line)
CLF_DEFINE_SHAPE_LEVEL_READ_ATTRIBUTES(PolyLine, ::clf::Line)
CLF_DEFINE_LEVEL_APPLY_OVERRIDES(PolyLine, ::clf::Line)

namespace {

const char* const noParentMember = "Container should be used only with classes which have parent function";

template <class T>
bool holds(const BaseContainer<T>& container, const T* element)
{
    return container.indexOf(element) >= 0;
}

// Null and repeated pointers are dropped and first-seen order is kept, so a shape found in both
// views is handled once.
template <class T>
void appendUnique(std::vector<T*>& list, T* element)
{
    if (element && std::find(list.begin(), list.end(), element) == list.end())
        list.push_back(element);
}

} // namespace

PolyLine::PolyLine() : vertices_(std::make_unique<PointList>()), lines_(std::make_unique<LineList>())
{
    points_ = new Container<Point>(this, QStringLiteral("points"), true);
    lineContainer_ = new Container<Line>(this, QStringLiteral("lines"), true);
}

// No lists or containers are made here, hence the null checks elsewhere. A default-made poly-line
// has all four, so a method that has tested lines_ may use the containers as well.
PolyLine::PolyLine(PrototypeTag tag) : Line(tag) {}

PolyLine::~PolyLine()
{
    // Leaves every observer list; its own lines, then its own points, go
    // unless something else still uses them.
    for (clf::Shape* shape : observedShapes())
        shape->removeObserverShape(this);
    // The shapes to give up are gathered before the lists are cleared, lines in own[0] and points
    // in own[1]. One whose parent is another object is left out.
    std::vector<clf::Shape*> own[2];
    if (lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            if (Line* line = lineContainer_->at(i); line && (!line->parent() || line->parent() == this))
                appendUnique(own[0], static_cast<clf::Shape*>(line));
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            if (Point* point = points_->at(i); point && (!point->parent() || point->parent() == this))
                appendUnique(own[1], static_cast<clf::Shape*>(point));
    if (lineContainer_)
        lineContainer_->clear();
    if (points_)
        points_->clear();
    if (vertices_)
        vertices_->clear();
    if (lines_)
        lines_->clear();
    // A line may take points with it: its points are held meanwhile.
    for (clf::Shape* shape : own[1])
        shape->hold();
    for (clf::Shape* shape : own[0]) {
        shape->clearParent();
        shape->deleteIfUnreferenced();
    }
    for (clf::Shape* shape : own[1]) {
        shape->release();
        shape->clearParent();
        shape->deleteIfUnreferenced();
    }
    level_.containers().clear();
    delete lineContainer_;
    delete points_;
}

// ---- the chain

Line* PolyLine::line(unsigned int index) const
{
    // Zero is refused first, since index - 1 would wrap round to a huge unsigned value.
    if (!lines_ || index == 0 || index > lines_->size())
        return nullptr;
    return (*lines_)[index - 1];
}

// Each line added brings one vertex: its first point here, its last point in appendLine. The end
// point is checked before a list changes, so this throw leaves the chain as it was.
Line* PolyLine::prependLine(Line* line)
{
    Point* first = line ? line->firstPoint() : nullptr;
    if (!first || !lines_)
        throw Exception(noParentMember);
    lines_->insert(lines_->begin(), line);
    vertices_->insert(vertices_->begin(), first);
    line->addObserverShape(this);
    lineContainer_->add(line);
    points_->add(first);
    return line;
}

Line* PolyLine::appendLine(Line* line)
{
    Point* last = line ? line->lastPoint() : nullptr;
    if (!last || !lines_)
        throw Exception(noParentMember);
    lines_->push_back(line);
    vertices_->push_back(last);
    line->addObserverShape(this);
    lineContainer_->add(line);
    points_->add(last);
    return line;
}

Line* PolyLine::firstLine()
{
    return lines_ && !lines_->empty() ? lines_->front() : nullptr;
}

const Line* PolyLine::firstLine() const
{
    return lines_ && !lines_->empty() ? lines_->front() : nullptr;
}

Line* PolyLine::lastLine()
{
    return lines_ && !lines_->empty() ? lines_->back() : nullptr;
}

Point* PolyLine::firstPoint()
{
    Line* line = firstLine();
    return line ? line->firstPoint() : nullptr;
}

const Point* PolyLine::firstPoint() const
{
    const Line* line = firstLine();
    return line ? line->firstPoint() : nullptr;
}

Point* PolyLine::lastPoint()
{
    Line* line = lastLine();
    return line ? line->lastPoint() : nullptr;
}

const Point* PolyLine::lastPoint() const
{
    const Line* line = lines_ && !lines_->empty() ? lines_->back() : nullptr;
    return line ? line->lastPoint() : nullptr;
}

// A joint counts once for each line that meets there: two lines of two points give 2 + 2 - 1 = 3.
// An empty chain gives -1.
int PolyLine::degree() const
{
    if (!lines_ || lines_->empty())
        return -1;
    int sum = 0;
    for (const Line* line : *lines_)
        sum += line->numPoints();
    return sum - 1;
}

// With two lines of two points, index 2 is the first point of the second line, even if that is the
// same point as index 1. Index 4 is past the end and falls back to the first point.
const Point* PolyLine::pointAt(unsigned int index) const
{
    if (!lines_ || lines_->empty())
        return nullptr;
    // Every line kind numbers its points through the line interface.
    long count = -1;
    for (const Line* line : *lines_) {
        const int n = line->numPoints();
        // A negative count is raised to 0, because the cast would turn it into a huge loop bound.
        for (unsigned int i = 0; i < static_cast<unsigned int>(std::max(n, 0)); ++i)
            if (++count == static_cast<long>(index))
                return line->point(i);
    }
    const unsigned int first = 0;
    return lines_->front()->point(first);
}

Point* PolyLine::point(const unsigned& index)
{
    return const_cast<Point*>(pointAt(index));
}

const Point* PolyLine::point(const unsigned& index) const
{
    return pointAt(index);
}

double PolyLine::length() const
{
    double sum = 0.0;
    if (lines_)
        for (const Line* line : *lines_)
            sum += line->length();
    return sum;
}

bool PolyLine::findContact(const Line&, const Line&) const
{
    // The contact of two poly-lines is defined nowhere: none is found.
    return false;
}

// The chain is asked at height t, the shape at 1.0. The three tests exclude each other, and each
// needs a nonzero s2, so without a shape the answer is 64. For example, a1 = 2, s1 = 1 and s2 = 2
// fail the first two tests and give 32.
int PolyLine::classifySegment(const clf::Shape* shape, double x1, double y1, int t, double x2, double y2) const
{
    const double z = static_cast<double>(t);
    const int a1 = positionToPoint(x1, y1, z);
    const int a2 = positionToPoint(x2, y2, z);
    const int s1 = shape ? shape->positionToPoint(x1, y1, 1.0) : 0;
    const int s2 = shape ? shape->positionToPoint(x2, y2, 1.0) : 0;
    if ((a1 == 2 || a1 == 4) && (s2 == 1 || s2 == 4))
        return 8;
    if (a1 == 1 && a2 == 2 && s2 == 1)
        return 16;
    if (a1 == 2 && s1 == 1 && s2 == 2)
        return 32;
    return 64;
}

int PolyLine::overlapsPolyLine(const PolyLine* other) const
{
    if (!other || !lines_ || !other->lines_)
        return 4;
    for (const Line* mine : *lines_)
        for (const Line* theirs : *other->lines_)
            if (mine->overlap(*theirs))
                return 1;
    return 4;
}

bool PolyLine::addTangentLines(PolyLine* target, Point* p, Point* q)
{
    if (!target || !p || !q || !lines_)
        return true;
    // A copy is walked because target may be this poly-line: appending would invalidate the
    // iteration and feed the new curves back into it.
    const LineList chain = *lines_;
    for (Line* line : chain) {
        const geometry::Point centre = line->centroid();
        Point* f = line->firstPoint();
        Point* g = line->lastPoint();
        if (!f || !g)
            continue;
        // The slope at right angles to the ray from the centroid, as on a circle: with the
        // centroid at (0,0) and x at (3,4) it is -3/4 = -0.75. For a point beside the centroid at
        // the same y the division gives an infinity, which std::atan later turns into a vertical
        // direction.
        auto slope = [&centre](const geometry::Point& x) { return -(x.x() - centre.x()) / (x.y() - centre.y()); };
        const bool pOn = (line->positionToPoint(*p) & 2) != 0;
        const bool qOn = (line->positionToPoint(*q) & 2) != 0;
        // Both points on the line give the stretch from p to q, p alone from p to the line's end,
        // q alone from its start to q; with neither, bit 32 of the segment result selects the
        // whole line. New points with z 0 stand in for p and q, while the line's own ends are
        // passed on as they are.
        if (pOn && qOn) {
            if (*p != *q)
                target->appendTangentCurve(new Point(p->x(), p->y(), 0), new Point(q->x(), q->y(), 0), slope(*q));
        } else if (pOn) {
            if (*p != *g)
                target->appendTangentCurve(new Point(p->x(), p->y(), 0), g, slope(*g));
        } else if (qOn) {
            if (*f != *q)
                target->appendTangentCurve(f, new Point(q->x(), q->y(), 0), slope(*q));
        } else if ((line->positionToSegment(p, q) & 32) != 0) {
            if (*f != *g)
                target->appendTangentCurve(f, g, slope(*g));
        }
    }
    return true;
}

CurveLine* PolyLine::appendTangentCurve(Point* a, Point* b, double slope)
{
    if (!a || !b || !lines_)
        throw Exception(noParentMember);
    const double angle = std::atan(slope);
    const double d = std::hypot(a->x() - b->x(), a->y() - b->y());
    // The middle point lies half the chord length back from b along the tangent. For a = (0,0), b
    // = (4,0) and slope 1, d is 4 and the angle 45 degrees, which puts it at about (2.59, -1.41).
    auto* middle = new Point(b->x() - 0.5 * d * std::cos(angle), b->y() - 0.5 * d * std::sin(angle), 0.0);
    auto* curve = new CurveLine(a, middle, b);
    lines_->push_back(curve);
    lineContainer_->add(curve);
    return curve;
}

bool PolyLine::copyGeometryTo(Line* target, double offset)
{
    auto* chain = dynamic_cast<PolyLine*>(target);
    // Copying onto itself is refused, as the loop would grow the list it walks.
    if (!chain || chain == this || !chain->lines_ || !lines_)
        return false;
    for (Line* line : *lines_) {
        auto* copy = new CurveLine;
        // A piece that cannot be copied leaves no empty curve in the target.
        if (!line->copyGeometryTo(copy, offset)) {
            delete copy;
            continue;
        }
        chain->lines_->push_back(copy);
        chain->lineContainer_->add(copy);
        for (int i = 0; i < copy->numPoints(); ++i)
            chain->points_->add(copy->point(static_cast<unsigned int>(i)));
    }
    return true;
}

// ---- observers

std::vector<clf::Shape*> PolyLine::observedShapes() const
{
    std::vector<clf::Shape*> list;
    if (vertices_)
        for (Point* point : *vertices_)
            appendUnique(list, static_cast<clf::Shape*>(point));
    if (lines_)
        for (Line* line : *lines_)
            appendUnique(list, static_cast<clf::Shape*>(line));
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            appendUnique(list, static_cast<clf::Shape*>(points_->at(i)));
    if (lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            appendUnique(list, static_cast<clf::Shape*>(lineContainer_->at(i)));
    return list;
}

void PolyLine::addObserver()
{
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            if (Point* point = points_->at(i))
                point->addObserverShape(this);
    if (lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            if (Line* line = lineContainer_->at(i))
                line->addObserverShape(this);
}

void PolyLine::eraseObserver()
{
    for (clf::Shape* shape : observedShapes())
        shape->removeObserverShape(this);
}

void PolyLine::transform(double dx, double dy, double dz, double sx, double sy, double sz, double rx, double ry,
                         double rz)
{
    if (lines_)
        for (Line* line : *lines_)
            line->transform(dx, dy, dz, sx, sy, sz, rx, ry, rz);
    update();
}

// ---- Object and interfaces

void PolyLine::deleteObject()
{
    // A held or observed poly-line refuses deletion and changes nothing, so the call can be
    // repeated later.
    if (holdCount() != 0 || hasObservers())
        return;
    if (Object* holder = parent())
        holder->removeObject(this);
    eraseObserver();
    // Each shape once, out of every list first: one deleted is not met again.
    std::vector<clf::Shape*> points;
    std::vector<clf::Shape*> lines;
    if (vertices_)
        for (Point* point : *vertices_)
            appendUnique(points, static_cast<clf::Shape*>(point));
    if (lines_)
        for (Line* line : *lines_)
            appendUnique(lines, static_cast<clf::Shape*>(line));
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            appendUnique(points, static_cast<clf::Shape*>(points_->at(i)));
    if (lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            appendUnique(lines, static_cast<clf::Shape*>(lineContainer_->at(i)));
    if (vertices_)
        vertices_->clear();
    if (lines_)
        lines_->clear();
    if (points_)
        points_->clear();
    if (lineContainer_)
        lineContainer_->clear();
    // Lines before the points they use. A line may take its own points with
    // it: the points are held meanwhile, so each is asked once, here.
    for (clf::Shape* shape : points)
        shape->hold();
    for (const std::vector<clf::Shape*>* shapes : {&lines, &points})
        for (clf::Shape* shape : *shapes) {
            // A child that still named this poly-line as its parent could call back into
            // removeObject during the teardown, as this method does with its own parent.
            if (shape->parent() == this)
                shape->clearParent();
            // The hold ends just before the deletion request, since a held shape can refuse it, as
            // the test at the top of this method does.
            if (shapes == &points)
                shape->release();
            shape->deleteObject();
        }
    clf::Shape::deleteObject();
}

void PolyLine::print(QTextStream& stream) const
{
    Line::print(stream);
    stream << className() << "\n";
}

bool PolyLine::prepareWrite()
{
    // Only missing entries are added, so a repeated call changes nothing.
    if (vertices_ && points_)
        for (Point* point : *vertices_)
            if (point && !holds(*points_, point))
                points_->add(point);
    if (lines_ && lineContainer_)
        for (Line* line : *lines_)
            if (line && !holds(*lineContainer_, line))
                lineContainer_->add(line);
    return true;
}

void PolyLine::initAfterRead()
{
    if (points_)
        for (int i = 0; i < points_->count(); ++i)
            adoptUnheldShape(this, points_->at(i));
    if (lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            adoptUnheldShape(this, lineContainer_->at(i));
    // Missing entries are appended in container order, which thus becomes the order of the chain
    // for an object just read. Entries already listed are not doubled.
    if (vertices_ && points_)
        for (int i = 0; i < points_->count(); ++i)
            if (Point* point = points_->at(i))
                if (std::find(vertices_->begin(), vertices_->end(), point) == vertices_->end())
                    vertices_->push_back(point);
    if (lines_ && lineContainer_)
        for (int i = 0; i < lineContainer_->count(); ++i)
            if (Line* line = lineContainer_->at(i))
                if (std::find(lines_->begin(), lines_->end(), line) == lines_->end())
                    lines_->push_back(line);
}

bool PolyLine::prepareWriteAll()
{
    // The containers are completed first, so that the children prepared next include the points
    // and lines just added.
    prepareWrite();
    level_.prepareWriteAllOfChildren();
    return true;
}

void PolyLine::prepareReadAll()
{
    level_.prepareReadOfChildren();
}

} // namespace clf
