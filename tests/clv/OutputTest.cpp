// The output dock: tables, links and its menu; the application's lines land there.
#include "GuiFixture.h"

#include "clv/window/Output.h"
#include "clv/window/TextBrowser.h"
#include "kernel/Project.h"
#include "kernel/ProjectServices.h"
#include "kernel/Selection.h"
#include "ult/FullMessages.h"

#include <QAction>
#include <QMenu>
#include <QTextTable>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace {

// Keeps the help keys it is asked for instead of opening help, so the test can compare them.
class HelpForm : public clv::Form {
public:
    void showHelp(const QString& key) override { helpKeys << key; }
    QStringList helpKeys;
};

// Follows a link by setting it as the browser's source and returns what was printed to standard
// output meanwhile, which is where a bad message link reports its error.
std::string clickLink(clv::Output* dock, const QString& link)
{
    testing::internal::CaptureStdout();
    dock->textBrowser()->setSource(QUrl(link));
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST_F(GuiTest, OutputTablesFillTheirFirstRowSpanSingleTextsAndStopAtTheLastColumn)
{
    start();
    clv::Output* dock = form->output();
    ASSERT_EQ(clv::Output::instance, dock);
    dock->clear();
    // With no table begun, the texts of a row are joined with commas into one line.
    dock->addTableRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(dock->plainText(), QStringLiteral("a, b, c"));

    dock->beginTable(3);
    // The first row added fills the row the new table already has, so no empty row stands above
    // it.
    dock->addTableRow({QStringLiteral("It"), QStringLiteral("Var"), QStringLiteral("Sol")});
    dock->addTableRow({QStringLiteral("1"), QStringLiteral("<b>20</b>")});
    // Writing starts at column 1 and adds to what is there: ~ goes in front of 20, ! lands in the
    // empty column 2, and ? would need a column 3 and is dropped.
    dock->updateLastRow({QStringLiteral("~"), QStringLiteral("!"), QStringLiteral("?")}, 1);
    dock->addTableRow({QStringLiteral("note")});
    const QString text = dock->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("It\nVar\nSol\n1\n~20\n!\nnote"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('?')));
    dock->addText(QStringLiteral("done"));
    // Plain text has ended the table, so this row is a comma-separated line again.
    dock->addTableRow({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_TRUE(dock->plainText().endsWith(QStringLiteral("done\nx, y"))) << dock->plainText().toStdString();

    // The application's lines, tables and titles land in the dock.
    dock->clear();
    application->output(QStringLiteral("Solving"));
    application->outputTitle(QStringLiteral("Scenario 1"));
    // The header opens a table by itself, and the next row goes below it in the same table.
    application->outputTableHeader({QStringLiteral("Iteration"), QStringLiteral("Solution")});
    application->outputTableRow({QStringLiteral("1"), QStringLiteral("0.5")});
    const QString lines = dock->plainText();
    EXPECT_TRUE(lines.startsWith(QStringLiteral("\nSolving\n\n[[ Scenario 1 ]]"))) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("\nIteration\nSolution\n1\n0.5"))) << lines.toStdString();
    saveScreenshot(form->window(), QStringLiteral("output_dock"));
}

TEST_F(GuiTest, OutputLinksShowMessagesHelpAndObjects)
{
    auto* helpForm = new HelpForm;
    start(helpForm);
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    clv::Output* dock = form->output();
    // The number in a fullmsg link is an index into this shared list counted from 0, so fullmsg:1
    // shows the second entry.
    ult::fullMessages = QStringList{QStringLiteral("first"), QStringLiteral("The whole long message")};
    {
        // The answer must exist before the link is followed, because the message box blocks until
        // it is closed.
        ModalAnswer box(QStringLiteral("OK"), QStringLiteral("full_message_box"));
        EXPECT_EQ(clickLink(dock, QStringLiteral("fullmsg:1")), "");
        EXPECT_EQ(box.text, QStringLiteral("The whole long message"));
    }
    // Past the end, or no number at all: the error line, never an entry.
    for (const char* link : {"fullmsg:9", "fullmsg:", "fullmsg:x1"})
        EXPECT_EQ(clickLink(dock, QString::fromLatin1(link)), "Error showing fullMessage\n") << link;
    {
        ModalAnswer box(QStringLiteral("OK"));
        clickLink(dock, QStringLiteral("msg:Hello"));
        EXPECT_EQ(box.text, QStringLiteral("Hello"));
    }
    clickLink(dock, QStringLiteral("sec:Supports"));
    // The key is passed on whole, with its sec: prefix.
    EXPECT_EQ(helpForm->helpKeys, QStringList{QStringLiteral("sec:Supports")});

    // A plain name selects the object of that name (zones are named by their label).
    clf::ProjectServices& services = clf::projectServices();
    // The label function is shared by the whole program, so the old one is kept and put back
    // below. The checks in between are EXPECTs, since a failing ASSERT would return early and
    // leave the replacement in place.
    const auto zoneLabel = services.zoneShortLabel;
    services.zoneShortLabel = [](clf::Object*) { return QStringLiteral("S1"); };
    clf::Selection::instance()->clear();
    clickLink(dock, QStringLiteral("S2"));
    // A name that matches no object leaves the selection empty.
    EXPECT_EQ(clf::Selection::instance()->count(), 0);
    clickLink(dock, QStringLiteral("S1"));
    EXPECT_EQ(clf::Selection::instance()->count(), 1);
    services.zoneShortLabel = zoneLabel;

    dock->clear();
    // Clearing the dock also empties the list of full messages that its links point into.
    EXPECT_TRUE(ult::fullMessages.isEmpty());
    EXPECT_TRUE(dock->plainText().isEmpty());
}

TEST_F(GuiTest, ClickedLinkInTheOutputActsWithoutLeavingTheText)
{
    start();
    ASSERT_TRUE(form->openProject(QStringLiteral(ZELK_EXAMPLES_DIR "/slab.zelk")));
    clv::Output* dock = form->output();
    dock->clear();
    dock->addText(QStringLiteral("Solved: <a href=\"msg:Check the supports\">details</a>"));
    // Lets the pending layout work finish, so the link's place on screen can be measured.
    QApplication::processEvents();
    clv::TextBrowser* view = dock->textBrowser();
    QTextCursor link = view->document()->find(QStringLiteral("details"));
    ASSERT_FALSE(link.isNull());
    // Moves the cursor two characters into the word, so the click lands inside the link and not on
    // its edge.
    link.setPosition(link.selectionStart() + 2);
    const QPoint where = view->cursorRect(link).center();
    ModalAnswer box(QStringLiteral("OK"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    // The box may appear only after the click has returned, so the test waits up to ten seconds
    // for it.
    ASSERT_TRUE(QTest::qWaitFor([&box] { return box.answered; }, 10000)) << "the link's message was shown";
    EXPECT_EQ(box.text, QStringLiteral("Check the supports"));
    // A text browser normally replaces its document with the link's target; here the text has to
    // stay.
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Solved: details")));
}

TEST_F(GuiTest, OutputMenuCopiesOnlyASelection)
{
    start();
    clv::Output* dock = form->output();
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Output"));
    EXPECT_EQ(dock->objectName(), QStringLiteral("Output"));
    EXPECT_EQ(dock->sizeHint(), QSize(200, 100));
    const QList<QAction*> entries = dock->contextMenu()->actions();
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("&Copy"));
    EXPECT_EQ(entries[0]->shortcut().toString(), QStringLiteral("Ctrl+C"));
    EXPECT_TRUE(entries[1]->isSeparator());
    EXPECT_EQ(entries[2]->text(), QStringLiteral("Select &All"));
    EXPECT_EQ(entries[2]->shortcut().toString(), QStringLiteral("Ctrl+A"));
    EXPECT_EQ(entries[4]->text(), QStringLiteral("C&lear All"));

    dock->addText(QStringLiteral("Adequacy factor 1.25"));
    // Text alone does not enable Copy. It follows the selection, so Select All turns it on and
    // Clear All, which removes the selected text, turns it off again.
    EXPECT_FALSE(dock->copyAction()->isEnabled());
    dock->selectAllAction()->trigger();
    EXPECT_TRUE(dock->copyAction()->isEnabled());
    dock->clearAllAction()->trigger();
    EXPECT_TRUE(dock->plainText().isEmpty());
    EXPECT_FALSE(dock->copyAction()->isEnabled());
}
