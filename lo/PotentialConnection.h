#pragma once

#include "eng/PotentialConnection.h"

namespace eng {
class Zone;
}

namespace geometry {
class Point;
}

namespace lo {

class Node;

// A candidate link of the ground structure between two nodes (not owned).
// Zones keep one for every admissible pair, so it holds its two pointers
// and allocates nothing.
class PotentialConnection : public eng::PotentialConnection {
public:
    PotentialConnection(Node* start, Node* end) : start_(start), end_(end) {}
    // Forgets both nodes.
    ~PotentialConnection() override;

    // The largest check of the zone's layout definitions, never below 0;
    // 0 with a missing node. Only reads: called from parallel loops.
    virtual double violation(const eng::Zone* zone) const;

    Node* startNode() const { return start_; }
    Node* endNode() const { return end_; }
    void setStartNode(Node* node) { start_ = node; }
    // Once a connection is made from it.
    void clearNodes() { start_ = end_ = nullptr; }

    // Between the calculation points; 1e30 with a missing node.
    double length() const;
    // Not longer than the maximum (within tolerance), or on one boundary.
    bool isInitial(const double& maximumLength) const;
    // Seen from an end (recognised by identity): towards the other end;
    // with no point the absolute value; from any other point 0.
    double directionCosineX(const geometry::Point* from) const;
    double directionCosineY(const geometry::Point* from) const;

private:
    Node* start_;
    Node* end_;
};

} // namespace lo
