#pragma once

#include "lo/Node.h"

namespace ult {
class CalculationPoint;
}

namespace dlo {

// A node of the DLO ground structure: a layout node with an optional second
// calculation point at the same place, which the DLO zone makes for some
// nodes of its solids and which the discontinuities ending here use for
// their terms. The zone owns that point; the node only refers to it, and
// it is never written (it is rebuilt for every solve).
class Node : public lo::Node
{
    CLF_OBJECT_CLASS_WITH_LEVEL(Node)

public:
    explicit Node(ult::CalculationPoint* point = nullptr);
    explicit Node(clf::PrototypeTag tag);
    ~Node() override;

    static void declareAttributes();

    virtual void setExtraCalculationPoint(ult::CalculationPoint* point) { extraPoint_ = point; }
    ult::CalculationPoint* extraCalculationPoint() override { return extraPoint_; }
    const ult::CalculationPoint* extraCalculationPoint() const override { return extraPoint_; }

private:
    ult::CalculationPoint* extraPoint_ = nullptr;
};

} // namespace dlo
