/*
 * Shows objects in a tree whose model is built anew by each setup call, while the delegate is made
 * once in the constructor and kept. The view has no model of its own until setup has run. Row
 * drawing, selection regions and the mouse and key events go to QTreeView as they come.
 */
#include "clv/TreeView.h"

#include "clv/TreeDelegate.h"
#include "clv/TreeModel.h"

#include <QHeaderView>

namespace clv {

TreeView::TreeView(QWidget* parent, bool selectsObjects)
    : QTreeView(parent)
    , delegate_(new TreeDelegate(this))
    , selectsObjects_(selectsObjects)
{
    // The view does not take ownership of an item delegate; this one is freed because it was
    // created as a child of the view.
    setItemDelegate(delegate_);
}

TreeView::~TreeView() = default;

void TreeView::setup(clf::Object* root, const std::vector<clf::Type>& types, const clf::Type& columnType,
                     clf::InterfaceAttrib* filter, bool columnsFromFirstObject, bool showRoot)
{
    filter_ = filter;
    types_ = types;
    columnType_ = columnType;
    root_ = root;
    auto* model = new TreeModel(this);
    // The delegate must change over together with the view, since the old model is deleted below.
    delegate_->setModel(model);
    model->setup(root, types, columnType, filter, columnsFromFirstObject ? 1 : 0, showRoot);
    // The model is filled before the view sees it. Setting it also gives the view a new selection
    // model, so connections made to the former one no longer report this view's selection.
    setModel(model);
    // Deleted last, when neither the delegate nor the view uses the old model any more.
    delete model_;
    model_ = model;
}

void TreeView::refresh() {}
void TreeView::updateColumns() {}
bool TreeView::canSelectAll() { return false; }
QRect TreeView::copyRect() const { return {}; }
QRect TreeView::pasteRect() const { return {}; }
void TreeView::clearCopyArea() {}
void TreeView::clearPasteArea() {}
void TreeView::updateSelection() {}
void TreeView::updateSubViewer(clf::Object*) {}
void TreeView::copy() {}
void TreeView::paste() {}
void TreeView::copyDetail() {}
void TreeView::pasteDetail() {}
void TreeView::selectAll() {}
void TreeView::selectColumn(int) {}
void TreeView::selectObjects() {}

QRegion TreeView::visualRegionForSelection(const QItemSelection& selection) const
{
    return QTreeView::visualRegionForSelection(selection);
}

void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
}

void TreeView::mousePressEvent(QMouseEvent* event) { QTreeView::mousePressEvent(event); }
void TreeView::mouseReleaseEvent(QMouseEvent* event) { QTreeView::mouseReleaseEvent(event); }
void TreeView::keyReleaseEvent(QKeyEvent* event) { QTreeView::keyReleaseEvent(event); }

} // namespace clv
