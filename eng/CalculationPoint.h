#pragma once

#include "kernelObj/ClassLevel.h"
#include "shape/Point.h"

namespace eng {

// A model point at which the analysis states conditions (a node's
// equilibrium rows in the limit-analysis layer, which adds them). It tells
// itself apart from other points and offers no name in the property editor.
class CalculationPoint : public clf::Point
{
    CLF_OBJECT_CLASS_WITH_HANDED_LEVEL(CalculationPoint)

public:
    // At the origin.
    CalculationPoint();
    CalculationPoint(double x, double y, double z);
    explicit CalculationPoint(clf::PrototypeTag tag);
    CalculationPoint(const CalculationPoint&) = delete;
    ~CalculationPoint() override;

    static void declareAttributes() {}

    bool isCalculationPoint() const override { return true; }
    bool showsNameAttribute() const override { return false; }

    // The point level's containers.
    clf::XmlIOList* memberList() override { return clf::Point::containers(); }
};

} // namespace eng
