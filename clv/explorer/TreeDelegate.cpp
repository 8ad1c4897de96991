/*
 * Supplies the in-place editors of the tree's cells and draws the grid lines around them.
 * createEditor() picks a widget from the column's attribute and the object's state,
 * setEditorData() fills it and setModelData() hands the result to the model. The later two know
 * the editor only by its widget class and the boolEditor property, so a new kind of editor has to
 * be added in all three.
 */
#include "clv/explorer/TreeDelegate.h"

#include "clv/explorer/Tree.h"
#include "clv/explorer/TreeModel.h"
#include "clv/explorer/TreeView.h"
#include "clv/properties/ObjectFunctionEditor.h"

#include "att/ExplorerAttrib.h"
#include "clfbase/Exception.h"
#include "kernel/Application.h"
#include "kernel/BaseObjectFunction.h"
#include "kernel/Project.h"
#include "kernelObj/Object.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace clv {

namespace {

// Which combo box an editor is: the yes/no one or a choice list.
const char* const boolEditor = "treeBoolEditor";

clf::Object* rowObject(const QModelIndex& index)
{
    Tree* node = TreeModel::nodeOf(index);
    return node ? node->object() : nullptr;
}

} // namespace

TreeDelegate::TreeDelegate(TreeView* view)
    : QItemDelegate(view)
    , view_(view)
{
}

// Uses model_ without testing it; createEditor() returns before this call when there is no model.
clf::ExplorerAttrib* TreeDelegate::columnAttribute(const QModelIndex& index) const
{
    const QList<clf::ExplorerAttrib*>& columns = model_->attributes();
    if (index.column() < 0 || index.column() >= columns.size())
        throw clf::Exception("Index out of range\n");
    return columns.at(index.column());
}

QWidget* TreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    clf::Project* project = clf::Application::exists() ? clf::Application::instance()->currentProject() : nullptr;
    // The question is put only for a locked project, and a true answer ends the edit before an
    // editor is made.
    if (project && project->isLocked() && project->askToUnlock())
        return nullptr;
    clf::Object* object = rowObject(index);
    if (!object || !model_)
        return nullptr;
    // Such a row shows only its name, in column 0, so its other cells get no editor.
    if (!object->isA(model_->columnType())) {
        if (index.column() != 0)
            return nullptr;
        auto* name = new QLineEdit(parent);
        name->setFrame(false);
        return name;
    }
    clf::ExplorerAttrib* attribute = columnAttribute(index);
    const bool readOnly = attribute->isReadOnly();
    const bool locked = readOnly || object->isLocked();
    // Still opens a line, so that the text can be selected and copied. Nothing typed can get
    // through, and Tree::setData() leaves read-only attributes alone as well.
    if (readOnly) {
        auto* line = new QLineEdit(parent);
        line->setReadOnly(true);
        return line;
    }
    if (attribute->valueType() == 6) {
        // The function belongs to the attribute and not to the row, so it has to be pointed at
        // this row's object before checkEnable() is asked. Without a function the editor still
        // opens, with its button disabled.
        clf::BaseObjectFunction* function = attribute->objectFunction();
        if (function)
            function->setObject(object);
        auto* editor = new ObjectFunctionEditor(function, parent);
        editor->lineEdit()->hide();
        editor->button()->setEnabled(function && function->checkEnable(object) && !locked);
        return editor;
    }
    // Decided by the type of the cell's present value, not by the attribute's editor type. The
    // property set below tells this box from a choice list later.
    if (model_->data(index).type() == QVariant::Bool) {
        auto* box = new QComboBox(parent);
        box->setProperty(boolEditor, true);
        box->setEnabled(!locked);
        return box;
    }
    // Left empty here; setEditorData() adds the choices, which depend on the object.
    if (attribute->editorType() == 2)
        return new QComboBox(parent);
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // A locked object still opens the editor, but only for reading.
    line->setReadOnly(locked);
    return line;
}

void TreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString shown = model_ ? model_->data(index).toString() : QString();
    if (auto* function = qobject_cast<ObjectFunctionEditor*>(editor)) {
        function->lineEdit()->setText(shown);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(shown);
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A view can fill an open editor again when the data changes, and without this the items
        // would pile up.
        box->clear();
        if (box->property(boolEditor).toBool()) {
            // setModelData() takes index 1 for true, so the order is fixed while the texts are
            // free to be translated.
            box->addItems({tr("false"), tr("true")});
            box->setCurrentIndex(model_->data(index).toBool() ? 1 : 0);
        } else {
            box->addItems(columnAttribute(index)->choicesFor(rowObject(index)));
            // A value that is not among the choices gives -1, and the box starts with nothing
            // picked.
            box->setCurrentIndex(box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
        }
    }
    // Editing a copied cell makes the copy stale.
    if (view_->copyRect().intersects(view_->visualRect(index)))
        QApplication::clipboard()->clear();
    view_->refresh();
}

void TreeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    // The function editor writes nothing back through the model; its line edit only carries the
    // shown text.
    if (qobject_cast<ObjectFunctionEditor*>(editor))
        return;
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        value = line->text();
    else if (auto* box = qobject_cast<QComboBox*>(editor))
        value = box->property(boolEditor).toBool() ? QVariant(box->currentIndex() == 1) : QVariant(box->currentText());
    else
        return;
    model->setData(index, value, Qt::EditRole);
}

void TreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    // Without save and restore the gray pen would carry over to whatever is painted next.
    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine));
    const QRect& r = option.rect;
    // The bottom line runs 1000 pixels past the cell on the side of the tree's indentation, so it
    // also passes under the branches. For a cell from x = 40 to 139, read left to right, it goes
    // from -960 to 139.
    if (QApplication::isRightToLeft()) {
        painter->drawLine(r.right() + 1000, r.bottom(), r.left(), r.bottom());
        painter->drawLine(r.left(), r.top(), r.left(), r.bottom());
    } else {
        painter->drawLine(r.left() - 1000, r.bottom(), r.right(), r.bottom());
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
    painter->restore();
}

QSize TreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Leaves some room around the text for the grid lines: 80 by 16 becomes 85 by 21.
    return QItemDelegate::sizeHint(option, index) + QSize(5, 5);
}

void TreeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    QItemDelegate::updateEditorGeometry(editor, option, index);
    // Takes one pixel off the right and the bottom, so an editor of 100 by 20 becomes 99 by 19 and
    // the bottom grid line stays in view.
    editor->setGeometry(editor->geometry().adjusted(0, 0, -1, -1));
}

} // namespace clv
