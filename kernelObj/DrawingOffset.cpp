/*
 * Keeps one x and y pair for the whole process, zero at start.
 */
#include "kernelObj/DrawingOffset.h"

namespace clf {

double DrawingOffset::x_ = 0.0;
double DrawingOffset::y_ = 0.0;

void DrawingOffset::set(double x, double y) noexcept
{
    x_ = x;
    y_ = y;
}

} // namespace clf
