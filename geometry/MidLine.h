#pragma once

#include <vector>

namespace geometry {

// A line through a strip bent into legs, a function of the abscissa t:
// halfway between the lowest and the highest of the outline's segments
// where they lie at most `tallest` apart (along a leg), and straight across
// from leg to leg where they lie further apart (a leg seen end on, a gap),
// held level beyond the ends. The strip between a chord in a leg and this
// line then stays about as narrow as the leg; and any line that is a
// function of t closes the strips of an outline to its area, as a straight
// base line does.
class MidLine
{
public:
    struct Segment
    {
        double t0;
        double s0;
        double t1;
        double s1;
    };

    // `magnitude` is the largest coordinate the segments' were computed
    // from (turned into the frame), the scale of the rounding they carry:
    // ends within that rounding of each other along t are one end, as they
    // are in exact arithmetic. `precision` is the drawing's against the
    // strip's size: ends that share of the line's length apart along t are
    // one too (corners moved by 1e-10 m are in line across a leg as drawn).
    MidLine(const std::vector<Segment>& segments, double tallest, double magnitude = 0.0, double precision = 0.0);

    // False when no segment has a length along t.
    bool isValid() const { return !at_.empty(); }
    // The length along t over which the line runs within a leg (between
    // segments at most `tallest` apart).
    double narrowLength() const { return narrowLength_; }
    // The height of the line at t, just after t when it jumps there.
    double valueAt(double t) const;
    // The unit load between the chord from (t0, s0) to (t1, s1) and the line,
    // positive where the line lies above a chord run towards increasing t,
    // with its first moments about the chord's midpoint (along t, along s).
    // A chord whose length along t is within the rounding of its ends, or
    // within the precision of its length (straight across as drawn), has
    // none: no load.
    void strip(double t0, double s0, double t1, double s1, double& force, double& tMoment, double& sMoment) const;

private:
    // The line at t on the piece that holds the abscissa inside.
    double onPiece(double t, double inside) const;

    std::vector<double> at_;    // the pieces' ends, ascending
    std::vector<double> start_; // each piece's height at its start
    std::vector<double> end_;   // and at its end
    double narrowLength_ = 0.0;
    double magnitude_ = 0.0;
    double precision_ = 0.0;
};

} // namespace geometry
