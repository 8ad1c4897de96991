#pragma once

#include <functional>
#include <vector>

namespace geometry {

// The pairs of boxes in the plane that overlap (touching counts), found by a
// sweep along x: the boxes sorted by their left sides, each meets only the
// boxes whose x range still reaches it. That takes n log n plus the pairs
// whose x ranges overlap, where trying every pair takes n²: the checks of an
// outline of 10,000 corners went from minutes to a moment. A box with a
// side that is no number meets every other box, as a loop over all pairs
// would have tried it with each.
class BoxSweep
{
public:
    // Box number count() (in the order of adding), grown by margin on every side.
    void add(double minX, double minY, double maxX, double maxY, double margin = 0.0);
    int count() const { return static_cast<int>(boxes_.size()); }

    // Calls visit(i, j), i < j, once for every pair of overlapping boxes, in
    // no fixed order, until a call answers false; answers false then.
    bool forEachPair(const std::function<bool(int, int)>& visit) const;

private:
    struct Box {
        double minX, minY, maxX, maxY;
        bool finite;
    };
    std::vector<Box> boxes_;
};

} // namespace geometry
