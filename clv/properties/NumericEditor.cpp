/*
 * Couples a line edit with the shared calculator and converts between base and shown units. The
 * value lives as text in the line edit: setValue() formats into it and value() parses it back.
 * Each text change is signalled on and, while the editor is linked, copied to the calculator,
 * whose hiding writes the result back. Form-mode editors take turns through one active pointer,
 * which a click or focus-in moves from the previous editor to this one.
 */
#include "clv/properties/NumericEditor.h"

#include "clfbase/Exception.h"
#include "clv/properties/Calculator.h"
#include "clv/properties/Editor.h"
#include "kernel/Settings.h"
#include "kernelObj/UnitTable.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QPixmap>
#include <QToolButton>

namespace clv {

namespace {

const double noValue = 1e30;

// Being a QPointer, it turns null by itself when the editor is destroyed.
QPointer<NumericEditor>& active()
{
    static QPointer<NumericEditor> editor;
    return editor;
}

// A pocket calculator in blue tones: the display above, the keys below.
const char* const calculatorIcon[] = {
    "12 15 5 1",
    "  c None",
    ". c #1F3F7F",
    "+ c #9FBFEF",
    "@ c #DFEFFF",
    "# c #4F6FAF",
    " .......... ",
    ".##########.",
    ".#@@@@@@@@#.",
    ".#@@@@@@@@#.",
    ".##########.",
    ".#++#++#++#.",
    ".#++#++#++#.",
    ".##########.",
    ".#++#++#++#.",
    ".#++#++#++#.",
    ".##########.",
    ".#++#++#++#.",
    ".#++#++#++#.",
    ".##########.",
    " .......... ",
};

// Without a settings object rounding counts as on.
bool roundedUnitValues()
{
    clf::Settings* settings = clf::Settings::instance();
    return !settings || settings->isRoundedUnitValues();
}

} // namespace

NumericEditor::NumericEditor(QWidget* parent, int mode)
    : QWidget(parent)
    , lineEdit_(new Editor(this))
    , calculatorButton_(new QToolButton(this))
    , calculator_(Calculator::instance())
    , formMode_(mode)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(lineEdit_);
    layout->addWidget(calculatorButton_);
    calculatorButton_->setFixedWidth(18);
    calculatorButton_->setIcon(QPixmap(calculatorIcon));
    // A click on the button must leave the focus in the line edit: losing it would make
    // foucseOutEditor() deactivate a form-mode editor and hide the button.
    calculatorButton_->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(lineEdit_);
    setFocusPolicy(Qt::StrongFocus);

    connect(calculatorButton_, &QToolButton::clicked, this, &NumericEditor::showCalculator);
    connect(lineEdit_, &Editor::editorClicked, this, &NumericEditor::editorClicked);
    connect(lineEdit_, &Editor::foucseInEditor, this, &NumericEditor::foucseInEditor);
    connect(lineEdit_, &Editor::foucseOutEditor, this, &NumericEditor::foucseOutEditor);
    connect(lineEdit_, &QLineEdit::textChanged, this, &NumericEditor::textChanged);

    if (formMode_ != 0) {
        lineEdit_->setFrame(true);
        lineEdit_->setFixedSize(75, 20);
        calculatorButton_->hide();
    } else {
        lineEdit_->setFrame(false);
        link();
    }
}

NumericEditor::~NumericEditor()
{
    if (active() == this)
        active() = nullptr;
}

NumericEditor* NumericEditor::activeEditor()
{
    return active();
}

// Rounding needs an imperial system, the setting and non-zero digits; passing 0 digits turns it
// off for one call.
QString NumericEditor::valueText(double value, int unitId, int digits)
{
    const clf::UnitTable& table = clf::UnitTable::instance();
    if (value != noValue && digits != 0 && clf::UnitTable::isImperial() && roundedUnitValues())
        value = table.roundDisplayed(value, table.dimensionOf(unitId), digits);
    return table.formatUnitValue(value, unitId, 1.0, 'g', 6);
}

void NumericEditor::setValue(double value, int digits)
{
    lineEdit_->setText(valueText(value, clf::UnitTable::instance().currentUnitId(dimension_), digits));
}

// Unreadable or empty text gives 0.0, just like a real zero; hasValidNumber() tells the two apart.
double NumericEditor::value() const
{
    bool ok = false;
    const double number = QLocale().toDouble(lineEdit_->text(), &ok);
    if (!ok)
        return 0.0;
    return clf::UnitTable::instance().toBase(number, dimension_);
}

// Keeps just the unit's dimension: the text is later shown in that dimension's current unit, which
// may differ from the one given.
void NumericEditor::setUnit(int unitId)
{
    dimension_ = clf::UnitTable::instance().dimensionOf(unitId);
}

// No unit conversion takes place. Six significant digits are kept, so 1234567 becomes 1.23457e+06.
void NumericEditor::setRawValue(double number)
{
    lineEdit_->setText(QLocale().toString(number, 'g', 6));
}

// The text goes in before the check, so it stays in the field even when this throws. Empty text,
// "0" and words pass; "5" throws.
void NumericEditor::setText(const QString& text)
{
    lineEdit_->setText(text);
    if (text.isEmpty() || text == QLatin1String("0") || !hasValidNumber())
        return;
    throw clf::Exception("Unexpected error setting up dialog (numeric values should always be set in the code, not "
                         "in the .ui file)",
                         2001, -1);
}

QString NumericEditor::text() const
{
    return lineEdit_->text();
}

bool NumericEditor::hasValidNumber() const
{
    bool ok = false;
    QLocale().toDouble(lineEdit_->text(), &ok);
    return ok;
}

void NumericEditor::setValidator(const QValidator* validator)
{
    lineEdit_->setValidator(validator);
}

// Unique connections make a repeated call harmless. A result written back by setLineEditValue()
// returns to the calculator as its expression, and the round ends there.
void NumericEditor::link()
{
    if (!calculator_)
        return;
    connect(calculator_, &Calculator::calculatorToBeHidden, this, &NumericEditor::setLineEditValue,
            Qt::UniqueConnection);
    connect(lineEdit_, &QLineEdit::editingFinished, this, &NumericEditor::setCalculatorValue, Qt::UniqueConnection);
    connect(lineEdit_, &QLineEdit::textChanged, this, &NumericEditor::setCalculatorValue, Qt::UniqueConnection);
}

void NumericEditor::unlink()
{
    if (calculator_)
        disconnect(calculator_, &Calculator::calculatorToBeHidden, this, &NumericEditor::setLineEditValue);
    disconnect(lineEdit_, &QLineEdit::editingFinished, this, &NumericEditor::setCalculatorValue);
    disconnect(lineEdit_, &QLineEdit::textChanged, this, &NumericEditor::setCalculatorValue);
}

// Does not release the previous active editor; that must be deactivated first, as editorClicked()
// does, or it would stay linked to the calculator.
void NumericEditor::activate()
{
    if (formMode_ == 0)
        return;
    calculatorButton_->show();
    link();
    active() = this;
    lineEdit_->selectAll();
}

// Call it on the active editor, as the callers here do: the button and selection are taken from
// the active one, the links from this one.
void NumericEditor::deactivate()
{
    NumericEditor* current = active();
    if (formMode_ == 0 || !current)
        return;
    current->calculatorButton_->hide();
    unlink();
    current->lineEdit_->deselect();
    active() = nullptr;
}

// A hidden calculator needs nothing, since showCalculator() hands over text and unit before it
// opens.
void NumericEditor::syncCalculator()
{
    if (!calculator_ || !calculator_->isVisible())
        return;
    calculator_->setUnit(clf::UnitTable::instance().currentUnitId(dimension_));
    calculator_->setExpression(lineEdit_->text());
}

// The number sent is the one shown, in the current unit, unlike value(), which converts to base
// units. Unreadable text sends 0.
void NumericEditor::textChanged(const QString& newText)
{
    bool ok = false;
    const float number = QLocale().toFloat(newText, &ok);
    emit valueChanged(ok ? number : 0.0f);
    emit valueChanged();
}

void NumericEditor::showCalculator()
{
    if (!calculator_)
        return;
    calculator_->setExpression(lineEdit_->text());
    calculator_->activateWindow();
    calculator_->setUnit(clf::UnitTable::instance().currentUnitId(dimension_));
    // Blocks until the calculator closes. The result arrives through calculatorToBeHidden, not
    // through the return value of exec().
    calculator_->exec();
}

void NumericEditor::setCalculatorValue()
{
    if (calculator_)
        calculator_->setExpression(lineEdit_->text());
}

void NumericEditor::setLineEditValue()
{
    if (calculator_)
        lineEdit_->setText(calculator_->resultText());
}

void NumericEditor::editorClicked()
{
    if (formMode_ != 0) {
        // A click in the field that is already active takes it through the same round, which ends
        // with its whole text selected.
        if (NumericEditor* current = active())
            current->deactivate();
        activate();
    }
    syncCalculator();
    if (calculator_)
        calculator_->setTargetName(targetName_);
}

void NumericEditor::foucseInEditor()
{
    if (formMode_ != 0)
        editorClicked();
}

void NumericEditor::foucseOutEditor()
{
    // While the calculator is shown the editor stays active, because deactivating it would cut the
    // link that brings the result back.
    if (formMode_ != 0 && calculator_ && !calculator_->isVisible()) {
        if (NumericEditor* current = active())
            current->deactivate();
    }
    // An item delegate's event filter on this widget commits on focus-out.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    // The real event goes to the line edit, which is the focus proxy, so this widget has to be
    // sent one of its own.
    QCoreApplication::sendEvent(this, &focusOut);
}

} // namespace clv
