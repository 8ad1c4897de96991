/*
 * Ties one grid point's row, column and number to its file attributes and to the grid that is its
 * parent.
 */
#include "obj/GridValue.h"

#include "att/XmlAttrib.h"
#include "kernelObj/Container.h"
#include "obj/GridValues.h"

namespace clf {

CLF_DEFINE_OBJECT_CLASS_WITH_LEVEL(GridValue, Object)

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

void GridValue::declareAttributes()
{
    AttributeSets& sets = classRecord().attributes;
    // The member order matters: row 3, column 1 is written as x 3 and y 1, so swapping the two
    // would transpose every grid read back.
    sets.xml.append(new XmlAttributeDirect<GridValue, int>(&GridValue::rowIndex_, QStringLiteral("x")));
    sets.xml.append(new XmlAttributeDirect<GridValue, int>(&GridValue::columnIndex_, QStringLiteral("y")));
    sets.xml.append(new XmlAttributeDirect<GridValue, double>(&GridValue::value_, QStringLiteral("value")));
}

bool GridValue::operator==(const GridValue& other) const
{
    return value_ == other.value_ && rowIndex_ == other.rowIndex_ && columnIndex_ == other.columnIndex_;
}

void GridValue::deleteObject()
{
    // The value leaves its grid's container before the delete, or the container would keep a
    // pointer to freed memory. A value whose parent is not a grid is just destroyed.
    if (auto* grid = dynamic_cast<GridValues*>(parent())) {
        if (Container<GridValue>* values = grid->gridValues())
            values->remove(this);
    }
    delete this;
}

} // namespace clf
