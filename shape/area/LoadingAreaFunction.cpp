/*
 * Answers height, area and moment queries on a piecewise linear load line by keeping running
 * integrals at its break points. areaUnderLine fills those integrals in one sweep from left to
 * right, and valuesAt adds the partial trapezoid from the nearest break point on the left to x.
 * The sweep therefore has to run after the heights are set and before integrals are read. A load
 * between two positions is built from the cumulative moments at both ends.
 */
#include "shape/area/LoadingAreaFunction.h"

#include "clfbase/Exception.h"
#include "clfbase/Numeric.h"

#include <algorithm>
#include <iterator>

namespace clf {

namespace {

// The trapezoid over [x0, x0 + w] from height h0 rising by d.
double trapezoidArea(double w, double h0, double d)
{
    return (h0 + d / 2.0) * w;
}

// First moment about x = 0, the integral of x times height. With x0 = 2, w = 3, h0 = 4 and d = 2
// it gives 54, while the area is 15.
double trapezoidXMoment(double x0, double w, double h0, double d)
{
    return w * (x0 * h0 + (d / 3.0 + h0 / 2.0) * w + d / 2.0 * x0);
}

// First moment about y = 0, the integral of half the squared height; the same trapezoid gives 38.
double trapezoidYMoment(double w, double h0, double d)
{
    return w / 2.0 * (h0 * h0 + h0 * d + d * d / 3.0);
}

} // namespace

LoadingFunction* LoadingAreaFunction::clone() const
{
    return new LoadingAreaFunction;
}

LoadMoments LoadingAreaFunction::loadMoments(double x1, double y1, double x2, double y2, const LoadMoments& m1,
                                             const LoadMoments& m2, bool withYMoment) const
{
    if (crossover_)
        throw Exception("Loading area function not yet implemented for crossover.", 0, 0);
    return LoadMoments(x1, y1, x2, y2, m1, m2, withYMoment);
}

LoadMoments LoadingAreaFunction::loadBetween(double x1, double y1, double x2, double y2, bool withYMoment) const
{
    return loadMoments(x1, y1, x2, y2, momentsAt(x1), momentsAt(x2), withYMoment);
}

double LoadingAreaFunction::valueAt(double x, double y) const
{
    const LoadMoments r = momentsAt(x, false);
    double height = r.value();
    // At a jump between break points, a y inside the step yields 0: for a step from 2 to 5, y = 3
    // gives 0 and y = 6 gives -1.
    if (r.value() == r.rightValue())
        height = std::clamp(y, std::min(r.leftValue(), r.rightValue()), std::max(r.leftValue(), r.rightValue()));
    return height - y;
}

LoadMoments LoadingAreaFunction::valuesAt(double x, LoadMoments& out1, LoadMoments& out2, bool strict) const
{
    LoadMoments result;
    // upper_bound skips a key equal to x, so an exact hit uses that break point with w = 0 and
    // reports its separate left and right heights.
    const auto after = points_.upper_bound(x);
    if (after == points_.begin()) {
        if (strict)
            throw Exception("Error in computing area within solid. Subzone accessed beyond left hand boundary.",
                            1014, 0);
    } else if (after == points_.end()) {
        const double lastX = std::prev(after)->first;
        const LoadBreakPoint& last = std::prev(after)->second;
        if (compareWithTolerance(x, "!=", lastX)) {
            if (strict)
                throw Exception(
                    "Error in computing area within solid. Subzone accessed beyond right hand boundary.", 1013, 0);
        } else {
            result.setValue((last.yLeft + last.yRight) / 2.0);
            result.setLeftValue(last.yLeft);
            result.setRightValue(last.yRight);
        }
        // Past the end the integrals stay at their totals, even when no height is set.
        result.setForce(last.areaRight);
        result.setXMoment(last.xMomentRight);
        result.setYMoment(last.yMomentRight);
    } else {
        const double x0 = std::prev(after)->first;
        const LoadBreakPoint& p = std::prev(after)->second;
        const double w = x - x0;
        const double h0 = p.yRight;
        const double d = w * p.slope;
        result.setValue(h0 + d);
        result.setLeftValue(w != 0.0 ? h0 + d : p.yLeft);
        result.setRightValue(w != 0.0 ? h0 + d : p.yRight);
        result.setForce(p.areaRight + trapezoidArea(w, h0, d));
        result.setXMoment(p.xMomentRight + trapezoidXMoment(x0, w, h0, d));
        result.setYMoment(p.yMomentRight + trapezoidYMoment(w, h0, d));
    }
    out1 = result;
    out2 = result;
    return result;
}

void LoadingAreaFunction::setUpperLine(const geometry::PolyLine& polyLine)
{
    setLineThrough(polyLine);
}

void LoadingAreaFunction::areaUnderLine()
{
    if (points_.empty())
        return;
    if (points_.size() == 1)
        throw Exception("Error (b) in computing area within solid. Upper line has < 2 points.", 1024, 0);
    double area = 0.0;
    double xMoment = 0.0;
    double yMoment = 0.0;
    for (auto it = points_.begin(); it != points_.end(); ++it) {
        LoadBreakPoint& p = it->second;
        p.areaLeft = p.areaRight = area;
        p.xMomentLeft = p.xMomentRight = xMoment;
        p.yMomentLeft = p.yMomentRight = yMoment;
        const auto next = std::next(it);
        if (next == points_.end())
            break;
        const double x0 = it->first;
        const double w = next->first - x0;
        const double h0 = p.yRight;
        // The rise stops at the next point's left height, so a jump there does not tilt this
        // piece.
        const double d = next->second.yLeft - h0;
        area += trapezoidArea(w, h0, d);
        xMoment += trapezoidXMoment(x0, w, h0, d);
        yMoment += trapezoidYMoment(w, h0, d);
    }
}

} // namespace clf
