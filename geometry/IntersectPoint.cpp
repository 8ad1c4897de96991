#include "geometry/IntersectPoint.h"

namespace geometry {

IntersectPoint::IntersectPoint(const Point& at) : Point(at.x(), at.y(), at.z()), IntersectShape(1, false) {}

IntersectPoint::~IntersectPoint() = default;

void IntersectPoint::moveAndScale(double dx, double dy, double factor)
{
    transform(dx, dy, 0.0, factor, factor, factor, 0.0, 0.0, 0.0);
}

IntersectJunction* IntersectPoint::addJunction(IntersectShape* lineA, IntersectShape* lineB)
{
    for (const auto& junction : junctions_)
        if ((junction->lineA == lineA && junction->lineB == lineB) ||
            (junction->lineA == lineB && junction->lineB == lineA))
            return nullptr;
    junctions_.push_back(std::make_unique<IntersectJunction>());
    IntersectJunction* added = junctions_.back().get();
    added->lineA = lineA;
    added->lineB = lineB;
    ++junctionCount_;
    setIntersects(true);
    return added;
}

void IntersectPoint::releaseJunction()
{
    if (--junctionCount_ <= 0)
        setIntersects(false);
}

void IntersectPoint::removeJunction(std::size_t position)
{
    if (position < junctions_.size())
        junctions_.erase(junctions_.begin() + static_cast<std::ptrdiff_t>(position));
}

void IntersectPoint::replaceLine(IntersectShape* oldLine, IntersectShape* newLine)
{
    for (const auto& junction : junctions_) {
        if (junction->lineA == oldLine)
            junction->lineA = newLine;
        else if (junction->lineB == oldLine)
            junction->lineB = newLine;
    }
}

} // namespace geometry
