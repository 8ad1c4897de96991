#include "polygon/Event.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace polygon {

namespace {
constexpr double strict = 1e-11;
constexpr double lengthening = 5e-4;
// Start of the neighbour searches: farther than any drawing.
constexpr double searchStart = 1e9;

Line lengthened(Line line)
{
    line.normalize();
    if (!line.isVertical()) {
        line.start.x -= lengthening;
        line.end.x += lengthening;
        const double e = std::fabs(line.slope) * lengthening;
        if (line.start.y > line.end.y + strict) {
            line.start.y += e;
            line.end.y -= e;
        } else if (line.start.y < line.end.y - strict) {
            line.start.y -= e;
            line.end.y += e;
        }
    } else if (std::fabs(line.start.y - line.end.y) >= strict) {
        line.start.y += lengthening;
        line.end.y -= lengthening;
    }
    return line;
}

Event eventOf(const Point& at, const Line& line, int kind)
{
    Event event;
    event.point = at;
    event.lines = {line};
    event.lineCount = 1;
    event.kind = kind;
    return event;
}

// The lengthened line through both lines' extreme ends.
Line joined(const Line& kept, const Line& other)
{
    Point from = kept.start;
    Point to = kept.end;
    if (!kept.isVertical()) {
        if (other.start.x < from.x - strict)
            from = other.start;
        if (other.end.x > to.x + strict)
            to = other.end;
    } else {
        if (other.start.y > from.y + strict)
            from = other.start;
        if (other.end.y < to.y - strict)
            to = other.end;
    }
    return Line(from, to);
}

// Joins the first pair of close ends of two lines at their midpoint.
void joinEnds(Line& j, Line& i)
{
    const auto mid = [](const Point& a, const Point& b) {
        return Point((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    };
    if (i.start.isCloseTo(j.start)) {
        const Point m = mid(i.start, j.start);
        j = Line(m, j.end);
        i = Line(m, i.end);
    } else if (i.end.isCloseTo(j.start)) {
        const Point m = mid(i.end, j.start);
        j = Line(m, j.end);
        i = Line(i.start, m);
    } else if (i.start.isCloseTo(j.end)) {
        const Point m = mid(i.start, j.end);
        j = Line(j.start, m);
        i = Line(m, i.end);
    } else if (i.end.isCloseTo(j.end)) {
        const Point m = mid(i.end, j.end);
        j = Line(j.start, m);
        i = Line(i.start, m);
    }
}

// Merge sort on an order whose tolerances need not be transitive: it never
// leaves the list, whatever the order answers.
template <typename T, typename Less>
void mergeRange(std::vector<T>& items, std::vector<T>& scratch, size_t from, size_t to, Less less)
{
    if (to - from < 2)
        return;
    const size_t middle = from + (to - from) / 2;
    mergeRange(items, scratch, from, middle, less);
    mergeRange(items, scratch, middle, to, less);
    size_t left = from;
    size_t right = middle;
    size_t out = from;
    while (left < middle && right < to) {
        if (less(items[right], items[left]))
            scratch[out++] = std::move(items[right++]);
        else
            scratch[out++] = std::move(items[left++]);
    }
    while (left < middle)
        scratch[out++] = std::move(items[left++]);
    while (right < to)
        scratch[out++] = std::move(items[right++]);
    for (size_t k = from; k < to; ++k)
        items[k] = std::move(scratch[k]);
}

template <typename T, typename Less>
void guardedMergeSort(std::vector<T>& items, Less less)
{
    std::vector<T> scratch(items.size());
    mergeRange(items, scratch, 0, items.size(), less);
}

// The event order of two events of one kind: left first, at one x the
// higher first.
bool pointFirst(const Point& a, const Point& b)
{
    if (a.equals(b) || a.x - b.x > strict)
        return false;
    if (std::fabs(a.x - b.x) < 1e-9)
        return a.y > b.y + strict;
    return true;
}

// Whether a non-vertical line passes through the point (1e-9).
bool passesThrough(const Line& line, const Point& at)
{
    return std::fabs(line.start.y - line.slope * line.start.x + line.slope * at.x - at.y) <= 1e-9;
}

// How a neighbour search takes the lines through its point: as the height
// just left of the point says (Plain), always (WithPoint: a vertical line's
// first crossing may lie at its upper end), or never (BeyondPoint: after a
// crossing, the next line beyond the lines that meet there).
enum class Through { Plain, WithPoint, BeyondPoint };

// Where a neighbour search takes its heights: just left of the point (the
// order before the crossings at its x), or just right (after them).
enum class Side { Left, Right };

// The nearest non-vertical active line above (below) the point that is not
// on the carrier of the line asked for, the last inserted winning a tie. Heights are taken on the given side of the point,
// or at the point's x for a vertical line asked for.
Neighbour nearest(const Line& asked, const std::vector<Line>& active, const Point& at, const Line& left,
                  bool above, Through through, Side side = Side::Left)
{
    Line asking(asked.start, asked.end);
    asking.normalize();
    Line leftOut = left;
    leftOut.normalize();
    Line candidate = asking;
    double best = above ? searchStart : -searchStart;
    const double x = asking.isVertical() ? at.x : side == Side::Left ? at.x - 1e-9 : at.x + 1e-9;
    const double margin = through == Through::WithPoint ? -1e-9 : strict;
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        Line line = *it;
        line.normalize();
        if (line.equals(leftOut) || line.equals(asking) || std::fabs(line.vertical) >= 1e-9)
            continue;
        if (through == Through::BeyondPoint && passesThrough(line, at))
            continue;
        // A line on the carrier of the line asked for never crosses it and
        // would hide the neighbour beyond.
        if (!asking.isVertical() && line.isParallelTo(asking) && passesThrough(line, asking.start))
            continue;
        const double height = line.start.y - line.slope * line.start.x + line.slope * x;
        const bool beyond = above ? height > at.y + margin : height < at.y - margin;
        bool nearer = above ? height < best - strict : height > best + strict;
        // Lines at one height there (they meet close by) go in the order
        // they run on: the nearer one is the one nearer the point further
        // out on that side.
        if (!nearer && !candidate.equals(asking) && std::fabs(height - best) <= strict) {
            const bool lowerFurtherOut = side == Side::Right ? line.slope < candidate.slope - strict
                                                             : line.slope > candidate.slope + strict;
            const bool higherFurtherOut = side == Side::Right ? line.slope > candidate.slope + strict
                                                              : line.slope < candidate.slope - strict;
            nearer = above ? lowerFurtherOut : higherFurtherOut;
        }
        if (beyond && nearer) {
            candidate = line;
            best = height;
        }
    }
    Neighbour neighbour;
    neighbour.found = !candidate.equals(asking);
    neighbour.start = candidate.start;
    neighbour.end = candidate.end;
    return neighbour;
}

Event crossingOf(const Line& first, const Line& second, const Point& at)
{
    Event crossing;
    crossing.point = at;
    crossing.lines = {first, second};
    crossing.lineCount = 2;
    crossing.kind = Event::Crossing;
    return crossing;
}

Line lineOf(const Neighbour& neighbour)
{
    return Line(neighbour.start, neighbour.end);
}
} // namespace

std::vector<Line> Event::mergeAndSnap(std::vector<Line> lines) const
{
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        for (size_t k = i + 1; k < lines.size();) {
            Line& j = lines[i];
            Line& other = lines[k];
            j.normalize();
            other.normalize();
            const double d1 = j.side(other.start.x, other.start.y);
            const double d2 = j.side(other.end.x, other.end.y);
            if (std::fabs(d1) < 1e-4 && std::fabs(d2) < 1e-4) {
                if (other.spans(j.start) || other.spans(j.end) || j.spans(other.start)
                    || j.spans(other.end)) {
                    j = joined(j, other);
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
                    continue;
                }
            } else {
                joinEnds(j, other);
            }
            ++k;
        }
    }
    return lines;
}

std::vector<Event> Event::makeEvents(const std::vector<Line>& lines) const
{
    const std::vector<Line> cleaned = mergeAndSnap(lines);
    std::vector<Event> events;
    events.reserve(cleaned.size() * 2);
    for (auto it = cleaned.rbegin(); it != cleaned.rend(); ++it) {
        const Line line = lengthened(*it);
        events.push_back(eventOf(line.start, line, Start));
        events.push_back(eventOf(line.end, line, End));
    }
    return events;
}

bool Event::precedes(const Event& a, const Event& b)
{
    if (a.point.equals(b.point))
        return false;
    if (a.point.x - b.point.x > strict)
        return false;
    if (std::fabs(a.point.x - b.point.x) < 1e-9) {
        if (a.kind == b.kind)
            return pointFirst(a.point, b.point);
        if (b.kind == Start)
            return false;
        if (a.kind == Start)
            return true;
        return a.kind != End;
    }
    return true;
}

void Event::sort(std::vector<Event>& events)
{
    guardedMergeSort(events, precedes);
}

// The sweep keeps its active lines unordered and asks, at every event, for
// the nearest ones above and below the event's point: a starting line meets
// its two neighbours, an ending line leaves its two neighbours meeting, and
// where lines cross, the line above meets the one of them that runs highest
// right of the point and the line below the one that runs lowest (with two
// lines through the point, each meets the line beyond the other). Events at
// one x run starts first, then crossings from the top down, then ends, so a
// search looks just left of the point for what is not done yet and just
// right of it for what is.
//
// What the neighbours alone would miss: a vertical line is in no other
// line's search; it walks down from its upper end instead, one crossing to
// the next, each time to the nearest line below the crossing at its own x.
// A line that starts on another one, or on the x of a vertical one, is
// tried against it there. Every active line through a crossing is recorded
// at it, once per point. Lines on one carrier look like one line to a
// search, so a line met is met with each of them.
std::vector<Event> Event::findCrossings(std::vector<Event> events) const
{
    sort(events);
    std::vector<Event> queue = std::move(events);
    std::vector<Line> active;
    std::vector<Event> processed;
    std::vector<Event> met;
    const auto record = [&](const Line& first, const Line& second) {
        // Lines on one carrier have no crossing point.
        if (first.isParallelTo(second) || !first.intersects(second))
            return;
        Event crossing = crossingOf(first, second, first.crossingPoint(second));
        if (std::isfinite(crossing.point.x) && std::isfinite(crossing.point.y) && !isRecordedIn(crossing, processed))
            met.push_back(std::move(crossing));
    };
    // A neighbour search sees the active lines on one carrier as one line:
    // a line met is met with each of them.
    const auto onOneCarrier = [&](const Line& line) {
        std::vector<Line> lines{line};
        for (const Line& other : active) {
            const bool twin = line.isVertical() ? other.isVertical() && std::fabs(other.start.x - line.start.x) < 1e-9
                                                : !other.isVertical() && other.isParallelTo(line)
                                                      && passesThrough(other, line.start);
            if (twin && !other.equals(line))
                lines.push_back(other);
        }
        return lines;
    };
    const auto meet = [&](const Line& first, const Line& second) {
        for (const Line& one : onOneCarrier(first)) {
            for (const Line& other : onOneCarrier(second))
                record(one, other);
        }
    };
    // Every active line through the point is recorded there. Each vertical
    // one walks on to the nearest line below the point; above and below the
    // others the lines beyond meet the one of them that runs highest and the
    // one that runs lowest right of the point, where their order turns over.
    const auto handleCrossing = [&](const Point& at, Line upper, Line lower) {
        if (!upper.isAboveLeftOf(lower, at.x))
            std::swap(upper, lower);
        std::vector<Line> through;
        for (const Line& other : active) {
            if (other.isVertical() ? std::fabs(other.start.x - at.x) >= 1e-9 : !passesThrough(other, at))
                continue;
            through.push_back(other);
            const Line& partner = other.isParallelTo(upper) ? lower : upper;
            if (!other.isParallelTo(partner) && other.intersects(partner))
                processed.push_back(crossingOf(partner, other, at));
        }
        if (active.size() <= 2)
            return;
        const Line* highest = nullptr;
        const Line* lowest = nullptr;
        for (const Line& line : through) {
            if (line.isVertical()) {
                const Neighbour below = nearest(line, active, at, line, false, Through::BeyondPoint);
                if (below.found)
                    meet(line, lineOf(below));
                continue;
            }
            if (!highest || line.slope > highest->slope + strict)
                highest = &line;
            if (!lowest || line.slope < lowest->slope - strict)
                lowest = &line;
        }
        if (!highest)
            return;
        // The crossings at one x run from the top down: above the point
        // they are done, below it not yet.
        const Neighbour above = nearest(*highest, active, at, *highest, true, Through::BeyondPoint, Side::Right);
        const Neighbour below = nearest(*lowest, active, at, *lowest, false, Through::BeyondPoint);
        if (above.found)
            meet(lineOf(above), *highest);
        if (below.found)
            meet(*lowest, lineOf(below));
    };
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const Event event = queue[next];
        if (event.lines.empty())
            continue;
        const Line line = event.lines.back();
        const Point& at = event.point;
        if (event.kind == Start) {
            active.push_back(line);
            if (active.size() > 1) {
                const Neighbour above = nearestAbove(line, active, at, line);
                if (above.found)
                    meet(line, lineOf(above));
                const Neighbour below = line.isVertical() ? nearest(line, active, at, line, false, Through::WithPoint)
                                                          : nearestBelow(line, active, at, line);
                if (below.found)
                    meet(line, lineOf(below));
                if (!line.isVertical()) {
                    for (const Line& other : active) {
                        if (other.isVertical() ? std::fabs(other.start.x - at.x) < 1e-9 : passesThrough(other, at))
                            meet(line, other);
                    }
                }
            }
        } else if (event.kind == End) {
            line.removeFrom(active);
            if (!active.empty()) {
                // Ends come after the crossings at their x: the order right of it.
                const Neighbour above = nearest(line, active, at, line, true, Through::Plain, Side::Right);
                const Neighbour below = nearest(line, active, at, line, false, Through::Plain, Side::Right);
                const Line upper = lineOf(above);
                const Line lower = lineOf(below);
                if (!upper.equals(lower))
                    meet(upper, lower);
                if (above.found)
                    meet(upper, line);
                if (below.found)
                    meet(lower, line);
            }
        } else {
            // The first crossing at a point handles it for every line through
            // it; a later one there only adds its lines.
            Event atPoint;
            atPoint.point = at;
            const bool handled = isRecordedIn(atPoint, processed);
            processed.push_back(event);
            if (!handled && event.lines.size() >= 2)
                handleCrossing(at, event.lines[0], event.lines[1]);
        }
        // The queue stays sorted: each crossing met goes in before the first
        // later event it precedes. The order's tolerances are not transitive,
        // so that event is looked for one by one among those at its x, found
        // by x alone.
        for (Event& record : met) {
            const double x = record.point.x;
            auto place = std::partition_point(queue.begin() + static_cast<std::ptrdiff_t>(next + 1), queue.end(),
                                              [x](const Event& queued) { return queued.point.x < x - 1e-9; });
            while (place != queue.end() && place->point.x <= x + 1e-9 && !precedes(record, *place))
                ++place;
            queue.insert(place, std::move(record));
        }
        met.clear();
    }
    return mergeCrossings(std::move(processed));
}

Neighbour Event::nearestAbove(const Line& asked, std::vector<Line> active, const Point& at, const Line& left)
{
    return nearest(asked, active, at, left, true, Through::Plain);
}

Neighbour Event::nearestBelow(const Line& asked, std::vector<Line> active, const Point& at, const Line& left)
{
    return nearest(asked, active, at, left, false, Through::Plain);
}

bool Event::isRecordedIn(const Event& record, const std::vector<Event>& records)
{
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!it->point.equals(record.point))
            continue;
        bool holdsAll = true;
        for (int k = 0; holdsAll && k < record.lineCount && k < static_cast<int>(record.lines.size()); ++k)
            holdsAll = record.lines[static_cast<std::size_t>(k)].isIn(it->lines);
        if (holdsAll)
            return true;
    }
    return false;
}

// Every pair of lines that cross is active together when the later one
// starts, since starts come before ends at one x; the starting line is
// tested against every active line, which finds the crossings of vertical
// lines, of lines through one point and of collinear pieces alike. Each
// pair is met once, so no crossing needs looking up; the lines go by
// number, so that many lines through one point merge quickly.
std::vector<Event> Event::findCrossingsByPairs(std::vector<Event> events) const
{
    sort(events);
    std::vector<Line> distinct;
    std::vector<Line> normalised;
    std::vector<int> active;
    struct Found {
        Point point;
        int first;
        int second;
    };
    std::vector<Found> found;
    // A line and its reversal are one line.
    const auto numberOf = [&](const Line& line) {
        Line key = line;
        key.normalize();
        for (size_t i = 0; i < normalised.size(); ++i) {
            if (normalised[i].equals(key))
                return static_cast<int>(i);
        }
        distinct.push_back(line);
        normalised.push_back(key);
        return static_cast<int>(distinct.size() - 1);
    };
    for (const Event& event : events) {
        if (event.lines.empty() || (event.kind != Start && event.kind != End))
            continue;
        const int number = numberOf(event.lines.back());
        const auto at = std::find(active.begin(), active.end(), number);
        if (event.kind == End) {
            if (at != active.end())
                active.erase(at);
            continue;
        }
        if (at != active.end())
            continue;
        const Line& line = distinct[static_cast<size_t>(number)];
        for (const int other : active) {
            const Line& crossed = distinct[static_cast<size_t>(other)];
            if (line.isParallelTo(crossed) || !line.intersects(crossed))
                continue;
            const Point point = line.crossingPoint(crossed);
            if (std::isfinite(point.x) && std::isfinite(point.y))
                found.push_back({point, number, other});
        }
        active.push_back(number);
    }
    guardedMergeSort(found, [](const Found& a, const Found& b) { return pointFirst(a.point, b.point); });

    // One record per point; records at one point sort together, and the
    // look back over those at the same x keeps a near tie from splitting one.
    std::vector<Event> merged;
    std::vector<std::unordered_set<int>> members;
    for (const Found& crossing : found) {
        size_t into = merged.size();
        for (size_t k = merged.size(); k-- > 0;) {
            if (crossing.point.x - merged[k].point.x >= 1e-9)
                break;
            if (merged[k].point.equals(crossing.point)) {
                into = k;
                break;
            }
        }
        if (into == merged.size()) {
            Event record;
            record.point = crossing.point;
            record.kind = Crossing;
            merged.push_back(std::move(record));
            members.emplace_back();
        }
        for (const int number : {crossing.first, crossing.second}) {
            if (members[into].insert(number).second) {
                merged[into].lines.push_back(distinct[static_cast<size_t>(number)]);
                ++merged[into].lineCount;
            }
        }
    }
    return merged;
}

std::vector<Event> Event::mergeCrossings(std::vector<Event> records)
{
    sort(records);
    std::vector<Event> merged;
    for (Event& record : records) {
        // Records at one point sort together; look back over those at the
        // same x so that a near tie in the order cannot split a point.
        Event* into = nullptr;
        for (auto it = merged.rbegin(); it != merged.rend(); ++it) {
            if (record.point.x - it->point.x >= 1e-9)
                break;
            if (it->point.equals(record.point)) {
                into = &*it;
                break;
            }
        }
        if (!into) {
            record.lines.resize(static_cast<size_t>(
                std::clamp(record.lineCount, 0, static_cast<int>(record.lines.size()))));
            record.lineCount = static_cast<int>(record.lines.size());
            merged.push_back(std::move(record));
            continue;
        }
        for (int k = 0; k < record.lineCount && k < static_cast<int>(record.lines.size()); ++k) {
            const Line& line = record.lines[static_cast<size_t>(k)];
            if (!line.isIn(into->lines)) {
                into->lines.push_back(line);
                ++into->lineCount;
            }
        }
    }
    return merged;
}

} // namespace polygon
