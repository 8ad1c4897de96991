#pragma once

#include "kernelObj/ObjectClass.h"

namespace clf {

// The value of one point of a grid of values, with the point's row (along
// y) and column (along x). The grid that holds it is its parent.
class GridValue : public Object
{
    CLF_OBJECT_CLASS(GridValue)

public:
    GridValue(int rowIndex, int columnIndex, double value);
    explicit GridValue(PrototypeTag tag);
    // The other's indices and value; a fresh key, no parent.
    GridValue(const GridValue& other);
    GridValue& operator=(const GridValue&) = delete;
    ~GridValue() override;

    static void declareAttributes();

    int rowIndex() const { return rowIndex_; }
    int columnIndex() const { return columnIndex_; }
    double value() const { return value_; }
    void setValue(const double& value) { value_ = value; }

private:
    int rowIndex_ = 0;
    int columnIndex_ = 0;
    double value_ = 0.0;
};

} // namespace clf
