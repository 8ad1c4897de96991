#pragma once

#include <QItemDelegate>
#include <QPointer>

namespace clv {

class ObjectsModel;

// Renames objects in place in the objects views: a line edit over the
// identification column, read-only for a locked object of the model's type
// or a read-only column; objects of another type are renamed in column 0.
class ObjectsModelDelegate : public QItemDelegate {
public:
    explicit ObjectsModelDelegate(QObject* parent = nullptr);

    void setModel(ObjectsModel* model) { model_ = model; }
    ObjectsModel* model() const { return model_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QPointer<ObjectsModel> model_;
};

} // namespace clv
