#pragma once

namespace geometry {

// Root of the exact-geometry shapes (points and lines).
class Shape
{
public:
    virtual ~Shape();
};

} // namespace geometry
