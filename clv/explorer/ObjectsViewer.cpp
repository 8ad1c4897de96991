/*
 * Owns one objects model and presents it through one of three list views that share a delegate.
 * loadModel replaces and fills the model, setViewType chooses the visible view, and
 * updateSelection and selectObjects carry the selection from the application to that view and
 * back. The views can be destroyed before this object, so they are reached through guarded
 * pointers and a current view may be null.
 */
#include "clv/explorer/ObjectsViewer.h"

#include "clv/explorer/ObjectsDetailsViewer.h"
#include "clv/explorer/ObjectsIconsViewer.h"
#include "clv/explorer/ObjectsModel.h"
#include "clv/explorer/ObjectsModelDelegate.h"
#include "clv/explorer/ObjectsThumbnailsViewer.h"
#include "kernel/Selection.h"
#include "kernelObj/Object.h"

namespace clv {

// The parent is not passed on, so no Qt parent deletes this widget unless it is given one later.
ObjectsViewer::ObjectsViewer(QWidget* parent, int viewType)
    : QWidget(nullptr)
    , delegate_(new ObjectsModelDelegate(this))
    , viewType_(viewType)
{
    Q_UNUSED(parent)
    detailsView_ = new ObjectsDetailsViewer(this);
    iconsView_ = new ObjectsIconsViewer(this);
    thumbnailsView_ = new ObjectsThumbnailsViewer(this);
    // Views do not take ownership of a delegate; it stays a child of this widget.
    for (ObjectsListView* view : views())
        view->setItemDelegate(delegate_);
    setViewType(viewType);
}

ObjectsViewer::~ObjectsViewer()
{
    // Views that live on in an explorer's splitter let go of the model first.
    for (ObjectsListView* view : views())
        if (view->model() == model_)
            view->setModel(nullptr);
    // loadModel takes over the model it is given, so it is deleted here.
    delete model_;
}

QList<ObjectsListView*> ObjectsViewer::views() const
{
    QList<ObjectsListView*> list;
    for (ObjectsListView* view : {static_cast<ObjectsListView*>(detailsView_.data()),
                                  static_cast<ObjectsListView*>(iconsView_.data()),
                                  static_cast<ObjectsListView*>(thumbnailsView_.data())})
        if (view)
            list.append(view);
    return list;
}

ObjectsListView* ObjectsViewer::currentView() const
{
    switch (viewType_) {
    case ICONS:
        return iconsView_.data();
    case THUMBNAILS:
        return thumbnailsView_.data();
    // Any unknown type falls back to the details view.
    default:
        return detailsView_.data();
    }
}

bool ObjectsViewer::isCurrentViewVisible() const
{
    return currentView() && currentView()->isVisible();
}

void ObjectsViewer::loadModel(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type,
                              ObjectsModel* model, clf::InterfaceAttrib* filter)
{
    types_ = types;
    type_ = type;
    project_ = project;
    // The old model is deleted last, after the views have let go of it. The model passed in must
    // therefore not be the one already loaded, as it would be deleted at the end.
    ObjectsModel* old = model_;
    model_ = model ? model : new ObjectsModel(nullptr);
    // The model is told the view type of this moment. setViewType does not update it, so the type
    // should be set before loading for the two to agree.
    model_->setup(project, types, type, viewType_, filter);
    delegate_->setModel(model_);
    // Filled before the current view is attached, so a new model's rows do not reach that view one
    // by one.
    model_->fill();
    if (ObjectsListView* current = currentView())
        current->setModel(model_);
    // The other views keep no pointer to the model they showed before.
    for (ObjectsListView* view : views())
        if (view != currentView() && view->model() == old)
            view->setModel(nullptr);
    delete old;
}

void ObjectsViewer::setDragEnabled(bool enabled)
{
    for (ObjectsListView* view : views())
        view->setDragEnabled(enabled);
}

QItemSelectionModel* ObjectsViewer::selectionModel() const
{
    // Fetch this again after loadModel, because setting a model gives the view a new selection
    // model.
    return currentView() ? currentView()->selectionModel() : nullptr;
}

void ObjectsViewer::setViewsEnabled(bool enabled)
{
    if (ObjectsListView* current = currentView())
        current->setEnabled(enabled);
}

void ObjectsViewer::setViewType(int type)
{
    viewType_ = type;
    showCurrentView();
}

void ObjectsViewer::showCurrentView()
{
    ObjectsListView* current = currentView();
    for (ObjectsListView* view : views())
        view->setVisible(view == current);
}

void ObjectsViewer::updateSelection()
{
    ObjectsListView* view = currentView();
    QItemSelectionModel* picks = view ? view->selectionModel() : nullptr;
    if (!picks || !model_)
        return;
    // The old picks go first, so without an application selection the view ends up with none.
    view->clearSelection();
    picks->clearSelection();
    clf::Selection* selection = clf::Selection::instance();
    if (!selection)
        return;
    // Objects not listed in the model give no indexes and are passed over. Selecting here does not
    // hand the picks back, since the views do that on mouse and key releases.
    for (clf::Object* object : selection->selected())
        if (object && object->isA(type_))
            for (const QModelIndex& index : model_->indexesOf(object))
                picks->select(index, QItemSelectionModel::Select);
}

void ObjectsViewer::selectObjects()
{
    if (ObjectsListView* current = currentView())
        QMetaObject::invokeMethod(current, "selectObjects");
}

} // namespace clv
