#pragma once

#include "polygon/Line.h"
#include "polygon/Neighbour.h"

#include <vector>

namespace polygon {

// A sweep event (kind 1 start of a line, 2 end of a line) or a crossing
// record (kind 0, every line through the point).
class Event
{
public:
    enum Kind { Crossing = 0, Start = 1, End = 2 };

    Event() = default;

    // Cleans the lines, lengthens each by 5e-4 at both ends and gives its
    // start and end events, unsorted.
    std::vector<Event> makeEvents(const std::vector<Line>& lines) const;
    // Merges overlapping collinear lines and pulls ends closer than 0.001
    // onto their midpoint, in one pass over the pairs.
    std::vector<Line> mergeAndSnap(std::vector<Line> lines) const;
    // Sweeps the events from left to right: one crossing record per point
    // where lines cross, touch or meet, sorted in event order. The active
    // lines are kept unordered; each event asks for the nearest ones above
    // and below its point, and crossings are queued as they are met.
    std::vector<Event> findCrossings(std::vector<Event> events) const;
    // The same records by testing each starting line against every active
    // one: kept to check findCrossings against (tests and benchmark).
    std::vector<Event> findCrossingsByPairs(std::vector<Event> events) const;
    // Sorted, one record per point with every distinct line through it.
    static std::vector<Event> mergeCrossings(std::vector<Event> records);

    // The nearest active line above (below) the point, leaving out the line
    // asked for and the line left. Heights are taken just left of the
    // point; for a vertical line asked for, at the point's own x, where it
    // meets the others. Vertical active lines are never an answer: they
    // find their own crossings, from their upper end down.
    static Neighbour nearestAbove(const Line& asked, std::vector<Line> active, const Point& at, const Line& left);
    static Neighbour nearestBelow(const Line& asked, std::vector<Line> active, const Point& at, const Line& left);
    // Whether a record at the record's point already holds its lines.
    static bool isRecordedIn(const Event& record, const std::vector<Event>& records);

    // Left to right; at one x starts, then crossings, then ends, and within
    // a kind the higher event first. Events at one point are equivalent.
    static bool precedes(const Event& a, const Event& b);
    // A merge sort on precedes: the order's tolerances may break its
    // transitivity, which must never take a sort out of the list.
    static void sort(std::vector<Event>& events);

    Point point;
    std::vector<Line> lines;
    int lineCount = 0;
    int kind = Crossing;
};

} // namespace polygon
