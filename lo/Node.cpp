#include "lo/Node.h"

#include "lo/Zone.h"

// Qualified, so that the registration names lo::Node::buildId.
CLF_DEFINE_OBJECT_CLASS(lo::Node, clf::Object)

namespace lo {

Node::Node() = default;

Node::Node(clf::PrototypeTag tag)
    : clf::Object(tag)
{
}

Node::~Node() = default;

Zone* Node::zone() const { return dynamic_cast<Zone*>(const_cast<clf::Object*>(parent())); }

} // namespace lo
