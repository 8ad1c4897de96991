#pragma once

#include "ult/Violator.h"

namespace lo {

class Connection;
class PotentialConnection;

// A potential connection whose check against the solution failed: applied,
// its start node's zone makes it a connection in the programme.
class PCViolator : public ult::Violator {
public:
    PCViolator(PotentialConnection* potential, const double& measure)
        : ult::Violator(measure), potentialConnection_(potential)
    {
    }
    PotentialConnection* potentialConnection() const { return potentialConnection_; }
    void apply() override;
    // The connection made by the last apply; null without a start node.
    Connection* made() const { return made_; }

private:
    PotentialConnection* potentialConnection_;
    Connection* made_ = nullptr;
};

} // namespace lo
