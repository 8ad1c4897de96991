#pragma once

namespace clf {

// A corner of a concave part with the line through it and one neighbour:
// y = slope * x + intercept, the neighbour at adjacentX. When both neighbours
// lie at the corner's x the line is vertical: slope and intercept are unused
// and adjacentY holds the neighbour's y.
struct PartCorner {
    double adjacentX = 0.0;
    double cornerX = 0.0;
    double cornerY = 0.0;
    double slope = 0.0;
    double intercept = 0.0;
    bool vertical = false;
    double adjacentY = 0.0;
};

} // namespace clf
