#pragma once

namespace geometry {

// The precision of a drawing against the size of what it draws, as an angle
// in radians: directions closer than this are one. Corners rounded to 1e-3 m
// leave the edges of a leg of 1,000 m up to 1.4e-6 rad off their line and off
// each other (3e-13 rad when moved by 1e-10 m, as a CAD export that moved or
// scaled a drawing leaves them), while the least angle between two rows of
// nodes of a leg 1 m wide, seen across its length, is 3e-5 rad (a tenth of a
// spacing over 1,000 m, targets 500 to 4000). The programme of a slab must
// not depend on digits below it: a strip bent into legs with its corners so
// drawn took a hundred times as long as with exact corners, or gave no answer.
constexpr double drawingPrecision = 5e-6;

} // namespace geometry
