#include "geometry/Polygon.h"

#include "geometry/PolyLine.h"

namespace geometry {

Polygon::Polygon(const std::vector<Point>& points)
{
    vertices_.reserve(points.size());
    for (const Point& p : points)
        addPoint(p);
}

Polygon::~Polygon()
{
    for (Point* p : vertices_)
        delete p;
}

void Polygon::addPoint(const Point& p)
{
    vertices_.push_back(new Point(p));
}

void Polygon::upperBoundary(PolyLine& upper) const
{
    const std::size_t n = vertices_.size();
    // Ties in x go to the larger y, then to the first met.
    std::size_t left = 0;
    std::size_t right = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const Point& p = *vertices_[i];
        const Point& l = *vertices_[left];
        const Point& r = *vertices_[right];
        if (p.x() < l.x() || (p.x() == l.x() && p.y() > l.y()))
            left = i;
        if (p.x() > r.x() || (p.x() == r.x() && p.y() > r.y()))
            right = i;
    }

    std::vector<Point> forward;
    std::vector<Point> backward;
    if (n > 0) {
        for (std::size_t i = left;; i = (i + 1) % n) {
            forward.push_back(*vertices_[i]);
            if (i == right)
                break;
        }
        for (std::size_t i = left;; i = (i + n - 1) % n) {
            backward.push_back(*vertices_[i]);
            if (i == right)
                break;
        }
    }

    // Both areas are taken before upper is touched, so a throw leaves it as it was.
    const PolyLine forwardChain(forward);
    const PolyLine backwardChain(backward);
    const double forwardArea = forwardChain.areaBelow();
    const double backwardArea = backwardChain.areaBelow();
    upper = backwardArea > forwardArea ? backwardChain : forwardChain;
}

} // namespace geometry
