#include "geometry/IntersectNetwork.h"

#include "geometry/PointSequences.h"
#include "geometry/Vector.h"
#include "kernelObj/Exception.h"
#include "kernelObj/Numeric.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>

namespace geometry {

namespace {

constexpr int depthLimit = 2000;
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
    return *line.firstPoint() == node ? *line.lastPoint() : *line.firstPoint();
}

IntersectPoint* farNode(const IntersectLine& line, const IntersectPoint* node)
{
    return line.startNode() == node ? line.endNode() : line.startNode();
}

} // namespace

IntersectNetwork::~IntersectNetwork()
{
    for (IntersectPoint* node : nodes_)
        delete node;
    for (IntersectLoop* loop : loops_)
        delete loop;
}

bool IntersectNetwork::run(std::vector<IntersectLine*>& lines)
{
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
    for (IntersectPoint* node : nodes_) {
        if (*node == at)
            return node;
    }
    auto* node = new IntersectPoint(at);
    node->setIndex(static_cast<int>(nodes_.size()));
    nodes_.push_back(node);
    return node;
}

IntersectLine* IntersectNetwork::lineAt(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lines_->size() || !(*lines_)[index])
        throw clf::Exception("No line at this place of the line network");
    return (*lines_)[static_cast<std::size_t>(index)];
}

void IntersectNetwork::append(IntersectLine* line)
{
    lines_->push_back(line);
    for (std::size_t i = 0; i < lines_->size(); ++i)
        (*lines_)[i]->setIndex(static_cast<int>(i));
}

void IntersectNetwork::findIntersections()
{
    for (std::size_t i = 0; i < lines_->size(); ++i)
        lineAt(static_cast<int>(i))->setIndex(static_cast<int>(i));
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        IntersectLine* p = lineAt(static_cast<int>(i));
        for (std::size_t k = i + 1; k < lines_->size(); ++k) {
            if (!p->intersects())
                break;
            IntersectLine* q = lineAt(static_cast<int>(k));
            Point at;
            if (!q->intersects() || !p->intersectAt(*q, at))
                continue;
            double r = 0.0;
            double s = 0.0;
            if (!onLine(*p, at, r) || !onLine(*q, at, s))
                continue;
            if (atAnEnd(r) && atAnEnd(s)) {
                IntersectPoint* node = nodeAt(at);
                (atStart(r) ? static_cast<void>(p->setStartNode(node)) : p->setEndNode(node));
                (atStart(s) ? static_cast<void>(q->setStartNode(node)) : q->setEndNode(node));
                addJunction(node, p, q, 0);
            } else if (atAnEnd(r)) {
                splitAndConnect(q, at, p, r, false);
            } else if (atAnEnd(s)) {
                splitAndConnect(p, at, q, s, false);
            } else {
                splitAndConnect(p, at, q, s, true);
            }
        }
    }
    prune();
}

IntersectJunction* IntersectNetwork::splitAndConnect(IntersectLine* p, const Point& at, IntersectLine* q,
                                                     double t, bool both)
{
    IntersectPoint* node = nodeAt(at);
    IntersectLine* p1 = p->splitAt(node);
    append(p1);
    IntersectJunction* result = nullptr;
    if (both) {
        IntersectLine* q1 = q->splitAt(node);
        append(q1);
        addJunction(node, p1, q, 0);
        addJunction(node, p1, q1, 0);
        addJunction(node, q1, p, 0);
        addJunction(node, p, q, 0);
        addJunction(node, p1, p, 5);
        addJunction(node, q1, q, 5, &result);
        return result;
    }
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
    for (IntersectLine* line : *lines_) {
        if (line && (!line->startNode() || !line->endNode()))
            line->setIntersects(false);
    }
    for (IntersectPoint* node : nodes_) {
        const std::size_t removed = node->removeJunctionsIf([](const IntersectJunction& junction) {
            return !(junction.lineA && junction.lineB && junction.lineA->intersects()
                     && junction.lineB->intersects());
        });
        for (std::size_t k = 0; k < removed; ++k)
            node->releaseJunction();
    }
}

void IntersectNetwork::findLoops()
{
    for (std::size_t i = 0; i < lines_->size(); ++i) {
        if (!lineAt(static_cast<int>(i))->intersects())
            continue;
        auto* loop = new IntersectLoop;
        traceBudget_ = traceCallsPerLine;
        const int index = static_cast<int>(i);
        if (!trace(*loop, index, index, true, 0, 0))
            delete loop;
    }
}

bool IntersectNetwork::trace(IntersectLoop& loop, int current, int target, bool forward, int depth,
                             int straight)
{
    if (current == target && depth != 0) {
        if (depth <= 2)
            return false;
        loop.length = depth;
        storeLoop(&loop);
        return true;
    }
    if (depth - straight > depthLimit || --traceBudget_ < 0)
        return false;
    IntersectLine* line = lineAt(current);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool ahead = attempt == 0 ? forward : !forward;
        IntersectPoint* node = ahead ? line->startNode() : line->endNode();
        const IntersectPoint* from = ahead ? line->endNode() : line->startNode();
        if (!node || !node->intersects())
            continue;
        const auto visited = loop.nodeIndices.begin();
        const auto until = visited + std::min<std::ptrdiff_t>(depth, static_cast<std::ptrdiff_t>(loop.nodeIndices.size()));
        if (std::find(visited, until, node->index()) != until)
            continue;
        int position = -1;
        IntersectJunction* junction = nextJunction(node, current, position);
        if (!junction || !canUseJunction(*junction, *node, from))
            continue;
        std::vector<IntersectShape*> nextLines;
        if (junction->lineA->index() == current)
            nextLines.push_back(junction->lineB);
        if (junction->lineB->index() == current)
            nextLines.push_back(junction->lineA);
        for (IntersectShape* next : nextLines) {
            if (!pathIsAntiClockwise(loop, target, next->index(), node, depth))
                continue;
            loop.setStep(depth, next->index(), node->index(), position, junction->type);
            const int straightNow = straight + (junction->type == 5 ? 1 : 0);
            if (trace(loop, next->index(), target, true, depth + 1, straightNow))
                return true;
        }
    }
    return false;
}

IntersectJunction* IntersectNetwork::nextJunction(IntersectPoint* node, int lineIndex, int& position) const
{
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
    const IntersectLine* own = a->index() == lineIndex ? a : b;
    const IntersectLine* other = own == a ? b : a;
    try {
        const Vector from(node, farPoint(*own, node));
        const Vector to(node, farPoint(*other, node));
        return from.angle(to, unitZ) * 180.0 / M_PI;
    } catch (const std::exception&) {
        return 0.0;
    }
}

bool IntersectNetwork::canUseJunction(const IntersectJunction& junction, const IntersectPoint& node,
                                      const IntersectPoint* from)
{
    if (!junction.active)
        return false;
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
        const int first = loop.nodeIndices.empty() ? -1 : loop.nodeIndices.front();
        IntersectPoint* startEnd = start->startNode() && start->startNode()->index() == first
                                       ? start->endNode()
                                       : start->startNode();
        points.push_back(startEnd);
        for (int step = 0; step < depth && step < static_cast<int>(loop.nodeIndices.size()); ++step) {
            const int index = loop.nodeIndices[static_cast<std::size_t>(step)];
            if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size())
                return false;
            points.push_back(nodes_[static_cast<std::size_t>(index)]);
        }
        points.push_back(node);
    }
    points.push_back(farNode(*lineAt(next), node));
    if (std::find(points.begin(), points.end(), nullptr) != points.end())
        return false;
    return isAntiClockwise(points);
}

void IntersectNetwork::storeLoop(IntersectLoop* loop)
{
    for (int i = 0; i < loop->length; ++i) {
        const auto step = static_cast<std::size_t>(i);
        const IntersectLine* line = lineAt(loop->lineIndices[step]);
        if (!loop->layers.contains(line->layer()))
            loop->layers.append(line->layer());
        IntersectPoint* node = nodes_.at(static_cast<std::size_t>(loop->nodeIndices[step]));
        IntersectJunction& junction = *node->junctions().at(static_cast<std::size_t>(loop->junctionIndices[step]));
        if (node->junctions().size() > 1) {
            node->releaseJunction();
            junction.active = false;
        } else if (junction.useCount == 0) {
            const auto nextStep = static_cast<std::size_t>((i + 1) % loop->length);
            const IntersectPoint* next = nodes_.at(static_cast<std::size_t>(loop->nodeIndices[nextStep]));
            const IntersectLine* a = asLine(junction.lineA);
            if (a)
                junction.orientation = node == a->startNode() ? a->endNode() != next : a->startNode() != next;
        } else {
            node->releaseJunction();
            junction.active = false;
        }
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
