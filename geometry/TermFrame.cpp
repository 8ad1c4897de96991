#include "geometry/TermFrame.h"

#include "geometry/Point.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace geometry {

namespace {

// Rounding steps of a coordinate a direction's component may carry: its
// ends' coordinates, their difference, the division by the length and the
// turn each add one or two. A component that is really there is far larger:
// two rows of a leg lie at least a tenth of the spacing apart.
constexpr double roundingSteps = 64.0;

} // namespace

TermFrame::TermFrame(double alongX, double alongY, double precision)
    : turned_(std::isfinite(alongX) && std::isfinite(alongY) && !(alongX == 1.0 && alongY == 0.0)),
      alongX_(turned_ ? alongX : 1.0), alongY_(turned_ ? alongY : 0.0),
      precision_(std::isfinite(precision) ? std::max(precision, 0.0) : 0.0)
{
}

void TermFrame::turn(double& cx, double& cy, const Point& from, const Point& to, double length) const
{
    // The drawing's own axes with a precision still snap.
    if (!turned_ && precision_ == 0.0)
        return;
    // The ends' largest coordinate over the length: a coordinate's rounding
    // divided by the length is the direction's.
    const double reach =
        std::max({std::fabs(from.x()), std::fabs(from.y()), std::fabs(to.x()), std::fabs(to.y())}) / length;
    double along = cx * alongX_ + cy * alongY_;
    double across = cy * alongX_ - cx * alongY_;
    const double rounding = std::max(
        precision_,
        roundingSteps * std::numeric_limits<double>::epsilon() * std::max(1.0, std::isfinite(reach) ? reach : 0.0));
    if (std::fabs(across) <= rounding) {
        across = 0.0;
        along = along < 0.0 ? -1.0 : 1.0;
    } else if (std::fabs(along) <= rounding) {
        along = 0.0;
        across = across < 0.0 ? -1.0 : 1.0;
    }
    cx = along;
    cy = across;
}

void TermFrame::back(double& x, double& y) const
{
    if (!turned_)
        return;
    const double along = x;
    const double across = y;
    x = along * alongX_ - across * alongY_;
    y = along * alongY_ + across * alongX_;
}

} // namespace geometry
