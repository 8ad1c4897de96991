/*
 * Edits the cells of an objects view in a line edit. createEditor decides from the object's type,
 * the column and the lock whether an editor opens and whether it accepts changes. setEditorData
 * then loads the displayed text, and setModelData passes an editable line's text to the model.
 * Without a model set beforehand, no editor opens.
 */
#include "clv/explorer/ObjectsModelDelegate.h"

#include "att/ExplorerAttrib.h"
#include "clfbase/Exception.h"
#include "clv/explorer/ObjectsModel.h"
#include "kernelObj/Object.h"

#include <QLineEdit>

namespace clv {

ObjectsModelDelegate::ObjectsModelDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

QWidget* ObjectsModelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    clf::Object* object = model_ ? model_->objectAt(index) : nullptr;
    if (!object)
        return nullptr;
    // Mirrors the model's data, where objects of another type show only a name in column 0.
    if (!object->isA(model_->type())) {
        if (index.column() != 0)
            return nullptr;
        return new QLineEdit(parent);
    }
    auto* editor = new QLineEdit(parent);
    const QList<clf::ExplorerAttrib*>& columns = model_->columns();
    // The picture views show column 0 whatever the columns.
    if (model_->viewerType() == ObjectsModel::DetailsType || index.column() > 0) {
        if (index.column() < 0 || index.column() >= columns.size()) {
            // Deleted before the throw, or the parent widget would keep an editor nobody uses.
            delete editor;
            throw clf::Exception("Index out of range\n");
        }
        // A read-only column still opens an editor, so its text can be selected and copied.
        if (columns.at(index.column())->isReadOnly()) {
            editor->setReadOnly(true);
            return editor;
        }
    }
    editor->setFrame(false);
    editor->setReadOnly(object->isLocked());
    return editor;
}

void ObjectsModelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.model()->data(index, Qt::DisplayRole).toString());
}

void ObjectsModelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && !line->isReadOnly())
        model->setData(index, line->text(), Qt::EditRole);
}

} // namespace clv
