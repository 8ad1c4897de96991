// The MOSEK back-end against scripted outcomes of the optimiser layer.
#include "Programmes.h"
#include "ScriptedTask.h"

#include "mpl/SemiDefiniteVariable.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

using namespace mpltest;

namespace {

// min -x - y, x + 2y <= 4, 3x + y <= 6 on the MOSEK back-end.
struct Example {
    // The matrix is made first so that its back-end, and with it mpl::infinity, is settled before
    // the columns are built. Choosing the back-end also asks the task factory for a task, so a
    // ScriptedTasks must exist before an Example. Both rows bind at the optimum: x = 1.6 and y =
    // 1.2 give -2.8.
    Example() : m(matrixFor(mpl::Mosek))
    {
        a = m->addConstraint('L', 4);
        b = m->addConstraint('L', 6);
        x = column(*m, 0, mpl::infinity, -1, {{a, 1}, {b, 3}});
        y = column(*m, 0, mpl::infinity, -1, {{a, 2}, {b, 1}});
    }
    std::unique_ptr<mpl::Matrix> m;
    mpl::Constraint *a, *b;
    mpl::Variable *x, *y;
};

TEST(MosekBackEnd, StatusFromSolutionStatusAndGap)
{
    struct Case {
        const char* name;
        Script script;
        double scale;
        int status;
        double result;
        // An answer below this gets no verdict from its gap: with a scaled answer of 1e-7, the
        // default 1e-6 leaves the status unknown even at a gap of 0, while 1e-14 lets a gap of
        // 0.004 count as near optimal.
        double smallest = 1e-6;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A primal of 1 with duals of 0.999999, 0.996 and 0.95 gives gaps of 1e-6, 0.004 and 0.05, one
    // in each band: optimal, near optimal and unknown. The gap also decides after a stall, but not
    // under status 4 with an OK code. A NaN objective leaves the solved one in place, hence the
    // example's own -2.8.
    const Case cases[] = {
        {"optimal", {MSK_RES_OK, 1, nan, nan}, 1, mpl::Optimal, -2.8},
        {"integer optimal", {MSK_RES_OK, 9, nan, nan}, 1, mpl::Optimal, -2.8},
        // An optimum is no optimum without a dual objective that bounds it: its
        // multipliers would go to the adaptive rounds' violation check.
        {"optimal with a dual objective of -1e30", {MSK_RES_OK, 1, nan, -1e30}, 1, mpl::UnknownStatus, -2.8},
        {"optimal with a dual objective of +1e30", {MSK_RES_OK, 1, nan, 1e30}, 1, mpl::UnknownStatus, -2.8},
        {"optimal with a gap of 1e-6", {MSK_RES_OK, 1, 1.0, 0.999999}, 1, mpl::Optimal, 1.0},
        {"optimal with a gap of 0.004", {MSK_RES_OK, 1, 1.0, 0.996}, 1, mpl::NearOptimal, 1.0},
        {"optimal with a gap of 0.05", {MSK_RES_OK, 1, 1.0, 0.95}, 1, mpl::UnknownStatus, 1.0},
        {"integer optimal needs no dual objective", {MSK_RES_OK, 9, nan, -1e30}, 1, mpl::Optimal, -2.8},
        {"primal infeasibility certificate", {MSK_RES_OK, 5, 0.0, nan}, 1, mpl::Infeasible, 0.0},
        {"dual infeasibility certificate", {MSK_RES_OK, 6, -3.0, nan}, 1, mpl::Unbounded, -3.0},
        {"unknown with gap 0.004", {MSK_RES_OK, 0, 1.0, 0.996}, 1, mpl::NearOptimal, 1.0},
        {"unknown with gap 0.05", {MSK_RES_OK, 0, 1.0, 0.95}, 1, mpl::UnknownStatus, 1.0},
        {"unknown with a negative objective", {MSK_RES_OK, 0, -1.0, -1.0}, 1, mpl::UnknownStatus, -1.0},
        {"unknown, scale makes f.P small", {MSK_RES_OK, 0, 1.0, 1.0}, 1e-7, mpl::UnknownStatus, 1e-7},
        // The answer of a slab of thousands of kilometres has its gap judged.
        {"unknown, f.P small on a large slab", {MSK_RES_OK, 0, 1.0, 0.996}, 1e-7, mpl::NearOptimal, 1e-7, 1e-14},
        {"feasible both ways with a small gap", {MSK_RES_OK, 4, 1.0, 0.996}, 1, mpl::SolverError, 1.0},
        {"stall with a small gap", {MSK_RES_TRM_STALL, 4, 1.0, 0.996}, 1, mpl::NearOptimal, 1.0},
        {"stall with a large gap", {MSK_RES_TRM_STALL, 4, 1.0, 0.9}, 1, mpl::SolverError, 1.0},
        {"information call answers 802", {MSK_RES_OK, 0, 1.0, 0.5, 802}, 1, mpl::SolutionInfoFailed, 1.0},
        {"optimiser error", {MSK_RES_ERR_OPTIMIZER, -1, nan, nan}, 1, mpl::SolverError, 0.0},
        // Far past the work the programme needs: no verdict, which another preset may reach.
        {"work limit", {MSK_RES_TRM_MAX_ITERATIONS, 0, nan, nan}, 1, mpl::UnknownStatus, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTasks tasks;
        Example e;
        tasks.last->script = c.script;
        e.m->firstProblem()->setScaleFactor(c.scale);
        e.m->firstProblem()->setSmallestAnswer(c.smallest);
        EXPECT_PRED2(near, e.m->solve(), c.result * c.scale);
        EXPECT_EQ(e.m->problemStatus(), c.status);
        // The stall code is reported ahead of a failed information call, and that ahead of the
        // optimiser's own code. The 802 case therefore expects 802 although optimize answered OK.
        const int expectedResult = c.script.optimizeResult == MSK_RES_TRM_STALL ? MSK_RES_TRM_STALL
                                   : c.script.infoResult != MSK_RES_OK          ? c.script.infoResult
                                                                                : c.script.optimizeResult;
        EXPECT_EQ(e.m->solverResult(), expectedResult);
    }
}

TEST(MosekBackEnd, FailedAppendEndsTheSolveAndIsRepairedLater)
{
    for (bool columnsFail : {true, false}) {
        SCOPED_TRACE(columnsFail ? "columns refused" : "rows refused after columns were appended");
        ScriptedTasks tasks;
        Example e;
        // z earns 3 per unit of row a, so it goes to 1 and leaves x + 2y <= 3: x = 1.8 and y =
        // 0.6. With 1 from the next column the sum is -1.8 - 0.6 - 3 - 1 = -6.4.
        mpl::Variable* z = column(*e.m, 0, 1, -3, {{e.a, 1}});
        // Pending work that a failed append must leave for the next solve.
        mpl::Variable* gone = column(*e.m, 0, 1, -1);
        EXPECT_PRED2(near, e.m->solve(), -6.4);
        e.m->addCoefficient(e.y, e.a, 0.5);  // x + 2.5y <= 4, listed as changed
        e.m->removeVariable(gone);
        mpl::Constraint* limit = e.m->addConstraint('L', 1);
        e.m->addCoefficient(e.x, limit, 1);
        ScriptedTask* task = tasks.last;
        (columnsFail ? task->script.appendColumnsResult : task->script.appendRowsResult) = MSK_RES_ERR_ARGUMENT;
        mpl::Variable* w = column(*e.m, 0, 1, -1, {{limit, 1}});

        EXPECT_EQ(e.m->solve(), 0.0);
        EXPECT_EQ(e.m->problemStatus(), mpl::SolverError);
        EXPECT_EQ(e.m->solverResult(), MSK_RES_ERR_ARGUMENT);
        // The counts stay at what the last good hand-over left, even where the columns were
        // accepted before the rows were refused.
        EXPECT_EQ(e.m->rowsInSolver(), 2);
        EXPECT_EQ(e.m->columnsInSolver(), 4);
        EXPECT_EQ(w->newCoefficientCount(), 2);
        EXPECT_EQ(e.x->newCoefficientCount(), 1);
        EXPECT_EQ(e.y->changedCoefficientCount(), 1);
        EXPECT_TRUE(e.m->columnsRemoved());
        // Slot 3 still holds the column, marked but not yet cleared, because its removal has not
        // been carried out.
        EXPECT_EQ(e.m->variables()[3], gone);
        EXPECT_EQ(e.m->variables()[3]->flags(), mpl::Variable::MarkedForRemoval);

        task->script = Script();
        // z = 1, x + 2.5y <= 3, 3x + y <= 6, x + w <= 1: x = 0, y = 1.2, w = 1.
        EXPECT_PRED2(near, e.m->solve(), -5.2);
        EXPECT_EQ(e.m->problemStatus(), mpl::Optimal);
        EXPECT_PRED2(near, z->value(), 1.0);
        EXPECT_PRED2(near, e.y->value(), 1.2);
        EXPECT_PRED2(near, w->value(), 1.0);
        EXPECT_EQ(e.m->variables()[3], nullptr);
        EXPECT_FALSE(e.m->columnsRemoved());
        // Four columns from the first hand-over and w. The removed column keeps its place, and a w
        // accepted before the rows were refused is not appended twice.
        EXPECT_EQ(task->columnCount(), 5);
        EXPECT_EQ(task->rowCount(), 3);
    }
}

TEST(MosekBackEnd, RefusedFirstHandOverIsRepeatedWhole)
{
    ScriptedTasks tasks;
    Example e;
    ScriptedTask* task = tasks.last;
    task->script.inputDataResult = MSK_RES_ERR_ARGUMENT;
    EXPECT_EQ(e.m->solve(), 0.0);
    EXPECT_EQ(e.m->problemStatus(), mpl::SolverError);
    EXPECT_EQ(e.m->solverResult(), MSK_RES_ERR_ARGUMENT);
    EXPECT_EQ(e.m->rowsInSolver(), 0);
    EXPECT_EQ(e.m->columnsInSolver(), 0);

    task->script = Script();
    // Added between the two attempts, this row must travel with the repeated hand-over. It holds x
    // at 1, leaving y = 1.5 and a result of -2.5.
    mpl::Constraint* limit = e.m->addConstraint('L', 1);
    e.m->addCoefficient(e.x, limit, 1);
    EXPECT_PRED2(near, e.m->solve(), -2.5);
    EXPECT_EQ(e.m->problemStatus(), mpl::Optimal);
    EXPECT_EQ(e.m->solverResult(), 0);
    EXPECT_EQ(task->inputCount, 2);
    EXPECT_EQ(task->rowCount(), 3);
}

TEST(MosekBackEnd, PresetsByApplicationAndLevel)
{
    using Settings = std::vector<std::pair<int, int>>;
    ScriptedTasks tasks;
    Example e;
    ScriptedTask* task = tasks.last;
    // Choosing the back-end sets these two parameters at once, before a preset is asked for. The
    // comparison covers the order and number of the calls, not just the final values.
    EXPECT_EQ(task->parameters, (Settings{{108, 1}, {28, 2}}));
    struct Case {
        const char* application;
        int level;
        Settings expected;
    };
    // The preset depends on application name and level together: level 1 sets 108 to 0 for zelk
    // but to 1 for tarno. An empty list means that no parameter is touched.
    const Case cases[] = {
        {"zelk", 1, {{108, 0}, {28, 2}}},
        {"zelk", 2, {{108, 1}, {105, 0}, {28, 0}}},
        {"zelk", 3, {{108, 1}, {101, 0}, {105, 0}, {28, 0}}},
        {"vorn", 0, {{108, 1}, {28, 2}}},
        {"tarno", 1, {{108, 1}, {101, 0}, {105, 0}, {28, 0}}},
        {"wexo", 2, {{108, 0}, {28, 0}}},
        {"zelk", 4, {}},
    };
    // The application name is global to the process, so it is put back after the loop for the
    // tests that follow.
    const QString running = QCoreApplication::applicationName();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.application) + " level " + std::to_string(c.level));
        QCoreApplication::setApplicationName(c.application);
        task->parameters.clear();
        e.m->presetSolverParameters(c.level);
        EXPECT_EQ(task->parameters, c.expected);
    }
    QCoreApplication::setApplicationName(running);
}

TEST(MosekBackEnd, BoundKeysOfAppendedColumnsAndRows)
{
    ScriptedTasks tasks;
    Example e;
    // After this solve new columns are appended and their bounds come through putColumnBound,
    // which records them. A first hand-over passes its bounds inside inputData instead.
    e.m->solve();
    ScriptedTask* task = tasks.last;
    task->columnBounds.clear();
    column(*e.m, 0, 1e30, 1);
    // A free column with a cost of 1 makes the programme unbounded, which does not matter here:
    // the second solve's answer is not looked at.
    column(*e.m, -1e30, 1e30, 1);
    column(*e.m, 2, 2, 1);
    column(*e.m, -1e30, 3, 1);
    e.m->addConstraint('L', 5);
    e.m->solve();
    ASSERT_EQ(task->columnBounds.size(), 4u);
    EXPECT_EQ(task->columnBounds[0].key, MSK_BK_LO);
    EXPECT_EQ(task->columnBounds[1].key, MSK_BK_FR);
    EXPECT_EQ(task->columnBounds[2].key, MSK_BK_RA);
    EXPECT_EQ(task->columnBounds[2].lower, 2.0);
    EXPECT_EQ(task->columnBounds[3].key, MSK_BK_UP);
    ASSERT_FALSE(task->rowBounds.empty());
    EXPECT_EQ(task->rowBounds[0].key, MSK_BK_UP);
    EXPECT_EQ(task->rowBounds[0].lower, -1e30);
    EXPECT_EQ(task->rowBounds[0].upper, 5.0);
}

TEST(MosekBackEnd, RemovedColumnIsPricedOutAndPresolveSwitchedOn)
{
    ScriptedTasks tasks;
    Example e;
    // With z at 1 the rest is x = 1.8 and y = 0.6, hence -5.4. Once y is gone, 3x <= 6 gives x = 2
    // and the result is -2 - 3 = -5.
    mpl::Variable* z = column(*e.m, 0, 1, -3, {{e.a, 1}});
    EXPECT_PRED2(near, e.m->solve(), -5.4);
    ScriptedTask* task = tasks.last;
    task->parameters.clear();
    e.m->presetSolverParameters(1);
    e.m->removeVariable(e.y);
    EXPECT_PRED2(near, e.m->solve(), -5.0);
    ASSERT_FALSE(task->costs.empty());
    // Column 1 stays in the task at a cost so high that its lower bound of 0 is the best place for
    // it, and so the numbers of the columns after it do not shift.
    EXPECT_EQ(task->costs.back(), std::make_pair(1, 999999999.0));
    // Presolve after the removal, in force until a preset changes it.
    int presolve = -1;
    task->intParameter(108, &presolve);
    EXPECT_EQ(presolve, 1);
    EXPECT_PRED2(near, z->value(), 1.0);
    EXPECT_PRED2(near, e.x->value(), 2.0);
}

TEST(MosekBackEnd, SemiDefiniteColumnsEndTheFirstHandOverOnOurLayer)
{
    Example e;
    auto* bar = new mpl::SemiDefiniteVariable(2);
    e.m->addVariable(bar);
    EXPECT_EQ(e.m->solve(), 0.0);
    EXPECT_EQ(e.m->problemStatus(), mpl::SolverError);
    EXPECT_NE(e.m->solverResult(), 0);
    EXPECT_EQ(e.m->rowsInSolver(), 0);
    EXPECT_EQ(e.m->columnsInSolver(), 0);
}

TEST(MosekBackEnd, TaskThatCannotBeMadeIsASolverError)
{
    mosek::Task::setFactory([] { return std::unique_ptr<mosek::Task>(); });
    mpl::Matrix m;
    m.setSolver(mpl::Mosek);
    // The factory is shared by the process, so it goes back to the default before the first check.
    mosek::Task::setFactory(nullptr);
    EXPECT_EQ(m.problemStatus(), mpl::SolverError);
    EXPECT_EQ(m.solverText(), "");
    // Clearing the status left by setSolver makes sure that the later SolverError comes from solve
    // itself.
    m.firstProblem()->setStatus(mpl::NotSolved);
    column(m, 0, 1, -1);
    EXPECT_EQ(m.solve(), 0.0);
    EXPECT_EQ(m.problemStatus(), mpl::SolverError);
}

} // namespace
