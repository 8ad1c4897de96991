/*
 * Configures the thumbnails grid and runs its own drags, with a payload taken from the model.
 */
#include "clv/explorer/ObjectsThumbnailsViewer.h"

#include <QDrag>

namespace clv {

ObjectsThumbnailsViewer::ObjectsThumbnailsViewer(QWidget* parent)
    : ObjectsListView(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(80, 50));
    setGridSize(QSize(80, 100));
    setSpacing(10);
    setMovement(QListView::Snap);
    setTextElideMode(Qt::ElideRight);
    setWordWrap(true);
    setLayoutMode(QListView::Batched);
    setFont(QFont(QStringLiteral("lucida"), 8));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setMinimumWidth(100);
    setSelectionMode(QAbstractItemView::SingleSelection);
    QListView::setDragEnabled(dragEnabled_);
    setAcceptDrops(dropEnabled_);
    setDropIndicatorShown(dropEnabled_);
}

// Replaces Qt's version, which removes the dragged rows after a completed move. Here the result of
// exec is ignored, so the rows stay.
void ObjectsThumbnailsViewer::startDrag(Qt::DropActions supportedActions)
{
    if (!model())
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data the model creates.
    drag->setMimeData(model()->mimeData(selectedIndexes()));
    drag->exec(supportedActions);
}

} // namespace clv
