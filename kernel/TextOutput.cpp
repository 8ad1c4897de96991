/*
 * Collects output as a list of blocks, each a text or a table, and flattens them to plain text on
 * request. Rows go to the last block while tableOpen_ is set: beginTable() opens it, and addText()
 * or clear() closes it.
 */
#include "kernel/TextOutput.h"

#include "kernel/OutputText.h"

namespace clf {

void TextOutput::addText(const QString& html)
{
    tableOpen_ = false;
    Block block;
    block.html = html;
    blocks_.append(block);
}

void TextOutput::beginTable(int columns)
{
    Block block;
    block.isTable = true;
    block.columns = columns < 1 ? 1 : columns;
    // A placeholder row that the first addTableRow() replaces. Until then it has no cells, so
    // updateLastRow() changes nothing and plainText() gives an empty line.
    block.rows.append(QStringList());
    block.firstRowFree = true;
    blocks_.append(block);
    tableOpen_ = true;
}

void TextOutput::addTableRow(const QStringList& cells)
{
    // With no open table the cells become a text line joined by commas.
    if (!tableOpen_ || blocks_.isEmpty()) {
        Block block;
        block.html = cells.join(QStringLiteral(", "));
        blocks_.append(block);
        return;
    }
    Block& table = blocks_.last();
    QStringList row = cells.mid(0, table.columns);
    // Short rows are padded to the column count, but a single cell stays alone and gets no
    // trailing tabs.
    if (row.size() > 1)
        while (row.size() < table.columns)
            row.append(QString());
    if (table.firstRowFree) {
        table.rows.last() = row;
        table.firstRowFree = false;
    } else {
        table.rows.append(row);
    }
}

void TextOutput::updateLastRow(const QStringList& cells, int firstColumn)
{
    if (!tableOpen_ || blocks_.isEmpty() || blocks_.last().rows.isEmpty() || firstColumn < 0)
        return;
    QStringList& row = blocks_.last().rows.last();
    for (int i = 0; i < cells.size(); ++i) {
        const int column = firstColumn + i;
        if (column >= row.size())
            break;
        // New text goes in front of the old: "5" onto " mm" gives "5 mm".
        row[column] = cells[i] + row[column];
    }
}

QString TextOutput::plainText() const
{
    QStringList lines;
    for (const Block& block : blocks_) {
        if (!block.isTable) {
            lines.append(stripHtml(block.html));
            continue;
        }
        for (const QStringList& row : block.rows) {
            QStringList plainCells;
            for (const QString& cell : row)
                plainCells.append(stripHtml(cell));
            lines.append(plainCells.join(QLatin1Char('\t')));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void TextOutput::clear()
{
    blocks_.clear();
    tableOpen_ = false;
}

} // namespace clf
