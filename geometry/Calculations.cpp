/*
 * Solves quadratics case by case, puts a plan line into normal form and evaluates closed integrals
 * over a strip whose height runs linearly from h to h + delta across the width w. The routines
 * keep no state; the strip remainders build on the strip integrals, and lineValue takes the
 * coefficients that lineThroughPoints yields.
 */
#include "geometry/Calculations.h"

#include "clfbase/InternalError.h"
#include "clfbase/Numeric.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace geometry {

int Calculations::solveQuadraticEquation(const double& a, const double& b, const double& c,
                                         double& r1, double& r2, double& r3, double& d)
{
    // The inputs are references, so an output must not be the same variable as one of them: it
    // would be zeroed before use. Cases that return early rely on these zeros, such as the root 0
    // when c is 0.
    r1 = r2 = r3 = d = 0.0;
    if (std::isnan(a) || std::isnan(b) || std::isnan(c)) {
        CLF_INTERNAL_ERROR("Failed to solve quadratic equation.");
        return -1;
    }
    if (a == 0.0 && b == 0.0 && c == 0.0) {
        CLF_INTERNAL_ERROR("solveQuadraticEquation: Solution undefined: all parameters zero.");
        return 0;
    }
    if (a == 0.0 && b == 0.0 && c != 0.0) {
        CLF_INTERNAL_ERROR(QString("solveQuadraticEquation: Cannot solve this: a = 0, b = 0, c ( = %1) != 0")
                               .arg(c));
        return -1;
    }
    if (a == 0.0 && b != 0.0) {
        if (c != 0.0) {
            r1 = -c / b;
            return 1;
        }
        if (c == 0.0)
            return 1;
    }
    if (a != 0.0 && b == 0.0 && c == 0.0)
        return 1;
    if (a != 0.0 && b != 0.0 && c == 0.0) {
        const double other = -b / a;
        r1 = std::min(0.0, other);
        r2 = std::max(0.0, other);
        return 2;
    }
    if (a != 0.0 && b == 0.0) {
        const double ratio = c / a;
        if (ratio > 0.0) {
            // Purely imaginary pair: x² + 4 = 0 gives -2 and 2, with the real part r1 and d left
            // at 0.
            r2 = -std::sqrt(ratio);
            r3 = std::sqrt(ratio);
            return 4;
        }
        if (ratio < 0.0) {
            r1 = -std::sqrt(-ratio);
            r2 = std::sqrt(-ratio);
            return 2;
        }
    }
    if (a != 0.0 && b != 0.0 && c != 0.0) {
        const double discriminant = b * b - 4.0 * a * c;
        if (discriminant >= 0.0) {
            // Adding the root with the sign of b avoids cancellation between nearly equal numbers;
            // the second root follows from the product c / a. For x² - 3x + 2, q = 2 gives the
            // roots 2 and 1, returned in order as 1 and 2.
            const double q = -0.5 * (b + clf::sign(b) * std::sqrt(discriminant));
            const double x1 = q / a;
            const double x2 = c / q;
            r1 = std::min(x1, x2);
            r2 = std::max(x1, x2);
            return 2;
        }
        if (discriminant < 0.0) {
            // For x² + 2x + 5 this gives r1 = -1, d = 16, r2 = -2 and r3 = 2; a negative a swaps
            // the signs of r2 and r3.
            r1 = b / (-2.0 * a);
            d = 4.0 * a * c - b * b;
            r2 = std::sqrt(d) / (-2.0 * a);
            r3 = std::sqrt(d) / (2.0 * a);
            return 4;
        }
    }
    // Reached, for example, when b² and 4ac both overflow and their difference is no number, so
    // neither comparison held.
    r1 = r2 = r3 = d = 0.0;
    CLF_INTERNAL_ERROR("Failed to solve quadratic equation.");
    return -1;
}

bool Calculations::lineThroughPoints(const double& x1, const double& y1, const double& x2, const double& y2,
                                     double& a, double& b, double& c)
{
    const double l = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (clf::compareWithTolerance(l, "==", 0.0)) {
        a = b = c = 0.0;
        return false;
    }
    // From (1, 0) to (1, 2) this gives a = 1, b = 0, c = 1: the line x = 1 with its normal towards
    // +x.
    a = (y2 - y1) / l;
    b = (x1 - x2) / l;
    c = a * x1 + b * y1;
    return true;
}

double Calculations::lineValue(const double& a, const double& b, const double& c,
                               const double& x, const double& y)
{
    // With a unit normal this is the signed distance, positive on the normal's side: x = 3 lies at
    // 2 from the line x = 1.
    return a * x + b * y - c;
}

double Calculations::stripArea(const double& w, const double& h, const double& delta)
{
    return w * (h + delta / 2.0);
}

double Calculations::stripMomentAbout(const double& e, const double& w, const double& h, const double& delta)
{
    // Integral of (e + s) times the height over the width, where e is the lever to the edge of
    // height h.
    return w * (e * h + w * (h / 2.0 + delta / 3.0) + e * delta / 2.0);
}

double Calculations::stripBaseMoment(const double& w, const double& h, const double& delta)
{
    // Integral of half the squared height: w = 2, h = 3, delta = 1 gives 12.33.
    return (w / 2.0) * (h * h + h * delta + delta * delta / 3.0);
}

double Calculations::stripForce(const double& f, const double& w, const double& h, const double& delta)
{
    return f - stripArea(w, h, delta);
}

double Calculations::stripFirstMoment(const double& m, const double& e, const double& w, const double& h,
                                      const double& delta, const double& f)
{
    // The force f acts at the middle of the width, hence the lever e + w / 2.
    return m - stripMomentAbout(e, w, h, delta) - f * (e + w / 2.0);
}

double Calculations::stripSecondMoment(const double& m, const double&, const double& w, const double& h,
                                       const double& delta, const double& f)
{
    // Here f acts at the mean height; the unnamed second argument has no effect.
    return m - stripBaseMoment(w, h, delta) - f * (h + delta / 2.0);
}

} // namespace geometry
