/*
 * Computes the force and moments of a point load for one directed segment, from a strip test in x
 * followed by a height test. It keeps no state between calls beyond the load itself.
 */
#include "obj/ZoneLoadingPointFunction.h"

namespace clf {

ZoneLoadingPointFunction::ZoneLoadingPointFunction(const geometry::Point& point, double value)
    : value_(value), point_(point.x(), point.y(), point.z())
{
}

void ZoneLoadingPointFunction::evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                                        bool withYMoment) const
{
    result.clear();
    const double px = point_.x();
    const double py = point_.y();
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // The product is positive only when both ends lie on the same side of the load. A vertical
    // segment has no strip and would divide by 0 below.
    if ((px - b.x()) * (px - a.x()) > 0.0 || dx == 0.0)
        return;
    if (py < a.y() + (px - a.x()) / dx * dy)
        return;
    // Two edges that meet below the load and run on in the same x direction each count half, so
    // together they count it once.
    const double weight = (px == a.x() || px == b.x()) ? 0.5 : 1.0;
    const double force = a.x() > b.x() ? -weight * value_ : weight * value_;
    result.setForce(force);
    result.setXMoment(force * (px - (a.x() + b.x()) / 2.0));
    if (withYMoment)
        result.setYMoment(force * (py - (a.y() + b.y()) / 2.0));
}

void ZoneLoadingPointFunction::moveBy(double dx, double dy) noexcept
{
    point_ = geometry::Point(point_.x() + dx, point_.y() + dy, point_.z());
}

} // namespace clf
