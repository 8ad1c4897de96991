#pragma once

#include "geometry/Point.h"

#include <vector>

namespace cg {

class CTEdge;

// A mesh vertex in the x–y plane: an outline corner, a division point of the
// outline (both boundary) or an interior grid point.
class CTVertex : public geometry::Point
{
public:
    CTVertex(double x, double y, int id, bool boundary);
    ~CTVertex() override;

    bool boundary;
    int id;
    // Half-edges leaving this vertex, in the order they were attached; not owned.
    std::vector<CTEdge*> outgoing;
};

} // namespace cg
