/*
 * Cuts crossing lines into a planar graph and reads its bounded faces back as loops of corners.
 * build() gives each line its own chain of nodes, joins the chains where lines cross and strips
 * the dead ends. extractLoops() then takes the leftmost, lowest node again and again, walks one
 * candidate face from each of its edges, keeps the walks whose angles fit a simple polygon, and
 * removes the node. Each edge is stored as a copy in the nodes at both its ends, so taking one out
 * has to touch both.
 */
#include "polygon/Graph.h"

#include <algorithm>
#include <cmath>

namespace polygon {

namespace {
constexpr double graphStrict = 1e-11;
// π as the closed-walk test has always used it, to eight decimals: within
// its tolerance of 1e-4 the rounding makes no difference.
constexpr double walkPi = 3.14159265;

// Whether the crossing point lies on the (normalised) line.
bool isOn(const Line& line, const Point& p)
{
    // side() measures along y for a sloped line and along x for a vertical one, so this is not the
    // perpendicular distance.
    if (std::fabs(line.side(p.x, p.y)) >= 1e-9)
        return false;
    // A normalised vertical line starts at its upper end, hence start above the point and end
    // below it.
    if (std::fabs(line.start.x - p.x) < 1e-4 && std::fabs(line.end.x - p.x) < 1e-4)
        return line.start.y > p.y + graphStrict && line.end.y < p.y - graphStrict;
    return p.isCloseTo(line.start) || p.isCloseTo(line.end)
           || (line.start.x < p.x - graphStrict && line.end.x > p.x + graphStrict);
}

// The edge's direction seen from the node, counter-clockwise from +x.
double polarAngle(const Point& at, const Line& edge)
{
    // The reference line starts at the node and runs along +x. The edge must have an end at the
    // node too, as cornerAngle() returns 0 for lines that share no end.
    return Vertex::cornerAngle(Line(at, Point(at.x + 20.0, at.y)), edge);
}

// Insertion sort on an order whose tolerances need not be transitive: it
// never leaves the list.
template <typename T, typename Less>
void guardedSort(std::vector<T>& items, Less less)
{
    // The inner loop is bounded by k > 0 and the outer one by the size, so it ends even if the
    // order contradicts itself; std::sort gives no such promise.
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t k = i; k > 0 && less(items[k], items[k - 1]); --k)
            std::swap(items[k], items[k - 1]);
    }
}
} // namespace

// This descending order leaves the smallest x, and at equal x the smallest y, at the back of a
// sorted list.
bool Graph::pointPrecedes(const Point& a, const Point& b)
{
    if (a.equals(b))
        return false;
    if (a.x < b.x - 1e-9)
        return false;
    if (a.y < b.y - 1e-9 && std::fabs(a.x - b.x) < 1e-9)
        return false;
    return true;
}

bool Graph::nodePrecedes(const Node& a, const Node& b)
{
    if (a.point.equals(b.point))
        return false;
    if (a.point.x < b.point.x - graphStrict)
        return false;
    if (a.point.y < b.point.y - graphStrict && std::fabs(a.point.x - b.point.x) < 1e-9)
        return false;
    return true;
}

// Lines are first gathered once each, whatever their orientation. Every line then collects the
// crossing points lying on it and becomes a chain: points at x = 5, 3 and 1 give three nodes,
// where the middle one holds both edges 5–3 and 3–1 and the outer ones hold one each.
Graph Graph::build(const std::vector<Event>& crossings) const
{
    Graph graph;
    std::vector<Line> distinct;
    for (const Event& record : crossings) {
        // The smaller of the two counts keeps the index inside the vector; a negative lineCount
        // reads no line.
        const int count = std::min(record.lineCount, static_cast<int>(record.lines.size()));
        for (int k = 0; k < count; ++k) {
            const Line& line = record.lines[static_cast<size_t>(k)];
            if (!line.isIn(distinct)) {
                distinct.push_back(line);
                graph.lines.push_back(line);
            }
        }
    }
    // Taken by value because isOn() needs the line normalised, which may swap its ends.
    for (Line q : distinct) {
        q.normalize();
        std::vector<Point> points;
        for (const Event& record : crossings) {
            if (isOn(q, record.point))
                points.push_back(record.point);
        }
        if (points.size() < 2)
            continue;
        // After sorting, neighbours in the list are neighbours along the line, so consecutive
        // points bound one piece.
        guardedSort(points, pointPrecedes);
        const size_t n = points.size();
        for (size_t k = 0; k < n; ++k) {
            Node node(points[k].x, points[k].y);
            // The same ordered pair makes the edge here and in the previous node's turn, so both
            // copies have equal orientation; removeLine() compares ends in order and relies on
            // that.
            if (k > 0)
                node.addLine(Line(points[k - 1], points[k]));
            if (k + 1 < n)
                node.addLine(Line(points[k], points[k + 1]));
            graph.nodes.push_back(std::move(node));
        }
    }
    // Merging must come first. Four overrunning lines that form a square give eight nodes of one
    // edge each, which prune() would all delete; merged, they are four nodes of two edges.
    graph.mergeNodes();
    graph.prune();
    return graph;
}

void Graph::mergeNodes()
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t j = i + 1; j < nodes.size();) {
            // The position advances only when nothing is erased, since an erase moves the next
            // node into place j.
            if (!nodes[j].point.equals(nodes[i].point)) {
                ++j;
                continue;
            }
            const std::vector<Line> from = nodes[j].lines;
            for (auto it = from.rbegin(); it != from.rend(); ++it) {
                // Orientation is ignored here, so an edge that two overlapping lines both
                // contributed is kept once.
                if (!it->isIn(nodes[i].lines))
                    nodes[i].addLine(*it);
            }
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

// A node with no edge is simply erased; one with a single edge first has that edge taken from the
// node at its far end, which may bring that node below two edges in turn.
void Graph::prune()
{
    size_t i = 0;
    while (i < nodes.size()) {
        if (nodes[i].lines.size() >= 2) {
            ++i;
            continue;
        }
        if (nodes[i].lines.size() == 1) {
            const Line line = nodes[i].lines.front();
            // A missing node at the far end only drops the edge here.
            const int far = indexOf(line.otherEnd(nodes[i].point));
            if (far >= 0 && static_cast<size_t>(far) != i)
                removeLine(nodes[static_cast<size_t>(far)], line);
        }
        nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        // The far node may stand earlier in the list and have just lost its second edge, so the
        // scan starts again. A dangling tail A–B–C is eaten from its free end this way.
        i = 0;
    }
}

int Graph::indexOf(const Point& at) const
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].point.equals(at))
            return static_cast<int>(i);
    }
    return -1;
}

Node Graph::nodeAt(const Point& at) const
{
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (it->point.equals(at))
            return *it;
    }
    return Node();
}

void Graph::removeLine(Node& node, const Line& line)
{
    for (auto it = node.lines.begin(); it != node.lines.end(); ++it) {
        if (it->equals(line)) {
            node.lines.erase(it);
            return;
        }
    }
}

// The argument must not refer to an element of nodes: the erase would shift or destroy it before
// its edges are read. extractLoops() passes a copy.
void Graph::removeNode(const Node& node)
{
    const int at = indexOf(node.point);
    if (at >= 0)
        nodes.erase(nodes.begin() + at);
    for (const Line& line : node.lines) {
        const Point far = line.otherEnd(node.point);
        for (Node& other : nodes) {
            if (!other.lines.empty() && other.point.equals(far))
                removeLine(other, line);
        }
    }
}

bool Graph::nextCounterClockwise(const Node& node, const Line& incoming, Line& next)
{
    return nextEdge(node, incoming, 1.0, next);
}

bool Graph::nextClockwise(const Node& node, const Line& incoming, Line& next)
{
    return nextEdge(node, incoming, -1.0, next);
}

// turn 1: the smallest polar angle above the incoming edge's, else the
// smallest of all; turn −1 mirrors both (angles negated).
bool Graph::nextEdge(const Node& node, const Line& incoming, double turn, Line& next)
{
    const double l = turn * polarAngle(node.point, incoming);
    // Angles lie between −2π and 2π after the turn, so 100 is above any of them.
    double best = 100.0;
    double least = 100.0;
    const Line* choice = nullptr;
    const Line* fallback = nullptr;
    for (const Line& edge : node.lines) {
        const double w = turn * polarAngle(node.point, edge);
        // With edges at 0°, 90° and 200° and the incoming one at 90°, turn 1 picks 200°, and turn
        // −1 compares −90 with 0 and −200 and picks 0°.
        if (w > l + graphStrict && w < best - graphStrict) {
            choice = &edge;
            best = w;
        }
        // Used when the turn passes the zero direction: coming in at 200° with turn 1, nothing
        // lies above, so 0° is taken. The 1e-4 gap keeps the incoming edge itself from being
        // chosen.
        if (w < least - graphStrict && std::fabs(w - l) >= 1e-4) {
            fallback = &edge;
            least = w;
        }
    }
    const Line* result = choice ? choice : fallback;
    if (result)
        next = *result;
    return result != nullptr;
}

double Graph::angleSum(const Loop& loop)
{
    double sum = 0.0;
    for (const Vertex& vertex : loop)
        sum += vertex.angle;
    return sum;
}

std::vector<Graph::Loop> Graph::extractLoops()
{
    std::vector<Loop> loops;
    while (!nodes.empty()) {
        guardedSort(nodes, nodePrecedes);
        // A copy, because the walks and removeNode() need it after the list has changed. Being
        // leftmost, it lies on the outer boundary, so removing it opens its faces to the outside
        // and does not fuse two of them into a new bounded face.
        const Node start = nodes.back();
        const size_t limit = nodes.size();
        for (const Line& first : start.lines) {
            Line previous;
            // The face's closing edge is the clockwise neighbour of its first edge, so the start
            // corner can be recorded before the walk comes back to it.
            if (!nextClockwise(start, first, previous))
                continue;
            Loop walk{Vertex(start, previous, first)};
            Line current = first;
            Node node = nodeAt(first.otherEnd(start.point));
            // A missing node ends the walk: no edge to choose there. A walk
            // longer than the node count is cut off and judged as it stands.
            bool open = false;
            for (size_t step = 1;; ++step) {
                if (node.lines.empty()) {
                    open = true;
                    break;
                }
                if (node.point.equals(start.point) || step > limit)
                    break;
                Line out;
                // Taking the next edge counter-clockwise at each node keeps the same face beside
                // the walk all the way round.
                if (!nextCounterClockwise(node, current, out)) {
                    open = true;
                    break;
                }
                walk.emplace_back(node, current, out);
                current = out;
                node = nodeAt(out.otherEnd(node.point));
            }
            const double n = static_cast<double>(walk.size());
            // A simple polygon of n corners has interior angles of (n − 2)π. A square walked
            // inside gives 4 · 90° = 2π and passes; the same square walked outside gives 4 · 270°
            // = 6π and is dropped.
            if (!open && walk.size() > 2 && std::fabs(angleSum(walk) - (n - 2.0) * walkPi) < 1e-4)
                loops.push_back(std::move(walk));
        }
        const size_t before = nodes.size();
        removeNode(start);
        // The start node is always in the list; never loop on a graph that
        // did not shrink.
        if (nodes.size() == before)
            nodes.pop_back();
        // The neighbours of the removed node may now be dead ends, and the next start node needs
        // at least two edges to begin a walk.
        prune();
    }
    return loops;
}

} // namespace polygon
