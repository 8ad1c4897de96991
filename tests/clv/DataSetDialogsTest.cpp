// The partial-factor data sets: the record, the new-set and rename dialogs,
// and the delegate that edits one factor of the scenario manager's tree.
#include "GuiFixture.h"

#include "clv/dialogs/NewDataSetDialog.h"
#include "clv/dialogs/RenameDataSetDialog.h"
#include "clv/window/PartialFactorDataSet.h"
#include "clv/window/ScenarioManagerDelegate.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

// A factors tree as the scenario manager shows it: "Loads" with three
// groups of three factors (caption, value), then "Materials" with one group.
class FactorsTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Builds one top row with its groups. Children hang on the item in column 0, and each row
        // has a second item for the value column.
        auto addGroups = [this](const QString& title, int groups) {
            auto* top = new QStandardItem(title);
            for (int g = 0; g < groups; ++g) {
                auto* group = new QStandardItem(QStringLiteral("Group %1").arg(g));
                for (int r = 0; r < 3; ++r)
                    group->appendRow({new QStandardItem(QStringLiteral("Factor %1").arg(r)),
                                      new QStandardItem(QStringLiteral("1"))});
                // Groups and top rows get an empty value cell too, so that a test can try to open
                // an editor there.
                top->appendRow({group, new QStandardItem});
            }
            model.appendRow({top, new QStandardItem});
        };
        addGroups(QStringLiteral("Loads"), 3);
        addGroups(QStringLiteral("Materials"), 1);
        // The view takes ownership of neither the model nor the delegate; both stay members of the
        // fixture.
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.expandAll();
        view.resize(300, 400);
        view.setColumnWidth(0, 180);
        view.show();
        // The editors need keyboard focus, and for that the view has to be the active window.
        QApplication::setActiveWindow(&view);
    }

    // Finds a cell by its position in the tree; column 1, the default, holds the value. For the
    // loads the matching place in set.factors is group * 3 + entry, so factor(0, 2, 1) belongs to
    // factors[7].
    QModelIndex factor(int top, int group, int entry, int column = 1) const
    {
        return model.index(entry, column, model.index(group, 0, model.index(top, 0)));
    }

    // Gives null when the delegate refuses to edit the cell, which is how the tests recognise a
    // refusal.
    QLineEdit* openEditor(const QModelIndex& index)
    {
        view.setCurrentIndex(index);
        view.edit(index);
        QApplication::processEvents();
        return view.findChild<QLineEdit*>();
    }

    clv::PartialFactorDataSet set;
    QStandardItemModel model;
    // Bound to the fixture's own set and locked from the start; tests about editing unlock it
    // first. The spies below take its address, so it has to be declared before them.
    clv::ScenarioManagerDelegate delegate{true, &set, nullptr};
    QSignalSpy locked{&delegate, &clv::ScenarioManagerDelegate::itemIsLocked};
    QSignalSpy updated{&delegate, &clv::ScenarioManagerDelegate::itemIsUpdated};
    QSignalSpy asked{&delegate, &clv::ScenarioManagerDelegate::tryToUpdateUnLocked};
    // Declared last and therefore destroyed first, while the model and the delegate it points to
    // still exist.
    QTreeView view;
};

} // namespace

TEST(PartialFactorDataSet, SetsCompareByTheirFactorsAloneAndCopyWhole)
{
    const clv::PartialFactorDataSet fresh;
    EXPECT_EQ(fresh.name, "New");
    EXPECT_TRUE(fresh.locked);
    for (double value : fresh.factors)
        EXPECT_EQ(value, 1.0);

    clv::PartialFactorDataSet mine;
    mine.name = QStringLiteral("Mine");
    mine.locked = false;
    // Entry 1 of group 1 lies at 1 * 3 + 1 = 4, which is what factor(1, 1) reads below.
    mine.factors[4] = 1.35;
    clv::PartialFactorDataSet theirs = mine;
    EXPECT_EQ(theirs.name, "Mine");
    EXPECT_FALSE(theirs.locked);
    EXPECT_EQ(theirs.factor(1, 1), 1.35);

    theirs.name = QStringLiteral("Imported");
    theirs.locked = true;
    // Name and lock differ by now, yet the sets are equal, because only the factors are compared.
    EXPECT_TRUE(theirs == mine);
    // The difference is a few steps of a double near 1, so a comparison with any usual tolerance
    // would still call the two sets equal.
    theirs.factors[8] = 1.0 + 1e-15; // exact comparison
    EXPECT_TRUE(theirs != mine);
    EXPECT_FALSE(fresh == mine);
}

TEST(NewDataSetDialog, ProposesTheFirstFreeNumberAndListsEverySet)
{
    struct Case {
        QStringList names;
        const char* proposed;
    };
    const Case cases[] = {
        {{"New 1", "New 2"}, "New 3"},
        {{"EC", "BS"}, "New 1"},
        {{}, "New 1"},
        {{"New 2", "New 1", "New 4"}, "New 3"},
        {{"new 1", "New 1 "}, "New 1"}, // names match exactly
    };
    for (const Case& c : cases) {
        clv::NewDataSetDialog dialog(c.names, nullptr, QStringLiteral("New"));
        // The proposal is the lowest number not in use, not the highest plus one: with 1, 2 and 4
        // taken it is 3.
        EXPECT_EQ(dialog.name(), c.proposed) << c.names.join('|').toStdString();
        QStringList listed;
        for (int i = 0; i < dialog.setChooser()->count(); ++i)
            listed << dialog.setChooser()->itemText(i);
        // The chooser keeps the order in which the names were given, so its index is also the
        // index of the set.
        EXPECT_EQ(listed, c.names);
    }

    QStringList many;
    // A long list without a gap: the search has to run past all 5000 names to reach 5001.
    for (int n = 1; n <= 5000; ++n)
        many << QStringLiteral("New %1").arg(n);
    EXPECT_EQ(clv::NewDataSetDialog(many, nullptr, QStringLiteral("New")).name(), "New 5001");

    clv::NewDataSetDialog dialog({"EC", "BS", "User"}, nullptr, QStringLiteral("Set"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Create New Partial Factor Set");
    EXPECT_EQ(dialog.name(), "Set 1");
    EXPECT_EQ(dialog.baseName(), "Set");
    EXPECT_EQ(dialog.findSet("BS"), 1);
    // The search takes whole names with exact case and gives -1 when there is none; "B" does not
    // find "BS".
    EXPECT_EQ(dialog.findSet("bs"), -1);
    EXPECT_EQ(dialog.findSet("B"), -1);
    dialog.setCopyFromIndex(dialog.findSet("User"));
    EXPECT_EQ(dialog.copyFromIndex(), 2);
    dialog.nameField()->setText(QStringLiteral("Mine"));
    EXPECT_EQ(dialog.name(), "Mine");
    saveScreenshot(&dialog, QStringLiteral("clv_new_data_set_dialog"));

    // The manager decides on OK: the dialog only says it was pressed.
    QSignalSpy accepted(dialog.buttonBox(), &QDialogButtonBox::accepted);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(accepted.count(), 1);
}

TEST(RenameDataSetDialog, AnswersWhateverNameWasTyped)
{
    struct Case {
        const char* typed;
        QDialogButtonBox::StandardButton button;
        QDialog::DialogCode result;
    };
    for (const Case& c : {Case{"", QDialogButtonBox::Ok, QDialog::Accepted},
                          Case{"EC", QDialogButtonBox::Ok, QDialog::Accepted}, // another set's name
                          Case{"Renamed", QDialogButtonBox::Cancel, QDialog::Rejected}}) {
        clv::RenameDataSetDialog dialog(nullptr, QStringLiteral("User 1"));
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Rename Partial Factor Set");
        EXPECT_EQ(dialog.name(), "User 1");
        if (c.button == QDialogButtonBox::Ok)
            saveScreenshot(&dialog, QStringLiteral("clv_rename_data_set_dialog"));
        dialog.nameField()->selectAll();
        // The old name is deleted explicitly, because typing the empty text of the first case
        // would leave it standing.
        QTest::keyClick(dialog.nameField(), Qt::Key_Delete);
        QTest::keyClicks(dialog.nameField(), QString::fromLatin1(c.typed));
        dialog.buttonBox()->button(c.button)->click();
        EXPECT_EQ(dialog.result(), c.result);
        // The dialog accepts an empty name and one that another set may have, and it keeps the
        // typed text even after Cancel. The caller has to look at the result and judge the name
        // itself.
        EXPECT_EQ(dialog.name(), c.typed);
    }
}

TEST_F(FactorsTree, OnlyTheLoadFactorsOpenAnEditor)
{
    // Unlocked, so that a refusal below can only come from the cell's position.
    delegate.setLocked(false);
    // In turn: a caption, a factor of the materials, the value cell of a group and the value cell
    // of a top row.
    for (const QModelIndex& index : {factor(0, 1, 2, 0), factor(1, 0, 0), model.index(0, 1, model.index(0, 0)),
                                     model.index(1, 1)}) {
        EXPECT_EQ(openEditor(index), nullptr);
        view.closePersistentEditor(index);
    }
    // Cells that can never be edited are turned away before the lock matters, so neither signal is
    // sent for them.
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(locked.count(), 0);
    EXPECT_NE(openEditor(factor(0, 2, 2)), nullptr);
    // An editable cell makes the delegate ask even though it is already unlocked.
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(FactorsTree, ALockedSetOpensNoEditorUnlessTheManagerUnlocksIt)
{
    const QModelIndex index = factor(0, 1, 0);
    // The delegate asks first, and as nobody is connected yet it stays locked, reports the cell
    // through itemIsLocked and opens nothing.
    EXPECT_EQ(openEditor(index), nullptr);
    ASSERT_EQ(asked.count(), 1);
    ASSERT_EQ(locked.count(), 1);
    EXPECT_EQ(locked.at(0).at(0).value<QModelIndex>(), index);

    // Asked first, the manager may swap in a new set of its own, unlocked.
    clv::PartialFactorDataSet copy = set;
    copy.locked = false;
    // The connection is direct, so the set is swapped before the signal returns, and the delegate
    // finds itself unlocked when it goes on. The copy outlives the editing because it belongs to
    // the test.
    QObject::connect(&delegate, &clv::ScenarioManagerDelegate::tryToUpdateUnLocked, [&] {
        delegate.setDataSet(&copy);
        delegate.setLocked(false);
    });
    QLineEdit* editor = openEditor(index);
    ASSERT_NE(editor, nullptr);
    // Still the one report from the first attempt: this time the cell was not refused.
    EXPECT_EQ(locked.count(), 1);
    EXPECT_EQ(editor->text(), "1");
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("1.2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits queued
    EXPECT_EQ(copy.factor(1, 0), 1.2);
    // The edit went into the swapped-in set only; the locked original keeps its 1.0.
    EXPECT_EQ(set.factor(1, 0), 1.0);
}

TEST_F(FactorsTree, ACommittedFactorIsStoredAtItsGroupAndEntry)
{
    delegate.setLocked(false);
    const QModelIndex index = factor(0, 2, 1);
    QLineEdit* editor = openEditor(index);
    ASSERT_NE(editor, nullptr);
    saveScreenshot(&view, QStringLiteral("clv_factors_delegate_editing"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits queued
    // Group 2, entry 1 lies at 2 * 3 + 1 = 7. The tree and the set must both take the value.
    EXPECT_EQ(set.factors[7], 2.5);
    EXPECT_EQ(model.data(index).toString(), "2.5");
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).value<QModelIndex>(), index);
    clv::PartialFactorDataSet expected;
    expected.factors[7] = 2.5;
    // Comparing with a fresh set changed at the same place shows that the other eight factors were
    // left alone.
    EXPECT_TRUE(set == expected);
}

TEST_F(FactorsTree, TheEditorTakesZeroToAHundred)
{
    delegate.setLocked(false);
    struct Case {
        const char* typed;
        const char* shown; // in the editor while typed
        double stored;
    };
    // A number above 100 may stand while typed; it is brought to 100 when
    // committed. A sign, letters and spaces are refused.
    const Case cases[] = {
        {"0", "0", 0.0},         {"100", "100", 100.0},   {"150", "150", 100.0}, {"-3", "3", 3.0},
        {"1a.b5", "1.5", 1.5},   {"0.125", "0.125", 0.125}, {"99.9999", "99.9999", 99.9999},
    };
    // The rounds share one cell, so selecting everything first lets the typing replace the value
    // left by the round before. Refused keys simply drop out: "1a.b5" leaves "1.5" and "-3" leaves
    // "3".
    for (const Case& c : cases) {
        const QModelIndex index = factor(0, 0, 0);
        QLineEdit* editor = openEditor(index);
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text(), c.shown);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the view commits queued
        EXPECT_EQ(set.factors[0], c.stored) << c.typed;
    }
}

TEST_F(FactorsTree, AnEmptiedFieldLeavesTheFactorAsItWas)
{
    delegate.setLocked(false);
    // The set and the tree are filled by hand to the same value, since no edit has run that would
    // have kept them in step.
    set.factors[4] = 1.35;
    model.setData(factor(0, 1, 1), QStringLiteral("1.35"));
    QLineEdit* editor = openEditor(factor(0, 1, 1));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // Committed by moving on, as the view does when the focus leaves.
    delegate.setModelData(editor, &model, factor(0, 1, 1));
    EXPECT_EQ(set.factors[4], 1.35);
    EXPECT_EQ(model.data(factor(0, 1, 1)).toString(), "1.35");
    // Nothing was stored, so no update may be announced either.
    EXPECT_EQ(updated.count(), 0);
}
