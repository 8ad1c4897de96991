#include "lo/PCL.h"

#include "lo/PotentialConnection.h"
#include "lo/Zone.h"


#include <new>

namespace lo {

PCL::~PCL() { clear(); }

PotentialConnection* PCL::add(Node* start, Node* end)
{
    PotentialConnection* made = nullptr;
    try {
        made = zone_ ? zone_->createPotentialConnection(start, end) : nullptr;
        store(made);
        return made;
    } catch (const std::bad_alloc&) {
        delete made;
        throw;
    }
}

void PCL::adopt(std::vector<std::vector<PotentialConnection*>>& groups)
{
    std::size_t total = entries_.size();
    for (const std::vector<PotentialConnection*>& group : groups)
        total += group.size();
    try {
        if (entries_.capacity() < total)
            entries_.reserve(total);
        for (std::vector<PotentialConnection*>& group : groups)
            for (PotentialConnection*& entry : group) {
                store(entry);
                entry = nullptr;
            }
    } catch (const std::bad_alloc&) {
        for (std::vector<PotentialConnection*>& group : groups)
            for (PotentialConnection*& entry : group) {
                delete entry;
                entry = nullptr;
            }
        refuseMore();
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
