// The copy-loads dialog: where the first copy goes, the offsets in either
// unit system, the limits of the three numbers, and what OK and Cancel answer.
#include "GuiFixture.h"

#include "clv/properties/Editor.h"
#include "clv/properties/NumericEditor.h"
#include "kernel/FrameworkServices.h"
#include "lo/gui/CopyLoadsDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Imperial units, by the user's preference, while it lives.
struct ImperialUnits {
    // The services are installed before the preference is touched. The destructor sets metric
    // units rather than the earlier value, so these objects should not be nested.
    ImperialUnits()
    {
        clf::installFrameworkServices();
        clf::Settings::instance()->setIsImperialUnits(true);
    }
    ~ImperialUnits() { clf::Settings::instance()->setIsImperialUnits(false); }
};

// The keys go through the editor's validator one at a time, unlike setText, so refused characters
// simply do not appear.
void retype(clv::NumericEditor* editor, const QString& text)
{
    editor->lineEdit()->clear();
    QTest::keyClicks(editor->lineEdit(), text);
}

// Selecting everything makes the first accepted key replace the old number. The Tab at the end
// leaves the box, which makes it settle on a value.
void retype(QSpinBox* spin, const QString& text)
{
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Tab);
}

} // namespace

TEST(CopyLoadsDialog, TheFirstCopyGoesToTheNextLoadCaseOrTheLastOne)
{
    struct Case {
        int current, count, start;
    };
    // The start is the load case after the current one, limited to the last. Case 1 of 3 gives 2,
    // 3 of 3 stays at 3, and 1 of 1 has nowhere else to go.
    for (const Case& c : {Case{3, 3, 3}, Case{1, 3, 2}, Case{2, 3, 3}, Case{1, 1, 1}, Case{4, 9, 5}}) {
        lo::CopyLoadsDialog dialog(c.current, c.count);
        EXPECT_EQ(dialog.startingLoadCase(), c.start) << c.current << " of " << c.count;
        EXPECT_EQ(dialog.form().spinBoxStart->minimum(), 1);
        EXPECT_EQ(dialog.form().spinBoxStart->maximum(), c.count);
    }
}

TEST(CopyLoadsDialog, UntouchedOffsetsAreOneMetreOrOneFoot)
{
    {
        lo::CopyLoadsDialog dialog(1, 3);
        dialog.show();
        EXPECT_EQ(dialog.objectName(), "CopyLoadsBase");
        EXPECT_EQ(dialog.windowTitle(), "Copy Loads");
        // The flag is checked because Qt 5 gives dialogs a context help button by default.
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog.form().groupBox->title(), "Offest");
        EXPECT_FALSE(dialog.form().groupBox->isCheckable());
        EXPECT_EQ(dialog.form().labelX->text(), "x (m)");
        EXPECT_EQ(dialog.form().labelY->text(), "y (m)");
        EXPECT_EQ(dialog.form().lineEditX->text(), "1");
        EXPECT_EQ(dialog.form().lineEditY->text(), "1");
        EXPECT_DOUBLE_EQ(dialog.offsetX(), 1.0);
        EXPECT_DOUBLE_EQ(dialog.offsetY(), 1.0);
        EXPECT_EQ(dialog.numberOfCopies(), 1);
        EXPECT_FALSE(dialog.copyToExisting());
        saveScreenshot(&dialog, QStringLiteral("lo_copy_loads_dialog"));
    }
    // The metric dialog is gone by the end of its block, before the preference changes. This
    // object is declared ahead of the second dialog, so it is destroyed after it and the units
    // hold for the dialog's whole life.
    const ImperialUnits imperial;
    lo::CopyLoadsDialog dialog(2, 3);
    dialog.show();
    EXPECT_EQ(dialog.form().labelX->text(), "x (ft)");
    EXPECT_EQ(dialog.form().lineEditX->text(), "1");
    // The field shows 1 in feet while the answer is in metres, and one foot is 0.3048 m. Likewise
    // the -2.5 typed below answers -2.5 * 0.3048 = -0.762.
    EXPECT_DOUBLE_EQ(dialog.offsetX(), 0.3048);
    EXPECT_DOUBLE_EQ(dialog.offsetY(), 0.3048);
    retype(dialog.form().lineEditY, QStringLiteral("-2.5"));
    EXPECT_DOUBLE_EQ(dialog.offsetY(), -0.762);
    saveScreenshot(&dialog, QStringLiteral("lo_copy_loads_dialog_imperial"));
}

TEST(CopyLoadsDialog, TheStartingLoadCaseIsOfferedOnlyWhenCopyingToExistingOnes)
{
    lo::CopyLoadsDialog dialog(1, 3);
    dialog.show();
    // The reference points into the dialog, so it is valid for as long as the dialog is.
    const lo::CopyLoadsDialog::Ui& ui = dialog.form();
    EXPECT_FALSE(ui.label->isEnabled());
    EXPECT_FALSE(ui.spinBoxStart->isEnabled());
    ui.copyExisting->setChecked(true);
    EXPECT_TRUE(ui.label->isEnabled());
    EXPECT_TRUE(ui.spinBoxStart->isEnabled());
    EXPECT_TRUE(dialog.copyToExisting());
    saveScreenshot(&dialog, QStringLiteral("lo_copy_loads_dialog_existing"));
    // Unchecking has to disable the start again, so the link is tested in both directions.
    ui.copyExisting->setChecked(false);
    EXPECT_FALSE(ui.spinBoxStart->isEnabled());
    EXPECT_FALSE(dialog.copyToExisting());
}

TEST(CopyLoadsDialog, NumbersStayWithinTheirLimits)
{
    lo::CopyLoadsDialog dialog(1, 3);
    dialog.show();
    const lo::CopyLoadsDialog::Ui& ui = dialog.form();
    ui.copyExisting->setChecked(true);

    // The start cannot pass the last load case, the copies not go below 1.
    retype(ui.spinBoxStart, QStringLiteral("7"));
    // For case 1 of 3 the start is 2 and its maximum is 3. The 7 is refused as it is typed, so the
    // earlier 2 remains rather than being raised to 3.
    EXPECT_EQ(dialog.startingLoadCase(), 2);
    ui.spinBoxStart->setValue(3);
    // The box is at its maximum of 3, so a step up stays there instead of wrapping round to 1.
    QTest::keyClick(ui.spinBoxStart, Qt::Key_Up);
    EXPECT_EQ(dialog.startingLoadCase(), 3);
    QTest::keyClick(ui.spinBoxCopies, Qt::Key_Down);
    EXPECT_EQ(dialog.numberOfCopies(), 1);
    retype(ui.spinBoxCopies, QStringLiteral("0"));
    // Zero lies below the minimum of 1, so the number of copies stays at 1.
    EXPECT_EQ(dialog.numberOfCopies(), 1);
    retype(ui.spinBoxCopies, QStringLiteral("12"));
    EXPECT_EQ(dialog.numberOfCopies(), 12);
    EXPECT_EQ(ui.spinBoxCopies->maximum(), 99);

    // Letters and a fourth decimal are refused while typed.
    retype(ui.lineEditX, QStringLiteral("1x2.34567"));
    // The x is dropped, which leaves 12, and after three decimals the 6 and the 7 are dropped as
    // well.
    EXPECT_EQ(ui.lineEditX->text(), "12.345");
}

TEST(CopyLoadsDialog, OkBringsOffsetsBeyondTheRangeBackAndAnswersTheValues)
{
    struct Case {
        const char* typed;
        double metres;
    };
    // Values beyond a million metres either way are brought back to that limit, so 2000000 answers
    // 1000000 and -5e9 answers -1000000. Empty text answers 0, and 0.25 passes unchanged.
    for (const Case& c : {Case{"2000000", 1000000.0}, Case{"-5e9", -1000000.0}, Case{"", 0.0}, Case{"0.25", 0.25}}) {
        lo::CopyLoadsDialog dialog(2, 4);
        dialog.show();
        // The calculator writes its result without the validator.
        dialog.form().lineEditX->lineEdit()->setText(QString::fromLatin1(c.typed));
        retype(dialog.form().spinBoxCopies, QStringLiteral("3"));
        dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
        // The dialog was opened with show() rather than exec(), so the click returns at once and
        // the outcome is read from result().
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(dialog.offsetX(), c.metres) << c.typed;
        // The y field was not touched, so correcting x must leave it at its one metre.
        EXPECT_DOUBLE_EQ(dialog.offsetY(), 1.0);
        EXPECT_EQ(dialog.numberOfCopies(), 3);
        EXPECT_EQ(dialog.startingLoadCase(), 3);
    }
    lo::CopyLoadsDialog dialog(2, 4);
    dialog.show();
    dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
