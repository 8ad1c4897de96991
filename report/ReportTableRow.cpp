/*
 * Collects and owns a row's cells, so a cell must not be added to two rows.
 */
#include "report/ReportTableRow.h"

#include "report/ReportTableCell.h"

namespace clf {

ReportTableRow::ReportTableRow(ReportTable* table, int kind, int height)
    : kind_(kind), table_(table), height_(height)
{
}

ReportTableRow::~ReportTableRow()
{
    qDeleteAll(cells_);
}

void ReportTableRow::addCell(ReportTableCell* cell)
{
    if (!cell)
        return;
    // A row made without a table passes null on.
    cell->setTable(table_);
    cells_.append(cell);
}

} // namespace clf
