#pragma once

#include "eng/PotentialConnection.h"

namespace lo {

class Node;

// A candidate link of the ground structure between two nodes (not owned).
class PotentialConnection : public eng::PotentialConnection {
public:
    PotentialConnection(Node* start, Node* end) : start_(start), end_(end) {}

    Node* startNode() const { return start_; }
    Node* endNode() const { return end_; }

private:
    Node* start_;
    Node* end_;
};

} // namespace lo
