/*
 * Interpolates linearly over a triangle and compares triangles. A face stores only node indices,
 * so interpolation needs the triangulation whose node list they refer to.
 */
#include "cg/DelaunayFace.h"

#include "cg/DelaunayFunctions.h"
#include "cg/DelaunayTriangulation.h"
#include "cg/Node.h"

namespace cg {

DelaunayFace::DelaunayFace(std::int32_t n1, std::int32_t n2, std::int32_t n3, const geometry::Point& centre,
                           double radius)
    : node1(n1), node2(n2), node3(n3), centre(centre), radius(radius)
{
}

DelaunayFace::~DelaunayFace() = default;

double DelaunayFace::interpolate(const DelaunayTriangulation& triangulation, const geometry::Point& p,
                                 double value1, double value2, double value3) const
{
    const std::vector<Node*>& nodes = triangulation.nodes();
    double l1 = 0.0;
    double l2 = 0.0;
    double l3 = 0.0;
    // An index outside the node list makes at() throw.
    barycentric(p, nodes.at(node1)->location(), nodes.at(node2)->location(), nodes.at(node3)->location(), l1, l2,
                l3);
    return l1 * value1 + l2 * value2 + l3 * value3;
}

// The starting node matters: 1, 2, 3 and 2, 3, 1 name the same triangle but compare unequal.
bool DelaunayFace::operator==(const DelaunayFace& other) const
{
    return node1 == other.node1 && node2 == other.node2 && node3 == other.node3 && centre == other.centre
        && radius == other.radius;
}

} // namespace cg
