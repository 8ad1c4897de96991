// The grid interpolation dialog on a project of the shell: what it shows of
// a grid, the preview on its working copy, what OK writes (column by column,
// one "Change Grid" step, a new grid into the project), Cancel, a locked
// project, the refusals of what is no number, and the units of its fields.
#include "GuiFixture.h"
#include "GridDialogText.h"

#include "clv/dialogs/GridInterpolationDialog.h"
#include "clv/properties/DoubleDelegate.h"
#include "clv/properties/SlowSpinBox.h"
#include "clv/properties/TableWidget.h"
#include "clv/window/FullForm.h"
#include "kernel/ActionsStack.h"
#include "kernel/DefaultAction.h"
#include "kernel/Project.h"
#include "kernelObj/Container.h"
#include "obj/GridValue.h"
#include "obj/GridValues.h"
#include "obj/StructuralClasses.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

using Dialog = clv::GridInterpolationDialog;
using griddialog::cells;
using griddialog::headers;
using griddialog::type;

// (row, column, value) of each value, in the grid's order.
QStringList values(const clf::GridValues& grid)
{
    // The list runs column by column, as the expected texts below show: in a grid of 2 rows the
    // value of row r and column c stands at index 2 * c + r. The tests that read a value through
    // at() rely on this.
    QStringList all;
    for (int i = 0; i < grid.gridValues()->count(); ++i) {
        const clf::GridValue* value = grid.gridValues()->at(i);
        all << QStringLiteral("%1,%2=%3").arg(value->rowIndex()).arg(value->columnIndex()).arg(value->value());
    }
    return all;
}

// Sets the item's text directly, so neither the delegate's editor nor its validator sees it; that
// is how a test can put "nan" into a cell. The table still reports the change, which is what
// starts a preview. The cell must already have an item, so a test that needs more rows or columns
// raises the spin box first.
void setCell(Dialog& dialog, int row, int column, const QString& text)
{
    dialog.form().tableWidgetGrid->item(row, column)->setText(text);
}

} // namespace

class GridInterpolationDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        // The base comes first: it empties the settings and checks the temporary home folder that
        // homeFile() points into.
        GuiTest::SetUp();
        clf::registerStructuralClasses();
        names = std::make_unique<DefaultNames>();
        ScriptedDialogs::install();
        start(new clv::FullForm);
        // The tests open a copy in the temporary home, so nothing they do to the project can reach
        // the example itself.
        const QString slab = homeFile(QStringLiteral("slab.zelk"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk"), slab));
        ASSERT_TRUE(form->openProject(slab));
        ASSERT_NE(project(), nullptr);
        // A locked project asks before it is changed. Unlocked here, only the test that locks it
        // again has that question to answer.
        project()->setLocked(false);
        // The tests compare stack positions with fixed numbers such as 0 and 1, so whatever
        // opening the project recorded has to go.
        stack()->clear();
    }

    void TearDown() override
    {
        // The settings are one shared object. TearDown also runs after a failed assertion, so the
        // switch to imperial units cannot leak into a later test.
        clf::Settings::instance()->setIsImperialUnits(false);
        GuiTest::TearDown();
        // Destroying the names restores the framework's defaults, and this waits until the base
        // has let go of the application.
        names.reset();
    }

    static clf::Project* project() { return clf::Application::instance()->currentProject(); }
    static clf::ActionsStack* stack() { return clf::ActionsStack::instance(); }
    // Every undo point takes a snapshot number: the points recorded since
    // the mark given.
    static int undoPointsSince(int& mark)
    {
        // Asking for the number takes one itself, hence the "- 1" below. With a mark of 10, three
        // undo points take 11, 12 and 13 and this call gets 14: 14 - 10 - 1 = 3. The mark becomes
        // 14, so the next call counts from here.
        const int now = clf::DefaultAction::takeSnapshotNumber();
        const int points = now - mark - 1;
        mark = now;
        return points;
    }
    static QString lastStep()
    {
        clf::ActionsStack* actions = stack();
        // undoTip(1) is asked for only when there is a step to undo; an empty stack answers an
        // empty text.
        return actions->position() > 0 ? actions->undoTip(1).toQString() : QString();
    }

    std::unique_ptr<DefaultNames> names;
};

TEST_F(GridInterpolationDialogTest, OpensOnTheGridWithItsFieldsUnitsAndTable)
{
    // Never written in this test, because the dialog is not accepted; it can therefore live on the
    // stack.
    clf::GridValues grid;
    Dialog dialog(form->window(), &grid, 2, true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const Dialog::Ui& ui = dialog.form();
    EXPECT_EQ(dialog.windowTitle(), "Grid Interpolation");
    EXPECT_EQ(dialog.objectName(), "GridInterpolationDialogBase");
    EXPECT_EQ(dialog.size(), QSize(508, 502));
    EXPECT_EQ(ui.checkBoxEnableAll->title(), "Override Override strength?");
    EXPECT_FALSE(ui.checkBoxEnableAll->isCheckable());
    EXPECT_EQ(ui.groupBox->title(), "Origin (top left)");
    EXPECT_EQ(ui.spacingBox->title(), "Spacing");
    EXPECT_EQ(ui.gridBox->title(), "Grid");
    EXPECT_EQ(ui.labelOriginX->text(), "x<sub>O</sub> (m)");
    EXPECT_EQ(ui.labelDY->text(), "dy (m)");
    EXPECT_EQ(ui.labelUnit->text(), QStringLiteral("Units: kN/m\u00b2 (kPa)"));
    EXPECT_TRUE(ui.checkBoxPreview->isChecked());
    EXPECT_EQ(ui.buttonBox->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(cells(dialog), QStringList({"1|1", "1|1"}));
    EXPECT_EQ(headers(dialog, Qt::Horizontal), QStringList({"0", "1"}));
    // Rows run downwards from the origin, so with a negative dy the labels fall: 0, then -1.
    EXPECT_EQ(headers(dialog, Qt::Vertical), QStringList({"0", "-1"}));
    EXPECT_EQ(ui.spinBoxXDivs->minimum(), 2);
    EXPECT_EQ(ui.spinBoxXDivs->maximum(), 999);

    // The cells' editor takes numbers within a million, 3 decimals.
    auto* delegate = qobject_cast<clv::DoubleDelegate*>(ui.tableWidgetGrid->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_TRUE(delegate->allowNegative);
    // The editor is made without a parent, so the pointer here owns it and must delete it.
    std::unique_ptr<QWidget> editor(delegate->createEditor(nullptr, QStyleOptionViewItem(), QModelIndex()));
    const auto* validator = qobject_cast<const QDoubleValidator*>(qobject_cast<QLineEdit*>(editor.get())->validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->bottom(), -1000000.0);
    EXPECT_EQ(validator->top(), 1000000.0);
    EXPECT_EQ(validator->decimals(), 3);
    delegate->allowNegative = false;
    // The range is fixed when an editor is made. The changed flag shows only in a new one, whose
    // lower bound moves from -1000000 to 0.
    editor.reset(delegate->createEditor(nullptr, QStyleOptionViewItem(), QModelIndex()));
    EXPECT_EQ(qobject_cast<const QDoubleValidator*>(qobject_cast<QLineEdit*>(editor.get())->validator())->bottom(), 0.0);

    // Damaged grids open within 2 to 999 points; cells without a value show "0".
    clf::GridValues single(false);
    single.setNx(1);
    single.setNy(1);
    single.gridValues()->add(new clf::GridValue(0, 0, 7.5));
    Dialog grown(nullptr, &single, 2, false);
    // The 1 by 1 grid is raised to 2 by 2: its one value keeps row 0, column 0, and the three
    // cells without a value show "0".
    EXPECT_EQ(cells(grown), QStringList({"7.5|0", "0|0"}));
    single.setNy(-4);
    Dialog clamped(nullptr, &single, 2, false);
    // With ny at -4 the row count is raised to 2 as well, but here even the stored 7.5 is not
    // shown.
    EXPECT_EQ(cells(clamped), QStringList({"0|0", "0|0"}));
    clf::GridValues huge(false);
    huge.setNx(1000000);
    Dialog bounded(nullptr, &huge, 2, false);
    // Only nx is out of range here: a million columns are cut to 999, while the rows stay at 2.
    EXPECT_EQ(bounded.form().tableWidgetGrid->columnCount(), 999);
    EXPECT_EQ(bounded.form().tableWidgetGrid->rowCount(), 2);
    saveScreenshot(&dialog, QStringLiteral("grid_interpolation_opened"));
}

TEST_F(GridInterpolationDialogTest, EditsPreviewOnTheWorkingCopyOnly)
{
    clf::GridValues grid;
    const clf::GridValues original(grid);
    Dialog dialog(form->window(), &grid, 2, false);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const Dialog::Ui& ui = dialog.form();
    clf::GridValues* copy = dialog.previewGrid();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), project()) << "drawn with the project's scene";
    // The project is the copy's parent but does not list it among its spatial values, so the copy
    // is drawn without counting as one of the project's grids.
    EXPECT_EQ(project()->spatialValues()->indexOf(copy), -1);
    // Taken after the dialog has opened, so that only the edits below are counted.
    int mark = clf::DefaultAction::takeSnapshotNumber();

    type(ui.lineEditOriginY, QStringLiteral("2"));
    type(ui.lineEditDX, QStringLiteral("4"));
    type(ui.lineEditDY, QStringLiteral("-2"));
    EXPECT_EQ(headers(dialog, Qt::Horizontal), QStringList({"0", "4"}));
    // A label is the origin plus the index times the spacing: 2 + 0 * -2 = 2 and 2 + 1 * -2 = 0.
    EXPECT_EQ(headers(dialog, Qt::Vertical), QStringList({"2", "0"}));
    EXPECT_EQ(undoPointsSince(mark), 3) << "each finished field previews";
    EXPECT_EQ(copy->dx(), 4.0);

    // A paste writes its block with one preview.
    ui.tableWidgetGrid->setCurrentCell(0, 0);
    QApplication::clipboard()->setText(QStringLiteral("0\t0\n300\t300\n"));
    QTest::keyClick(ui.tableWidgetGrid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cells(dialog), QStringList({"0|0", "300|300"}));
    // Four cells changed, yet one undo point was taken: the block is previewed as a whole, not
    // cell by cell.
    EXPECT_EQ(undoPointsSince(mark), 1);
    EXPECT_EQ(values(*copy), QStringList({"0,0=0", "1,0=300", "0,1=0", "1,1=300"}));

    // 3 to 5 columns: "0" cells, headers from the fields, a preview per change.
    ui.spinBoxXDivs->setValue(3);
    // The result is dropped on purpose. The call only moves the mark past the points of the change
    // to 3, so that the next count covers the change to 5 alone.
    undoPointsSince(mark);
    ui.spinBoxXDivs->setValue(5);
    EXPECT_EQ(cells(dialog), QStringList({"0|0|0|0|0", "300|300|0|0|0"}));
    EXPECT_EQ(headers(dialog, Qt::Horizontal), QStringList({"0", "4", "8", "12", "16"}));
    // At least one, not exactly one: the test does not fix how many previews a change of size
    // takes.
    EXPECT_GE(undoPointsSince(mark), 1);
    EXPECT_EQ(copy->nx(), 5);

    // Unchecked, nothing previews until checked again, which previews at once.
    QTest::mouseClick(ui.checkBoxPreview, Qt::LeftButton, Qt::NoModifier, QPoint(6, ui.checkBoxPreview->height() / 2));
    ASSERT_FALSE(ui.checkBoxPreview->isChecked());
    undoPointsSince(mark);
    setCell(dialog, 0, 4, QStringLiteral("9"));
    EXPECT_EQ(undoPointsSince(mark), 0);
    // Index 8 is row 0 of column 4: 4 full columns of 2 values come before it.
    EXPECT_EQ(copy->gridValues()->at(8)->value(), 0.0);
    QTest::mouseClick(ui.checkBoxPreview, Qt::LeftButton, Qt::NoModifier, QPoint(6, ui.checkBoxPreview->height() / 2));
    EXPECT_EQ(undoPointsSince(mark), 1);
    EXPECT_EQ(copy->gridValues()->at(8)->value(), 9.0);

    // What cannot be written is not drawn: the working copy stays.
    type(ui.lineEditDX, QStringLiteral("abc"));
    EXPECT_EQ(copy->dx(), 4.0);
    type(ui.lineEditDX, QStringLiteral("0"));
    // Zero is a number but no usable spacing, so it is held back just as "abc" is, and the copy
    // keeps the 4 typed earlier.
    EXPECT_EQ(copy->dx(), 4.0);
    EXPECT_TRUE(grid == original) << "previews leave the grid itself alone";
    saveScreenshot(&dialog, QStringLiteral("grid_interpolation_preview"));
}

TEST_F(GridInterpolationDialogTest, OkWritesColumnByColumnAsOneChangeGridStep)
{
    // On the heap and not deleted here: after OK the grid belongs to the project.
    auto* grid = new clf::GridValues;
    clf::SpatialValues* reference = nullptr;
    {
        Dialog dialog(form->window(), grid, 2, true);
        // Made before exec(), which does not return until the dialog closes. The answer runs
        // inside the dialog's own event loop and ends it by clicking OK.
        WhenShown<QDialog> answer([&dialog](QDialog*) {
            const Dialog::Ui& ui = dialog.form();
            // The third row must exist before the loop below writes into its cells.
            ui.spinBoxYDivs->setValue(3);
            // Each value names its own cell, 10 * row + column, so 21 can only come from row 2,
            // column 1. A mix-up of rows and columns would show in the written order.
            for (int column = 0; column < 2; ++column)
                for (int row = 0; row < 3; ++row)
                    setCell(dialog, row, column, QString::number(10 * row + column));
            type(ui.lineEditOriginX, QStringLiteral("1.5"));
            saveScreenshot(&dialog, QStringLiteral("grid_interpolation_edited"));
            QTest::mouseClick(ui.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(reference), QDialog::Accepted);
        EXPECT_EQ(reference, grid);
        EXPECT_EQ(project()->spatialValues()->indexOf(grid), 0) << "a new grid enters the project";
        EXPECT_EQ(grid->parent(), project());
        EXPECT_EQ(values(*grid), QStringList({"0,0=0", "1,0=10", "2,0=20", "0,1=1", "1,1=11", "2,1=21"}));
        EXPECT_EQ(grid->xOrigin(), 1.5);
        EXPECT_TRUE(grid->isEnabled());
        // This has to be checked inside the block. The dialog's destruction at its end commits the
        // step, and the position is 1 right after.
        EXPECT_EQ(stack()->position(), 0) << "the step is committed when the dialog goes";
    }
    ASSERT_EQ(stack()->position(), 1);
    EXPECT_EQ(lastStep(), "Change Grid");
    stack()->undo();
    EXPECT_EQ(project()->spatialValues()->count(), 0);
    stack()->redo();
    ASSERT_EQ(project()->spatialValues()->count(), 1);
    // Fetched from the project again instead of through the old pointer, because the undo has
    // taken that grid out of the project.
    auto* redone = dynamic_cast<clf::GridValues*>(project()->spatialValues()->at(0));
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(values(*redone), QStringList({"0,0=0", "1,0=10", "2,0=20", "0,1=1", "1,1=11", "2,1=21"}));

    // OK without an edit still writes: an enabled grid counts as changed.
    stack()->clear();
    {
        Dialog dialog(form->window(), redone, 2, false);
        dialog.show();
        // Accepted without exec(), so the outcome is read from result() instead of a return value.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(stack()->position(), 1);
    EXPECT_EQ(lastStep(), "Change Grid");
}

TEST_F(GridInterpolationDialogTest, CancelLeavesTheGridToItsOpener)
{
    clf::GridValues* grid = new clf::GridValues;
    clf::SpatialValues* reference = nullptr;
    {
        Dialog dialog(form->window(), grid, 2, true);
        WhenShown<QDialog> answer(
            [&dialog](QDialog*) { dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click(); });
        EXPECT_EQ(dialog.exec(reference), QDialog::Rejected);
    }
    // Only an OK that writes sets the reference; after Cancel it keeps the null it came with.
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(project()->spatialValues()->count(), 0);
    EXPECT_EQ(stack()->position(), 0) << "nothing previewed, nothing recorded";
    // Read after the dialog is gone, so it also shows that the dialog did not delete the grid. The
    // 4 values are those of the default 2 by 2 grid.
    EXPECT_EQ(grid->gridValues()->count(), 4) << "the new grid is still whole: its opener deletes it";
    delete grid;

    // Cancel after a preview keeps the preview's step, which changes nothing.
    clf::GridValues existing;
    const QString before = project()->title().toQString();
    {
        Dialog dialog(form->window(), &existing, 2, false);
        dialog.show();
        // The preview is on when the dialog opens, so this one edit records an undo point even
        // though the dialog is then cancelled.
        setCell(dialog, 1, 1, QStringLiteral("5"));
        dialog.reject();
    }
    // Index 3 is row 1, column 1 (1 * 2 + 1), the cell edited above. It still holds 1 because the
    // 5 went to the working copy only.
    EXPECT_EQ(existing.gridValues()->at(3)->value(), 1.0);
    ASSERT_EQ(stack()->position(), 1);
    EXPECT_EQ(lastStep(), "Change Grid");
    // The step is run both ways to show that it carries no change: title and list of grids are the
    // same afterwards.
    stack()->undo();
    stack()->redo();
    EXPECT_EQ(project()->title().toQString(), before);
    EXPECT_EQ(project()->spatialValues()->count(), 0);
}

TEST_F(GridInterpolationDialogTest, WhatIsNoNumberOrASpacingOfZeroIsRefusedWhereItStands)
{
    // Each row spoils one input, then names the message OK must show and the object name of the
    // widget that must have the focus afterwards. The fields are set with setText() alone, which
    // does not emit editingFinished, so the test does not depend on a preview noticing the bad
    // text first.
    const struct {
        const char* what;
        std::function<void(Dialog&)> spoil;
        QString message;
        const char* focus;
    } rows[] = {
        {"letters in dx", [](Dialog& d) { d.form().lineEditDX->setText(QStringLiteral("abc")); },
         QStringLiteral("\"abc\" is not a number."), "lineEditDX"},
        {"nan in a cell", [](Dialog& d) { setCell(d, 1, 0, QStringLiteral("nan")); },
         QStringLiteral("\"nan\" is not a number."), "tableWidgetGrid"},
        {"a decimal comma pasted", [](Dialog& d) {
             // The comma does not split the text: "1,5" lands whole in row 0, column 1, and the
             // message quotes it whole.
             d.form().tableWidgetGrid->setCurrentCell(0, 1);
             QApplication::clipboard()->setText(QStringLiteral("1,5\n"));
             QTest::keyClick(d.form().tableWidgetGrid, Qt::Key_V, Qt::ControlModifier);
         },
         QStringLiteral("\"1,5\" is not a number."), "tableWidgetGrid"},
        {"infinity in y", [](Dialog& d) { d.form().lineEditOriginY->setText(QStringLiteral("inf")); },
         QStringLiteral("\"inf\" is not a number."), "lineEditOriginY"},
        {"a zero spacing", [](Dialog& d) { d.form().lineEditDY->setText(QStringLiteral("0")); },
         QStringLiteral("The spacing dx and dy must not be 0."), "lineEditDY"},
    };
    int shot = 0;
    for (const auto& row : rows) {
        // A fresh grid and dialog for each row, so that one spoiled input cannot affect the next.
        clf::GridValues grid;
        const clf::GridValues original(grid);
        Dialog dialog(form->window(), &grid, 2, false);
        dialog.show();
        dialog.activateWindow();
        // Where the focus lands is part of the check, so the window has to be active before OK is
        // clicked.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        row.spoil(dialog);
        // Made after the spoiling and before the click, which does not return while a box is open.
        // The texts then hold just what OK brought up; a box during the spoiling would find no
        // answer and fail the test.
        MessageBoxes boxes({QStringLiteral("OK")}, QStringLiteral("grid_interpolation_refusal_%1").arg(++shot));
        QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(boxes.texts, QStringList({row.message})) << row.what;
        EXPECT_TRUE(dialog.isVisible()) << row.what;
        EXPECT_TRUE(grid == original) << row.what;
        ASSERT_NE(dialog.focusWidget(), nullptr) << row.what;
        EXPECT_EQ(dialog.focusWidget()->objectName(), QLatin1String(row.focus)) << row.what;
        // The bad cells and fields were not previewed either, since a preview would have left a
        // step.
        EXPECT_EQ(stack()->position(), 0) << row.what;
    }
}

TEST_F(GridInterpolationDialogTest, ALockedProjectKeptLockedIsLeftAlone)
{
    project()->setLocked(true);
    auto* grid = new clf::GridValues;
    clf::SpatialValues* reference = nullptr;
    int asked = 0;
    {
        Dialog dialog(form->window(), grid, 2, true);
        const QStringList before = values(*dialog.previewGrid());
        // The answer's own timer has stopped by the time this runs, so the boxes that open in here
        // are left to MessageBoxes.
        WhenShown<QDialog> answer([&](QDialog*) {
            // One button in the list answers every box, so both questions get "No". It must exist
            // before the cell is set, because the preview's question already opens inside that
            // call.
            MessageBoxes boxes({QStringLiteral("No")}, QStringLiteral("grid_interpolation_locked"));
            setCell(dialog, 0, 0, QStringLiteral("5"));
            EXPECT_EQ(values(*dialog.previewGrid()), before) << "the preview asked and was refused";
            dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
            // The boxes end with this answer, so their count is carried out in a variable of the
            // test.
            asked = static_cast<int>(boxes.texts.size());
        });
        EXPECT_EQ(dialog.exec(reference), QDialog::Rejected) << "OK that writes nothing closes as Cancel";
    }
    // One question from the preview of the edited cell and one from OK: the first "No" is not
    // remembered for the second.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(project()->isLocked());
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(project()->spatialValues()->count(), 0);
    EXPECT_EQ(values(*grid), QStringList({"0,0=1", "1,0=1", "0,1=1", "1,1=1"}));
    EXPECT_EQ(stack()->position(), 0);
    // Refused, the grid never entered the project, so it is still the opener's to delete.
    delete grid;
    project()->setLocked(false);
}

TEST_F(GridInterpolationDialogTest, FieldsAndCellsShowAndTakeTheCurrentUnits)
{
    // Set before the dialog is made, so that its labels and fields are filled in imperial units
    // from the start.
    clf::Settings::instance()->setIsImperialUnits(true);
    clf::GridValues grid;
    // Lengths are kept in metres: 0.6096 m is shown as 2 ft.
    grid.setDx(0.3048 * 2);
    Dialog dialog(form->window(), &grid, 2, false);
    dialog.show();
    const Dialog::Ui& ui = dialog.form();
    EXPECT_EQ(ui.lineEditDX->text(), "2");
    EXPECT_EQ(ui.labelDX->text(), "dx (ft)");
    EXPECT_EQ(ui.labelUnit->text(), QStringLiteral("Units: psf (lb/ft\u00b2)"));
    setCell(dialog, 0, 0, QStringLiteral("100"));
    dialog.accept();
    // 100 psf becomes 100 * 0.04788026 = 4.788026 kN/m².
    EXPECT_NEAR(grid.gridValues()->at(0)->value(), 100 * 0.04788026, 1e-12) << "kept in kN/m²";
    // The spacing was not edited, yet OK must not shift it: the shown "2" stands for 2 * 0.3048 =
    // 0.6096 m again.
    EXPECT_NEAR(grid.dx(), 0.6096, 1e-12);
    Dialog again(form->window(), &grid, 2, false);
    // A second dialog on the written grid turns 4.788026 back into "100", so the trip through the
    // stored unit leaves no stray decimals in the cell.
    EXPECT_EQ(cells(again).first().section(QLatin1Char('|'), 0, 0), "100");
}
