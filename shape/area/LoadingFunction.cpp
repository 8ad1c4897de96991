/*
 * Turns a polyline into break points ordered by x and runs the recomputation that integrates under
 * them. computeIntegrals drives it: it clears the points, hands the line to setUpperLine, rebuilds
 * the points in setLine and then calls areaUnderLine, which works on what setLine left. The
 * integral and value methods of this base answer zeros, so momentsAt and addOffsets get real
 * figures only through an override of valuesAt.
 */
#include "shape/area/LoadingFunction.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "geometry/PolyLine.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace clf {

LoadingFunction::LoadingFunction() = default;

// Defined here, where PolyLine is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
LoadingFunction::~LoadingFunction() = default;

LoadingFunction* LoadingFunction::clone() const
{
    return new LoadingFunction;
}

void LoadingFunction::setValue(double) {}

LoadMoments LoadingFunction::loadMoments(double, double, double, double, const LoadMoments&, const LoadMoments&,
                                         bool) const
{
    return LoadMoments();
}

LoadMoments LoadingFunction::loadBetween(double, double, double, double, bool) const
{
    return LoadMoments();
}

double LoadingFunction::valueAt(double, double) const
{
    return 0.0;
}

LoadMoments LoadingFunction::valuesAt(double, LoadMoments& out1, LoadMoments& out2, bool) const
{
    out1 = LoadMoments();
    out2 = LoadMoments();
    return LoadMoments();
}

void LoadingFunction::setUpperLine(const geometry::PolyLine&) {}

void LoadingFunction::areaUnderLine() {}

// Adds to points_ without clearing it; computeIntegrals empties the map first. A vertical piece
// leaves a break point whose right side is filled in by the next piece of non-zero length or by
// the line's end. For (0,0), (0,5), (4,5) the point at 0 ends with yLeft 0, yRight 5 and length 4,
// a plain point follows at 4, and total_ is 9.
bool LoadingFunction::setLine(const geometry::PolyLine& polyLine, int minimumPoints)
{
    std::vector<geometry::Point> line;
    polyLine.points(line);
    if (line.empty())
        throw Exception("Loading Function passed zero length line", 0, 0);
    if (static_cast<int>(line.size()) < minimumPoints)
        throw Exception("LoadingFunction line has < 1 or 2 points", 0, 0);

    total_ = 0.0;
    bool previousVertical = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const geometry::Point& p = line[i];
        const geometry::Point& q = line[i + 1];
        const double dx = q.x() - p.x();
        const double dy = q.y() - p.y();
        const double length = std::sqrt(dx * dx + dy * dy);
        total_ += length;
        // A repeated point would make the directions divide by zero. Skipping it also keeps
        // previousVertical as the last real piece set it.
        if (length == 0.0)
            continue;
        const bool vertical = compareWithTolerance(p.x(), "==", q.x());
        if (!previousVertical || points_.empty()) {
            LoadBreakPoint point;
            point.yLeft = point.yRight = p.y();
            point.slope = vertical ? 0.0 : dy / dx;
            point.directionX = dx / length;
            point.directionY = dy / length;
            point.length = length;
            points_.emplace(p.x(), point);
        } else {
            // The last map entry has the greatest x, so taking it as this piece's start relies on
            // the points running from left to right. In a run of vertical pieces yLeft stays and
            // yRight moves on, which merges them into one jump.
            LoadBreakPoint& last = std::prev(points_.end())->second;
            last.yRight = p.y();
            const double jump = last.yRight - last.yLeft;
            last.jumpDirectionX = 0.0;
            last.jumpDirectionY = jump < 0.0 ? -1.0 : 1.0;
            last.jumpLength = std::fabs(jump);
            last.slope = vertical ? 0.0 : dy / dx;
            last.directionX = dx / length;
            last.directionY = dy / length;
            last.length = length;
        }
        previousVertical = vertical;
    }

    const geometry::Point& end = line.back();
    if (!previousVertical || points_.size() == 1 || points_.empty()) {
        LoadBreakPoint point;
        point.yLeft = point.yRight = end.y();
        points_.emplace(end.x(), point);
    } else {
        LoadBreakPoint& last = std::prev(points_.end())->second;
        last.yRight = end.y();
        const double jump = last.yRight - last.yLeft;
        last.jumpDirectionX = 0.0;
        last.jumpDirectionY = jump < 0.0 ? -1.0 : 1.0;
        last.jumpLength = std::fabs(jump);
        // No piece follows a closing jump, so the point gets zero length and a flat direction in
        // place of the vertical piece's values.
        last.slope = 0.0;
        last.directionX = 1.0;
        last.directionY = 0.0;
        last.length = 0.0;
    }
    return true;
}

LoadMoments LoadingFunction::momentsAt(double x, bool strict) const
{
    LoadMoments scratch1;
    LoadMoments scratch2;
    return valuesAt(x, scratch1, scratch2, strict);
}

void LoadingFunction::addOffsets(double x, const LoadMoments& target)
{
    // Read before any point is changed. The same difference then goes to both sides of every
    // point, so the increments between points and across jumps survive: with force 3 here and 10
    // in target, each area grows by 7.
    const LoadMoments here = momentsAt(x, false);
    const double area = target.force() - here.force();
    const double xMoment = target.xMoment() - here.xMoment();
    const double yMoment = target.yMoment() - here.yMoment();
    for (auto& entry : points_) {
        LoadBreakPoint& point = entry.second;
        point.areaLeft += area;
        point.areaRight += area;
        point.xMomentLeft += xMoment;
        point.xMomentRight += xMoment;
        point.yMomentLeft += yMoment;
        point.yMomentRight += yMoment;
    }
}

bool LoadingFunction::sameLoadMoments(const LoadingFunction& other) const
{
    if (points_.size() != other.points_.size())
        throw Exception("Mismatch map lengths in loadmoments in LoadingFunction.", 0, 0);
    for (auto a = points_.begin(), b = other.points_.begin(); a != points_.end(); ++a, ++b) {
        const LoadBreakPoint& p = a->second;
        const LoadBreakPoint& q = b->second;
        // Scaling by 1000 magnifies small differences before the comparison: 0.002 is compared as
        // 2. Only the left-hand integrals take part, not x or the right-hand ones.
        if (!compareWithTolerance(p.areaLeft * 1000.0, "==", q.areaLeft * 1000.0) ||
            !compareWithTolerance(p.xMomentLeft * 1000.0, "==", q.xMomentLeft * 1000.0) ||
            !compareWithTolerance(p.yMomentLeft * 1000.0, "==", q.yMomentLeft * 1000.0))
            return false;
    }
    return true;
}

void LoadingFunction::setLineThrough(const geometry::PolyLine& polyLine)
{
    std::vector<geometry::Point> line;
    polyLine.points(line);
    // Replaces the line held so far, so a pointer obtained earlier from line() is no longer valid.
    line_ = std::make_unique<geometry::PolyLine>(line);
}

void LoadingFunction::loadPolyline(const geometry::PolyLine& polyLine, bool singlePoint)
{
    setLineThrough(polyLine);
    total_ = line_->length();
    singlePoint_ = singlePoint;
}

bool LoadingFunction::computeIntegrals(const geometry::PolyLine& polyLine)
{
    points_.clear();
    // singlePoint_ comes from the last loadPolyline. A line that is too short makes setLine throw
    // before it adds a point, which leaves the map empty.
    const int minimum = singlePoint_ ? 1 : 2;
    setUpperLine(polyLine);
    const bool ok = setLine(polyLine, minimum);
    areaUnderLine();
    return ok;
}

} // namespace clf
