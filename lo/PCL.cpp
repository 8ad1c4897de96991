#include "lo/PCL.h"

#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

#include "kernelObj/Exception.h"
#include "kernelObj/InternalError.h"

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
        const QString text = QStringLiteral("Could not add new potential connection to memory (cannot store more "
                                            "than %1 potential connections).\a")
                                 .arg(entries_.size());
        CLF_INTERNAL_ERROR(text);
        delete made;
        throw clf::Exception(text.toUtf8().constData());
    }
}

void PCL::clear()
{
    for (PotentialConnection* entry : entries_)
        delete entry;
    entries_.clear();
}

} // namespace lo
