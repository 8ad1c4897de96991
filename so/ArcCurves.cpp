/*
 * Turns an arc, given by its end points and either a centre or a sweep, into the points, weights
 * and knots of a NURBS curve. setArcNurbsByCenter() and setArcNurbsBySweep() work out what is
 * missing, turn the start point to find the two inner points on the arc, and hand everything to
 * setArcNurbs(), which writes the nodes. No state is kept between calls.
 */
#include "so/ArcCurves.h"

#include "clfbase/Numeric.h"

#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoNurbsCurve.h>

#include <cmath>

namespace so {

namespace {

geometry::Point midpoint(const geometry::Point& a, const geometry::Point& b)
{
    return geometry::Point((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (a.z() + b.z()) / 2);
}

double distance(const geometry::Point& a, const geometry::Point& b)
{
    return std::sqrt((a.x() - b.x()) * (a.x() - b.x()) + (a.y() - b.y()) * (a.y() - b.y())
                     + (a.z() - b.z()) * (a.z() - b.z()));
}

// The point turned about the centre around the z axis.
geometry::Point turned(const geometry::Point& p, const geometry::Point& c, double angle)
{
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    return geometry::Point(c.x() + dx * std::cos(angle) - dy * std::sin(angle),
                           c.y() + dx * std::sin(angle) + dy * std::cos(angle), p.z());
}

// Twice the signed area of the triangle a, b, c in the plan.
double turn(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

} // namespace

geometry::Point arcCenter(const geometry::Point& start, const geometry::Point& end, double sweep)
{
    const geometry::Point m = midpoint(start, end);
    const double h = distance(start, end) / 2;
    // Coincident ends would make the divisions by 2 * h below divide by zero.
    if (h == 0.0 || !std::isfinite(sweep))
        return m;
    // The centre lies d from the chord's midpoint, square to the chord. From (1,0) to (0,1) with a
    // quarter turn, h and d are both 0.707 and the offset is (-0.5,-0.5), which gives the centre
    // (0,0).
    double d = std::fabs(h / std::tan(sweep / 2));
    if (clf::compareWithTolerance(std::fabs(sweep), "==", M_PI) || !std::isfinite(d))
        d = 0.0;
    double ox = d * (start.y() - end.y()) / (2 * h);
    double oy = -d * (start.x() - end.x()) / (2 * h);
    // Up to here the offset points left of the chord, which fits anticlockwise arcs below a half
    // turn; larger ones, and clockwise ones up to a half turn, have their centre on the right.
    if (sweep > M_PI || (sweep >= -M_PI && sweep < 0)) {
        ox = -ox;
        oy = -oy;
    }
    return geometry::Point(m.x() + ox, m.y() + oy, m.z());
}

geometry::Point arcControlPoint(const geometry::Point& a, const geometry::Point& b, const geometry::Point& center,
                                double radius, double halfStep)
{
    const geometry::Point m = midpoint(a, b);
    const double length = distance(m, center);
    if (length == 0.0)
        return m;
    // On a unit quarter circle the tangents meet 1.414 from the centre, so the midpoint (0.5,0.5)
    // is scaled by 2 to (1,1).
    const double scale = std::fabs(radius / std::cos(halfStep)) / length;
    return geometry::Point(center.x() + (m.x() - center.x()) * scale, center.y() + (m.y() - center.y()) * scale,
                           center.z() + (m.z() - center.z()) * scale);
}

void setArcNurbs(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                 const geometry::Point& firstThird, const geometry::Point& secondThird, const geometry::Point& end,
                 const geometry::Point& center, double radius, double sweep)
{
    // A span is a third of the sweep, so its half is a sixth, and the cosine of that is the weight
    // that makes the span a true circle. The cosine ignores the sign of the sweep.
    const double step = sweep / 6;
    const double w = std::fabs(std::cos(step));
    const geometry::Point q0 = arcControlPoint(start, firstThird, center, radius, step);
    const geometry::Point q1 = arcControlPoint(firstThird, secondThird, center, radius, step);
    const geometry::Point q2 = arcControlPoint(secondThird, end, center, radius, step);
    auto onCurve = [](const geometry::Point& p) {
        return SbVec4f(static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z()), 1.0f);
    };
    auto weighted = [w](const geometry::Point& p) {
        return SbVec4f(static_cast<float>(p.x() * w), static_cast<float>(p.y() * w), static_cast<float>(p.z() * w),
                       static_cast<float>(w));
    };
    const SbVec4f points[7] = {onCurve(start),     weighted(q0), onCurve(firstThird), weighted(q1),
                               onCurve(secondThird), weighted(q2), onCurve(end)};
    coordinates->point.setValues(0, 7, points);
    coordinates->point.setNum(7);
    // Seven points of order 3 need ten knots; the doubled inner knots make the curve pass through
    // the two third points.
    static const float knots[10] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3};
    curve->knotVector.setValues(0, 10, knots);
    curve->knotVector.setNum(10);
    curve->numControlPoints = 7;
}

void setArcNurbsByCenter(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                         const geometry::Point& end, const geometry::Point& center)
{
    const double r = distance(start, center);
    double sweep = std::atan2(end.y() - center.y(), end.x() - center.x())
                   - std::atan2(start.y() - center.y(), start.x() - center.x());
    // From 90 to -90 degrees the difference is -180, which becomes the anticlockwise 180.
    if (sweep < 0)
        sweep += 2 * M_PI;
    sweep = std::fabs(sweep);
    setArcNurbs(coordinates, curve, start, turned(start, center, sweep / 3), turned(start, center, 2 * sweep / 3),
                end, center, r, sweep);
}

void setArcNurbsBySweep(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                        const geometry::Point& end, double sweep)
{
    if (sweep == 0.0 || !std::isfinite(sweep))
        return;
    const geometry::Point c = arcCenter(start, end, sweep);
    double drawn = std::fabs(sweep);
    double sense;
    const double chord = distance(start, end);
    // At a half turn the centre lies on the chord and the sign of turn() is only rounding, so the
    // sweep itself gives the direction: M_PI turns anticlockwise, -M_PI clockwise.
    if (std::fabs(turn(start, end, c)) <= 1e-9 * std::max(1.0, chord * chord)) {
        sense = sweep < M_PI ? -1.0 : 1.0;
    } else {
        // Past a half turn the centre changes sides, and the negative angle makes up for it: for
        // 270 degrees the centre is on the right, sense is -1, drawn is -270, and the thirds lie
        // at +90 and +180.
        if (drawn > M_PI)
            drawn = -drawn;
        sense = turn(start, end, c) > 0 ? 1.0 : -1.0;
    }
    setArcNurbs(coordinates, curve, start, turned(start, c, sense * drawn / 3), turned(start, c, 2 * sense * drawn / 3),
                end, c, distance(start, c), drawn);
}

} // namespace so
