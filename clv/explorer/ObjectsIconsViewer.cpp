/*
 * Configures the icon grid in its constructor; later drag and drop changes arrive through the
 * inherited setters.
 */
#include "clv/explorer/ObjectsIconsViewer.h"

namespace clv {

ObjectsIconsViewer::ObjectsIconsViewer(QWidget* parent)
    : ObjectsListView(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(50, 50));
    setGridSize(QSize(60, 100));
    setSpacing(20);
    setMovement(QListView::Snap);
    setTextElideMode(Qt::ElideNone);
    setWrapping(true);
    setWordWrap(true);
    setLayoutMode(QListView::Batched);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Qualified so that only the Qt view is set, from the flag already recorded.
    QListView::setDragEnabled(dragEnabled_);
    setAcceptDrops(dropEnabled_);
    setDropIndicatorShown(dropEnabled_);
}

} // namespace clv
