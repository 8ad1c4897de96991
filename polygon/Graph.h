#pragma once

#include "polygon/Event.h"
#include "polygon/Node.h"
#include "polygon/Vertex.h"

#include <vector>

namespace polygon {

// The planar graph of the crossing records: every line cut at its crossing
// points, the pieces as edges, the points as nodes; whatever cannot lie on
// a closed loop pruned away. Its loops are walked from the outside in.
class Graph
{
public:
    using Loop = std::vector<Vertex>;

    Graph() = default;

    // A new graph from the crossings; this one's state is not used.
    Graph build(const std::vector<Event>& crossings) const;
    // Joins nodes at one point.
    void mergeNodes();
    // Removes nodes of fewer than two edges until none is left.
    void prune();
    // Position of the first node at the point, or −1.
    int indexOf(const Point& at) const;
    // A copy of the last node at the point; an empty node when none is.
    Node nodeAt(const Point& at) const;
    static void removeLine(Node& node, const Line& line);
    // Takes the node and its edges out of the graph.
    void removeNode(const Node& node);

    // Every bounded face as a loop of corners, clockwise from the face's
    // leftmost, lowest corner at the time it is found. Empties the graph.
    std::vector<Loop> extractLoops();
    // The first edge met turning counter-clockwise (clockwise) from the
    // incoming edge; none when the node has no other edge.
    static bool nextCounterClockwise(const Node& node, const Line& incoming, Line& next);
    static bool nextClockwise(const Node& node, const Line& incoming, Line& next);
    static double angleSum(const Loop& loop);

    // Larger x first, at equal x larger y first.
    static bool pointPrecedes(const Point& a, const Point& b);
    static bool nodePrecedes(const Node& a, const Node& b);

    std::vector<Node> nodes;
    std::vector<Line> lines;

private:
    static bool nextEdge(const Node& node, const Line& incoming, double turn, Line& next);
};

} // namespace polygon
