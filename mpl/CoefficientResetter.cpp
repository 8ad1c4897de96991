/*
 * Turns coefficient storing off on construction and back on at destruction.
 */
#include "mpl/CoefficientResetter.h"

#include "mpl/Coefficient.h"

namespace mpl {

CoefficientResetter::CoefficientResetter() { setCoefficientStoreEnabled(false); }

CoefficientResetter::~CoefficientResetter() { setCoefficientStoreEnabled(true); }

} // namespace mpl
