/*
 * Raises the base delegate's height to at least 25: 18 becomes 25, 30 stays.
 */
#include "lo/gui/ItemDelegateHeight.h"

#include <algorithm>

QSize ItemDelegateHeight::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), 25));
    return size;
}
