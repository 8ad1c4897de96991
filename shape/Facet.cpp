#include "shape/Facet.h"

#include "shape/Line.h"
#include "shape/Point.h"

#include <algorithm>

namespace clf {

CLF_DEFINE_OBJECT_CLASS(Facet, Shape)

namespace {

template <class T>
int indexIn(const std::vector<T*>& list, const Shape* shape)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<const Shape*>(list[i]) == shape)
            return static_cast<int>(i);
    return -1;
}

template <class T>
int clamped(const std::vector<T*>& list, int index)
{
    return std::clamp(index, 0, static_cast<int>(list.size()));
}

} // namespace

Facet::Facet() = default;

Facet::Facet(PrototypeTag tag) : Shape(tag) {}

Facet::~Facet()
{
    detachFromObserved();
}

std::vector<Shape*> Facet::observedShapes() const
{
    std::vector<Shape*> list(points_.begin(), points_.end());
    list.insert(list.end(), lines_.begin(), lines_.end());
    return list;
}

Point* Facet::point(int index) const
{
    if (points_.empty())
        return nullptr;
    if (index < 0 || index >= numPoints())
        index = 0;
    return points_[index];
}

Line* Facet::line(int index) const
{
    if (points_.empty())
        return nullptr;
    if (index < 0 || index >= numPoints())
        index = 0;
    return index < numLines() ? lines_[index] : nullptr;
}

int Facet::indexOfPoint(const Shape* point) const
{
    return indexIn(points_, point);
}

int Facet::indexOfLine(const Shape* line) const
{
    return indexIn(lines_, line);
}

void Facet::addPoint(Point* point)
{
    points_.push_back(point);
}

void Facet::addLine(Line* line)
{
    lines_.push_back(line);
}

void Facet::insertPoint(Point* point, int index)
{
    points_.insert(points_.begin() + clamped(points_, index), point);
    if (point)
        point->addObserverShape(this);
}

void Facet::insertLine(Line* line, int index)
{
    lines_.insert(lines_.begin() + clamped(lines_, index), line);
    if (line)
        line->addObserverShape(this);
}

void Facet::removePoint(Point* point)
{
    const int index = indexOfPoint(point);
    if (index < 0)
        return;
    points_.erase(points_.begin() + index);
    if (point)
        point->removeObserverShape(this);
}

void Facet::removeLine(Line* line)
{
    const int index = indexOfLine(line);
    if (index < 0)
        return;
    lines_.erase(lines_.begin() + index);
    if (line)
        line->removeObserverShape(this);
}

void Facet::replacePoint(Point* oldPoint, Point* newPoint)
{
    const int index = indexOfPoint(oldPoint);
    if (index < 0)
        return;
    points_[index] = newPoint;
    if (oldPoint && indexOfPoint(oldPoint) < 0)
        oldPoint->removeObserverShape(this);
    if (newPoint)
        newPoint->addObserverShape(this);
}

void Facet::replaceLine(Line* oldLine, Line* newLine)
{
    const int index = indexOfLine(oldLine);
    if (index < 0)
        return;
    lines_[index] = newLine;
    if (oldLine && indexOfLine(oldLine) < 0)
        oldLine->removeObserverShape(this);
    if (newLine)
        newLine->addObserverShape(this);
}

void Facet::splitEdge(Line* oldLine, Point* point, Line* newLine)
{
    const int b = indexOfLine(oldLine);
    insertPoint(point, b + 1);
    if (!newLine)
        return;
    const int d = indexOfPoint(newLine->firstPoint());
    const int f = indexOfPoint(newLine->lastPoint());
    const int n = numPoints();
    const bool closing = (d == 0 && f == n - 1) || (f == 0 && d == n - 1);
    insertLine(newLine, closing ? n - 1 : std::min(d, f));
}

void Facet::removeVertex(Point* point, Line* line)
{
    const bool closingCorner = !points_.empty() && points_.front() == point && !lines_.empty()
        && lines_.back() == line;
    removePoint(point);
    if (closingCorner && !points_.empty())
        std::rotate(points_.rbegin(), points_.rbegin() + 1, points_.rend());
    removeLine(line);
}

void Facet::addObserver()
{
    for (Point* point : points_)
        if (point)
            point->addObserverShape(this);
    for (Line* line : lines_)
        if (line)
            line->addObserverShape(this);
}

void Facet::eraseObserver()
{
    for (Point* point : points_)
        if (point)
            point->removeObserverShape(this);
    for (Line* line : lines_)
        if (line)
            line->removeObserverShape(this);
}

} // namespace clf
