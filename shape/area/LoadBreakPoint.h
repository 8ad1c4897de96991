#pragma once

namespace clf {

// A break point of a load line, kept under its x. The cumulative integrals
// run from the first break point up to x; left and right copies stay equal
// (a jump adds no area). The segment fields describe the piece that leaves
// the point, the jump fields a vertical step at x.
struct LoadBreakPoint {
    double yLeft = 0.0;
    double yRight = 0.0;
    double areaLeft = 0.0;
    double xMomentLeft = 0.0;
    double yMomentLeft = 0.0;
    double areaRight = 0.0;
    double xMomentRight = 0.0;
    double yMomentRight = 0.0;
    double slope = 0.0;
    double directionX = 1.0;
    double directionY = 0.0;
    double length = 0.0;
    double jumpDirectionX = 1.0;
    double jumpDirectionY = 0.0;
    double jumpLength = 0.0;
};

} // namespace clf
