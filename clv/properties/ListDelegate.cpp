/*
 * Draws the rows of a two-column property list and edits the values in its second column. Opening
 * a cell picks a widget by the attribute's value kind, fills it and remembers the text it opened
 * with; committing compares against that text for most kinds and writes through the row. A choice
 * list also previews the highlighted entry on the row's first object, and that preview has to be
 * undone before a commit or a close. The open editor, its row and the preview are shared state
 * that even the const methods change, so the order of calls matters.
 */
#include "clv/properties/ListDelegate.h"

#include "clv/properties/Calculator.h"
#include "clv/properties/Editor.h"
#include "clv/properties/ListModel.h"
#include "clv/properties/ListView.h"
#include "clv/properties/NumericEditor.h"
#include "clv/properties/ObjectFunctionEditor.h"
#include "clv/properties/PropertyEditor.h"
#include "clv/window/Form.h"

#include "att/PEAttrib.h"
#include "clfbase/Color.h"
#include "kernel/Application.h"
#include "kernel/BaseObjectFunction.h"
#include "kernelObj/Object.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolButton>

namespace clv {

namespace {

// Value kinds of the rows' attributes.
constexpr int boolKind = 1;
constexpr int numberKind = 2;
constexpr int choiceKind = 3;
constexpr int textKind = 4;
constexpr int functionKind = 6;
// Editor kinds: a choice among objects, a choice among texts, a colour.
constexpr int objectChoiceKind = 3;
constexpr int textChoiceKind = 8;
constexpr int colourKind = 10;
// Room for the expand icon at the label cell's end.
constexpr int iconWidth = 18;

// Stands in for the real editor where a row is locked, read-only or of an unhandled kind, so that
// the value can still be selected and copied.
QLineEdit* readOnlyLine(QWidget* parent)
{
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    line->setReadOnly(true);
    return line;
}

// Without an application object the layout counts as left to right.
bool leftToRight()
{
    return !clf::Application::exists() || clf::Application::instance()->isLeftToRight();
}

} // namespace

ListDelegate::ListDelegate()
    : QItemDelegate(nullptr)
{
    // Listening to its own signal covers each way of closing: Return in eventFilter, closeCurrent,
    // and the keys handled by the base class, such as Escape. Each of them thereby ends a running
    // preview.
    connect(this, &QAbstractItemDelegate::closeEditor, this, &ListDelegate::editorClosed);
}

ListDelegate::~ListDelegate() = default;

void ListDelegate::setView(ListView* view)
{
    view_ = view;
    // The view needs its model before it is passed in; otherwise the reset is not watched and
    // currentItem_ would outlive its row.
    if (view_ && view_->model()) {
        // A rebuild deletes the rows and the open editor with them.
        connect(view_->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // The signal comes before the reset, while the objects can still take back their
            // value.
            endPreview();
            currentItem_ = nullptr;
        });
    }
}

// Relies on the model storing a ListItem pointer in each valid index it creates.
ListItem* ListDelegate::rowOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<ListItem*>(index.internalPointer()) : nullptr;
}

// Asks the view to write the editor's value, which leads to setModelData. The editor stays open.
void ListDelegate::commitCurrent()
{
    if (currentEditor_)
        emit commitData(currentEditor_);
}

// Closes without writing, so a caller that wants the value kept has to call commitCurrent first.
// The member is cleared before the signal goes out, and slots running during the signal already
// see no open editor.
void ListDelegate::closeCurrent()
{
    if (!currentEditor_)
        return;
    QWidget* editor = currentEditor_;
    currentEditor_ = nullptr;
    emit closeEditor(editor);
}

void ListDelegate::editorClosed()
{
    // Has to come first: endPreview writes the start value back through the object and attribute
    // that the next lines drop.
    endPreview();
    previewObject_ = nullptr;
    previewAttribute_.reset();
    currentEditor_ = nullptr;
}

bool ListDelegate::eventFilter(QObject* object, QEvent* event)
{
    QWidget* editor = qobject_cast<QWidget*>(object);
    // The event may come from a part inside the editor, such as the line of a numeric editor. The
    // view knows only the outer widget, so commit and close are sent for that one.
    if (currentEditor_ && editor && currentEditor_->isAncestorOf(editor))
        editor = currentEditor_;
    if (!editor)
        return QItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A popup of the editor's own (a choice list) or a move inside
        // the editor is no leaving.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false;
        // Climbs from the widget that now has the focus. Meeting the editor on the way means that
        // the focus only moved between its parts, for example from the line to the calculator
        // button.
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == editor)
                return false;
        // Leaving commits but does not close, so a later commit from the same editor is possible.
        emit commitData(editor);
        return true;
    }
    return QItemDelegate::eventFilter(object, event);
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ListItem* item = rowOf(index);
    if (!item) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem adjusted = option;
    const bool expandable = item->isExpandable();
    // An expandable row keeps its normal label colour even when it is read-only or locked; only
    // its value cell turns grey.
    if ((item->isReadOnly() || item->isLocked()) && (!expandable || index.column() == 1))
        adjusted.palette.setColor(QPalette::Text, Qt::darkGray);
    QItemDelegate::paint(painter, adjusted, index);

    painter->save();
    painter->setPen(QPen(Qt::gray, 1, Qt::SolidLine));
    const QRect cell = option.rect;
    clf::PEAttrib* attribute = item->attribute();
    // The fill comes after the base class has painted and covers the colour's text, unless the
    // colour's fourth component makes it transparent.
    if (index.column() == 1 && attribute && attribute->editorType() == colourKind) {
        clf::Color colour;
        colour.fromText(item->displayValue());
        painter->fillRect(cell, QColor(colour.component(0), colour.component(1), colour.component(2),
                                       colour.component(3)));
    }
    bool selected = false;
    bool focused = false;
    if (view_) {
        selected = view_->selectionModel() && view_->selectionModel()->isRowSelected(index.row(), index.parent());
        // An open editor takes the focus from the view, so focus on the editor or inside it counts
        // as well. Otherwise the label would lose its highlighted look during editing.
        focused = view_->hasFocus() || (currentEditor_ && currentEditor_->isAncestorOf(QApplication::focusWidget()))
            || (currentEditor_ && currentEditor_->hasFocus());
    }
    // The base class has already painted, so this colour reaches only the label drawn below.
    if (selected && focused)
        adjusted.palette.setColor(QPalette::Text, Qt::white);
    const bool ltr = leftToRight();
    if (index.column() == 0) {
        QTextDocument label;
        label.setDefaultFont(adjusted.font);
        label.setDocumentMargin(0);
        label.setHtml(item->label());
        // One pixel is left free at the start, and 19 more go to the icon: a cell 120 wide leaves
        // 119 for a plain label and 100 for an expandable one.
        const int room = cell.width() - 1 - (expandable ? iconWidth + 1 : 0);
        painter->save();
        // In a right-to-left layout the icon sits at the left edge, so the label of an expandable
        // row starts behind it.
        const int start = ltr || !expandable ? cell.left() + 1 : cell.left() + iconWidth + 1;
        painter->translate(start, cell.top() + 1);
        // The painter has been moved, so the clip starts at 0,0. A cell narrower than the icon
        // would give a negative width, which is raised to 0 and hides the label.
        const QRect clip(0, 0, qMax(0, room), cell.height() - 1);
        painter->setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = adjusted.palette;
        context.palette.setColor(QPalette::Text, adjusted.palette.color(QPalette::Text));
        context.clip = clip;
        label.documentLayout()->draw(painter, context);
        painter->restore();

        const bool topLevel = !index.parent().isValid();
        const bool expanded = view_ && view_->isExpanded(index);
        const bool active = selected && view_ && view_->hasFocus();
        QString icon;
        if (expanded)
            icon = active ? QStringLiteral(":/icons/ExpandedSelected.png") : QStringLiteral(":/icons/ExpandedNotSelected.png");
        else if (ltr)
            icon = active ? QStringLiteral(":/icons/CollapsedSelectedRight.png")
                          : QStringLiteral(":/icons/CollapsedNotSelectedRight.png");
        else
            icon = active ? QStringLiteral(":/icons/CollapsedSelectedLeft.png")
                          : QStringLiteral(":/icons/CollapsedNotSelectedLeft.png");
        // The dividing line and the icon lie on the side next to the value column, which changes
        // with the layout direction. Child rows get the line but no icon.
        if (ltr) {
            painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            if (topLevel && expandable)
                painter->drawPixmap(cell.right() - iconWidth, cell.top(), QPixmap(icon));
        } else {
            painter->drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
            if (topLevel && expandable)
                painter->drawPixmap(cell.left(), cell.top(), QPixmap(icon));
        }
    }
    // Reaching beyond the cell's start lines the indentation of child rows.
    if (ltr)
        painter->drawLine(cell.left() - 1000, cell.bottom(), cell.right(), cell.bottom());
    else
        painter->drawLine(cell.left(), cell.bottom(), cell.right() + 1000, cell.bottom());
    painter->restore();
}

QSize ListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(5, 5);
}

// Only the value column can be edited. The widget is chosen by value kind and lock state, then
// exchanged or restricted if the row is read-only; setEditorData fills it afterwards and has to
// cope with each of these widgets.
QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    ListItem* item = rowOf(index);
    if (!item || index.column() != 1)
        return nullptr;
    currentEditor_ = nullptr;
    currentItem_ = item;
    clf::PEAttrib* attribute = item->attribute();
    const int kind = attribute ? attribute->valueType() : 0;
    const bool locked = item->isLocked();
    QWidget* editor = nullptr;
    if (kind == boolKind) {
        editor = locked ? static_cast<QWidget*>(readOnlyLine(parent)) : new QComboBox(parent);
    } else if (kind == numberKind) {
        auto* number = new NumericEditor(parent, 0);
        number->setUnit(attribute->unit());
        number->lineEdit()->setReadOnly(locked);
        number->calculatorButton()->setEnabled(!locked);
        // Return and focus-out reach the line, the editor's focus proxy.
        number->lineEdit()->installEventFilter(const_cast<ListDelegate*>(this));
        // The calculator is a single shared instance, so opening a numeric row makes that row its
        // target in place of the previous one.
        Calculator::instance()->setTarget(item);
        editor = number;
    } else if (kind == choiceKind) {
        if (locked) {
            editor = readOnlyLine(parent);
        } else {
            auto* choices = new QComboBox(parent);
            choices->clearFocus();
            choices->setEnabled(!attribute->isReadOnly());
            // Connected while the list is still empty. fillChoices blocks the signals during
            // filling, so that only later changes of the entry start a preview.
            connect(choices, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    [this, choices](int entry) { const_cast<ListDelegate*>(this)->comboItemChanged(choices->itemText(entry)); });
            editor = choices;
        }
    } else if (kind == textKind) {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setReadOnly(locked);
        editor = line;
    } else if (kind == functionKind) {
        clf::BaseObjectFunction* function = attribute->objectFunction();
        // The function works on the first selected object, or on null if the row has none. With
        // several objects, a function meant for one object gets a disabled button.
        if (function)
            function->setObject(item->objects().value(0));
        auto* button = new ObjectFunctionEditor(function, parent);
        if (function && item->objects().size() > 1 && function->isForOneObjectOnly())
            button->setEnabled(false);
        button->lineEdit()->hide();
        button->button()->setEnabled(!locked);
        editor = button;
    } else {
        editor = readOnlyLine(parent);
    }
    // An action's button stays: its row has no value to write.
    const bool keeps = kind == choiceKind || kind == functionKind;
    if (item->isReadOnly() && !keeps && !qobject_cast<QLineEdit*>(editor)) {
        delete editor;
        editor = readOnlyLine(parent);
    } else if (item->isReadOnly() && !keeps) {
        // The cast holds because the branch above has already replaced any read-only editor here
        // that is not a line.
        static_cast<QLineEdit*>(editor)->setReadOnly(true);
    }
    currentEditor_ = editor;
    return editor;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    ListItem* item = rowOf(index);
    if (!item || !editor)
        return;
    currentItem_ = item;
    const QString display = item->displayValue();
    // The displayed text is the reference for setModelData: an editor still showing it writes
    // nothing for texts, choices and numbers.
    currentValue_ = clf::Variant(display);
    clf::PEAttrib* attribute = item->attribute();
    const int kind = attribute ? attribute->valueType() : 0;
    const int editorKind = attribute ? attribute->editorType() : 0;
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Read-only rows just show their text and leave before startEdit is emitted. Choices and
    // functions go on, because createEditor kept their own widgets.
    if (item->isReadOnly() && editorKind != textChoiceKind && kind != choiceKind && kind != functionKind) {
        if (line)
            line->setText(display);
        return;
    }
    if (kind == boolKind) {
        auto* choices = qobject_cast<QComboBox*>(editor);
        if (!choices) {
            if (line)
                line->setText(display);
            return;
        }
        choices->clear();
        choices->addItem(tr("False"));
        choices->addItem(tr("True"));
        // Differing objects get a third entry with index 2. setModelData writes only for 0 and 1,
        // so leaving this entry selected changes no object.
        if (item->varies()) {
            choices->addItem(tr("False/True"));
            choices->setCurrentIndex(2);
        } else {
            choices->setCurrentIndex(currentValue_.toBool() ? 1 : 0);
        }
    } else if (kind == numberKind) {
        if (auto* number = qobject_cast<NumericEditor*>(editor)) {
            number->setRawValue(currentValue_.toDouble());
            number->lineEdit()->selectAll();
            number->syncCalculator();
        }
    } else if (kind == choiceKind) {
        if (!qobject_cast<QComboBox*>(editor)) {
            if (line)
                line->setText(display);
            return;
        }
        fillChoices(editor, item, index);
    } else if (auto* function = qobject_cast<ObjectFunctionEditor*>(editor)) {
        function->lineEdit()->setText(display);
    } else if (line) {
        line->setText(display);
    }
    emit const_cast<ListDelegate*>(this)->startEdit(index);
}

// Fills the list and prepares the preview: the first object, a clone of the attribute and the
// value to return to. Without an object there is no preview, and comboItemChanged returns at once.
void ListDelegate::fillChoices(QWidget* editor, ListItem* item, const QModelIndex&) const
{
    auto* choices = static_cast<QComboBox*>(editor);
    // Filling never changes an object.
    const QSignalBlocker quiet(choices);
    clf::PEAttrib* attribute = item->attribute();
    clf::Object* first = item->objects().value(0);
    choices->clear();
    if (attribute->editorType() == textChoiceKind) {
        choices->addItems(attribute->choicesFor(first));
    } else if (attribute->editorType() == objectChoiceKind) {
        for (clf::Object* offered : attribute->objectChoices(first))
            if (offered)
                choices->addItem(offered->name().toQString());
    }
    const QString display = currentValue_.toQString();
    // The text for differing values is added as the last entry, and comboItemChanged recognises it
    // by that position. An entry added after it would break this.
    if (item->varies()) {
        choices->addItem(display);
        choices->setCurrentIndex(choices->count() - 1);
    } else {
        choices->setCurrentIndex(choices->findText(display, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // An earlier preview has to be undone before its object and start value are replaced. It also
    // means that getVal below reads a real value and not a previewed one.
    endPreview();
    previewObject_ = first;
    previewAttribute_.reset(first ? static_cast<clf::PEAttrib*>(attribute->clone()) : nullptr);
    previewStart_ = first ? attribute->getVal(first) : clf::Variant();
}

// Shows an entry on the first object without recording it. With a start value of A, moving to B
// and then to C overwrites the object twice, while previewStart_ stays A and is what endPreview
// restores.
void ListDelegate::comboItemChanged(const QString& text)
{
    if (!previewObject_ || !previewAttribute_)
        return;
    auto* choices = qobject_cast<QComboBox*>(currentEditor_.data());
    const bool summary = choices && currentItem_ && currentItem_->varies() && choices->currentIndex() == choices->count() - 1;
    if (summary) {
        // The objects' own differing values, the first one's included.
        endPreview();
        return;
    }
    previewAttribute_->choiceChanged(previewObject_, text);
    previewAttribute_->setValSilent(previewObject_, clf::Variant(text));
    previewing_ = true;
    if (Form::currentForm && Form::currentForm->propertyEditor())
        Form::currentForm->propertyEditor()->refresh();
}

void ListDelegate::endPreview() const
{
    if (!previewing_)
        return;
    // Cleared before the refresh, so that a call arriving during it returns at once.
    previewing_ = false;
    if (previewObject_ && previewAttribute_)
        previewAttribute_->setValSilent(previewObject_, previewStart_);
    if (Form::currentForm && Form::currentForm->propertyEditor())
        Form::currentForm->propertyEditor()->refresh();
}

// Writes the editor's value through the row. A nested call returns at the committing_ check, so
// each way out after the flag is set has to clear it again, or later commits would be ignored.
void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    ListItem* item = rowOf(index);
    if (!item || !editor || committing_ || !item->attribute())
        return;
    // A question asked by the commit takes the focus from the editor.
    committing_ = true;
    currentItem_ = item;
    clf::PEAttrib* attribute = item->attribute();
    const int kind = attribute->valueType();
    const int editorKind = attribute->editorType();
    if (item->isReadOnly() && editorKind != textChoiceKind) {
        committing_ = false;
        return;
    }
    if (kind == boolKind) {
        if (auto* choices = qobject_cast<QComboBox*>(editor)) {
            const int entry = choices->currentIndex();
            if (entry == 0 || entry == 1)
                item->applyValue(entry == 1);
        }
    } else if (kind == numberKind) {
        commitNumber(editor, item);
    } else if (kind == choiceKind) {
        auto* choices = qobject_cast<QComboBox*>(editor);
        if (choices && !item->isLocked()) {
            const QString text = choices->currentText();
            // The first object goes back to where it started, so that the
            // step records its change with the others'.
            endPreview();
            // An unchanged choice is not applied, which also keeps the summary text of differing
            // objects from being written to them.
            if (text != currentValue_.toQString())
                item->applyValue(text);
            // The editor may stay open after a commit, so the next preview has to return to the
            // committed value and no longer to the one it opened with.
            if (previewObject_ && previewAttribute_)
                previewStart_ = previewAttribute_->getVal(previewObject_);
        }
    } else if (kind == textKind) {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && line->text() != currentValue_.toQString())
            item->applyValue(line->text());
    }
    committing_ = false;
    // Sent even if the value turned out unchanged; the early returns above skip it.
    emit const_cast<ListDelegate*>(this)->valueChanged();
}

void ListDelegate::commitNumber(QWidget* editor, ListItem* item) const
{
    auto* number = qobject_cast<NumericEditor*>(editor);
    if (!number || !number->hasValidNumber())
        return;
    // The number it opened with is no change: the no-value mark of
    // differing objects would otherwise be written to all of them.
    const QString text = QLocale().toString(number->value(), 'g', 6);
    // Compares the 6-digit text of the entry as a number with the opened value: if the cell opened
    // with 2.5 and still holds 2.5, nothing is written and the calculator keeps its expression.
    if (clf::Variant(QLocale().toDouble(text)) == clf::Variant(currentValue_.toDouble()))
        return;
    Calculator* calculator = Calculator::instance();
    double result = 0.0;
    QString fault;
    const bool evaluated = calculator->evaluate(text, result, fault);
    const QString opened = currentValue_.toQString();
    const double openedNumber = currentValue_.toDouble();
    calculator->setExpression(text);
    if (evaluated) {
        // A result equal to the opened number is no change either. If the calculator cannot
        // evaluate the entry, the text itself goes to the row, provided it differs from the opened
        // one.
        if (!(clf::Variant(result) == clf::Variant(openedNumber)))
            item->applyValue(result);
    } else if (text != opened) {
        item->applyValue(text);
    }
}

void ListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

} // namespace clv
