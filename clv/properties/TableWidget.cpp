/*
 * Keeps a table of values in step with the row and column counts and the axis fields of the dialog
 * around it, and moves blocks of cells through the clipboard. The two adjust methods grow or
 * shrink the table at its far end and then rebuild the headers, which are computed from the
 * dialog's text fields at that moment; a later change of a field shows only after another header
 * update. Paste checks the whole block before it writes a cell, so a refused block changes
 * nothing.
 */
#include "clv/properties/TableWidget.h"

#include "kernel/Application.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>

namespace clv {

TableWidget::TableWidget(QWidget* parent)
    : QTableWidget(parent)
{
    // Tab would move the current cell: the keyboard only copies and pastes.
    setTabKeyNavigation(false);
}

void TableWidget::adjustNumCols(int newNumCols)
{
    newNumCols = std::max(0, newNumCols);
    while (columnCount() > newNumCols)
        removeColumn(columnCount() - 1);
    while (columnCount() < newNumCols) {
        const int column = columnCount();
        insertColumn(column);
        // New cells get empty items, since a QTableWidget cell without an item gives a null
        // item().
        for (int row = 0; row < rowCount(); ++row)
            setItem(row, column, new QTableWidgetItem(QString()));
    }
    updateColHeaders();
}

void TableWidget::adjustNumRows(int newNumRows)
{
    newNumRows = std::max(0, newNumRows);
    while (rowCount() > newNumRows)
        removeRow(rowCount() - 1);
    while (rowCount() < newNumRows) {
        const int row = rowCount();
        insertRow(row);
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column, new QTableWidgetItem(QString()));
    }
    updateRowHeaders();
}

void TableWidget::updateColHeaders()
{
    setHorizontalHeaderLabels(headerLabels("lineEditOriginX", "lineEditDX", columnCount()));
}

void TableWidget::updateRowHeaders()
{
    setVerticalHeaderLabels(headerLabels("lineEditOriginY", "lineEditDY", rowCount()));
}

double TableWidget::fieldValue(const char* name) const
{
    // The table must sit two levels below the dialog, as a child of a container in it; findChild
    // then searches the dialog's whole tree.
    QWidget* dialog = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    const QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
    if (!field)
        return 1;
    bool ok = false;
    const double value = QLocale().toDouble(field->text(), &ok);
    return ok ? value : 0;
}

QStringList TableWidget::headerLabels(const char* origin, const char* spacing, int count) const
{
    const double step = fieldValue(spacing);
    // With origin 1.5, spacing 0.5 and count 3 the labels are 1.5, 2 and 2.5, written in the
    // default locale with up to six significant digits.
    double value = fieldValue(origin);
    QStringList labels;
    const QLocale locale;
    for (int i = 0; i < count; ++i) {
        labels << locale.toString(value, 'g', 6);
        value += step;
    }
    return labels;
}

// Other keys are ignored explicitly so that they travel on to the parent widget, which lets a
// dialog still react to Escape.
void TableWidget::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy)
        copy();
    else if (event == QKeySequence::Paste)
        paste();
    else
        event->ignore();
}

void TableWidget::copy()
{
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty())
        return;
    // The selection lists its cells in no fixed order, while the loop below needs row order to see
    // where a line ends.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    for (int i = 0; i < cells.size(); ++i) {
        text += cells[i].data(Qt::DisplayRole).toString();
        const bool sameRow = i + 1 < cells.size() && cells[i + 1].row() == cells[i].row();
        text += sameRow ? QLatin1Char('\t') : QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

void TableWidget::refusePaste(const QString& text)
{
    QMessageBox::critical(clf::Application::mainWindowWidget(), tr("Error"), text, QMessageBox::Ok);
}

void TableWidget::paste()
{
    emit pasteStarted();
    // One row per line, a CR before the line feed being part of the line
    // end; empty lines at the end are dropped. A text without a line feed
    // is one row.
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // copy() ends its text with a line feed, which split() turns into an empty last line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> block;
    for (const QString& line : lines)
        block << line.split(QLatin1Char('\t'));
    const int rows = static_cast<int>(block.size());
    const int columns = block.isEmpty() ? 0 : static_cast<int>(block.first().size());
    // A ragged block would put values in the wrong cells.
    const bool rectangular = std::all_of(block.begin(), block.end(),
                                         [columns](const QStringList& row) { return row.size() == columns; });
    if (!rectangular) {
        refusePaste(tr("Invalid clipboard data, unable to perform paste operation."));
    } else if (columns > columnCount()) {
        refusePaste(tr("Invalid clipboard data, using too many columns."));
    } else if (rows > rowCount()) {
        refusePaste(tr("Invalid clipboard data, using too many rows."));
    } else {
        const int top = std::max(0, currentRow());
        const int left = std::max(0, currentColumn());
        // A block no larger than the table can still pass its edge from the current cell and is
        // clipped there: 3 columns pasted at column 2 of 4 fill columns 2 and 3.
        for (int k = 0; k < rows && top + k < rowCount(); ++k)
            for (int j = 0; j < columns && left + j < columnCount(); ++j)
                setItem(top + k, left + j, new QTableWidgetItem(block[k][j]));
    }
    emit pasteFinished();
}

} // namespace clv
