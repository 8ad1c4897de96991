/*
 * Builds graphs of nodes and edges from drawn lines and checks the two steps that lead to faces:
 * pruning, which drops what cannot lie on a closed loop, and the walk that extracts the loops.
 * Most graphs come from the shared helpers, which take plain lines; one is put together by hand to
 * reach states that drawn lines would not give. Loops are compared corner by corner, so the
 * starting corner, the direction and the order of the loops all count.
 */
#include "PolygonTestSupport.h"

#include <gtest/gtest.h>

using polygon::Graph;
using polygon::Line;
using polygon::Node;
using polygon::Point;
using polygontest::graphOf;
using polygontest::line;
using polygontest::loopsOf;
using polygontest::rectangle;

namespace {

// Takes the lines by value, so the additions go into a copy and the caller's list stays as it was.
std::vector<Line> with(std::vector<Line> lines, std::initializer_list<Line> more)
{
    lines.insert(lines.end(), more);
    return lines;
}

std::vector<Point> cornersOf(const Graph::Loop& loop)
{
    std::vector<Point> corners;
    for (const auto& vertex : loop)
        corners.push_back(vertex.node.point);
    return corners;
}

void expectCorners(const Graph::Loop& loop, const std::vector<Point>& expected, const char* what)
{
    const auto corners = cornersOf(loop);
    // Stops this helper on a different count, since the loop below indexes both lists with one
    // index.
    ASSERT_EQ(corners.size(), expected.size()) << what;
    for (size_t i = 0; i < corners.size(); ++i)
        EXPECT_TRUE(corners[i].equals(expected[i]))
            << what << " corner " << i << ": " << corners[i].x << ", " << corners[i].y;
}

} // namespace

TEST(PolygonGraph, NodesKeepOnlyWhatCanLieOnALoop)
{
    struct Case {
        const char* what;
        std::vector<Line> lines;
        size_t nodes;
    };
    // In the chain case the node at (6, 5) joins two lines and still has to go, because nothing
    // leads back from (8, 5). The corner (4, 3) is then left with the two sides of the rectangle.
    const Case cases[] = {
        {"rectangle", rectangle(0, 0, 4, 3), 4},
        {"X crossed once in the middle", {line(0, 0, 2, 2), line(0, 2, 2, 0)}, 0},
        {"rectangle and a line outwards", with(rectangle(0, 0, 4, 3), {line(4, 3, 6, 5)}), 4},
        {"rectangle and a chain of two outwards",
         with(rectangle(0, 0, 4, 3), {line(4, 3, 6, 5), line(6, 5, 8, 5)}), 4},
        {"T with a free stem", {line(0, 0, 4, 0), line(2, 0, 2, 3)}, 0},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        const Graph graph = graphOf(c.lines);
        ASSERT_EQ(graph.nodes.size(), c.nodes) << c.what;
        for (const Node& node : graph.nodes)
            EXPECT_EQ(node.lines.size(), 2u) << c.what << " at " << node.point.x << ", " << node.point.y;
    }
}

// The bottom side, for example, runs from (4, 0) to (0, 0) and the left side from (0, 3) to (0,
// 0), whichever of its two nodes holds the edge.
TEST(PolygonGraph, EachEdgeStartsAtItsCornerOfLargerXThenLargerY)
{
    const Graph graph = graphOf(rectangle(0, 0, 4, 3));
    for (const Node& node : graph.nodes) {
        for (const Line& edge : node.lines) {
            EXPECT_TRUE(edge.start.x > edge.end.x
                        || (edge.start.x == edge.end.x && edge.start.y > edge.end.y))
                << edge.start.x << ", " << edge.start.y << " to " << edge.end.x << ", " << edge.end.y;
            EXPECT_TRUE(edge.start.equals(node.point) || edge.end.equals(node.point));
        }
    }
}

TEST(PolygonGraph, AnEdgeToANodeThatIsNotThereIsDroppedNotFollowed)
{
    Graph graph;
    // One edge is too few for a loop, so pruning removes this node. The pair below has two edges
    // and survives, although neither far end is a node.
    Node lonely(0, 0);
    lonely.addLine(line(5, 5, 0, 0));
    graph.nodes.push_back(lonely);
    Node pair(1, 1);
    pair.addLine(line(1, 1, 7, 7));
    pair.addLine(line(1, 1, 8, 8));
    graph.nodes.push_back(pair);
    EXPECT_EQ(graph.indexOf(Point(5, 5)), -1);
    // A point without a node yields a node without lines, not a failure.
    EXPECT_TRUE(graph.nodeAt(Point(5, 5)).lines.empty());
    graph.prune();
    ASSERT_EQ(graph.nodes.size(), 1u);
    // The walk from the remaining node meets no node at either far end.
    EXPECT_TRUE(graph.extractLoops().empty());
    // Extracting uses the graph up: the nodes are gone afterwards even though no loop came out.
    EXPECT_TRUE(graph.nodes.empty());
}

TEST(PolygonLoops, FacesComeOutClockwiseFromTheLowerLeftCorner)
{
    const auto single = loopsOf(rectangle(0, 0, 4, 3));
    // The face's four right angles add up to 2π. Walked round the outside, each corner measures
    // 3π/2, which makes 6π.
    ASSERT_EQ(single.size(), 1u) << "the outer walk (6π) is dropped";
    expectCorners(single[0], {Point(0, 0), Point(0, 3), Point(4, 3), Point(4, 0)}, "rectangle");

    // The dividing line belongs to both faces, and it also splits the top and bottom sides at x =
    // 2.
    const auto halves = loopsOf(with(rectangle(0, 0, 4, 3), {line(2, 0, 2, 3)}));
    ASSERT_EQ(halves.size(), 2u);
    expectCorners(halves[0], {Point(0, 0), Point(0, 3), Point(2, 3), Point(2, 0)}, "left half");
    expectCorners(halves[1], {Point(2, 0), Point(2, 3), Point(4, 3), Point(4, 0)}, "right half");

    // The inner square touches nothing, so the outer face keeps just its own four corners and
    // shows no hole.
    const auto nested = loopsOf(with(rectangle(0, 0, 10, 10), {line(2, 2, 4, 2), line(4, 2, 4, 4),
                                                                  line(4, 4, 2, 4), line(2, 4, 2, 2)}));
    ASSERT_EQ(nested.size(), 2u);
    expectCorners(nested[0], {Point(0, 0), Point(0, 10), Point(10, 10), Point(10, 0)}, "outer");
    expectCorners(nested[1], {Point(2, 2), Point(2, 4), Point(4, 4), Point(4, 2)}, "inner");

    EXPECT_TRUE(loopsOf({line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 2, 1)}).empty());
    EXPECT_TRUE(loopsOf({}).empty());
}

TEST(PolygonLoops, CornerAnglesAddUpToThoseOfTheFace)
{
    const auto loops = loopsOf({line(0, 0, 4, 0), line(4, 0, 0, 3), line(0, 3, 0, 0)});
    ASSERT_EQ(loops.size(), 1u);
    // A face with n corners has (n - 2)π, here π for the triangle; the walk round its outside
    // would give 5π.
    EXPECT_NEAR(Graph::angleSum(loops[0]), 3.14159265, 1e-4);
    for (const auto& corner : loops[0]) {
        EXPECT_GE(corner.angle, 0.0);
        EXPECT_LT(corner.angle, 6.2831853);
    }
}
