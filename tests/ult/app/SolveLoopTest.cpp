/*
 * Runs the whole loop of ult::Solver against CutProject, a small test project whose zone lists
 * violation factors and whose script can dictate the status and objective of the solves. A test
 * sets scenarios and cuts, starts the solver, then reads the outcome from the recorded table rows
 * and text lines, the form's marks and the project's minimum. Later groups cover retries after
 * failures, the strength search and the evolving passes. A successful solve leaves the project
 * locked, so tests that solve again unlock it in between.
 */
#include "CutProject.h"
#include "SolveRecorder.h"
#include "UltApplication.h"

#include "eng/Iteration.h"
#include "eng/Solution.h"
#include "kernel/Settings.h"
#include "clfbase/Exception.h"
#include "kernel/ViewerInterface.h"
#include "mpl/Matrix.h"
#include "platform/mosek/ClpTask.h"
#include "ult/FullMessages.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using ulttest::CutProject;
using ulttest::SolveTest;

// A viewer that counts the solve's requests and keeps its redraw flag.
class FlagViewer : public ulttest::QuietViewer {
public:
    void rememberCamera() override
    {
        ++cameras;
        calls << QStringLiteral("camera");
    }
    void captureInitialFrame() override { calls << QStringLiteral("pre-solve"); }
    void captureInitialFrameWithNodes() override
    {
        ++pictures;
        calls << QStringLiteral("prepared");
    }
    // The flag is really stored, so a test can see whether the solver put it back to the value it
    // had before the solve.
    bool redrawEnabled() const override { return redraw; }
    void setRedrawEnabled(bool on) override { redraw = on; }
    bool redraw = true;
    int cameras = 0;
    int pictures = 0;
    // One list for all three requests, because their order is what matters: the picture before the
    // solve has to come ahead of the prepared one.
    QStringList calls;
};

class SolveLoopTest : public SolveTest {
protected:
    void SetUp() override
    {
        // The project is made and started first, since the solver and the settings fetched below
        // belong to the running application.
        cuts = new CutProject;
        start(cuts);
        solver = ult::Solver::instance();
        ult::Settings* settings = ult::Settings::instance();
        settings->setDisplayIterationInformation(true);
        settings->setMaxIterations(100.0);
        // Together with the zone's number of connections this decides how many cuts go in per
        // round: 15 connections give 15 * 0.2 = 3.
        settings->setMemberAddRatio(0.2);
        settings->setDisplayScalingInformation(false);
        clf::Settings::instance()->setSolveAnswerPrecision(4);
        savedCode = mpl::defaultSolverCode;
        ult::fullMessages.clear();
        // The lambda holds a pointer to this fixture, so TearDown has to cut the connection before
        // the fixture is gone.
        QObject::connect(solver, &eng::Solver::started, [this] { ++startedCount; });
    }
    void TearDown() override
    {
        // Null for the receiver and the slot removes every connection to this one signal and
        // leaves the solver's other signals alone.
        QObject::disconnect(solver, &eng::Solver::started, nullptr, nullptr);
        mpl::defaultSolverCode = savedCode;
        ult::Settings::instance()->setDisplayIterationInformation(false);
        SolveTest::TearDown();
    }
    // Gives all the load cases the same single factor set and names them "Load Case 1" and so on,
    // the names that the expected result lines quote.
    void scenarios(int count)
    {
        project->setDesignFactorsCount(1);
        project->setLoadCaseCount(count);
        for (int k = 1; k <= count; ++k) {
            project->loadCase(k)->setDesignFactors(project->designFactors(1));
            project->loadCase(k)->setName(QStringLiteral("Load Case %1").arg(k));
        }
    }
    QStringList column(int index) const
    {
        QStringList cells;
        for (const QStringList& row : application->rows)
            cells << (index < row.size() ? row[index] : QString());
        return cells;
    }

    CutProject* cuts = nullptr;
    ult::Solver* solver = nullptr;
    int savedCode = 0;
    int startedCount = 0;
};

TEST_F(SolveLoopTest, AddsTheMostViolatedCutUntilNoneIsViolated)
{
    // The same expectations have to hold under both solver codes, so rows, lines and applied cuts
    // are cleared at the start of each turn.
    for (int code : {2, 5}) {
        SCOPED_TRACE(code);
        mpl::defaultSolverCode = code;
        scenarios(1);
        cuts->zone->potential = {2, 4, 8};
        cuts->zone->applied.clear();
        application->rows.clear();
        application->lines.clear();
        const double answer = application->runSolver(nullptr);
        EXPECT_EQ(solver->status(), ult::Solver::finishedState);
        ASSERT_EQ(application->rows.size(), 2u);
        // Cells 4, 5 and 10 are compared with themselves and so left open. The load factor in cell
        // 6 is still 1, and the worst cut exceeds it by 8 - 1 = 7, shown as 700; cell 9 tells that
        // one cut was added.
        EXPECT_EQ(application->rows[0].mid(3), QStringList({"1", application->rows[0][4], application->rows[0][5],
                                                            "1", "700", "0", "1", application->rows[0][10]}));
        EXPECT_EQ(application->rows[1].mid(6, 4), QStringList({"8", "0", "0", "0"}));
        EXPECT_EQ(application->rows[1][3], "2");
        // One cut is enough: with the factor at 8, the cuts of 2 and 4 are no longer violated.
        EXPECT_EQ(cuts->zone->applied, std::vector<double>({8}));
        EXPECT_EQ(application->lines.last(), "Adequacy factor on applied load(s) is 8");
        EXPECT_EQ(project->minimumValue(), 8.0);
        EXPECT_EQ(project->criticalScenarioNumber(), 1);
        // runSolver answers with the negated minimum, so a factor of 8 comes back as -8.
        EXPECT_EQ(answer, -8.0);
        EXPECT_TRUE(project->isLocked());
        project->setLocked(false);
    }
}

TEST_F(SolveLoopTest, AShortListRefillsAtALowerThresholdAndAppliesTheLargestFirst)
{
    for (int code : {2, 5}) {
        SCOPED_TRACE(code);
        mpl::defaultSolverCode = code;
        scenarios(1);
        cuts->zone->potential = {2, 3, 4, 5, 6, 7, 8};
        cuts->zone->applied.clear();
        // 15 connections at a ratio of 0.2 allow three cuts in a round. Of the seven violated ones
        // 8, 7 and 6 are taken, largest first, and the other four are satisfied once the factor is
        // 8.
        cuts->zone->connections = 15;
        application->rows.clear();
        EXPECT_EQ(application->runSolver(nullptr), -8.0);
        EXPECT_EQ(cuts->zone->applied, std::vector<double>({8, 7, 6}));
        EXPECT_EQ(application->rows[0][9], "3");
        project->setLocked(false);
    }
}

TEST_F(SolveLoopTest, AThresholdNeverFallsBelowItsFloor)
{
    scenarios(1);
    // A violation so small that a higher threshold would pass over it. The threshold has to come
    // down to reach 1.1, but it stops at 1.000001.
    cuts->zone->potential = {1.1};
    solver->start();
    EXPECT_DOUBLE_EQ(ult::violationThreshold, 1.000001);
    EXPECT_EQ(cuts->zone->applied, std::vector<double>({1.1}));
    EXPECT_EQ(project->minimumValue(), 1.1);
}

TEST_F(SolveLoopTest, TheCriticalScenarioIsNamedAndMarked)
{
    scenarios(2);
    // The second scenario meets a cut the first did not need.
    cuts->zone->potential = {8};
    // Pairs of status and objective, one for each solve: scenario 1 ends at 9 and scenario 2 at 8,
    // so the second is critical.
    cuts->script = {{1, 9.0}, {1, 8.0}};
    cuts->zone->potential.clear();
    solver->start();
    EXPECT_EQ(project->criticalScenarioNumber(), 2);
    EXPECT_EQ(application->lines.last(), "Minimum adequacy factor on applied load(s) is 8 (Load Case 2)");
    EXPECT_EQ(form->marks, std::vector<int>({2}));
    // Scenarios 1 and 2 are shown while they are solved; the last 2 selects the critical one at
    // the end.
    EXPECT_EQ(form->spinValues, std::vector<int>({1, 2, 2}));

    project->setLocked(false);
    // "Load Case 2" was quoted as it stands, while a name of the user's own gets the word
    // "Scenario" in front of it.
    project->loadCase(2)->setName(QStringLiteral("Roof"));
    // Rewinds the script, so the next run meets the same two answers again.
    cuts->solves = 0;
    solver->start();
    EXPECT_EQ(application->lines.last(), "Minimum adequacy factor on applied load(s) is 8 (Scenario Roof)");

    // Equal minima: the lower number.
    project->setLocked(false);
    cuts->solves = 0;
    // A single entry serves both scenarios, which makes their minima equal.
    cuts->script = {{1, 8.0}};
    solver->start();
    EXPECT_EQ(project->criticalScenarioNumber(), 1);
}

TEST_F(SolveLoopTest, ScenariosShareTheGrowingProgramme)
{
    scenarios(2);
    cuts->zone->potential = {2, 4, 8};
    solver->start();
    // Scenario 2 starts from the columns at the end of scenario 1.
    const auto& rows = application->rows;
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "1");
    const QStringList last1 = rows[1];
    EXPECT_EQ(rows[2][0], "2");
    // An equal size in cell 4 shows that the cut added for scenario 1 was kept; a programme built
    // afresh would start smaller.
    EXPECT_EQ(rows[2][4], last1[4]);
}

TEST_F(SolveLoopTest, ASingleScenarioIsNeverMarkedAndTheCompactTableHasOneRowPerScenario)
{
    // Switches to the compact table, whose row has four cells: number, name, factor set and
    // result.
    ult::Settings::instance()->setDisplayIterationInformation(false);
    scenarios(1);
    cuts->zone->potential = {2, 4, 8};
    solver->start();
    EXPECT_TRUE(form->marks.empty());
    // With one scenario there is no second selection at the end, unlike the 1, 2, 2 of two
    // scenarios.
    EXPECT_EQ(form->spinValues, std::vector<int>({1}));
    ASSERT_EQ(application->rows.size(), 1u);
    EXPECT_EQ(application->rows[0], QStringList({"1", "Load Case 1", project->loadCase(1)->factorSetName().toQString(), "8"}));
    EXPECT_TRUE(application->lines[1].startsWith("Solving problem containing 3 nodes at ")) << application->lines[1].toStdString();
    ASSERT_FALSE(form->messages.empty());
    EXPECT_EQ(form->messages.front(),
              std::make_pair(QStringLiteral("Solving - please wait... (scenario: 1 | iteration: 1 | adequacy on load(s): 1)"), 0));
    EXPECT_EQ(form->messages.back(), std::make_pair(QStringLiteral("Finished solving."), 3));
    EXPECT_TRUE(application->logLines.contains("Finished solving."));
    EXPECT_EQ(form->updates, 1);
}

TEST_F(SolveLoopTest, StatesAndTheRedrawFlagOnEveryWayOut)
{
    FlagViewer viewer;
    scenarios(1);
    cuts->zone->potential = {2};
    viewer.redraw = true;
    solver->start();
    EXPECT_EQ(solver->status(), 8);
    EXPECT_EQ(startedCount, 1);
    EXPECT_TRUE(viewer.redraw);
    EXPECT_EQ(viewer.cameras, 1);
    EXPECT_EQ(viewer.pictures, 1);
    // The model as it was before the solve, then the prepared one.
    EXPECT_EQ(viewer.calls, QStringList({"camera", "pre-solve", "prepared"}));

    // An exception from a zone: state 64, the project unlocked.
    project->setLocked(false);
    // Off before a solve that fails: the solver must bring back the value it found, not simply
    // switch redrawing on.
    viewer.redraw = false;
    cuts->zone->throwOnBuild = true;
    solver->start();
    EXPECT_EQ(solver->status(), 64);
    EXPECT_FALSE(project->isLocked());
    EXPECT_FALSE(viewer.redraw);
    cuts->zone->throwOnBuild = false;
}

// A zone that cannot be prepared.
class UnfillableZone : public ulttest::CutZone {
public:
    // Reports failure without throwing, so the solve takes another way out than with throwOnBuild.
    bool fill() override { return false; }
};

TEST_F(SolveLoopTest, FailedPreparationLeavesTheProjectLocked)
{
    scenarios(1);
    project->parts()->add(new UnfillableZone);
    std::vector<int> states;
    // Notes the solver's state at each solve. That the list stays empty proves that the loop was
    // never reached.
    cuts->onSolve = [&](int) { states.push_back(solver->status()); };
    solver->start();
    EXPECT_EQ(solver->status(), 2);
    // Differs from the exception above, after which the project is unlocked; here the lock stays
    // until the test releases it.
    EXPECT_TRUE(project->isLocked());
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(application->rows.empty());
    project->setLocked(false);
}

TEST_F(SolveLoopTest, ARefusedSolveStartsNothing)
{
    // The layer's own check: no materials and no support in an empty project.
    auto* plain = new ult::Project(4);
    // Takes the place of the CutProject, which would not be refused.
    application->setProject(plain);
    QTemporaryDir folder;
    // The error count appears in the console text, so the text is sent to a file in a temporary
    // folder and read back.
    clf::Application::setBatchLogPath(folder.filePath("console.txt"));
    application->setTestFlag(true);
    EXPECT_TRUE(std::isnan(application->runSolver(nullptr)));
    EXPECT_EQ(solver->status(), 16);
    // The started signal must not be sent when the check refuses the solve.
    EXPECT_EQ(startedCount, 0);
    ASSERT_TRUE(clf::Application::saveBatchLog());
    QFile console(folder.filePath("console.txt"));
    ASSERT_TRUE(console.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(console.readAll()).contains("because of 2 error(s)."));
    // The path is static, so it is cleared before the temporary folder disappears.
    clf::Application::setBatchLogPath(QString());
}

TEST_F(SolveLoopTest, LoadFactorsOutsideTheAcceptedRange)
{
    struct Case {
        double objective;
        QString cell;
    };
    // The limits themselves belong to the accepted range: 1e-6 and 1e9 are printed as numbers,
    // while values one percent beyond them become "unstable" and "locked".
    const Case cases[] = {
        {0.99e-6, "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>"},
        {1.01e9, "<a href=\"sec:analysisNoSolutionLocked\">locked</a>"},
        {1e-6, "1E-06"},
        {1e9, "1E+09"},
    };
    scenarios(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objective);
        cuts->solves = 0;
        cuts->script = {{1, c.objective}};
        application->rows.clear();
        solver->start();
        ASSERT_FALSE(application->rows.empty());
        EXPECT_EQ(application->rows.back()[6], c.cell);
        project->setLocked(false);
    }
}

// A programme that solves but whose answer, scaled back, underflows (or
// keeps fewer than six digits as a subnormal, below 2^-1054) has no answer:
// no retry would change it, so the scenario ends at once, where every round
// was once "optimal" at 0 until the round limit. The bound is the answer's
// own, whatever the programme's optimum: judged by the factor too, an
// optimum of 1024 ended answers below 2^-1044, and the sample's 375 those
// below 2e-315. Given as a factor and an exponent, the answer is rounded
// once, at its own size.
TEST_F(SolveLoopTest, AnAnswerNoNumberHoldsEndsTheScenarioAtOnce)
{
    const struct {
        double optimum;
        double factor;
        int exponent;
        bool held;
    } rows[] = {
        {1, 1.0, 0, true},
        {1, 0x1p-1054, 0, true},
        {1, 0x1p-1055, 0, false},
        {1, 0.0, 0, false},
        {1024, 0x1p-1064, 0, true},
        {1024, 0x1p-1065, 0, false},
        // Either side of 2^-1054 by the least subnormal, 2^-1074.
        {1024, 1 + 0x1p-20, -1064, true},
        {1024, 1 - 0x1p-20, -1064, false},
        // 262.5 times 2^-1060 keeps its digits; as one number, the factor
        // 0.7 times 2^-1060 kept 14 bits, and the answer 1.7e-5 out.
        {375, 0.7, -1060, true},
        {1.0 / 1024, 0x1p-1044, 0, true},
        {1.0 / 1024, 0x1p-1045, 0, false},
    };
    scenarios(1);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.optimum << " " << row.factor << " " << row.exponent);
        // The answer is optimum times factor times 2 to the exponent. For 1024, 2^-1065 and 0 this
        // is 2^(10 - 1065) = 2^-1055, half the bound, so no answer is held; a factor of 2^-1064
        // gives 2^-1054, exactly on it, and is kept.
        const double answer = std::ldexp(row.optimum * row.factor, row.exponent);
        cuts->solves = 0;
        cuts->zone->least = row.optimum;
        // As the slab's scaling sets them: the answer's own unit scales too.
        cuts->onSolve = [&row, answer](int) {
            // Done inside the hook because the scaling has to be on the matrix's current problem
            // when the solve takes place.
            mpl::Problem* problem = ult::Matrix::instance()->matrixProblem();
            problem->setScaleFactor(row.factor, row.exponent);
            problem->setAnswerUnit(answer);
        };
        application->rows.clear();
        solver->start();
        // Holds for both outcomes: an answer that cannot be held must not lead to a retry.
        EXPECT_EQ(cuts->solves, 1);
        ASSERT_FALSE(application->rows.empty());
        if (row.held) {
            EXPECT_EQ(solver->solution()->iteration(1)->solveStatus(), mpl::Optimal);
            EXPECT_EQ(project->minimumValue(), answer);
            // Takes the exponent out again, so the comparison is made at normal size. For the row
            // with 375 and 0.7 that is 262.5, where a loss of digits would exceed the relative
            // bound of 1e-6.
            EXPECT_NEAR(std::ldexp(project->minimumValue(), -row.exponent), row.optimum * row.factor,
                        1e-6 * row.optimum * row.factor);
        } else {
            EXPECT_EQ(application->rows.back()[6], "<a href=\"sec:analysisNoSolutionUnknown\">unknown</a>");
            EXPECT_TRUE(application->lines.last().contains("could not be computed"))
                << application->lines.last().toStdString();
        }
        project->setLocked(false);
    }
    // The hook refers to a row of the local table, so it must not outlive this test.
    cuts->onSolve = nullptr;
    cuts->zone->least = 1.0;
}

TEST_F(SolveLoopTest, SlowProgressCountsAsSolvedSevenTimesInARow)
{
    scenarios(1);
    // Always a violator, so every accepted slow result asks for another cycle.
    cuts->zone->potential = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // The one entry applies to all the solves, so each of them ends with slow progress, status 32.
    cuts->script = {{32, 1.0}};
    solver->start();
    // Seven accepted, the eighth a failure: the first rescaling follows it.
    ASSERT_GE(cuts->refineCalls.size(), 2u);
    // Entry 0 is the rescaling at the start of the solve. Entry 1 pairs rescaling attempt 1 with
    // solve 8, the first slow result that was not accepted.
    EXPECT_EQ(cuts->refineCalls[1], std::make_pair(1, 8));
    project->setLocked(false);
}

TEST_F(SolveLoopTest, SlowProgressWithoutViolatorRetriesUncountedOnce)
{
    scenarios(1);
    cuts->script = {{32, 1.0}};
    solver->start();
    // The first slow result has no violator: retried uncounted; the second
    // is a failure at once, then the presets and rescalings follow.
    ASSERT_GE(application->rows.size(), 1u);
    // The retry does not count as a further iteration, so the table still shows number 1.
    EXPECT_EQ(application->rows[0][3], "1");
    EXPECT_EQ(application->rows[0][6], "<s><a href=\"sec:analysisNoSolutionSlowProgress\">1</a></s>");
    EXPECT_EQ(solver->solution()->iteration(1)->solveStatus(), 32);
    project->setLocked(false);
}

TEST_F(SolveLoopTest, FailuresRetryByRescalingThenByPresets)
{
    scenarios(1);
    // Status 2, unbounded, for all the solves, so the loop has to run through its retries to the
    // end.
    cuts->script = {{2, 1.0}};
    solver->start();
    // This layer's refine rescales only at attempt 0: one solve per preset.
    EXPECT_EQ(cuts->solves, 4);
    EXPECT_EQ(application->rows.back()[6], "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>");
    project->setLocked(false);

    struct Case {
        bool scalingInformation;
        QString cell;
    };
    // The 24 is the number of rescalings, six for each of the four presets; it appears only when
    // scaling information is switched on.
    const Case cases[] = {
        {true, "<a href=\"sec:analysisNoSolutionUnstable\">unstable [24]</a>"},
        {false, "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>"},
    };
    for (const Case& c : cases) {
        ult::Settings::instance()->setDisplayScalingInformation(c.scalingInformation);
        // Lets refine succeed each time, so all the rescalings allowed are used up before the next
        // preset.
        cuts->alwaysRefine = true;
        cuts->solves = 0;
        application->rows.clear();
        solver->start();
        // Four presets, each with one unscaled solve and six rescaled ones: 4 * 7 = 28.
        EXPECT_EQ(cuts->solves, 28);
        ASSERT_EQ(application->rows.size(), 1u);
        EXPECT_EQ(application->rows[0][6], c.cell);
        project->setLocked(false);
    }
}

// A task of our optimiser layer that answers every solve as dual infeasible,
// so that the problem is unbounded (status 2), or as stopped at the work
// limit with no solution, and keeps the parameters put before each solve.
class FailingTask : public mosek::ClpTask {
public:
    using Puts = std::vector<std::pair<int, int>>;
    // The list belongs to the test, because the task itself is handed over to whoever asked the
    // factory for it and may be gone when the results are checked.
    FailingTask(std::vector<Puts>* solves, bool atWorkLimit)
        : solves_(solves)
        , atWorkLimit_(atWorkLimit)
    {
    }
    MSKrescodee putIntParameter(MSKiparame parameter, MSKint32t value) override
    {
        // Collected until the next optimize(), so each entry in the list holds just the parameters
        // put since the solve before.
        pending_.emplace_back(parameter, value);
        return ClpTask::putIntParameter(parameter, value);
    }
    MSKrescodee optimize() override
    {
        solves_->push_back(pending_);
        pending_.clear();
        // At the work limit the base optimiser is not run at all, so no solution exists. Otherwise
        // it runs as usual and only the status is replaced later.
        return atWorkLimit_ ? MSK_RES_TRM_MAX_ITERATIONS : ClpTask::optimize();
    }
    MSKrescodee solutionStatus(MSKsoltypee solution, MSKsolstae* status) const override
    {
        // The base call comes first because it writes to status itself; the forced value has to be
        // put there afterwards.
        const MSKrescodee result = ClpTask::solutionStatus(solution, status);
        if (!atWorkLimit_)
            *status = MSK_SOL_STA_DUAL_INFEAS_CER;
        return result;
    }

private:
    std::vector<Puts>* solves_;
    const bool atWorkLimit_;
    Puts pending_;
};

// A solve stopped at the optimiser's work limit, far past what its programme
// needs, is a failed round as an unbounded one is: each preset in turn, then
// the end with the reason in the table.
TEST_F(SolveLoopTest, FailedSolvesOfOurOptimiserAskThePresetsInOrder)
{
    struct Case {
        bool atWorkLimit;
        const char* cell;
    };
    const Case cases[] = {
        {false, "<a href=\"sec:analysisNoSolutionUnstable\">unstable</a>"},
        {true, "<a href=\"sec:analysisNoSolutionUnknown\">unknown</a>"},
    };
    // A destructor puts the usual factory back even when a failed ASSERT leaves the test early.
    struct Restore {
        ~Restore() { mosek::Task::setFactory(nullptr); }
    } restore;
    mpl::defaultSolverCode = mpl::Mosek;
    scenarios(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atWorkLimit ? "at the work limit" : "unbounded");
        std::vector<FailingTask::Puts> solves;
        // The factory holds references to this turn's list and case, and the next turn replaces it
        // before it is used again.
        mosek::Task::setFactory([&solves, &c] {
            return std::unique_ptr<mosek::Task>(new FailingTask(&solves, c.atWorkLimit));
        });
        application->rows.clear();
        solver->start();
        // The parameters of presets 0 to 3 as the "zelk" application sets them.
        const FailingTask::Puts presets[] = {
            {{108, 1}, {28, 2}},
            {{108, 0}, {28, 2}},
            {{108, 1}, {105, 0}, {28, 0}},
            {{108, 1}, {101, 0}, {105, 0}, {28, 0}},
        };
        // One solve per preset, as refine grants no rescaling here.
        ASSERT_EQ(solves.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& put = solves[k];
            const auto& preset = presets[k];
            // Looks for the preset's parameters as one unbroken run in the given order. Other
            // parameters may come before or after them but not in between.
            const bool found = std::search(put.begin(), put.end(), preset.begin(), preset.end()) != put.end();
            EXPECT_TRUE(found) << "preset " << k << " before solve " << k + 1;
        }
        ASSERT_FALSE(application->rows.empty());
        EXPECT_EQ(application->rows.back()[6], c.cell);
        EXPECT_TRUE(application->lines.last().contains("could not be computed"))
            << application->lines.last().toStdString();
        project->setLocked(false);
    }
}

TEST_F(SolveLoopTest, TheIterationLimitTerminatesAndNothingUsableRemains)
{
    // One round is too few: the first solve ends at factor 1 with the cut of 8 still violated.
    ult::Settings::instance()->setMaxIterations(1.0);
    scenarios(2);
    cuts->zone->potential = {2, 4, 8};
    const double answer = application->runSolver(nullptr);
    EXPECT_TRUE(std::isnan(answer));
    EXPECT_EQ(application->rows.back()[6], "<a href=\"sec:analysisNoSolutionTerminated\">terminated</a>");
    // Scenario 2 is never shown, because the solve ends with the first scenario that has no
    // answer.
    EXPECT_EQ(form->spinValues, std::vector<int>({1}));
    EXPECT_EQ(application->lines.last(),
              "<b style=\"color: red; \">Adequacy factor on applied load(s) could not be computed - click link "
              "above for details. </b>");
    EXPECT_FALSE(project->isLocked());
    EXPECT_EQ(project->loadCase(2)->resultStatus(), 16);

    // A limit of 0 still runs one counted cycle: enough when it converges.
    ult::Settings::instance()->setMaxIterations(0.0);
    // Without cuts the first round already converges, so even a limit of 0 gives a result.
    cuts->zone->potential = {};
    solver->start();
    EXPECT_EQ(project->criticalScenarioNumber(), 1);
}

TEST_F(SolveLoopTest, CancellingStopsTheRemainingScenarios)
{
    scenarios(3);
    cuts->zone->potential = {2, 4, 8};
    // The stop comes while scenario 2 still has a violated cut.
    cuts->onSolve = [this](int) {
        if (project->currentLoadCaseNumber() == 2) {
            // A new cut of 100 keeps scenario 2 from converging in this round, so that it is the
            // stop that ends it.
            cuts->zone->potential.push_back(100.0);
            application->setCancelled(true);
            solver->stop();
        }
    };
    std::vector<int> seen;
    // A copy of the first hook. The new one records the scenario and then calls the copy; calling
    // cuts->onSolve instead would call itself without end.
    const auto previous = cuts->onSolve;
    cuts->onSolve = [&](int n) {
        seen.push_back(project->currentLoadCaseNumber());
        previous(n);
    };
    const double answer = application->runSolver(nullptr);
    EXPECT_TRUE(std::isnan(answer));
    EXPECT_EQ(application->lines.last(), "\n Solver was terminated.");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 3), 0);
    EXPECT_FALSE(project->isLocked());
}

TEST_F(SolveLoopTest, TheStrengthSearchStepsOncePerSolveAndRestartsPerScenario)
{
    project->setSolveType(1);
    project->setTargetAF(1.0);
    scenarios(1);
    // The load factor falls as the strength a grows. The target of 1.0 is met where 2 / a = 1, so
    // the search has to end at 2.
    cuts->loadFactorOf = [](double a) { return 2.0 / a; };
    solver->start();
    ASSERT_GE(cuts->strengths.size(), 4u);
    // The search starts at 1 and grows by a quarter twice, to 1.25 and 1.5625, then takes a
    // smaller step to 1.8359375.
    EXPECT_EQ(std::vector<double>(cuts->strengths.begin(), cuts->strengths.begin() + 4),
              std::vector<double>({1.0, 1.25, 1.5625, 1.8359375}));
    EXPECT_EQ(application->lines.last().toStdString(), "Adequacy factor on material strength(s) is 2");

    // A new solve and its scenario 2 start again at scale 1.
    scenarios(2);
    cuts->strengths.clear();
    solver->start();
    ASSERT_FALSE(cuts->strengths.empty());
    EXPECT_EQ(cuts->strengths.front(), 1.0);
    // Skips the first entry, so the next 1.0 marks the start of scenario 2. If there were none,
    // the distance to the end would be 0 and the check below would fail.
    const auto second = std::find(cuts->strengths.begin() + 1, cuts->strengths.end(), 1.0);
    ASSERT_GE(cuts->strengths.end() - second, 2);
    EXPECT_EQ(std::vector<double>(second, second + 2), std::vector<double>({1.0, 1.25}));
    // Both scenarios reach 2, and the lower number is named.
    EXPECT_EQ(application->lines.last().toStdString(),
              "Minimum adequacy factor on material strength(s) is 2 (Load Case 1)");
}

TEST_F(SolveLoopTest, AViolatedStrengthSolveIsRefinedBeforeTheSearchMovesOn)
{
    project->setSolveType(1);
    project->setTargetAF(1.0);
    scenarios(1);
    // The first solve is violated 8-fold; the add count is 2.
    cuts->zone->potential = {8};
    cuts->zone->connections = 10;
    cuts->loadFactorOf = [](double a) { return 2.0 / a; };
    solver->start();
    EXPECT_EQ(cuts->zone->applied, std::vector<double>({8}));
    // The refilling collections of one solve step the search at most once.
    ASSERT_GE(cuts->strengths.size(), 5u);
    // The second 1.0 is the repeated solve after the cut of 8 went in. The search moves to 1.25
    // only when that solve has no violation left.
    EXPECT_EQ(std::vector<double>(cuts->strengths.begin(), cuts->strengths.begin() + 5),
              std::vector<double>({1.0, 1.0, 1.25, 1.5625, 1.8359375}));
    EXPECT_EQ(application->lines.last().toStdString(), "Adequacy factor on material strength(s) is 2");
}

TEST_F(SolveLoopTest, AFailedStrengthSolveIsLeftToTheSearch)
{
    project->setSolveType(1);
    project->setTargetAF(1.0);
    scenarios(1);
    cuts->loadFactorOf = [](double a) { return 2.0 / a; };
    // Gives solve number 1 the status 2, unbounded; the solves after it are not affected.
    cuts->statusOf = {{1, 2}};
    solver->start();
    // Only the rescaling of the solve's start: no retry by rescaling or presets.
    EXPECT_EQ(cuts->refineCalls, (std::vector<std::pair<int, int>>{{0, 0}}));
    ASSERT_GE(cuts->strengths.size(), 2u);
    EXPECT_EQ(cuts->strengths[0], 1.0);
    // The next solve is at the search's proposal, not a retry at 1.
    EXPECT_EQ(cuts->strengths[1], 0.8);
    // The failure at 1 keeps the answer just below 1, although the load factor alone would have
    // put it at 2.
    EXPECT_TRUE(application->lines.last().startsWith("Adequacy factor on material strength(s) is 0.9999 ["))
        << application->lines.last().toStdString();
}

TEST_F(SolveLoopTest, ZeroMemberAddRatioStillAddsOne)
{
    // A ratio of 0 asks for no cuts at all. One is still added, since otherwise the violated cut
    // of 8 would remain and the factor would stay at 1.
    ult::Settings::instance()->setMemberAddRatio(0.0);
    scenarios(1);
    cuts->zone->potential = {2, 4, 8};
    solver->start();
    EXPECT_EQ(project->minimumValue(), 8.0);
}

} // namespace

namespace {

TEST_F(SolveLoopTest, EvolvingPassesAreAnnouncedAndTheCounterRunsOn)
{
    // The number of passes has no setter of its own: read from the text.
    QDomDocument document;
    // The element stands alone, outside any document tree; reading its attributes needs no more
    // than that.
    QDomElement element = document.createElement(QStringLiteral("ult_Project"));
    element.setAttribute(QStringLiteral("evolvingIterationNo"), 2);
    project->readXml(element, false);
    project->readAttributes();
    ASSERT_EQ(project->evolvingIterationNo(), 2u);
    scenarios(2);
    cuts->zone->potential = {2};
    solver->start();
    QStringList announced;
    // Announcements are rows with a single cell, which sets them apart from the result rows.
    for (const QStringList& row : application->rows)
        if (row.size() == 1)
            announced << row[0];
    EXPECT_EQ(announced, QStringList({"Solving evolving geometry, iteration 1", "Solving evolving geometry, iteration 2",
                                      "Solving final geometry again", "Solving final geometry again"}));
    // Two evolving passes and one final pass for each of the two scenarios, 2 + 2 = 4. With one
    // scenario, as in the tests below, the count ends at 3.
    EXPECT_EQ(solver->passNumber(), 4);
    EXPECT_FALSE(solver->betweenPasses());
}

class EvolvingSolveLoopTest : public SolveLoopTest {
protected:
    // Runs after the base SetUp, which creates the project that is given its two passes here,
    // along with one scenario and one cut.
    void SetUp() override
    {
        SolveLoopTest::SetUp();
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("ult_Project"));
        element.setAttribute(QStringLiteral("evolvingIterationNo"), 2);
        cuts->readXml(element, false);
        cuts->readAttributes();
        scenarios(1);
        cuts->zone->potential = {2};
    }
};

TEST_F(EvolvingSolveLoopTest, EachEvolvingPassEndsInTheStepAndTheNextStartsLocked)
{
    QStringList steps;
    cuts->onEvolve = [&] {
        // An unlock inside the step keeps the pass's results.
        cuts->setLocked(false);
        steps << QStringLiteral("pass %1 between %2 locked %3")
                     .arg(solver->passNumber())
                     .arg(solver->betweenPasses())
                     .arg(cuts->isLocked());
        // False tells the solver that no points moved, so the programme built for the first pass
        // is used again and the count of builds stays at 1.
        return false;
    };
    std::vector<bool> lockedAtSolve;
    // Although the step unlocks the project, no solve may find it unlocked; the solver has to lock
    // it again before the next pass.
    cuts->onSolve = [&](int) { lockedAtSolve.push_back(cuts->isLocked()); };
    solver->start();
    EXPECT_EQ(steps, QStringList({"pass 1 between 1 locked 0", "pass 2 between 1 locked 0"}));
    EXPECT_EQ(std::count(lockedAtSolve.begin(), lockedAtSolve.end(), false), 0);
    EXPECT_EQ(cuts->builds, 1);
    EXPECT_EQ(cuts->minimumValue(), 2.0);
    EXPECT_FALSE(solver->betweenPasses());
}

TEST_F(EvolvingSolveLoopTest, AStepThatMovedThePointsBuildsTheProgrammeAgain)
{
    // True after the first pass alone, which means that the points moved once: one build at the
    // start and one after that step make 2.
    cuts->onEvolve = [&] { return solver->passNumber() == 1; };
    solver->start();
    EXPECT_EQ(cuts->builds, 2);
    EXPECT_EQ(solver->passNumber(), 3);
    EXPECT_EQ(cuts->criticalScenarioNumber(), 1);
}

TEST_F(EvolvingSolveLoopTest, AFailedStepIsShownAndTheSolveEndsWithoutAnAnswer)
{
    // The return type is written out because a body that only throws would otherwise be taken to
    // return void, not bool.
    cuts->onEvolve = []() -> bool { throw clf::Exception("There is/are 1 external boundaries unlinked!"); };
    solver->start();
    // The step after pass 1 failed, so neither the second evolving pass nor the final one is run.
    EXPECT_EQ(solver->passNumber(), 1);
    // Pass 1 itself was solved, yet its result must not remain as the answer once the step has
    // failed.
    EXPECT_EQ(cuts->criticalScenarioNumber(), -1);
    EXPECT_FALSE(cuts->isLocked());
    EXPECT_TRUE(application->lines.contains(QStringLiteral("There is/are 1 external boundaries unlinked!")))
        << application->lines.join('\n').toStdString();
    EXPECT_TRUE(application->lines.last().contains(QStringLiteral("could not be computed")))
        << application->lines.last().toStdString();
}

} // namespace
