/*
 * Shows and edits the coordinates held in a list of records that belongs to the caller. The base
 * class supplies the rows and columns, while the values come from the records, converted from the
 * base unit for display and back when set. After the list is changed from outside, fillRows() or
 * fillBlankRows() must bring the number of rows in line.
 */
#include "clv/dialogs/GeometryEditorTableModel.h"

#include "kernelObj/UnitTable.h"
#include "shape/PointMove.h"

#include <QLocale>

namespace clv {

namespace {

const int lengthDimension = 0;

} // namespace

GeometryEditorTableModel::GeometryEditorTableModel(int rows, int columns, QObject* parent)
    : QStandardItemModel(rows, columns, parent)
{
}

QVariant GeometryEditorTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !records_ || index.row() >= records_->size())
        return QVariant();
    const clf::PointMove& record = records_->at(index.row());
    const double metres = index.column() == 0 ? record.newX() : record.newY();
    return clf::UnitTable::instance().fromBase(metres, lengthDimension);
}

bool GeometryEditorTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !records_)
        return false;
    if (value == data(index, Qt::DisplayRole))
        return false;
    int row = index.row();
    // A value typed below the last record appends a record at (0, 0) and goes there, so the list
    // has no gaps: with one record, a value in row 3 lands in record 1.
    if (row >= records_->size()) {
        records_->append(clf::PointMove(0.0, 0.0));
        row = records_->size() - 1;
    }
    bool ok = false;
    double number = QLocale().toDouble(value.toString(), &ok);
    if (!ok)
        number = 0.0;
    const double metres = clf::UnitTable::instance().toBase(number, lengthDimension);
    clf::PointMove& record = (*records_)[row];
    if (index.column() == 0)
        record.setNewPosition(metres, record.newY());
    else
        record.setNewPosition(record.newX(), metres);
    emit dataChanged(index, index);
    emit valueChanged();
    return true;
}

// Removes the table rows; the records stay.
void GeometryEditorTableModel::clearRows()
{
    removeRows(0, rowCount());
}

void GeometryEditorTableModel::fillRows()
{
    clearRows();
    if (records_ && !records_->isEmpty()) {
        insertRows(0, records_->size());
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

// Rows that have a record still show it; those beyond the list stay empty.
void GeometryEditorTableModel::fillBlankRows(int count)
{
    clearRows();
    if (count > 0)
        insertRows(0, count);
}

} // namespace clv
