/*
 * Adds click and focus signals to a line edit, using one flag to pair focus-in with focus-out and
 * another to alternate between presses.
 */
#include "clv/properties/Editor.h"

#include <QCoreApplication>

namespace clv {

Editor::Editor(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("EditorClass"));
    setWindowTitle(QCoreApplication::translate("EditorClass", "Editor"));
    resize(QSize(400, 101).expandedTo(minimumSizeHint()));
}

void Editor::mousePressEvent(QMouseEvent* event)
{
    // The base class places the cursor first; run later, it would undo a selection made by a
    // receiver of editorClicked.
    QLineEdit::mousePressEvent(event);
    if (clickToggle) {
        deselect();
        clickToggle = false;
    } else {
        emit editorClicked();
        clickToggle = true;
    }
}

void Editor::focusInEvent(QFocusEvent* event)
{
    // A second focus-in before the focus-out is swallowed whole.
    if (hasFocusFlag)
        return;
    hasFocusFlag = true;
    QLineEdit::focusInEvent(event);
    emit foucseInEditor();
}

void Editor::focusOutEvent(QFocusEvent* event)
{
    if (!hasFocusFlag)
        return;
    hasFocusFlag = false;
    // Sent before the base class handles the event, so receivers hear of it ahead of
    // editingFinished.
    emit foucseOutEditor();
    QLineEdit::focusOutEvent(event);
}

} // namespace clv
