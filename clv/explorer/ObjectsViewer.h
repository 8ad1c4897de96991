#pragma once

#include "kernelObj/Type.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QItemSelectionModel;

namespace clf {
class InterfaceAttrib;
class Project;
}

namespace clv {

class ObjectsDetailsViewer;
class ObjectsIconsViewer;
class ObjectsListView;
class ObjectsModel;
class ObjectsModelDelegate;
class ObjectsThumbnailsViewer;

// Three presentations of one objects model, one shown at a time; an
// explorer puts the views into its splitter (the viewer itself is never
// shown). The current view follows the application's selection for objects
// of the viewer's type and hands the user's picks back to it.
class ObjectsViewer : public QWidget {
    Q_OBJECT

public:
    enum VIEWER_TYPE { DETAILS = 0, ICONS = 1, THUMBNAILS = 2 };

    ObjectsViewer(QWidget* parent, int viewType);
    ~ObjectsViewer() override;

    virtual bool isCurrentViewVisible() const;
    // A new model (the given one, or a plain objects model) set up for the
    // type and filled from its root, shown in the current view.
    virtual void loadModel(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type,
                           ObjectsModel* model, clf::InterfaceAttrib* filter);
    virtual void retranslate() {}

    ObjectsModel* objectsModel() const { return model_; }
    void setDragEnabled(bool enabled);
    QItemSelectionModel* selectionModel() const;
    void setViewsEnabled(bool enabled);
    void setViewType(int type);
    int viewType() const { return viewType_; }
    void showCurrentView();
    ObjectsDetailsViewer* detailsView() const { return detailsView_; }
    ObjectsIconsViewer* iconsView() const { return iconsView_; }
    ObjectsThumbnailsViewer* thumbnailsView() const { return thumbnailsView_; }
    ObjectsListView* currentView() const;
    ObjectsModelDelegate* delegate() const { return delegate_; }

public slots:
    virtual void updateSelection();

protected slots:
    virtual void selectObjects();

private:
    clf::Project* project_ = nullptr;
    QList<clf::Type> types_;
    clf::Type type_;
    ObjectsModelDelegate* delegate_;
    ObjectsModel* model_ = nullptr;
    int viewType_;
    // Guarded: an explorer's splitter may take the views and end before us.
    QPointer<ObjectsIconsViewer> iconsView_;
    QPointer<ObjectsDetailsViewer> detailsView_;
    QPointer<ObjectsThumbnailsViewer> thumbnailsView_;

    QList<ObjectsListView*> views() const;
};

} // namespace clv
