#pragma once

#include <functional>

namespace clf {
class GridValues;
}
namespace eng {
class Zone;
}
namespace lo {
class Connection;
class Node;
class PotentialConnection;
class Zone;
} // namespace lo

namespace zelk {

// What the materials ask of the vover lines, potential vover lines and
// zones they are given, and of the window that edits a masonry stress grid.
// The model's entries are filled by the vover line's and the zone's side
// where the product registers its classes; the dialog by the GUI when it
// starts. Until then the defaults describe a process without vover lines,
// product zones or windows. Tests set entries directly and restore them with
// reset(). The checks read the entries from parallel loops: they are set
// only while nothing is being solved.
struct MaterialHooks {
    // Whether the connection is one of the product's vover lines (default:
    // none is, so no material adds terms).
    std::function<bool(const lo::Connection& connection)> isVoverLine;
    // Whether the potential connection is one of the product's potential
    // vover lines (default: none is, so every check answers 1.0).
    std::function<bool(const lo::PotentialConnection& potential)> isPotentialVoverLine;
    // Adds to the three values the moment, torque and shear the current
    // solution puts on a potential vover line (default: nothing).
    std::function<void(const lo::PotentialConnection& potential, double& moment, double& torque, double& shear)>
        resultants;
    // When the zone is a product zone, sets ratio to its support strength
    // ratio and answers true; otherwise false (the default).
    std::function<bool(const eng::Zone& zone, double& ratio)> supportStrengthRatio;
    // The weight of slab the zone measures from the line between the two
    // nodes, the material above it (default 0).
    std::function<double(lo::Zone& zone, lo::Node* start, lo::Node* end)> lineWeight;
    // Whether the zone is a Simple zone holding masonry shear, whose vover
    // lines rotate freely (default false).
    std::function<bool(const eng::Zone& zone)> fixedMasonryShear;

    // Runs the stress-grid dialog over the grid (isNew: made for the
    // dialog, not yet in the project). On acceptance answers true with kept
    // the grid to refer to, a new one now in the project's "spatialValues",
    // or null when the dialog discarded (and deleted) a new grid. On cancel
    // answers false and a new grid is still the caller's. Default: cancel.
    std::function<bool(clf::GridValues& grid, bool isNew, clf::GridValues*& kept)> editStressGrid;

    static MaterialHooks& instance();
    // Every entry back to its default.
    static void reset();
};

} // namespace zelk
