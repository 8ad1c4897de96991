/*
 * Derives direction, length and points of an edge from its two end vertices, read afresh on each
 * call, and tests two edges for a crossing. The edge only refers to its vertices and deletes
 * nothing.
 */
#include "geometry/CTEdge.h"

#include "geometry/CTVertex.h"
#include "geometry/NMatrix.h"

#include <cmath>

namespace cg {

CTEdge::CTEdge(CTVertex* origin, CTVertex* destination)
    : origin(origin), destination(destination)
{
}

CTEdge::~CTEdge() = default;

geometry::Vector CTEdge::direction() const
{
    return *destination - *origin;
}

geometry::Vector CTEdge::unitDirection() const
{
    return direction().unit();
}

double CTEdge::length() const
{
    return direction().length();
}

geometry::Point CTEdge::pointAt(double t) const
{
    return geometry::Point(origin->x() * (1.0 - t) + destination->x() * t,
                           origin->y() * (1.0 - t) + destination->y() * t, 0.0);
}

bool CTEdge::crosses(const CTEdge& other) const
{
    if (origin == other.origin || origin == other.destination || destination == other.origin
        || destination == other.destination)
        return false;
    const geometry::Vector d1 = direction();
    const geometry::Vector d2 = other.direction();
    const double l1 = d1.length();
    const double l2 = d2.length();
    if (l1 == 0.0 || l2 == 0.0)
        return false;
    // Within about 4.5e-5 rad of parallel the system below is nearly singular, so the answer is no
    // crossing.
    if (std::fabs((d1 / l1).dot(d2 / l2)) > 0.999999999)
        return false;
    geometry::NMatrix a(2, 2);
    geometry::NMatrix work(2, 3);
    // Equating origin + s·d1 with other.origin + t·d2 and taking dot products with d1 and d2 gives
    // two equations for s and t. Both within 0 to 1 put the meeting point on both edges, ends
    // included.
    a.row(0)[0] = d1.dot(d1);
    a.row(0)[1] = -d1.dot(d2);
    a.row(1)[0] = -d2.dot(d1);
    a.row(1)[1] = d2.dot(d2);
    const double b[2] = {d1.dot(*other.origin - *origin), d2.dot(*origin - *other.origin)};
    double x[2] = {0.0, 0.0};
    geometry::solveLinearSystem(x, work.rows(), a.rows(), b, 2, 1e-12);
    const double s = x[0];
    const double t = x[1];
    return s >= 0.0 && s <= 1.0 && t >= 0.0 && t <= 1.0;
}

} // namespace cg
