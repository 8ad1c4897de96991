/*
 * Keeps the rows open in the view in step with the children held by its ListModel. Both expansion
 * signals lead to toggleExpanded(), which fills or drops the row's children; a press on the icon
 * strip merely flips the view's state and so takes the same path.
 */
#include "clv/properties/ListView.h"

#include "clv/properties/ListDelegate.h"
#include "clv/properties/ListModel.h"

#include <QMouseEvent>

namespace clv {

namespace {

// The strip at the label cell's end where the expand icon sits.
constexpr int iconStrip = 18;

} // namespace

ListView::ListView(QWidget* parent)
    : QTreeView(parent)
{
    linkExpansion(true);
}

void ListView::linkExpansion(bool on)
{
    if (on) {
        connect(this, &QTreeView::expanded, this, &ListView::toggleExpanded, Qt::UniqueConnection);
        connect(this, &QTreeView::collapsed, this, &ListView::toggleExpanded, Qt::UniqueConnection);
    } else {
        disconnect(this, &QTreeView::expanded, this, &ListView::toggleExpanded);
        disconnect(this, &QTreeView::collapsed, this, &ListView::toggleExpanded);
    }
}

void ListView::redraw()
{
    setAlternatingRowColors(true);
    show();
}

void ListView::toggleExpanded(const QModelIndex& index)
{
    auto* list = qobject_cast<ListModel*>(model());
    if (!list || !index.isValid())
        return;
    // Cut while the model adds or removes rows, so that an expansion signal sent meanwhile cannot
    // re-enter this slot.
    linkExpansion(false);
    // QTreeView has already changed its state when it signals, so this reads the new state.
    if (isExpanded(index)) {
        list->expand(index);
    } else {
        // The current row must not go with the children.
        for (QModelIndex up = currentIndex().parent(); up.isValid(); up = up.parent()) {
            if (up.internalPointer() == index.internalPointer()) {
                setCurrentIndex(index.sibling(index.row(), 0));
                break;
            }
        }
        list->collapse(index);
    }
    linkExpansion(true);
}

void ListView::updateSubViewer(clf::Object* obj)
{
    // No objects viewer follows the list in this program.
    Q_UNUSED(obj)
}

void ListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    if (auto* delegate = qobject_cast<ListDelegate*>(itemDelegate()))
        delegate->editorClosed();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    auto* list = qobject_cast<ListModel*>(model());
    const QModelIndex current = currentIndex();
    if (!list || !current.isValid() || !list->itemOf(current)->isExpandable())
        return;
    const QRect cell = visualRect(current);
    const int x = event->pos().x();
    // Both ends count: with cell.right() at 134, x from 116 to 134 hits the icon.
    const bool onIcon = isRightToLeft() ? x >= cell.left() && x <= cell.left() + iconStrip
                                        : x >= cell.right() - iconStrip && x <= cell.right();
    if (!onIcon)
        return;
    // QTreeView keeps the expansion state on column 0, whichever cell was pressed.
    const QModelIndex row = current.sibling(current.row(), 0);
    setExpanded(row, !isExpanded(row));
}

} // namespace clv
