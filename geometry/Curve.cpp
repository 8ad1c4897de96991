/*
 * Manages a curve's cached middle point, which is either one the curve made and keeps or one
 * installed from outside, and supplies helpers for parameter lists and point placement.
 */
#include "geometry/Curve.h"

#include <algorithm>
#include <cmath>

namespace geometry {

Curve::Curve()
{
    ensureMidPoint();
}

Curve::Curve(NoMidPoint)
{
}

Curve::~Curve()
{
    midPoint_ = nullptr;
}

void Curve::setMidPoint(Point* point)
{
    midPoint_ = point;
}

Point* Curve::ensureMidPoint() const
{
    if (!midPoint_) {
        ownMidPoints_.push_back(std::make_unique<Point>());
        midPoint_ = ownMidPoints_.back().get();
    }
    return midPoint_;
}

void Curve::copyMidPoint(const Point& p) const
{
    // An installed point belongs to someone else, so it is left unchanged and a new own point
    // takes its place.
    const bool own = std::any_of(ownMidPoints_.begin(), ownMidPoints_.end(),
                                 [this](const std::unique_ptr<Point>& q) { return q.get() == midPoint_; });
    if (own && midPoint_) {
        *midPoint_ = p;
        return;
    }
    ownMidPoints_.push_back(std::make_unique<Point>(p));
    midPoint_ = ownMidPoints_.back().get();
}

std::vector<double> mergedParameters(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> all;
    all.reserve(a.size() + b.size());
    for (const std::vector<double>* list : {&a, &b}) {
        for (double t : *list) {
            if (!std::isnan(t))
                all.push_back(t);
        }
    }
    // Equal values must be neighbours for unique to drop them: {0, 1} and {1, 0.5} give {0, 0.5,
    // 1}. A NaN would upset the sort order.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

void placeAt(Point& p, const Point& q)
{
    Point moved(p);
    moved.Point::setCoordinates(q.x(), q.y(), q.z());
    p = moved;
}

} // namespace geometry
