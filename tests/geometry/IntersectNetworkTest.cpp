// The line network of a DXF import: cutting at crossings, junctions at the
// nodes, pruning of loose lines and the loop search.

#include "geometry/IntersectNetwork.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using geometry::IntersectLine;
using geometry::IntersectNetwork;
using geometry::Point;

namespace {

// Owns the lines of one test and the network built from them. The run changes the vector itself:
// cutting makes it grow, so the destructor deletes what it holds at the end and not just the lines
// first given. The destructor body runs before the members are destroyed, so the lines go before
// the network.
struct Drawing {
    std::vector<IntersectLine*> lines;
    IntersectNetwork network;

    explicit Drawing(const std::vector<std::array<double, 4>>& ends)
    {
        // Each entry holds x and y of the first end, then x and y of the second; z is 0.
        for (const auto& e : ends)
            lines.push_back(new IntersectLine(Point(e[0], e[1], 0), Point(e[2], e[3], 0)));
    }
    ~Drawing()
    {
        for (IntersectLine* line : lines)
            delete line;
    }
    // Drops the result of the run; the failure test calls the network directly to see it.
    void run() { network.run(lines); }
    int intersecting() const
    {
        int count = 0;
        for (const IntersectLine* line : lines)
            count += line->intersects() ? 1 : 0;
        return count;
    }
    // Counts over all nodes, so two lines that meet at both ends would count once at each node.
    int junctionsOfType(int type) const
    {
        int count = 0;
        for (const auto* node : network.nodes())
            for (const auto& junction : node->junctions())
                count += junction->type == type ? 1 : 0;
        return count;
    }
};

// Side 2, drawn anticlockwise, with each side beginning at exactly the corner where the one before
// it ends.
const std::vector<std::array<double, 4>> square{{0, 0, 2, 0}, {2, 0, 2, 2}, {2, 2, 0, 2}, {0, 2, 0, 0}};

// Four zeros for the second line mean that there is none, so a line of no length at the origin
// cannot be added this way.
std::vector<std::array<double, 4>> squareAnd(std::array<double, 4> extra,
                                             std::array<double, 4> more = {0, 0, 0, 0})
{
    auto lines = square;
    lines.push_back(extra);
    if (more != std::array<double, 4>{0, 0, 0, 0})
        lines.push_back(more);
    return lines;
}

} // namespace

TEST(IntersectNetwork, CutsJoinsAndPrunesTheLines)
{
    // Counts expected after the run. For the square with diagonals, four sides and four half
    // diagonals make 8 lines. Three lines meet at each corner, giving 3 pairs there and 12 in all;
    // the centre adds 4 more of type 0 and 2 of type 5. Lines with a free end stay in the vector
    // but lose their junctions, so the X alone keeps 4 lines and no junctions.
    const struct {
        const char* what;
        std::vector<std::array<double, 4>> lines;
        size_t nodes;
        size_t lines_;
        int type0, type5, intersecting;
        size_t loops;
    } rows[] = {
        {"square with shared corners", square, 4, 4, 4, 0, 4, 1},
        {"square and its diagonals", squareAnd({0, 0, 2, 2}, {0, 2, 2, 0}), 5, 8, 16, 2, 8, 4},
        {"X alone: every part has a free end", {{0, 0, 2, 2}, {0, 2, 2, 0}}, 1, 4, 0, 0, 0, 0},
        {"rectangle cut by a line ending on two sides", squareAnd({1, 0, 1, 2}), 6, 7, 8, 2, 7, 2},
        {"T alone", {{0, 0, 4, 0}, {2, 0, 2, 3}}, 1, 3, 0, 0, 0, 0},
        {"square and a dangling line", squareAnd({2, 2, 5, 5}), 4, 5, 4, 0, 4, 1},
        {"two lines with the same ends", {{0, 0, 1, 1}, {1, 1, 0, 0}}, 1, 2, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        Drawing drawing(row.lines);
        drawing.run();
        EXPECT_EQ(drawing.network.nodes().size(), row.nodes) << row.what;
        EXPECT_EQ(drawing.lines.size(), row.lines_) << row.what;
        EXPECT_EQ(drawing.junctionsOfType(0), row.type0) << row.what;
        EXPECT_EQ(drawing.junctionsOfType(5), row.type5) << row.what;
        EXPECT_EQ(drawing.intersecting(), row.intersecting) << row.what;
        EXPECT_EQ(drawing.network.loops().size(), row.loops) << row.what;
        // Cutting inserts lines, so the indices must match the positions in the final vector.
        for (size_t i = 0; i < drawing.lines.size(); ++i)
            EXPECT_EQ(drawing.lines[i]->index(), static_cast<int>(i)) << row.what;
    }
}

TEST(IntersectNetwork, SquareCornersAndTheDanglingLine)
{
    Drawing drawing(squareAnd({2, 2, 5, 5}));
    drawing.run();
    // The dangling line also ends at (2, 2), yet its junctions are pruned, which leaves each
    // corner only the one between its two sides.
    for (const auto* node : drawing.network.nodes())
        EXPECT_EQ(node->junctions().size(), 1u);
    EXPECT_FALSE(drawing.lines[4]->intersects());
    EXPECT_EQ(drawing.lines[4]->usedInLoop(), 0);
    ASSERT_EQ(drawing.network.loops().size(), 1u);
    const auto* loop = drawing.network.loops().front();
    EXPECT_EQ(loop->length, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(drawing.lines[static_cast<size_t>(i)]->usedInLoop(), 1);
}

TEST(IntersectNetwork, ALineEndingOnAnotherCutsItIntoTwoPartsJoinedStraightThrough)
{
    // The square's bottom and top are cut where the middle line ends on them.
    Drawing drawing(squareAnd({1, 0, 1, 2}));
    drawing.run();
    int straight = 0;
    for (const auto* node : drawing.network.nodes()) {
        for (const auto& junction : node->junctions()) {
            // Type 5 joins two parts that run straight on; the corners and the turns into the
            // middle line have other types.
            if (junction->type != 5)
                continue;
            ++straight;
            EXPECT_DOUBLE_EQ(node->x(), 1.0);
            // The junction holds its lines by another pointer type, so the cast is checked before
            // the lengths are read.
            const auto* a = dynamic_cast<IntersectLine*>(junction->lineA);
            const auto* b = dynamic_cast<IntersectLine*>(junction->lineB);
            ASSERT_TRUE(a && b);
            // A side of length 2 cut at x = 1 leaves two parts of length 1.
            EXPECT_DOUBLE_EQ(a->length(), 1.0);
            EXPECT_DOUBLE_EQ(b->length(), 1.0);
            EXPECT_NE(a->index(), b->index());
        }
    }
    // One on the bottom side and one on the top.
    EXPECT_EQ(straight, 2);
}

TEST(IntersectNetwork, TwoLinesCrossingInTheirMiddlesMeetAtSixJunctions)
{
    Drawing drawing(squareAnd({0, 0, 2, 2}, {0, 2, 2, 0}));
    drawing.run();
    // Expects the crossing to come after the four corners in the node list; the coordinates below
    // confirm that it is the right node.
    const auto* centre = drawing.network.nodes().back();
    EXPECT_DOUBLE_EQ(centre->x(), 1.0);
    EXPECT_DOUBLE_EQ(centre->y(), 1.0);
    // Indexed by junction type, so the types must lie between 0 and 5.
    int types[6] = {};
    for (const auto& junction : centre->junctions())
        ++types[junction->type];
    // Four half lines meet here, which makes 4 * 3 / 2 = 6 pairs: two run straight through and
    // four turn.
    EXPECT_EQ(centre->junctions().size(), 6u);
    EXPECT_EQ(types[0], 4);
    EXPECT_EQ(types[5], 2);
}

TEST(IntersectNetwork, AClosedLoopOfAnyLengthIsKeptWhole)
{
    // The walk once recursed per line and gave up past 2000 lines: such a
    // polyline came in as construction lines.
    for (const auto& [sides, radius] : {std::pair<int, double>{1200, 1000.0}, {2001, 1000.0}, {25000, 5.0}}) {
        SCOPED_TRACE(sides);
        std::vector<std::array<double, 4>> polygon;
        std::vector<Point> corners;
        // Corners are computed once and shared, so that neighbouring sides end on identical
        // coordinates. With 25000 sides on a radius of 5 a side is only about 0.00126 long, which
        // also tests that short lines are not merged.
        for (int i = 0; i < sides; ++i) {
            const double angle = 2.0 * M_PI * i / sides;
            corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0.0);
        }
        for (int i = 0; i < sides; ++i) {
            const Point& a = corners[static_cast<size_t>(i)];
            // The remainder leads the last side back to corner 0 and closes the loop.
            const Point& b = corners[static_cast<size_t>((i + 1) % sides)];
            polygon.push_back({a.x(), a.y(), b.x(), b.y()});
        }
        Drawing drawing(polygon);
        drawing.run();
        ASSERT_EQ(drawing.network.loops().size(), 1u);
        const auto* loop = drawing.network.loops().front();
        EXPECT_EQ(loop->length, sides);
        // Only a lower bound: the index list may be longer than the number of lines in the loop.
        EXPECT_GE(loop->lineIndices.size(), static_cast<size_t>(sides));
        int used = 0;
        for (const IntersectLine* line : drawing.lines)
            used += line->usedInLoop();
        // The sum equals the number of sides when each line is used by the loop once.
        EXPECT_EQ(used, sides);
    }
}

TEST(IntersectNetwork, LinesSharingAnEndOverlapOnlyWhenTheyRunOnTogether)
{
    // Both run upward from the shared end, turning by less than the
    // parallel tolerance: a flat V, not an overlap.
    IntersectLine left(Point(0, 0, 0), Point(-1, 1e-5, 0));
    IntersectLine right(Point(0, 0, 0), Point(1, 1e-5, 0));
    // Makes sure that the pair passes as parallel, since otherwise the refusal below would say
    // nothing about overlaps. The directions differ from opposite by only about 2e-5 radians.
    ASSERT_TRUE(left.isParallelTo(right));
    EXPECT_FALSE(left.resolveOverlap(right));
    EXPECT_EQ(*left.firstPoint(), Point(0, 0, 0));
    EXPECT_EQ(*left.lastPoint(), Point(-1, 1e-5, 0));
    // A piece from the same end along the line: the longer one takes it in.
    IntersectLine whole(Point(0, 0, 0), Point(2, 0, 0));
    IntersectLine piece(Point(0, 0, 0), Point(1, 0, 0));
    // True means that the two became one: the piece from 0 to 1 now reaches to 2 and stands for
    // both.
    EXPECT_TRUE(piece.resolveOverlap(whole));
    EXPECT_EQ(*piece.lastPoint(), Point(2, 0, 0));
    // Running on past the other's end: the overlap is cut off.
    IntersectLine longer(Point(1, 0, 0), Point(3, 0, 0));
    // The lines cover 0 to 2 and 1 to 3. The first is shortened to end at 1, where the other
    // begins, and false tells that both remain.
    EXPECT_FALSE(whole.resolveOverlap(longer));
    EXPECT_EQ(*whole.lastPoint(), Point(1, 0, 0));
}

TEST(IntersectNetwork, AFailureIsShownAndNotRethrown)
{
    Drawing drawing(square);
    // The null entry among valid lines makes the run fail.
    drawing.lines.insert(drawing.lines.begin() + 2, nullptr);
    // Starts as true, so the false below must come from the run.
    bool done = true;
    EXPECT_NO_THROW(done = drawing.network.run(drawing.lines));
    EXPECT_FALSE(done);
    EXPECT_EQ(IntersectNetwork::failureText(), QStringLiteral("The file could not be imported."));
    drawing.lines.erase(drawing.lines.begin() + 2);
}
