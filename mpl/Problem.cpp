#include "mpl/Problem.h"

namespace mpl {

Problem::~Problem() = default;

} // namespace mpl
