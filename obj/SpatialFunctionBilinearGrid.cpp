/*
 * Turns a table of values on a regular grid into a function that is bilinear inside each cell and
 * can be integrated exactly along a line. The constructor normalises the direction of both axes
 * and stores four polynomial coefficients per cell; value() and lineIntegral() read nothing else
 * of the table. Both find their cell through cellOf(), which clamps to the cells that exist.
 * lineIntegral() cuts a segment at the grid lines, lets cellIntegral() integrate each piece and
 * shifts the piece's moment to the segment's middle. An unusable geometry leaves the coefficient
 * tables empty, so built_ has to be tested before they are read.
 */
#include "obj/SpatialFunctionBilinearGrid.h"

#include "clfbase/Numeric.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace clf {

bool SpatialFunctionBilinearGrid::isUsable(int nx, int ny, double xOrigin, double yOrigin, double dx, double dy)
{
    // Finite inputs can still overflow at the far corner, so that corner is tested too. Two points
    // are the least that make one cell.
    return nx >= 2 && ny >= 2 && nx <= maximumPoints && ny <= maximumPoints && std::isfinite(xOrigin) &&
           std::isfinite(yOrigin) && std::isfinite(dx) && std::isfinite(dy) && dx != 0.0 && dy != 0.0 &&
           std::isfinite(xOrigin + (nx - 1) * dx) && std::isfinite(yOrigin + (ny - 1) * dy);
}

SpatialFunctionBilinearGrid::SpatialFunctionBilinearGrid(std::vector<std::vector<double>> values, int nx, int ny,
                                                         double xOrigin, double yOrigin, double dx, double dy)
{
    if (!isUsable(nx, ny, xOrigin, yOrigin, dx, dy))
        return;
    // With a negative spacing the origin moves to the other end. For nx = 3, xOrigin = 10 and dx =
    // -2 the origin becomes 6 with spacing 2, and given(0, h) reads column 2, the one that stands
    // at x = 6.
    originX_ = dx >= 0.0 ? xOrigin : xOrigin + (nx - 1) * dx;
    originY_ = dy >= 0.0 ? yOrigin : yOrigin + (ny - 1) * dy;
    spacingX_ = std::fabs(dx);
    spacingY_ = std::fabs(dy);
    // The normalised table; a point the caller left out counts as 0.
    const auto given = [&](int k, int h) {
        const size_t column = static_cast<size_t>(dx >= 0.0 ? k : nx - 1 - k);
        const size_t row = static_cast<size_t>(dy >= 0.0 ? h : ny - 1 - h);
        if (column >= values.size() || row >= values[column].size())
            return 0.0;
        return values[column][row];
    };
    // The outer vectors have nx entries, but only the first nx - 1 are filled, one per cell
    // column. Reading is in range because cellOf() answers nx - 2 at most.
    cornerValue_.assign(static_cast<size_t>(nx), {});
    slopeX_.assign(static_cast<size_t>(nx), {});
    slopeY_.assign(static_cast<size_t>(nx), {});
    twist_.assign(static_cast<size_t>(nx), {});
    for (int i = 0; i + 1 < nx; ++i) {
        const size_t ci = static_cast<size_t>(i);
        cornerValue_[ci].assign(static_cast<size_t>(ny), 0.0);
        slopeX_[ci].assign(static_cast<size_t>(ny), 0.0);
        slopeY_[ci].assign(static_cast<size_t>(ny), 0.0);
        twist_[ci].assign(static_cast<size_t>(ny), 0.0);
        for (int j = 0; j + 1 < ny; ++j) {
            const size_t cj = static_cast<size_t>(j);
            const double t00 = given(i, j);
            const double t10 = given(i + 1, j);
            const double t01 = given(i, j + 1);
            const double t11 = given(i + 1, j + 1);
            cornerValue_[ci][cj] = t00;
            slopeX_[ci][cj] = (t10 - t00) / spacingX_;
            slopeY_[ci][cj] = (t01 - t00) / spacingY_;
            // Chosen so that the polynomial meets all four corners. With t00 = 1, t10 = 3, t01 =
            // 2, t11 = 8 and spacings 2 and 1, both slopes are 1 and the twist is 4 / 2 = 2; the
            // far corner then gives 1 + 2 + 1 + 2 * 2 * 1 = 8.
            twist_[ci][cj] = (t00 - t10 - t01 + t11) / (spacingX_ * spacingY_);
        }
    }
    const double xEnd = originX_ + (nx - 1) * spacingX_;
    const double yEnd = originY_ + (ny - 1) * spacingY_;
    minX_ = std::min(originX_, xEnd);
    maxX_ = std::max(originX_, xEnd);
    minY_ = std::min(originY_, yEnd);
    maxY_ = std::max(originY_, yEnd);
    built_ = true;
    nx_ = nx;
    ny_ = ny;
    auto* outline = new geometry::Polygon;
    outline->addPoint(geometry::Point(minX_, minY_, 0.0));
    outline->addPoint(geometry::Point(maxX_, minY_, 0.0));
    outline->addPoint(geometry::Point(maxX_, maxY_, 0.0));
    outline->addPoint(geometry::Point(minX_, maxY_, 0.0));
    setAttachment(outline);
}

SpatialFunctionBilinearGrid::~SpatialFunctionBilinearGrid() = default;

SpatialFunctionBilinearGrid::Cell SpatialFunctionBilinearGrid::cellOf(double x, double y) const
{
    // The clamping is done on the double, before the cast, as a value too large for int must not
    // be converted. The negated test also sends NaN to cell 0. With n = 4 points, u = 3 on the
    // upper edge gives cell 2, the last one.
    const auto index = [](double u, int n) {
        const double cell = std::floor(u);
        if (!(cell > 0.0))
            return 0;
        return cell > n - 2 ? n - 2 : static_cast<int>(cell);
    };
    return {index((x - originX_) / spacingX_, nx_), index((y - originY_) / spacingY_, ny_)};
}

double SpatialFunctionBilinearGrid::value(double x, double y, double z) const
{
    Q_UNUSED(z)
    if (!built_ || compareWithTolerance(x, "<", minX_) || compareWithTolerance(x, ">", maxX_) ||
        compareWithTolerance(y, "<", minY_) || compareWithTolerance(y, ">", maxY_))
        return 0.0;
    // A point that the tolerance lets through just outside the rectangle gets the nearest edge
    // cell, whose polynomial is continued past the edge.
    const Cell cell = cellOf(x, y);
    const double s = x - (originX_ + cell.i * spacingX_);
    const double t = y - (originY_ + cell.j * spacingY_);
    const size_t i = static_cast<size_t>(cell.i);
    const size_t j = static_cast<size_t>(cell.j);
    return cornerValue_[i][j] + slopeX_[i][j] * s + slopeY_[i][j] * t + twist_[i][j] * s * t;
}

void SpatialFunctionBilinearGrid::cellIntegral(const Cell& cell, double a, double b, double c, double d, double e,
                                               double& integral, double& moment) const
{
    const size_t i = static_cast<size_t>(cell.i);
    const size_t j = static_cast<size_t>(cell.j);
    const double A = cornerValue_[i][j];
    const double B = slopeX_[i][j];
    const double C = slopeY_[i][j];
    const double D = twist_[i][j];
    // Along the segment the cell's polynomial becomes f0 + m s + l s², s being the distance from
    // the start. The integral and the moment about the start are its closed forms in nested
    // notation. For f0 = 1, m = 2, l = 0 and e = 3 they give 3 + 9 = 12 and 4.5 + 18 = 22.5.
    const double f0 = A + B * a + C * b + D * a * b;
    const double m = B * c + C * d + D * (b * c + a * d);
    const double l = D * c * d;
    integral = ((l / 3.0 * e + m / 2.0) * e + f0) * e;
    moment = ((l / 4.0 * e + m / 3.0) * e + f0 / 2.0) * e * e;
}

bool SpatialFunctionBilinearGrid::lineIntegral(double& integral, double& moment, double x1, double y1, double z1,
                                               double x2, double y2, double z2) const
{
    Q_UNUSED(z1)
    Q_UNUSED(z2)
    integral = 0.0;
    moment = 0.0;
    const auto inside = [this](double x, double y) {
        return x >= minX_ && x <= maxX_ && y >= minY_ && y <= maxY_;
    };
    if (!built_ || !inside(x1, y1) || !inside(x2, y2))
        return false;
    double sign = 1.0;
    // From here on x does not fall along the segment, so the column crossings come out in rising
    // order. The integral is the same in both directions; the moment about the middle changes
    // sign, which is what sign puts back at the end.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        sign = -1.0;
    }
    const double length = std::hypot(x2 - x1, y2 - y1);
    // A segment of no length is a valid answer of zeros, and leaving here keeps the direction
    // below from dividing by 0.
    if (equalWithinTolerance(length, 0.0))
        return true;
    const double cx = (x2 - x1) / length;
    const double cy = (y2 - y1) / length;
    const Cell start = cellOf(x1, y1);
    const Cell end = cellOf(x2, y2);

    struct Crossing {
        double x, y, t;
    };
    std::vector<Crossing> crossings;
    // The body runs only when the ends lie in different columns, so cx is above zero in the
    // division.
    for (int k = start.i + 1; k <= end.i; ++k) {
        const double X = originX_ + k * spacingX_;
        const double t = (X - x1) / cx;
        crossings.push_back({X, y1 + t * cy, t});
    }
    // The pieces are taken between neighbouring crossings, so the list must stay sorted by t. A
    // segment through a grid point gives two crossings at the same place; the piece between them
    // has no length and adds nothing.
    const auto insertOrdered = [&crossings](const Crossing& crossing) {
        auto at = std::upper_bound(crossings.begin(), crossings.end(), crossing.t,
                                   [](double t, const Crossing& other) { return t < other.t; });
        crossings.insert(at, crossing);
    };
    const auto horizontal = [&](int k) {
        const double Y = originY_ + k * spacingY_;
        const double t = (Y - y1) / cy;
        insertOrdered({x1 + t * cx, Y, t});
    };
    if (start.j < end.j)
        for (int k = start.j + 1; k <= end.j; ++k)
            horizontal(k);
    else
        for (int k = start.j; k > end.j; --k)
            horizontal(k);

    double piece = 0.0;
    double pieceMoment = 0.0;
    const double firstLength = crossings.empty() ? length : crossings.front().t;
    cellIntegral(start, x1 - (originX_ + start.i * spacingX_), y1 - (originY_ + start.j * spacingY_), cx, cy,
                 firstLength, piece, pieceMoment);
    double sumIntegral = piece;
    // cellIntegral() measures the moment from the start of the piece; adding (t - length / 2)
    // times the integral moves it to the middle. With length 10, a piece from t = 4 with integral
    // 6 and own moment 9 counts as -6 + 9 = 3.
    double sumMoment = pieceMoment - length / 2.0 * piece;
    for (size_t n = 0; n < crossings.size(); ++n) {
        const Crossing& crossing = crossings[n];
        const bool last = n + 1 == crossings.size();
        const double nextX = last ? x2 : crossings[n + 1].x;
        const double nextY = last ? y2 : crossings[n + 1].y;
        const double nextT = last ? length : crossings[n + 1].t;
        // A crossing lies on the border of two cells, where rounding could pick either one. The
        // middle of the piece tells which cell it runs through.
        const Cell cell = cellOf((crossing.x + nextX) / 2.0, (crossing.y + nextY) / 2.0);
        cellIntegral(cell, crossing.x - (originX_ + cell.i * spacingX_), crossing.y - (originY_ + cell.j * spacingY_),
                     cx, cy, nextT - crossing.t, piece, pieceMoment);
        sumIntegral += piece;
        sumMoment += (crossing.t - length / 2.0) * piece + pieceMoment;
    }
    integral = sumIntegral;
    moment = sign * sumMoment;
    return true;
}

double SpatialFunctionBilinearGrid::resolution() const
{
    // An unbuilt grid has both spacings at 0 and so answers 0.
    return std::min(spacingX_, spacingY_) / 5.0;
}

} // namespace clf
