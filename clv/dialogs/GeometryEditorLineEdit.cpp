/*
 * Watches the keys typed into a coordinate cell and enables Apply before the text is confirmed.
 * The persistent index keeps pointing at the same cell when rows are added meanwhile.
 */
#include "clv/dialogs/GeometryEditorLineEdit.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/GeometryEditorTableModel.h"

#include <QKeyEvent>

namespace clv {

GeometryEditorLineEdit::GeometryEditorLineEdit(QWidget* parent, GeometryEditorTableModel* model,
                                               const QModelIndex& index, GeometryEditor* editor)
    : QLineEdit(parent)
    , model_(model)
    , index_(index)
    , editor_(editor)
{
}

void GeometryEditorLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Keypad Enter confirms a value rather than typing one, so it does not enable Apply.
    const bool keypadEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::KeypadModifier);
    if (!keypadEnter && editor_ && model_ && event->text() != model_->data(index_).toString())
        editor_->enableApply();
    QLineEdit::keyPressEvent(event);
}

} // namespace clv
