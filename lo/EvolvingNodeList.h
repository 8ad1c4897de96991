#pragma once

#include "geometry/Point.h"
#include "geometry/Vector.h"

#include <map>
#include <vector>

namespace clf {
class StraightLine;
}

namespace lo {

class Connection;

// The node records of one evolution step: one per node position that a
// connection along an evolving boundary asked to move, each with at most
// two edges (the other end and the movement asked for this node).
class EvolvingNodeList {
public:
    // Both end-node movements shorter than this: the connection asks nothing.
    static constexpr double movementTolerance = 0.001;

    struct Edge {
        geometry::Point other;
        geometry::Vector movement;
    };
    struct Record {
        geometry::Point position;
        std::vector<Edge> edges;
    };

    // Asks the connection for its movements (lo::Connection::reservedHook)
    // and records them, scaled by the step factor, on its two end nodes;
    // a vector with a component that is not finite counts as no movement.
    // Throws clf::Exception when a node would get a third edge.
    void addConnectionMovement(Connection* connection, const clf::StraightLine* line, double stepFactor);

    const std::vector<Record>& records() const { return records_; }
    bool empty() const { return records_.empty(); }

private:
    // The record at exactly this position, made when there is none.
    Record& recordAt(const geometry::Point& position);
    void addEdge(const geometry::Point& position, const geometry::Point& other, const geometry::Vector& movement);

    std::vector<Record> records_;
};

} // namespace lo
