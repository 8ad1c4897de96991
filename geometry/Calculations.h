#pragma once

namespace geometry {

// Free numerical routines: the quadratic solver, the normal form of a plan
// line and the closed forms of a linearly varying strip (a trapezoid).
class Calculations
{
public:
    // Result codes: 1 one real root (r1), 2 two real roots (r1 <= r2),
    // 4 a complex pair (real part r1, imaginary parts r2 and r3; d the
    // negated discriminant where computed), 0 undefined, -1 no solution.
    static int solveQuadraticEquation(const double& a, const double& b, const double& c,
                                      double& r1, double& r2, double& r3, double& d);
    // The line through two plan points as A·x + B·y = C with the unit normal
    // (A, B) to the right of the direction; false for coincident points.
    static bool lineThroughPoints(const double& x1, const double& y1, const double& x2, const double& y2,
                                  double& a, double& b, double& c);
    static double lineValue(const double& a, const double& b, const double& c,
                            const double& x, const double& y);
    static double stripArea(const double& w, const double& h, const double& delta);
    static double stripMomentAbout(const double& e, const double& w, const double& h, const double& delta);
    static double stripBaseMoment(const double& w, const double& h, const double& delta);
    static double stripForce(const double& f, const double& w, const double& h, const double& delta);
    static double stripFirstMoment(const double& m, const double& e, const double& w, const double& h,
                                   const double& delta, const double& f);
    static double stripSecondMoment(const double& m, const double& unused, const double& w, const double& h,
                                    const double& delta, const double& f);
};

} // namespace geometry
