// The shell's welcome, diagnostics and selection-filter dialogs, driven
// through their real widgets over a window that records what they ask.
#include "GuiFixture.h"

#include "clv/dialogs/DiagnosticDialog.h"
#include "clv/dialogs/SelectionFilterDialog.h"
#include "clv/dialogs/StartUpDialog.h"
#include "clv/window/FullForm.h"
#include "kernel/Selection.h"
#include "shape/DiagnosticList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// What the dialogs ask of the main window.
struct RecordingForm : clv::FullForm {
    // Counts the request and reports success without closing anything. A test can then tell Escape
    // and Cancel, which each add one, from OK, which adds none.
    bool closeProject() override
    {
        ++closes;
        return true;
    }
    // Keeps the topic keys in call order instead of showing help. The link test compares the whole
    // list, so a refused link must leave it empty.
    void showHelp(const QString& key) override { helpKeys << key; }
    int closes = 0;
    QStringList helpKeys;
};

// Starts the GUI with a RecordingForm as the main window, so that what a dialog asks of its window
// ends up in counters the test can read. The tests reach the window through form and the records
// through recording.
class ShellDialogs : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        recording = new RecordingForm;
        start(recording);
    }
    RecordingForm* recording = nullptr;
};

// Clicks the centre of the row on the viewport, since visualItemRect() gives viewport coordinates
// and an item view takes its mouse events there. The row must exist, because item() returns null
// outside the list; the test below asserts the count before it clicks.
void clickRow(QListWidget* list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

TEST_F(ShellDialogs, WelcomeDialogWithoutRecentFilesOffersTheOtherTwo)
{
    clv::StartUpDialog dialog(form->window());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Welcome to Quellmarch:ZELK");
    EXPECT_EQ(dialog.newProjectRadioButton()->text(), "Create a new project");
    EXPECT_EQ(dialog.openProjectRadioButton()->text(), "Open an existing project");
    EXPECT_EQ(dialog.openRecentFileRadioButton()->text(), "Open a recently accessed project");
    // With nothing in the recent list the third choice cannot be taken. The preset choice is one
    // that needs no row, so OK can be used at once.
    EXPECT_TRUE(dialog.newProjectRadioButton()->isChecked());
    EXPECT_FALSE(dialog.openRecentFileRadioButton()->isEnabled());
    EXPECT_EQ(dialog.recentFilesListWidget()->count(), 0);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(dialog.isModal());
    // This flag asks for the question mark button in a dialog's title bar on Windows; the dialog
    // must not carry it.
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    saveScreenshot(&dialog, QStringLiteral("welcome_dialog_empty"));
}

TEST_F(ShellDialogs, WelcomeDialogRecentChoiceNeedsARow)
{
    const QStringList files = {homeFile("a.zelk"), homeFile("b.zelk"), homeFile("c.zelk")};
    // Stored before the dialog is made, so the names are there whether they are read on
    // construction or on show.
    store()->setValue(clf::Settings::key("physicalRecentFiles"), files);
    clv::StartUpDialog dialog(form->window());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QListWidget* list = dialog.recentFilesListWidget();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), files[2]);
    EXPECT_TRUE(dialog.openRecentFileRadioButton()->isEnabled());

    // OK depends on the choice and the row together: "recent" without a selected row keeps it
    // disabled, and selecting row 1 enables it.
    dialog.openRecentFileRadioButton()->click();
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "no row chosen yet";
    clickRow(list, 1);
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(list->currentRow(), 1);
    saveScreenshot(&dialog, QStringLiteral("welcome_dialog_recent"));

    // Leaving the recent choice also clears the selection, so no row stays highlighted beside a
    // choice it does not belong to. OK stays enabled because a new project needs no row.
    dialog.newProjectRadioButton()->click();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // A click on a row chooses the recent files by itself.
    clickRow(list, 2);
    // This is the other order from the first click: "new project" was still chosen, so one click
    // on the row has to move the radio button, select the row and leave OK enabled.
    EXPECT_TRUE(dialog.openRecentFileRadioButton()->isChecked());
    EXPECT_TRUE(list->item(2)->isSelected());
    EXPECT_TRUE(dialog.okButton()->isEnabled());

    // Shown again, the list is not doubled.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(list->count(), 3);
}

TEST_F(ShellDialogs, WelcomeDialogStoresItsSwitchAtOnceAndEscapeCancels)
{
    clv::StartUpDialog dialog(form->window());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // One click gives false, so the box starts checked. The value is read while the dialog is
    // still open, and the click near the end stores true again.
    dialog.form().showDlgCheckBox->click();
    EXPECT_EQ(stored("showStartUpDialog"), QVariant(false)) << "stored before any button";

    // QDialog hands Return to its default button if it has one. The dialog staying open with
    // closes at 0 shows that the key reaches neither OK nor Cancel.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Return presses no button";
    EXPECT_EQ(recording->closes, 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(recording->closes, 1) << "Escape closes the project as Cancel does";
    // Cancelling does not take the switch back: it was stored by the click and is no part of what
    // OK confirms.
    EXPECT_EQ(stored("showStartUpDialog"), QVariant(false));

    // The same dialog object is shown again after being cancelled. Each cancel must ask for
    // exactly one close, so the count goes from 1 to 2.
    dialog.show();
    dialog.form().cancelButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(recording->closes, 2);
    dialog.show();
    dialog.form().showDlgCheckBox->click();
    EXPECT_EQ(stored("showStartUpDialog"), QVariant(true));
    dialog.okButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(recording->closes, 2) << "OK leaves the project to the window";
}

namespace {

// Makes one entry for each level, in the order given, and numbers the texts from 1. {1, 1, 0}
// gives "message 1" and "message 2" at level 1 and "message 3" at level 0. Levels are passed on
// unchecked, so a test can also give ones that have no group.
clf::DiagnosticList diagnostics(std::initializer_list<int> levels)
{
    clf::DiagnosticList list;
    int n = 0;
    for (int level : levels)
        list.add(QStringLiteral("message %1").arg(++n), level);
    return list;
}

// Describes each top-level item by its header text, whether it is expanded, and its number of
// children. The number in brackets is text written by the dialog, while the last one is counted
// from the tree, so "Warning (2) open 2" also checks that the header agrees with the rows below
// it.
QStringList groups(const clv::DiagnosticDialog& dialog)
{
    QStringList shown;
    QTreeWidget* tree = dialog.form().diagnosticMessageTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree->topLevelItem(i);
        shown << QStringLiteral("%1 %2 %3")
                     .arg(group->text(0), group->isExpanded() ? "open" : "shut")
                     .arg(group->childCount());
    }
    return shown;
}

// A message is shown by a QLabel set on column 0 of its row, not by the item's own text. Groups
// are 0 for information, 1 for warnings and 2 for errors, and rows count from 0 within the group.
// The group and row must exist; the result is null if the row carries no label, which callers
// assert.
QLabel* messageLabel(const clv::DiagnosticDialog& dialog, int group, int row)
{
    QTreeWidget* tree = dialog.form().diagnosticMessageTree;
    return qobject_cast<QLabel*>(tree->itemWidget(tree->topLevelItem(group)->child(row), 0));
}

} // namespace

TEST_F(ShellDialogs, DiagnosticsGroupByLevelAndExpandWhatMatters)
{
    // Information is shut once a warning or an error is listed, as {2, 0} shows, and open when it
    // stands alone, as with {0, 0}. Warnings and errors are open in each of these cases, even when
    // empty. Levels outside 0 to 2 appear in no group: of {3, 0, -1} only the 0 is counted.
    const struct {
        std::initializer_list<int> levels;
        QStringList groups;
    } cases[] = {
        {{1, 1, 0}, {"Information (1) shut 1", "Warning (2) open 2", "Error (0) open 0"}},
        {{0, 0}, {"Information (2) open 2", "Warning (0) open 0", "Error (0) open 0"}},
        {{3, 0, -1}, {"Information (1) open 1", "Warning (0) open 0", "Error (0) open 0"}},
        {{2, 0}, {"Information (1) shut 1", "Warning (0) open 0", "Error (1) open 1"}},
        {{}, {"Information (0) open 0", "Warning (0) open 0", "Error (0) open 0"}},
    };
    for (const auto& row : cases) {
        // A new dialog for each case, so that no row or expanded state of the case before can
        // carry over.
        clv::DiagnosticDialog dialog(form->window());
        dialog.setDiagnostics(diagnostics(row.levels));
        EXPECT_EQ(groups(dialog), row.groups);
    }

    clv::DiagnosticDialog dialog(form->window());
    clf::DiagnosticList list = diagnostics({1, 1, 0});
    list.add(QStringLiteral("Zone <b>Z1</b> has no support, see <a href=\"sec:supports\">supports</a>."), 2);
    dialog.setDiagnostics(list);
    EXPECT_EQ(dialog.objectName(), "DiagnosticDialog");
    EXPECT_EQ(dialog.windowTitle(), "Diagnostics");
    EXPECT_EQ(dialog.form().buttonBox->buttons().size(), 1) << "OK only unless a solve may go on";
    // The entry was added fourth, but rows count within their group: as the only error it is row 0
    // of group 2.
    QLabel* label = messageLabel(dialog, 2, 0);
    ASSERT_TRUE(label);
    // The dialog adds only the outer html and body tags. The message's own tags arrive unescaped,
    // which is what lets the label show bold text and a link.
    EXPECT_EQ(label->text(), "<html><body>Zone <b>Z1</b> has no support, see <a href=\"sec:supports\">supports</a>."
                             "</html></body>");
    // Tests this one flag and not the whole value, as the label may have other interaction flags
    // set beside it.
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    saveScreenshot(&dialog, QStringLiteral("diagnostics_dialog"));
}

TEST_F(ShellDialogs, DiagnosticsStoreTheDisplayLevelOnOkOnly)
{
    // Through the settings object, which keeps what an earlier test stored.
    clf::Settings::instance()->setOnSolveWarningDisplayLevel(1);
    {
        // The stored level is also the index in the combo box: 1 shows "Warnings and errors only",
        // and "Errors only" is stored as 2.
        clv::DiagnosticDialog dialog(form->window());
        EXPECT_EQ(dialog.form().comboBoxWarningLevel->currentText(), "Warnings and errors only");
        dialog.form().comboBoxWarningLevel->setCurrentText(QStringLiteral("Errors only"));
        dialog.form().buttonBox->button(QDialogButtonBox::Ok)->click();
        // The dialog is never shown here. click() works on a hidden button too, and result() tells
        // accepting from rejecting.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(stored("onSolveWarningDisplayLevel").toInt(), 2);
    }
    {
        // This dialog is made after the first one stored its level, so index 2 is the "Errors
        // only" chosen there.
        clv::DiagnosticDialog dialog(form->window());
        EXPECT_EQ(dialog.form().comboBoxWarningLevel->currentIndex(), 2);
        // The button box starts with OK alone, so without this call
        // button(QDialogButtonBox::Cancel) would return null.
        dialog.addCancelButton();
        dialog.form().comboBoxWarningLevel->setCurrentText(QStringLiteral("Always"));
        dialog.form().buttonBox->button(QDialogButtonBox::Cancel)->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(stored("onSolveWarningDisplayLevel").toInt(), 2) << "Cancel stores nothing";
    }
}

TEST_F(ShellDialogs, DiagnosticLinksOpenOnlyTheApplicationsOwn)
{
    // A colon alone does not decide: "sec:", "msg:" and "fullmsg:" are accepted and so is the
    // plain "Zone 1", while other schemes are refused. Letter case makes no difference for
    // "FILE:", and "dialog:" is refused although it names one of the application's own dialogs.
    const struct {
        const char* link;
        bool followed;
    } links[] = {
        {"sec:supports", true},         {"msg:3", true},           {"fullmsg:0", true},
        {"Zone 1", true},               {"file:///etc/passwd", false}, {"FILE:///bin/sh", false},
        {"http://example.com/x", false}, {"javascript:alert(1)", false}, {"dialog:DiagnosticDialog", false},
        {"smb://host/share", false},
    };
    for (const auto& row : links)
        EXPECT_EQ(clv::DiagnosticDialog::isApplicationLink(QString::fromLatin1(row.link)), row.followed) << row.link;

    // A model name planted a link into a message: a click opens nothing.
    clf::DiagnosticList list;
    list.add(QStringLiteral("Zone <a href=\"file:///usr/bin/xterm\">evil</a> and <a href=\"sec:zones\">help</a>"), 1);
    clv::DiagnosticDialog dialog(form->window());
    dialog.setDiagnostics(list);
    QLabel* label = messageLabel(dialog, 1, 0);
    ASSERT_TRUE(label);
    // If the label opened links itself, a click would go straight to the desktop and pass by the
    // dialog's own choice of links.
    EXPECT_FALSE(label->openExternalLinks());
    // Sending the signal directly needs no mouse position over the link. The record is read right
    // after it, so the dialog must handle the link before emit returns.
    emit label->linkActivated(QStringLiteral("file:///usr/bin/xterm"));
    // The refused link must not reach the help viewer as a topic either.
    EXPECT_TRUE(recording->helpKeys.isEmpty());
    emit label->linkActivated(QStringLiteral("sec:zones"));
    // The key arrives with its "sec:" prefix; the dialog does not strip it before calling
    // showHelp().
    EXPECT_EQ(recording->helpKeys, QStringList{"sec:zones"}) << "a help link opens its topic";
}

TEST_F(ShellDialogs, DiagnosticsOfThousandsOfEntries)
{
    clf::DiagnosticList list;
    // i % 3 deals out levels 0, 1 and 2 in turn, so 3000 entries put 1000 in each group. arg()
    // fills both places marked %1 with the same number. No time limit is set; the test checks that
    // no entry is lost and that the rule for shutting Information still holds.
    for (int i = 0; i < 3000; ++i)
        list.add(QStringLiteral("<a href=\"Zone %1\">Zone <i>%1</i></a> is odd").arg(i), i % 3);
    clv::DiagnosticDialog dialog(form->window());
    dialog.setDiagnostics(list);
    EXPECT_EQ(groups(dialog), QStringList({"Information (1000) shut 1000", "Warning (1000) open 1000",
                                           "Error (1000) open 1000"}));
}

namespace {

// Gives each test three known entries in the shared Selection, with flags {true, false, true}. The
// tests compare what the dialog shows, from checks(), with what the Selection holds, from flags().
class SelectionFilter : public ShellDialogs {
protected:
    void SetUp() override
    {
        ShellDialogs::SetUp();
        selection = clf::Selection::instance();
        selection->clearFilters();
        for (const char* name : {"Vertex", "Solid", "External Boundary"})
            selection->addFilter(clf::SelectionFilter(clf::Type(&typeid(*this), QLatin1String(name)), true));
        // With the middle entry off, the entries' own flags differ from the all-checked display
        // that the dialog gives while every type is selectable.
        selection->setFilterEnabled(1, false);
    }
    void TearDown() override
    {
        // Takes the entries out again, so that a later user of Selection::instance() does not find
        // them.
        selection->clearFilters();
        ShellDialogs::TearDown();
    }

    // Triggers the window's action and returns the newest filter dialog, or null if there is none.
    // The dialog is modeless, so trigger() returns and processEvents() lets it appear. Where the
    // window system does not make it the active window, the last dialog found below the main
    // window is taken instead.
    clv::SelectionFilterDialog* open()
    {
        form->filterAction->trigger();
        QApplication::processEvents();
        auto* dialog = qobject_cast<clv::SelectionFilterDialog*>(QApplication::activeWindow());
        if (!dialog) {
            const auto all = form->window()->findChildren<clv::SelectionFilterDialog*>();
            dialog = all.isEmpty() ? nullptr : all.last();
        }
        return dialog;
    }
    // The boxes as the user sees them, in the order of the entries. They can differ from flags()
    // until OK is pressed, and also while the switch for all types is on.
    static QList<bool> checks(clv::SelectionFilterDialog* dialog)
    {
        QList<bool> states;
        for (QCheckBox* box : dialog->typeBoxes())
            states << box->isChecked();
        return states;
    }
    // The entries' own flags as the Selection holds them. They are separate from
    // allTypesSelectable(): in the first test below that is true while the flags are {true, false,
    // true}.
    QList<bool> flags() const
    {
        QList<bool> states;
        for (const clf::SelectionFilter& filter : selection->filters())
            states << filter.enabled;
        return states;
    }

    clf::Selection* selection = nullptr;
};

} // namespace

TEST_F(SelectionFilter, EachRequestMakesAModelessDialogThatShowsTheSwitch)
{
    EXPECT_TRUE(form->filterAction->isEnabled());
    clv::SelectionFilterDialog* first = open();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->windowTitle(), "Selection Filter");
    QStringList names;
    for (QCheckBox* box : first->typeBoxes())
        names << box->text();
    EXPECT_EQ(names, QStringList({"Vertex", "Solid", "External Boundary"}));
    // The switch is on: every box checked, the list disabled.
    EXPECT_TRUE(first->selectAllBox()->isChecked());
    EXPECT_EQ(checks(first), QList<bool>({true, true, true}));
    EXPECT_FALSE(first->typeList()->isEnabled());
    saveScreenshot(first, QStringLiteral("selection_filter_dialog"));
    // Checking every box was only a display and had not touched the entries, so turning the switch
    // off can bring back {true, false, true}.
    first->selectAllBox()->click();
    EXPECT_EQ(checks(first), QList<bool>({true, false, true})) << "each box back to its entry";
    EXPECT_TRUE(first->typeList()->isEnabled());

    clv::SelectionFilterDialog* second = open();
    EXPECT_NE(second, first);
    // The first dialog has its switch turned off by now, so Cancel has a real change to drop; the
    // Selection must still say that all types are selectable.
    first->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    second->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QApplication::processEvents();
    EXPECT_TRUE(selection->allTypesSelectable()) << "Cancel changes nothing";
    EXPECT_EQ(flags(), QList<bool>({true, false, true}));
}

TEST_F(SelectionFilter, OkWritesAValidChoiceOnly)
{
    // Set before the dialog opens, so that the boxes show the entries' own flags from the start
    // and the list can be changed without touching the switch.
    selection->setAllTypesSelectable(false);
    clv::SelectionFilterDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->selectAllBox()->isChecked());
    EXPECT_EQ(checks(dialog), QList<bool>({true, false, true}));
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible()) << "OK without a change closes";
    EXPECT_EQ(flags(), QList<bool>({true, false, true}));
    EXPECT_FALSE(selection->allTypesSelectable());

    dialog = open();
    for (QCheckBox* box : dialog->typeBoxes())
        box->setChecked(false);
    {
        // Set up before the click, because the message box holds click() until it is answered. The
        // answerer keeps the text it saw, which is compared once click() has returned.
        ModalAnswer box(QStringLiteral("OK"), QStringLiteral("selection_filter_refusal"));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(box.text, "You must select at least one type.");
    }
    // A refusal leaves the dialog open and the entries unwritten, so the choice can be completed
    // in the same dialog.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(flags(), QList<bool>({true, false, true}));

    // One checked box is enough. OK writes all the boxes and not only the one just set, so the
    // first and third entries go from true to false.
    dialog->typeBoxes()[1]->setChecked(true);
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(flags(), QList<bool>({false, true, false}));
    EXPECT_FALSE(selection->allTypesSelectable());

    dialog = open();
    // With the switch on, OK also writes true into each entry: the {false, true, false} stored
    // just before is replaced and not kept for later.
    dialog->selectAllBox()->click();
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(selection->allTypesSelectable());
    EXPECT_EQ(flags(), QList<bool>({true, true, true}));
}
