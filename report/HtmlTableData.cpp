/*
 * Supplies rows and column widths for an HTML table; the starting uniform width of 1 lets
 * normaliseColumnWidths share the table equally when no widths are given.
 */
#include "report/HtmlTableData.h"

#include "report/HtmlTableRow.h"

namespace clf {

HtmlTableData::HtmlTableData(int headerFontSize, int fontSize, bool borders)
    : ReportTable(borders, headerFontSize, fontSize)
{
    uniformColumnWidth_ = 1.0f;
}

void HtmlTableData::newRow()
{
    addRow(new HtmlTableRow(ReportTableRow::BodyRow));
}

void HtmlTableData::setColumnWidth(float width)
{
    uniformColumnWidth_ = width;
    // Counts only the rows added so far: with rows of 2 and 4 cells, a width of 5 is appended four
    // times; without rows nothing is appended.
    const int columns = htmlColumnCount();
    for (int i = 0; i < columns; ++i)
        columnWidths_.append(width);
}

int HtmlTableData::htmlColumnCount() const
{
    int widest = 0;
    for (const ReportTableRow* row : rows_) {
        const auto* htmlRow = dynamic_cast<const HtmlTableRow*>(row);
        widest = qMax(widest, htmlRow ? htmlRow->cellCount() : static_cast<int>(row->cells().size()));
    }
    return widest;
}

} // namespace clf
