/*
 * Owns a zone's potential connections, filled one by one through add or in bulk through adopt,
 * which fixes each group's place before the workers copy.
 */
#include "lo/PCL.h"

#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include <omp.h>

#include <algorithm>
#include <cstddef>
#include <new>

namespace lo {

namespace {

// Fewer entries are copied on one thread: waking the workers costs more.
constexpr std::size_t parallelAdoptFrom = 65536;

} // namespace

PCL::~PCL() { clear(); }

PotentialConnection* PCL::add(Node* start, Node* end)
{
    PotentialConnection* made = nullptr;
    try {
        made = zone_ ? zone_->createPotentialConnection(start, end) : nullptr;
        store(made);
        return made;
    } catch (const std::bad_alloc&) {
        // Not stored yet, so nothing else would release it.
        delete made;
        throw;
    }
}

void PCL::adopt(std::vector<std::vector<PotentialConnection*>>& groups)
{
    const std::size_t first = entries_.size();
    // Start slots fixed beforehand give the workers disjoint ranges, so no lock is needed. With 10
    // entries stored and groups of 3, 0 and 4, the offsets are 10, 13 and 13, and total is 7.
    std::vector<std::size_t> offsets(groups.size());
    std::size_t total = 0;
    try {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            offsets[g] = first + total;
            total += groups[g].size();
        }
        extend(total);
    } catch (const std::bad_alloc&) {
        for (std::vector<PotentialConnection*>& group : groups)
            for (PotentialConnection*& entry : group) {
                delete entry;
                // Nulled so that the caller's groups hold no dangling pointers.
                entry = nullptr;
            }
        refuseMore();
    }
    // Copied and released on the workers: millions of slots, each group's
    // buffer freed by a thread near the one that made it.
    const auto count = static_cast<long long>(groups.size());
    // Taken after extend, because growing the list can move its storage.
    const auto stored = entries_.begin();
#pragma omp parallel for schedule(dynamic, 16) if (total >= parallelAdoptFrom)
    for (long long g = 0; g < count; ++g) {
        std::vector<PotentialConnection*>& group = groups[static_cast<std::size_t>(g)];
        std::copy(group.begin(), group.end(), stored + static_cast<std::ptrdiff_t>(offsets[static_cast<std::size_t>(g)]));
        // Swapping with an empty vector gives the buffer back; clearing the group would keep it.
        std::vector<PotentialConnection*>().swap(group);
    }
}

void PCL::refuseMore() const
{
    throw std::bad_alloc();
}

void PCL::clear()
{
    for (PotentialConnection* entry : entries_)
        delete entry;
    entries_.clear();
}

} // namespace lo
