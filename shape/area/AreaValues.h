#pragma once

namespace clf {

// The integrals under a subzone's upper chain up to some x: the area, its
// x-moment and its y-moment. A calculation node carries them.
struct AreaValues {
    double area = 0.0;
    double xMoment = 0.0;
    double yMoment = 0.0;
};

} // namespace clf
