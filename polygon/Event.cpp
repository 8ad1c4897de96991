#include "polygon/Event.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace polygon {

namespace {
constexpr double strict = 1e-11;
constexpr double lengthening = 5e-4;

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

// Every pair of lines that cross is active together when the later one
// starts, since starts come before ends at one x; the starting line is
// tested against every active line, which finds the crossings of vertical
// lines, of lines through one point and of collinear pieces alike. Each
// pair is met once, so no crossing needs looking up; the lines go by
// number, so that many lines through one point merge quickly.
std::vector<Event> Event::findCrossings(std::vector<Event> events) const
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
