/*
 * Defines the iteration record's constructor and destructor, both defaulted.
 */
#include "eng/Iteration.h"

namespace eng {

Iteration::Iteration() = default;

Iteration::~Iteration() = default;

} // namespace eng
