#pragma once

#include "polygon/Point.h"

#include <vector>

namespace polygon {

// A straight drawing line of the polygon builder. Every line is snapped when
// made: ends less than 1e-4 apart in x make it vertical (both x at their
// mean), else ends less than 1e-4 apart in y make it horizontal.
class Line
{
public:
    Line() = default;
    Line(const Point& from, const Point& to);
    Line(const Line&) = default;
    Line& operator=(const Line&) = default;
    virtual ~Line() = default;

    // This line rebuilt, alone in a list.
    virtual std::vector<Line> asLines() const;

    bool isVertical() const { return std::fabs(vertical - 1.0) < 1e-4; }

    // Left end first; for a vertical line the upper end first. True when
    // the line is vertical.
    bool normalize();
    // The same ends in the same order.
    bool equals(const Line& other) const;
    // Equal, up to orientation, to a line of the list.
    bool isIn(const std::vector<Line>& lines) const;
    // Erases the first line of the list equal to this one.
    void removeFrom(std::vector<Line>& lines) const;
    Point otherEnd(const Point& at) const;
    // Height of the carrier at x = a minus b; for a vertical line a − x.
    double side(double a, double b) const;
    // For a normalised line collinear with the point: whether the point is
    // at an end (0.001) or strictly between the ends.
    bool spans(const Point& at) const;
    // Whether this carrier lies above the other one unit left of x.
    bool isAboveLeftOf(const Line& other, double x) const;
    // Two carriers that never cross, or cross nowhere a number can say.
    bool isParallelTo(const Line& other) const;
    // The crossing of the two carriers; only for lines that are not parallel.
    Point crossingPoint(const Line& other) const;
    // Closed segment test: touching at an end counts.
    bool intersects(Line other) const;

    Point start;
    Point end;
    double slope = 0.0;
    double vertical = 0.0;
};

} // namespace polygon
