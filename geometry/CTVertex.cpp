/*
 * Builds a mesh vertex as a plan point with z = 0.
 */
#include "geometry/CTVertex.h"

namespace cg {

CTVertex::CTVertex(double x, double y, int id, bool boundary)
    : geometry::Point(x, y, 0.0), boundary(boundary), id(id)
{
}

CTVertex::~CTVertex() = default;

} // namespace cg
