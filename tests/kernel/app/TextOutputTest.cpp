/*
 * Checks how output rows and text become the plain text of the output dock, first on a TextOutput
 * alone and then through the application and its form. The second case also shows which output
 * reaches the log.
 */
#include "AppFixture.h"

#include "kernel/WindowlessForm.h"
#include "kernel/TextOutput.h"

using namespace clf;

TEST(TextOutput, TablesFillTheirFirstRowAndSpanSingleCells)
{
    clf::TextOutput dock;
    dock.addTableRow({QStringLiteral("a"), QStringLiteral("b")});
    // Rows before this call are joined with ", "; from here on cells are parted by tabs, until
    // addText() ends the table.
    dock.beginTable(3);
    dock.addTableRow({QStringLiteral("It"), QStringLiteral("Var"), QStringLiteral("Sol")});
    dock.addTableRow({QStringLiteral("1"), QStringLiteral("<b>20</b>")});
    // The texts go in front of the cells from column 1 on: "~" before 20, "!" into the empty third
    // cell, and "?" falls past the third column and is dropped.
    dock.updateLastRow({QStringLiteral("~"), QStringLiteral("!"), QStringLiteral("?")}, 1);
    dock.addTableRow({QStringLiteral("note")});
    dock.addText(QStringLiteral("<br>done"));
    dock.addTableRow({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(dock.plainText(), QStringLiteral("a, b\nIt\tVar\tSol\n1\t~20\t!\nnote\n\ndone\nx, y"));
    dock.clear();
    EXPECT_EQ(dock.plainText(), QString());
}

TEST_F(AppTest, OutputReachesTheDockOfTheMainForm)
{
    Application* app = start();
    auto* form = new clf::WindowlessForm;
    app->form(form);
    app->output(QStringLiteral("Solving"));
    app->outputTableHeader({QStringLiteral("Iteration"), QStringLiteral("Solution")});
    app->outputTableRow({QStringLiteral("1"), QStringLiteral("0.5")});
    app->updateOutputRow({QStringLiteral("*")}, 1);
    EXPECT_EQ(form->output().plainText(), QStringLiteral("\nSolving\nIteration\tSolution\n1\t*0.5"));
    // Table rows are not logged.
    EXPECT_EQ(app->logText(), QStringLiteral("Solving\n"));
}
