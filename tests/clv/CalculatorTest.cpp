// The calculator dialog driven through its keys, fields and unit lists.
#include "GuiFixture.h"
#include "kernelObj/values/LocaleScope.h"

#include "clv/properties/Calculator.h"
#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "kernelObj/UnitTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets its own visible dialog and works it by object name, as a user would: text goes
// into the expression field and the answer or fault is read from the result field.
class CalculatorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Created without a parent, so no other object deletes it and TearDown has to.
        calculator = new clv::Calculator(nullptr);
        calculator->show();
        // Key and mouse events need an exposed window. If this fails, SetUp ends here and the test
        // body is skipped, so expression and result are not used while still null; TearDown runs
        // all the same.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calculator));
        expression = child<QLineEdit>("expressionLineEdit");
        result = child<QLineEdit>("resultLineEdit");
    }
    void TearDown() override { delete calculator; }

    template <typename T>
    T* child(const char* name)
    {
        // EXPECT only records a failed lookup, so null still reaches the caller; the printed name
        // tells which widget was not found.
        T* widget = calculator->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void type(const QString& text)
    {
        // Clearing first makes the text a replacement, not a continuation. The keys then arrive
        // one by one, so the dialog also sees the unfinished beginnings, such as "2*" on the way
        // to "2*(3+4)".
        expression->clear();
        QTest::keyClicks(expression, text);
    }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    // As a member it is built before SetUp creates the dialog and destroyed after TearDown has
    // deleted it.
    LocaleScope locale;
    clv::Calculator* calculator = nullptr;
    QLineEdit* expression = nullptr;
    QLineEdit* result = nullptr;
};

TEST_F(CalculatorTest, ShowsTheValueOrTheFirstFaultWhileTyping)
{
    EXPECT_EQ(clv::Calculator::instance(), calculator);
    type(QStringLiteral("2*(3+4)"));
    EXPECT_EQ(result->text(), QStringLiteral("14"));
    type(QStringLiteral("2*(3+4"));
    EXPECT_EQ(result->text(), QStringLiteral(") expected"));
    expression->clear();
    // An empty expression counts as nothing to show, not as a fault.
    EXPECT_TRUE(result->text().isEmpty());
    // Keys insert their caption at the cursor.
    for (const char* key : {"keyboardButtons1", "keyboardButtons12", "keyboardButtons11"})
        click(key);
    EXPECT_EQ(expression->text(), QStringLiteral("1+pi"));
    // 1 + 3.14159265... is shown with six significant digits.
    EXPECT_EQ(result->text(), QStringLiteral("4.14159"));
    click("clearButton");
    EXPECT_TRUE(expression->text().isEmpty());

    type(QStringLiteral("sin(90)"));
    EXPECT_EQ(result->text(), QStringLiteral("1"));
    // The text is not typed again: changing the angle unit alone must recalculate it. The sine of
    // 90 radians is 0.8939966..., shown as 0.893997.
    child<QRadioButton>("radianRadioButton")->click();
    EXPECT_EQ(result->text(), QStringLiteral("0.893997"));
    child<QRadioButton>("degreeRadioButton")->click();
    EXPECT_EQ(result->text(), QStringLiteral("1"));
}

TEST_F(CalculatorTest, ConvertsFromTheChosenUnitIntoTheFieldsUnit)
{
    auto* expressionUnits = child<QComboBox>("expUnitTypeCombo");
    auto* resultUnits = child<QComboBox>("resUnitTypeCombo");
    // Before any unit: every unit of the table, nothing to convert into.
    EXPECT_EQ(expressionUnits->count(), clf::UnitTable::instance().size());
    EXPECT_EQ(resultUnits->count(), 0);

    calculator->setUnit(2); // metres
    EXPECT_EQ(expressionUnits->currentText(), QStringLiteral("m"));
    EXPECT_TRUE(expressionUnits->isEnabled());
    // The result side offers just the field's own unit and is disabled, so the user can choose the
    // unit typed in but not the unit handed over.
    ASSERT_EQ(resultUnits->count(), 1);
    EXPECT_EQ(resultUnits->currentText(), QStringLiteral("m"));
    EXPECT_FALSE(resultUnits->isEnabled());
    expressionUnits->setCurrentText(QStringLiteral("mm"));
    type(QStringLiteral("1500"));
    // 1500 mm divided by 1000 gives 1.5 m.
    EXPECT_EQ(result->text(), QStringLiteral("1.5"));
    // Zero is a real value and must appear as 0, not as an empty result.
    type(QStringLiteral("0"));
    EXPECT_EQ(result->text(), QStringLiteral("0"));
    type(QStringLiteral("1500+"));
    EXPECT_EQ(result->text(), QStringLiteral("expression expected"));
    saveScreenshot(calculator, QStringLiteral("calculator"));

    // With -1 there is no unit: both lists are emptied and disabled, unlike the state before the
    // first setUnit, and the 1500 below passes through unconverted although mm was chosen earlier.
    calculator->setUnit(-1);
    EXPECT_EQ(expressionUnits->count(), 0);
    EXPECT_EQ(resultUnits->count(), 0);
    EXPECT_FALSE(expressionUnits->isEnabled());
    EXPECT_FALSE(resultUnits->isEnabled());
    type(QStringLiteral("1500"));
    EXPECT_EQ(result->text(), QStringLiteral("1500"));
}

TEST_F(CalculatorTest, FunctionButtonsWrapTheSelectionOrOpenAnEmptyCall)
{
    // A selectionLength above zero selects text and cursor is ignored; with zero the cursor
    // position counts instead. Function buttons leave the cursor after the closing bracket when
    // they wrapped something, and between the brackets when they did not: "1+ln()" gives 5. The
    // square button leaves it just before "^2", so "(5)^2" gives 3.
    struct Case {
        const char* text;
        int selectionStart, selectionLength, cursor;
        const char* button;
        const char* expected;
        int expectedCursor;
    } cases[] = {
        {"2+3", 0, 3, 0, "squareRootButton", "sqrt(2+3)", 9},
        {"1+2+3", 2, 3, 0, "sinButton", "1+sin(2+3)", 10},
        {"", 0, 0, 0, "squareRootButton", "sqrt()", 5},
        {"1+", 0, 0, 2, "lnButton", "1+ln()", 5},
        {"5", 0, 1, 0, "squareButton", "(5)^2", 3},
        {"", 0, 0, 0, "squareButton", "^2", 0},
        {"3+4", 0, 0, 1, "squareButton", "3^2+4", 1},
    };
    for (const Case& c : cases) {
        // setText moves the cursor to the end and drops the selection, so both are set only
        // afterwards.
        expression->setText(QString::fromLatin1(c.text));
        if (c.selectionLength > 0)
            expression->setSelection(c.selectionStart, c.selectionLength);
        else
            expression->setCursorPosition(c.cursor);
        click(c.button);
        EXPECT_EQ(expression->text(), QString::fromLatin1(c.expected)) << c.button;
        EXPECT_EQ(expression->cursorPosition(), c.expectedCursor) << c.expected;
        EXPECT_TRUE(expression->hasFocus());
    }
}

TEST_F(CalculatorTest, MemoryKeepsANumberAndTakesZeroForAFault)
{
    auto* memory = child<QLineEdit>("memoryLineEdit");
    type(QStringLiteral("3"));
    click("setMemoryButton");
    EXPECT_EQ(memory->text(), QStringLiteral("3"));
    type(QStringLiteral("1+"));
    click("readMemoryButton");
    // The memory goes in at the cursor, here the end of the text, with a space in front.
    EXPECT_EQ(expression->text(), QStringLiteral("1+ 3"));
    EXPECT_EQ(result->text(), QStringLiteral("4"));
    type(QStringLiteral("2"));
    click("addToMemoryButton");
    EXPECT_DOUBLE_EQ(calculator->memory(), 5.0);
    // The unclosed bracket has no value, so storing it replaces the 5 with 0 and does not keep the
    // old number.
    type(QStringLiteral("(2"));
    click("setMemoryButton");
    EXPECT_DOUBLE_EQ(calculator->memory(), 0.0);
    EXPECT_EQ(memory->text(), QStringLiteral("0"));
    type(QStringLiteral("7"));
    // Brings the memory to 7 first, so that clearing has something to remove.
    click("addToMemoryButton");
    click("clearMemoryButton");
    EXPECT_EQ(memory->text(), QStringLiteral("0"));
}

TEST_F(CalculatorTest, ReturnActsAsOkWhileEscapeAndCloseHandNothingOver)
{
    clv::NumericEditor field(nullptr, 0);
    QSignalSpy hidden(calculator, &clv::Calculator::calculatorToBeHidden);
    // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter; both must
    // act as OK.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        calculator->show();
        type(QStringLiteral("6*7"));
        QTest::keyClick(expression, Qt::Key(key));
        EXPECT_FALSE(calculator->isVisible());
        EXPECT_EQ(field.text(), QStringLiteral("42"));
        // Emptied so that the second round's 42 can only come from the second key, and so that the
        // last check below starts from an empty field.
        field.lineEdit()->clear();
    }
    EXPECT_EQ(hidden.count(), 2);

    calculator->show();
    type(QStringLiteral("5"));
    QTest::keyClick(expression, Qt::Key_Escape);
    EXPECT_FALSE(calculator->isVisible());
    calculator->show();
    calculator->close();
    EXPECT_FALSE(calculator->isVisible());
    // Still the two from the loop: neither Escape nor close() emits the signal, though both hide
    // the dialog.
    EXPECT_EQ(hidden.count(), 2);
    EXPECT_TRUE(field.text().isEmpty());
}

} // namespace
