/*
 * Turns an edit in the factors tree into a change of both the item model and the data set's factor
 * array. A cell must pass isFactorCell and the lock check before a line edit opens; on commit the
 * text is validated, parsed and written to both places, and only then does itemIsUpdated go out.
 */
#include "clv/window/ScenarioManagerDelegate.h"

#include "clv/window/PartialFactorDataSet.h"
#include "kernel/gui/DoubleValidator.h"

#include <QLineEdit>

namespace clv {

namespace {

// Only the factor rows under the first top-level item are edited.
bool isFactorCell(const QModelIndex& index)
{
    if (index.column() == 0)
        return false;
    // Factor cells lie on the third level (top-level item 0, group, entry), so the parent's parent
    // must be row 0 and have no parent itself.
    const QModelIndex grandparent = index.parent().parent();
    return grandparent.isValid() && grandparent.row() == 0 && !grandparent.parent().isValid();
}

} // namespace

ScenarioManagerDelegate::ScenarioManagerDelegate(bool locked, PartialFactorDataSet* dataSet, QObject* parent)
    : QItemDelegate(parent)
    , locked_(locked)
    , dataSet_(dataSet)
{
}

QWidget* ScenarioManagerDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const
{
    if (!isFactorCell(index))
        return nullptr;
    // Emitted before locked_ is read, because a directly connected slot may call setLocked or
    // setDataSet on this delegate.
    emit tryToUpdateUnLocked(index);
    if (locked_) {
        emit itemIsLocked(index);
        return nullptr;
    }
    auto* editor = new QLineEdit(parent);
    // As the editor's child, the validator is deleted with it and can be found again by
    // setModelData.
    editor->setValidator(new DoubleValidator(0.0, 100.0, editor)); // any number of decimals
    editor->installEventFilter(const_cast<ScenarioManagerDelegate*>(this));
    return editor;
}

void ScenarioManagerDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* field = qobject_cast<QLineEdit*>(editor))
        field->setText(index.data(Qt::DisplayRole).toString());
}

void ScenarioManagerDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (!field)
        return;
    if (auto* validator = field->findChild<DoubleValidator*>())
        validator->check();
    // An emptied field is no factor: the set and the tree keep theirs.
    bool isNumber = false;
    const double value = DoubleValidator::readNumber(field->text(), &isNumber);
    if (!isNumber)
        return;
    model->setData(index, field->text(), Qt::EditRole);
    const int group = index.parent().row();
    const int entry = index.row();
    // Three entries per group: group 1, entry 2 is factors[5]. Without a data set, or outside
    // these ranges, only the model changes.
    if (dataSet_ && group >= 0 && group < 3 && entry >= 0 && entry < 3)
        dataSet_->factors[static_cast<std::size_t>(3 * group + entry)] = value;
    emit itemIsUpdated(index);
}

void ScenarioManagerDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                   const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace clv
