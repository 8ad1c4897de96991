/*
 * Straight segments and the carriers through them, with the tolerant comparisons and crossing
 * tests the polygon code needs. The constructor settles whether a line is vertical and what its
 * slope is, and the other methods depend on that choice. Several of them also expect normalize()
 * to have ordered the ends; isIn() and intersects() do so on copies, leaving the caller's lines
 * alone.
 */
#include "polygon/Line.h"

#include <utility>

namespace polygon {

namespace {
constexpr double lineStrict = 1e-11;
}

Line::Line(const Point& from, const Point& to) : start(from), end(to)
{
    // Ends at x = 2.00000 and 2.00008 both move to 2.00004, so an end can differ from the point
    // passed in by nearly 5e-5. A line of no length also counts as vertical, and slope stays 0.
    if (std::fabs(end.x - start.x) < 1e-4) {
        vertical = 1.0;
        const double x = (start.x + end.x) / 2.0;
        start.x = x;
        end.x = x;
        return;
    }
    if (std::fabs(end.y - start.y) < 1e-4) {
        const double y = (start.y + end.y) / 2.0;
        start.y = y;
        end.y = y;
    }
    // The ends are at least 1e-4 apart in x here, so the divisor cannot be zero.
    slope = (end.y - start.y) / (end.x - start.x);
}

std::vector<Line> Line::asLines() const
{
    return {Line(start, end)};
}

bool Line::normalize()
{
    // Swapping the ends leaves slope valid, as it is the same in both directions.
    if (start.x - end.x > lineStrict)
        std::swap(start, end);
    const bool sameX = std::fabs(start.x - end.x) < 1e-9;
    if (sameX && start.y - end.y < -lineStrict)
        std::swap(start, end);
    return sameX;
}

bool Line::equals(const Line& other) const
{
    return other.start.equals(start) && other.end.equals(end);
}

bool Line::isIn(const std::vector<Line>& lines) const
{
    Line self(start, end);
    self.normalize();
    for (Line other : lines) {
        other.normalize();
        if (self.equals(other))
            return true;
    }
    return false;
}

// Orientation counts here, unlike in isIn(): a reversed copy stays in the list.
void Line::removeFrom(std::vector<Line>& lines) const
{
    const Line self(start, end);
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (self.equals(*it)) {
            lines.erase(it);
            return;
        }
    }
}

// A point at neither end yields start, so the caller has to know that the line ends there.
Point Line::otherEnd(const Point& at) const
{
    return start.equals(at) ? end : start;
}

double Line::side(double a, double b) const
{
    // Positive means the point is below a sloped line or right of a vertical one. For the line
    // from (0,0) to (2,2), side(1, 3) is 1 − 3 = −2. With b = 0 the result is the plain height.
    if (!isVertical())
        return (start.y - slope * start.x + slope * a) - b;
    return a - start.x;
}

bool Line::spans(const Point& at) const
{
    if (at.isCloseTo(start) || at.isCloseTo(end))
        return true;
    if (std::fabs(vertical) < 1e-9)
        return start.x + lineStrict < at.x && at.x < end.x - lineStrict;
    return end.y + lineStrict < at.y && at.y < start.y - lineStrict;
}

bool Line::isAboveLeftOf(const Line& other, double x) const
{
    if (isVertical())
        return true;
    if (other.isVertical())
        return false;
    // Lines y = 0 and y = x meet at x = 0; one unit to the left their heights are 0 and −1, so the
    // first is above.
    const double left = x - 1.0;
    return side(left, 0.0) - other.side(left, 0.0) > lineStrict;
}

bool Line::isParallelTo(const Line& other) const
{
    // A vertical line keeps slope 0, so comparing slopes alone would make it parallel to a
    // horizontal one.
    if (isVertical() || other.isVertical())
        return isVertical() && other.isVertical();
    return std::fabs(slope - other.slope) < lineStrict;
}

Point Line::crossingPoint(const Line& other) const
{
    if (isVertical()) {
        const double x = start.x;
        return {x, other.start.y - other.slope * other.start.x + other.slope * x};
    }
    if (other.isVertical()) {
        const double x = other.start.x;
        return {x, side(x, 0.0)};
    }
    // Both heights set equal and solved for x. Slope 1 through (0,0) and slope −1 through (0,4)
    // give (4 − 0 + 0 − 0) / 2 = 2, and the height there is 2. Equal slopes would divide by zero.
    const double x = (other.start.y - other.slope * other.start.x + slope * start.x - start.y)
                     / (slope - other.slope);
    return {x, side(x, 0.0)};
}

bool Line::intersects(Line other) const
{
    Line self(start, end);
    self.normalize();
    other.normalize();
    // For vertical lines side() sees only x, so two on the same x would pass the tests below even
    // with a gap in y.
    if (self.isVertical() && other.isVertical()) {
        // Normalised: start is the upper end.
        if (self.start.y - other.end.y < -lineStrict || self.end.y - other.start.y > lineStrict)
            return false;
    }
    const auto sameSide = [](double first, double second) {
        return (first > lineStrict && second > lineStrict) || (first < -lineStrict && second < -lineStrict);
    };
    // Each segment must have its ends on different sides of the other's carrier; an end within
    // 1e-11 of the carrier is on neither side and so counts as touching.
    if (sameSide(self.side(other.start.x, other.start.y), self.side(other.end.x, other.end.y)))
        return false;
    if (sameSide(other.side(self.start.x, self.start.y), other.side(self.end.x, self.end.y)))
        return false;
    return true;
}

} // namespace polygon
