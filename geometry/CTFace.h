#pragma once

#include "geometry/Point.h"

#include <vector>

namespace cg {

class CTEdge;

// A face of the mesh: the cycle of half-edges from edge through next.
class CTFace
{
public:
    // The walk along next never takes more than stepLimit steps, so a
    // broken cycle cannot hold it.
    CTFace(CTEdge* edge, int stepLimit);
    virtual ~CTFace();

    std::vector<CTEdge*> edges() const;
    int edgeCount() const;
    bool containsPoint(const geometry::Point& p) const;
    bool acceptsDiagonal(const CTEdge& diagonal) const;
    bool crossesAnyEdge(const CTEdge& diagonal) const;

    CTEdge* edge;

private:
    int stepLimit_;
};

} // namespace cg
