#include "lo/PCL.h"

#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include "kernelObj/Exception.h"
#include "kernelObj/InternalError.h"

#include <new>

namespace lo {

namespace {

QString outOfMemoryText(std::size_t stored)
{
    return QStringLiteral("Could not add new potential connection to memory (cannot store more than %1 potential "
                          "connections).\a")
        .arg(stored);
}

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
        const QString text = outOfMemoryText(entries_.size());
        CLF_INTERNAL_ERROR(text);
        delete made;
        throw clf::Exception(text.toUtf8().constData());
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
    const QString text = outOfMemoryText(entries_.size());
    CLF_INTERNAL_ERROR(text);
    throw clf::Exception(text.toUtf8().constData());
}

void PCL::clear()
{
    for (PotentialConnection* entry : entries_)
        delete entry;
    entries_.clear();
}

} // namespace lo
