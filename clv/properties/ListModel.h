#pragma once

#include "att/PEAttributes.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace clf {
class Object;
class PEAttrib;
class Variant;
}

namespace clv {

class ListModel;
class PropertyEditor;

// One row of the property list: one property of all the objects it
// describes. Owns its descriptor (a clone, or one made for the row) and its
// sub-rows; a row is deleted with the rebuild or the collapse that ends it.
class ListItem {
public:
    ListItem(ListItem* parent, clf::PEAttrib* attribute, const QList<clf::Object*>& objects = {});
    ~ListItem();
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    ListItem* parent() const { return parent_; }
    ListItem* child(int i) const { return i >= 0 && i < children_.size() ? children_.at(i) : nullptr; }
    int childCount() const { return children_.size(); }
    const QList<ListItem*>& children() const { return children_; }
    // An expandable row counts at least one, so that it shows an expander
    // before it is filled.
    int rowCount() const;
    int row() const;
    // Rows from this one up to the root, both counted.
    int depth() const;
    void deleteChildren();

    clf::PEAttrib* attribute() const { return attribute_.get(); }
    const QList<clf::Object*>& objects() const { return objects_; }
    // Copies the objects; locked when one of them is.
    void setObjects(const QList<clf::Object*>& objects);
    // At least one object is locked and the property is not always editable.
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }
    // Whether the objects' values differed when a value was last read.
    bool varies() const { return varies_; }
    bool isPopulated() const { return populated_; }

    QString label() const;
    // The first object's value, "Varies" ("false/true" for a yes/no) when
    // the objects disagree, empty for a reference; "Error" without descriptor.
    QString value();
    // The text an editor starts from: the common value, or a summary of
    // the differing ones.
    QString displayValue();
    // The property's help, with the current units in place of placeholders.
    QString helpText() const;
    bool isReadOnly() const;

    bool isExpandable() const;
    // Makes the sub-rows once; the model announces them.
    void populate(ListModel* model);
    // Deletes the sub-rows unless one of them is itself filled; false when
    // they stay.
    bool collapse();

    // Writes the value to every object that differs, as one undo step,
    // asking to unlock the project first when it is locked.
    void applyValue(const QVariant& value);
    // Writes one object and records the change for undo.
    void setValue(clf::Object* object, const clf::Variant& oldValue, const QVariant& value);
    // The value whose writing the user refused by keeping the project locked.
    const QVariant& refusedValue() const { return refusedValue_; }

private:
    friend class ListModel;
    void addChild(clf::PEAttrib* attribute, const QList<clf::Object*>& objects, ListModel* model,
                  QStringList& siblings);
    void applyLock(bool parentLocked);
    // For a kind-1 property: whether the user lets the change go ahead.
    bool confirmed() const;
    static void write(clf::PEAttrib* attribute, clf::Object* object, const clf::Variant& oldValue,
                      const QVariant& value);

    ListItem* parent_;
    QList<ListItem*> children_;
    QList<clf::Object*> objects_;
    std::unique_ptr<clf::PEAttrib> attribute_;
    bool varies_ = false;
    bool populated_ = false;
    bool locked_ = false;
    QVariant refusedValue_;
    // Cleared when the row goes: the lock question can rebuild the list
    // while an edit of this row runs.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The two-column tree behind the property editor: the label, then the value
// of every property the chosen objects share.
class ListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // While set, the reinforcement properties are left out.
    static bool hideReinforcement;

    ListModel();
    ~ListModel() override;

    void setPropertyEditor(PropertyEditor* editor) { editor_ = editor; }
    PropertyEditor* propertyEditor() const { return editor_; }

    // Rebuilds the rows for the given objects, without an editor.
    void setObjects(const QList<clf::Object*>& chosen);
    // The properties every chosen object offers under the same name and help
    // text, as the first object declares them, in its order.
    static void sharedAttributes(const QList<clf::Object*>& chosen, clf::PEAttributes& shared);
    // The objects a reference property of the objects points at, and the
    // properties those share.
    static void referencedObjects(const clf::PEAttrib* attribute, const QList<clf::Object*>& objects,
                                 QList<clf::Object*>& referenced, clf::PEAttributes& shared);
    // Orders by upper-cased sort key, equal keys as declared.
    static void sortAttributes(clf::PEAttributes& attributes);
    const clf::PEAttributes& shownAttributes() const { return shared_; }
    ListItem* root() const { return root_.get(); }
    ListItem* itemOf(const QModelIndex& index) const;
    QModelIndex indexOf(ListItem* item, int column = 0) const;

    // Fills and announces the sub-rows of an expandable row (the view's
    // expansion); collapsing deletes them unless one is filled.
    void expand(const QModelIndex& index);
    void collapse(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role) const override;
    // An edited value (edit role, column 1) goes to every object of the row.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

public slots:
    // Rebuilds the rows for the editor's chosen objects.
    void update();
    // Indexes of the column of every created row, depth first, the root's first.
    QModelIndexList columnIndexList(int pos) const;

private:
    friend class ListItem;
    void rebuild(const QList<clf::Object*>& chosen, const QList<clf::Object*>& attributeSource);
    void addNode(clf::PEAttrib* attribute, const QList<clf::Object*>& chosen, ListItem* parent);
    void noteStartExpanded(const ListItem* item) const;
    void collectColumnIndexes(ListItem* item, int pos, QModelIndexList& list) const;

    PropertyEditor* editor_ = nullptr;
    std::unique_ptr<ListItem> root_;
    clf::PEAttributes shared_;
};

} // namespace clv
