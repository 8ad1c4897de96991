#pragma once

namespace geometry {

// Directions closer than this (radians) are one: a drawing moved or scaled
// by a CAD export leaves its corners 1e-10 to 3e-10 m off, its edges up to
// 6e-10 rad off each other on a leg 1 m wide and 3e-13 rad on one of 1,000
// m, and the programme of a slab must not depend on those digits (a strip
// bent into legs so drawn took a hundred times as long or gave no answer).
// Not larger: a line turned onto an axis by more than the optimiser's
// feasibility (1e-8) no longer closes the mechanisms it belongs to, and
// an L of legs of 100 m with corners to 1e-3 m, its edges snapped within
// 5e-6 rad, answered 84.72 where exact it answers 80.92.
constexpr double drawingPrecision = 1e-9;

} // namespace geometry
