#pragma once

#include "shape/area/ConcaveEdge.h"

#include <vector>

namespace clf {

// A convex notch cut from the outline: the edges along the outline, then the
// chord back to the start. Traversed counter-clockwise, its inside lies to
// the left of each edge.
struct ConcavePart {
    int number = 0;
    std::vector<ConcaveEdge> edges;
};

} // namespace clf
