/*
 * Turns a violated candidate into a connection that its start node's zone creates and files before
 * it joins the programme.
 */
#include "lo/PCViolator.h"

#include "lo/Connection.h"
#include "lo/Node.h"
#include "lo/PotentialConnection.h"
#include "lo/Zone.h"

namespace lo {

void PCViolator::apply()
{
    // Reset first, so an early return does not leave the previous connection.
    made_ = nullptr;
    Node* start = potentialConnection_ ? potentialConnection_->startNode() : nullptr;
    Zone* zone = start ? start->zone() : nullptr;
    if (!zone)
        return;
    Connection* connection = zone->createConnection(potentialConnection_);
    if (!connection)
        return;
    zone->connections()->add(connection);
    connection->addToProblem();
    made_ = connection;
}

} // namespace lo
