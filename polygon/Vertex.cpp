/*
 * Measures the corner between two edges meeting at a node. The constructor keeps normalised copies
 * of both edges and stores the angle, which Graph sums to recognise a face; Graph also calls
 * cornerAngle() directly to order the edges around a node.
 */
#include "polygon/Vertex.h"

#include <algorithm>
#include <cmath>

namespace polygon {

namespace {
constexpr double twoPi = 6.2831853;

// Direction of a seen from p, counter-clockwise from +x, in [0, 2π).
double direction(const Point& p, const Point& a)
{
    const double length = std::hypot(a.x - p.x, a.y - p.y);
    if (!(length > 0.0))
        return 0.0;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    double angle = std::acos(std::clamp((a.x - p.x) / length, -1.0, 1.0));
    const double sine = std::asin(std::clamp((a.y - p.y) / length, -1.0, 1.0));
    // acos covers only the upper half turn, so a negative sine mirrors it: straight down gives
    // π/2, then 2π − π/2 = 3π/2.
    if (sine < -1e-26 && std::fabs(sine) >= 1e-9)
        angle = twoPi - angle;
    return angle;
}
} // namespace

Vertex::Vertex(const Node& at, const Line& in, const Line& out)
    : node(at), incoming(in), outgoing(out)
{
    incoming.normalize();
    outgoing.normalize();
    angle = cornerAngle(incoming, outgoing);
}

double Vertex::cornerAngle(Line in, Line out)
{
    in.normalize();
    out.normalize();
    Point p;
    Point a;
    Point b;
    // The four tests find the shared end p and the far ends a and b. With no shared end all three
    // stay at the origin and the angle is 0.
    if (in.start.equals(out.start)) {
        p = in.start;
        a = in.end;
        b = out.end;
    }
    if (in.start.equals(out.end)) {
        p = in.start;
        a = in.end;
        b = out.start;
    }
    if (in.end.equals(out.start)) {
        p = in.end;
        a = in.start;
        b = out.end;
    }
    if (in.end.equals(out.end)) {
        p = in.end;
        a = in.start;
        b = out.start;
    }
    const double from = direction(p, a);
    const double to = direction(p, b);
    // From down (3π/2) to right (0) the target is raised to 2π, giving π/2 and not a negative
    // angle.
    return (from > to + 1e-26 ? to + twoPi : to) - from;
}

} // namespace polygon
