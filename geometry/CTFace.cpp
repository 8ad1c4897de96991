/*
 * Walks the edge cycle of a face afresh for each query and decides whether a diagonal may cut it.
 */
#include "geometry/CTFace.h"

#include "geometry/CTEdge.h"
#include "geometry/MeshGeometry.h"

namespace cg {

CTFace::CTFace(CTEdge* edge, int stepLimit)
    : edge(edge), stepLimit_(stepLimit)
{
}

CTFace::~CTFace() = default;

std::vector<CTEdge*> CTFace::edges() const
{
    std::vector<CTEdge*> cycle;
    CTEdge* e = edge;
    int steps = 0;
    // The first edge is taken before any test, so edge must not be null; a null next ends the walk
    // early.
    do {
        cycle.push_back(e);
        e = e->next;
    } while (e && e != edge && ++steps < stepLimit_);
    return cycle;
}

int CTFace::edgeCount() const
{
    return static_cast<int>(edges().size());
}

bool CTFace::containsPoint(const geometry::Point& p) const
{
    return windingContains(p, edges());
}

bool CTFace::acceptsDiagonal(const CTEdge& diagonal) const
{
    // A diagonal outside a reflex corner may cross no edge, as edges sharing its ends do not
    // count; its middle gives it away.
    const geometry::Point middle = diagonal.pointAt(0.5);
    return containsPoint(middle) && !crossesAnyEdge(diagonal);
}

bool CTFace::crossesAnyEdge(const CTEdge& diagonal) const
{
    for (const CTEdge* e : edges())
        if (diagonal.crosses(*e))
            return true;
    return false;
}

} // namespace cg
