/*
 * Provides plane geometry for points, closed edge chains and triangles.
 */
#include "geometry/MeshGeometry.h"

#include "geometry/CTEdge.h"
#include "geometry/CTVertex.h"

#include <cmath>
#include <limits>

namespace cg {

bool windingContains(const geometry::Point& p, const std::vector<CTEdge*>& edges)
{
    double sum = 0.0;
    for (const CTEdge* e : edges) {
        const geometry::Vector a = (p - *e->origin).unit();
        const geometry::Vector b = (p - *e->destination).unit();
        // Adds the signed angle under which the edge is seen from p. Around an inside point the
        // angles add up to a full turn of either sign, outside they cancel to about 0.
        sum += std::atan2(cross2d(a, b), a.dot(b));
    }
    return std::fabs(sum) > 0.1;
}

double circumradius(const geometry::Point& a, const geometry::Point& b, const geometry::Point& c)
{
    const double p = a.distance(b);
    const double q = b.distance(c);
    const double r = c.distance(a);
    // Sides 3, 4 and 5 give 60 / sqrt(6 * 12 * 4 * 2) = 2.5.
    const double radius = p * q * r / std::sqrt((r + q - p) * (q + p + r) * (r + p - q) * (q + p - r));
    // Coincident points give 0 / 0, and rounding can make the product under the root negative.
    return std::isnan(radius) ? std::numeric_limits<double>::max() : radius;
}

double cross2d(const geometry::Vector& u, const geometry::Vector& v)
{
    return u.x() * v.y() - u.y() * v.x();
}

} // namespace cg
