// The numeric field: SI values shown in the user's units, the set-up guard,
// and its link with the calculator in cell and in form mode.
#include "GuiFixture.h"
#include "UnitsScope.h"
#include "kernelObj/values/LocaleScope.h"

#include "clfbase/Exception.h"
#include "clv/properties/Calculator.h"
#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "kernelObj/UnitTable.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Units = UnitsScope;

// Unit ids as the editor takes them. The tests pass -1 for a plain number without a unit.
const int metres = 2;
const int feet = 3;
const int lengthDimension = 0;

// Digits count only when both the imperial and the rounding flag are set: 1 m is 3.28084 ft, shown
// as 3.3 with two significant digits. Zero digits, metric units or rounding switched off give six
// significant digits. Rounding also reaches unitless numbers, as 2.6 becomes 3, while 1e30 is
// shown unconverted even in feet.
TEST(NumericEditor, ShowsSIValuesInTheUsersUnit)
{
    struct Case {
        bool imperial, rounded;
        double value;
        int unitId, digits;
        const char* text;
    } cases[] = {
        {false, true, 1e30, metres, 2, "1e+30"},
        {true, true, 1e30, feet, 2, "1e+30"},
        {true, true, 1.0, feet, 2, "3.3"},
        {true, true, 1.0, feet, 0, "3.28084"},
        {true, false, 1.0, feet, 2, "3.28084"},
        {false, true, 0.1234567, metres, 0, "0.123457"},
        {false, true, 0.1234567, metres, 2, "0.123457"},
        {true, true, 2.6, -1, 1, "3"},
        {false, true, 2.5, -1, 1, "2.5"},
    };
    for (const Case& c : cases) {
        // Built inside the loop so that each row is formatted under its own pair of flags.
        Units units(c.imperial, c.rounded);
        EXPECT_EQ(clv::NumericEditor::valueText(c.value, c.unitId, c.digits), QString::fromLatin1(c.text))
            << c.value << " digits " << c.digits;
    }
}

TEST(NumericEditor, ReadsTypedNumbersBackInSIUnits)
{
    // The second argument selects the mode: 1 is a form field, 0 a cell field.
    clv::NumericEditor editor(nullptr, 1);
    {
        Units units(true, true);
        editor.setDimension(lengthDimension);
        editor.setValue(1.0, 2);
        EXPECT_EQ(editor.text(), QStringLiteral("3.3"));
        // The value is read back from the text, not from the number that was set, so the rounding
        // on screen is kept: 3.3 ft gives 1.00584 m instead of 1.0.
        EXPECT_DOUBLE_EQ(editor.value(), 3.3 * 0.3048);
        // 1e30 passes through unconverted when read too, so it is compared exactly and not
        // multiplied by 0.3048.
        editor.lineEdit()->setText(QStringLiteral("1e30"));
        EXPECT_EQ(editor.value(), 1e30);
        editor.lineEdit()->setText(QStringLiteral("abc"));
        // Text that is no number reads as 0.0. Only hasValidNumber() tells it apart from a typed
        // zero.
        EXPECT_EQ(editor.value(), 0.0);
        EXPECT_FALSE(editor.hasValidNumber());
    }
    editor.setUnit(-1);
    // Unit and dimension move together: unit -1 clears the dimension, and setting metres below
    // brings the length dimension back.
    EXPECT_EQ(editor.dimension(), -1);
    editor.setValue(2.5, 2);
    EXPECT_EQ(editor.text(), QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(editor.value(), 2.5);
    editor.setRawValue(1.0 / 3.0);
    EXPECT_EQ(editor.text(), QStringLiteral("0.333333"));
    editor.setUnit(metres);
    EXPECT_EQ(editor.dimension(), lengthDimension);
}

// setText() lets through an empty text, a zero and words, but throws on a number such as 2.5.
TEST(NumericEditor, SetUpCodeMayNotPutNumbersIn)
{
    clv::NumericEditor editor(nullptr, 1);
    for (const char* accepted : {"", "0", "abc"})
        EXPECT_NO_THROW(editor.setText(QString::fromLatin1(accepted))) << accepted;
    // A try block is used instead of EXPECT_THROW because the code and the message of the
    // exception are checked as well.
    try {
        editor.setText(QStringLiteral("2.5"));
        ADD_FAILURE() << "no exception";
    } catch (const clf::Exception& e) {
        EXPECT_EQ(e.code(), 2001);
        EXPECT_STREQ(e.message(), "Unexpected error setting up dialog (numeric values should always be set in the "
                                  "code, not in the .ui file)");
    }
}

// The three editors belong to the dialog through their Qt parent, while the calculator has no
// parent and is deleted by hand. TearDown() runs before the members are destroyed, so the
// calculator goes while the dialog and its editors still exist. The locale member stands first and
// therefore outlives the dialog.
class NumericEditorLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        calculator = new clv::Calculator(nullptr);
        dialog.resize(260, 120);
        auto* layout = new QVBoxLayout(&dialog);
        cell = new clv::NumericEditor(&dialog, 0);
        first = new clv::NumericEditor(&dialog, 1);
        second = new clv::NumericEditor(&dialog, 1);
        for (QWidget* widget : {static_cast<QWidget*>(cell), static_cast<QWidget*>(first), static_cast<QWidget*>(second)})
            layout->addWidget(widget);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void TearDown() override { delete calculator; }

    LocaleScope locale;
    QWidget dialog;
    clv::Calculator* calculator = nullptr;
    clv::NumericEditor* cell = nullptr;
    clv::NumericEditor* first = nullptr;
    clv::NumericEditor* second = nullptr;
};

TEST_F(NumericEditorLinkTest, CellModeCopiesEveryChangeFormModeOnlyWhileActive)
{
    EXPECT_FALSE(cell->calculatorButton()->isHidden());
    EXPECT_TRUE(first->calculatorButton()->isHidden());
    // The dialog is 260 wide, so this size shows that the layout does not stretch a form field's
    // line edit.
    EXPECT_EQ(first->lineEdit()->size(), QSize(75, 20));
    cell->lineEdit()->setText(QStringLiteral("12"));
    EXPECT_EQ(calculator->expression(), QStringLiteral("12"));
    // A press in a cell field gives the calculator its (empty) target name.
    calculator->setTargetName(QStringLiteral("Span #L"));
    // The #L in a target name is replaced by the current length unit, here metres.
    EXPECT_EQ(calculator->targetName(), QStringLiteral("Span m"));
    QTest::mouseClick(cell->lineEdit(), Qt::LeftButton);
    EXPECT_TRUE(calculator->targetName().isEmpty());
    first->lineEdit()->setText(QStringLiteral("34"));
    // The first form field has not been pressed yet, so its 34 stays out of the calculator.
    EXPECT_EQ(calculator->expression(), QStringLiteral("12"));

    // Two presses: the first activates and selects all, the second deselects.
    QTest::mouseClick(first->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(clv::NumericEditor::activeEditor(), first);
    EXPECT_FALSE(first->calculatorButton()->isHidden());
    EXPECT_EQ(first->lineEdit()->selectedText(), QStringLiteral("34"));
    saveScreenshot(&dialog, QStringLiteral("numeric_editors"));
    QTest::mouseClick(first->lineEdit(), Qt::LeftButton);
    EXPECT_FALSE(first->lineEdit()->hasSelectedText());
    QTest::keyClicks(first->lineEdit(), QStringLiteral("5"));
    // The 5 goes in where the second press put the caret, so the calculator is compared with the
    // field's own text and not with a fixed string.
    EXPECT_EQ(calculator->expression(), first->text());

    // Another field takes the link over.
    QTest::mouseClick(second->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(clv::NumericEditor::activeEditor(), second);
    EXPECT_TRUE(first->calculatorButton()->isHidden());
    first->lineEdit()->setText(QStringLiteral("99"));
    // Once the second field is active, a change in the first one no longer reaches the calculator.
    EXPECT_NE(calculator->expression(), QStringLiteral("99"));
    second->lineEdit()->setText(QStringLiteral("7"));
    EXPECT_EQ(calculator->expression(), QStringLiteral("7"));
}

TEST_F(NumericEditorLinkTest, TheCalculatorButtonRunsItModallyAndOkWritesTheResultBack)
{
    cell->setDimension(lengthDimension);
    cell->lineEdit()->setText(QStringLiteral("2"));
    bool wasModal = false;
    // The answer is set up before the button is clicked, because that click does not return until
    // the modal calculator is closed.
    WhenShown<QDialog> answer([&](QDialog* modal) {
        wasModal = modal == calculator;
        QLineEdit* expression = calculator->findChild<QLineEdit*>(QStringLiteral("expressionLineEdit"));
        // Selecting everything first makes the typed formula replace the 2 that the cell field has
        // already copied into the calculator.
        expression->selectAll();
        QTest::keyClicks(expression, QStringLiteral("2*(3+4)"));
        QTest::mouseClick(calculator->findChild<QAbstractButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    QTest::mouseClick(cell->calculatorButton(), Qt::LeftButton);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(calculator->isVisible());
    // OK writes the result and not the formula: 2 * (3 + 4) = 14, which in metres is also the SI
    // value.
    EXPECT_EQ(cell->text(), QStringLiteral("14"));
    EXPECT_DOUBLE_EQ(cell->value(), 14.0);
}

} // namespace
