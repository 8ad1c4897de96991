// The window's solve action driving the adaptive solver of a small
// limit-analysis project, and its stop action ending that solve between
// iterations, through the real busy state.
#include "ult/app/CutProject.h"
#include "ult/app/UltApplication.h"

#include "clv/viewer/NLSlider.h"
#include "clv/window/Form.h"
#include "kernel/BusyState.h"
#include "kernel/GuiHooks.h"
#include "kernel/Settings.h"
#include "mpl/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The window whose solve runs the application's adaptive solve inside the
// busy state of a solve, as the layout-optimisation window's does.
struct AdaptiveForm : clv::Form {
    void solve() override
    {
        clf::Project* project = clf::Application::instance()->currentProject();
        if (!project || project->askToUnlock())
            return;
        {
            clf::BusyState busy(4, QStringLiteral("Solving - please wait..."));
            answer = clf::Application::instance()->runSolver(nullptr);
        }
        solved(true);
        solvedFlag = true;
    }
    double answer = 0.0;
};

} // namespace

class WindowSolveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        clf::Settings* settings = clf::Settings::instance();
        settings->setHomePath(home.path());
        settings->setOutputToConsoleInGUImode(false);
        clf::guiHooks().askYesNo = nullptr;
        static int count = 1;
        static char program[] = "zelk";
        static char* arguments[] = {program, nullptr};
        application = std::make_unique<ulttest::LayerApplication>(count, arguments);
        form = new AdaptiveForm;
        application->form(form);
        cuts = new ulttest::CutProject;
        application->setProject(cuts);
        cuts->setDesignFactorsCount(1);
        cuts->setLoadCaseCount(2);
        for (int k = 1; k <= 2; ++k) {
            cuts->loadCase(k)->setDesignFactors(cuts->designFactors(1));
            cuts->loadCase(k)->setName(QStringLiteral("Load Case %1").arg(k));
        }
        cuts->zone->potential = {2, 4, 8};
        ult::Settings::instance()->setMaxIterations(100.0);
        ult::Settings::instance()->setMemberAddRatio(0.2);
        savedCode = mpl::defaultSolverCode;
        mpl::defaultSolverCode = 2;
        form->enableSolveActions(true);
    }
    void TearDown() override
    {
        mpl::defaultSolverCode = savedCode;
        clf::Project::askBeforeUnlock = true;
        application.reset();
        clf::Settings::level = "ult";
    }

    QTemporaryDir home;
    std::unique_ptr<ulttest::LayerApplication> application;
    AdaptiveForm* form = nullptr;
    ulttest::CutProject* cuts = nullptr;
    int savedCode = 0;
};

TEST_F(WindowSolveTest, SolveActionRunsTheAdaptiveSolveAndLocksTheWindow)
{
    form->slider()->setValue(6);
    // While the solve runs (it locks the project as it starts) the button
    // stops it, and neither Unlock nor the results can be reached.
    bool stopButton = false;
    cuts->onSolve = [&](int) {
        stopButton = form->solveAction->isEnabled() && !form->lockAction->isEnabled() &&
                     !form->slider()->isEnabled() && !form->playAnimationAction->isEnabled();
    };
    form->solveAction->trigger();
    EXPECT_TRUE(stopButton);
    EXPECT_EQ(form->answer, -8.0);
    EXPECT_EQ(application->lines.last(), QStringLiteral("Minimum adequacy factor on applied load(s) is 8 (Load Case 1)"))
        << qPrintable(application->lines.last());
    EXPECT_TRUE(cuts->isLocked());
    EXPECT_TRUE(form->isSolved());
    EXPECT_TRUE(form->lockAction->isChecked());
    EXPECT_TRUE(form->lockAction->isEnabled());
    EXPECT_EQ(form->slider()->value(), 0);
    EXPECT_TRUE(form->slider()->isEnabled());
    EXPECT_TRUE(form->playAnimationAction->isEnabled());
}

TEST_F(WindowSolveTest, StopActionEndsTheSolveBetweenIterations)
{
    // The user presses the button, now the stop button, while scenario 2
    // still has a violated cut.
    std::vector<int> seen;
    bool askBeforeUnlockAfterStop = false;
    cuts->onSolve = [&](int) {
        seen.push_back(cuts->currentLoadCaseNumber());
        if (cuts->currentLoadCaseNumber() == 2 && seen.size() < 100) {
            cuts->zone->potential.push_back(100.0 + seen.size());
            form->solveAction->trigger();
            askBeforeUnlockAfterStop = clf::Project::askBeforeUnlock;
        }
    };
    form->solveAction->trigger();
    EXPECT_TRUE(std::isnan(form->answer));
    EXPECT_EQ(application->lines.last(), "\n Solver was terminated.");
    EXPECT_TRUE(application->isCancelled());
    EXPECT_TRUE(ult::Solver::instance()->isStopped());
    EXPECT_LT(std::count(seen.begin(), seen.end(), 2), 3) << "the loop ends at its next check";
    EXPECT_FALSE(cuts->isLocked());
    // The question is asked again once the stop was given.
    EXPECT_TRUE(askBeforeUnlockAfterStop);

    // After its pause the button solves again, to the end this time.
    cuts->onSolve = nullptr;
    cuts->zone->potential = {2, 4, 8};
    QTest::qWait(350);
    form->solveAction->trigger();
    EXPECT_EQ(form->answer, -8.0);
    EXPECT_TRUE(cuts->isLocked());
}
