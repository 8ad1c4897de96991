/*
 * Evaluates the expression whenever its text changes and writes the value or the fault text into
 * the result field. Key and function clicks, memory recall and setExpression just edit the
 * expression; its textChanged signal then leads to parseInTime, which goes through evaluate and
 * convertResult. dimension_ ties the two unit lists together and must be set before units are
 * looked up. The memory buttons take their number from the result field's text, so they store what
 * is shown, not the full double.
 */
#include "clv/properties/Calculator.h"

#include "clv/properties/ExpressionEvaluator.h"
#include "clv/properties/ListModel.h"
#include "kernelObj/UnitTable.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace clv {

namespace {

// The pointer empties itself when the calculator is destroyed, for instance along with a parent,
// so instance() sees null and makes a new one instead of returning a dangling pointer.
QPointer<Calculator>& theCalculator()
{
    static QPointer<Calculator> calculator;
    return calculator;
}

// Six significant digits in the current locale, so 2.0 / 3 reads 0.666667 where the decimal sign
// is a point. resultNumber parses with the same locale; change both together or the memory buttons
// stop understanding the result.
QString numberText(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// The superscript two, U+00B2. The square button's caption spells it as the UTF-8 bytes C2 B2, and
// functionClicked compares with this character to recognise that button.
const QChar squareSign(178);

} // namespace

// Plain pointers to the child widgets, filled by buildUi. Qt's parent-child tree owns the widgets,
// so deleting this struct frees none of them.
struct Calculator::Ui {
    QGroupBox* monitorGroupBox = nullptr;
    QGroupBox* keyboardGroupBox = nullptr;
    QGroupBox* functionsGroupBox = nullptr;
    QGroupBox* memoryGroupBox = nullptr;
    QLabel* monitorTargetLabel = nullptr;
    QLabel* monitorTargetNameLabel = nullptr;
    QLabel* expressionLabel = nullptr;
    QLineEdit* expressionLineEdit = nullptr;
    QComboBox* expUnitTypeCombo = nullptr;
    QLabel* resultLabel = nullptr;
    QLineEdit* resultLineEdit = nullptr;
    QComboBox* resUnitTypeCombo = nullptr;
    QList<QPushButton*> keys;
    // Also one of the keys. It is held separately because retranslateUi replaces its caption with
    // the locale's decimal sign, and a click inserts the caption.
    QPushButton* dotKey = nullptr;
    QRadioButton* radianRadioButton = nullptr;
    QRadioButton* degreeRadioButton = nullptr;
    QList<QPushButton*> functions;
    QPushButton* setMemoryButton = nullptr;
    QPushButton* readMemoryButton = nullptr;
    QPushButton* clearMemoryButton = nullptr;
    QPushButton* addToMemoryButton = nullptr;
    QLineEdit* memoryLineEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* clearButton = nullptr;
};

// buildUi has to run first, since everything after it uses the pointers it fills. Registering the
// object here, not in instance(), means a calculator constructed directly with a parent is also
// the one instance() returns.
Calculator::Calculator(QWidget* parent)
    : QDialog(parent)
    , ui_(new Ui)
{
    buildUi();
    setObjectName(QStringLiteral("Calculator"));
    theCalculator() = this;

    connect(ui_->expressionLineEdit, &QLineEdit::textChanged, this, &Calculator::parseInTime);
    connect(ui_->expUnitTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Calculator::expUnitListChanged);
    connect(ui_->resUnitTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Calculator::resUnitListChanged);
    for (QPushButton* key : ui_->keys)
        connect(key, &QPushButton::clicked, this, &Calculator::keyboardBtnClicked);
    // Connected to clicked, not toggled: one click changes both radio buttons, and toggled would
    // evaluate twice.
    connect(ui_->radianRadioButton, &QRadioButton::clicked, this, &Calculator::angleMeasurementChanged);
    connect(ui_->degreeRadioButton, &QRadioButton::clicked, this, &Calculator::angleMeasurementChanged);
    for (QPushButton* function : ui_->functions)
        connect(function, &QPushButton::clicked, this, &Calculator::functionClicked);
    connect(ui_->clearMemoryButton, &QPushButton::clicked, this, &Calculator::clearMemory);
    connect(ui_->readMemoryButton, &QPushButton::clicked, this, &Calculator::readMemory);
    connect(ui_->setMemoryButton, &QPushButton::clicked, this, &Calculator::setMemory);
    connect(ui_->addToMemoryButton, &QPushButton::clicked, this, &Calculator::addToMemory);
    connect(ui_->clearButton, &QPushButton::clicked, this, &Calculator::clear);
    connect(ui_->okButton, &QPushButton::clicked, this, &Calculator::okClicked);
    ui_->expressionLineEdit->installEventFilter(this);

    // Before the first unit is set the expression may be in any unit and
    // nothing is converted.
    const clf::UnitTable& table = clf::UnitTable::instance();
    // Adding the first item makes it current, which would signal expUnitListChanged and fill the
    // result list. Blocked, the result list stays empty with index -1, and convertResult leaves
    // values as they are.
    const QSignalBlocker blocker(ui_->expUnitTypeCombo);
    for (int i = 0; i < table.size(); ++i)
        ui_->expUnitTypeCombo->addItem(table.unitAt(i).text);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(365, 400);
    // A virtual call from a constructor runs this class's version, even when the object is of a
    // derived class.
    retranslateUi();
}

Calculator::~Calculator()
{
    delete ui_;
}

// The constructor stores the new object in theCalculator(), so the result of new is not needed
// here.
Calculator* Calculator::instance()
{
    if (!theCalculator())
        new Calculator(nullptr);
    return theCalculator();
}

// Creates four group boxes in rows 0 to 3 of one column and the OK and Clear row beneath,
// recording each widget the other methods need in ui_. The tab order comes last because it can
// only link widgets that exist.
void Calculator::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(2);
    grid->setContentsMargins(3, 3, 3, 3);
    const auto group = [this, grid](const char* name, int row) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QLatin1String(name));
        grid->addWidget(box, row, 0);
        return box;
    };
    const auto button = [](QWidget* parent, const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Return could then click
        // one of them. Return in the expression is handled by eventFilter instead.
        b->setAutoDefault(false);
        return b;
    };
    const auto innerGrid = [](QWidget* box, const char* name, int spacing) {
        auto* layout = new QGridLayout(box);
        layout->setObjectName(QLatin1String(name));
        layout->setSpacing(spacing);
        // Tighter above and below than at the sides: the dialog's height is
        // fixed, and the keys must keep theirs.
        layout->setContentsMargins(10, 4, 10, 4);
        return layout;
    };

    ui_->monitorGroupBox = group("monitorGroupBox", 0);
    QGridLayout* monitor = innerGrid(ui_->monitorGroupBox, "gridLayout3", 2);
    ui_->monitorTargetLabel = new QLabel(ui_->monitorGroupBox);
    ui_->monitorTargetLabel->setObjectName(QStringLiteral("monitorTargetLabel"));
    ui_->monitorTargetNameLabel = new QLabel(ui_->monitorGroupBox);
    ui_->monitorTargetNameLabel->setObjectName(QStringLiteral("monitorTargetNameLabel"));
    ui_->expressionLabel = new QLabel(ui_->monitorGroupBox);
    ui_->expressionLabel->setObjectName(QStringLiteral("expressionLabel"));
    ui_->expressionLineEdit = new QLineEdit(ui_->monitorGroupBox);
    ui_->expressionLineEdit->setObjectName(QStringLiteral("expressionLineEdit"));
    ui_->expUnitTypeCombo = new QComboBox(ui_->monitorGroupBox);
    ui_->expUnitTypeCombo->setObjectName(QStringLiteral("expUnitTypeCombo"));
    ui_->expUnitTypeCombo->setMinimumWidth(85);
    ui_->resultLabel = new QLabel(ui_->monitorGroupBox);
    ui_->resultLabel->setObjectName(QStringLiteral("resultLabel"));
    ui_->resultLineEdit = new QLineEdit(ui_->monitorGroupBox);
    ui_->resultLineEdit->setObjectName(QStringLiteral("resultLineEdit"));
    ui_->resUnitTypeCombo = new QComboBox(ui_->monitorGroupBox);
    ui_->resUnitTypeCombo->setObjectName(QStringLiteral("resUnitTypeCombo"));
    monitor->addWidget(ui_->monitorTargetLabel, 0, 0);
    monitor->addWidget(ui_->monitorTargetNameLabel, 0, 1, 1, 2);
    monitor->addWidget(ui_->expressionLabel, 1, 0);
    monitor->addWidget(ui_->expressionLineEdit, 1, 1);
    monitor->addWidget(ui_->expUnitTypeCombo, 1, 2);
    monitor->addWidget(ui_->resultLabel, 2, 0);
    monitor->addWidget(ui_->resultLineEdit, 2, 1);
    monitor->addWidget(ui_->resUnitTypeCombo, 2, 2);

    ui_->keyboardGroupBox = group("keyboardGroupBox", 1);
    QGridLayout* keyboard = innerGrid(ui_->keyboardGroupBox, "gridLayout2", 2);
    // The caption is both what the key shows and what a click inserts into the expression, so it
    // must be text the evaluator can read. The object names are used again for the tab order
    // below.
    static const struct {
        const char* name;
        const char* caption;
        int row, column, span;
    } keys[] = {
        {"keyboardButtons0", "0", 3, 0, 2},   {"keyboardButtons1", "1", 2, 0, 1},
        {"keyboardButtons2", "2", 2, 1, 1},   {"keyboardButtons3", "3", 2, 2, 1},
        {"keyboardButtons4", "4", 1, 0, 1},   {"keyboardButtons5", "5", 1, 1, 1},
        {"keyboardButtons6", "6", 1, 2, 1},   {"keyboardButtonsDot", ".", 3, 2, 1},
        {"keyboardButtons7", "7", 0, 0, 1},   {"keyboardButtons8", "8", 0, 1, 1},
        {"keyboardButtons9", "9", 0, 2, 1},   {"keyboardButtons15", "/", 3, 3, 1},
        {"keyboardButtons11", "pi", 3, 4, 1}, {"keyboardButtons14", "*", 2, 3, 1},
        {"keyboardButtons18", "^", 2, 4, 1},  {"keyboardButtons13", "-", 1, 3, 1},
        {"keyboardButtons17", ")", 1, 4, 1},  {"keyboardButtons12", "+", 0, 3, 1},
        {"keyboardButtons16", "(", 0, 4, 1},
    };
    for (const auto& key : keys) {
        QPushButton* b = button(ui_->keyboardGroupBox, key.name, key.caption);
        // Narrow keys leave the angle choice its words.
        b->setMaximumWidth(42 * key.span + 2 * (key.span - 1));
        keyboard->addWidget(b, key.row, key.column, 1, key.span);
        ui_->keys.append(b);
        if (QLatin1String(key.caption) == QLatin1String("."))
            ui_->dotKey = b;
    }
    ui_->radianRadioButton = new QRadioButton(ui_->keyboardGroupBox);
    ui_->radianRadioButton->setObjectName(QStringLiteral("radianRadioButton"));
    ui_->degreeRadioButton = new QRadioButton(ui_->keyboardGroupBox);
    ui_->degreeRadioButton->setObjectName(QStringLiteral("degreeRadioButton"));
    ui_->degreeRadioButton->setChecked(true);
    keyboard->addWidget(ui_->radianRadioButton, 0, 5);
    keyboard->addWidget(ui_->degreeRadioButton, 1, 5);
    keyboard->setColumnStretch(5, 1);

    ui_->functionsGroupBox = group("functionsGroupBox", 2);
    auto* functions = new QHBoxLayout(ui_->functionsGroupBox);
    functions->setObjectName(QStringLiteral("hboxLayout1"));
    functions->setSpacing(2);
    functions->setContentsMargins(10, 4, 10, 4);
    // As with the keys, these captions go into the expression as function names, except the
    // square's, which functionClicked turns into ^2. That is why retranslateUi leaves them alone.
    static const struct {
        const char* name;
        const char* caption;
    } functionButtons[] = {{"squareRootButton", "sqrt"}, {"squareButton", "x\xc2\xb2"}, {"sinButton", "sin"},
                           {"cosButton", "cos"},         {"tanButton", "tan"},           {"absButton", "abs"},
                           {"lnButton", "ln"}};
    for (const auto& function : functionButtons) {
        QPushButton* b = button(ui_->functionsGroupBox, function.name, function.caption);
        functions->addWidget(b);
        ui_->functions.append(b);
    }

    ui_->memoryGroupBox = group("memoryGroupBox", 3);
    QGridLayout* memory = innerGrid(ui_->memoryGroupBox, "gridLayout1", 5);
    ui_->setMemoryButton = button(ui_->memoryGroupBox, "setMemoryButton", "MS");
    ui_->readMemoryButton = button(ui_->memoryGroupBox, "readMemoryButton", "MR");
    ui_->clearMemoryButton = button(ui_->memoryGroupBox, "clearMemoryButton", "MC");
    ui_->addToMemoryButton = button(ui_->memoryGroupBox, "addToMemoryButton", "M+");
    ui_->memoryLineEdit = new QLineEdit(ui_->memoryGroupBox);
    ui_->memoryLineEdit->setObjectName(QStringLiteral("memoryLineEdit"));
    ui_->memoryLineEdit->setMinimumWidth(66);
    memory->addWidget(ui_->setMemoryButton, 0, 0);
    memory->addWidget(ui_->readMemoryButton, 0, 1);
    memory->addWidget(ui_->clearMemoryButton, 0, 2);
    memory->addWidget(ui_->addToMemoryButton, 0, 3);
    memory->addWidget(ui_->memoryLineEdit, 0, 4);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(131, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui_->okButton = button(this, "okButton", "OK");
    ui_->clearButton = button(this, "clearButton", "Clear");
    buttons->addWidget(ui_->okButton);
    buttons->addWidget(ui_->clearButton);
    grid->addLayout(buttons, 4, 0);

    QWidget* order[] = {ui_->expressionLineEdit, ui_->expUnitTypeCombo, ui_->resultLineEdit, ui_->resUnitTypeCombo};
    QList<QWidget*> chain(std::begin(order), std::end(order));
    // Each name must exist in the key table above, because findChild gives null for an unknown one
    // and setTabOrder needs two real widgets.
    for (const char* name : {"0", "1", "2", "3", "4", "5", "6", "Dot", "7", "8", "9", "15", "11", "14", "18", "13",
                             "17", "12", "16"})
        chain.append(findChild<QPushButton*>(QLatin1String("keyboardButtons") + QLatin1String(name)));
    chain << ui_->radianRadioButton << ui_->degreeRadioButton;
    for (QPushButton* function : ui_->functions)
        chain << function;
    chain << ui_->setMemoryButton << ui_->readMemoryButton << ui_->clearMemoryButton << ui_->addToMemoryButton
          << ui_->memoryLineEdit << ui_->okButton << ui_->clearButton;
    // setTabOrder places the second widget right after the first, so the pairs must be linked from
    // front to back to form one chain.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void Calculator::retranslateUi()
{
    setWindowTitle(tr("Calculator"));
    ui_->monitorGroupBox->setTitle(tr("Monitor"));
    ui_->keyboardGroupBox->setTitle(tr("Keyboard"));
    ui_->functionsGroupBox->setTitle(tr("Functions"));
    ui_->memoryGroupBox->setTitle(tr("Memory"));
    ui_->monitorTargetLabel->setText(tr("Target"));
    ui_->expressionLabel->setText(tr("Expression"));
    ui_->resultLabel->setText(tr("Result"));
    ui_->radianRadioButton->setText(tr("Radians"));
    ui_->degreeRadioButton->setText(tr("Degrees"));
    ui_->okButton->setText(tr("OK"));
    ui_->clearButton->setText(tr("Clear"));
    ui_->dotKey->setText(QLocale().decimalPoint());
}

void Calculator::setExpression(const QString& text)
{
    ui_->expressionLineEdit->setText(text);
}

QString Calculator::expression() const
{
    return ui_->expressionLineEdit->text();
}

QString Calculator::resultText() const
{
    return ui_->resultLineEdit->text();
}

// Clearing a non-empty expression already runs parseInTime. The item is only pointed to and never
// deleted here; with a null item the name simply stays blank.
void Calculator::setTarget(ListItem* item)
{
    target_ = item;
    ui_->expressionLineEdit->clear();
    ui_->resultLineEdit->clear();
    ui_->monitorTargetNameLabel->clear();
    if (item)
        setTargetName(item->label());
}

// targetName() returns the text after replacement, not the text passed in.
void Calculator::setTargetName(const QString& text)
{
    QString name = text;
    ui_->monitorTargetNameLabel->setText(clf::UnitTable::replacePlaceholders(name));
}

QString Calculator::targetName() const
{
    return ui_->monitorTargetNameLabel->text();
}

// The one place where expressions are computed. On failure value is left alone, and for an empty
// expression fault is not written either, so callers pass in an empty fault and can tell "nothing
// typed" from "faulty".
bool Calculator::evaluate(const QString& expression, double& value, QString& fault) const
{
    if (expression.isEmpty())
        return false;
    ExpressionEvaluator evaluator(expression);
    evaluator.parse();
    // The angle choice has to be set before evaluate() computes the value. Faults are read after
    // parse(), and a faulty expression is never evaluated.
    evaluator.setRadians(ui_->radianRadioButton->isChecked());
    fault = evaluator.error();
    if (!fault.isEmpty())
        return false;
    value = evaluator.evaluate();
    return true;
}

// Writes the unconverted value or the fault first; convertResult then evaluates again and
// overwrites the value only if both units are known. Without usable units the plain number
// therefore remains.
void Calculator::parseInTime()
{
    const QString text = expression();
    if (text.isEmpty()) {
        ui_->resultLineEdit->clear();
    } else {
        double value = 0.0;
        QString fault;
        ui_->resultLineEdit->setText(evaluate(text, value, fault) ? numberText(value) : fault);
        // A fault text longer than the field reads from its start.
        ui_->resultLineEdit->setCursorPosition(0);
    }
    convertResult(ui_->resUnitTypeCombo->currentIndex());
}

// The angle choice is read only inside evaluate, so changing it has no effect on the shown result
// until the expression is evaluated again.
void Calculator::angleMeasurementChanged()
{
    parseInTime();
}

// Rewrites the result field for the unit at resultIndex. An empty expression leaves the field as
// it is, while a fault is shown in place of the number.
void Calculator::convertResult(int resultIndex)
{
    double value = 0.0;
    QString fault;
    if (!evaluate(expression(), value, fault)) {
        if (!fault.isEmpty()) {
            ui_->resultLineEdit->setText(fault);
            ui_->resultLineEdit->setCursorPosition(0);
        }
        return;
    }
    // Zero is zero in any unit related by a factor alone, so the text already shown can stay. An
    // index of -1 means the result list has no current unit.
    if (value == 0.0 || resultIndex < 0)
        return;
    const clf::UnitTable& table = clf::UnitTable::instance();
    const clf::UnitTable::Entry from = table.findUnitByText(ui_->expUnitTypeCombo->currentText(), dimension_);
    const clf::UnitTable::Entry to = table.findUnitByText(ui_->resUnitTypeCombo->itemText(resultIndex), dimension_);
    // An unknown unit has a negative id, and a zero factor would divide by zero; both leave the
    // unconverted number in the field.
    if (from.id < 0 || to.id < 0 || to.factor == 0.0)
        return;
    // Multiplying by from.factor brings the value to the common base, dividing by to.factor leaves
    // it. With factors 10 and 1, an expression worth 2.5 is shown as 25; with 1 and 10 it is shown
    // as 0.25.
    ui_->resultLineEdit->setText(numberText(value * (from.factor / to.factor)));
}

void Calculator::resUnitListChanged(int index)
{
    convertResult(index);
}

// Rebuilds the result list with a single entry, the text the unit table gives for dimension_, and
// converts to it. A negative index means no expression unit is selected, and nothing changes.
void Calculator::fillResultUnits(int expressionIndex)
{
    if (expressionIndex < 0)
        return;
    {
        // Keeps the clearing and adding from triggering conversions midway; one explicit call
        // follows. When setUnit has already blocked this list, the inner blocker restores that
        // blocked state, not an unblocked one.
        const QSignalBlocker blocker(ui_->resUnitTypeCombo);
        ui_->resUnitTypeCombo->clear();
        ui_->resUnitTypeCombo->addItem(clf::UnitTable::instance().unitText(dimension_));
        ui_->resUnitTypeCombo->setCurrentIndex(0);
    }
    convertResult(0);
}

void Calculator::expUnitListChanged(int index)
{
    fillResultUnits(index);
}

void Calculator::setUnit(int unitId)
{
    const clf::UnitTable& table = clf::UnitTable::instance();
    QComboBox* expressionUnits = ui_->expUnitTypeCombo;
    QComboBox* resultUnits = ui_->resUnitTypeCombo;
    // Clearing, filling and selecting would each signal a change and convert against half-filled
    // lists. As the signals are held back, fillResultUnits is called by hand below.
    const QSignalBlocker expressionBlocker(expressionUnits);
    const QSignalBlocker resultBlocker(resultUnits);
    dimension_ = table.dimensionOf(unitId);
    // Without a dimension there is nothing to convert between. Both lists end up empty, so their
    // index is -1 and later expressions show their plain value.
    if (unitId == -1 || dimension_ == -1) {
        dimension_ = -1;
        expressionUnits->clear();
        resultUnits->clear();
        expressionUnits->setEnabled(false);
        resultUnits->setEnabled(false);
        return;
    }
    expressionUnits->clear();
    const clf::UnitTable::Entry unit = table.findUnitById(unitId, dimension_);
    if (unit.id != -1) {
        QList<clf::UnitTable::Entry> units;
        table.unitsOfDimension(dimension_, units);
        for (const clf::UnitTable::Entry& entry : units)
            expressionUnits->addItem(entry.text);
        // Case counts in the match, so two units whose texts differ only in case cannot be mixed
        // up.
        const int index = expressionUnits->findText(unit.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        expressionUnits->setCurrentIndex(index);
        fillResultUnits(index);
    }
    // A list with a single choice is shown but disabled. After fillResultUnits the result list is
    // in that state.
    expressionUnits->setEnabled(expressionUnits->count() > 1);
    resultUnits->setEnabled(resultUnits->count() > 1);
}

// Inserts at the cursor, replacing a selection if there is one, then gives the focus back so that
// typing can go on.
void Calculator::keyboardBtnClicked()
{
    auto* key = qobject_cast<QPushButton*>(sender());
    if (!key)
        return;
    ui_->expressionLineEdit->insert(key->text().toLower());
    ui_->expressionLineEdit->setFocus();
}

// Wraps the selection in the function, or inserts an empty call at the cursor. With "2+3"
// selected, sin gives "sin(2+3)" and the square gives "(2+3)^2".
void Calculator::functionClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    QLineEdit* edit = ui_->expressionLineEdit;
    const QString caption = button->text();
    const bool square = caption.size() == 2 && caption.at(0) == QLatin1Char('x') && caption.at(1) == squareSign;
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    // A click on the button has taken the focus, and with it the selection.
    int start = edit->selectionStart();
    QString selected = edit->selectedText();
    // Falls back on the selection eventFilter saved at focus-out. The text at that place must
    // still equal the saved one; otherwise the expression has changed since, and the wrong
    // characters would be wrapped.
    if (selected.isEmpty() && !edit->hasFocus() && selectionStart_ >= 0
        && text.mid(selectionStart_, selection_.size()) == selection_) {
        start = selectionStart_;
        selected = selection_;
    }
    // The saved selection serves one click only, so a later click cannot pick it up again.
    selectionStart_ = -1;
    selection_.clear();
    if (!selected.isEmpty()) {
        text.remove(start, selected.size());
        const QString inserted = square ? QLatin1Char('(') + selected + QLatin1String(")")
                                        : caption + QLatin1Char('(') + selected + QLatin1Char(')');
        text.insert(start, inserted + (square ? QStringLiteral("^2") : QString()));
        cursor = start + inserted.size();
    } else if (square) {
        text.insert(cursor, QStringLiteral("^2"));
    } else {
        text.insert(cursor, caption + QStringLiteral("()"));
        // Puts the cursor between the parentheses: sin at the end of "1+" gives "1+sin()", and the
        // cursor moves from 2 to 2 + 3 + 1 = 6.
        cursor += caption.size() + 1;
    }
    // setText moves the cursor to the end, so the position is set afterwards.
    edit->setText(text);
    edit->setCursorPosition(cursor);
    edit->setFocus();
}

// An expression that is already empty sends no textChanged, so the result is cleared separately.
void Calculator::clear()
{
    ui_->expressionLineEdit->clear();
    ui_->resultLineEdit->clear();
}

// A fault text or an empty field does not parse and counts as 0: storing it sets the memory to 0,
// adding it changes nothing.
double Calculator::resultNumber() const
{
    bool ok = false;
    const double value = QLocale().toDouble(resultText(), &ok);
    return ok ? value : 0.0;
}

// The field only displays memory_; no method reads it back.
void Calculator::showMemory()
{
    ui_->memoryLineEdit->setText(numberText(memory_));
}

void Calculator::setMemory()
{
    memory_ = resultNumber();
    showMemory();
}

void Calculator::addToMemory()
{
    memory_ += resultNumber();
    showMemory();
}

void Calculator::clearMemory()
{
    memory_ = 0.0;
    showMemory();
}

// Appends at the end, not at the cursor. With 5 in memory, "12 +" becomes "12 + 5" and is
// evaluated at once.
void Calculator::readMemory()
{
    setExpression(expression() + QLatin1Char(' ') + numberText(memory_));
}

// The signal goes out before hiding, so directly connected receivers can read the result while the
// dialog is still open.
void Calculator::okClicked()
{
    emit calculatorToBeHidden();
    hide();
}

bool Calculator::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the line edit does, while the selection still exists. The
    // event is passed on, so the field loses focus normally.
    if (watched == ui_->expressionLineEdit && event->type() == QEvent::FocusOut) {
        selectionStart_ = ui_->expressionLineEdit->selectionStart();
        selection_ = ui_->expressionLineEdit->selectedText();
    }
    if (watched == ui_->expressionLineEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okClicked();
            // Returning true consumes the key, so neither the line edit nor the dialog's own
            // Return handling acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace clv
