#include "obj/ZoneLoadingSelfFunction.h"

#include "geometry/Point.h"

#include <utility>

namespace clf {

ZoneLoadingSelfFunction::ZoneLoadingSelfFunction(double /*intensity*/, const geometry::Point& base, double alongX,
                                                 double alongY, std::shared_ptr<const geometry::MidLine> midLine)
    : base_(base.x(), base.y(), 0.0), alongX_(alongX), alongY_(alongY), midLine_(std::move(midLine))
{
}

// The strip record under the segment with zero end records: force −ym·dx,
// x moment −dx²·dy/12, y moment dx·(ym²/2 − dy²/24), ym the segment's mean
// height above the base.
void ZoneLoadingSelfFunction::evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                                       bool withYMoment) const
{
    const LoadMoments none;
    if (alongY_ == 0.0 && !midLine_) {
        result = LoadMoments(a.x() - base_.x(), a.y() - base_.y(), b.x() - base_.x(), b.y() - base_.y(), none, none,
                             withYMoment);
        return;
    }
    // In the base line's frame, the moments turned back as the line loads'.
    const double c = alongX_;
    const double s = alongY_;
    const auto along = [&](const geometry::Point& p) { return (p.x() - base_.x()) * c + (p.y() - base_.y()) * s; };
    const auto across = [&](const geometry::Point& p) { return (p.y() - base_.y()) * c - (p.x() - base_.x()) * s; };
    LoadMoments framed;
    if (midLine_) {
        double force = 0.0;
        double alongMoment = 0.0;
        double acrossMoment = 0.0;
        midLine_->strip(along(a), across(a), along(b), across(b), force, alongMoment, acrossMoment);
        framed = LoadMoments(force, alongMoment, acrossMoment);
    } else {
        framed = LoadMoments(along(a), across(a), along(b), across(b), none, none, true);
    }
    result = LoadMoments(framed.force(), framed.xMoment() * c - framed.yMoment() * s,
                         withYMoment ? framed.yMoment() * c + framed.xMoment() * s : 0.0);
}

void ZoneLoadingSelfFunction::moveBy(double dx, double dy) noexcept
{
    // The mid line is measured from the base point: it moves with it.
    base_ = geometry::Point(base_.x() + dx, base_.y() + dy, base_.z());
}

} // namespace clf
