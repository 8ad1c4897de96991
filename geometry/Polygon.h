#pragma once

#include "geometry/Point.h"
#include "geometry/Shape.h"

#include <vector>

namespace geometry {

class PolyLine;

// A closed outline: the last vertex is followed by the first. The vertices
// are the polygon's own copies of what it was given.
class Polygon : public Shape
{
public:
    Polygon() = default;
    explicit Polygon(const std::vector<Point>& points);
    Polygon(const Polygon&) = delete;
    Polygon& operator=(const Polygon&) = delete;
    ~Polygon() override;

    virtual void addPoint(const Point& p);
    virtual int numPoints() const { return static_cast<int>(vertices_.size()); }
    virtual std::vector<Point*>& points() { return vertices_; }
    virtual const std::vector<Point*>& points() const { return vertices_; }

    // Fills upper with the chain from the leftmost to the rightmost vertex that
    // lies on top (the one with more area below it), whichever way the outline
    // runs. Throws the poly-line's "Upper line has < 2 points" exception (1016)
    // when there is no vertex or all share one x; upper is then left unchanged.
    void upperBoundary(PolyLine& upper) const;

private:
    std::vector<Point*> vertices_; // owned
};

} // namespace geometry
