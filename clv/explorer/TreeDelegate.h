/*
 * Draws and sizes the cells of a TreeView and creates, fills, reads and places their editors,
 * through the overrides that Qt's item views call. The column of an index decides which explorer
 * attribute a cell belongs to.
 */
#pragma once

#include <QItemDelegate>

namespace clf {
class ExplorerAttrib;
}

namespace clv {

class TreeModel;
class TreeView;

// The editors of the tree's cells and its grid lines.
class TreeDelegate : public QItemDelegate {
public:
    explicit TreeDelegate(TreeView* view);

    // TreeView calls this on each set-up, before it deletes the old model, so model_ does not keep
    // a dead pointer.
    void setModel(TreeModel* model) { model_ = model; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    // Throws "Index out of range" past the columns.
    clf::ExplorerAttrib* columnAttribute(const QModelIndex& index) const;

    TreeView* view_;
    TreeModel* model_ = nullptr;
};

} // namespace clv
