/*
 * Stores a coefficient's row and value; one switch shared by all coefficients makes set() store 0
 * instead of the value.
 */
#include "mpl/Coefficient.h"

namespace mpl {

namespace {
bool storeCoefficients = true;
}

bool coefficientStoreEnabled() { return storeCoefficients; }

void setCoefficientStoreEnabled(bool enabled) { storeCoefficients = enabled; }

Coefficient::~Coefficient() = default;

void Coefficient::set(Constraint* row, double value)
{
    row_ = row;
    value_ = storeCoefficients ? value : 0.0;
}

} // namespace mpl
