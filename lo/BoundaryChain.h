#pragma once

#include <vector>

namespace clf {
class Line;
class Point;
}

namespace lo {

class EvolvingNodeList;
class Zone;

// One free outer boundary in the chain of an evolution step: its zone and
// line, and whether the line runs against the chain (its last point first).
struct BoundaryChainRecord {
    bool handled = false;
    Zone* zone = nullptr;
    clf::Line* line = nullptr;
    bool reversed = false;
    // Only straight lines are tested for crossings.
    bool straight = false;

    // The line's end points in chain order, read from the line (a merge
    // may have replaced them); null once the line is gone.
    clf::Point* firstPoint() const;
    clf::Point* lastPoint() const;
    bool lineExists() const;
};

// The free outer boundaries of the last evolution step, end to end.
std::vector<BoundaryChainRecord>& boundaryChain();

// The step after the nodes moved: forgets earlier splits, links the chain
// and repairs where a boundary now crosses an earlier one.
void evolveStep(EvolvingNodeList& list);
// Links every free boundary of the current project into the chain; throws
// clf::Exception naming how many could not be linked.
void linkExternalBoundaries();
// Appends the record when it continues the chain (reversed when its last
// point meets the chain's end); false when it does not touch it.
bool appendToBoundaryChain(BoundaryChainRecord record);
// Collapses the loop between a boundary and an earlier one it crosses.
// Failures are shown and end the repair; the geometry is validated after.
void repairBoundaryOverlaps();

} // namespace lo
