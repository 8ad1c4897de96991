#pragma once

#include <QList>
#include <QStandardItemModel>

namespace clf {
class PointMove;
}

namespace clv {

// The coordinates of the geometry editor's point records, in the current
// length unit: row i shows record i's new x and y. Typed values go into the
// records (a row past them adds a record without point); the points move
// only when the editor applies.
class GeometryEditorTableModel : public QStandardItemModel {
    Q_OBJECT

public:
    GeometryEditorTableModel(int rows, int columns, QObject* parent = nullptr);

    void setRecords(QList<clf::PointMove>* records) { records_ = records; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void clearRows();
    // One row per record.
    void fillRows();
    void fillBlankRows(int count);

signals:
    void valueChanged();

private:
    QList<clf::PointMove>* records_ = nullptr;
};

} // namespace clv
