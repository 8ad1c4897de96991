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
    // Axes along two unit directions that need not be square to each other,
    // for a node at a corner whose two edges should each run along one of
    // its rows; a direction then has the components that add up to it along
    // them. Directions too near each other to be told apart (within a tenth
    // of a right angle) give the square axes along the first.
    static TermFrame corner(double firstX, double firstY, double secondX, double secondY, double precision);

    bool isTurned() const { return turned_; }
    double alongX() const { return alongX_; }
    double alongY() const { return alongY_; }
    double precision() const { return precision_; }
    // Whether the unit direction (ux, uy) lies within the precision of one
    // of the axes: a line along it would run exactly along that axis.
    bool alongAnAxis(double ux, double uy) const;

    // The unit direction (cx, cy) of the line from `from` to `to` of that
    // length, given in the drawing's axes, in this frame's. A component no
    // larger than the rounding the ends' coordinates carry into it, or than
    // the frame's precision, is 0 and the other ±1: a line along a leg runs
    // exactly along an axis.
    void turn(double& cx, double& cy, const Point& from, const Point& to, double length) const;
    // As above, and the line's perpendicular, (-cy, cx) in the drawing's
    // axes, turned the same way into (px, py): where a line's twist is
    // written. In a corner's axes, which need not be square, the turned
    // perpendicular is not the turned direction a right angle on; written so,
    // a node's rows were other constraints than the drawing's.
    void turn(double& cx, double& cy, double& px, double& py, const Point& from, const Point& to,
              double length) const;
    // Values of this frame's rows in the drawing's axes: what (x, y) of the
    // drawing's rows would hold for every direction to give the same sum.
    void back(double& x, double& y) const;

private:
    bool turned_ = false;
    double alongX_ = 1.0;
    double alongY_ = 0.0;
    // The first axis, then the second, as components of the drawing's: a
    // direction's first component is first_ dotted with it. Square axes
    // have second_ a right angle on from first_.
    double first_[2] = {1.0, 0.0};
    double second_[2] = {0.0, 1.0};
    // The axes themselves, in the drawing's: a direction snapped along one
    // is exactly that axis.
    double axes_[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
    bool square_ = true;
    double precision_ = 0.0;
};

} // namespace geometry
