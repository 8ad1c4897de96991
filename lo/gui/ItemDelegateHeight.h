#pragma once

#include <QItemDelegate>

// Rows at least 25 pixels high, so that the line edits, combo boxes and
// buttons put into the cells of a tree fit them (the loads database and the
// product's load tables).
class ItemDelegateHeight : public QItemDelegate {
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
