/*
 * Checks the result texts and table rows that the solver produces, by calling its output methods
 * directly instead of running a solve. The texts come back as return values, while the table calls
 * reach the recording application, whose header and rows are then compared. A row is built by
 * several calls in a fixed order: row start, iteration values, iteration progress. The solver, the
 * settings and the list of full messages are shared between tests, so SetUp() puts them into a
 * known state each time.
 */
#include "SolveRecorder.h"

#include "kernel/Settings.h"
#include "ult/FullMessages.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

namespace {

using ulttest::SolveTest;

// A project with a full message behind the value 2.
class MessageProject : public ult::Project {
public:
    MessageProject()
        : ult::Project(4)
    {
    }
    QString resultMessage(double value) const override
    {
        // The exact comparison works because the tests pass the literal 2.0; an empty text means
        // there is no message.
        return value == 2.0 ? QStringLiteral("why two") : QString();
    }
};

class SolverTableTest : public SolveTest {
protected:
    void SetUp() override
    {
        start(new MessageProject);
        solver = ult::Solver::instance();
        solver->setPendingRescales(0);
        ult::Settings::instance()->setDisplayScalingInformation(false);
        // Four significant digits: 1.23456789 becomes "1.235", while 2.5 stays "2.5" without
        // trailing zeros.
        clf::Settings::instance()->setSolveAnswerPrecision(4);
        ult::fullMessages.clear();
    }
    ult::Solver* solver = nullptr;
};

// Only status 1 and 32 print the number here, and 32 strikes it through when linked. Status 8 and
// 256 have no text of their own and fall back to "unknown". The linked form of 64 has underscores
// where the plain one has spaces.
TEST_F(SolverTableTest, StatusTextsPlainAndLinked)
{
    struct Case {
        int status;
        const char* plain;
        const char* linked;
    };
    const Case cases[] = {
        {1, "1.235", "1.235"},
        {2, "unstable", "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>"},
        {4, "locked", "<a href=\"sec:analysisNoSolutionLocked\">locked</a>"},
        {16, "terminated", "<a href=\"sec:analysisNoSolutionTerminated\">terminated</a>"},
        {32, "1.235", "<s><a href=\"sec:analysisNoSolutionSlowProgress\">1.235</a></s>"},
        {64, "out of space", "<a href=\"sec:analysisNoSolutionOutOfSpace\">out_of_space</a>"},
        {128, "scaling", "<a href=\"sec:analysisNoSolutionScaling\">scaling</a>"},
        {8, "unknown", "<a href=\"sec:analysisNoSolutionUnknown\">unknown</a>"},
        {256, "unknown", "<a href=\"sec:analysisNoSolutionUnknown\">unknown</a>"},
    };
    for (const Case& c : cases) {
        // The streamed status tells which table entry failed, since all of them share this line.
        EXPECT_EQ(solver->statusText(1.23456789, c.status, false, false), QString::fromUtf8(c.plain)) << c.status;
        EXPECT_EQ(solver->statusText(1.23456789, c.status, true, false), QString::fromUtf8(c.linked)) << c.status;
    }
}

TEST_F(SolverTableTest, PendingRescalesShowOnlyWithScalingInformationAndNeverBehindAValue)
{
    solver->setPendingRescales(3);
    EXPECT_EQ(solver->statusText(2.5, 2, false, false), "unstable");
    // Asking for a text uses up the count even when the setting keeps it from being shown.
    EXPECT_EQ(solver->pendingRescales(), 0);

    ult::Settings::instance()->setDisplayScalingInformation(true);
    solver->setPendingRescales(3);
    EXPECT_EQ(solver->statusText(2.5, 1, false, false), "2.5");
    EXPECT_EQ(solver->pendingRescales(), 0);
    solver->setPendingRescales(24);
    EXPECT_EQ(solver->statusText(2.5, 2, true, false),
              "<a href=\"sec:analysisNoSolutionUnstable\">unstable [24]</a>");
    // The call before took the 24, so the same status now comes without a suffix.
    EXPECT_EQ(solver->statusText(2.5, 2, false, false), "unstable");
}

TEST_F(SolverTableTest, FullMessagesAreNumberedByTheirPlaceInTheList)
{
    ult::fullMessages << QStringLiteral("earlier");
    // One entry is already in the list, so the new message lands at index 1 and the link carries
    // that number.
    EXPECT_EQ(solver->statusText(2.0, 1, true, true), "<a href=\"fullmsg:1\">2</a>");
    EXPECT_EQ(ult::fullMessages, QStringList({"earlier", "why two"}));
    // No message behind 3, and none asked for behind 2.
    EXPECT_EQ(solver->statusText(3.0, 1, true, true), "3");
    EXPECT_EQ(solver->statusText(2.0, 1, true, false), "2");
    EXPECT_EQ(ult::fullMessages.size(), 2);
}

// These codes differ from those of statusText(): here 1 means locked, 4 unstable and 0 a plain
// value. The "more..." suffix goes with 1, 3 and the codes from 4 to 9, but not with 0, 2 or the
// values outside the range, -1 and 10.
TEST_F(SolverTableTest, StrengthStatusTexts)
{
    const QString more = QStringLiteral(" [<a href=\"msg:why\">more...</a>]");
    struct Case {
        int status;
        QString linked;
        bool hasMore;
    };
    const Case cases[] = {
        {0, "1.235", false},
        {1, "<a href=\"sec:analysisNoSolutionLocked\">locked</a>", true},
        {4, "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>", true},
        {5, "<a href=\"sec:analysisNoSolutionUnknown\">unknown</a>", true},
        {9, "<a href=\"sec:analysisNoSolutionFound\">not converged</a>", true},
        {2, "1.235", false},
        {3, "1.235", true},
        {6, "1.235", true},
        {7, "1.235", true},
        {8, "1.235", true},
        {-1, "Undefined status", false},
        {10, "Undefined status", false},
    };
    for (const Case& c : cases) {
        const QString text = ult::Solver::strengthStatusText(1.23456789, c.status, "why", true, true, false);
        EXPECT_EQ(text, c.linked + (c.hasMore ? more : QString())) << c.status;
        // With the fifth argument false, the suffix disappears and the rest of the text must stay
        // the same.
        EXPECT_EQ(ult::Solver::strengthStatusText(1.23456789, c.status, "why", true, false, false), c.linked)
            << c.status;
    }
    EXPECT_EQ(ult::Solver::strengthStatusText(1.0, 1, "why", false, false, false), "locked");
    // The full message link appears although ordinary links are off. Its number is 0 because
    // SetUp() emptied the list and no earlier call in this test asked for a full message.
    EXPECT_EQ(ult::Solver::strengthStatusText(2.0, 3, "why", false, false, true), "<a href=\"fullmsg:0\">2</a>");
}

TEST_F(SolverTableTest, FullTableRowsFillTheirColumns)
{
    solver->outputSolveHeader(false);
    // Stops the test here if the line is missing, as the checks below index into the list.
    ASSERT_EQ(application->lines.size(), 1);
    EXPECT_TRUE(application->lines[0].startsWith("Solving problem containing 0 nodes and 0 potential inter-node "
                                                 "connections at "));
    EXPECT_TRUE(application->lines[0].endsWith("... <br><br>"));
    EXPECT_EQ(application->header,
              QStringList({"#", "Load case", "Partial factors", "Iteration", "Variables", "Constraints", "Solution",
                           "Violation%", "Vars added", "Cons added", "Time(secs)"}));

    solver->outputRowStart(false, 1, "Load Case 1", "Set 1", "1", 10, 4);
    // The row start gave six cells; this call adds the result as the seventh and the progress call
    // adds four more, which makes the eleven columns of the header.
    solver->outputIterationValues(false, 1.0, 1.0, 1, 0, QString(), false);
    solver->outputIterationProgress(false, 700.0, 0, 1, 0.25);
    ASSERT_EQ(application->rows.size(), 1u);
    EXPECT_EQ(application->rows[0],
              QStringList({"1", "Load Case 1", "Set 1", "1", "10", "4", "1", "700", "0", "1", "0.25"}));

    // A rescaling retry keeps the row; the next row start writes nothing and
    // the retried solve rewrites the result cell.
    solver->outputRowStart(false, 1, "Load Case 1", "Set 1", "2", 11, 5);
    // Status 128 is the scaling case, which raises the pending count to 1. That count marks the
    // row as still open for the retry.
    solver->outputIterationValues(false, 0.0, 1.0, 128, 0, QString(), false);
    EXPECT_EQ(solver->pendingRescales(), 1);
    solver->outputRowStart(false, 1, "Load Case 1", "Set 1", "2", 11, 5);
    solver->outputIterationValues(false, 0.0, 1.0, 2, 0, QString(), false);
    // Two rows, not three: the second row start for iteration 2 added none.
    ASSERT_EQ(application->rows.size(), 2u);
    EXPECT_EQ(application->rows[1][6], "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>");
    EXPECT_EQ(solver->pendingRescales(), 0);
}

TEST_F(SolverTableTest, CompactTableHasOneRowPerScenario)
{
    solver->outputSolveHeader(true);
    EXPECT_TRUE(application->lines[0].startsWith("Solving problem containing 0 nodes at "));
    EXPECT_EQ(application->header, QStringList({"#", "Load case", "Partial factors", "Solution"}));
    // Each pass makes five calls but may leave only one row, so three passes end with three rows.
    // The last call passes false, the flag of the full table, and must not add a second row for
    // the scenario.
    for (int j = 1; j <= 3; ++j) {
        solver->outputRowStart(true, j, "LC", "Set", "1", 1, 1);
        solver->outputIterationValues(true, 8.0, 1.0, 1, 0, QString(), false);
        solver->outputIterationProgress(true, 0.0, 0, 0, 0.0);
        solver->outputScenarioRow(true, j, "LC", "Set", 8.0, 1.0, 1, 0, QString());
        solver->outputScenarioRow(false, j, "LC", "Set", 8.0, 1.0, 1, 0, QString());
    }
    ASSERT_EQ(application->rows.size(), 3u);
    EXPECT_EQ(application->rows[2], QStringList({"3", "LC", "Set", "8"}));
}

// Two result cells take the place of one, so the progress cells start at index 8 instead of 7.
// Status 1 gives the plain "2", and strength status 3 gives 1.5 followed by the link to its
// message "m".
TEST_F(SolverTableTest, StrengthModeShiftsTheProgressCells)
{
    project->setSolveType(1);
    solver->outputSolveHeader(false);
    EXPECT_EQ(application->header.size(), 11);
    solver->outputRowStart(false, 1, "LC", "Set", "1", 1, 1);
    solver->outputIterationValues(false, 2.0, 1.5, 1, 3, "m", true);
    solver->outputIterationProgress(false, 5.0, 1, 2, 0.5);
    EXPECT_EQ(application->rows[0], QStringList({"1", "LC", "Set", "1", "1", "1", "2",
                                                 "1.5 [<a href=\"msg:m\">more...</a>]", "5", "1", "2", "0.5"}));
}

} // namespace
