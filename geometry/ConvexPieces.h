#pragma once

#include "geometry/Point.h"

#include <vector>

namespace geometry {

// A simple plan outline cut into convex pieces: at each reflex corner, one of
// its two edges is carried on into the outline until it meets the far side,
// whichever cut is shorter. A strip bent into legs (an L, a U, a zig-zag)
// then comes apart into its legs, each cut running across a leg.
class ConvexPieces
{
public:
    // outline: the corners in order, either way round, the first not
    // repeated; z is ignored.
    explicit ConvexPieces(const std::vector<Point>& outline);

    // False when the outline could not be cut (fewer than three corners, a
    // coordinate that is no number, or a cut that met no edge, as in an
    // outline that crosses itself); pieces() is then empty.
    bool isValid() const { return !pieces_.empty(); }
    // Each piece anticlockwise, without corners where it runs straight on.
    const std::vector<std::vector<Point>>& pieces() const { return pieces_; }

private:
    std::vector<std::vector<Point>> pieces_;
};

} // namespace geometry
