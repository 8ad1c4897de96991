/*
 * Follows drawn lines through the stages of finding their crossings: the clean-up that merges and
 * joins them, the lengthening into start and end events, the event order, and the sweep that
 * returns one record per crossing point. Two finders, the sweep and a search over active pairs,
 * are compared with a plain test of every pair, on random drawings and on drawings full of
 * coincidences. All of them get the same events, so they work on identical lengthened lines and a
 * difference comes from the search itself.
 */
#include "PolygonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>

using polygon::Event;
using polygon::Line;
using polygon::Point;
using polygontest::crossingsOf;
using polygontest::line;
using polygontest::rectangle;

namespace {

// The order of a and b is free, since isIn also accepts a line reversed.
bool hasLineFromTo(const std::vector<Line>& lines, Point a, Point b)
{
    return Line(a, b).isIn(lines);
}

// An event with one short line to the right of its point, enough for tests that compare the point
// and the kind.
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
        // Each line has a start and an end event carrying it, so taking the starts alone lists it
        // once.
        if (event.kind == Event::Start)
            lengthened.push_back(event.lines.front());
    }
    std::vector<Event> records;
    for (size_t i = 0; i < lengthened.size(); ++i) {
        for (size_t j = i + 1; j < lengthened.size(); ++j) {
            const Line& a = lengthened[i];
            const Line& b = lengthened[j];
            // The parallel test has to come before crossingPoint, because overlapping pieces of
            // one carrier do intersect but have no single crossing.
            if (a.isParallelTo(b) || !a.intersects(b))
                continue;
            Event record;
            record.point = a.crossingPoint(b);
            record.lines = {a, b};
            record.lineCount = 2;
            records.push_back(record);
        }
    }
    // Pairs give several records at one point: three lines through it make three records of two
    // lines, which become one record of three.
    return Event::mergeCrossings(records);
}

// Draws starting points from a coarse grid, 0 to 6 in steps of 0.5, so that shared ends, equal
// heights and lines through one point come up often. The result may hold one line more than count,
// because the collinear case adds two at a time.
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
            // At least 0.5, so neither piece shrinks to a point; the second begins exactly where
            // the first ends.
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

// Start and end events of lines taken as they are: neither cleaned nor
// lengthened, so that overlapping pieces stay.
std::vector<Event> eventsAsDrawn(const std::vector<Line>& lines)
{
    std::vector<Event> events;
    // A copy, because normalize may swap the ends.
    for (Line piece : lines) {
        // Has to come before the ends are read: it makes start the left or upper end, so the start
        // event is the one the sweep meets first. The line from (2, 2) to (0, 0) gives its start
        // at (0, 0) and its end at (2, 2).
        piece.normalize();
        for (const auto& [at, kind] : {std::pair{piece.start, Event::Start}, std::pair{piece.end, Event::End}}) {
            Event event;
            event.point = at;
            event.lines = {piece};
            event.lineCount = 1;
            event.kind = kind;
            events.push_back(event);
        }
    }
    // Listed line by line, not in sweep order.
    return events;
}

} // namespace

TEST(PolygonCleanUp, CopiesAndCollinearPiecesMerge)
{
    const Event sweep;
    EXPECT_EQ(sweep.mergeAndSnap({line(0, 0, 2, 1), line(0, 0, 2, 1)}).size(), 1u);

    // A gap of 0.0005 between pieces on one carrier is closed and leaves one line from 0 to 2.
    const auto touching = sweep.mergeAndSnap({line(0, 0, 1, 0), line(1.0005, 0, 2, 0)});
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_TRUE(touching[0].start.equals(Point(0, 0)));
    EXPECT_TRUE(touching[0].end.equals(Point(2, 0)));

    // The second piece is drawn downwards and still joins; the merged line has its upper end
    // first.
    const auto vertical = sweep.mergeAndSnap({line(1, 0, 1, 1), line(1, 2, 1, 1.0005)});
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_TRUE(vertical[0].start.equals(Point(1, 2)));
    EXPECT_TRUE(vertical[0].end.equals(Point(1, 0)));

    // A gap of 0.002 is too wide, along x as well as along y, so both pieces stay.
    EXPECT_EQ(sweep.mergeAndSnap({line(0, 0, 1, 0), line(1.002, 0, 2, 0)}).size(), 2u);
    EXPECT_EQ(sweep.mergeAndSnap({line(1, 0, 1, 1), line(1, 1.002, 1, 2)}).size(), 2u);
}

TEST(PolygonCleanUp, CornerEndsThatMissMeetAtTheirMidpoint)
{
    const auto lines = Event().mergeAndSnap({line(0, 0, 1, 0), line(1.0004, 0.0004, 1.0004, 1)});
    ASSERT_EQ(lines.size(), 2u);
    // The ends (1, 0) and (1.0004, 0.0004) both move halfway. Either end of a line may be the one
    // that moved, since the clean-up may have turned it round.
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
    // The line is drawn upwards, yet it starts at its upper end, lengthened by 0.0005 from 2 to
    // 2.0005; the lower end goes from 0 to -0.0005.
    EXPECT_TRUE(upwards[0].point.equals(Point(1, 2.0005)));
    EXPECT_EQ(upwards[1].kind, Event::End);
    EXPECT_TRUE(upwards[1].point.equals(Point(1, -0.0005)));
    EXPECT_EQ(upwards[0].lineCount, 1);

    // On its carrier: a slope of 2 lengthens y by 1e-3 at each end.
    const auto sloped = sweep.makeEvents({line(2, 4, 0, 0)});
    ASSERT_EQ(sloped.size(), 2u);
    // The lengthening is 0.0005 in x, so y follows the slope: 2 * 0.0005 = 0.001. Drawn from right
    // to left, the line still starts at its left end.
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
    // The kind counts before the height: a start at y = 0 comes before a crossing at y = 5. With
    // starts first and ends last, lines that touch at one x are active together when their
    // crossing is handled. At one and the same point a start is not counted as before an end.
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

// The expected points stand in the order of the sweep, smaller x first and at one x the higher
// point first. The line counts run parallel to them, and a line given again in reverse adds
// nothing to the count.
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
        // Guards the loop below, which uses one index for the records and for both expected lists.
        ASSERT_EQ(records.size(), c.points.size()) << c.what;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_TRUE(records[i].point.equals(c.points[i]))
                << c.what << " record " << i << " at " << records[i].point.x << ", "
                << records[i].point.y;
            EXPECT_EQ(records[i].kind, Event::Crossing) << c.what;
            EXPECT_EQ(records[i].lineCount, c.lineCounts[i]) << c.what;
            // lineCount and the length of the list have to agree in each record found.
            EXPECT_EQ(records[i].lines.size(), static_cast<size_t>(c.lineCounts[i])) << c.what;
        }
    }
    // The rectangle's corner (4, 3) carries its top and its right side.
    const auto corners = crossingsOf(rectangle(0, 0, 4, 3));
    // Index 2 is (4, 3) in sweep order. The records hold the lengthened lines, so the top runs
    // from 4.0005 to -0.0005 and not from 4 to 0.
    EXPECT_TRUE(hasLineFromTo(corners[2].lines, Point(4.0005, 3), Point(-0.0005, 3)));
    EXPECT_TRUE(hasLineFromTo(corners[2].lines, Point(4, 3.0005), Point(4, -0.0005)));
}

TEST(PolygonSweep, ParallelPiecesLeftOverlappingGiveNoCrossing)
{
    // As drawn: the clean-up would have merged them.
    const auto events = eventsAsDrawn({line(0, 0, 2, 2), line(1, 1, 3, 3), line(1, 0, 1, 4), line(1, 2, 1, 5)});
    const auto records = Event().findCrossings(events);
    for (const Event& record : records) {
        // A crossing computed for two parallel carriers would divide by a slope difference of zero
        // and show up here as an infinite or undefined value.
        EXPECT_TRUE(std::isfinite(record.point.x) && std::isfinite(record.point.y));
        EXPECT_TRUE(record.point.equals(Point(1, 1)) || record.point.equals(Point(2, 2)))
            << record.point.x << ", " << record.point.y;
    }
}

namespace {

std::string describe(const Event& record)
{
    std::ostringstream text;
    // Twelve digits keep differences far below the 0.0005 of the lengthening visible in a failure
    // message.
    text.precision(12);
    text << record.point.x << ", " << record.point.y << " of";
    for (const Line& through : record.lines)
        text << " (" << through.start.x << ", " << through.start.y << ")-(" << through.end.x << ", "
             << through.end.y << ")";
    return text.str();
}

// Both finders against the oracle: the same points, each with the same
// lines.
void expectAsOracle(const std::vector<Event>& events, const std::string& what)
{
    const Event sweep;
    const auto expected = oracle(events);
    const struct {
        const char* name;
        std::vector<Event> found;
    } finders[] = {
        {"sweep", sweep.findCrossings(events)},
        {"every active pair", sweep.findCrossingsByPairs(events)},
    };
    for (const auto& finder : finders) {
        SCOPED_TRACE(what + ", " + finder.name);
        // Missing points are named first, because the size check that follows ends the comparison
        // and would otherwise give no more than two numbers.
        for (const Event& wanted : expected) {
            const bool seen = std::any_of(finder.found.begin(), finder.found.end(),
                                          [&](const Event& record) { return record.point.equals(wanted.point); });
            EXPECT_TRUE(seen) << "no record at " << describe(wanted);
        }
        ASSERT_EQ(finder.found.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Event& a = finder.found[i];
            const Event& b = expected[i];
            ASSERT_TRUE(std::isfinite(a.point.x) && std::isfinite(a.point.y));
            // Records are matched by index, so a finder has to return them in the same order as
            // the merged pairs, not merely the same set.
            ASSERT_TRUE(a.point.equals(b.point)) << "record " << i << ": " << a.point.x << ", " << a.point.y
                                                 << " against " << b.point.x << ", " << b.point.y;
            EXPECT_EQ(a.kind, Event::Crossing);
            ASSERT_EQ(a.lineCount, b.lineCount) << "record " << i << " at " << b.point.x << ", " << b.point.y;
            // One direction is enough: the counts are equal, so if no line is listed twice and
            // each one found is expected, none is missing.
            for (const Line& through : a.lines)
                EXPECT_TRUE(through.isIn(b.lines)) << "record " << i;
        }
    }
}

} // namespace

TEST(PolygonSweep, FindsWhatEveryPairTestedAgainstEveryOtherFinds)
{
    // The fixed seed repeats the same sequence on each run, so a failing round can be run again.
    // The generator is carried on from round to round, so changing a count or the number of rounds
    // also changes the drawings after it.
    std::mt19937 random(53);
    for (int count : {2, 5, 12, 40, 120, 300}) {
        for (int round = 0; round < 4; ++round)
            expectAsOracle(Event().makeEvents(randomDrawing(random, count)),
                           std::to_string(count) + " lines, round " + std::to_string(round));
    }
}

TEST(PolygonSweep, DegenerateDrawingsLoseNoCrossing)
{
    std::vector<Line> star;
    // Half a turn in steps of 7.5 degrees is enough, because each line runs through the centre (3,
    // 3) to the opposite side. At i = 0 it is horizontal, from (1, 3) to (5, 3), and at i = 12
    // vertical. With 24 lines the pairwise test makes 24 * 23 / 2 = 276 records at the centre, to
    // be merged into one.
    for (int i = 0; i < 24; ++i) {
        const double angle = 3.141592653589793 * i / 24;
        star.push_back(line(3 - 2 * std::cos(angle), 3 - 2 * std::sin(angle), 3 + 2 * std::cos(angle),
                            3 + 2 * std::sin(angle)));
    }
    // A star and a grid of lines through its centre and its ends.
    std::vector<Line> starAndGrid = star;
    // The lines at 3 lie on top of the star's own horizontal and vertical lines, and those at 1
    // and 5 pass through the ends of these two.
    for (double at : {1.0, 3.0, 5.0}) {
        starAndGrid.push_back(line(at, 0, at, 6));
        starAndGrid.push_back(line(0, at, 6, at));
    }
    // Vertical lines on one x, some overlapping, some apart, crossed by
    // lines that start, end or pass on that x, through their ends too.
    std::vector<Line> verticals{line(2, 0, 2, 3),  line(2, 2, 2, 5),  line(2, 6, 2, 7),  line(4, 0, 4, 7),
                                line(0, 1, 4, 1),  line(2, 2.5, 5, 4), line(0, 4, 2, 4), line(1, 6, 3, 5),
                                line(0, 0, 6, 7),  line(2, 3, 4, 3),  line(3, 0, 3, 7),  line(0, 5, 6, 5)};
    // Collinear pieces the clean-up's single pass leaves overlapping, with
    // lines across the overlaps.
    std::vector<Line> overlapping{line(0, 0, 2, 2), line(3, 3, 5, 5), line(1.5, 1.5, 3.5, 3.5),
                                  line(0, 2, 2, 0), line(2.5, 4, 4, 2.5), line(1.75, 0, 1.75, 4),
                                  line(0, 3, 6, 3)};
    // The vertical and the overlapping lines are run twice: through makeEvents, which lengthens
    // them, and as drawn, where ends that merely touch get no extra length to help them.
    const struct {
        const char* what;
        std::vector<Event> events;
    } drawings[] = {
        {"many lines through one point", Event().makeEvents(star)},
        {"a star on a grid", Event().makeEvents(starAndGrid)},
        {"vertical lines", Event().makeEvents(verticals)},
        {"vertical lines as drawn", eventsAsDrawn(verticals)},
        {"collinear overlapping lines", Event().makeEvents(overlapping)},
        {"collinear overlapping lines as drawn", eventsAsDrawn(overlapping)},
    };
    for (const auto& drawing : drawings)
        expectAsOracle(drawing.events, drawing.what);
}

TEST(PolygonSweep, LinesMeetingOnlyAtTheirLengthenedEndsCross)
{
    // Ends 0.001 to 0.0015 apart: too far for the clean-up to join them,
    // near enough for the lengthening to make them touch or cross.
    std::mt19937 random(71);
    std::uniform_int_distribution<int> grid(0, 6);
    std::uniform_real_distribution<double> offset(0.001, 0.0015);
    std::bernoulli_distribution coin;
    // Moves a value off its grid point by 0.001 to 0.0015, up or down with equal chance, so that
    // some ends fall short and others run past.
    const auto near = [&](double value) { return value + (coin(random) ? offset(random) : -offset(random)); };
    for (int round = 0; round < 12; ++round) {
        std::vector<Line> lines;
        while (lines.size() < 40) {
            double x0 = grid(random), y0 = grid(random), x1 = grid(random), y1 = grid(random);
            // Both ends on one grid point would leave a line no longer than the offset itself.
            if (x0 == x1 && y0 == y1)
                continue;
            // One end moved off its grid point, along the line's own x or y
            // so that vertical and horizontal lines stay so.
            if (x0 == x1 || (y0 != y1 && coin(random)))
                y0 = near(y0);
            else
                x0 = near(x0);
            lines.push_back(line(x0, y0, x1, y1));
        }
        expectAsOracle(Event().makeEvents(lines), "round " + std::to_string(round));
    }
    // One by hand: a horizontal line ending 0.0004 short of a vertical one.
    const auto records = crossingsOf({line(0, 0, 1, 0), line(1.0004, -1, 1.0004, 1)});
    ASSERT_EQ(records.size(), 1u);
    // Lengthened by 0.0005, the horizontal line reaches x = 1.0005 and so passes the vertical one
    // at 1.0004. At its drawn length it would end before it and give no record.
    EXPECT_TRUE(records[0].point.equals(Point(1.0004, 0)));
}

TEST(PolygonSweep, NeighboursAndRecordsLookedUp)
{
    // Active, in insertion order: two lines at one height, a vertical line
    // through the point, a line below.
    const std::vector<Line> active{line(0, 2, 4, 2), line(1, 2, 3, 2), line(2, -5, 2, 5), line(0, -1, 4, -1)};
    const Line asking = line(1, 0, 3, 0);
    const Point at(2, 0);
    // Seen at x = 2 the active lines lie at heights 2, 2 and -1, with the vertical one passing
    // through the point itself. Two lines tie as nearest above, and the later one in the list
    // wins, so the order of insertion matters.
    const auto above = Event::nearestAbove(asking, active, at, asking);
    ASSERT_TRUE(above.found);
    EXPECT_TRUE(Line(above.start, above.end).equals(line(1, 2, 3, 2))) << "the last inserted of a tie";
    // The line at height -1 is the only one below that is not vertical, and passed as the last
    // argument it is not returned. With nothing found, the ends of the answer are those of the
    // asking line.
    const auto below = Event::nearestBelow(asking, active, at, line(0, -1, 4, -1));
    EXPECT_FALSE(below.found) << "the vertical line is never an answer";
    EXPECT_TRUE(Line(below.start, below.end).equals(asking));

    Event record;
    record.point = Point(1, 1);
    record.lines = {line(0, 0, 2, 2), line(0, 2, 2, 0)};
    record.lineCount = 2;
    Event reversed = record;
    // One of the record's two lines, turned round: asking for part of a record is enough, and
    // direction does not count.
    reversed.lines = {line(2, 2, 0, 0)};
    reversed.lineCount = 1;
    Event elsewhere = reversed;
    elsewhere.point = Point(1, 1.1);
    Event anyLine = elsewhere;
    anyLine.point = Point(1, 1 + 1e-10);
    // A count of zero asks about the point alone, although the copied list still holds a line. The
    // point is off by 1e-10, which passes as equal, while the 0.1 of the case before does not.
    anyLine.lineCount = 0;
    Event another = record;
    // The first line is in the record and the second is not, so a single match must not be enough.
    another.lines = {line(0, 0, 2, 2), line(1, 0, 1, 2)};
    const struct {
        const char* what;
        Event looked;
        bool recorded;
    } cases[] = {
        {"a line of it, reversed", reversed, true},
        {"another point", elsewhere, false},
        {"no lines asked for, at the point", anyLine, true},
        {"a line it does not hold", another, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Event::isRecordedIn(c.looked, {record}), c.recorded) << c.what;
}
