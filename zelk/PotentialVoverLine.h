#pragma once

#include "lo/PotentialConnection.h"

namespace zelk {

// A candidate vover line between two nodes of a zone's ground structure.
// It turns the current solution into the moment, torque and shear force
// acting along the line, which the materials check it by. It reads only
// the model and the solution: it is measured from parallel loops.
class PotentialVoverLine : public lo::PotentialConnection {
public:
    PotentialVoverLine(lo::Node* start, lo::Node* end);
    ~PotentialVoverLine() override;

    // Adds the resultants along the line to the three values (which the
    // caller sets to 0); with a missing node all three become 0. Nodes at
    // the same place, or without calculation points, add nothing.
    void resultants(double& moment, double& torque, double& shear) const override;
    bool hasResultants() const override { return true; }
};

} // namespace zelk
