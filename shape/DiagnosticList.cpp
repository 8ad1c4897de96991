/*
 * Stores messages in the order they arrive, hands them out by index and counts them by level.
 */
#include "shape/DiagnosticList.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace clf {

void DiagnosticList::add(const QString& text, int level)
{
    entries_.emplace_back(text, level);
}

DiagnosticEntry DiagnosticList::entry(int index) const
{
    // Tested while the index is still signed, because a negative one would turn into a huge
    // std::size_t below.
    if (index < 0 || index >= size())
        throw std::out_of_range("No diagnostic entry " + std::to_string(index) + " in a list of " +
                                std::to_string(size()));
    return entries_[static_cast<std::size_t>(index)];
}

int DiagnosticList::count(int level) const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [level](const DiagnosticEntry& e) { return e.level() == level; }));
}

} // namespace clf
