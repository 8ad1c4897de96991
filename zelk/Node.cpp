/*
 * Passes a calculation point on to the DLO node, as null when it is not an ult::CalculationPoint.
 */
#include "zelk/Node.h"

#include "ult/CalculationPoint.h"

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(zelk::Node, dlo::Node)

namespace zelk {

Node::Node(eng::CalculationPoint* point)
    : dlo::Node(dynamic_cast<ult::CalculationPoint*>(point))
{
}

Node::Node(clf::PrototypeTag tag)
    : dlo::Node(tag)
{
}

Node::~Node() = default;

void Node::declareAttributes() {}

} // namespace zelk
