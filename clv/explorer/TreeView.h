#pragma once

#include "kernelObj/Type.h"

#include <QPersistentModelIndex>
#include <QTreeView>

#include <vector>

namespace clf {
class InterfaceAttrib;
class Object;
}

namespace clv {

class ObjectsViewer;
class TreeDelegate;
class TreeModel;

// The tree of an explorer dock: one row per listed object, one column per
// explorer attribute of the column type. Keeps the application's selection
// in step with its rows, selects whole columns from the header and copies
// and pastes blocks of cells, or the detail columns of whole rows, as
// tab-separated lines; the copied and the pasted areas are outlined.
class TreeView : public QTreeView {
    Q_OBJECT

public:
    // With selectsObjects, selecting rows selects their objects.
    TreeView(QWidget* parent, bool selectsObjects);
    ~TreeView() override;

    // A new model over the root object; forgets the copied and pasted areas.
    void setup(clf::Object* root, const std::vector<clf::Type>& types, const clf::Type& columnType,
               clf::InterfaceAttrib* filter, bool columnsFromFirstObject, bool showRoot = true);
    void setSubViewer(ObjectsViewer* viewer) { subViewer_ = viewer; }
    ObjectsViewer* subViewer() const { return subViewer_; }
    void setTracking(bool on) { tracking_ = on; }
    bool tracking() const { return tracking_; }
    TreeModel* treeModel() const { return model_; }

    virtual void refresh();
    // New header texts, after a change of language.
    virtual void updateColumns();
    // Whether every selected cell lies in a childless row under one parent;
    // that parent's rows are then what selectAll selects.
    virtual bool canSelectAll();
    virtual QRect pasteRect() const;
    virtual void clearCopyArea();
    virtual void clearPasteArea();

signals:
    void valueChanged();

public slots:
    virtual void updateSelection();
    virtual QRect copyRect() const;
    virtual void updateSubViewer(clf::Object* obj);

    // Public for the explorer's actions.
    virtual void copy();
    virtual void paste();
    virtual void copyDetail();
    virtual void pasteDetail();
    void selectAll() override;
    virtual void selectColumn(int pos);

protected slots:
    virtual void selectObjects();

protected:
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QList<QModelIndexList> rectangularRows();
    int firstDetailColumn() const;
    QRect areaRect(const QModelIndex& first, const QModelIndex& last) const;
    void setClipboardText(const QString& text);
    bool writeField(const QModelIndex& cell, const QString& field);
    void afterPaste();

    clf::Object* root_ = nullptr;
    TreeModel* model_ = nullptr;
    TreeDelegate* delegate_;
    std::vector<clf::Type> types_;
    clf::Type columnType_;
    QPersistentModelIndex copyFirst_;
    QPersistentModelIndex copyLast_;
    QPersistentModelIndex pasteFirst_;
    QPersistentModelIndex pasteLast_;
    QPersistentModelIndex blockParent_;
    QString copiedText_;
    clf::InterfaceAttrib* filter_ = nullptr;
    ObjectsViewer* subViewer_ = nullptr;
    bool columnsFromFirstObject_ = false;
    bool showRoot_ = true;
    bool tracking_ = false;
    bool selectsObjects_;
};

} // namespace clv
