#pragma once

#include "geometry/Point.h"

class SoCoordinate4;
class SoNurbsCurve;

namespace so {

// Circular arcs in the x-y plane drawn exactly: rational quadratic NURBS of
// three spans (seven homogeneous control points, knots 0 0 0 1 1 2 2 3 3 3)
// written into nodes the caller owns. Positive angles turn anticlockwise seen
// from above; z is carried along.

// The centre of the arc of the sweep (radians) from start to end.
geometry::Point arcCenter(const geometry::Point& start, const geometry::Point& end, double sweep);
// Where the tangents at a and b meet, for a span of twice halfStep about center.
geometry::Point arcControlPoint(const geometry::Point& a, const geometry::Point& b, const geometry::Point& center,
                                double radius, double halfStep);
// The curve through its four on-curve points.
void setArcNurbs(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                 const geometry::Point& firstThird, const geometry::Point& secondThird, const geometry::Point& end,
                 const geometry::Point& center, double radius, double sweep);
// The anticlockwise arc about the centre from start to end.
void setArcNurbsByCenter(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                         const geometry::Point& end, const geometry::Point& center);
// The arc of the sweep between the two points; a sweep of 0 draws nothing.
void setArcNurbsBySweep(SoCoordinate4* coordinates, SoNurbsCurve* curve, const geometry::Point& start,
                        const geometry::Point& end, double sweep);

} // namespace so
