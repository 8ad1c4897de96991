/*
 * Turns a table row into RTF: it works out each cell's right edge, sets its size and weight, lets
 * it write its definition and joins the results. Font sizes and widths come from the table, with 8
 * and 0 as fallbacks when there is none. Writing changes the cells, so a second call of rtf would
 * repeat their sizes and definitions.
 */
#include "report/RtfTableRow.h"

#include "report/ReportTable.h"
#include "report/RtfTableCell.h"

namespace clf {

RtfTableRow::RtfTableRow(ReportTable* table, int kind, int height)
    : ReportTableRow(table, kind, height)
{
}

RtfTableRow::RtfTableRow(ReportTable* table, const QStringList& texts, int kind, int height)
    : ReportTableRow(table, kind, height)
{
    for (const QString& text : texts)
        addCell(new RtfTableCell(text, 1, 1));
}

ReportTableCell* RtfTableRow::newCell(const QString& text)
{
    return new RtfTableCell(text, 1, 1);
}

QString RtfTableRow::rtf()
{
    QString text = QStringLiteral("\\trowd\\trrh") + QString::number(height_);
    // The group opened here spans all cells and is closed after \row; both conditions must name
    // the same kinds.
    if (kind_ == HeaderRow)
        text += QStringLiteral(" {\\b ");
    else if (kind_ == ItalicRow)
        text += QStringLiteral(" {\\i ");

    // Edges are measured from the row's left side, at 100 twips per percent. Widths 25 and 75
    // without spans give 2500 and 10000. A first cell of width 30 spanning 2 ends at 6000, and a
    // plain cell of width 20 after it at 8000. Each edge is cut to whole twips.
    double rightEdge = 0.0;
    double spannedBefore = 0.0;
    for (int i = 0; i < cells_.size(); ++i) {
        ReportTableCell* cell = cells_.at(i);
        const double width = table_ ? table_->columnWidthAt(i) : 0.0;
        const int span = cell->colSpan();
        rightEdge = static_cast<int>(rightEdge + width * 100.0);
        if (span != 0)
            rightEdge = static_cast<int>(span * width * 100.0 + spannedBefore);
        spannedBefore += width * 100.0 * (span == 0 ? 1 : span);

        // An italic row keeps 8 except in its bold cells, which take the header size.
        int size = 8;
        if (kind_ == HeaderRow || cell->isBold())
            size = table_ ? table_->headerFontSize() : 8;
        else if (kind_ == BodyRow)
            size = table_ ? table_->fontSize() : 8;
        cell->setFontSize(static_cast<float>(size));
        // Bold goes around the size and text but must precede writeFormat, so that \b0 comes
        // before the cell definition.
        if (auto* rtfCell = dynamic_cast<RtfTableCell*>(cell)) {
            if (cell->isBold())
                rtfCell->wrapBold();
        }
        cell->writeFormat(static_cast<int>(rightEdge));
        text += cell->text();
    }
    text += QStringLiteral("\\intbl \\row");
    if (kind_ == HeaderRow || kind_ == ItalicRow)
        text += QLatin1Char('}');
    return text;
}

} // namespace clf
