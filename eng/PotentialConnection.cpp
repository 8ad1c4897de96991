/*
 * Defines the virtual destructor out of line, through which derived connections are destroyed.
 */
#include "eng/PotentialConnection.h"

namespace eng {

PotentialConnection::~PotentialConnection() = default;

} // namespace eng
