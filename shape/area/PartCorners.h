#pragma once

#include "shape/area/PartCorner.h"

#include <cstdint>
#include <vector>

namespace clf {

class Node;

// The corners of one concave part: corner i sits at the end of edge i, so the
// corner at the start of edge i is corner i - 1 (of edge 0, the last).
struct PartCorners {
    int number = 0;
    std::vector<PartCorner> corners;
};

// Whether the straight line a-b passes the corner named by bits (one bit: the
// corner at the start of that edge) on the far side from its neighbour, that
// is outside part `part`. True when there are no corner lists or a or b sits
// on the corner. Throws 1008 without a bit (or a bit past the part's corners)
// and 1027 with several.
bool passesCorner(std::uint32_t bits, const Node& a, const Node& b, int part,
                  const std::vector<PartCorners>& corners);

} // namespace clf
