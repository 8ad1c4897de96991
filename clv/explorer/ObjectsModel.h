#pragma once

#include "kernelObj/Type.h"

#include <QAbstractListModel>
#include <QList>
#include <QPixmap>
#include <QPoint>

namespace clf {
class ExplorerAttrib;
class InterfaceAttrib;
class Object;
class Project;
}

namespace clv {

// The rows of an objects viewer: one model object each, with a picture and a
// grid position; in the details presentation every column is an explorer
// attribute of the model's type. Rows are a root's children (a part's shapes
// then its sub-parts, or a project's parts) or come from drops of the
// payload "image/x-explorer-image". Renaming through the model records no
// undo step. Needs no display beyond the pictures' pixmaps.
class ObjectsModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The presentation of the view that shows the model
    // (clv::ObjectsViewer::VIEWER_TYPE).
    enum { DetailsType = 0, IconsType = 1, ThumbnailsType = 2 };

    explicit ObjectsModel(clf::Object* root);
    ~ObjectsModel() override;

    // One record of a payload that resolved to a live object of the type.
    struct Record {
        QPixmap picture;
        QPoint position;
        clf::Object* object = nullptr;
    };
    // The records of this run's payload whose objects are alive and of the
    // type; a payload of another run or program, forged or cut short gives
    // those read before the fault, or none.
    static QList<Record> readPayload(const QByteArray& payload, const clf::Type& type);

    void setup(clf::Project* project, const QList<clf::Type>& types, const clf::Type& type, int viewerType,
               clf::InterfaceAttrib* filter);
    void setRoot(clf::Object* root) { root_ = root; }
    clf::Object* root() const { return root_; }
    clf::Project* project() const { return project_; }
    const clf::Type& type() const { return type_; }
    int viewerType() const { return viewerType_; }
    void addObject(clf::Object* object, const QPoint& position, const QPixmap& picture);
    void clear();
    clf::Object* objectAt(const QModelIndex& index) const;
    void setCopyDropEnabled(bool enabled) { copyDropEnabled_ = enabled; }
    bool isCopyDropEnabled() const { return copyDropEnabled_; }

    virtual QModelIndexList indexesOf(const clf::Object* object) const;
    virtual void fill();
    virtual const QList<clf::ExplorerAttrib*>& columns() const { return columns_; }
    // Run after a drop added rows and after rows were removed.
    virtual void dataDropped() {}
    virtual void setColumns(const clf::Type& type);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // The grid position after the given one in a fill: (0, 0) ... (5, 0),
    // then (1, 1) ... (5, 1), (1, 2) ...
    static QPoint nextPosition(const QPoint& position);

    clf::Object* root_;
    clf::Project* project_ = nullptr;
    QList<clf::Type> types_;
    clf::Type type_;
    QList<QPoint> positions_;
    QList<QPixmap> pictures_;
    QList<clf::Object*> objects_;
    int viewerType_ = DetailsType;
    QList<clf::ExplorerAttrib*> columns_;
    clf::InterfaceAttrib* filter_ = nullptr;
    bool copyDropEnabled_ = false;

private:
    clf::ExplorerAttrib* columnAttribute(int column) const;
};

} // namespace clv
