/*
 * Multiplies the stored value by the factor for its argument on every read; without factors the
 * stored value counts.
 */
#include "mpl/FactoredCoefficient.h"

#include "mpl/Factors.h"

namespace mpl {

FactoredCoefficient::FactoredCoefficient(Factors* factors, double argument)
    : factors_(factors), argument_(argument)
{
}

FactoredCoefficient::~FactoredCoefficient() = default;

double FactoredCoefficient::value() const
{
    return factors_ ? value_ * factors_->factor(argument_) : value_;
}

} // namespace mpl
