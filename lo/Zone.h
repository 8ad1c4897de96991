#pragma once

#include "ult/Zone.h"

namespace lo {

class Connection;
class Node;
class PotentialConnection;

// The zone of the layout-optimisation layer: its connections, and the
// potential connections and connections its derived classes make.
class Zone : public ult::Zone
{
    CLF_OBJECT_CLASS(Zone)

public:
    explicit Zone(eng::PhysicalDefinition* definition = nullptr);
    explicit Zone(clf::PrototypeTag tag);
    Zone(const Zone&) = delete;
    // Deletes its connections.
    ~Zone() override;

    static void declareAttributes() {}

    // A new connection for the potential connection, in no container yet.
    virtual Connection* createConnection(PotentialConnection* potential);
    // Derived zones make their own kind; this one reports and answers null.
    virtual PotentialConnection* createPotentialConnection(Node* start, Node* end);
    // Adding a connection makes the zone its parent.
    Container<Connection>* connections() const { return connections_; }

private:
    Container<Connection>* connections_ = nullptr;
};

} // namespace lo
