/*
 * Draws and edits the cells of the tree with the standard QItemDelegate behaviour, changing the
 * cell size alone. The overrides for painting and editing pass their arguments straight to the
 * base class, so they are the places to hook in behaviour for one step without touching the
 * others.
 */
#include "clv/TreeDelegate.h"

#include "clv/TreeModel.h"
#include "clv/TreeView.h"

namespace clv {

// The view is also the QObject parent, so the delegate is deleted with it and view_ does not
// outlive its target.
TreeDelegate::TreeDelegate(TreeView* view)
    : QItemDelegate(view)
    , view_(view)
{
}

void TreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
}

QSize TreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Adds 5 pixels each way as room around the content: a hint of 100 by 20 becomes 105 by 25.
    return QItemDelegate::sizeHint(option, index) + QSize(5, 5);
}

QWidget* TreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    return QItemDelegate::createEditor(parent, option, index);
}

void TreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QItemDelegate::setEditorData(editor, index);
}

void TreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QItemDelegate::setModelData(editor, model, index);
}

void TreeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
}

} // namespace clv
