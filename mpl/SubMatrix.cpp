#include "mpl/SubMatrix.h"

namespace mpl {

SubMatrix::~SubMatrix() = default;

} // namespace mpl
