#pragma once

#include <QItemDelegate>

class QTableView;

namespace clv {

class GeometryEditor;

// Edits a coordinate with five decimals; while a shape with a free number
// of points is drawn, a value confirmed in the last row adds a blank row.
class GeometryEditorTableDelegate : public QItemDelegate {
    Q_OBJECT

public:
    GeometryEditorTableDelegate(QTableView* view, GeometryEditor* editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void startEdit(const QModelIndex& index);
    void valueChanged();

private:
    bool addsRows() const;

    QTableView* view_;
    GeometryEditor* editor_;
};

} // namespace clv
