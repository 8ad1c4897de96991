#include "PolygonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using polygon::Event;
using polygon::Line;
using polygon::Point;
using polygontest::crossingsOf;
using polygontest::line;
using polygontest::rectangle;

namespace {

bool hasLineFromTo(const std::vector<Line>& lines, Point a, Point b)
{
    return Line(a, b).isIn(lines);
}

Event eventAt(double x, double y, int kind)
{
    Event event;
    event.point = Point(x, y);
    event.lines = {line(x, y, x + 1, y)};
    event.lineCount = 1;
    event.kind = kind;
    return event;
}

// Every pair of lengthened lines that touch and are not parallel, crossed
// and merged per point.
std::vector<Event> oracle(const std::vector<Event>& events)
{
    std::vector<Line> lengthened;
    for (const Event& event : events) {
        if (event.kind == Event::Start)
            lengthened.push_back(event.lines.front());
    }
    std::vector<Event> records;
    for (size_t i = 0; i < lengthened.size(); ++i) {
        for (size_t j = i + 1; j < lengthened.size(); ++j) {
            const Line& a = lengthened[i];
            const Line& b = lengthened[j];
            if (a.isParallelTo(b) || !a.intersects(b))
                continue;
            Event record;
            record.point = a.crossingPoint(b);
            record.lines = {a, b};
            record.lineCount = 2;
            records.push_back(record);
        }
    }
    return Event::mergeCrossings(records);
}

std::vector<Line> randomDrawing(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> grid(0, 12);
    std::uniform_int_distribution<int> shape(0, 5);
    const auto at = [&] { return grid(random) * 0.5; };
    std::vector<Line> lines;
    while (static_cast<int>(lines.size()) < count) {
        const double x = at();
        const double y = at();
        switch (shape(random)) {
        case 0: // vertical
            lines.push_back(line(x, y, x, at()));
            break;
        case 1: // horizontal
            lines.push_back(line(x, y, at(), y));
            break;
        case 2: // through the common point
            lines.push_back(line(3, 3, x, y));
            break;
        case 3: { // collinear pieces on one carrier
            const double d = at() + 0.5;
            lines.push_back(line(x, y, x + d, y + d));
            lines.push_back(line(x + d, y + d, x + 2 * d, y + 2 * d));
            break;
        }
        default: // any two grid points: shared ends come often
            lines.push_back(line(x, y, at(), at()));
            break;
        }
    }
    return lines;
}

} // namespace

TEST(PolygonCleanUp, CopiesAndCollinearPiecesMerge)
{
    const Event sweep;
    EXPECT_EQ(sweep.mergeAndSnap({line(0, 0, 2, 1), line(0, 0, 2, 1)}).size(), 1u);

    const auto touching = sweep.mergeAndSnap({line(0, 0, 1, 0), line(1.0005, 0, 2, 0)});
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching[0].start.equals(Point(0, 0)));
    EXPECT_TRUE(touching[0].end.equals(Point(2, 0)));

    const auto vertical = sweep.mergeAndSnap({line(1, 0, 1, 1), line(1, 2, 1, 1.0005)});
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_TRUE(vertical[0].start.equals(Point(1, 2)));
    EXPECT_TRUE(vertical[0].end.equals(Point(1, 0)));

    EXPECT_EQ(sweep.mergeAndSnap({line(0, 0, 1, 0), line(1.002, 0, 2, 0)}).size(), 2u);
    EXPECT_EQ(sweep.mergeAndSnap({line(1, 0, 1, 1), line(1, 1.002, 1, 2)}).size(), 2u);
}

TEST(PolygonCleanUp, CornerEndsThatMissMeetAtTheirMidpoint)
{
    const auto lines = Event().mergeAndSnap({line(0, 0, 1, 0), line(1.0004, 0.0004, 1.0004, 1)});
    ASSERT_EQ(lines.size(), 2u);
    const Point middle(1.0002, 0.0002);
    EXPECT_TRUE(lines[0].start.equals(middle) || lines[0].end.equals(middle));
    EXPECT_TRUE(lines[1].start.equals(middle) || lines[1].end.equals(middle));
}

TEST(PolygonEvents, EachLineIsLengthenedIntoAStartAndAnEndEvent)
{
    const Event sweep;
    EXPECT_TRUE(sweep.makeEvents({}).empty());

    const auto upwards = sweep.makeEvents({line(1, 0, 1, 2)});
    ASSERT_EQ(upwards.size(), 2u);
    EXPECT_EQ(upwards[0].kind, Event::Start);
    EXPECT_TRUE(upwards[0].point.equals(Point(1, 2.0005)));
    EXPECT_EQ(upwards[1].kind, Event::End);
    EXPECT_TRUE(upwards[1].point.equals(Point(1, -0.0005)));
    EXPECT_EQ(upwards[0].lineCount, 1);

    // On its carrier: a slope of 2 lengthens y by 1e-3 at each end.
    const auto sloped = sweep.makeEvents({line(2, 4, 0, 0)});
    ASSERT_EQ(sloped.size(), 2u);
    EXPECT_TRUE(sloped[0].point.equals(Point(-0.0005, -0.001)));
    EXPECT_TRUE(sloped[1].point.equals(Point(2.0005, 4.001)));
}

TEST(PolygonEvents, OrderAtOneXIsStartsCrossingsEndsHigherFirst)
{
    struct Case {
        const char* what;
        Event a;
        Event b;
        bool expected;
    };
    const Case cases[] = {
        {"left first", eventAt(0, 0, Event::End), eventAt(1, 5, Event::Start), true},
        {"right later", eventAt(1, 5, Event::Start), eventAt(0, 0, Event::End), false},
        {"start before crossing", eventAt(1, 0, Event::Start), eventAt(1, 5, Event::Crossing), true},
        {"crossing before end", eventAt(1, 0, Event::Crossing), eventAt(1, 5, Event::End), true},
        {"end after start", eventAt(1, 5, Event::End), eventAt(1, 0, Event::Start), false},
        {"end after crossing", eventAt(1, 5, Event::End), eventAt(1, 0, Event::Crossing), false},
        {"same kind, higher first", eventAt(1, 5, Event::Start), eventAt(1, 0, Event::Start), true},
        {"same kind, lower later", eventAt(1, 0, Event::End), eventAt(1, 5, Event::End), false},
        {"same point", eventAt(1, 0, Event::Start), eventAt(1, 0, Event::End), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Event::precedes(c.a, c.b), c.expected) << c.what;
}

TEST(PolygonSweep, OneRecordPerPointWithTheLinesThroughIt)
{
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::vector<Point> points;
        std::vector<int> lineCounts;
    };
    const Case cases[] = {
        {"rectangle", rectangle(0, 0, 4, 3), {Point(0, 3), Point(0, 0), Point(4, 3), Point(4, 0)},
         {2, 2, 2, 2}},
        {"shared end", {line(0, 0, 1, 1), line(1, 1, 2, 0)}, {Point(1, 1)}, {2}},
        {"crossing nothing", {line(0, 0, 1, 0), line(0, 5, 1, 6)}, {}, {}},
        {"three through a point", {line(0, 0, 2, 2), line(0, 2, 2, 0), line(1, -1, 1, 3)},
         {Point(1, 1)}, {3}},
        {"a line and its reversal", {line(0, 0, 2, 2), line(2, 2, 0, 0), line(0, 2, 2, 0)},
         {Point(1, 1)}, {2}},
        {"no lines", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto records = crossingsOf(c.lines);
        ASSERT_EQ(records.size(), c.points.size()) << c.what;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_TRUE(records[i].point.equals(c.points[i]))
                << c.what << " record " << i << " at " << records[i].point.x << ", "
                << records[i].point.y;
            EXPECT_EQ(records[i].kind, Event::Crossing) << c.what;
            EXPECT_EQ(records[i].lineCount, c.lineCounts[i]) << c.what;
            EXPECT_EQ(records[i].lines.size(), static_cast<size_t>(c.lineCounts[i])) << c.what;
        }
    }
    // The rectangle's corner (4, 3) carries its top and its right side.
    const auto corners = crossingsOf(rectangle(0, 0, 4, 3));
    EXPECT_TRUE(hasLineFromTo(corners[2].lines, Point(4.0005, 3), Point(-0.0005, 3)));
    EXPECT_TRUE(hasLineFromTo(corners[2].lines, Point(4, 3.0005), Point(4, -0.0005)));
}

TEST(PolygonSweep, ParallelPiecesLeftOverlappingGiveNoCrossing)
{
    // Built by hand: the clean-up would have merged them.
    std::vector<Event> events;
    for (const Line& piece : {line(0, 0, 2, 2), line(1, 1, 3, 3), line(1, 0, 1, 4), line(1, 2, 1, 5)}) {
        Event start;
        start.point = piece.start;
        start.lines = {piece};
        start.lineCount = 1;
        start.kind = Event::Start;
        Event end = start;
        end.point = piece.end;
        end.kind = Event::End;
        Line normalised = piece;
        normalised.normalize();
        start.point = normalised.start;
        end.point = normalised.end;
        events.push_back(start);
        events.push_back(end);
    }
    const auto records = Event().findCrossings(events);
    for (const Event& record : records) {
        EXPECT_TRUE(std::isfinite(record.point.x) && std::isfinite(record.point.y));
        EXPECT_TRUE(record.point.equals(Point(1, 1)) || record.point.equals(Point(2, 2)))
            << record.point.x << ", " << record.point.y;
    }
}

TEST(PolygonSweep, FindsWhatEveryPairTestedAgainstEveryOtherFinds)
{
    std::mt19937 random(53);
    for (int count : {2, 5, 12, 40, 120, 300}) {
        for (int round = 0; round < 4; ++round) {
            const auto lines = randomDrawing(random, count);
            const Event sweep;
            const auto events = sweep.makeEvents(lines);
            const auto found = sweep.findCrossings(events);
            const auto expected = oracle(events);
            ASSERT_EQ(found.size(), expected.size()) << count << " lines, round " << round;
            for (size_t i = 0; i < found.size(); ++i) {
                const Event& a = found[i];
                const Event& b = expected[i];
                ASSERT_TRUE(std::isfinite(a.point.x) && std::isfinite(a.point.y));
                ASSERT_TRUE(a.point.equals(b.point))
                    << count << " lines, record " << i << ": " << a.point.x << ", " << a.point.y
                    << " against " << b.point.x << ", " << b.point.y;
                ASSERT_EQ(a.lineCount, b.lineCount) << count << " lines, record " << i;
                for (const Line& through : a.lines)
                    EXPECT_TRUE(through.isIn(b.lines)) << count << " lines, record " << i;
            }
        }
    }
}
