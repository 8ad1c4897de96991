#include "obj/GridValue.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS(GridValue, Object)

GridValue::GridValue(int rowIndex, int columnIndex, double value)
    : rowIndex_(rowIndex), columnIndex_(columnIndex), value_(value)
{
}

GridValue::GridValue(PrototypeTag tag) : Object(tag) {}

GridValue::GridValue(const GridValue& other)
    : Object(other), rowIndex_(other.rowIndex_), columnIndex_(other.columnIndex_), value_(other.value_)
{
    // The copy goes to the grid that takes it.
    clearParent();
}

GridValue::~GridValue() = default;

void GridValue::declareAttributes() {}

} // namespace clf
