#pragma once

#include "geometry/Point.h"

namespace cg {

// A scattered node supplied by the caller of a triangulation; the caller
// keeps it alive while the faces are used.
class Node
{
public:
    virtual ~Node();
    // The position the triangulation reads (x and y only); owned by the node.
    virtual const geometry::Point& point() const = 0;
    // The position interpolation reads; the same point as point().
    virtual const geometry::Point& location() const = 0;
};

} // namespace cg
