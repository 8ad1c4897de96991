/*
 * Holds a table's rows and turns relative column widths into percentages before rendering;
 * deleting the table deletes the rows, which delete their cells.
 */
#include "report/ReportTable.h"

#include "report/ReportTableRow.h"

namespace clf {

ReportTable::ReportTable(bool borders, int headerFontSize, int fontSize)
    : headerFontSize_(headerFontSize), fontSize_(fontSize), borders_(borders)
{
}

ReportTable::~ReportTable()
{
    qDeleteAll(rows_);
}

void ReportTable::addRow(ReportTableRow* row)
{
    if (row)
        rows_.append(row);
}

void ReportTable::normaliseColumnWidths(int columns)
{
    // Four columns get 25 each; with 0 columns the loop does not run, so nothing is divided by
    // zero.
    if (columnWidths_.isEmpty() && uniformColumnWidth_ > 0.0f) {
        for (int i = 0; i < columns; ++i)
            columnWidths_.append(100.0f / static_cast<float>(columns));
        return;
    }
    float sum = 0.0f;
    for (float width : columnWidths_)
        sum += width;
    // Widths 1, 1 and 2 sum to 4 and become 25, 25 and 50. Normalising again keeps them, apart
    // from rounding.
    if (sum > 0.0f) {
        for (float& width : columnWidths_)
            width = width * 100.0f / sum;
    }
}

float ReportTable::columnWidthAt(int column) const
{
    return column >= 0 && column < columnWidths_.size() ? columnWidths_.at(column) : 0.0f;
}

int ReportTable::widestRowCellCount() const
{
    int widest = 0;
    for (const ReportTableRow* row : rows_)
        widest = qMax(widest, static_cast<int>(row->cells().size()));
    return widest;
}

} // namespace clf
