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
    first_[0] = alongX_;
    first_[1] = alongY_;
    second_[0] = -alongY_;
    second_[1] = alongX_;
    axes_[0][0] = alongX_;
    axes_[0][1] = alongY_;
    axes_[1][0] = -alongY_;
    axes_[1][1] = alongX_;
}

TermFrame TermFrame::corner(double firstX, double firstY, double secondX, double secondY, double precision)
{
    TermFrame frame(firstX, firstY, precision);
    const double cross = firstX * secondY - firstY * secondX;
    if (!std::isfinite(cross) || !std::isfinite(secondX) || !std::isfinite(secondY) ||
        std::fabs(cross) < std::sin(0.05 * std::acos(-1.0)))
        return frame;
    // The rows of the inverse of the matrix whose columns are the axes: a
    // direction along the first axis has no second component, and the
    // reverse.
    frame.turned_ = true;
    frame.square_ = false;
    frame.axes_[0][0] = firstX;
    frame.axes_[0][1] = firstY;
    frame.axes_[1][0] = secondX;
    frame.axes_[1][1] = secondY;
    frame.first_[0] = secondY / cross;
    frame.first_[1] = -secondX / cross;
    frame.second_[0] = -firstY / cross;
    frame.second_[1] = firstX / cross;
    return frame;
}

void TermFrame::turn(double& cx, double& cy, const Point& from, const Point& to, double length) const
{
    double px = 0.0;
    double py = 0.0;
    turn(cx, cy, px, py, from, to, length);
}

void TermFrame::turn(double& cx, double& cy, double& px, double& py, const Point& from, const Point& to,
                     double length) const
{
    // The drawing's own axes with a precision still snap.
    if (!turned_ && precision_ == 0.0) {
        px = -cy;
        py = cx;
        return;
    }
    // The ends' largest coordinate over the length: a coordinate's rounding
    // divided by the length is the direction's.
    const double reach =
        std::max({std::fabs(from.x()), std::fabs(from.y()), std::fabs(to.x()), std::fabs(to.y())}) / length;
    double along = cx * first_[0] + cy * first_[1];
    double across = cx * second_[0] + cy * second_[1];
    const double rounding = std::max(
        precision_,
        roundingSteps * std::numeric_limits<double>::epsilon() * std::max(1.0, std::isfinite(reach) ? reach : 0.0));
    // The axes are unit directions: a direction along one is ±1 on it.
    // Snapped, the line runs exactly along that axis, and so does the
    // perpendicular it twists about: every line along an edge writes the
    // same terms to the bit.
    double dx = cx;
    double dy = cy;
    if (std::fabs(across) <= rounding) {
        across = 0.0;
        along = along < 0.0 ? -1.0 : 1.0;
        dx = along * axes_[0][0];
        dy = along * axes_[0][1];
    } else if (std::fabs(along) <= rounding) {
        along = 0.0;
        across = across < 0.0 ? -1.0 : 1.0;
        dx = across * axes_[1][0];
        dy = across * axes_[1][1];
    }
    cx = along;
    cy = across;
    if (square_) {
        // Square axes turn the perpendicular as they turn the direction.
        px = -across;
        py = along;
        return;
    }
    px = -dy * first_[0] + dx * first_[1];
    py = -dy * second_[0] + dx * second_[1];
}

bool TermFrame::alongAnAxis(double ux, double uy) const
{
    return std::fabs(ux * second_[0] + uy * second_[1]) <= precision_ ||
           std::fabs(ux * first_[0] + uy * first_[1]) <= precision_;
}

void TermFrame::back(double& x, double& y) const
{
    if (!turned_)
        return;
    const double along = x;
    const double across = y;
    x = along * first_[0] + across * second_[0];
    y = along * first_[1] + across * second_[1];
}

} // namespace geometry
