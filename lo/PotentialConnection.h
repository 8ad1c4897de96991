#pragma once

#include "eng/PotentialConnection.h"

#include "clfbase/SlotPool.h"

#include <cstddef>
#include <vector>

namespace eng {
class Zone;
}

namespace geometry {
class Point;
}

namespace lo {

class Node;
class PhysicalDefinition;

// A candidate link of the ground structure between two nodes (not owned).
// Zones keep one for every admissible pair, so it holds its two pointers
// and allocates nothing.
class PotentialConnection : public eng::PotentialConnection {
public:
    PotentialConnection(Node* start, Node* end) : start_(start), end_(end) {}
    // Forgets both nodes.
    ~PotentialConnection() override;

    // Made by the million: slots of the pool.
    static void* operator new(std::size_t size) { return clf::SlotPool::allocate(size); }
    static void operator delete(void* slot, std::size_t size) noexcept { clf::SlotPool::release(slot, size); }

    // The largest check of the zone's layout definitions, never below 0;
    // 0 with a missing node. Only reads: called from parallel loops.
    virtual double violation(const eng::Zone* zone) const;
    // The same over the zone's definitions resolved once for a whole list
    // (layoutDefinitions()).
    double violation(const std::vector<PhysicalDefinition*>& definitions) const;
    // The zone's definitions that check candidates, in order.
    static std::vector<PhysicalDefinition*> layoutDefinitions(const eng::Zone* zone);

    Node* startNode() const { return start_; }
    Node* endNode() const { return end_; }
    void setStartNode(Node* node) { start_ = node; }
    // Once a connection is made from it.
    void clearNodes() { start_ = end_ = nullptr; }

    // Whether the candidate carries resultants (the product's lines do); asked
    // of every candidate by the check, so it is answered without a cast.
    virtual bool hasResultants() const { return false; }
    // Adds the resultants along the line to the three values; none here.
    virtual void resultants(double& /*moment*/, double& /*torque*/, double& /*shear*/) const {}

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
