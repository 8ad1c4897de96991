/*
 * The base factor ignores its argument and answers the first multiplier.
 */
#include "mpl/Factors.h"

namespace mpl {

Factors::~Factors() = default;

double Factors::factor(double) const { return multipliers_[0]; }

} // namespace mpl
