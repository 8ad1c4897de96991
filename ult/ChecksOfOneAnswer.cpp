/*
 * Numbers nested scopes from a counter that only rises, restoring the outer number on destruction.
 */
#include "ult/ChecksOfOneAnswer.h"

namespace ult {

long ChecksOfOneAnswer::current_ = 0;
long ChecksOfOneAnswer::made_ = 0;

ChecksOfOneAnswer::ChecksOfOneAnswer()
    : previous_(current_)
{
    current_ = ++made_;
}

ChecksOfOneAnswer::~ChecksOfOneAnswer() { current_ = previous_; }

} // namespace ult
