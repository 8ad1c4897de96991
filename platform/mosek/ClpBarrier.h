#pragma once

#include <ClpInterior.hpp>

namespace mosek {

// Clp's barrier, with the gap at which it stops set by the caller. Clp ends
// a barrier where the primal and dual objectives of a feasible point are
// within its target gap of each other (relative, 1e-12), within its dual
// tolerance (absolute), or where the complementarity has all but vanished;
// the version Debian ships has no setter for the target.
class ClpBarrier : public ClpInterior {
public:
    void setTargetGap(double relativeGap) { targetGap_ = relativeGap; }
    double targetGap() const { return targetGap_; }
};

} // namespace mosek
