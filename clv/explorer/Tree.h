#pragma once

#include <QList>
#include <QVariant>

namespace clf {
class Object;
}

namespace clv {

class TreeModel;

// One node of the tree model: the object it shows (none for the root, which
// stands for the header row) and its children, which it owns.
class Tree
{
public:
    Tree(TreeModel* model, clf::Object* object, Tree* parent = nullptr);
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    virtual ~Tree();

    // The value shown in the column: the label for the root, the attribute's
    // value for an object of the column type, the name in column 0 for any
    // other object. Throws "Index out of range\n" past the columns.
    virtual QVariant data(int column) const;
    virtual int childCount() const;
    virtual int columnCount() const;
    // Its position among its parent's children; 0 for the root, -1 when
    // missing.
    virtual int row() const;
    // Writes through the column's attribute, with its undo record; a
    // read-only column or an unchanged value is left alone.
    virtual void setData(const QVariant& value, int column);

    // Null when there are no children; throws "Index out of range\n" past
    // them.
    Tree* child(int index) const;
    void appendChild(Tree* child);
    clf::Object* object() const { return object_; }
    Tree* parent() const { return parent_; }

private:
    bool showsColumnType() const;

    TreeModel* model_;
    Tree* parent_;
    QList<Tree*> children_;
    clf::Object* object_;
};

} // namespace clv
