/*
 * Turns the slider's position into its effective value by raising it to the power and rounding:
 * with power 2, position 7 gives 49.
 */
#include "clv/NLSlider.h"

#include <cmath>

namespace clv {

NLSlider::NLSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
    setPageStep(0);
}

int NLSlider::effectiveValue() const
{
    return static_cast<int>(std::lround(std::pow(static_cast<double>(value()), power_)));
}

} // namespace clv
