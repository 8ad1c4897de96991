/*
 * Keeps a position that can be typed or picked in the viewer, both ending as text in the line
 * edit. Each text change goes through rememberComplete, which stores the last text the validator
 * accepts, and positionText returns that one. The button hides the host window and starts the
 * subclass's pick; when pickAction_ is unchecked, the window is shown again and the subclass reads
 * the result.
 */
#include "zelk/gui/PositionLineEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

namespace zelk {

PositionLineEdit::PositionLineEdit(QWidget* window, const QString& text)
    : QWidget(window)
    , window_(window)
    , lastComplete_(text)
{
    setToolTip(tr("Double click to click position on viewer"));
    lineEdit_ = new QLineEdit(text, this);
    lineEdit_->setAlignment(Qt::AlignLeft);
    lineEdit_->setFixedHeight(22);
    lineEdit_->setStyleSheet(QStringLiteral("QLineEdit{margin:3px 5px 0px 0px; padding:0px 0px 3px 0px;}"));
    button_ = new QPushButton(tr("Change..."), this);
    button_->setFixedHeight(22);
    // The overload without arguments is chosen on purpose: clicked carries a bool that is false
    // for this uncheckable button, and false would end a pick instead of starting one.
    connect(button_, &QPushButton::clicked, this, QOverload<>::of(&PositionLineEdit::switchToClickMode));
    connect(lineEdit_, &QLineEdit::textChanged, this, &PositionLineEdit::resizeLineEditToContents);
    connect(lineEdit_, &QLineEdit::textChanged, this, &PositionLineEdit::rememberComplete);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lineEdit_);
    layout->addWidget(button_);
    pickAction_ = new QAction(this);
    pickAction_->setCheckable(true);
    connect(pickAction_, &QAction::toggled, this, &PositionLineEdit::drawActionDone);
}

PositionLineEdit::~PositionLineEdit() = default;

QString PositionLineEdit::positionText() const
{
    return lastComplete_;
}

void PositionLineEdit::setPattern(const QString& pattern)
{
    lineEdit_->setValidator(new QRegExpValidator(QRegExp(pattern), lineEdit_));
    // Text that was incomplete before may be complete under the new pattern, so the current text
    // is tested again.
    rememberComplete(lineEdit_->text());
}

void PositionLineEdit::setPositionText(const QString& text)
{
    lineEdit_->setText(text);
}

void PositionLineEdit::pickUnavailable()
{
    if (window_)
        window_->show();
}

void PositionLineEdit::rememberComplete(const QString& text)
{
    const QValidator* validator = lineEdit_->validator();
    QString copy = text;
    int position = 0;
    // Without a validator every text counts as complete. With a pattern for "(x,y)", a half-typed
    // "(1," is only Intermediate, so an earlier "(1,2)" stays.
    if (!validator || validator->validate(copy, position) == QValidator::Acceptable)
        lastComplete_ = text;
}

void PositionLineEdit::switchToClickMode(bool pick)
{
    // The window is hidden before setPickMode runs, so that pickUnavailable can bring it back when
    // no pick starts.
    if (window_)
        window_->setVisible(!pick);
    setPickMode(pick);
}

void PositionLineEdit::switchToClickMode()
{
    switchToClickMode(true);
}

void PositionLineEdit::resizeLineEditToContents() {}

void PositionLineEdit::drawActionDone(bool done)
{
    if (!done)
        switchToClickMode(false);
}

} // namespace zelk
