/*
 * Computes the force and the moments that a linearly varying line load gives for one directed
 * segment. The constructor copies the line's ends and derives its length, direction and rotation.
 * evaluate() moves the segment into the line's frame, clips the load to the part that counts,
 * integrates it there and turns the moments back into the drawing's axes. Since moveBy() shifts
 * only the ends, the derived values hold after it.
 */
#include "obj/ZoneLoadingLineFunction.h"

#include "clfbase/Exception.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace clf {

namespace {

geometry::Point copyOf(const geometry::Point* point)
{
    return point ? geometry::Point(point->x(), point->y(), point->z()) : geometry::Point();
}

} // namespace

// length_ is computed from the two copied points, so they must stay declared before it in the
// class.
ZoneLoadingLineFunction::ZoneLoadingLineFunction(const geometry::StraightLine& line, double startValue,
                                                 double endValue)
    : startValue_(startValue),
      endValue_(endValue),
      startPoint_(copyOf(line.firstPoint())),
      endPoint_(copyOf(line.lastPoint())),
      baseIntensity_(startValue),
      intensityIncrease_(endValue - startValue),
      length_(geometry::StraightLine(startPoint_, endPoint_).length())
{
    // A line of no length has no direction: along x, so that no load is
    // counted on it instead of a direction of 0/0.
    if (length_ > 0.0) {
        cosine_ = (endPoint_.x() - startPoint_.x()) / length_;
        sine_ = (endPoint_.y() - startPoint_.y()) / length_;
    } else {
        cosine_ = 1.0;
        sine_ = 0.0;
    }
    // The negative angle turns the line onto +x. For a line from (0, 0) to (0, 5) it is -90
    // degrees, and toLineFrame() takes (0, 5) to (5, 0).
    rotation_ = -std::atan2(sine_, cosine_);
}

geometry::Point ZoneLoadingLineFunction::toLineFrame(const geometry::Point& p) const
{
    const double dx = p.x() - startPoint_.x();
    const double dy = p.y() - startPoint_.y();
    const double c = std::cos(rotation_);
    const double s = std::sin(rotation_);
    return geometry::Point(dx * c - dy * s, dx * s + dy * c, 0.0);
}

void ZoneLoadingLineFunction::evaluate(LoadMoments& result, const geometry::Point& a, const geometry::Point& b,
                                       bool withYMoment) const
{
    result.clear();
    // A length that is no finite number would turn every result into NaN.
    if (!std::isfinite(length_))
        throw Exception("ZoneLoadingLineFunction: attempt to handle negative or zero length line load.", 0, 0);
    geometry::Point p1 = toLineFrame(a);
    geometry::Point p2 = toLineFrame(b);
    double sign = 1.0;
    if (p2.x() < p1.x()) {
        std::swap(p1, p2);
        sign = -1.0;
    }
    // Taken from the whole segment before clipping, as the moments refer to its midpoint.
    const double mx = (p1.x() + p2.x()) / 2.0;
    const double my = (p1.y() + p2.y()) / 2.0;
    double e = std::max(p1.x(), 0.0);
    double g = std::min(p2.x(), length_);
    if (!(p1.y() <= 0.0 && p2.y() <= 0.0)) {
        if (p1.y() * p2.y() >= 0.0)
            return;
        // The x at which the segment crosses the load line. From (0, -1) to (4, 3) it is 4 / 4 =
        // 1, and as the first end is below, only the load up to x = 1 counts. The clamp keeps
        // rounding from pushing it past the ends.
        double t = (p2.y() * p1.x() - p2.x() * p1.y()) / (p2.y() - p1.y());
        t = std::clamp(t, p1.x(), p2.x());
        if (p1.y() < 0.0)
            g = std::min(g, t);
        else
            e = std::max(e, t);
    }
    // A line of length 0 leaves here: g is then at most 0 and e at least 0, so the divisions by
    // length_ are not reached.
    if (g <= e)
        return;
    if (length_ <= 0.0)
        throw Exception("ZoneLoadingLineFunction: attempt to handle negative or zero length line load.", 0, 0);
    const double qe = baseIntensity_ + intensityIncrease_ * e / length_;
    const double qg = baseIntensity_ + intensityIncrease_ * g / length_;
    // The load from e to g is split into a rectangle and a triangle, each acting at its centroid.
    // On a line of length 10 running from 2 to 4, e = 0 and g = 5 give 10 + 2.5 = 12.5.
    const double rectangle = (g - e) * qe;
    const double triangle = (qg - qe) * (g - e) / 2.0;
    const double force = rectangle + triangle;
    const double momentX = triangle * (2.0 * g + e) / 3.0 + rectangle * (g + e) / 2.0 - mx * force;
    const double momentY = -my * force;
    result.setForce(force * sign);
    result.setXMoment((momentX * cosine_ - momentY * sine_) * sign);
    if (withYMoment)
        result.setYMoment((momentY * cosine_ + momentX * sine_) * sign);
}

void ZoneLoadingLineFunction::moveBy(double dx, double dy) noexcept
{
    // Length, direction and intensity stay: only the ends move.
    startPoint_ = geometry::Point(startPoint_.x() + dx, startPoint_.y() + dy, startPoint_.z());
    endPoint_ = geometry::Point(endPoint_.x() + dx, endPoint_.y() + dy, endPoint_.z());
}

} // namespace clf
