#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace clf {
class Object;
class PEAttrib;
class PEAttributes;
}

namespace clv {

class PropertyEditor;

// One row of the property list: one property of all the objects it
// describes. Owns its clone of the descriptor and its sub-rows.
class ListItem {
public:
    ListItem(ListItem* parent, clf::PEAttrib* attribute, const QList<clf::Object*>& objects);
    ~ListItem();
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    ListItem* parent() const { return parent_; }
    ListItem* child(int i) const { return i >= 0 && i < children_.size() ? children_.at(i) : nullptr; }
    int childCount() const { return children_.size(); }
    int row() const;
    clf::PEAttrib* attribute() const { return attribute_.get(); }
    const QList<clf::Object*>& objects() const { return objects_; }
    // At least one object is locked.
    bool isLocked() const { return locked_; }
    // Whether the objects' values differed when the value was last read.
    bool varies() const { return varies_; }

    QString label() const;
    // The first object's value, "Varies" ("false/true" for a yes/no) when
    // the objects disagree, empty for a reference; "Error" without descriptor.
    QString value();

private:
    ListItem* parent_;
    QList<ListItem*> children_;
    std::unique_ptr<clf::PEAttrib> attribute_;
    QList<clf::Object*> objects_;
    bool varies_ = false;
    bool locked_ = false;
};

// The two-column tree behind the property editor: the label, then the value
// of every property the chosen objects share.
class ListModel : public QAbstractItemModel {
    Q_OBJECT

public:
    ListModel();
    ~ListModel() override;

    void setPropertyEditor(PropertyEditor* editor) { editor_ = editor; }
    PropertyEditor* propertyEditor() const { return editor_; }

    // Rebuilds the rows for the chosen objects.
    void setObjects(const QList<clf::Object*>& chosen);
    // The properties every chosen object offers under the same name and help
    // text, as the first object declares them, in its order.
    static void sharedAttributes(const QList<clf::Object*>& chosen, clf::PEAttributes& shared);
    ListItem* root() const { return root_.get(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    ListItem* itemOf(const QModelIndex& index) const;

    PropertyEditor* editor_ = nullptr;
    std::unique_ptr<ListItem> root_;
};

} // namespace clv
