/*
 * Moves blocks of cells between the geometry editor's table and the clipboard as lines of
 * tab-separated text. Copying and pasting both turn the selection into its bounding rectangle,
 * since they derive the block's rows from the number of selected cells. Copying ends every line
 * with a line feed, and pasting counts on that by dropping the piece after the last one. Pasted
 * numbers reach the model through setData(), and valueChanged follows once at the end.
 */
#include "clv/dialogs/GeometryEditorTableView.h"

#include "clv/dialogs/GeometryEditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>

namespace clv {

GeometryEditorTableView::GeometryEditorTableView(GeometryEditor* editor)
    : TableView(editor)
    , blockCopyAction_(new QAction(this))
    , blockPasteAction_(new QAction(this))
    , editor_(editor)
{
    verticalHeader()->hide();
    setAlternatingRowColors(true);
    connect(blockCopyAction_, &QAction::triggered, this, &GeometryEditorTableView::copyData);
    connect(blockPasteAction_, &QAction::triggered, this, &GeometryEditorTableView::pasteData);
    // Both actions must exist by now, as retranslate() writes their texts.
    retranslate();
}

void GeometryEditorTableView::retranslate()
{
    TableView::retranslate();
    // These two are not translated.
    blockCopyAction_->setText(QStringLiteral("Copy"));
    blockPasteAction_->setText(QStringLiteral("Paste"));
}

void GeometryEditorTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
}

void GeometryEditorTableView::paste()
{
    TableView::paste();
    if (editor_)
        editor_->enableApply();
}

void GeometryEditorTableView::contextMenuEvent(QContextMenuEvent* event)
{
    // Sent before the menu opens, since exec() below blocks until it closes; the row is -1 without
    // a current cell.
    emit contextMenuPop(currentIndex().row());
    QMenu menu(this);
    menu.addAction(blockCopyAction_);
    menu.addAction(blockPasteAction_);
    menu.exec(event->globalPos());
}

// The callers divide the cell count by the column count, which works only for a full block. Cells
// (1,0) and (3,1) give rows 1 to 3 and columns 0 to 1, six cells.
bool GeometryEditorTableView::makeSelectionRectangular()
{
    QItemSelectionModel* picks = selectionModel();
    if (!picks || !model() || picks->selectedIndexes().isEmpty())
        return false;
    // From the model's indices, not the drawn region: rows scrolled out of
    // the dock's view belong to the block as much as the visible ones.
    const QModelIndexList cells = picks->selectedIndexes();
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = qMin(top, cell.row());
        bottom = qMax(bottom, cell.row());
        left = qMin(left, cell.column());
        right = qMax(right, cell.column());
    }
    picks->select(QItemSelection(model()->index(top, left), model()->index(bottom, right)),
                  QItemSelectionModel::ClearAndSelect);
    return !picks->selectedIndexes().isEmpty();
}

void GeometryEditorTableView::copyData()
{
    if (!makeSelectionRectangular())
        return;
    QModelIndexList cells = selectionModel()->selectedIndexes();
    // QModelIndex sorts by row, then column, so first() lies in the top row, which is read from it
    // below.
    std::sort(cells.begin(), cells.end());
    int left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        left = qMin(left, cell.column());
        right = qMax(right, cell.column());
    }
    const int columns = right - left + 1;
    // Hidden columns count in both numbers, as the selection model keeps their cells: 3 rows of 2
    // columns are 6 cells, and 6 / 2 = 3 even with one column hidden.
    const int rows = cells.size() / columns;
    const int top = cells.first().row();
    QString text;
    for (int row = top; row < top + rows; ++row) {
        for (int column = left; column <= right; ++column) {
            if (isColumnHidden(column))
                continue;
            text += model()->index(row, column).data().toString();
            if (column != right)
                text += QLatin1Char('\t');
        }
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
    show();
}

void GeometryEditorTableView::pasteData()
{
    QAbstractItemModel* table = model();
    if (!table)
        return;
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // An enormous clipboard fills no more than a slab's outline could use.
    if (lines.size() > maximumPastedLines)
        lines.erase(lines.begin() + maximumPastedLines, lines.end());
    if (lines.size() > table->rowCount())
        table->insertRows(table->rowCount(), lines.size() - table->rowCount());
    lines.removeLast();

    QItemSelectionModel* picks = selectionModel();
    if (picks && table->rowCount() > 0 && table->columnCount() > 0) {
        // Stretches the block from the selected corner to the table's last cell. In a table of 5
        // rows and 2 columns, a selected (1,0) gives rows 1 to 4: 8 cells / 2 = 4 rows. With
        // nothing selected, the block is the last cell alone.
        picks->select(table->index(table->rowCount() - 1, table->columnCount() - 1), QItemSelectionModel::Select);
        if (makeSelectionRectangular()) {
            const QModelIndexList cells = picks->selectedIndexes();
            int top = cells.first().row(), left = cells.first().column(), right = left;
            for (const QModelIndex& cell : cells) {
                top = qMin(top, cell.row());
                left = qMin(left, cell.column());
                right = qMax(right, cell.column());
            }
            const int columns = right - left + 1;
            const int rows = cells.size() / columns;
            static const QRegularExpression tabs(QStringLiteral("\t+"));
            for (int i = 0; i < rows && i < lines.size(); ++i) {
                // A run of tabs separates once, so an empty cell between two numbers yields no
                // field of its own.
                const QStringList fields = lines.at(i).split(tabs);
                // Counted apart from column, because a hidden column is skipped without using up a
                // field.
                int field = 0;
                for (int column = left; column <= right && field < fields.size(); ++column) {
                    if (isColumnHidden(column))
                        continue;
                    bool ok = false;
                    // Reads a decimal point whatever the default locale is, while the cell's text
                    // is written in the default locale.
                    float number = fields.at(field++).toFloat(&ok);
                    if (!ok)
                        number = 0.0f;
                    table->setData(table->index(top + i, column), QLocale().toString(number), Qt::EditRole);
                }
            }
        }
        picks->clearSelection();
    }
    show();
    emit valueChanged();
}

} // namespace clv
