/*
 * Defines the virtual destructor, which leaves the listed rows alone.
 */
#include "mpl/ConstraintList.h"

namespace mpl {

ConstraintList::~ConstraintList() = default;

} // namespace mpl
