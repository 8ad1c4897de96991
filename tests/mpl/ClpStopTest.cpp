// The solvers' event callbacks (the Clp back-end's and our optimiser layer's):
// Qt events flow and the stop flag ends a solve.
#include "Programmes.h"

#include "kernel/Application.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mpltest;

namespace {

// A programme that takes Clp a few hundred iterations.
void buildTransport(mpl::Matrix& m, int size)
{
    // Supplies are upper limits of 10 to 16 and demands lower limits of 5 to 9. For size 20 they
    // add up to 257 and 140, so the programme has a solution.
    std::vector<mpl::Constraint*> supply, demand;
    for (int i = 0; i < size; ++i)
        supply.push_back(m.addConstraint('L', 10 + i % 7));
    for (int j = 0; j < size; ++j)
        demand.push_back(m.addConstraint('G', 5 + j % 5));
    // Every supply is linked to every demand, 400 columns for size 20. Costs run from 1 to 17, so
    // meeting the demand costs more than zero and a finished solve can be told from the 0 of a
    // stopped one.
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j)
            column(m, 0, mpl::infinity, 1 + (i * 7 + j * 13) % 17, {{supply[i], 1}, {demand[j], 1}});
}

class ClpEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Batch mode is set before the application is constructed and taken back only after it is
        // destroyed, the reverse order in TearDown.
        clf::Application::setBatchMode(true);
        arguments = {const_cast<char*>("zelk"), nullptr};
        // The framework's start-up lines are no concern of these tests.
        testing::internal::CaptureStdout();
        application = std::make_unique<clf::Application>(argumentCount, arguments.data(), true);
        testing::internal::GetCapturedStdout();
        // Each test starts with the stop flag down; otherwise a solve could end before doing its
        // work.
        application->setCancelled(false);
    }
    void TearDown() override
    {
        application.reset();
        clf::Application::setBatchMode(false);
    }

    // Qt requires the argument count and array to stay valid as long as the application object, so
    // they are members and not locals of SetUp. They are declared before the application and
    // therefore outlive it.
    int argumentCount = 1;
    std::vector<char*> arguments;
    std::unique_ptr<clf::Application> application;
};

TEST_F(ClpEvents, StopFlagEndsTheSolve)
{
    for (int code : {mpl::Clp, mpl::Mosek}) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        buildTransport(*m, 20);
        // The flag is raised before the solve starts, so the result does not depend on timing: the
        // solve has to notice it by itself and answer 0.
        application->setCancelled(true);
        testing::internal::CaptureStdout();
        EXPECT_EQ(m->solve(), 0.0);
        const std::string said = testing::internal::GetCapturedStdout();
        if (code == mpl::Clp) {
            EXPECT_EQ(said, "mpl::clp solver was terminated\n");
        }
        EXPECT_EQ(m->problemStatus(), mpl::StoppedByUser);

        // The same matrix is solved again without being rebuilt: being stopped must leave it
        // usable, with the old status replaced by Optimal.
        application->setCancelled(false);
        EXPECT_GT(m->solve(), 0.0);
        EXPECT_EQ(m->problemStatus(), mpl::Optimal);
    }
}

TEST_F(ClpEvents, QtEventsAreProcessedDuringASolve)
{
    for (int code : {mpl::Clp, mpl::Mosek}) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        buildTransport(*m, 20);
        bool delivered = false;
        // A zero timer fires only when events are processed. Nothing in this test runs an event
        // loop, so the flag can become true only if the solve itself lets events through.
        QTimer::singleShot(0, [&] { delivered = true; });
        m->solve();
        EXPECT_TRUE(delivered);
        EXPECT_EQ(m->problemStatus(), mpl::Optimal);
    }
}

TEST_F(ClpEvents, SolverErrorReportIsShownOnlyForCodeOne)
{
    mpl::Matrix m;
    m.setSolver(mpl::Xpress);
    testing::internal::CaptureStdout();
    // The report is called directly, without a failing solve. With Xpress it both sets the status
    // and prints the routine, line and code; with Mosek the matrix tests expect the status alone.
    m.reportSolverError("routine", 12, 34);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.problemStatus(), mpl::SolverError);
    EXPECT_NE(text.find("Solver problem detected! (routine:routine line:12 error code:34)"), std::string::npos)
        << text;
}

} // namespace
