/*
 * Links the cells of the coordinates table to their line editors. It opens an editor when the
 * project's lock allows it, fills it and writes the number back with five decimals in the default
 * locale, and reports keys and stored values through valueChanged(). While a shape with a free
 * number of points is drawn, it also keeps a further row below the one being edited.
 */
#include "clv/dialogs/GeometryEditorTableDelegate.h"

#include "clv/dialogs/GeometryEditor.h"
#include "clv/dialogs/GeometryEditorLineEdit.h"
#include "clv/dialogs/GeometryEditorTableModel.h"
#include "kernel/Application.h"
#include "kernel/Project.h"

#include <QKeyEvent>
#include <QLocale>

namespace clv {

GeometryEditorTableDelegate::GeometryEditorTableDelegate(QTableView* view, GeometryEditor* editor)
    : QItemDelegate(editor)
    , view_(view)
    , editor_(editor)
{
}

// A preset row count fixes the number of points, so the table grows only in drawing mode with a
// count of 0.
bool GeometryEditorTableDelegate::addsRows() const
{
    return editor_ && editor_->mode() == GeometryEditor::DrawingMode && editor_->drawRowCount() == 0;
}

QWidget* GeometryEditorTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                   const QModelIndex& index) const
{
    clf::Application* application = clf::Application::instance();
    if (clf::Project* project = application ? application->currentProject() : nullptr) {
        bool unlocked = false;
        // Kept locked, or just unlocked by the question: the user starts again.
        if (project->askToUnlock(&unlocked) || unlocked)
            return nullptr;
    }
    return new GeometryEditorLineEdit(parent, editor_ ? editor_->tableModel() : nullptr, index, editor_);
}

void GeometryEditorTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    const QLocale locale;
    bool ok = false;
    // A blank row has no value to read, so its editor opens with 0 in five decimals.
    double value = locale.toDouble(index.data().toString(), &ok);
    if (!ok)
        value = index.data().canConvert<double>() && !index.data().isNull() ? index.data().toDouble() : 0.0;
    line->setText(locale.toString(value, 'f', 5));
}

void GeometryEditorTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                               const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    const QLocale locale;
    // Text that is not a number reads as 0.
    const QString text = locale.toString(locale.toDouble(line->text()), 'f', 5);
    if (model->setData(index, text, Qt::EditRole))
        emit const_cast<GeometryEditorTableDelegate*>(this)->valueChanged();
    // With four rows, confirming row 3 adds row 4, while confirming row 2 adds none. The new row
    // has no record until a value is set in it.
    if (addsRows() && index.row() == model->rowCount() - 1)
        model->insertRow(model->rowCount());
}

bool GeometryEditorTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::KeyPress && (model->flags(index) & Qt::ItemIsEditable)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Once the key press has added a row, the edited one is no longer the last, so
        // setModelData() does not add a second.
        if (addsRows() && index.row() == model->rowCount() - 1)
            model->insertRow(model->rowCount());
        // F2 opens the editor without changing the value.
        if (key->key() != Qt::Key_F2 && key->text() != index.data().toString())
            emit valueChanged();
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

} // namespace clv
