/*
 * Decides on which side of a part's corner a straight line passes, by intersecting it with the
 * stored line through the corner and its neighbour. The edge bit picks the corner, and the
 * crossing must lie beyond the corner, seen from the neighbour, by more than the clearance. Lines
 * a-b are treated as endless, so the crossing may fall outside the two nodes.
 */
#include "shape/area/PartCorners.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "shape/Node.h"

namespace clf {

namespace {

// How far the line must pass a corner.
constexpr double cornerClearance = 1e-6;

// Needs at least one set bit, or the loop would not end; passesCorner rejects 0 first. 8 gives 3.
int lowestBit(std::uint32_t bits)
{
    int index = 0;
    while (!(bits & 1u)) {
        bits >>= 1;
        ++index;
    }
    return index;
}

} // namespace

bool passesCorner(std::uint32_t bits, const Node& a, const Node& b, int part,
                  const std::vector<PartCorners>& corners)
{
    if (corners.empty())
        return true;
    if (bits == 0u)
        throw Exception("No corner found in concave solid.", 1008, 0);
    // Clearing the lowest set bit leaves something only when there are several: 6 & 5 is 4, but 4
    // & 3 is 0.
    if ((bits & (bits - 1u)) != 0u)
        throw Exception("More than one corner found for checking in concave solid.", 1027, 0);
    if (part < 0 || part >= static_cast<int>(corners.size()))
        throw Exception("No corner found in concave solid.", 1008, 0);
    const std::vector<PartCorner>& list = corners[static_cast<std::size_t>(part)].corners;
    const int edge = lowestBit(bits);
    const int count = static_cast<int>(list.size());
    if (edge >= count)
        throw Exception("No corner found in concave solid.", 1008, 0);
    // The check above also rules out an empty list, so count - 1 is a valid index for edge 0.
    const PartCorner& c = list[static_cast<std::size_t>(edge == 0 ? count - 1 : edge - 1)];

    auto atCorner = [&c](const Node& n) {
        return compareWithTolerance(n.x(), "==", c.cornerX) && compareWithTolerance(n.y(), "==", c.cornerY);
    };
    if (atCorner(a) || atCorner(b))
        return true;

    if (c.vertical) {
        // The corner line is x = cornerX: compare where a-b meets it in y.
        if (a.x() == b.x())
            return false;
        const double y = a.y() + (c.cornerX - a.x()) * (b.y() - a.y()) / (b.x() - a.x());
        // With the corner at (2,5), adjacentY 3 and a line from (0,6) to (4,8), y is 7, above 5,
        // so the line passes.
        return c.adjacentY < c.cornerY ? y > c.cornerY + cornerClearance : y < c.cornerY - cornerClearance;
    }
    double crossingX = a.x();
    if (a.x() != b.x()) {
        const double s = (b.y() - a.y()) / (b.x() - a.x());
        if (compareWithTolerance(c.slope, "==", s))
            return false;
        // Equates the two lines; parallel ones have already returned. For corner line y = x and
        // a-b from (0,4) to (4,0), s is -1 and the crossing is (4 - 0) / (1 + 1) = 2.
        crossingX = ((a.y() * b.x() - b.y() * a.x()) / (b.x() - a.x()) - c.intercept) / (c.slope - s);
    }
    return c.adjacentX < c.cornerX ? crossingX > c.cornerX + cornerClearance
                                   : crossingX < c.cornerX - cornerClearance;
}

} // namespace clf
