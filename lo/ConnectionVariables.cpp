/*
 * Makes a connection's columns and rows in the matrix and finds them again by type. The arrays
 * hold plain pointers in the order of the table, so create, lookup and removal must use the same
 * table. size_ bounds each access made through a table, and is shared by both arrays.
 */
#include "lo/ConnectionVariables.h"

#include "lo/ConnectionVariableTable.h"

#include "ult/Matrix.h"

#include "mpl/Matrix.h"

#include <algorithm>

namespace lo {

void ConnectionVariables::clear()
{
    // Drops only the pointers. To take the objects out of the matrix as well, call markForRemoval
    // first, while they can still be reached.
    variables_.reset();
    rows_.reset();
    size_ = 0;
}

void ConnectionVariables::create(const ConnectionVariableTable& table, int kind)
{
    if (kind != Columns && kind != Rows && kind != ColumnsAndRows)
        return;
    const int count = table.size();
    mpl::Matrix* matrix = ult::Matrix::instance();
    size_ = count;
    // Kinds are tested as bits, so 3 enters both branches.
    if (kind & Columns) {
        variables_.reset(new mpl::Variable*[static_cast<size_t>(count)]);
        for (int index = 0; index < count; ++index)
            variables_[index] = matrix->addVariable(-mpl::infinity, mpl::infinity, 0, true);
    }
    if (kind & Rows) {
        rows_.reset(new mpl::Constraint*[static_cast<size_t>(count)]);
        for (int index = 0; index < count; ++index)
            rows_[index] = matrix->addConstraint('E', 0.0, 0, true);
    }
    // Runs last because it needs both arrays filled.
    if (kind == ColumnsAndRows)
        for (int index = 0; index < count; ++index)
            matrix->addCoefficient(variables_[index], rows_[index], 1.0);
}

void ConnectionVariables::markForRemoval(const ConnectionVariableTable& table, int which)
{
    // Without a current matrix there is nothing to mark.
    mpl::Matrix* matrix = mpl::Matrix::current();
    if (!matrix)
        return;
    // Never beyond what this set made, whatever the table says now.
    const int count = std::min(table.size(), size_);
    if ((which & MarkVariables) && variables_)
        for (int index = 0; index < count; ++index)
            matrix->removeVariable(variables_[index]);
    if ((which & MarkRows) && rows_)
        for (int index = 0; index < count; ++index)
            matrix->removeConstraint(rows_[index]);
}

mpl::Variable* ConnectionVariables::variable(const ConnectionVariableTable& table, int type) const
{
    const int index = table.index(type);
    // The table answers -1 for an absent type, which must not reach the array.
    if (!variables_ || index < 0 || index >= size_)
        return nullptr;
    return variables_[index];
}

mpl::Constraint* ConnectionVariables::constraint(const ConnectionVariableTable& table, int type) const
{
    const int index = table.index(type);
    if (!rows_ || index < 0 || index >= size_)
        return nullptr;
    return rows_[index];
}

} // namespace lo
