#include "mpl/SolverBackEnd.h"

namespace mpl {

SolverBackEnd::~SolverBackEnd() = default;

} // namespace mpl
