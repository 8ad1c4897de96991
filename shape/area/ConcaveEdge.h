#pragma once

#include "geometry/Point.h"

namespace clf {

struct ConcaveVertex;

// An edge of a concave part; the closing chord is no outline edge.
struct ConcaveEdge {
    geometry::Point startPoint;
    ConcaveVertex* startVertex = nullptr;
    geometry::Point endPoint;
    ConcaveVertex* endVertex = nullptr;
    bool outlineEdge = true;
};

} // namespace clf
