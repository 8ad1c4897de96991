/*
 * Cuts a list of lines where they meet, then walks the pieces into closed loops. run points lines_
 * at the caller's list; findIntersections pairs the lines up, splitAndConnect cuts them, append
 * files each new piece, and nodeAt hands out one shared node per place. prune has to follow the
 * last cut, since it judges lines by the nodes they ended up with. findLoops then starts trace
 * from the lines still in the search. storeLoop uses up junctions as it keeps a loop, so the order
 * of the lines decides what later starts can still find.
 */
#include "geometry/IntersectNetwork.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"
#include "geometry/BoxSweep.h"
#include "geometry/PointSequences.h"
#include "geometry/Vector.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace geometry {

namespace {

// Calls of trace allowed from one start line; far beyond any drawing's
// loops, it only stops a walk that branches without end.
constexpr long traceCallsPerLine = 200000;

bool atStart(double t)
{
    return std::fabs(t) <= clf::comparisonTolerance;
}

bool atEnd(double t)
{
    return std::fabs(t - 1.0) <= clf::comparisonTolerance;
}

bool atAnEnd(double t)
{
    return atStart(t) || atEnd(t);
}

// The parameter of the point on the line, when it lies on it.
bool onLine(const IntersectLine& line, const Point& at, double& t)
{
    const double epsilon = clf::comparisonTolerance;
    return line.parameterOf(at, t) && t >= -epsilon && t <= 1.0 + epsilon;
}

void addJunction(IntersectPoint* node, IntersectShape* a, IntersectShape* b, int type,
                 IntersectJunction** added = nullptr)
{
    // The answer is null when the pair already has a junction here; that junction keeps its type,
    // and the caller gets null through added.
    IntersectJunction* junction = node->addJunction(a, b);
    if (junction)
        junction->type = type;
    if (added)
        *added = junction;
}

IntersectLine* asLine(IntersectShape* shape)
{
    return dynamic_cast<IntersectLine*>(shape);
}

// The end of the line that is not the node.
const Point& farPoint(const IntersectLine& line, const Point& node)
{
    // Compares coordinates, so the node need not be one the line refers to. A point at neither end
    // gets the first point.
    return *line.firstPoint() == node ? *line.lastPoint() : *line.firstPoint();
}

IntersectPoint* farNode(const IntersectLine& line, const IntersectPoint* node)
{
    // Compares pointers, unlike farPoint. A node at neither end gets the start node, and the
    // answer is null when the end asked for has no node.
    return line.startNode() == node ? line.endNode() : line.startNode();
}

// The cell of the node grid that holds the point.
std::pair<double, double> nodeCell(const Point& at)
{
    // The lower bound keeps the division away from zero. floor, unlike a cast, also keeps cells
    // equally wide below zero: -0.5 goes to cell -1, not to cell 0.
    const double size = 2.0 * std::max(clf::comparisonTolerance, 1e-12);
    return {std::floor(at.x() / size), std::floor(at.y() / size)};
}

} // namespace

IntersectNetwork::~IntersectNetwork()
{
    // The lines still point at these nodes, so their startNode and endNode must not be followed
    // once the network is gone.
    for (IntersectPoint* node : nodes_)
        delete node;
    for (IntersectLoop* loop : loops_)
        delete loop;
}

bool IntersectNetwork::run(std::vector<IntersectLine*>& lines)
{
    // Only the address is kept: the caller's vector must outlive every later use of lines(), and
    // it grows while the cuts are made.
    lines_ = &lines;
    try {
        findIntersections();
        findLoops();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

IntersectPoint* IntersectNetwork::nodeAt(const Point& at)
{
    // The first node made that equals it: equal points lie in neighbouring
    // cells of a grid twice the tolerance wide. A point that is no number
    // equals none.
    const bool finite = std::isfinite(at.x()) && std::isfinite(at.y());
    if (finite) {
        const std::pair<double, double> cell = nodeCell(at);
        IntersectPoint* first = nullptr;
        for (double dx = -1; dx <= 1; ++dx)
            for (double dy = -1; dy <= 1; ++dy) {
                const auto found = nodeCells_.find({cell.first + dx, cell.second + dy});
                if (found == nodeCells_.end())
                    continue;
                for (IntersectPoint* node : found->second)
                    if ((!first || node->index() < first->index()) && *node == at)
                        first = node;
            }
        if (first)
            return first;
    }
    auto* node = new IntersectPoint(at);
    // The index is the node's place in nodes_. onPath_ and the nodeIndices of the loops look nodes
    // up by it, so nodes may not be removed or reordered.
    node->setIndex(static_cast<int>(nodes_.size()));
    nodes_.push_back(node);
    // A NaN coordinate would be a key without a proper order in the map, so such a node is kept in
    // nodes_ alone.
    if (finite)
        nodeCells_[nodeCell(at)].push_back(node);
    return node;
}

IntersectLine* IntersectNetwork::lineAt(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge number. Throwing on a
    // null entry lets the callers use the answer untested.
    if (index < 0 || static_cast<std::size_t>(index) >= lines_->size() || !(*lines_)[index])
        throw clf::Exception("No line at this place of the line network");
    return (*lines_)[static_cast<std::size_t>(index)];
}

void IntersectNetwork::append(IntersectLine* line, const IntersectLine* cutFrom)
{
    // The lines before keep their places and so their indices.
    lines_->push_back(line);
    line->setIndex(static_cast<int>(lines_->size() - 1));
    const int drawnLine = drawnLineOf_.at(static_cast<std::size_t>(cutFrom->index()));
    drawnLineOf_.push_back(drawnLine);
    piecesOf_.at(static_cast<std::size_t>(drawnLine)).push_back(line->index());
}

void IntersectNetwork::findIntersections()
{
    const std::size_t drawn = lines_->size();
    for (std::size_t i = 0; i < drawn; ++i)
        lineAt(static_cast<int>(i))->setIndex(static_cast<int>(i));
    // A piece cut off a line lies inside it, so drawn lines whose boxes stay
    // apart by more than mayMeet's reach have no pieces that meet either:
    // only the pieces of drawn lines whose boxes meet are tried, in the
    // order of their indices as a loop over all pairs would try them.
    BoxSweep sweep;
    for (std::size_t i = 0; i < drawn; ++i) {
        const IntersectLine* line = lineAt(static_cast<int>(i));
        const Point& a = *line->firstPoint();
        const Point& b = *line->lastPoint();
        // The sum of both extents is never less than the true length, so the margin errs on the
        // wide side: extents of 3 and 4 count as 7 instead of 5.
        const double length = std::fabs(b.x() - a.x()) + std::fabs(b.y() - a.y());
        // Twice mayMeet's reach: a cut may end a tolerance beyond its line.
        const double margin = 4.0 * clf::comparisonTolerance * (1.0 + length);
        sweep.add(a.x(), a.y(), b.x(), b.y(), margin);
    }
    std::vector<std::vector<int>> near(drawn);
    sweep.forEachPair([&near](int a, int b) {
        // Entered both ways, because either line of the pair may be the one whose turn comes
        // first, and so may a piece of either.
        near[static_cast<std::size_t>(a)].push_back(b);
        near[static_cast<std::size_t>(b)].push_back(a);
        return true;
    });
    drawnLineOf_.resize(drawn);
    piecesOf_.assign(drawn, {});
    for (std::size_t i = 0; i < drawn; ++i) {
        drawnLineOf_[i] = static_cast<int>(i);
        piecesOf_[i].push_back(static_cast<int>(i));
    }
    // markedFor[root] is the last i that gathered the root's pieces. The start value is no
    // possible i, so nothing counts as gathered before its turn.
    std::vector<std::size_t> markedFor(drawn, std::numeric_limits<std::size_t>::max());
    std::vector<int> candidates;
    // Runs over the growing list by index: pieces appended on the way get their own turn, and
    // push_back may move the vector's storage.
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        IntersectLine* p = lineAt(static_cast<int>(i));
        const int own = drawnLineOf_[i];
        candidates.clear();
        const auto gather = [&](int root) {
            const std::vector<int>& cut = piecesOf_[static_cast<std::size_t>(root)];
            markedFor[static_cast<std::size_t>(root)] = i;
            candidates.insert(candidates.end(), cut.begin(), cut.end());
        };
        // The pieces of its own drawn line are gathered too, as a loop over all pairs would also
        // try them.
        gather(own);
        for (const int root : near[static_cast<std::size_t>(own)])
            gather(root);
        // Dropping everything up to i means a pair is tried from its lower index only, and no line
        // is tried against itself.
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [i](int k) { return static_cast<std::size_t>(k) <= i; }),
                         candidates.end());
        // Each root's pieces are in rising order, but their concatenation is not: {1, 5} and {2,
        // 4} must become 1, 2, 4, 5.
        std::sort(candidates.begin(), candidates.end());
        // Taken before the first cut of this turn, so that the second loop below begins exactly at
        // the pieces this turn adds.
        const std::size_t before = lines_->size();
        const auto tryPair = [&](std::size_t k) {
            IntersectLine* q = lineAt(static_cast<int>(k));
            Point at;
            if (!q->intersects() || !p->mayMeet(*q) || !p->intersectAt(*q, at))
                return;
            double r = 0.0;
            double s = 0.0;
            if (!onLine(*p, at, r) || !onLine(*q, at, s))
                return;
            // Two ends meet: both lines take the same node and nothing is cut.
            if (atAnEnd(r) && atAnEnd(s)) {
                IntersectPoint* node = nodeAt(at);
                (atStart(r) ? static_cast<void>(p->setStartNode(node)) : p->setEndNode(node));
                (atStart(s) ? static_cast<void>(q->setStartNode(node)) : q->setEndNode(node));
                addJunction(node, p, q, 0);
            } else if (atAnEnd(r)) {
                // Only p ends here, so q is cut. With p from (0,0) to (4,0) and q from (4,-1) to
                // (4,3), r is 1 and s is 0.25: q is cut at (4,0), and p gets its end node there.
                splitAndConnect(q, at, p, r, false);
            } else if (atAnEnd(s)) {
                splitAndConnect(p, at, q, s, false);
            } else {
                // The crossing is inside both lines, so both are cut; s is then not read.
                splitAndConnect(p, at, q, s, true);
            }
        };
        for (const int k : candidates) {
            // Asked again before each pair, as p itself may be changed by the cuts of the pair
            // before.
            if (!p->intersects())
                break;
            tryPair(static_cast<std::size_t>(k));
        }
        // Pieces cut while this line was tried come after every candidate.
        for (std::size_t k = before; k < lines_->size(); ++k) {
            if (!p->intersects())
                break;
            // A new piece can only matter when its drawn line was gathered for this i; the others
            // are out of reach. The size is read anew each time, since tryPair may append more.
            if (markedFor[static_cast<std::size_t>(drawnLineOf_[k])] == i)
                tryPair(k);
        }
    }
    prune();
}

IntersectJunction* IntersectNetwork::splitAndConnect(IntersectLine* p, const Point& at, IntersectLine* q,
                                                     double t, bool both)
{
    IntersectPoint* node = nodeAt(at);
    // p stays in the list under its old index as one piece, and p1 is the other. append needs that
    // index to find the drawn line, so the piece is filed straight after the cut.
    IntersectLine* p1 = p->splitAt(node);
    append(p1, p);
    IntersectJunction* result = nullptr;
    if (both) {
        IntersectLine* q1 = q->splitAt(node);
        append(q1, q);
        // Four pieces meet here, and each of their six pairs gets a junction: four between
        // different lines and two of type 5 between halves. The order counts, because nextJunction
        // keeps the first of equal angles.
        addJunction(node, p1, q, 0);
        addJunction(node, p1, q1, 0);
        addJunction(node, q1, p, 0);
        addJunction(node, p, q, 0);
        addJunction(node, p1, p, 5);
        addJunction(node, q1, q, 5, &result);
        return result;
    }
    // q ends at the cut, so it only takes the node, at the end that t tells. Three pieces meet,
    // which makes three junctions.
    if (atStart(t))
        q->setStartNode(node);
    else
        q->setEndNode(node);
    addJunction(node, p1, q, 0);
    addJunction(node, q, p, 0);
    addJunction(node, p1, p, 5, &result);
    return result;
}

void IntersectNetwork::prune()
{
    // The lines come first, because the test on the junctions below reads the switch set here.
    for (IntersectLine* line : *lines_) {
        if (line && (!line->startNode() || !line->endNode()))
            line->setIntersects(false);
    }
    for (IntersectPoint* node : nodes_) {
        const std::size_t removed = node->removeJunctionsIf([](const IntersectJunction& junction) {
            return !(junction.lineA && junction.lineB && junction.lineA->intersects()
                     && junction.lineB->intersects());
        });
        // removeJunctionsIf does not touch the node's live count, so it is lowered here once per
        // junction removed. A node that reaches zero leaves the search, and trace stops at it.
        for (std::size_t k = 0; k < removed; ++k)
            node->releaseJunction();
    }
}

void IntersectNetwork::findLoops()
{
    // Sized once, as no nodes are made after the cutting. Each trace leaves the marks at zero for
    // the next.
    onPath_.assign(nodes_.size(), 0);
    // However long the loops, a start line may walk each line a few times.
    const long budget = std::max<long>(traceCallsPerLine, 4 * static_cast<long>(lines_->size()));
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        if (!lineAt(static_cast<int>(i))->intersects())
            continue;
        auto* loop = new IntersectLoop;
        traceBudget_ = budget;
        // Only the entry for no recorded node holds for a new start line.
        pathSumsValid_ = 1;
        // On success storeLoop has put the loop into loops_, which owns it from then on; otherwise
        // it is still ours to delete.
        if (!trace(*loop, static_cast<int>(i)))
            delete loop;
    }
}

bool IntersectNetwork::trace(IntersectLoop& loop, int target)
{
    // A depth-first walk from the target line, one frame per line of the
    // path on a stack of its own: a loop of any length is found, where a
    // call per line ran out of stack. onPath_ marks the nodes the path has
    // recorded, so that a node is not visited twice without a search.
    struct Frame {
        int current;
        int depth;
        int straight;
        // 0 before the start node is tried, 1 before the end node, 2 when both are done.
        int attempt = 0;
        IntersectPoint* node = nullptr;
        IntersectJunction* junction = nullptr;
        // The junction's place in the node's list, stored with the step so that storeLoop finds it
        // again.
        int position = -1;
        // The lines across the junction; nextAt counts those already taken, so the frame resumes
        // at the right one when the walk comes back to it.
        IntersectShape* next[2] = {nullptr, nullptr};
        int nextCount = 0;
        int nextAt = 0;
        int recorded = -1;  // the node this frame's step marked on the path
    };
    std::vector<Frame> stack;
    const auto unmark = [this](Frame& frame) {
        if (frame.recorded >= 0)
            onPath_[static_cast<std::size_t>(frame.recorded)] = 0;
        frame.recorded = -1;
    };
    const auto clear = [&]() {
        for (Frame& frame : stack)
            unmark(frame);
    };
    if (--traceBudget_ < 0)
        return false;
    stack.push_back(Frame{target, 0, 0});
    while (!stack.empty()) {
        // The reference dies when a frame is pushed, as the stack may move; after the push below
        // the loop therefore starts over at once.
        Frame& frame = stack.back();
        if (frame.nextAt < frame.nextCount) {
            IntersectShape* next = frame.next[frame.nextAt++];
            // Asked before setStep, while the loop holds the steps up to this depth and not the
            // one being tried.
            if (!pathIsAntiClockwise(loop, target, next->index(), frame.node, frame.depth))
                continue;
            loop.setStep(frame.depth, next->index(), frame.node->index(), frame.position, frame.junction->type);
            unmark(frame);
            frame.recorded = frame.node->index();
            onPath_[static_cast<std::size_t>(frame.recorded)] = 1;
            // The sums from this step on were of another path.
            pathSumsValid_ = std::min(pathSumsValid_, frame.depth + 1);
            const int depth = frame.depth + 1;
            const int straight = frame.straight + (frame.junction->type == 5 ? 1 : 0);
            // Back at the start line. Fewer than three lines enclose nothing, so two lines sharing
            // both nodes are passed over. In a triangle 0, 1, 2 the steps lead to 1, 2 and 0, and
            // depth is 3 on closing.
            if (next->index() == target) {
                if (depth <= 2)
                    continue;
                loop.length = depth;
                clear();
                storeLoop(&loop);
                return true;
            }
            if (--traceBudget_ < 0) {
                clear();
                return false;
            }
            stack.push_back(Frame{next->index(), depth, straight});
            continue;
        }
        // All lines across the last junction failed, so its node is free again for other paths.
        unmark(frame);
        if (frame.attempt >= 2) {
            stack.pop_back();
            continue;
        }
        const bool ahead = frame.attempt++ == 0;
        frame.nextCount = 0;
        frame.nextAt = 0;
        IntersectLine* line = lineAt(frame.current);
        IntersectPoint* node = ahead ? line->startNode() : line->endNode();
        const IntersectPoint* from = ahead ? line->endNode() : line->startNode();
        // The node by which a line was entered is marked, so the walk cannot turn back. The start
        // line's other end stays unmarked, which lets the last step close the loop there.
        if (!node || !node->intersects() || onPath_.at(static_cast<std::size_t>(node->index())))
            continue;
        int position = -1;
        // Only the junction of the widest angle is followed at a node; if it fails, the next
        // widest is not tried.
        IntersectJunction* junction = nextJunction(node, frame.current, position);
        if (!junction || !canUseJunction(*junction, *node, from))
            continue;
        frame.node = node;
        frame.junction = junction;
        frame.position = position;
        if (junction->lineA->index() == frame.current)
            frame.next[frame.nextCount++] = junction->lineB;
        if (junction->lineB->index() == frame.current)
            frame.next[frame.nextCount++] = junction->lineA;
    }
    // Each frame took back its mark before it was popped, so no call to clear is needed here.
    return false;
}

IntersectJunction* IntersectNetwork::nextJunction(IntersectPoint* node, int lineIndex, int& position) const
{
    // position is written only together with a junction. It stays valid during the search, because
    // junctions are then switched off but not removed.
    IntersectJunction* best = nullptr;
    double bestAngle = 0.0;
    const auto& junctions = node->junctions();
    for (std::size_t k = 0; k < junctions.size(); ++k) {
        IntersectJunction* junction = junctions[k].get();
        if (!junction->active || !junction->lineA || !junction->lineB)
            continue;
        if (junction->lineA->index() != lineIndex && junction->lineB->index() != lineIndex)
            continue;
        const double angle = junctionAngle(*junction, *node, lineIndex);
        if (!best || angle > bestAngle) {
            best = junction;
            bestAngle = angle;
            position = static_cast<int>(k);
        }
    }
    return best;
}

double IntersectNetwork::junctionAngle(const IntersectJunction& junction, const IntersectPoint& node,
                                       int lineIndex)
{
    const IntersectLine* a = asLine(junction.lineA);
    const IntersectLine* b = asLine(junction.lineB);
    if (!a || !b)
        return 0.0;
    if (*a->firstPoint() == *a->lastPoint() || *b->firstPoint() == *b->lastPoint())
        return 0.0;
    // The caller has checked that one side is the line, so b is it when a is not.
    const IntersectLine* own = a->index() == lineIndex ? a : b;
    const IntersectLine* other = own == a ? b : a;
    try {
        // Both vectors point away from the node, so the angle is the turn from the line walked to
        // the line across the junction.
        const Vector from(node, farPoint(*own, node));
        const Vector to(node, farPoint(*other, node));
        return from.angle(to, unitZ) * 180.0 / M_PI;
    } catch (const std::exception&) {
        // A failing angle ranks as 0 here; passed on, the exception would end the whole search.
        return 0.0;
    }
}

bool IntersectNetwork::canUseJunction(const IntersectJunction& junction, const IntersectPoint& node,
                                      const IntersectPoint* from)
{
    if (!junction.active)
        return false;
    // The list also counts junctions switched off, so a node keeps to its case throughout the
    // search. With a single junction, a second use is allowed only when it does not arrive by the
    // same line as the first.
    if (node.junctions().size() >= 2 || junction.useCount == 0)
        return true;
    const IntersectLine* refused = asLine(junction.orientation ? junction.lineA : junction.lineB);
    if (!refused || !from)
        return true;
    const IntersectPoint* refusedFrom = farNode(*refused, &node);
    return !(refusedFrom && refusedFrom->index() == from->index());
}

bool IntersectNetwork::pathIsAntiClockwise(const IntersectLoop& loop, int target, int next,
                                           IntersectPoint* node, int depth) const
{
    const IntersectLine* start = lineAt(target);
    std::vector<Point*> points;
    if (depth == 0) {
        if (node == start->startNode())
            points = {start->endNode(), node};
        else
            points = {node, start->endNode()};
    } else {
        // The first recorded node is the end by which the path left the start line; the polygon
        // begins at the other end.
        const int first = loop.nodeIndices.empty() ? -1 : loop.nodeIndices.front();
        IntersectPoint* startEnd = start->startNode() && start->startNode()->index() == first
                                       ? start->endNode()
                                       : start->startNode();
        // The path's recorded nodes are summed once, not again at every
        // step: a loop of n lines took n² before. The sums are the same
        // terms added in the same order as isAntiClockwise adds them.
        const int recorded = std::min(depth, static_cast<int>(loop.nodeIndices.size()));
        IntersectPoint* far = farNode(*lineAt(next), node);
        if (!startEnd || !node || !far)
            return false;
        const auto position = [](const Point* point) { return Vector(origin, *point); };
        const auto pathPoint = [&](int k) -> const Point* {
            return k == 0 ? startEnd : nodes_[static_cast<std::size_t>(loop.nodeIndices[static_cast<std::size_t>(k - 1)])];
        };
        // Only grows, so that sums of longer paths are not thrown away.
        if (pathSums_.size() < static_cast<std::size_t>(recorded) + 1)
            pathSums_.resize(static_cast<std::size_t>(recorded) + 1);
        pathSums_[0] = Vector();
        for (int k = std::max(pathSumsValid_, 1); k <= recorded; ++k) {
            const int index = loop.nodeIndices[static_cast<std::size_t>(k - 1)];
            if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) {
                // The entries below k are complete and may be used again.
                pathSumsValid_ = k;
                return false;
            }
            Vector sum = pathSums_[static_cast<std::size_t>(k - 1)];
            sum += Vector::cross(position(pathPoint(k - 1)), position(pathPoint(k)));
            pathSums_[static_cast<std::size_t>(k)] = sum;
        }
        // Sums beyond this depth may still hold, hence the maximum; trace lowers the count when it
        // rewrites a step.
        pathSumsValid_ = std::max(pathSumsValid_, recorded + 1);
        Vector sum = pathSums_[static_cast<std::size_t>(recorded)];
        // Closes the unfinished path with a straight edge and takes its signed area. From (0,0)
        // over the recorded (1,0), the node (1,1) and the far end (0,1), the products add up to 2,
        // the area is 1, and the step is allowed. Zero area is refused.
        sum += Vector::cross(position(pathPoint(recorded)), position(node));
        sum += Vector::cross(position(node), position(far));
        sum += Vector::cross(position(far), position(startEnd));
        return 0.5 * sum.dot(unitZ) > 0.0;
    }
    points.push_back(farNode(*lineAt(next), node));
    if (std::find(points.begin(), points.end(), nullptr) != points.end())
        return false;
    return isAntiClockwise(points);
}

void IntersectNetwork::storeLoop(IntersectLoop* loop)
{
    // Step i holds the line entered at its node, so the last step holds the start line and the
    // layers cover the whole loop.
    for (int i = 0; i < loop->length; ++i) {
        const auto step = static_cast<std::size_t>(i);
        const IntersectLine* line = lineAt(loop->lineIndices[step]);
        if (!loop->layers.contains(line->layer()))
            loop->layers.append(line->layer());
        IntersectPoint* node = nodes_.at(static_cast<std::size_t>(loop->nodeIndices[step]));
        IntersectJunction& junction = *node->junctions().at(static_cast<std::size_t>(loop->junctionIndices[step]));
        // Where several junctions meet, one use spends the junction. A sole junction survives its
        // first use, which only notes the direction, and is spent by the second.
        if (node->junctions().size() > 1) {
            node->releaseJunction();
            junction.active = false;
        } else if (junction.useCount == 0) {
            // The step after the last is the first: with length 4, step 3 looks at node 0.
            const auto nextStep = static_cast<std::size_t>((i + 1) % loop->length);
            const IntersectPoint* next = nodes_.at(static_cast<std::size_t>(loop->nodeIndices[nextStep]));
            const IntersectLine* a = asLine(junction.lineA);
            // True when lineA is not the line the loop leaves by, hence the one it arrived by.
            // canUseJunction reads this to refuse a second arrival along that line.
            if (a)
                junction.orientation = node == a->startNode() ? a->endNode() != next : a->startNode() != next;
        } else {
            node->releaseJunction();
            junction.active = false;
        }
        // Counted after the cases above, which need to know whether this is the first use.
        ++junction.useCount;
        for (IntersectShape* side : {junction.lineA, junction.lineB}) {
            if (IntersectLine* sideLine = asLine(side))
                sideLine->setUsedInLoop(1);
        }
        if (junction.type == 5)
            ++loop->straightCount;
    }
    loops_.push_back(loop);
}

} // namespace geometry
