#pragma once

#include "eng/Connection.h"

#include "geometry/Vector.h"

namespace lo {

class Node;

// A member of the programme between two nodes, child of its zone.
class Connection : public eng::Connection
{
    CLF_OBJECT_CLASS(Connection)

public:
    Connection(Node* start = nullptr, Node* end = nullptr);
    explicit Connection(clf::PrototypeTag tag);
    Connection(const Connection&) = delete;
    ~Connection() override;

    static void declareAttributes() {}

    Node* startNode() const { return start_; }
    Node* endNode() const { return end_; }
    // Its columns, rows and coefficients into the programme; nothing here.
    virtual bool addToProblem() { return true; }
    // Its terms after a violation of its own condition; nothing here.
    virtual bool updateLP() { return true; }
    // The movements of the whole, the start and the end; left as given.
    virtual void reservedHook(geometry::Vector& whole, geometry::Vector& start, geometry::Vector& end)
    {
        Q_UNUSED(whole) Q_UNUSED(start) Q_UNUSED(end)
    }

private:
    Node* start_ = nullptr;
    Node* end_ = nullptr;
};

} // namespace lo
