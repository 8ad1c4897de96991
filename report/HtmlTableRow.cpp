/*
 * Builds rows whose cells are centred both ways and carry a null table, because the base
 * constructor is given none.
 */
#include "report/HtmlTableRow.h"

#include "report/HtmlTableCell.h"

namespace clf {

HtmlTableRow::HtmlTableRow(const QStringList& texts, int kind)
    : ReportTableRow(nullptr, kind, 300)
{
    addCells(texts);
}

HtmlTableRow::HtmlTableRow(int kind)
    : ReportTableRow(nullptr, kind, 300)
{
}

ReportTableCell* HtmlTableRow::newCell(const QString& text)
{
    return new HtmlTableCell(text, 1, 1);
}

int HtmlTableRow::addCells(const QStringList& texts)
{
    // With an empty list texts_ stays empty, and cellCount falls back to the number of cells.
    texts_ = texts;
    for (const QString& text : texts)
        addCell(new HtmlTableCell(text, 1, 1));
    return static_cast<int>(texts.size());
}

} // namespace clf
