/*
 * Supplies the RTF kind of row to the general report table and spreads one width over its columns.
 */
#include "report/RtfTable.h"

#include "report/RtfTableRow.h"

namespace clf {

RtfTable::RtfTable(bool borders, int headerFontSize, int fontSize)
    : ReportTable(borders, headerFontSize, fontSize)
{
    uniformColumnWidth_ = 1.0f;
}

void RtfTable::newRow()
{
    // The height goes out as \trrh300, which is 300 twips or 15 points.
    addRow(new RtfTableRow(this, ReportTableRow::BodyRow, 300));
}

void RtfTable::setColumnWidth(float width)
{
    uniformColumnWidth_ = width;
    columnWidths_.clear();
    // The count is that of the widest row at this moment, so the rows must be filled first; a
    // table without rows gets an empty list.
    const int columns = columnCount();
    for (int i = 0; i < columns; ++i)
        columnWidths_.append(width);
}

} // namespace clf
