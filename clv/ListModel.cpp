/*
 * Turns a selection of objects into a two-column tree of the properties they share. Setting the
 * objects intersects their descriptors, sorts the result and hangs one row per descriptor under an
 * invisible root. Views then reach a row through the item pointer stored in each model index, and
 * its value is read from the objects on every request rather than cached. Those pointers die with
 * the old root, so rows are replaced only inside a model reset.
 */
#include "clv/ListModel.h"

#include "att/PEAttrib.h"
#include "att/PEAttributes.h"
#include "kernelObj/Object.h"
#include "kernelObj/Variant.h"

#include <QCoreApplication>
#include <QMultiHash>

namespace clv {

namespace {

// The kind of a row that refers to another object.
constexpr int referenceKind = 2;

// Free functions and ListItem have no tr(), so the context is spelled out here.
QString translated(const char* text)
{
    return QCoreApplication::translate("clv::ListModel", text);
}

} // namespace

// Takes ownership of the descriptor and enters itself in the parent's list. The lock state is
// sampled here once, so a later change shows only after the rows are rebuilt.
ListItem::ListItem(ListItem* parent, clf::PEAttrib* attribute, const QList<clf::Object*>& objects)
    : parent_(parent)
    , attribute_(attribute)
    , objects_(objects)
{
    for (clf::Object* object : objects_)
        locked_ = locked_ || (object && object->isLocked());
    if (parent_)
        parent_->children_.append(this);
}

ListItem::~ListItem()
{
    if (parent_)
        parent_->children_.removeOne(this);
    // Each child removes itself from this list as it dies, which is what ends the loop; iterating
    // over the list instead would break.
    while (!children_.isEmpty())
        delete children_.last();
}

int ListItem::row() const
{
    return parent_ ? parent_->children_.indexOf(const_cast<ListItem*>(this)) : 0;
}

QString ListItem::label() const
{
    return attribute_ ? attribute_->label() : QString();
}

// Compares every further object with the first and stops at the first difference: 5, 5, 7 gives
// "Varies". The flag is reset before the early returns, so a hidden or reference value never
// leaves an old one behind.
QString ListItem::value()
{
    varies_ = false;
    if (!attribute_)
        return translated("Error");
    const bool reference = attribute_->editorType() == referenceKind;
    clf::Object* first = objects_.value(0);
    if (!first || attribute_->hidesValue() || reference)
        return QString();
    const clf::Variant start = attribute_->getVal(first);
    for (int i = 1; i < objects_.size() && !varies_; ++i)
        varies_ = !(attribute_->getVal(objects_.at(i)) == start);
    if (varies_)
        return attribute_->valueType() == 1 ? translated("false/true") : translated("Varies");
    return start.toString().toQString();
}

ListModel::ListModel()
    : root_(std::make_unique<ListItem>(nullptr, nullptr, QList<clf::Object*>()))
{
}

ListModel::~ListModel() = default;

void ListModel::sharedAttributes(const QList<clf::Object*>& chosen, clf::PEAttributes& shared)
{
    shared.clear();
    if (chosen.isEmpty() || !chosen.first())
        return;
    if (chosen.size() == 1) {
        chosen.first()->peAttributes(shared);
        return;
    }
    // Keyed by name and help text: one property of the same name that
    // means something else in another class is not shared.
    auto keyOf = [](const clf::PEAttrib* attribute) {
        // The null character keeps the two parts apart: "ab" with "c" must not equal "a" with
        // "bc".
        return attribute->name().toQString() + QChar(0) + attribute->helpText();
    };
    QMultiHash<QString, clf::PEAttrib*> offered;
    clf::PEAttributes firsts;
    for (int i = 0; i < chosen.size(); ++i) {
        clf::PEAttributes own;
        if (chosen.at(i))
            chosen.at(i)->peAttributes(own);
        for (clf::PEAttrib* attribute : own)
            offered.insert(keyOf(attribute), attribute);
        if (i == 0)
            firsts.append(own);
    }
    // A property offered by two of three objects counts 2, not 3, and is dropped.
    for (clf::PEAttrib* attribute : firsts)
        if (offered.count(keyOf(attribute)) == chosen.size())
            shared.append(attribute);
}

void ListModel::setObjects(const QList<clf::Object*>& chosen)
{
    // Must come before the old root goes, since existing indexes point into it.
    beginResetModel();
    root_ = std::make_unique<ListItem>(nullptr, nullptr, QList<clf::Object*>());
    clf::PEAttributes shared;
    sharedAttributes(chosen, shared);
    shared.sort();
    // The parent keeps the new row, and the clone gives each row a descriptor of its own to
    // delete.
    for (clf::PEAttrib* attribute : shared)
        new ListItem(root_.get(), static_cast<clf::PEAttrib*>(attribute->clone()), chosen);
    endResetModel();
}

ListItem* ListModel::itemOf(const QModelIndex& index) const
{
    // An invalid index stands for the hidden root.
    return index.isValid() ? static_cast<ListItem*>(index.internalPointer()) : root_.get();
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const
{
    ListItem* child = itemOf(parent)->child(row);
    return child && column >= 0 && column < 2 ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ListModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return QModelIndex();
    ListItem* parent = itemOf(index)->parent();
    // Top-level rows report no parent, so the root never gets an index.
    if (!parent || parent == root_.get())
        return QModelIndex();
    return createIndex(parent->row(), 0, parent);
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 carries children, as Qt's tree models conventionally do.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return itemOf(parent)->childCount();
}

int ListModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // The delegate draws the label.
    if (index.column() == 0)
        return QString();
    return index.column() == 1 ? QVariant(itemOf(index)->value()) : QVariant();
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return translated("Property");
    return section == 1 ? QVariant(translated("Value")) : QVariant();
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() > 1)
        return Qt::ItemIsEnabled;
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

} // namespace clv
