#include "geometry/DrawingPrecision.h"
#include "geometry/Point.h"
#include "geometry/TermFrame.h"

#include <gtest/gtest.h>

#include <cmath>

using geometry::Point;
using geometry::TermFrame;

namespace {

const double pi = std::acos(-1.0);

struct MeasuredLine
{
    Point from;
    Point to;
    double length;
    double cx;
    double cy;
};

// The line between two points of a grid laid along (ux, uy) from an origin,
// given in the grid's own (along, across) coordinates, with its direction
// measured from the rounded points as a vover line measures it.
MeasuredLine gridLine(double ux, double uy, double ox, double oy, double t0, double s0, double t1, double s1)
{
    const Point a(ox + t0 * ux - s0 * uy, oy + t0 * uy + s0 * ux, 0.0);
    const Point b(ox + t1 * ux - s1 * uy, oy + t1 * uy + s1 * ux, 0.0);
    const double length = a.distance(b);
    return {a, b, length, (b.x() - a.x()) / length, (b.y() - a.y()) / length};
}

} // namespace

// Lines along and across the legs of a strip drawn at an angle come out
// exactly along the frame's axes, wherever the strip lies and however long
// the line: measured from rounded points they differ from it in their last
// digits, which left a supported node's rows dependent only to rounding.
// Lines at a real angle, however small, keep it.
TEST(TermFrame, LinesAlongTheLegsRunExactlyAlongItsAxes)
{
    const struct
    {
        double degrees;
        double ox, oy; // where the grid starts
        double t0, s0, t1, s1;
        double along, across; // expected; NaN: as turned without rounding
    } cases[] = {
        {30, 0, 0, 0, 0.5, 1000, 0.5, 1, 0},
        {30, 0, 0, 1000, 0.5, 0, 0.5, -1, 0},
        {30, 0, 0, 3.25, 0, 3.25, 1, 0, 1},
        {30, 0, 0, 700, 1, 700, 0, 0, -1},
        {120, 0, 0, 17, 0.5, 18, 0.5, 1, 0},
        {-41.3, 0, 0, 0.1, 0.25, 0.2, 0.25, 1, 0},
        {30, 6.3e5, -2.1e6, 12, 0.5, 13, 0.5, 1, 0},
        {30, 6.3e5, -2.1e6, 12, 0.25, 12, 0.75, 0, 1},
        {30, 0, 0, 0, 0.5, 1000, 0.5001, std::nan(""), std::nan("")},
        {30, 0, 0, 0, 0, 1, 1, std::nan(""), std::nan("")},
    };
    for (const auto& c : cases) {
        const double ux = std::cos(c.degrees * pi / 180.0);
        const double uy = std::sin(c.degrees * pi / 180.0);
        const TermFrame frame(ux, uy);
        ASSERT_TRUE(frame.isTurned());
        const MeasuredLine line = gridLine(ux, uy, c.ox, c.oy, c.t0, c.s0, c.t1, c.s1);
        double cx = line.cx;
        double cy = line.cy;
        frame.turn(cx, cy, line.from, line.to, line.length);
        if (std::isnan(c.along)) {
            const double length = std::hypot(c.t1 - c.t0, c.s1 - c.s0);
            EXPECT_NEAR(cx, (c.t1 - c.t0) / length, 1e-12) << c.degrees;
            EXPECT_NEAR(cy, (c.s1 - c.s0) / length, 1e-12) << c.degrees;
            EXPECT_NE(cy, 0.0) << c.degrees;
        } else {
            EXPECT_EQ(cx, c.along) << c.degrees << ": " << c.t0 << "," << c.s0;
            EXPECT_EQ(cy, c.across) << c.degrees << ": " << c.t0 << "," << c.s0;
        }
        // Values in the frame's axes come back in the drawing's, to the
        // rounding of points 2e6 from the origin.
        frame.back(cx, cy);
        EXPECT_NEAR(cx, line.cx, 1e-9) << c.degrees;
        EXPECT_NEAR(cy, line.cy, 1e-9) << c.degrees;
    }
}

// The drawing's own axes change nothing, not even a component of one
// rounding step: a slab that is no bent strip keeps its programme to the
// bit.
TEST(TermFrame, TheDrawingsAxesChangeNothing)
{
    for (const TermFrame& frame : {TermFrame(), TermFrame(1.0, 0.0), TermFrame(std::nan(""), 0.5)}) {
        EXPECT_FALSE(frame.isTurned());
        const MeasuredLine line = gridLine(std::cos(pi / 6), 0.5, 0, 0, 0, 0.5, 1000, 0.5);
        double cx = line.cx;
        double cy = line.cy;
        frame.turn(cx, cy, line.from, line.to, line.length);
        EXPECT_EQ(cx, line.cx);
        EXPECT_EQ(cy, line.cy);
        double x = 1e-17;
        double y = -3.0;
        frame.back(x, y);
        EXPECT_EQ(x, 1e-17);
        EXPECT_EQ(y, -3.0);
    }
}

// With the drawing's precision, a line within it of an axis runs along the
// axis, in a turned frame and in the drawing's own axes alike: corners moved
// by 1e-10 m leave a leg's edges up to 6e-10 rad off the frame, and their
// rows stalled the barrier. Just past the precision a line keeps its
// direction, as does a frame without one.
TEST(TermFrame, LinesWithinTheDrawingsPrecisionOfAnAxisRunAlongIt)
{
    const double precision = geometry::drawingPrecision;
    const struct
    {
        double frameDegrees;
        double offAxis; // radians from the frame's first axis (+90 degrees: its second)
        bool across;
        bool snapped;
    } cases[] = {
        {30, 3e-13, false, true},       {30, 6e-10, false, true},      {30, -0.9 * precision, false, true},
        {30, 0.9 * precision, true, true}, {30, 1.1 * precision, false, false}, {30, -1.1 * precision, true, false},
        {0, 3e-13, false, true},        {0, 0.9 * precision, true, true}, {0, 1.1 * precision, false, false},
        {90, -2e-10, false, true},
    };
    for (const auto& c : cases) {
        const double frameAngle = c.frameDegrees * pi / 180.0;
        const double angle = frameAngle + c.offAxis + (c.across ? 0.5 * pi : 0.0);
        const Point from(3.0, -2.0, 0.0);
        const Point to(3.0 + 1000.0 * std::cos(angle), -2.0 + 1000.0 * std::sin(angle), 0.0);
        const TermFrame frame(std::cos(frameAngle), std::sin(frameAngle), precision);
        EXPECT_EQ(frame.alongAnAxis(std::cos(angle), std::sin(angle)), c.snapped) << c.frameDegrees << " " << c.offAxis;
        double cx = std::cos(angle);
        double cy = std::sin(angle);
        frame.turn(cx, cy, from, to, 1000.0);
        const double along = c.across ? cy : cx;
        const double other = c.across ? cx : cy;
        if (c.snapped) {
            EXPECT_EQ(along, 1.0) << c.frameDegrees << " " << c.offAxis;
            EXPECT_EQ(other, 0.0) << c.frameDegrees << " " << c.offAxis;
        } else {
            EXPECT_NEAR(std::fabs(other), std::fabs(std::sin(c.offAxis)), 1e-12) << c.frameDegrees << " " << c.offAxis;
            EXPECT_NE(other, 0.0) << c.frameDegrees << " " << c.offAxis;
        }
        // Without the precision only rounding snaps.
        if (c.frameDegrees != 0.0 && std::fabs(c.offAxis) > 1e-12) {
            double rx = std::cos(angle);
            double ry = std::sin(angle);
            TermFrame(std::cos(frameAngle), std::sin(frameAngle)).turn(rx, ry, from, to, 1000.0);
            EXPECT_NE(c.across ? rx : ry, 0.0) << c.frameDegrees << " " << c.offAxis;
        }
    }
}

// A corner's rows lie along its two edges, which a rounded corner leaves a
// little off square: a line along either edge, measured from rounded points,
// has no component along the other, and any direction's components add up
// to it along the edges. The values of the rows turn back so that a line's
// sum with them is the same in the drawing's axes (the check reads the rows'
// values as the programme wrote the line). Edges nearer each other than a
// tenth of a right angle give square axes along the first.
TEST(TermFrame, CornerAxesLieAlongBothEdges)
{
    const double precision = geometry::drawingPrecision;
    const struct
    {
        double firstDegrees, secondDegrees;
        bool skew;
    } cases[] = {
        {30.0, 120.0 + 1e-4, true},  // a rounded right angle
        {-60.0000003, 30.0, true},   // the other leg's corner
        {0.0, 135.0, true},          // an obtuse corner
        {30.0, 30.0 + 8.9, false},   // too near to tell apart
        {30.0, 210.0 + 1e-3, false}, // nearly straight on
    };
    for (const auto& c : cases) {
        const double a1 = c.firstDegrees * pi / 180.0;
        const double a2 = c.secondDegrees * pi / 180.0;
        const TermFrame frame = TermFrame::corner(std::cos(a1), std::sin(a1), std::cos(a2), std::sin(a2), precision);
        ASSERT_TRUE(frame.isTurned()) << c.firstDegrees;
        const Point corner(866.0254, 500.0, 0.0);
        for (int edge = 0; edge < (c.skew ? 2 : 1); ++edge) {
            const double a = edge == 0 ? a1 : a2;
            for (double reach : {1.0, -5.0, 999.0}) {
                const Point to(corner.x() + reach * std::cos(a), corner.y() + reach * std::sin(a), 0.0);
                const double length = corner.distance(to);
                double cx = (to.x() - corner.x()) / length;
                double cy = (to.y() - corner.y()) / length;
                frame.turn(cx, cy, corner, to, length);
                EXPECT_EQ(edge == 0 ? cy : cx, 0.0) << c.firstDegrees << " edge " << edge << " reach " << reach;
                EXPECT_EQ(std::fabs(edge == 0 ? cx : cy), 1.0) << c.firstDegrees << " edge " << edge;
            }
        }
        // Any direction: components along the edges add up to it, and the
        // rows' values turned back give the same sum.
        for (double degrees : {17.0, 95.0, 200.0, -33.0}) {
            const double d = degrees * pi / 180.0;
            const Point to(corner.x() + 3.0 * std::cos(d), corner.y() + 3.0 * std::sin(d), 0.0);
            double cx = std::cos(d);
            double cy = std::sin(d);
            double px = 0.0;
            double py = 0.0;
            frame.turn(cx, cy, px, py, corner, to, 3.0);
            if (c.skew) {
                EXPECT_NEAR(cx * std::cos(a1) + cy * std::cos(a2), std::cos(d), 1e-12) << degrees;
                EXPECT_NEAR(cx * std::sin(a1) + cy * std::sin(a2), std::sin(d), 1e-12) << degrees;
            }
            double x = 0.37;
            double y = -1.9;
            const double inRows = cx * x + cy * y;
            const double twistInRows = px * x + py * y;
            frame.back(x, y);
            EXPECT_NEAR(std::cos(d) * x + std::sin(d) * y, inRows, 1e-12) << degrees;
            // The twist is about the drawing's perpendicular turned the
            // same way, not the turned direction a right angle on.
            EXPECT_NEAR(-std::sin(d) * x + std::cos(d) * y, twistInRows, 1e-12) << degrees;
        }
        // So is a line's along an edge, snapped to it.
        for (int edge = 0; edge < 2; ++edge) {
            const double a = edge == 0 ? a1 : a2;
            const Point to(corner.x() + 7.0 * std::cos(a), corner.y() + 7.0 * std::sin(a), 0.0);
            double cx = (to.x() - corner.x()) / 7.0;
            double cy = (to.y() - corner.y()) / 7.0;
            double px = 0.0;
            double py = 0.0;
            frame.turn(cx, cy, px, py, corner, to, 7.0);
            double x = 0.37;
            double y = -1.9;
            const double twistInRows = px * x + py * y;
            frame.back(x, y);
            EXPECT_NEAR(-std::sin(a) * x + std::cos(a) * y, twistInRows, 1e-6) << c.firstDegrees << " edge " << edge;
        }
    }
}
