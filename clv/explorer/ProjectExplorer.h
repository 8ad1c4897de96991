#pragma once

#include "clv/viewer/ModelViewer.h"
#include "kernelObj/Type.h"

#include <QDockWidget>
#include <QList>

#include <memory>

class QAction;
class QSplitter;

namespace clf {
class InterfaceAttrib;
class Project;
}

namespace clv {

class ObjectsViewer;
class TreeView;

// An explorer dock of the project's objects of one type: a tree with one
// column per explorer attribute and, in viewer modes 1 and 2, an objects
// viewer below it showing the children of the row picked in the tree. It
// follows the application's selection both ways while it is visible.
class ProjectExplorer : public QDockWidget, public ModelViewer {
    Q_OBJECT

public:
    // The full explorer: widgets, actions and texts made here. View type 0
    // details, 1 icons, 2 thumbnails; viewer mode 0 is the tree alone; the
    // dock area is only kept for the creator.
    ProjectExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode);
    ~ProjectExplorer() override;

    // The content: objects of the type in parents of the types, passing the
    // filter, which the explorer takes. Loads at once.
    void setContentTypes(const QList<clf::Type>& types, const clf::Type& type, clf::InterfaceAttrib* filter);
    // Follows the window's editing state; no menu while disabled.
    void setEditingEnabled(bool enabled);
    bool isEditingEnabled() const { return enabled_; }
    const QString& title() const { return title_; }
    // A left release in the tree fits the 3D view to the selection while
    // the window's track mode is on.
    void setTracking(bool on);
    bool isTracking() const;
    void setViewerDragEnabled(bool enabled);
    int dockArea() const { return dockArea_; }

    virtual int showColumnNamed(const QString& label);
    virtual int hideColumnNamed(const QString& label);
    virtual void disconnectSelection();
    virtual void connectSelection();
    virtual void updateSelection();
    virtual void clearSelection();

    void retranslate() override;
    void update() override;
    bool isVisible() const override { return QDockWidget::isVisible(); }
    void setVisible(bool visible) override;

signals:
    void valueChanged();

public slots:
    virtual void updateTreeViewer();
    virtual void setTypes() {}
    void refresh() override;

protected slots:
    void showColumn();
    void viewIconsMode();
    void viewDetailsMode();
    void viewThumbnailsMode();
    void viewMode(int type);

protected:
    enum Plain { PlainConstruction };
    // The plain explorer: members only; the derived constructor runs
    // createWidgets() and its own createActions().
    ProjectExplorer(QWidget* parent, int viewType, const QString& title, int dockArea, int viewerMode, Plain);

    virtual void updateActions();
    virtual void createColumnActions();
    virtual void createWidgets();
    virtual void createActions();
    virtual ObjectsViewer* createViewer(QWidget* parent, int viewType);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    TreeView* treeView() const { return treeView_; }
    ObjectsViewer* objectsViewer() const { return objectsViewer_; }
    int viewerMode() const { return viewerMode_; }
    int viewType() const { return viewType_; }
    const QList<clf::Type>& contentTypes() const { return types_; }
    const clf::Type& contentType() const { return type_; }
    clf::InterfaceAttrib* filter() const { return filter_.get(); }
    clf::Project* project() const { return ModelViewer::project; }
    // The tree takes its columns from the first listed object, not the
    // type's prototype.
    void setColumnsFromFirstObject(bool on) { columnsFromFirstObject_ = on; }

    QAction* copyAction() const { return copyAct_; }
    QAction* pasteAction() const { return pasteAct_; }
    QAction* copyDetailsAction() const { return copyDetailsAct_; }
    QAction* pasteDetailsAction() const { return pasteDetailsAct_; }
    QAction* selectAllAction() const { return selectAllAct_; }
    QAction* deselectAllAction() const { return deselectAllAct_; }
    QAction* viewIconsAction() const { return viewIconsAct_; }
    QAction* viewDetailsAction() const { return viewDetailsAct_; }
    QAction* viewThumbnailsAction() const { return viewThumbnailsAct_; }
    const QList<QAction*>& columnActions() const { return columnActions_; }

private:
    void loadTree();

    QList<clf::Type> types_;
    clf::Type type_;
    TreeView* treeView_ = nullptr;
    ObjectsViewer* objectsViewer_ = nullptr;
    int viewType_;
    QAction* viewIconsAct_ = nullptr;
    QAction* viewDetailsAct_ = nullptr;
    QAction* viewThumbnailsAct_ = nullptr;
    QAction* copyDetailsAct_ = nullptr;
    QAction* pasteDetailsAct_ = nullptr;
    QAction* copyAct_ = nullptr;
    QAction* pasteAct_ = nullptr;
    QList<QAction*> columnActions_;
    QAction* selectAllAct_ = nullptr;
    QAction* deselectAllAct_ = nullptr;
    std::unique_ptr<clf::InterfaceAttrib> filter_;
    QString title_;
    int dockArea_;
    int viewerMode_;
    bool enabled_ = true;
    bool columnsFromFirstObject_ = false;
    bool actionsCreated_ = false;
};

} // namespace clv
