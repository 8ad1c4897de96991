#pragma once

#include "geometry/Point.h"

namespace cg {

// Centre and squared radius of the circle through three plane points.
// Collinear points (bisectors parallel) give centre (0, 0) and -1.
void circumcircle(double x1, double y1, double x2, double y2, double x3, double y3, double& centreX,
                  double& centreY, double& radiusSquared);

// Whether count points, given as consecutive (x, y, z) triples, lie in one
// plane; true for fewer than four.
bool liftedPointsCoplanar(const double* coordinates, int count);

// Weights of p with respect to the triangle p1, p2, p3 in the x-y plane:
// l1·p1 + l2·p2 + l3·p3 = p with l1 + l2 + l3 = 1.
void barycentric(const geometry::Point& p, const geometry::Point& p1, const geometry::Point& p2,
                 const geometry::Point& p3, double& l1, double& l2, double& l3);

} // namespace cg
