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
// The model's entries answer from the product's own vover lines, potential
// vover lines and zones; the dialog is filled by the GUI when it starts
// (headless: cancel). Tests set entries directly and restore them with
// reset(). The checks read the entries from parallel loops: they are set
// only while nothing is being solved.
struct MaterialHooks {
    // Whether the connection is one of the product's vover lines (no other
    // connection gets material terms).
    std::function<bool(const lo::Connection& connection)> isVoverLine;
    // Whether the potential connection is one of the product's potential
    // vover lines (every other check answers 1.0).
    std::function<bool(const lo::PotentialConnection& potential)> isPotentialVoverLine;
    // Adds to the three values the moment, torque and shear the current
    // solution puts on a potential vover line.
    std::function<void(const lo::PotentialConnection& potential, double& moment, double& torque, double& shear)>
        resultants;
    // When the zone is a product zone, sets ratio to its support strength
    // ratio and answers true; otherwise false.
    std::function<bool(const eng::Zone& zone, double& ratio)> supportStrengthRatio;
    // The weight of slab the zone measures from the line between the two
    // nodes, the material above it (0 for a zone of another kind).
    std::function<double(lo::Zone& zone, lo::Node* start, lo::Node* end)> lineWeight;
    // Whether the zone is a Simple zone holding masonry shear, whose vover
    // lines rotate freely.
    std::function<bool(const eng::Zone& zone)> fixedMasonryShear;

    // Runs the stress-grid dialog over the grid (isNew: made for the
    // dialog, not yet in the project). On acceptance answers true with kept
    // the grid to refer to, a new one now in the project's "spatialValues",
    // or null when the dialog discarded (and deleted) a new grid. On cancel,
    // or an OK that wrote nothing, answers false and a new grid is still the
    // caller's, which deletes it: the window's dialog never does, so that it
    // is destroyed once. Default: cancel.
    std::function<bool(clf::GridValues& grid, bool isNew, clf::GridValues*& kept)> editStressGrid;

    static MaterialHooks& instance();
    // Every entry back to its default.
    static void reset();
};

} // namespace zelk
