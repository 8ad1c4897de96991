/*
 * Turns a project's parts and shapes into a hierarchy of Tree nodes and serves it to Qt's views.
 * setup rebuilds everything inside one model reset: a new hidden root, then the nodes through
 * buildTree and buildNode, then the columns. Each index carries a pointer to its node, which the
 * item-model methods use to answer Qt. An edit enters through setData, which writes to the node
 * before it tells the views and the current form.
 */
#include "clv/explorer/TreeModel.h"

#include "clv/explorer/Tree.h"
#include "clv/window/Form.h"

#include "att/ExplorerAttrib.h"
#include "att/ExplorerAttributes.h"
#include "clfbase/Variant.h"
#include "kernel/Application.h"
#include "kernel/Project.h"
#include "kernelObj/ContainerOfContainers.h"
#include "kernelObj/Object.h"
#include "kernelObj/Prototype.h"
#include "shape/Part.h"
#include "shape/Shape.h"

#include <functional>

namespace clv {

namespace {

// The framework's "no value" marker.
constexpr double noValue = 1e30;

// Visits the non-null elements of the inner containers, one container after the other; a null
// outer container or member is skipped. Callers name T themselves, because it cannot be deduced
// from a lambda passed as a std::function.
template <class T>
void forEachIn(ContainerOfContainers<T>* containers, const std::function<void(T*)>& visit)
{
    for (int i = 0; containers && i < containers->count(); ++i)
        if (BaseContainer<T>* member = containers->at(i))
            for (int j = 0; j < member->count(); ++j)
                if (T* element = member->at(j))
                    visit(element);
}

} // namespace

TreeModel::TreeModel(QObject* parent)
    : QAbstractItemModel(parent)
    , root_(std::make_unique<Tree>(this, nullptr))
{
}

// Defined here, where Tree is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete root_.
TreeModel::~TreeModel() = default;

Tree* TreeModel::nodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<Tree*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeModel::indexOf(Tree* node, int column) const
{
    return node && node != root_.get() ? createIndex(node->row(), column, node) : QModelIndex();
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const
{
    Tree* parentNode = parent.isValid() ? nodeOf(parent) : root_.get();
    if (!parentNode || row < 0 || row >= parentNode->childCount())
        return QModelIndex();
    Tree* node = parentNode->child(row);
    return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex TreeModel::parent(const QModelIndex& index) const
{
    Tree* node = nodeOf(index);
    Tree* parentNode = node ? node->parent() : nullptr;
    // The root has no index of its own. Its children report an invalid parent, which is how Qt
    // knows top-level rows.
    if (!parentNode || parentNode == root_.get())
        return QModelIndex();
    return createIndex(parentNode->row(), 0, parentNode);
}

int TreeModel::rowCount(const QModelIndex& parent) const
{
    const Tree* node = parent.isValid() ? nodeOf(parent) : root_.get();
    return node ? node->childCount() : 0;
}

int TreeModel::columnCount(const QModelIndex& parent) const
{
    const Tree* node = parent.isValid() ? nodeOf(parent) : root_.get();
    return node ? node->columnCount() : 0;
}

QVariant TreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const QVariant value = nodeOf(index)->data(index.column());
    // An empty string is still a valid QVariant, unlike QVariant(), so flags() leaves a cell with
    // the marker selectable and editable.
    if (value.type() == QVariant::Double && value.toDouble() == noValue)
        return QString();
    return value;
}

bool TreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // Compared with what data() shows, so the 1e30 marker counts here as an empty string and not
    // as a number.
    if (value == data(index, Qt::DisplayRole))
        return false;
    // A read-only cell takes nothing, so nothing changed is reported.
    const int column = index.column();
    if (column >= 0 && column < columns_.size() && columns_.at(column)->isReadOnly())
        return false;
    nodeOf(index)->setData(value, column);
    emit dataChanged(index, index);
    emit valueChanged();
    if (Form::currentForm)
        Form::currentForm->refresh();
    return true;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section == -1)
        return QVariant();
    return root_->data(section);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    const clf::Object* object = nodeOf(index)->object();
    // A container's cells without a value can be neither selected nor edited. Column 0 is exempt,
    // so the row itself can still be picked.
    if (object && object->isContainer() && index.column() != 0 && !data(index, Qt::DisplayRole).isValid())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QModelIndexList TreeModel::collectObjectIndexes(Tree* node, const clf::Object* object, QModelIndexList& list) const
{
    if (!node)
        return list;
    if (node != root_.get() && node->object() == object)
        list << indexOf(node, 0);
    for (int i = 0; i < node->childCount(); ++i)
        collectObjectIndexes(node->child(i), object, list);
    return list;
}

QModelIndexList TreeModel::indexesOfObject(const clf::Object* object) const
{
    QModelIndexList list;
    return collectObjectIndexes(root_.get(), object, list);
}

QModelIndexList TreeModel::collectColumnIndexes(Tree* node, int column, QModelIndexList& list) const
{
    if (!node)
        return list;
    if (node != root_.get() && node->columnCount() >= column && node->object())
        list << indexOf(node, column);
    for (int i = 0; i < node->childCount(); ++i)
        collectColumnIndexes(node->child(i), column, list);
    return list;
}

QModelIndexList TreeModel::columnIndexes(int column) const
{
    QModelIndexList list;
    return collectColumnIndexes(root_.get(), column, list);
}

QModelIndexList TreeModel::rowIndexes(const QModelIndex& index) const
{
    QModelIndexList list;
    Tree* node = nodeOf(index);
    for (int column = 0; node && column < node->columnCount(); ++column)
        list << indexOf(node, column);
    return list;
}

void TreeModel::buildColumns(const clf::Type& type)
{
    if (!rootObject_)
        return;
    // With columnsFromFirstObject_ set, the attributes come from the object that buildNode stored,
    // which is why setup builds the tree first; otherwise they come from the type's prototype.
    // Without a source the present columns stay.
    const clf::Object* source = columnsFromFirstObject_ ? firstObject_ : clf::Prototype::find(type);
    if (!source)
        return;
    columns_.clear();
    clf::ExplorerAttributes found;
    source->explorerAttributes(found);
    // Sorted by upper-case key: "b", "A", "a" turn into "A", "b", "a" and then "A", "a", "b" in
    // the first pass.
    QList<clf::ExplorerAttrib*> sorted(found.begin(), found.end());
    // Neighbours swap only when the later key is strictly less: equal keys
    // keep their declared order.
    for (int end = sorted.size() - 1; end > 0; --end)
        for (int i = 0; i < end; ++i)
            if (sorted.at(i + 1)->sortKey().toUpper() < sorted.at(i)->sortKey().toUpper())
                sorted.swapItemsAt(i, i + 1);
    columns_ = sorted;
}

bool TreeModel::isListed(const clf::Object* object) const
{
    for (const clf::Type& type : types_)
        if (object->isA(type))
            return true;
    return false;
}

void TreeModel::buildTree(clf::Object* root, Tree* parent)
{
    auto* project = dynamic_cast<clf::Project*>(root);
    Container<clf::Part>* parts = project ? project->parts() : nullptr;
    // Without an application the filter is on, as every application has it.
    const bool filtered =
        (!clf::Application::exists() || clf::Application::instance()->treeFilterEnabled()) && !types_.empty();
    for (int i = 0; parts && i < parts->count(); ++i) {
        // Built without a parent, so that the unique_ptr frees the node if it is not kept.
        std::unique_ptr<Tree> node(buildNode(parts->at(i), nullptr));
        if (!node)
            continue;
        // A part of no listed type stays when a listed sub-part was found below it, as the row
        // that its children hang on.
        if ((filtered && isListed(node->object())) || node->childCount() > 0)
            parent->appendChild(node.release());
    }
}

Tree* TreeModel::buildNode(clf::Object* object, Tree* parent)
{
    // Tested before the node is made, so a rejected object brings neither itself nor its sub-parts
    // into the tree. An object passes when its value equals filterActive(): with filterActive()
    // true, a false value is left out. Objects that are not of columnType_ are not tested.
    if (filter_ && object->isA(columnType_)) {
        if (filter_->getVal(object).toBool() != filter_->filterActive())
            return nullptr;
        if (!firstObject_)
            firstObject_ = object;
    }
    auto* node = new Tree(this, object);
    if (parent)
        parent->appendChild(node);
    auto* part = dynamic_cast<clf::Part*>(object);
    // The recursion appends each listed sub-part to node through the parent argument, so its
    // result, null for a filtered one, needs no handling here.
    if (part && !types_.empty())
        forEachIn<clf::Part>(part->allParts(), [this, node](clf::Part* sub) {
            if (isListed(sub))
                buildNode(sub, node);
        });
    if (types_.empty() || !isListed(object))
        return node;
    if (part)
        forEachIn<clf::Shape>(part->allShapes(), [this, node](clf::Shape* shape) {
            if (shape->isA(columnType_))
                node->appendChild(new Tree(this, shape));
        });
    return node;
}

void TreeModel::setup(clf::Object* root, const std::vector<clf::Type>& types, const clf::Type& columnType,
                      clf::InterfaceAttrib* filter, int columnsFromFirstObject, bool showRoot)
{
    // Indexes hold raw Tree pointers, so the old nodes may go only inside a reset, which makes the
    // views drop their indexes.
    beginResetModel();
    filter_ = filter;
    columnsFromFirstObject_ = columnsFromFirstObject;
    types_ = types;
    columnType_ = columnType;
    rootObject_ = root;
    // buildNode fills this only while it is null; a leftover from the last set-up would decide the
    // columns.
    firstObject_ = nullptr;
    columns_.clear();
    root_ = std::make_unique<Tree>(this, nullptr);
    if (root) {
        if (showRoot) {
            auto* node = new Tree(this, root);
            root_->appendChild(node);
            buildTree(root, node);
        } else
            buildTree(root, root_.get());
        buildColumns(columnType);
    }
    endResetModel();
}

} // namespace clv
