/*
 * Holds the rows of the explorer tree as nodes that own their children and point to the objects
 * they show. Cells are not stored: data() reads them through the model's attribute for the column,
 * and setData() writes through the same attribute and records the change for undo. A node with
 * neither object nor parent is the root, which answers with the column labels.
 */
#include "clv/explorer/Tree.h"

#include "clv/explorer/TreeModel.h"

#include "att/ExplorerAttrib.h"
#include "clfbase/Exception.h"
#include "clfbase/Variant.h"
#include "kernel/AttribAction.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>

namespace clv {

namespace {

// A label whose type words the framework translates, translated.
QVariant label(const QVariant& value)
{
    const QString text = value.toString();
    const QString changed = clf::translateTypeWords(text);
    // An unchanged text returns the original variant, which keeps its type and skips the second
    // lookup.
    if (changed == text)
        return value;
    return QCoreApplication::translate("clv::Tree", changed.toUtf8().constData());
}

} // namespace

// The parent is only noted here. The node joins its children through appendChild(), and until then
// row() gives -1.
Tree::Tree(TreeModel* model, clf::Object* object, Tree* parent)
    : model_(model)
    , parent_(parent)
    , object_(object)
{
}

Tree::~Tree() { qDeleteAll(children_); }

bool Tree::showsColumnType() const { return object_ && object_->isA(model_->columnType()); }

QVariant Tree::data(int column) const
{
    if (column == -1)
        return QVariant();
    const QList<clf::ExplorerAttrib*>& columns = model_->attributes();
    // Only objects of the column type throw for a column outside the list; the root gives an empty
    // value.
    if (!parent_ && !object_) {
        if (column < 0 || column >= columns.size())
            return QVariant();
        return label(columns.at(column)->label());
    }
    if (!object_)
        return QVariant();
    if (showsColumnType()) {
        if (column < 0 || column >= columns.size())
            throw clf::Exception("Index out of range\n");
        return columns.at(column)->getVal(object_).toQVariant();
    }
    return column == 0 ? QVariant(object_->name().toQString()) : QVariant();
}

int Tree::childCount() const { return children_.size(); }

int Tree::columnCount() const
{
    if (!parent_ && !object_)
        return model_->attributes().size();
    return object_ ? model_->attributes().size() : 0;
}

// A linear search, so its cost grows with the number of siblings.
int Tree::row() const { return parent_ ? parent_->children_.indexOf(const_cast<Tree*>(this)) : 0; }

void Tree::setData(const QVariant& value, int column)
{
    if (!object_)
        return;
    const QList<clf::ExplorerAttrib*>& columns = model_->attributes();
    if (column < 0 || column >= columns.size())
        throw clf::Exception("Index out of range\n");
    clf::ExplorerAttrib* attribute = columns.at(column);
    if (attribute->isReadOnly())
        return;
    // Read before writing, because the undo record needs the earlier value. It is read again
    // afterwards since the attribute may store something other than what was passed, and no record
    // is made if nothing changed.
    const clf::Variant old = attribute->getVal(object_);
    if (old.toQVariant() == value)
        return;
    attribute->setVal(object_, clf::Variant(value), true);
    // The record, made once the value is in, joins the open step itself.
    const clf::Variant written = attribute->getVal(object_);
    if (!(written == old))
        new clf::AttribAction(object_, attribute, old, written);
}

Tree* Tree::child(int index) const
{
    if (children_.isEmpty())
        return nullptr;
    if (index < 0 || index >= children_.size())
        throw clf::Exception("Index out of range\n");
    return children_.at(index);
}

void Tree::appendChild(Tree* child)
{
    // The node now owns the child; one still listed under another node would be deleted twice.
    child->parent_ = this;
    children_.append(child);
}

} // namespace clv
