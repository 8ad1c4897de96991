/*
 * Supplies a validated line edit for each cell being edited and leaves moving the text between
 * model and editor to QItemDelegate.
 */
#include "clv/properties/DoubleDelegate.h"

#include <QDoubleValidator>
#include <QLineEdit>

namespace clv {

DoubleDelegate::DoubleDelegate(QObject* parent, bool allowNegative)
    : QItemDelegate(parent)
    , allowNegative(allowNegative)
{
}

QWidget* DoubleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    Q_UNUSED(option)
    Q_UNUSED(index)
    auto* editor = new QLineEdit(parent);
    // Owned by the editor, so it goes when the cell closes.
    auto* validator = new QDoubleValidator(allowNegative ? -1000000.0 : 0.0, 1000000.0, 3, editor);
    // Standard notation refuses exponents such as 1e3.
    validator->setNotation(QDoubleValidator::StandardNotation);
    editor->setValidator(validator);
    return editor;
}

} // namespace clv
