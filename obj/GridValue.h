#pragma once

#include "kernelObj/ClassLevel.h"
#include "kernelObj/ObjectClass.h"

namespace clf {

// The value of one point of a grid of values, with the point's row (along
// y) and column (along x). The grid that holds it is its parent. In the
// file "x" holds the row and "y" the column.
class GridValue : public Object
{
    CLF_OBJECT_CLASS_WITH_LEVEL(GridValue)

public:
    GridValue() = default;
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

    // Equal value (exactly: not a number equals nothing) and indices; key,
    // name and parent are not compared.
    bool operator==(const GridValue& other) const;
    bool operator!=(const GridValue& other) const { return !(*this == other); }

    virtual XmlIOList* memberList() { return &level_.containers(); }

    // Out of its grid's container (the first entry that is this value), then destroyed.
    void deleteObject() override;

private:
    int rowIndex_ = 0;
    int columnIndex_ = 0;
    double value_ = 0.0;
};

} // namespace clf
