#include "clv/properties/ListModel.h"

#include "clv/properties/PropertyEditor.h"
#include "clv/window/Form.h"

#include "att/PEAttrib.h"
#include "clfbase/InternalError.h"
#include "clfbase/Variant.h"
#include "clfbase/VariantsList.h"
#include "kernel/ActionsStack.h"
#include "kernel/Application.h"
#include "kernel/AttribAction.h"
#include "kernel/Project.h"
#include "kernel/Selection.h"
#include "kernelObj/List.h"
#include "kernelObj/Object.h"

#include <QCoreApplication>
#include <QMultiHash>
#include <QTextBrowser>

namespace clv {

bool ListModel::hideReinforcement = true;

namespace {

// Editor kinds of the rows that behave apart.
constexpr int confirmedKind = 1;
constexpr int referenceKind = 2;
constexpr int listKind = 7;

QString translated(const char* text)
{
    return QCoreApplication::translate("clv::ListModel", text);
}

bool anyLocked(const QList<clf::Object*>& objects)
{
    for (clf::Object* object : objects)
        if (object && object->isLocked())
            return true;
    return false;
}

clf::Object* referenceOf(const clf::PEAttrib* attribute, clf::Object* object)
{
    return const_cast<clf::Object*>(dynamic_cast<const clf::Object*>(attribute->getVal(object).toPointer()));
}

bool isContainerKind(int kind)
{
    return kind >= 4 && kind <= 6;
}

// The object's own descriptor of that name, also where it is a row under a
// heading (the target number under the nodal density).
clf::PEAttrib* ownDescriptor(const clf::PEAttributes& own, const QString& name)
{
    if (clf::PEAttrib* found = own.find(name))
        return found;
    for (clf::PEAttrib* heading : own)
        if (heading && heading->children())
            if (clf::PEAttrib* found = ownDescriptor(*heading->children(), name))
                return found;
    return nullptr;
}

} // namespace

// ---- rows -------------------------------------------------------------------

ListItem::ListItem(ListItem* parent, clf::PEAttrib* attribute, const QList<clf::Object*>& objects)
    : parent_(parent)
    , attribute_(attribute)
{
    setObjects(objects);
    if (parent_)
        parent_->children_.append(this);
}

ListItem::~ListItem()
{
    if (parent_)
        parent_->children_.removeOne(this);
    deleteChildren();
}

void ListItem::deleteChildren()
{
    while (!children_.isEmpty())
        delete children_.last();
}

void ListItem::setObjects(const QList<clf::Object*>& objects)
{
    objects_ = objects;
    locked_ = anyLocked(objects_);
}

void ListItem::applyLock(bool parentLocked)
{
    locked_ = (locked_ || parentLocked) && !(attribute_ && attribute_->isNeverLocked());
}

int ListItem::rowCount() const
{
    return isExpandable() ? qMax(1, childCount()) : childCount();
}

int ListItem::row() const
{
    return parent_ ? parent_->children_.indexOf(const_cast<ListItem*>(this)) : 0;
}

int ListItem::depth() const
{
    int rows = 1;
    for (const ListItem* up = parent_; up; up = up->parent_)
        ++rows;
    return rows;
}

QString ListItem::label() const
{
    return attribute_ ? attribute_->label() : QString();
}

QString ListItem::helpText() const
{
    return attribute_ ? attribute_->helpText() : QString();
}

QString ListItem::value()
{
    varies_ = false;
    if (!attribute_)
        return translated("Error");
    const bool reference = attribute_->editorType() == referenceKind;
    clf::Object* first = objects_.value(0);
    clf::Variant start{QString()};
    if (first && !attribute_->hidesValue() && !reference)
        start = attribute_->getVal(first);
    for (int i = 1; i < objects_.size() && !varies_; ++i) {
        if (reference) {
            clf::Object* target = referenceOf(attribute_.get(), objects_.at(i));
            varies_ = target && !(target->nameValue() == start);
        } else {
            varies_ = !(attribute_->getVal(objects_.at(i)) == start);
        }
    }
    if (varies_)
        return attribute_->valueType() == 1 ? translated("false/true") : translated("Varies");
    return start.toQString();
}

QString ListItem::displayValue()
{
    if (!attribute_)
        return translated("Error");
    const int kind = attribute_->editorType();
    clf::VariantsList values;
    for (clf::Object* object : objects_) {
        if (kind == referenceKind) {
            clf::Object* target = referenceOf(attribute_.get(), object);
            values.add(target ? target->nameValue() : clf::Variant(QString()));
        } else if (attribute_->hidesValue()) {
            values.add(clf::Variant(QString()));
        } else {
            values.add(attribute_->getVal(object));
        }
    }
    varies_ = (isContainerKind(kind) || kind == listKind) ? objects_.size() > 1 : values.varies();
    return values.toDisplayString().toQString();
}

bool ListItem::isReadOnly() const
{
    if (!attribute_)
        return true;
    if (attribute_->isReadOnly())
        return true;
    for (clf::Object* object : objects_)
        if (attribute_->isReadOnlyFor(object))
            return true;
    return false;
}

bool ListItem::isExpandable() const
{
    if (!attribute_ || !attribute_->hasChildren())
        return false;
    const bool staticChildren = attribute_->children() && !attribute_->children()->isEmpty();
    if (objects_.size() > 1 && attribute_->editorType() != referenceKind && !staticChildren)
        return false;
    if (staticChildren)
        return true;
    // A reference opens when what it refers to has rows of its own.
    if (attribute_->editorType() == referenceKind) {
        QList<clf::Object*> referenced;
        clf::PEAttributes shared;
        ListModel::referencedObjects(attribute_.get(), objects_, referenced, shared);
        return !shared.isEmpty();
    }
    clf::PEAttributes collected;
    attribute_->collectChildren(collected, clf::List::instance().keyOf(objects_.value(0)));
    const bool any = !collected.isEmpty();
    qDeleteAll(collected);
    return any;
}

void ListItem::addChild(clf::PEAttrib* attribute, const QList<clf::Object*>& objects, ListModel* model,
                        QStringList& siblings)
{
    if (attribute->showAsItem()) {
        auto* item = new ListItem(this, static_cast<clf::PEAttrib*>(attribute->clone()), objects);
        item->applyLock(locked_);
        siblings << attribute->name().toQString();
        if (model)
            model->noteStartExpanded(item);
        return;
    }
    if (attribute->editorType() != referenceKind)
        return;
    QList<clf::Object*> referenced;
    clf::PEAttributes shared;
    ListModel::referencedObjects(attribute, objects, referenced, shared);
    for (clf::PEAttrib* inner : shared)
        if (!inner->parentAttribute() && !siblings.contains(inner->name().toQString()))
            addChild(inner, referenced, model, siblings);
}

void ListItem::populate(ListModel* model)
{
    if (populated_ || !isExpandable())
        return;
    populated_ = true;
    const int kind = attribute_->editorType();
    QStringList siblings;
    if (kind == referenceKind) {
        QList<clf::Object*> referenced;
        clf::PEAttributes shared;
        ListModel::referencedObjects(attribute_.get(), objects_, referenced, shared);
        for (clf::PEAttrib* attribute : shared)
            addChild(attribute, referenced, model, siblings);
        return;
    }
    // Generated descriptors: the rows take them, the rest are deleted here.
    clf::PEAttributes collected;
    clf::Object* first = objects_.value(0);
    attribute_->collectChildren(collected, clf::List::instance().keyOf(first));
    ListModel::sortAttributes(collected);
    QList<clf::PEAttrib*> unused(collected.begin(), collected.end());
    if (isContainerKind(kind) || kind == listKind) {
        for (int i = 0; i < unused.size(); ++i) {
            clf::PEAttrib* generated = unused.at(i);
            clf::Object* element = generated->object();
            if (!element)
                continue;
            auto* item = new ListItem(this, generated, {element});
            item->applyLock(false);
            unused[i] = nullptr;
        }
    }
    qDeleteAll(unused);
    if (attribute_->children() && !attribute_->children()->isEmpty()) {
        const clf::PEAttributes statics = *attribute_->children();
        for (clf::PEAttrib* child : statics)
            if (child && child->filter(first))
                addChild(child, objects_, model, siblings);
    }
}

bool ListItem::collapse()
{
    if (!isExpandable())
        return false;
    for (const ListItem* child : children_)
        if (child->populated_)
            return false;
    populated_ = false;
    deleteChildren();
    return true;
}

bool ListItem::confirmed() const
{
    const QString text = attribute_->confirmationText();
    if (text.isEmpty())
        return true;
    // Block by block, in the order first met: "block: a, b".
    QStringList blocks;
    QList<QStringList> names;
    for (clf::Object* object : objects_) {
        if (!object || attribute_->skipsConfirmation(object))
            continue;
        clf::Object* parent = object->parent();
        QString block = parent ? parent->name().toQString() : QString();
        clf::Object* grand = parent ? parent->parent() : nullptr;
        if (grand && !dynamic_cast<clf::Project*>(grand))
            block = grand->name().toQString() + QLatin1Char('/') + block;
        int at = blocks.indexOf(block);
        if (at < 0) {
            blocks << block;
            names << QStringList();
            at = blocks.size() - 1;
        }
        names[at] << object->name().toQString();
    }
    if (blocks.isEmpty() || !clf::Application::exists())
        return true;
    QString question = text + QStringLiteral("\n\n") + translated("Affected block(s):") + QLatin1Char('\n');
    for (int i = 0; i < blocks.size(); ++i) {
        QString line = (QStringList(blocks.at(i)) + names.at(i)).join(QStringLiteral(", "));
        line.replace(line.indexOf(QLatin1Char(',')), 1, QLatin1Char(':'));
        question += line + QLatin1Char('\n');
    }
    return clf::Application::instance()->messageBox(question, clf::Application::Information,
                                                    clf::Application::Ok | clf::Application::Cancel,
                                                    clf::Application::Ok)
        == clf::Application::Ok;
}

void ListItem::applyValue(const QVariant& value)
{
    if (!attribute_)
        return;
    QList<clf::Object*> differing;
    for (clf::Object* object : objects_)
        if (attribute_->getVal(object).toQVariant() != value)
            differing << object;
    if (differing.isEmpty())
        return;
    const bool goAhead = attribute_->editorType() != confirmedKind || confirmed();
    // Unlocking rebuilds the list, this row with it: the edit goes on with
    // its own descriptor.
    const std::unique_ptr<clf::PEAttrib> attribute(static_cast<clf::PEAttrib*>(attribute_->clone()));
    const std::weak_ptr<bool> alive = alive_;
    Form* form = Form::currentForm;
    clf::Project* project = clf::Project::current();
    // A refusal holds while the project stays locked; once it was unlocked
    // the value is asked for again.
    if (refusedValue_.isValid() && !(project && project->isLocked()))
        refusedValue_ = QVariant();
    if (refusedValue_.isValid() && refusedValue_ == value)
        return;
    // The one question comes before the first change; unlocking may record
    // steps of its own, which stay out of this edit's step.
    bool unlockedHere = false;
    if (project) {
        if (form)
            form->disconnectPropertyEditor();
        const bool keptLocked = project->askToUnlock(&unlockedHere);
        if (form)
            form->connectPropertyEditor();
        if (keptLocked) {
            if (!alive.expired())
                refusedValue_ = value;
            return;
        }
    }
    clf::ActionsStack* stack = clf::ActionsStack::instance();
    stack->beginGroup(clf::String(QStringLiteral("Group of actions")));
    if (goAhead) {
        for (clf::Object* object : differing)
            write(attribute.get(), object, attribute->getVal(object), value);
    }
    stack->endGroup();
    if (unlockedHere && form && form->propertyEditor())
        form->propertyEditor()->update();
}

void ListItem::setValue(clf::Object* object, const clf::Variant& oldValue, const QVariant& value)
{
    write(attribute_.get(), object, oldValue, value);
}

void ListItem::write(clf::PEAttrib* attribute, clf::Object* object, const clf::Variant& oldValue,
                     const QVariant& value)
{
    attribute->setVal(object, clf::Variant(value), true);
    const clf::Variant written = attribute->getVal(object);
    clf::PEAttributes own;
    object->peAttributes(own);
    const QString name = attribute->name().toQString();
    const bool changed = !(oldValue == written);
    if (clf::PEAttrib* descriptor = ownDescriptor(own, name)) {
        // The record joins the open step itself.
        if (changed)
            new clf::AttribAction(object, descriptor, oldValue, written);
    } else {
        CLF_INTERNAL_ERROR(QStringLiteral("No attrib was found with the name ") + name);
    }
    if (Form::currentForm) {
        // The title's mark, as for every other edit; the solved state is
        // the model's own business.
        if (changed)
            Form::currentForm->BaseForm::modified(true);
        Form::currentForm->refresh();
    }
}

// ---- model ------------------------------------------------------------------

ListModel::ListModel()
    : root_(std::make_unique<ListItem>(nullptr, nullptr))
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
    for (clf::PEAttrib* attribute : firsts)
        if (offered.count(keyOf(attribute)) == chosen.size())
            shared.append(attribute);
}

void ListModel::referencedObjects(const clf::PEAttrib* attribute, const QList<clf::Object*>& objects,
                                  QList<clf::Object*>& referenced, clf::PEAttributes& shared)
{
    QList<clf::Object*> source;
    for (clf::Object* object : objects) {
        clf::Object* target = referenceOf(attribute, object);
        if (!target)
            continue;
        if (referenced.isEmpty() || target->selectionMultiplicity() >= 2)
            source << target;
        referenced << target;
    }
    sharedAttributes(source, shared);
    sortAttributes(shared);
}

void ListModel::sortAttributes(clf::PEAttributes& attributes)
{
    attributes.sort();
}

void ListModel::noteStartExpanded(const ListItem* item) const
{
    if (editor_ && item->attribute() && item->attribute()->isExpanded() && item->isExpandable())
        editor_->expandedNames() << item->label();
}

void ListModel::addNode(clf::PEAttrib* attribute, const QList<clf::Object*>& chosen, ListItem* parent)
{
    if (!parent)
        parent = root_.get();
    if (attribute->showAsItem()) {
        auto* item = new ListItem(parent, static_cast<clf::PEAttrib*>(attribute->clone()), chosen);
        item->applyLock(parent->isLocked());
        noteStartExpanded(item);
        return;
    }
    // A reference listed in place of its row: the referenced objects' rows.
    if (attribute->editorType() != referenceKind)
        return;
    const bool locked = anyLocked(chosen);
    QList<clf::Object*> referenced;
    clf::PEAttributes shared;
    referencedObjects(attribute, chosen, referenced, shared);
    for (clf::PEAttrib* inner : shared) {
        if (inner->parentAttribute() || shared_.find(inner->name().toQString()))
            continue;
        auto* item = new ListItem(parent, static_cast<clf::PEAttrib*>(inner->clone()), referenced);
        item->applyLock(locked);
        noteStartExpanded(item);
    }
}

void ListModel::rebuild(const QList<clf::Object*>& chosen, const QList<clf::Object*>& attributeSource)
{
    beginResetModel();
    root_->deleteChildren();
    if (editor_ && editor_->detailsPane())
        editor_->detailsPane()->clear();
    sharedAttributes(attributeSource, shared_);
    sortAttributes(shared_);
    for (clf::PEAttrib* attribute : shared_) {
        if (attribute->parentAttribute() || (attribute->isReinforcement() && hideReinforcement))
            continue;
        addNode(attribute, chosen, nullptr);
    }
    endResetModel();
}

void ListModel::setObjects(const QList<clf::Object*>& chosen)
{
    rebuild(chosen, chosen);
}

void ListModel::update()
{
    if (!editor_)
        return;
    const QList<clf::Object*>* chosenList = editor_->chosenObjects();
    if (!chosenList) {
        rebuild({}, {});
        return;
    }
    QList<clf::Object*> chosen = *chosenList;
    if (chosen.isEmpty() && editor_->showsProjectWhenEmpty())
        if (clf::Project* project = editor_->viewedProject())
            chosen << project;
    // Boundary zones stand for three objects each: their own properties
    // decide which rows a mixed choice shows.
    QList<clf::Object*> multiple;
    for (clf::Object* object : clf::Selection::instance()->selected())
        if (object->selectionMultiplicity() > 1)
            multiple << object;
    QList<clf::Object*> source = chosen;
    if (!multiple.isEmpty() && chosen.size() != 1) {
        if (editor_->typeIndex() != 0)
            source = chosen.first()->selectionMultiplicity() <= 1 ? QList<clf::Object*>{chosen.first()} : chosen;
        else
            source = multiple;
    }
    rebuild(chosen, source);
}

ListItem* ListModel::itemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ListItem*>(index.internalPointer()) : root_.get();
}

QModelIndex ListModel::indexOf(ListItem* item, int column) const
{
    if (!item || item == root_.get())
        return QModelIndex();
    return createIndex(item->row(), column, item);
}

void ListModel::expand(const QModelIndex& index)
{
    ListItem* item = itemOf(index);
    if (!index.isValid() || item->isPopulated() || !item->isExpandable())
        return;
    // Populate first into a scratch list so that the view hears of the
    // exact number of rows.
    const int before = item->childCount();
    QList<ListItem*> kept = item->children_;
    item->populate(this);
    const int made = item->childCount() - before;
    if (made <= 0)
        return;
    QList<ListItem*> fresh = item->children_.mid(before);
    item->children_ = kept;
    beginInsertRows(index.sibling(index.row(), 0), before, before + made - 1);
    item->children_ += fresh;
    endInsertRows();
}

void ListModel::collapse(const QModelIndex& index)
{
    ListItem* item = itemOf(index);
    if (!index.isValid() || item->childCount() == 0)
        return;
    for (const ListItem* child : item->children_)
        if (child->isPopulated())
            return;
    beginRemoveRows(index.sibling(index.row(), 0), 0, item->childCount() - 1);
    item->collapse();
    endRemoveRows();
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
    if (!parent || parent == root_.get())
        return QModelIndex();
    return createIndex(parent->row(), 0, parent);
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    // Only created rows: the view asks for more through fetchMore.
    return itemOf(parent)->childCount();
}

int ListModel::columnCount(const QModelIndex&) const
{
    return 2;
}

bool ListModel::hasChildren(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    return itemOf(parent)->rowCount() > 0;
}

bool ListModel::canFetchMore(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return false;
    ListItem* item = itemOf(parent);
    return !item->isPopulated() && item->isExpandable();
}

void ListModel::fetchMore(const QModelIndex& parent)
{
    expand(parent);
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

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole)
        return false;
    itemOf(index)->applyValue(value);
    return true;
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

void ListModel::collectColumnIndexes(ListItem* item, int pos, QModelIndexList& list) const
{
    for (ListItem* child : item->children_) {
        list << createIndex(child->row(), pos, child);
        collectColumnIndexes(child, pos, list);
    }
}

QModelIndexList ListModel::columnIndexList(int pos) const
{
    QModelIndexList list;
    if (pos > 2)
        return list;
    list << createIndex(0, pos, root_.get());
    collectColumnIndexes(root_.get(), pos, list);
    return list;
}

} // namespace clv
