/*
 * Computes a triangle's centroid, area and signed plane distance from corner pointers that may be
 * unset, so each calculation calls requireCorners() before it dereferences them.
 */
#include "geometry/Triangle.h"

#include "clfbase/Exception.h"

#include <cmath>

namespace geometry {

Triangle::~Triangle() = default;

void Triangle::requireCorners() const
{
    if (!p1 || !p2 || !p3)
        throw clf::Exception(" NULL Input Point");
}

Point& Triangle::centroid(Point& out) const
{
    requireCorners();
    out.setCoordinates((p1->x() + p2->x() + p3->x()) / 3.0, (p1->y() + p2->y() + p3->y()) / 3.0,
                       (p1->z() + p2->z() + p3->z()) / 3.0);
    return out;
}

double Triangle::area() const
{
    requireCorners();
    const double a = p1->distance(*p2);
    const double b = p1->distance(*p3);
    const double c = p2->distance(*p3);
    // Half the perimeter. Sides 3, 4 and 5 give s = 6, a product of 6 · 3 · 2 · 1 = 36 and an area
    // of 6.
    const double s = (a + b + c) / 2.0;
    const double product = s * (s - a) * (s - b) * (s - c);
    // Rounding can take a collinear triangle's product just below zero.
    return product < 0.0 ? 0.0 : std::sqrt(product);
}

double Triangle::distanceToPlane(const Point& p) const
{
    requireCorners();
    return p.signedDistanceToPlane(*p1, *p2, *p3);
}

} // namespace geometry
