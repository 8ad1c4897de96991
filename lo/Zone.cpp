#include "lo/Zone.h"

#include "lo/Connection.h"
#include "lo/PotentialConnection.h"

#include "kernelObj/InternalError.h"

// Qualified, so that the registration names lo::Zone::buildId.
CLF_DEFINE_OBJECT_CLASS(lo::Zone, ult::Zone)

namespace lo {

Zone::Zone(eng::PhysicalDefinition* definition)
    : ult::Zone(definition)
    , connections_(new Container<Connection>(this, clf::String(QStringLiteral("connections")), false))
{
}

Zone::Zone(clf::PrototypeTag tag)
    : ult::Zone(tag)
{
}

Zone::~Zone()
{
    if (connections_)
        connections_->deleteAll();
    delete connections_;
}

Connection* Zone::createConnection(PotentialConnection* potential)
{
    return potential ? new Connection(potential->startNode(), potential->endNode()) : nullptr;
}

PotentialConnection* Zone::createPotentialConnection(Node*, Node*)
{
    CLF_INTERNAL_ERROR(QStringLiteral("You have constructed an lo::Zone object - use a derived Zone class instead!"));
    return nullptr;
}

} // namespace lo
