#include "lo/Connection.h"

// Qualified, so that the registration names lo::Connection::buildId.
CLF_DEFINE_OBJECT_CLASS(lo::Connection, eng::Connection)

namespace lo {

Connection::Connection(Node* start, Node* end)
    : start_(start)
    , end_(end)
{
}

Connection::Connection(clf::PrototypeTag tag)
    : eng::Connection(tag)
{
}

Connection::~Connection() = default;

} // namespace lo
