/*
 * Selects the whole text on focus, and once more after the next mouse press, which would otherwise
 * drop the selection by placing the cursor.
 */
#include "clv/properties/SelectLineEdit.h"

namespace clv {

SelectLineEdit::SelectLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void SelectLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    selectOnNextPress = true;
}

void SelectLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    if (selectOnNextPress) {
        selectAll();
        selectOnNextPress = false;
    }
}

} // namespace clv
