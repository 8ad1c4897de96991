/*
 * Applies a violated connection through its updateLP; a null connection does nothing.
 */
#include "lo/CViolator.h"

#include "lo/Connection.h"

namespace lo {

void CViolator::apply()
{
    if (connection_)
        connection_->updateLP();
}

} // namespace lo
