/*
 * Lists zones of one kind in a dock: setUp stores the kind and the content types, and refresh
 * passes them to the prepareView hook before the tree loads.
 */
#include "lo/gui/BoundaryExplorer.h"

#include "clv/explorer/TreeView.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace lo {

BoundaryExplorer::BoundaryExplorer(QWidget* parent, int viewType, const QString& title, int dockArea,
                                   int viewerMode)
    : clv::ProjectExplorer(parent, viewType, title, dockArea, viewerMode)
{
    setColumnsFromFirstObject(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BoundaryExplorer::setUp(const QList<clf::Type>& types, const clf::Type& type, int kind,
                             clf::InterfaceAttrib* filter)
{
    kind_ = kind;
    // The hook runs before the types are set, so an override must use its arguments, not
    // contentTypes().
    prepareView(types, type, kind);
    setContentTypes(types, type, filter);
    treeView()->refresh();
}

void BoundaryExplorer::refresh()
{
    prepareView(contentTypes(), contentType(), kind_);
    clv::ProjectExplorer::refresh();
}

void BoundaryExplorer::prepareView(const QList<clf::Type>&, const clf::Type&, int) {}

void BoundaryExplorer::contextMenuEvent(QContextMenuEvent* event)
{
    if (!isEditingEnabled())
        return;
    QMenu menu(this);
    menu.addActions({copyDetailsAction(), pasteDetailsAction(), copyAction(), pasteAction()});
    menu.addSeparator();
    menu.addActions({selectAllAction(), deselectAllAction()});
    // Done just before the menu opens, so that the actions show their state of that moment.
    updateActions();
    menu.exec(event->globalPos());
}

} // namespace lo
