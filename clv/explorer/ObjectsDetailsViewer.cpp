/*
 * Sets up the details list once, at construction, with one product flag choosing both the
 * selection mode and dragging.
 */
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>

namespace clv {

ObjectsDetailsViewer::ObjectsDetailsViewer(QWidget* parent)
    : ObjectsListView(parent)
{
    const bool single = clf::product().singleObjectDetails;
    // Qualified, because the inherited override only records the flag in a view that is not a
    // picture view.
    QListView::setDragEnabled(single);
    setAcceptDrops(dropEnabled_);
    setDropIndicatorShown(dropEnabled_);
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

} // namespace clv
