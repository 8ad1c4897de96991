/*
 * Puts a function's name on a button whose click runs its exec(); without a function the button
 * stays blank and does nothing.
 */
#include "clv/properties/ObjectFunctionEditor.h"

#include "kernel/BaseObjectFunction.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace clv {

ObjectFunctionEditor::ObjectFunctionEditor(clf::BaseObjectFunction* function, QWidget* parent)
    : QWidget(parent)
    , lineEdit_(new QLineEdit(this))
    , button_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    lineEdit_->setFrame(false);
    layout->addWidget(lineEdit_);
    layout->addWidget(button_, 0, Qt::AlignRight);
    if (function) {
        const QString caption = function->name();
        button_->setText(caption);
        // Eight pixels a character: a caption of 9 characters gets 72.
        button_->setFixedWidth(8 * caption.size());
        connect(button_, &QToolButton::clicked, function, &clf::BaseObjectFunction::exec);
    }
    // Focus lands on the button, so the keyboard can press it.
    setFocusProxy(button_);
}

} // namespace clv
