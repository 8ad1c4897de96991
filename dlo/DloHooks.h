#pragma once

#include <functional>
#include <vector>

namespace dlo {

// One row of a contour plot: a calculation point and its value.
struct ContourRow {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double value = 0.0;
};

// What the DLO layer asks of the scene layer above it. The defaults
// describe a run without scene objects (batch runs, tests): nothing is
// drawn. Filled by the scene layer's install function; tests set entries
// directly and restore them with reset().
struct DloHooks {
    // Empties the scene's four result groups and adds a coloured contour
    // grid through the rows to the first (default: nothing drawn).
    std::function<void(const std::vector<ContourRow>& rows)> showContourGrid;

    static DloHooks& instance();
    // Back to the defaults above (tests).
    static void reset();
};

inline DloHooks& dloHooks()
{
    return DloHooks::instance();
}

} // namespace dlo
