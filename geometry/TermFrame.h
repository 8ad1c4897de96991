#pragma once

namespace geometry {

class Point;

// The plan axes in which a node's rows of the programme are written: the
// drawing's own, or axes turned along the legs of a strip bent into legs.
// Written in the drawing's axes, the rows of a supported node's extra point
// along a skew edge depend on the node's own only to rounding (the edge's
// lines differ in their last digits), and the barrier stalls on them; in
// axes along the edge, where its lines run exactly along an axis, one of
// those rows repeats the node's own to the bit and presolve takes it out,
// as on an edge drawn along x.
class TermFrame
{
public:
    // The drawing's axes: directions pass through unchanged.
    TermFrame() = default;
    // Axes whose first runs along the unit direction (alongX, alongY). A
    // direction within `precision` (radians) of an axis runs along it: a leg
    // whose corners were moved by 1e-10 m has edges that far off the frame,
    // and its rows then stalled the barrier as in the drawing's axes.
    TermFrame(double alongX, double alongY, double precision = 0.0);

    bool isTurned() const { return turned_; }
    double alongX() const { return alongX_; }
    double alongY() const { return alongY_; }

    // The unit direction (cx, cy) of the line from `from` to `to` of that
    // length, given in the drawing's axes, in this frame's. A component no
    // larger than the rounding the ends' coordinates carry into it, or than
    // the frame's precision, is 0 and the other ±1: a line along a leg runs
    // exactly along an axis.
    void turn(double& cx, double& cy, const Point& from, const Point& to, double length) const;
    // A vector of this frame's axes in the drawing's.
    void back(double& x, double& y) const;

private:
    bool turned_ = false;
    double alongX_ = 1.0;
    double alongY_ = 0.0;
    double precision_ = 0.0;
};

} // namespace geometry
