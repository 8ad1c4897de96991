#pragma once

#include "geometry/Point.h"
#include "geometry/Vector.h"

namespace cg {

class CTFace;
class CTVertex;

// A half-edge of the mesh; the face on its left follows it through next.
class CTEdge
{
public:
    CTEdge(CTVertex* origin, CTVertex* destination);
    virtual ~CTEdge();

    geometry::Vector direction() const;
    geometry::Vector unitDirection() const;
    double length() const;
    geometry::Point pointAt(double t) const;
    // Whether the two edges cross or touch; edges sharing an end vertex do not.
    bool crosses(const CTEdge& other) const;

    CTVertex* origin;
    CTVertex* destination;
    CTEdge* twin = nullptr;
    CTEdge* next = nullptr;
    CTFace* face = nullptr;
};

} // namespace cg
