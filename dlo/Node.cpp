#include "dlo/Node.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(dlo::Node, lo::Node)

namespace dlo {

Node::Node(ult::CalculationPoint* point)
    : lo::Node(point)
{
}

Node::Node(clf::PrototypeTag tag)
    : lo::Node(tag)
{
}

// The extra point belongs to the zone that made it.
Node::~Node() = default;

void Node::declareAttributes() {}

} // namespace dlo
