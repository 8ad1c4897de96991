#pragma once

#include "kernelObj/Type.h"

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndexList>

#include <memory>
#include <vector>

namespace clf {
class ExplorerAttrib;
class InterfaceAttrib;
class Object;
} // namespace clf

namespace clv {

class Tree;

// The item model of the tree views: the parts of a root object (the
// project) of the listed types, with their sub-parts and their shapes of the
// column type, in the columns of the column type's explorer attributes.
// Nothing is cached: a cell reads its attribute when drawn, an edit writes
// through it with an undo record. A new set-up rebuilds everything.
class TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeModel(QObject* parent = nullptr);
    ~TreeModel() override;

    // ---- item model
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role only; the "no value" marker 1e30 shows as an empty cell.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edit role only; false when the value is the one shown.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // ---- own
    // The columns: attributes of their class's static lists, not owned.
    virtual const QList<clf::ExplorerAttrib*>& attributes() const { return columns_; }
    virtual QModelIndexList collectObjectIndexes(Tree* node, const clf::Object* object, QModelIndexList& list) const;
    // The column-0 index of every node showing the object.
    virtual QModelIndexList indexesOfObject(const clf::Object* object) const;
    virtual QModelIndexList collectColumnIndexes(Tree* node, int column, QModelIndexList& list) const;
    // One column over the whole tree, depth first.
    virtual QModelIndexList columnIndexes(int column) const;
    // Every cell of the index's row.
    virtual QModelIndexList rowIndexes(const QModelIndex& index) const;
    virtual void buildColumns(const clf::Type& type);
    virtual void buildTree(clf::Object* root, Tree* parent);
    // The node of the object with what it shows below it; null when the
    // filter leaves the object out.
    virtual Tree* buildNode(clf::Object* object, Tree* parent);

    void setup(clf::Object* root, const std::vector<clf::Type>& types, const clf::Type& columnType,
               clf::InterfaceAttrib* filter, int columnsFromFirstObject, bool showRoot = true);

    const clf::Type& columnType() const { return columnType_; }
    Tree* rootNode() const { return root_.get(); }
    // The node behind a valid index; null for an invalid one.
    static Tree* nodeOf(const QModelIndex& index);
    // The index (node's row, column) of a node other than the root.
    QModelIndex indexOf(Tree* node, int column) const;

signals:
    void valueChanged();

private:
    bool isListed(const clf::Object* object) const;

    std::unique_ptr<Tree> root_;
    QList<clf::ExplorerAttrib*> columns_;
    clf::Object* rootObject_ = nullptr;
    std::vector<clf::Type> types_;
    clf::Type columnType_;
    clf::InterfaceAttrib* filter_ = nullptr;
    clf::Object* firstObject_ = nullptr;
    int columnsFromFirstObject_ = 0;
};

} // namespace clv
