/*
 * Runs the solver with a loop supplied by the test in place of a real solve, and checks what
 * start() does around it: clearing the stop flag, sharing the load case view, catching whatever
 * the loop throws and restoring the view afterwards. The fixture's application and form record the
 * text, exceptions and critical errors that reach them, and the project's lock shows how a failed
 * run ends. The later tests print iterations through updateOutput() and compare the table line by
 * line. The view setting and the result precision are shared statics, so tests that change them
 * set them again at the end.
 */
#include "EngineApplication.h"

#include "clfbase/Exception.h"
#include "eng/Iteration.h"
#include "eng/Solution.h"
#include "eng/Solver.h"
#include "obj/LoadCase.h"

#include <QMetaMethod>
#include <QTemporaryDir>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

// A solver whose solve loop is the test's.
class ScriptedSolver : public eng::Solver {
public:
    // Left empty, it makes run() do nothing. It usually captures the solver by reference, so it
    // must not be called once that solver is gone.
    std::function<void()> loop;

protected:
    void run() override
    {
        // Calling an empty std::function would throw std::bad_function_call, which start() would
        // then treat as a failed solve.
        if (loop)
            loop();
    }
};

// Has no std::exception base, so a handler for standard exceptions cannot catch it and it has no
// text to show.
struct NotAnException {
};

TEST_F(EngineAppTest, SolverStartsClearedAndCurrent)
{
    // Set beforehand so that the check below proves the solver's constructor clears it.
    application->setCancelled(true);
    auto solver = std::make_unique<ScriptedSolver>();
    EXPECT_FALSE(application->isCancelled());
    EXPECT_EQ(solver->status(), eng::Solver::initialStatus);
    EXPECT_EQ(eng::Solver::current(), solver.get());
    ASSERT_NE(solver->solution(), nullptr);
    EXPECT_EQ(solver->solution()->currentIteration(), nullptr);
    EXPECT_FALSE(solver->isStopped());
    EXPECT_FALSE(solver->isFinalSolution());
    solver.reset();
    // Destroying the solver also withdraws it as the current one, so current() leaves no dangling
    // pointer behind.
    EXPECT_EQ(eng::Solver::current(), nullptr);
}

TEST_F(EngineAppTest, StartRunsTheLoopHereWithTheViewSharedAndTheStopCleared)
{
    // Both settings are tried because start() turns the view off for the loop and must then bring
    // back the value it found, not a fixed one.
    for (const bool perLoadCase : {true, false}) {
        clf::LoadCase::setViewPerLoadCase(perLoadCase);
        ScriptedSolver solver;
        // A stop requested before the run is dropped: the loop below must see the flag cleared.
        // The stop requested inside the loop is still set after start() returns.
        solver.stop();
        bool ran = false;
        solver.loop = [&] {
            ran = true;
            // start() runs the loop in the calling thread and returns when it is done, although
            // the class derives from QThread. That is why plain local variables can be read right
            // afterwards.
            EXPECT_EQ(QThread::currentThread(), application->thread());
            EXPECT_FALSE(solver.isStopped());
            EXPECT_FALSE(clf::LoadCase::viewPerLoadCase());
            // A stop from the window during the loop stays for it to read.
            solver.stop();
        };
        solver.start();
        EXPECT_TRUE(ran);
        EXPECT_TRUE(solver.isStopped());
        EXPECT_FALSE(solver.isRunning());
        EXPECT_EQ(clf::LoadCase::viewPerLoadCase(), perLoadCase);
        EXPECT_EQ(solver.status(), eng::Solver::initialStatus);
    }
    clf::LoadCase::setViewPerLoadCase(true);
}

TEST_F(EngineAppTest, ALoopThatThrowsIsShownAndUnlocksTheProject)
{
    const struct {
        const char* what;
        std::function<void()> fail;
        // Shown as an exception (its text holds this), or as a critical error.
        const char* shown;
    } cases[] = {
        {"a standard exception", [] { throw std::runtime_error("matrix is singular"); }, "matrix is singular"},
        {"the framework's exception", [] { throw clf::Exception("no load case"); }, "no load case"},
        {"anything else", [] { throw NotAnException(); }, nullptr},
        {"a number", [] { throw 3; }, nullptr},
    };
    for (const auto& c : cases) {
        application->exceptions.clear();
        application->criticalErrors.clear();
        clf::LoadCase::setViewPerLoadCase(true);
        ScriptedSolver solver;
        solver.loop = [&] {
            // Locked before the throw, so the unlocking afterwards can be seen to be the work of
            // start().
            project->setLocked(true);
            c.fail();
        };
        EXPECT_NO_THROW(solver.start()) << c.what;
        EXPECT_EQ(solver.status(), eng::Solver::failedStatus) << c.what;
        if (c.shown) {
            ASSERT_EQ(application->exceptions.size(), 1) << c.what;
            EXPECT_TRUE(application->exceptions[0].contains(QString::fromLatin1(c.shown))) << c.what;
            EXPECT_TRUE(application->criticalErrors.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(application->exceptions.isEmpty()) << c.what;
            EXPECT_EQ(application->criticalErrors, QStringList{QStringLiteral("eng::Solver::start")}) << c.what;
        }
        EXPECT_FALSE(project->isLocked()) << c.what;
        // The loop was left by an exception, so this shows that the view is restored on that path
        // as well.
        EXPECT_TRUE(clf::LoadCase::viewPerLoadCase()) << c.what;

        // A good run afterwards keeps the project as it left it, and the status.
        solver.loop = [&] { project->setLocked(true); };
        // The status from the failed run is still there, yet the lock survives: unlocking depends
        // on this run throwing, not on the stored status. start() does not reset the status
        // either.
        solver.start();
        EXPECT_TRUE(project->isLocked()) << c.what;
        EXPECT_EQ(solver.status(), eng::Solver::failedStatus) << c.what;
        // The project belongs to the fixture and is shared by the cases, so the lock must not
        // carry over into the next one.
        project->setLocked(false);
    }
}

// Out of memory anywhere in the loop: one plain line with the remedy, no
// exception shown, the project unlocked.
TEST_F(EngineAppTest, ALoopOutOfMemoryEndsWithOneLineNamingTheRemedy)
{
    application->lines.clear();
    application->exceptions.clear();
    ScriptedSolver solver;
    solver.loop = [&] {
        project->setLocked(true);
        // std::bad_alloc derives from std::exception, so it has to be handled ahead of the general
        // case. The empty exception list below shows that it is.
        throw std::bad_alloc();
    };
    EXPECT_NO_THROW(solver.start());
    EXPECT_EQ(solver.status(), eng::Solver::failedStatus);
    EXPECT_EQ(application->lines, QStringList{QStringLiteral("The solve ran out of memory at 0 nodes; choose a "
                                                             "smaller target number of nodes.")});
    EXPECT_TRUE(application->exceptions.isEmpty());
    EXPECT_TRUE(application->criticalErrors.isEmpty());
    EXPECT_FALSE(project->isLocked());
}

TEST_F(EngineAppTest, AStatusLeftByAnEarlierRunNeverUnlocks)
{
    ScriptedSolver solver;
    // Sets the failed status without any failure, which separates the stored status from what
    // happens in this run.
    solver.setStatus(eng::Solver::failedStatus);
    solver.loop = [&] { project->setLocked(true); };
    solver.start();
    EXPECT_TRUE(project->isLocked());
    EXPECT_EQ(solver.status(), eng::Solver::failedStatus);
    project->setLocked(false);
}

TEST_F(EngineAppTest, NewSolutionReplacesTheHistory)
{
    ScriptedSolver solver;
    solver.solution()->appendIteration(1);
    eng::Solution* fresh = solver.newSolution();
    EXPECT_EQ(solver.solution(), fresh);
    EXPECT_EQ(fresh->numberOfIterations(), 0);
    EXPECT_EQ(fresh->currentIteration(), nullptr);
}

TEST_F(EngineAppTest, TheTableHasOneHeaderAndARowPerIteration)
{
    // Starts at a value other than 4, so the check after the loop shows that updateOutput() itself
    // changes the shared precision.
    clf::resultPrecision = 6;
    eng::Solution solution;
    const struct {
        double upper;
        int sort, solve, display;
        const char* upperText;
        const char* times;
    } rows[] = {
        {1.23456, 10, 20, 30, "1.235", "10/20/30"},
        {2.0, 0, 5, 0, "2", "0/5/0"},
        {0.000123456, 1, 2, 3, "0.0001235", "1/2/3"},
    };
    for (const auto& r : rows) {
        // The three iterations share scenario number 7, while the first column must read 1, 2 and
        // 3: it gives the position in the history, not the scenario number.
        eng::Iteration* iteration = solution.appendIteration(7);
        iteration->setUpperBound(r.upper);
        iteration->setTotalVolume(12.5);
        iteration->setAddedConnections(40);
        iteration->setConstraints(300);
        iteration->setVariables(1234567);
        iteration->setBeta(0.5);
        iteration->setSortTime(r.sort);
        iteration->setSolveTime(r.solve);
        iteration->setDisplayTime(r.display);
        // Through the slot, as a connection would call it.
        ASSERT_TRUE(QMetaObject::invokeMethod(&solution, "updateOutput", Qt::DirectConnection));
        EXPECT_FALSE(iteration->endTime().isNull());
    }
    // Three updates give four lines, because the header is written with the first one only.
    ASSERT_EQ(application->lines.size(), 4);
    EXPECT_EQ(application->lines[0], QStringLiteral("Iter\tUpper\tTotal Vol\tAdd Connect\tCons\tVar\tBeta\tTime:\tSort/Solve/Display"));
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = application->lines[i + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 9) << i;
        EXPECT_EQ(fields[0], QString::number(i + 1));
        EXPECT_EQ(fields[1], QString::fromLatin1(rows[i].upperText));
        // These five values are the same in each row. Four significant digits turn 1234567 into
        // 1.235e+06, while shorter numbers gain no trailing zeros.
        EXPECT_EQ(fields.mid(2, 5), (QStringList{"12.5", "40", "300", "1.235e+06", "0.5"}));
        bool whole = false;
        // The elapsed time differs from run to run, so it is only required to be a whole number
        // from zero up. toInt() also returns 0 for text it cannot read, hence the separate flag.
        EXPECT_GE(fields[7].toInt(&whole), 0);
        EXPECT_TRUE(whole);
        EXPECT_EQ(fields[8], QString::fromLatin1(rows[i].times));
    }
    ASSERT_EQ(form->messages.size(), 3);
    EXPECT_EQ(form->messages[0], QStringLiteral("The answer = 1.235"));
    EXPECT_EQ(form->timeouts[0], 3000);
    EXPECT_EQ(clf::resultPrecision, 4);

    // A project still saves at full precision.
    QTemporaryDir folder;
    bool compress = false;
    ASSERT_TRUE(project->save(folder.filePath(QStringLiteral("solved.zelk")), compress));
    // The table left the precision at 4, and saving raises it to 12 by itself, so digits cut for
    // display are not lost in the file. It stays at 12 afterwards and is set back here.
    EXPECT_EQ(clf::resultPrecision, 12);
    clf::resultPrecision = 6;
}

TEST_F(EngineAppTest, ASolutionWithoutIterationsWritesNothing)
{
    eng::Solution solution;
    // With no iteration there is nothing to report, so not even the header or a status-bar text
    // appears.
    solution.updateOutput();
    EXPECT_TRUE(application->lines.isEmpty());
    EXPECT_TRUE(form->messages.isEmpty());
}

} // namespace
