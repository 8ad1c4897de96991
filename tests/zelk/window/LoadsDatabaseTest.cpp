// The loads database on the sample slab (definitions "Unit point", "Unit
// line" and "Unit pressure", the last used by the slab's load): new rows and
// their names, the group counts, deleting, names alike, imperial values,
// and what OK and Cancel leave in the project. Screenshots go to
// build/screenshots/.
#include "ProductWindowFixture.h"

#include "clv/explorer/LoadsExplorer.h"
#include "eng/LoadInfo.h"
#include "eng/Project.h"
#include "kernel/Settings.h"
#include "kernelObj/Container.h"
#include "kernelObj/UnitTable.h"
#include "lo/gui/LoadsExplorerDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Gives each test the sample project open, plus lookups by the kind number that the dialog also
// takes: 1 for point, 2 for line and 3 for pressure loads. Checks on the dialog go through rows(),
// row() and cell(); checks on what was stored go through names() and definition(), which read the
// project itself.
class LoadsDatabase : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        ProductWindowFixture::SetUp();
        // A skip or a fatal failure in the base set-up returns from that function alone, so it has
        // to be asked for here before the window and the project are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(openSample());
        project = dynamic_cast<eng::Project*>(application->currentProject());
        ASSERT_NE(project, nullptr);
        // The order counts as well as the names: tests compare whole lists, and one reads the
        // first added definition at index 3.
        ASSERT_EQ(names(), QStringList({"Unit point", "Unit line", "Unit pressure"}));
        // This list is static and outlives a dialog. Emptying it lets the tests expect "Line Load"
        // and "Point Load" without a number, whichever test ran before.
        lo::LoadsExplorerDialog::usedLoadNames.clear();
    }

    QStringList names() const
    {
        QStringList all;
        for (eng::LoadInfo* definition : *project->loadInfos())
            all << definition->name().toQString();
        return all;
    }
    // Returns the first match in list order. Two definitions of different kinds may share a name,
    // and then the later one has to be reached by its index.
    eng::LoadInfo* definition(const QString& name) const
    {
        for (eng::LoadInfo* candidate : *project->loadInfos())
            if (candidate->name().toQString() == name)
                return candidate;
        return nullptr;
    }

    static QList<QTreeWidgetItem*> rows(const lo::LoadsExplorerDialog& dialog, int kind)
    {
        QList<QTreeWidgetItem*> found;
        QTreeWidgetItem* group = dialog.group(kind);
        // The last child of a group is not a load row and is left out: with three loads the group
        // has four children and the loop stops after index 2. A group without loads gives an empty
        // list.
        for (int index = 0; index + 1 < group->childCount(); ++index)
            found << group->child(index);
        return found;
    }
    // The kind is needed because a name may occur in more than one group. A null result is how the
    // tests see that a row has gone.
    static QTreeWidgetItem* row(const lo::LoadsExplorerDialog& dialog, int kind, const QString& name)
    {
        for (QTreeWidgetItem* item : rows(dialog, kind))
            if (item->text(0) == name)
                return item;
        return nullptr;
    }
    template <class Widget>
    static Widget* cell(const lo::LoadsExplorerDialog& dialog, QTreeWidgetItem* item, int column)
    {
        // The cast gives null when the cell holds another type of widget, and callers use the
        // result unchecked, so type and column must agree: QLineEdit in 1 (value), QComboBox in 3
        // (category), QPushButton in 4 (delete).
        return qobject_cast<Widget*>(dialog.tree()->itemWidget(item, column));
    }
    // The button is clicked instead of calling accept(), so that the dialog's own handling of OK
    // runs, with its check of the names.
    static void ok(const lo::LoadsExplorerDialog& dialog) { dialog.buttonBox()->button(QDialogButtonBox::Ok)->click(); }
    static void cancel(const lo::LoadsExplorerDialog& dialog)
    {
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    }

    eng::Project* project = nullptr;
};

} // namespace

TEST_F(LoadsDatabase, AKindOpensItsGroupWithANewRowBeingNamedAndZeroExpandsAll)
{
    lo::LoadsExplorerDialog line(2);
    line.show();
    EXPECT_EQ(line.windowTitle(), "Loads Database");
    EXPECT_EQ(line.parentWidget(), form->window());
    EXPECT_TRUE(line.group(2)->isExpanded());
    EXPECT_FALSE(line.group(1)->isExpanded());
    QTreeWidgetItem* made = line.tree()->currentItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text(0), "Line Load");
    // A new row has no definition behind it; one appears in the project after OK.
    EXPECT_EQ(lo::LoadsExplorerDialog::definitionOf(made), nullptr);
    // The name is in its editor.
    bool editing = false;
    // Item views make their editors children of the viewport. The value cells are line edits too,
    // so the text and the visibility pick out the name's editor.
    for (QLineEdit* editor : line.tree()->viewport()->findChildren<QLineEdit*>())
        editing = editing || (editor->isVisible() && editor->text() == "Line Load");
    EXPECT_TRUE(editing);
    EXPECT_EQ(line.group(2)->text(0), "Line Loads (2)");
    saveScreenshot(&line, QStringLiteral("zelk_loads_database_new_line"));

    // Taken names get " 2", " 3" ...
    lo::LoadsExplorerDialog again(2);
    // The first dialog is still open and its "Line Load" is not in the project, yet the name
    // counts as taken.
    EXPECT_EQ(again.tree()->currentItem()->text(0), "Line Load 2");
    EXPECT_EQ(again.addLineRow()->text(0), "Line Load 3");
    cancel(again);
    cancel(line);

    lo::LoadsExplorerDialog all(0);
    all.show();
    // The groups stand in the order pressure, line, point, the reverse of their kind numbers, so a
    // top-level index cannot be used as a kind.
    const QStringList groups = {"Pressure Loads (1)", "Line Loads (1)", "Point Loads (1)"};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(all.tree()->topLevelItem(index)->text(0), groups[index]);
        EXPECT_TRUE(all.tree()->topLevelItem(index)->isExpanded());
    }
    saveScreenshot(&all, QStringLiteral("zelk_loads_database"));
    cancel(all);
    // Three new rows were made in the two cancelled dialogs, and none of them reached the project.
    EXPECT_EQ(names().size(), 3);
}

TEST_F(LoadsDatabase, GroupTextsFollowRowsAndEachDeleteButtonDeletesItsOwnRow)
{
    lo::LoadsExplorerDialog dialog(0);
    dialog.show();
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addButton1"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(dialog.group(1)->text(0), "Point Loads (3)");
    // Index 0 is the sample's "Unit point", so the two added rows are at 1 and 2.
    QTreeWidgetItem* first = rows(dialog, 1).at(1);
    QTreeWidgetItem* second = rows(dialog, 1).at(2);
    EXPECT_EQ(first->text(0), "Point Load");
    EXPECT_EQ(second->text(0), "Point Load 2");

    // The mouse rests on one row, the keyboard presses another's button.
    QTest::mouseMove(dialog.tree()->viewport(), dialog.tree()->visualItemRect(first).center());
    auto* remove = cell<QPushButton>(dialog, second, 4);
    remove->setFocus();
    QTest::keyClick(remove, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(dialog.group(1)->text(0), "Point Loads (2)");
    // The rows are looked up by name again, because the pointer to the deleted row may no longer
    // be valid.
    EXPECT_NE(row(dialog, 1, QStringLiteral("Point Load")), nullptr);
    EXPECT_EQ(row(dialog, 1, QStringLiteral("Point Load 2")), nullptr);

    // The used definition cannot be deleted, the unused ones can.
    EXPECT_FALSE(cell<QPushButton>(dialog, row(dialog, 3, QStringLiteral("Unit pressure")), 4)->isEnabled());
    EXPECT_TRUE(cell<QPushButton>(dialog, row(dialog, 2, QStringLiteral("Unit line")), 4)->isEnabled());
    saveScreenshot(&dialog, QStringLiteral("zelk_loads_database_rows"));

    // The new row deleted as well: OK creates nothing.
    QTest::mouseClick(cell<QPushButton>(dialog, row(dialog, 1, QStringLiteral("Point Load")), 4), Qt::LeftButton);
    EXPECT_EQ(dialog.group(1)->text(0), "Point Loads (1)");
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(names(), QStringList({"Unit point", "Unit line", "Unit pressure"}));
}

TEST_F(LoadsDatabase, NamesAlikeWithinAGroupAreRefusedAcrossGroupsAccepted)
{
    lo::LoadsExplorerDialog dialog(1);
    dialog.show();
    QTreeWidgetItem* made = dialog.tree()->currentItem();
    made->setText(0, QStringLiteral("Unit point"));
    {
        // The answer is set up before the click, because the click does not return until the
        // message box has been closed.
        ModalAnswer answer(QStringLiteral("OK"), QStringLiteral("zelk_loads_database_names_alike"));
        ok(dialog);
        EXPECT_EQ(answer.text, "Cannot assign the same name to two or more loads of the same type!");
    }
    // A refused OK leaves the dialog open with its rows, so the same row can be renamed and tried
    // again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(names().size(), 3);

    made->setText(0, QStringLiteral("Unit line"));
    cell<QComboBox>(dialog, made, 3)->setCurrentIndex(2);
    cell<QLineEdit>(dialog, made, 1)->setText(QStringLiteral("12.5"));
    ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(names(), QStringList({"Unit point", "Unit line", "Unit pressure", "Unit line"}));
    // Looked up by index, since definition("Unit line") would return the sample's line load and
    // not this point load.
    eng::LoadInfo* added = project->loadInfos()->at(3);
    EXPECT_EQ(added->shape(), 1);
    EXPECT_EQ(added->category(), 2);
    EXPECT_DOUBLE_EQ(added->value(), 12.5);
}

TEST_F(LoadsDatabase, CancelKeepsADeletedDefinitionOkRemovesItAndTheDockReReads)
{
    clv::LoadsExplorer* dock = form->loadsDock();
    dock->show();
    {
        lo::LoadsExplorerDialog dialog(0);
        dialog.show();
        // The deletion takes effect in the dialog at once, as the group's count shows, but in the
        // project not before OK.
        QTest::mouseClick(cell<QPushButton>(dialog, row(dialog, 2, QStringLiteral("Unit line")), 4), Qt::LeftButton);
        EXPECT_EQ(dialog.group(2)->text(0), "Line Loads (0)");
        cancel(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_NE(definition(QStringLiteral("Unit line")), nullptr);

    lo::LoadsExplorerDialog dialog(3);
    dialog.show();
    // Opening with kind 3 has made a new pressure row and left it current.
    dialog.tree()->currentItem()->setText(0, QStringLiteral("Snow"));
    QTest::mouseClick(cell<QPushButton>(dialog, row(dialog, 2, QStringLiteral("Unit line")), 4), Qt::LeftButton);
    ok(dialog);
    EXPECT_EQ(names(), QStringList({"Unit point", "Unit pressure", "Snow"}));
    QStringList shown;
    for (int index = 0; index < dock->tableWidget()->rowCount(); ++index)
        if (QTableWidgetItem* item = dock->tableWidget()->item(index, 0))
            shown << item->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Snow"))) << shown.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Unit line")));
    EXPECT_TRUE(form->window()->isWindowModified());
}

TEST_F(LoadsDatabase, ValuesTypedInImperialUnitsAreStoredInSIAndUntouchedOnesKeepTheirNumber)
{
    clf::Settings* settings = clf::Settings::instance();
    settings->setIsImperialUnits(true);
    const int pressure = 8;
    const clf::UnitTable& units = clf::UnitTable::instance();
    const double twoInImperial = units.toBase(2.0, pressure);
    // If both unit systems gave the same number, the check of the stored value below would prove
    // nothing.
    ASSERT_NE(twoInImperial, 2.0);
    {
        lo::LoadsExplorerDialog dialog(3);
        dialog.show();
        QTreeWidgetItem* made = dialog.tree()->currentItem();
        made->setText(0, QStringLiteral("Imperial"));
        auto* value = cell<QLineEdit>(dialog, made, 1);
        value->clear();
        QTest::keyClicks(value, QStringLiteral("2"));
        EXPECT_EQ(made->text(2).trimmed(), units.unitText(pressure));
        saveScreenshot(&dialog, QStringLiteral("zelk_loads_database_imperial"));
        ok(dialog);
    }
    // Switched back ahead of the ASSERT below, which would leave the test on failure and skip this
    // line.
    settings->setIsImperialUnits(false);
    ASSERT_NE(definition(QStringLiteral("Imperial")), nullptr);
    EXPECT_DOUBLE_EQ(definition(QStringLiteral("Imperial"))->value(), twoInImperial);
    // Compared exactly: a value that nobody typed must not go through text and unit conversion,
    // which could change its last digits.
    EXPECT_EQ(definition(QStringLiteral("Unit pressure"))->value(), 1.0);
}

TEST_F(LoadsDatabase, BadValuesReadAsZeroAndALockedProjectKeptLockedIsNotChanged)
{
    {
        lo::LoadsExplorerDialog dialog(0);
        auto* value = cell<QLineEdit>(dialog, row(dialog, 1, QStringLiteral("Unit point")), 1);
        value->clear();
        // The letters are sent as key presses because setText() would put them in the field past
        // any validator.
        QTest::keyClicks(value, QStringLiteral("abc"));
        EXPECT_TRUE(value->text().isEmpty());
        ok(dialog);
    }
    // The empty field is stored as 0.0 and does not make OK refuse the dialog.
    EXPECT_EQ(definition(QStringLiteral("Unit point"))->value(), 0.0);

    project->setLocked(true);
    {
        lo::LoadsExplorerDialog dialog(0);
        row(dialog, 2, QStringLiteral("Unit line"))->setText(0, QStringLiteral("Renamed"));
        // "No" answers the question that OK raises on a locked project. The dialog then ends as
        // rejected and the new name is dropped.
        ModalAnswer keepLocked(QStringLiteral("No"));
        ok(dialog);
        EXPECT_TRUE(keepLocked.answered);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(project->isLocked());
    EXPECT_NE(definition(QStringLiteral("Unit line")), nullptr);
    project->setLocked(false);
}
