#pragma once

#include "geometry/TermFrame.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace clf {
class Project;
class ZoneLoadingFunction;
}
namespace lo {
class Node;
class Zone;
}

namespace zelk {

class Zone;

// What every potential vover line of one violation check reads and no line
// changes: each node's term values from the last solve, and for each solid
// its loads in the current scenario with the factor on the adequacy loads.
// Taken once before the check's parallel loops and only read in them, so
// that a line is measured without the casts, look-ups and allocations of
// the general path; a line measured outside a check takes that path. Only
// one snapshot is current at a time; it is made and dropped on the thread
// that runs the check.
class CheckSnapshot
{
public:
    // The loads of one solid, in the order of its generated loads.
    struct SolidLoads {
        Zone* zone = nullptr;
        // The multiplier of the adequacy loads: the last solve's adequacy
        // factor, whatever the zone's own adequacy flag (the work row scales
        // them by their own flag).
        double factor = 1.0;
        // Per generated load: its value in the current scenario (0 in
        // another) and whether it is an adequacy load.
        std::vector<double> weights;
        std::vector<bool> adequacy;
        // For a zone of exactly the product's class, whose functions are
        // evaluated as dlo::Zone::evaluateLoadingFunctions does: the function
        // of each generated load (the one after the first), none for a solid
        // whose free edge evolves. Another class is asked through its own
        // evaluateLoadingFunctions().
        bool direct = false;
        std::vector<const clf::ZoneLoadingFunction*> functions;
    };

    // Takes the nodes and solids of the project's product zones and becomes
    // the current snapshot.
    explicit CheckSnapshot(const clf::Project* project);
    CheckSnapshot(const CheckSnapshot&) = delete;
    CheckSnapshot& operator=(const CheckSnapshot&) = delete;
    ~CheckSnapshot();

    // The snapshot of the check that is running; null outside a check.
    static const CheckSnapshot* current();

    // The node's three term values, its extra point's added, and the axes
    // of its rows they are in; false for a node the snapshot did not take.
    bool termValues(const lo::Node* node, double (&values)[3], geometry::TermFrame& frame) const;
    // The same, read from the solution.
    static void readTermValues(const lo::Node& node, double (&values)[3]);
    // The loads of a solid taken; null for another zone.
    const SolidLoads* solidLoads(const lo::Zone* zone) const;
    // The adequacy factor of the last solve; 1.0 before any.
    static double lastUpperBound();
    // The project's simplification factor.
    double simplificationFactor() const { return simplificationFactor_; }
    // The axes of the node's rows in the current project.
    static geometry::TermFrame currentRowFrame(const lo::Node* node);

private:
    struct Slot {
        const lo::Node* node = nullptr;
        double values[3] = {0.0, 0.0, 0.0};
        geometry::TermFrame frame;
    };
    std::size_t slotOf(const lo::Node* node) const;

    // Open addressing on the node's address: two look-ups per line.
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::pair<const lo::Zone*, SolidLoads>> solids_;
    double simplificationFactor_ = 0.0;
    const CheckSnapshot* previous_ = nullptr;
};

} // namespace zelk
