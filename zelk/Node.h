#pragma once

#include "dlo/Node.h"

namespace eng {
class CalculationPoint;
}

namespace zelk {

// A node of a Zelk ground structure: the DLO node at the product layer, so
// that the file reader makes one by its class name. It adds nothing.
class Node : public dlo::Node
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Node)

public:
    // At the calculation point; a point of another kind than the limit
    // analysis's (or none) gives the node a point of its own.
    explicit Node(eng::CalculationPoint* point = nullptr);
    explicit Node(clf::PrototypeTag tag);
    ~Node() override;

    static void declareAttributes();
};

} // namespace zelk
