#pragma once

#include <utility>
#include <vector>

namespace dlo {

// One extra value of a solid face segment, in base units, with the unit
// dimension it is shown in.
struct EdgeActionValue {
    double value = 0.0;
    int dimension = 0;
};

// The extra values of a segment with the integer the solid passes back to
// the zone's hook unchanged.
using EdgeActionValues = std::pair<int, std::vector<EdgeActionValue>>;

} // namespace dlo
