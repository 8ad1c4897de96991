/*
 * Numbers keys from 1 in the order they are first added, until a clear starts over.
 */
#include "kernel/KeyReorder.h"

namespace clf {

KeyReorder& KeyReorder::instance()
{
    static KeyReorder* reorder = new KeyReorder;
    return *reorder;
}

void KeyReorder::clear()
{
    keys_.clear();
    next_ = 1;
}

int KeyReorder::lookup(int key) const
{
    const auto found = keys_.find(key);
    return found == keys_.end() ? -1 : found->second;
}

int KeyReorder::add(int key)
{
    // An existing key is left as it is: adding 7, 9, 7 answers 1, 2, 1.
    const auto inserted = keys_.emplace(key, next_);
    if (inserted.second)
        ++next_;
    return inserted.first->second;
}

} // namespace clf
