/*
 * Ties row editing and clipboard transfer to the current index, the selection and the model of a
 * table view. Four actions call the slots that do the work; copy and paste are also reachable by
 * shortcut, so the slots check the model themselves and do not rely on the menu having been shown.
 * The menu recomputes what is enabled just before it opens. Text moves as lines split by line
 * feeds and fields split by tabs, and paste writes through setData, so the model may refuse a
 * value.
 */
#include "clv/properties/TableView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <climits>

namespace clv {

TableView::TableView(QWidget* parent)
    : QTableView(parent)
    , deleteRowAction_(new QAction(this))
    , insertRowAction_(new QAction(this))
    , copyAction_(new QAction(this))
    , pasteAction_(new QAction(this))
{
    connect(deleteRowAction_, &QAction::triggered, this, &TableView::removeRow);
    connect(insertRowAction_, &QAction::triggered, this, &TableView::insertRowBelow);
    connect(copyAction_, &QAction::triggered, this, &TableView::copy);
    connect(pasteAction_, &QAction::triggered, this, &TableView::paste);
    // A widget shortcut fires only while this table has the focus, and only for an action added to
    // the widget, hence addAction here.
    for (QAction* action : {copyAction_, pasteAction_}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        addAction(action);
    }
    retranslate();
}

void TableView::retranslate()
{
    deleteRowAction_->setText(tr("Delete row"));
    insertRowAction_->setText(tr("Insert row below"));
    copyAction_->setText(tr("Copy"));
    copyAction_->setShortcut(QKeySequence(tr("Ctrl+C")));
    pasteAction_->setText(tr("Paste"));
    pasteAction_->setShortcut(QKeySequence(tr("Ctrl+V")));
}

bool TableView::canDeleteRow() const
{
    const int row = currentIndex().row();
    // Without a current cell the row is -1. An empty model also gives 0 - 1 = -1, so it counts as
    // the last row and deletion is off.
    const bool lastRow = model() && row == model()->rowCount() - 1;
    return !fixedRows_ && !lastRow && !readOnly_;
}

bool TableView::canInsertRow() const
{
    const int row = currentIndex().row();
    const bool lastRow = model() && row == model()->rowCount() - 1;
    return !fixedRows_ && !lastRow;
}

void TableView::removeRow()
{
    if (model() && currentIndex().isValid())
        model()->removeRow(currentIndex().row());
}

void TableView::insertRowBelow()
{
    if (!model())
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() + 1 : 0;
    model()->insertRow(row);
    emit rowInserted(row);
}

void TableView::copy()
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty() || !model()) {
        QApplication::clipboard()->setText(QString());
        return;
    }
    // The copied block is the rectangle round the selection: with cells (1, 1) and (2, 3)
    // selected, rows 1 to 2 and columns 1 to 3 are copied, unselected cells included.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QModelIndex& index : selected) {
        top = qMin(top, index.row());
        bottom = qMax(bottom, index.row());
        left = qMin(left, index.column());
        right = qMax(right, index.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QString line;
        for (int column = left; column <= right; ++column)
            line += model()->index(row, column).data().toString() + QLatin1Char('\t');
        lines << line;
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TableView::paste()
{
    if (!model() || readOnly_)
        return;
    int top = 0, left = 0;
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (!selected.isEmpty()) {
        top = INT_MAX;
        left = INT_MAX;
        for (const QModelIndex& index : selected) {
            top = qMin(top, index.row());
            left = qMin(left, index.column());
        }
    }
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    if (growOnPaste_) {
        // The extra 1 keeps one row free below the pasted block: with top 2, three lines and 4
        // rows, 2 + 3 - 4 + 1 = 2 rows are added, and the paste fills rows 2 to 4 of rows 0 to 5.
        const int missing = top + lines.size() - model()->rowCount() + 1;
        if (missing > 0)
            model()->insertRows(model()->rowCount(), missing);
    }
    for (int i = 0; i < lines.size() && top + i < model()->rowCount(); ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size() && left + j < model()->columnCount(); ++j)
            model()->setData(model()->index(top + i, left + j), fields.at(j), Qt::EditRole);
    }
}

void TableView::contextMenuEvent(QContextMenuEvent* event)
{
    emit contextMenuPop(currentIndex().row());
    QMenu menu(this);
    menu.addAction(deleteRowAction_);
    menu.addAction(insertRowAction_);
    menu.addAction(copyAction_);
    menu.addAction(pasteAction_);
    pasteAction_->setEnabled(!readOnly_);
    deleteRowAction_->setEnabled(canDeleteRow());
    insertRowAction_->setEnabled(canInsertRow());
    menu.exec(event->globalPos());
}

} // namespace clv
