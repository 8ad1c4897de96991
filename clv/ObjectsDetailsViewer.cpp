/*
 * Fixes the list's drag, drop and selection behaviour once, at construction: an application named
 * tarno gets dragging and single selection, any other gets extended selection without dragging.
 */
#include "clv/ObjectsDetailsViewer.h"

#include <QCoreApplication>

namespace clv {

ObjectsDetailsViewer::ObjectsDetailsViewer(QWidget* parent)
    : ObjectsListView(parent)
{
    const bool tarno = QCoreApplication::applicationName() == QLatin1String("tarno");
    QListView::setDragEnabled(tarno);
    setAcceptDrops(dropEnabled_);
    setDropIndicatorShown(dropEnabled_);
    setSelectionMode(tarno ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

} // namespace clv
