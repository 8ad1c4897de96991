#pragma once

#include "geometry/IntersectLine.h"
#include "geometry/IntersectLoop.h"
#include "geometry/IntersectPoint.h"
#include "geometry/Vector.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace geometry {

struct IntersectJunction;

// Turns the loose lines of a DXF drawing into closed loops: every crossing
// pair is cut at its crossing, the pieces meet at shared nodes, lines that
// do not connect at both ends leave the search, and from every line a
// closed chain turning anticlockwise is looked for.
//
// The line list is the caller's: lines made by cutting are appended to it
// and belong to the caller like the others. The nodes and loops belong to
// the network.
class IntersectNetwork
{
public:
    IntersectNetwork() = default;
    IntersectNetwork(const IntersectNetwork&) = delete;
    IntersectNetwork& operator=(const IntersectNetwork&) = delete;
    ~IntersectNetwork();

    // Cuts the lines and finds the loops. A failure is caught, keeps what
    // was built so far and answers false; the geometry layer has no message
    // box, so the caller shows failureText().
    bool run(std::vector<IntersectLine*>& lines);
    static QString failureText() { return QStringLiteral("The file could not be imported."); }
    // The node at the point, made when there is none.
    IntersectPoint* nodeAt(const Point& at);

    const std::vector<IntersectLine*>& lines() const { return *lines_; }
    const std::vector<IntersectPoint*>& nodes() const { return nodes_; }
    const std::vector<IntersectLoop*>& loops() const { return loops_; }

private:
    void findIntersections();
    IntersectJunction* splitAndConnect(IntersectLine* p, const Point& at, IntersectLine* q, double t,
                                       bool both);
    void append(IntersectLine* line, const IntersectLine* cutFrom);
    void prune();
    void findLoops();
    bool trace(IntersectLoop& loop, int target);
    IntersectJunction* nextJunction(IntersectPoint* node, int lineIndex, int& position) const;
    static double junctionAngle(const IntersectJunction& junction, const IntersectPoint& node,
                                int lineIndex);
    static bool canUseJunction(const IntersectJunction& junction, const IntersectPoint& node,
                               const IntersectPoint* from);
    bool pathIsAntiClockwise(const IntersectLoop& loop, int target, int next, IntersectPoint* node,
                             int depth) const;
    void storeLoop(IntersectLoop* loop);
    IntersectLine* lineAt(int index) const;

    std::vector<IntersectLine*> ownLines_;
    std::vector<IntersectLine*>* lines_ = &ownLines_;
    std::vector<IntersectPoint*> nodes_;
    std::vector<IntersectLoop*> loops_;
    // For every line the drawn line it was cut from (itself when drawn),
    // and for every drawn line its pieces in the order they were made.
    std::vector<int> drawnLineOf_;
    std::vector<std::vector<int>> piecesOf_;
    // Calls of trace left for the current start line: a bound on the search
    // however the drawing is tangled.
    long traceBudget_ = 0;
    // The nodes by the cells of a grid twice the tolerance wide.
    std::map<std::pair<double, double>, std::vector<IntersectPoint*>> nodeCells_;
    // pathSums_[k]: the summed cross products of the trace's path from the
    // start line's far end over its first k recorded nodes; the first
    // pathSumsValid_ are of the path being traced.
    mutable std::vector<Vector> pathSums_;
    mutable int pathSumsValid_ = 1;
    // onPath_[node]: whether the path being traced has recorded the node.
    std::vector<char> onPath_;
};

} // namespace geometry
