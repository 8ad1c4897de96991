// The window's solve and stop commands, its progress dialog, About, and
// its drawing, programme and import commands, over a project whose solve runs a
// stand-in solver loop inside the real busy state.
#include "GuiFixture.h"

#include "RecordingViewer.h"
#include "clv/viewer/NLSlider.h"
#include "eng/Project.h"
#include "eng/Solver.h"
#include "kernel/BusyState.h"
#include "kernel/Project.h"

#include <QAction>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>

namespace {

// A solve loop that runs until it is stopped or has done its iterations,
// keeping the window alive as the real loop does.
class LoopSolver : public eng::Solver {
public:
    // The static flag is read before the base class stops the loop, because the stop command gives
    // the flag back afterwards and a later look would find it true again.
    void stop() override
    {
        askBeforeUnlockAtStop = clf::Project::askBeforeUnlock;
        eng::Solver::stop();
    }
    std::function<void(int)> onIteration;
    int iterations = 0;
    bool askBeforeUnlockAtStop = true;

protected:
    // The stop is noticed at the head of the loop, after the counter has gone up: a stop during
    // iteration 3 leaves iterations at 4. The callback runs before the events of its pass are
    // processed, and 20 passes end a loop that nobody stops.
    void run() override
    {
        for (iterations = 0; iterations < 20 && !isStopped(); ++iterations) {
            if (onIteration)
                onIteration(iterations);
            QCoreApplication::processEvents();
        }
    }
};

// A project whose solve runs the loop in the busy state of a solve and
// locks itself when the loop ends unstopped; its exports are recorded.
class SolveProject : public eng::Project {
public:
    // The busy state is declared before the solver and so covers the whole solve, the locking
    // included. stoppedAtIteration becomes -1 when the loop ran to its end, which is also the case
    // that locks the project. The return value is 0 either way, so tests look at the recorded
    // fields instead.
    CLF_NUMBER solve_LP_iterative() override
    {
        ++solves;
        clf::BusyState busy(4, QStringLiteral("Solving..."));
        LoopSolver solver;
        solver.onIteration = whileSolving;
        solver.start();
        stoppedAtIteration = solver.isStopped() ? solver.iterations : -1;
        askBeforeUnlockAtStop = solver.askBeforeUnlockAtStop;
        if (!solver.isStopped())
            setLocked(true);
        return 0;
    }
    void exportDrawing(int type, const QString& fileName, bool withSolution) override
    {
        // The two strings go in with one call to arg, so a percent sign in the file name is not
        // taken for a place marker. An entry reads like "drawing 1 plan.asy with".
        done << QStringLiteral("drawing %1 %2 %3").arg(type).arg(fileName, withSolution ? "with" : "without");
    }
    void exportDxf(const QString& fileName) override { done << QStringLiteral("dxf ") + fileName; }
    void exportLPVariables(const QString& fileName) override { done << QStringLiteral("lp ") + fileName; }
    bool importDxf(const QString& fileName, bool*) override
    {
        // The attempt is recorded before the result is chosen, so a failed import adds an entry
        // too.
        done << QStringLiteral("import ") + fileName;
        return importWorks;
    }

    std::function<void(int)> whileSolving;
    int solves = 0;
    int stoppedAtIteration = -1;
    bool askBeforeUnlockAtStop = true;
    bool importWorks = true;
    QStringList done;
};

// The window with its solved state settable, as a solve leaves it.
struct SolvableForm : clv::Form {
    void setSolved(bool solved) { solvedFlag = solved; }
};

// What the message boxes said and what they answer lives at file scope, because the hook functions
// below have no object to keep it in.
QStringList boxTexts;
int boxAnswer = clf::Application::Ok;
// Answer to the unlock question: 0 unlocks the project and lets the solve go on, 2 leaves it
// locked and unsolved.
int unlockAnswer = 0;

int recordBox(QWidget*, const QString&, const QString& text, int, int, int)
{
    boxTexts << text;
    return boxAnswer;
}

int answerUnlock(QWidget*, const QString&, const QString& text, int, const QString&, const QString&,
                 const QString&, int, int)
{
    boxTexts << text;
    return unlockAnswer;
}

// QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as images.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

class SolveCommandsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        names = std::make_unique<DefaultNames>();
        ScriptedDialogs::install();
        boxTexts.clear();
        boxAnswer = clf::Application::Ok;
        start(window = new SolvableForm);
        clf::guiHooks().messageBox = recordBox;
        clf::guiHooks().messageBoxButtons = answerUnlock;
        // The project is not handed to the form, yet the form's commands reach it; the tests read
        // its records to see what a command did.
        project = new SolveProject;
        form->setFileName(homeFile(QStringLiteral("plan.zelk")));
        // A disabled QAction ignores trigger(), so without this the tests that trigger the solve
        // action would do nothing.
        form->enableSolveActions(true);
    }
    void TearDown() override
    {
        // The flag is static, so a stop that failed halfway could otherwise leave it false for the
        // tests that follow.
        clf::Project::askBeforeUnlock = true;
        GuiTest::TearDown();
        // Released after the base class has torn down, so the names are in place for as long as
        // the fixture's window may use them.
        names.reset();
    }

    std::unique_ptr<DefaultNames> names;
    // Kept under its own type so that a test can reach setSolved.
    SolvableForm* window = nullptr;
    SolveProject* project = nullptr;
};

TEST_F(SolveCommandsTest, SolveLocksTheWindowAndTheSolveActionStopsWhileItRuns)
{
    QAction* solve = form->solveAction;
    const QImage solvePicture = picture(solve->icon());
    const QImage stopPicture = picture(form->window()->style()->standardIcon(QStyle::SP_MediaStop));
    // Moved away from 0 so that the reset after the solve can be seen.
    form->slider()->setValue(4);
    // The starting values are the opposite of what is expected, so the test also fails if the
    // callback does not run.
    struct Seen {
        bool stopPicture = false;
        bool solveEnabled = false;
        bool lockEnabled = true;
    } seen;
    project->whileSolving = [&](int iteration) {
        if (iteration == 2) {
            seen.stopPicture = picture(solve->icon()) == stopPicture;
            seen.solveEnabled = solve->isEnabled();
            seen.lockEnabled = form->lockAction->isEnabled();
        }
    };
    // The solve runs inside this call: when trigger() returns, the loop has ended and the project
    // has locked itself.
    solve->trigger();
    EXPECT_EQ(project->solves, 1);
    EXPECT_TRUE(seen.stopPicture);
    EXPECT_TRUE(seen.solveEnabled);
    EXPECT_FALSE(seen.lockEnabled);
    EXPECT_TRUE(project->isLocked());
    EXPECT_TRUE(form->isSolved());
    EXPECT_EQ(form->slider()->value(), 0);
    EXPECT_EQ(picture(solve->icon()), solvePicture);

    // Stop: the cancel flag raised, the solver asked with nobody to answer
    // the unlock question, the setting given back.
    project->setLocked(false);
    // During a solve the same action means stop, so triggering it from within the loop takes the
    // stop path instead of starting a second solve. Triggered in iteration 3, it lets that pass
    // finish, which gives the 4 expected below.
    project->whileSolving = [&](int iteration) {
        if (iteration == 3)
            solve->trigger();
    };
    // The button re-arms on a timer after the first solve; under load that
    // timer can come late, so it is re-armed here as it would be.
    QTest::qWait(350);
    form->enableSolveButton();
    solve->trigger();
    EXPECT_EQ(project->solves, 2);
    EXPECT_EQ(project->stoppedAtIteration, 4);
    EXPECT_FALSE(project->askBeforeUnlockAtStop);
    EXPECT_TRUE(clf::Project::askBeforeUnlock);
    // The cancel flag is still raised after the stopped solve has returned.
    EXPECT_TRUE(application->isCancelled());
    EXPECT_FALSE(project->isLocked());
}

TEST_F(SolveCommandsTest, SolveActionSolvesAgainOnlyAfterItsPauseAndOnce)
{
    project->whileSolving = nullptr;
    form->solveAction->trigger();
    ASSERT_EQ(project->solves, 1);
    // Unlocked by hand, so that the pause and not the lock is the reason when the next trigger
    // starts no solve.
    project->setLocked(false);
    // The click that was meant to stop arrives just after the end.
    form->solveAction->trigger();
    EXPECT_EQ(project->solves, 1);
    QTest::qWait(350);
    form->enableSolveButton();
    // The second call must add nothing. If it connected the action once more, the single trigger
    // below would solve twice and the count would be 3.
    form->enableSolveButton();
    form->solveAction->trigger();
    EXPECT_EQ(project->solves, 2);

    // A solve that starts within the pause keeps its stop button when the
    // pause ends.
    project->setLocked(false);
    // The solving state is set by hand soon after the second solve, so its pause ends during the
    // wait below, while a solve seems to run. The trigger must then still mean stop.
    form->setSolvingState(true);
    QTest::qWait(350);
    // Lowered first, so that the raised flag checked below can come from this trigger alone.
    application->setCancelled(false);
    form->solveAction->trigger();
    EXPECT_EQ(project->solves, 2);
    EXPECT_TRUE(application->isCancelled());
    form->setSolvingState(false);
}

TEST_F(SolveCommandsTest, LockedProjectSolvesOnlyWhenTheUserUnlocksIt)
{
    project->setLocked(true);
    unlockAnswer = 2;
    form->solve();
    EXPECT_EQ(boxTexts, QStringList{"This project is locked, do you want to unlock it?"});
    EXPECT_EQ(project->solves, 0);
    EXPECT_TRUE(project->isLocked());

    // With the project unlocked the loop runs its 20 passes unstopped, and the form ends up
    // solved.
    unlockAnswer = 0;
    form->solve();
    EXPECT_EQ(project->solves, 1);
    EXPECT_TRUE(form->isSolved());
}

TEST_F(SolveCommandsTest, ProgressDialogWaitsClosedWithoutCancelButton)
{
    auto* dialog = form->window()->findChild<QProgressDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Quellmarch:ZELK");
    EXPECT_TRUE(dialog->findChildren<QPushButton*>().isEmpty());
    auto* bar = dialog->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_FALSE(bar->isTextVisible());
    // Nothing started: neither the form's progress timer nor the dialog's own.
    for (QTimer* timer : form->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
    // QProgressDialog has a timer of its own that shows it after its minimum duration; if it were
    // running, the dialog would pop up with no solve under way.
    for (QTimer* timer : dialog->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());

    form->incrementProgressDialog();
    EXPECT_EQ(bar->value(), 21);
    // One step past the maximum of 100 starts again at 0, so the bar can go on moving through a
    // solve of unknown length.
    bar->setValue(100);
    form->incrementProgressDialog();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(dialog->isVisible());
}

int splashShows = 0;

TEST_F(SolveCommandsTest, AboutShowsTheSplashAgain)
{
    splashShows = 0;
    // The lambda captures nothing, which is why the counter stands at file scope and is set to
    // zero first.
    clf::guiHooks().showSplash = [] { ++splashShows; };
    form->aboutAction->trigger();
    EXPECT_EQ(splashShows, 1);
}

TEST_F(SolveCommandsTest, DrawingExportChoosesTheWriterByStateAnswerAndName)
{
    const QString question = "The project is currently in a solved state. Do you want the exported file to contain "
                             "entities generated during the solution process?";
    const struct {
        bool solved;
        int answer;
        bool batch;
        const char* file;
        // The expected record under the short file name; the loop puts the full path in its place.
        // Type 1 is written for .asy, 2 for .eps and 0 for a .dxf with the solution, while a .dxf
        // without it goes to exportDxf. The suffix is matched by case, so plan.EPS also ends up
        // there.
        const char* done;
    } cases[] = {
        {false, 0, false, "plan.asy", "drawing 1 plan.asy without"},
        {false, 0, false, "plan.eps", "drawing 2 plan.eps without"},
        {false, 0, false, "plan.EPS", "dxf plan.EPS"},
        {false, 0, false, "plan.dxf", "dxf plan.dxf"},
        {true, clf::Application::No, false, "plan.dxf", "dxf plan.dxf"},
        {true, clf::Application::No, false, "plan.eps", "drawing 2 plan.eps without"},
        {true, clf::Application::Yes, false, "plan.dxf", "drawing 0 plan.dxf with"},
        {true, clf::Application::Yes, false, "plan.asy", "drawing 1 plan.asy with"},
        // Nobody at the window: the answer counts as No.
        {true, clf::Application::Yes, true, "plan.dxf", "dxf plan.dxf"},
        {true, clf::Application::No, false, "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.file);
        project->done.clear();
        boxTexts.clear();
        boxAnswer = row.answer;
        // Batch mode is static, so it is on just for the export and switched off before the
        // checks. The box would answer Yes in the batch row, so the plain DXF there shows that the
        // question was not asked.
        clf::Application::setBatchMode(row.batch);
        window->setSolved(row.solved);
        // An empty name plays a cancelled file dialog: its caption is still recorded, but nothing
        // is written.
        const QString file = row.file[0] ? homeFile(row.file) : QString();
        ScriptedDialogs::install({{file, QString()}});
        form->dxfExport();
        clf::Application::setBatchMode(false);
        EXPECT_EQ(boxTexts.size(), row.solved && !row.batch ? 1 : 0);
        if (!boxTexts.isEmpty()) {
            EXPECT_EQ(boxTexts.first(), question);
        }
        EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Export file"});
        EXPECT_EQ(ScriptedDialogs::filters, QStringList{"DXF - AutoCAD (*.dxf);;ASY - Asymptote (*.asy);;EPS - Encapsulated "
                                       "PostScript (*.eps)"});
        EXPECT_EQ(ScriptedDialogs::directories, QStringList{form->defaultFilename()});
        const QString expected = row.done[0] ? QString(row.done).replace(row.file, file) : QString();
        EXPECT_EQ(project->done.join(""), expected);
    }
}

TEST_F(SolveCommandsTest, ProgrammeVariablesExportOnlyWhenSolved)
{
    ScriptedDialogs::install({{homeFile("vars"), "TXT - Text (*.txt)"}});
    form->lpVariablesExportAction->setEnabled(true);
    form->lpVariablesExportAction->trigger();
    EXPECT_EQ(boxTexts, QStringList{"The project is currently not in a solved state. There is nothing to export."});
    // The solved state is checked before the file dialog opens, so the user is not asked for a
    // name in vain.
    EXPECT_TRUE(ScriptedDialogs::captions.isEmpty());
    EXPECT_TRUE(project->done.isEmpty());

    window->setSolved(true);
    form->lpVariablesExportAction->trigger();
    EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Export LP file"});
    EXPECT_EQ(ScriptedDialogs::filters, QStringList{"TXT - Text (*.txt);;"});
    EXPECT_EQ(ScriptedDialogs::directories, QStringList{form->defaultFilename()});
    // The name was given as "vars"; the suffix was added to it.
    EXPECT_EQ(project->done, QStringList{"lp " + homeFile("vars.txt")});

    // With no scripted answer the dialog counts as cancelled, and the one record from before stays
    // the last.
    ScriptedDialogs::install();
    form->lpVariablesExportAction->trigger();
    EXPECT_EQ(project->done.size(), 1);
}

TEST_F(SolveCommandsTest, DxfImportShowsTheDrawingOnlyWhenItWasRead)
{
    RecordingViewer viewer;
    const QString file = homeFile("plan.dxf");
    ScriptedDialogs::install({{file, QString()}});
    EXPECT_EQ(form->dxfImport(), file);
    EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Import from DXF file"});
    EXPECT_EQ(ScriptedDialogs::filters, QStringList{"DXF - AutoCAD (*.dxf)"});
    EXPECT_EQ(project->done, QStringList{"import " + file});
    // The order matters: zooming before the rebuild would fit the view to the scene as it was
    // before the import.
    EXPECT_EQ(viewer.calls, (QStringList{"rebuild scene", "zoom all"}));

    viewer.calls.clear();
    project->importWorks = false;
    ScriptedDialogs::install({{file, QString()}});
    EXPECT_EQ(form->dxfImport(), QString());
    EXPECT_TRUE(viewer.calls.isEmpty());

    ScriptedDialogs::install();
    EXPECT_EQ(form->dxfImport(), QString());
    // Two entries from the import that worked and the one that failed; the cancelled dialog did
    // not reach the project.
    EXPECT_EQ(project->done.size(), 2);

    // The XML import asks the project, which reads nothing yet.
    ScriptedDialogs::install({{homeFile("plan.xml"), QString()}});
    form->xmlImport();
    EXPECT_EQ(ScriptedDialogs::captions, QStringList{"Import from XML file"});
    EXPECT_EQ(ScriptedDialogs::filters, QStringList{"XML (*.xml)"});
    EXPECT_TRUE(viewer.calls.isEmpty());
}
