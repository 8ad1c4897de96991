/*
 * Gives the flags of a mask consecutive indices, so that arrays made from it have no gaps; build
 * fills the table and index reads it.
 */
#include "lo/ConnectionVariableTable.h"

namespace lo {

ConnectionVariableTable::ConnectionVariableTable()
{
    for (int& entry : entries_)
        entry = -1;
}

void ConnectionVariableTable::build(int mask)
{
    for (int& entry : entries_)
        entry = -1;
    size_ = 0;
    // Mask 5 gives flag 1 index 0 and flag 4 index 1, with size 2.
    for (int flag = 1; flag <= 32; flag *= 2)
        if (mask & flag)
            entries_[flag] = size_++;
}

int ConnectionVariableTable::index(int flag) const
{
    // Keeps values such as -1 or 64 from reading outside the array.
    switch (flag) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 32: return entries_[flag];
    default: return -1;
    }
}

} // namespace lo
