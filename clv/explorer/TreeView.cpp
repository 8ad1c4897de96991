/*
 * Shows a TreeModel and carries the selection both ways: updateSelection brings the application's
 * selection into the view, and selectObjects sends the objects of the selected cells back after
 * mouse, key, column and block selection. Each setup builds a new model and replaces the old one.
 * The clipboard methods widen the selection to a rectangle with rectangularRows, read or write its
 * cells through the model and keep the areas as persistent indexes, which drawRow outlines.
 * selectAll depends on an earlier canSelectAll, which stores the parent whose rows it selects.
 */
#include "clv/explorer/TreeView.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "clv/explorer/ObjectsViewer.h"
#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeDelegate.h"
#include "clv/explorer/TreeModel.h"
#include "clv/viewer/Viewer.h"
#include "clv/window/Form.h"

#include "clfbase/InternalError.h"
#include "kernel/Selection.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Object.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace clv {

TreeView::TreeView(QWidget* parent, bool selectsObjects)
    : QTreeView(parent)
    , delegate_(new TreeDelegate(this))
    , selectsObjects_(selectsObjects)
{
    setItemDelegate(delegate_);
    header()->setSectionsClickable(true);
    setAnimated(false);
    setAlternatingRowColors(true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(header(), &QHeaderView::sectionClicked, this, &TreeView::selectColumn);
}

TreeView::~TreeView() = default;

void TreeView::setup(clf::Object* root, const std::vector<clf::Type>& types, const clf::Type& columnType,
                     clf::InterfaceAttrib* filter, bool columnsFromFirstObject, bool showRoot)
{
    filter_ = filter;
    columnsFromFirstObject_ = columnsFromFirstObject;
    showRoot_ = showRoot;
    clearCopyArea();
    clearPasteArea();
    // updateColumns passes types_ itself, so this can be a self-assignment; clearing types_
    // beforehand would lose the list.
    types_ = types;
    columnType_ = columnType;
    root_ = root;
    auto* model = new TreeModel(this);
    delegate_->setModel(model);
    model->setup(root, types, columnType, filter, columnsFromFirstObject ? 1 : 0, showRoot);
    setModel(model);
    // The old model goes once the view holds the new one.
    delete model_;
    model_ = model;
    connect(model_, &TreeModel::valueChanged, this, &TreeView::valueChanged);
    // Top-level rows show no expand arrow, as setRootIsDecorated is off, so the first one is
    // opened here.
    expand(model_->index(0, 0));
    updateSelection();
}

void TreeView::refresh()
{
    setAlternatingRowColors(true);
    show();
    viewport()->update();
}

void TreeView::updateColumns()
{
    if (!model_ || columnType_ == clf::Type::undefined())
        return;
    // buildColumns changes the model's columns without a reset. With 5 columns before and after,
    // new header texts for sections 0 to 4 are enough; with 5 before and 7 after, the whole set-up
    // runs again from the stored arguments.
    const int before = model_->columnCount();
    model_->buildColumns(columnType_);
    const int after = model_->columnCount();
    if (after > 0 && after == before)
        emit model_->headerDataChanged(Qt::Horizontal, 0, after - 1);
    else if (after != before)
        // Other columns: the rows must be laid out afresh.
        setup(root_, types_, columnType_, filter_, columnsFromFirstObject_, showRoot_);
}

// ---- selection -------------------------------------------------------------

void TreeView::updateSelection()
{
    QItemSelectionModel* picks = selectionModel();
    clf::Selection* selection = clf::Selection::instance();
    if (!picks || !model_)
        return;
    // One change for the whole selection: thousands of zones may be selected.
    QItemSelection rows;
    // Only objects of the column type are picked, at column 0 of each row that shows them. Without
    // a Selection instance rows stays empty, and ClearAndSelect then just clears the view.
    if (selection)
        for (clf::Object* object : *selection)
            if (object && object->isA(columnType_))
                for (const QModelIndex& index : model_->indexesOfObject(object))
                    rows.select(index, index);
    picks->select(rows, QItemSelectionModel::ClearAndSelect);
}

void TreeView::selectObjects()
{
    QItemSelectionModel* picks = selectionModel();
    if (!selectsObjects_ || !picks || !model_)
        return;
    const QModelIndexList cells = picks->selectedIndexes();
    if (cells.isEmpty())
        return;
    clearPasteArea();
    refresh();
    Form* form = Form::currentForm;
    // The order matters: explorers and property editor are disconnected while the selection is
    // cleared and refilled object by object. The property editor is connected again before
    // selection->update() and the explorers only after it, so that call runs with the explorers
    // still off.
    if (form) {
        form->disconnectExplorers();
        form->disconnectPropertyEditor();
    }
    clf::Selection* selection = clf::Selection::instance();
    if (selection)
        selection->clear();
    // The cells of a row share one object, which must be selected once: three cells in one
    // object's row and two in another's give two select() calls.
    QSet<clf::Object*> chosen;
    for (const QModelIndex& cell : cells) {
        Tree* node = TreeModel::nodeOf(cell);
        clf::Object* object = node ? node->object() : nullptr;
        if (object && !chosen.contains(object)) {
            chosen.insert(object);
            object->select();
        }
    }
    if (form)
        form->connectPropertyEditor();
    if (selection)
        selection->update();
    if (form)
        form->connectExplorers();
    Tree* last = TreeModel::nodeOf(cells.last());
    updateSubViewer(last ? last->object() : nullptr);
}

void TreeView::selectColumn(int pos)
{
    // Column 0 is not picked from the header. The selection made below raises no mouse or key
    // event in this view, so selectObjects is called directly to pass the objects on.
    if (pos <= 0 || selectionBehavior() != QAbstractItemView::SelectItems || !model_)
        return;
    QItemSelection cells;
    for (const QModelIndex& index : model_->columnIndexes(pos))
        cells.select(index, index);
    selectionModel()->select(cells, QItemSelectionModel::ClearAndSelect);
    selectObjects();
}

bool TreeView::canSelectAll()
{
    const QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (cells.isEmpty())
        return false;
    // Reset first and set only when all cells pass, so a selection refused below also leaves
    // selectAll without a block. Cells in childless rows 1 and 3 of one parent pass; one more cell
    // under another parent refuses them all.
    blockParent_ = QPersistentModelIndex();
    QModelIndex candidate;
    for (int i = 0; i < cells.size(); ++i) {
        const QModelIndex name = cells.at(i).sibling(cells.at(i).row(), 0);
        if (model_->rowCount(name) > 0)
            return false;
        if (i == 0)
            candidate = name.parent();
        else if (name.parent() != candidate)
            return false;
    }
    blockParent_ = candidate;
    return true;
}

void TreeView::selectAll()
{
    // Uses the parent stored by canSelectAll, so that must run first. The block spans full rows: 4
    // rows and 6 columns give the cells (0, 0) to (3, 5).
    if (!blockParent_.isValid() || !model_)
        return;
    const int rows = model_->rowCount(blockParent_);
    const int last = header()->count() - 1;
    if (rows == 0 || last < 0)
        return;
    selectionModel()->select(QItemSelection(model_->index(0, 0, blockParent_), model_->index(rows - 1, last, blockParent_)),
                             QItemSelectionModel::Select);
    selectObjects();
}

void TreeView::updateSubViewer(clf::Object* obj)
{
    if (!subViewer_)
        return;
    ObjectsModel* objects = subViewer_->objectsModel();
    if (!objects) {
        CLF_INTERNAL_ERROR(QStringLiteral("_subViewer->objectsModel() is NULL"));
        return;
    }
    objects->clear();
    if (obj) {
        objects->setRoot(obj);
        objects->fill();
    }
}

// ---- areas -----------------------------------------------------------------

QRect TreeView::areaRect(const QModelIndex& first, const QModelIndex& last) const
{
    // Worked out on each call from the cells' present place in the viewport, so the area follows
    // scrolling and resized columns. In a right-to-left layout the first cell lies on the right,
    // and normalized() puts the swapped left and right edges in order.
    if (!first.isValid() || !last.isValid())
        return QRect();
    const QRect from = visualRect(first);
    const QRect to = visualRect(last);
    if (QApplication::isRightToLeft())
        return QRect(from.topRight(), to.bottomLeft()).normalized();
    return QRect(from.topLeft(), to.bottomRight());
}

QRect TreeView::copyRect() const
{
    return areaRect(copyFirst_, copyLast_);
}

QRect TreeView::pasteRect() const
{
    return areaRect(pasteFirst_, pasteLast_);
}

void TreeView::clearCopyArea()
{
    copyFirst_ = QPersistentModelIndex();
    copyLast_ = QPersistentModelIndex();
}

void TreeView::clearPasteArea()
{
    pasteFirst_ = QPersistentModelIndex();
    pasteLast_ = QPersistentModelIndex();
}

// ---- clipboard ---------------------------------------------------------------

// The selection widened to its bounding rectangle; the cells by rows, top to
// bottom, each row's cells from the left. Hidden columns have no cells.
QList<QModelIndexList> TreeView::rectangularRows()
{
    QItemSelectionModel* picks = selectionModel();
    if (!picks || !model_)
        return {};
    // This changes the selection itself: cells at row 1, column 1 and row 3, column 2 of one
    // parent become the six cells of rows 1 to 3, columns 1 and 2. An empty result, as for no
    // selection, makes the callers show a message and stop.
    const QRect bounds = visualRegionForSelection(picks->selection()).boundingRect();
    picks->clearSelection();
    if (bounds.isEmpty())
        return {};
    setSelection(bounds, QItemSelectionModel::Select);
    QModelIndexList cells = selectedIndexes();
    std::sort(cells.begin(), cells.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        const int ya = visualRect(a).top();
        const int yb = visualRect(b).top();
        return ya != yb ? ya < yb : a.column() < b.column();
    });
    QList<QModelIndexList> rows;
    for (const QModelIndex& cell : cells) {
        // Row numbers start again under each parent, so the parent must match too: an expanded row
        // 0 is followed by its first child, which is also row 0.
        if (rows.isEmpty() || rows.last().first().row() != cell.row() ||
            rows.last().first().parent() != cell.parent())
            rows.append(QModelIndexList());
        rows.last().append(cell);
    }
    return rows;
}

int TreeView::firstDetailColumn() const
{
    for (int section = 1; section < header()->count(); ++section)
        if (!header()->isSectionHidden(section))
            return section;
    return 1;
}

void TreeView::setClipboardText(const QString& text)
{
    // Kept so that drawRow can tell whether the clipboard still holds this copy; other text put
    // there hides the dashed outline.
    copiedText_ = text;
    QApplication::clipboard()->setText(text);
    refresh();
}

void TreeView::copy()
{
    const QList<QModelIndexList> rows = rectangularRows();
    if (rows.isEmpty()) {
        clf::kernelHooks().messageBox(0, tr("Cannot copy data from more than one area."));
        return;
    }
    copyFirst_ = rows.first().first();
    copyLast_ = rows.last().last();
    QString text;
    for (const QModelIndexList& row : rows) {
        QStringList fields;
        for (const QModelIndex& cell : row)
            fields << model_->data(cell).toString();
        // Each line, the last one included, ends in a line break: the rows 1, 2 and 3, 4 give
        // "1\t2\n3\t4\n".
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    setClipboardText(text);
}

void TreeView::copyDetail()
{
    const QList<QModelIndexList> rows = rectangularRows();
    if (rows.isEmpty()) {
        clf::kernelHooks().messageBox(0, tr("Cannot copy data from more than one area."));
        return;
    }
    const int first = firstDetailColumn();
    const QModelIndex lastName = rows.last().first().sibling(rows.last().first().row(), 0);
    // Hidden columns at the right end stay out of the outline: with 5 columns and column 4 hidden,
    // last goes from 4 to 3. It stops at first.
    int last = model_->columnCount(lastName) - 1;
    while (last > first && header()->isSectionHidden(last))
        --last;
    copyFirst_ = rows.first().first().sibling(rows.first().first().row(), first);
    copyLast_ = lastName.sibling(lastName.row(), last);
    QString text;
    for (const QModelIndexList& row : rows) {
        const QModelIndex name = row.first().sibling(row.first().row(), 0);
        QStringList fields;
        // Each column from 1 on gives a field, a hidden one an empty field, so the position tells
        // the column: with column 2 of 0 to 3 hidden, a line reads "a\t\tc". pasteDetail counts on
        // this.
        for (int column = 1; column < model_->columnCount(name); ++column)
            fields << (header()->isSectionHidden(column) ? QString()
                                                        : model_->data(name.sibling(name.row(), column)).toString());
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    selectionModel()->clearSelection();
    setSelection(copyRect(), QItemSelectionModel::Select);
    setClipboardText(text);
}

bool TreeView::writeField(const QModelIndex& cell, const QString& field)
{
    // An empty field is a cell the copy showed empty: it stays as it is.
    if (field.isEmpty() || !cell.isValid())
        return false;
    model_->setData(cell, field, Qt::EditRole);
    return true;
}

void TreeView::paste()
{
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    lines.removeLast();
    QItemSelectionModel* picks = selectionModel();
    const QModelIndex current = currentIndex();
    // Stretches the selection to the last cell under the current parent, so the lines have room
    // below and to the right. From row 2, column 1 of 6 rows and 4 columns with none hidden, the
    // rectangle becomes rows 2 to 5, columns 1 to 3.
    if (picks && model_ && current.isValid()) {
        const int lastRow = model_->rowCount(current.parent()) - 1;
        const int lastColumn = model_->columnCount(current.parent()) - 1;
        if (lastRow >= 0 && lastColumn >= 0)
            picks->select(model_->index(lastRow, lastColumn, current.parent()), QItemSelectionModel::Select);
    }
    const QList<QModelIndexList> rows = rectangularRows();
    if (rows.isEmpty()) {
        clf::kernelHooks().messageBox(0, tr("Cannot paste data to more than one area."));
        return;
    }
    for (int i = 0; i < rows.size() && i < lines.size(); ++i) {
        // One field per tab: an empty field keeps its cell's place.
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        const QModelIndexList& row = rows.at(i);
        for (int j = 0; j < row.size() && j < fields.size(); ++j)
            writeField(row.at(j), fields.at(j));
    }
    pasteFirst_ = rows.first().first();
    pasteLast_ = rows.last().last();
    afterPaste();
}

void TreeView::pasteDetail()
{
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QList<QModelIndexList> rows = rectangularRows();
    if (rows.isEmpty()) {
        clf::kernelHooks().messageBox(0, tr("Cannot paste data to more than one area."));
        return;
    }
    const int first = firstDetailColumn();
    pasteFirst_ = rows.first().first().sibling(rows.first().first().row(), first);
    pasteLast_ = pasteFirst_;
    for (int i = 0; i < rows.size() && !lines.isEmpty(); ++i) {
        const QModelIndex name = rows.at(i).first().sibling(rows.at(i).first().row(), 0);
        // The fields stand for columns 1 on, hidden ones with an empty field.
        const QStringList fields = lines.at(i % lines.size()).split(QLatin1Char('\t'));
        for (int k = 0; k < fields.size(); ++k) {
            const int column = k + 1;
            if (column >= model_->columnCount(name))
                break;
            if (header()->isSectionHidden(column))
                continue;
            const QModelIndex cell = name.sibling(name.row(), column);
            writeField(cell, fields.at(k));
            pasteLast_ = cell;
        }
    }
    afterPaste();
}

void TreeView::afterPaste()
{
    selectionModel()->clearSelection();
    const QRect pasted = pasteRect();
    setSelection(pasted, QItemSelectionModel::Select);
    // After an overlap the copied cells may no longer hold the copied text, so the outline and the
    // clipboard are dropped. Without a copied area copyRect() is null and intersects nothing.
    if (copyRect().intersects(pasted)) {
        clearCopyArea();
        QApplication::clipboard()->clear();
    }
    refresh();
    emit valueChanged();
}

// ---- painting and events ------------------------------------------------------

QRegion TreeView::visualRegionForSelection(const QItemSelection& selection) const
{
    const QRegion region = QTreeView::visualRegionForSelection(selection);
    if (!QApplication::isRightToLeft())
        return region;
    // A pixel comes off the left and right of each rectangle, 100 to 149 becoming 101 to 148, so
    // the bounding box that rectangularRows hands to setSelection stays inside the outer cells.
    QRegion narrowed;
    for (const QRect& rect : region)
        narrowed += rect.adjusted(1, 0, -1, 0);
    return narrowed;
}

void TreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!root_)
        return;
    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine));
    QTreeView::drawRow(painter, option, index);
    painter->restore();
    painter->save();
    // drawRow runs for each painted row, and each call draws the outlines whole, over the row just
    // painted. The second save and restore keeps their pens from the next row.
    const QString clipboard = QApplication::clipboard()->text();
    if (!clipboard.isEmpty() && clipboard == copiedText_ && copyFirst_.isValid()) {
        painter->setPen(QPen(Qt::black, 2, Qt::DashLine));
        painter->drawRect(copyRect());
    }
    if (pasteFirst_.isValid()) {
        painter->setPen(QPen(Qt::black, 2, Qt::SolidLine));
        painter->drawRect(pasteRect());
    }
    painter->restore();
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    GeometryEditor::askToApplyBeforePick();
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (Form::currentForm)
        Form::currentForm->clearSelectionInExplorers();
    // The call above may have cleared this view as well, so the current cell is selected again for
    // mouseReleaseEvent to pass on.
    if (QItemSelectionModel* picks = selectionModel(); picks && currentIndex().isValid())
        picks->select(currentIndex(), QItemSelectionModel::Select);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    selectObjects();
    // Comes after selectObjects, so that the zoom goes to the new selection. Both this view's
    // tracking_ and the selection's own flag must be on.
    clf::Selection* selection = clf::Selection::instance();
    if (tracking_ && selection && selection->tracking() && Form::currentForm)
        if (Viewer* viewer = Form::currentForm->viewer())
            viewer->zoomToSelection();
}

void TreeView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    // Keys such as the arrows move the selection when pressed; the objects follow on the release,
    // whichever key it was.
    selectObjects();
}

} // namespace clv
