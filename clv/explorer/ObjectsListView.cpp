/*
 * Turns mouse and keyboard picks in an objects view into the application's selection. Both release
 * handlers end in selectObjects, which replaces that selection with the objects behind the
 * selected rows. The view's model has to be an ObjectsModel, otherwise nothing is handed over.
 * Subclasses vary the behaviour through isPictureView and beyondListText.
 */
#include "clv/explorer/ObjectsListView.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/window/Form.h"
#include "kernel/Selection.h"
#include "kernelObj/KernelHooks.h"
#include "kernelObj/Object.h"

#include <QMouseEvent>

namespace clv {

ObjectsListView::ObjectsListView(QWidget* parent)
    : QListView(parent)
{
}

ObjectsModel* ObjectsListView::objectsModel() const
{
    return qobject_cast<ObjectsModel*>(model());
}

void ObjectsListView::setDragEnabled(bool enabled)
{
    BaseObjectsViewer::setDragEnabled(enabled);
    if (isPictureView())
        QListView::setDragEnabled(enabled);
}

void ObjectsListView::setDropEnabled(bool enabled)
{
    BaseObjectsViewer::setDropEnabled(enabled);
    if (isPictureView()) {
        setAcceptDrops(enabled);
        setDropIndicatorShown(enabled);
    }
}

void ObjectsListView::mousePressEvent(QMouseEvent* event)
{
    // Comes before the base handler, which may already move the current row.
    GeometryEditor::askToApplyBeforePick();
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (Form::currentForm)
        Form::currentForm->clearSelectionInExplorers();
    // Clearing the explorers can also drop the row just pressed, so the current index is selected
    // again.
    if (QItemSelectionModel* picks = selectionModel(); picks && picks->currentIndex().isValid())
        picks->select(picks->currentIndex(), QItemSelectionModel::Select);
}

void ObjectsListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        selectObjects();
}

void ObjectsListView::keyPressEvent(QKeyEvent* event)
{
    QListView::keyPressEvent(event);
}

void ObjectsListView::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    selectObjects();
}

void ObjectsListView::selectObjects()
{
    QItemSelectionModel* picks = selectionModel();
    ObjectsModel* model = objectsModel();
    if (!picks || !model)
        return;
    // A copy taken before anything is cleared, so later changes to the view's picks do not alter
    // the loop.
    const QModelIndexList indexes = picks->selectedIndexes();
    show();
    // Paired with connectExplorers at the end; a return added in between would leave the explorers
    // disconnected.
    if (Form::currentForm)
        Form::currentForm->disconnectExplorers();
    clf::Selection* selection = clf::Selection::instance();
    if (selection)
        selection->clear();
    for (const QModelIndex& index : indexes) {
        if (isPictureView()) {
            model->setCopyDropEnabled(true);
            // In a picture view a row past the end stops the whole pass, so later indexes are not
            // picked. Elsewhere objectAt gives null for such a row and the loop goes on.
            if (index.row() >= model->rowCount()) {
                clf::kernelHooks().messageBox(3, beyondListText());
                break;
            }
        }
        clf::Object* object = model->objectAt(index);
        if (object && !(selection && selection->contains(object)))
            object->select();
    }
    // Announced once after the loop rather than for each object.
    if (selection)
        selection->hasChanged();
    if (Form::currentForm)
        Form::currentForm->connectExplorers();
}

} // namespace clv
