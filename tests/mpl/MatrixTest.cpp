// The matrix: solver codes, the solve contract and its bookkeeping.
#include "Programmes.h"

#include "mpl/Coefficient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace mpltest;

namespace {

// Builds small programmes whose optimum can be worked out by hand and checks what a solve returns
// and what it leaves in the matrix, its problem and its status. Back-end choice runs through the
// tests: setSolver attaches one, clearSolver drops it, and solving without one gives zero. The
// current matrix, mpl::infinity and the default solver code are shared by all matrices, so some
// tests watch how creating, switching or destroying one affects them.
TEST(Matrix, NewMatrixSolvesToZero)
{
    mpl::Matrix m;
    EXPECT_EQ(mpl::Matrix::current(), &m);
    EXPECT_EQ(m.problems().size(), 1u);
    EXPECT_EQ(mpl::Matrix::currentProblem(), m.firstProblem());
    EXPECT_EQ(m.objectiveRow()->type(), 'N');
    EXPECT_EQ(m.solverCode(), 0);
    EXPECT_EQ(m.solve(), 0.0);
    EXPECT_EQ(m.firstProblem()->objectiveValue(), 0.0);
    // Minus zero equals zero in a comparison, so the sign needs its own check. The problem stores
    // the negated result, as the scale factor test shows with 0.5 for a minimum of -0.5.
    EXPECT_TRUE(std::signbit(m.firstProblem()->objectiveValue()));
    EXPECT_EQ(m.solveState(), 2);
}

TEST(Matrix, SolverCodesAndTheirTexts)
{
    struct Case {
        int code;
        std::string output;
        std::string solverText;
    };
    // Each row pairs a code with what solving prints and with the text that names the solver. The
    // two are independent: code 4 has a name and still prints the complaint, while codes 7 and 9
    // give neither.
    const Case cases[] = {
        {1, "\a --- SOLVER_XPRESS was not defined, please define it and qmake again... --- \n", ""},
        {2, "", "Using Mosek Optimiser API version 9.3.0.0\n"},
        {3, "\a --- SOLVER_GLPK was not defined, please define it and qmake again... --- \n", ""},
        {4, "\a --- SOLVER_PCX was not defined, please define it and qmake again... --- \n", "Using PCX Optimiser \n"},
        {5, "", "Using CLP Optimiser \n"},
        {6, "\a --- SOLVER_GIPALS was not defined, please define it and qmake again... --- \n", ""},
        {7, "", ""},
        {9, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        mpl::Matrix m;
        m.setSolver(c.code);
        EXPECT_EQ(m.solverCode(), c.code);
        EXPECT_EQ(m.solverText(), c.solverText);
        // A status is planted before solving the empty matrix to see whether the solve touches it.
        // It has to survive for every code but Mosek's, for which the test leaves the outcome
        // open.
        m.firstProblem()->setStatus(mpl::Infeasible);
        testing::internal::CaptureStdout();
        EXPECT_EQ(m.solve(), 0.0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
        if (c.code != mpl::Mosek) {
            EXPECT_EQ(m.problemStatus(), mpl::Infeasible);
        }
        m.clearSolver();
        EXPECT_EQ(m.solverCode(), 0);
    }
}

TEST(Matrix, SolverChoiceKeepsTheFirstBackEndUntilCleared)
{
    mpl::Matrix m;
    m.setSolver(mpl::Clp);
    // mpl::infinity is a global that follows the back-end: the largest double with Clp, 1e30 once
    // Mosek is attached below. Its value should therefore be read after the solver is chosen.
    EXPECT_EQ(mpl::infinity, std::numeric_limits<double>::max());
    // A second choice is silently ignored while a back-end is attached; clearSolver has to come
    // first.
    m.setSolver(mpl::Mosek);
    EXPECT_EQ(m.solverCode(), mpl::Clp);
    mpl::Constraint* row = m.addConstraint('L', 4);
    // Minimising -x with x between 0 and 10 and a row limit of 4 stops at x = 4, hence -4.
    column(m, 0, 10, -1, {{row, 1}});
    EXPECT_EQ(m.solve(), -4.0);
    EXPECT_EQ(m.rowsInSolver(), 1);
    m.clearSolver();
    // Clearing the solver resets only the back-end's counts. The row and column stay in the
    // matrix, which is why the Mosek solve at the end gives -4 again without rebuilding anything.
    EXPECT_EQ(m.rowsInSolver(), 0);
    EXPECT_EQ(m.columnsInSolver(), 0);
    mpl::defaultSolverCode = mpl::Mosek;
    m.setDefaultSolver();
    // setDefaultSolver has read the global by now, so it is put back at once and does not leak
    // into other tests.
    mpl::defaultSolverCode = 0;
    EXPECT_EQ(m.solverCode(), mpl::Mosek);
    EXPECT_EQ(mpl::infinity, 1e30);
    EXPECT_NEAR(m.solve(), -4.0, 1e-9);
}

TEST(Matrix, RowIndicesAndRemovalKeepPositions)
{
    mpl::Matrix m;
    m.setSolver(mpl::Clp);
    mpl::Constraint* a = m.addConstraint('L', 4);
    // A row constructed outside the matrix takes the next index, 1, when it is added. The
    // objective row also has index 0, so it is numbered apart from the constraints.
    auto* existing = new mpl::Constraint('G', 0, 99, 0, true);
    m.addConstraint(existing);
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(existing->index(), 1);
    EXPECT_EQ(m.objectiveRow()->index(), 0);
    mpl::Variable* first = column(m, 0, 1, -1, {{a, 1}});
    mpl::Variable* second = column(m, 0, 1, -1, {{a, 1}});
    first->deactivate(m.firstProblem());
    // Removal is only a mark at this point: the variable still exists and its flags can be read.
    // After the solve its slot holds null, and the test no longer uses the pointer.
    m.removeVariable(first);
    EXPECT_EQ(first->flags(), mpl::Variable::MarkedForRemoval);
    m.solve();
    EXPECT_EQ(m.variables()[0], nullptr);
    // The count still includes the emptied slot, so the second variable keeps its position and a
    // loop over variables() must be ready for null entries.
    EXPECT_EQ(m.variableCount(), 2);
    EXPECT_EQ(second->value(), 1.0);
    // A problem added after a removal registers with what is left.
    mpl::Problem* added = m.addProblem();
    EXPECT_TRUE(second->isActive(added));
}

TEST(Matrix, ScaleFactorMultipliesTheResultOnly)
{
    for (int code : {mpl::Clp, mpl::Mosek}) {
        SCOPED_TRACE(backEndName(code));
        auto m = matrixFor(code);
        column(*m, 0, 0.5, -1);
        m->firstProblem()->setScaleFactor(4);
        // The minimum of -x for x up to 0.5 is -0.5; times the factor 4 the solve returns -2. The
        // problem's own objective value stays unscaled and has the opposite sign, 0.5.
        EXPECT_PRED2(near, m->solve(), -2.0);
        EXPECT_PRED2(near, m->firstProblem()->objectiveValue(), 0.5);
    }
}

TEST(Matrix, SolveAfterClearWritesAnInternalErrorAndAnswersZero)
{
    mpl::Matrix m;
    m.setSolver(mpl::Clp);
    column(m, 0, 1, -1);
    m.clear();
    // Clearing the matrix drops the objective row and the problems but keeps the chosen solver, so
    // the solve below gets as far as running it and finds nothing to work on.
    EXPECT_EQ(m.solverCode(), mpl::Clp);
    EXPECT_EQ(m.objectiveRow(), nullptr);
    EXPECT_EQ(m.firstProblem(), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(m.solve(), 0.0);
    const std::string text = testing::internal::GetCapturedStdout();
    // rfind with start position 0 can match only at the beginning, so this tests that the output
    // starts with the error prefix.
    EXPECT_EQ(text.rfind("clf::Error: ", 0), 0u) << text;
    EXPECT_NE(text.find("mpl::Matrix::runSolver"), std::string::npos) << text;
}

TEST(Matrix, SolverErrorReportOnlySetsTheStatusForMosek)
{
    mpl::Matrix m;
    m.setSolver(mpl::Mosek);
    testing::internal::CaptureStdout();
    m.reportSolverError("Error outputting Mosek data! ", 1724, 1001);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(m.problemStatus(), mpl::SolverError);
}

TEST(Matrix, DestroyingAnOlderMatrixLeavesTheCurrentOne)
{
    auto older = matrixFor(mpl::Mosek);
    auto newer = matrixFor(mpl::Clp);
    // The older matrix is destroyed while a newer one is current. Its destructor must not reset
    // the shared pointers to the current matrix and problem.
    older.reset();
    EXPECT_EQ(mpl::Matrix::current(), newer.get());
    EXPECT_EQ(mpl::Matrix::currentProblem(), newer->firstProblem());
    // The back-end of the current matrix keeps its infinity.
    EXPECT_EQ(mpl::infinity, std::numeric_limits<double>::max());
}

TEST(Matrix, RowStatisticsAndScaling)
{
    mpl::Matrix m;
    mpl::Constraint* row = m.addConstraint('E', 0);
    mpl::Variable* a = column(m, 0, 1, 0, {{row, 2}});
    column(m, 0, 1, 0, {{row, -4}});
    // The mean is taken over magnitudes: (2 + 4) / 2 = 3, where a signed mean would give -1. A row
    // without coefficients gives 0, so there is no division by zero.
    EXPECT_EQ(mpl::Matrix::meanRowCoefficient(row), 3.0);
    EXPECT_EQ(mpl::Matrix::meanRowCoefficient(m.addConstraint('L', 0)), 0.0);
    // A back-end may already hold the row: a real change is listed for it, once.
    mpl::Matrix::scaleRowCoefficients(row, 1.0);
    EXPECT_EQ(a->changedCoefficientCount(), 0);
    mpl::Matrix::scaleRowCoefficients(row, 0.5);
    mpl::Matrix::scaleRowCoefficients(row, 2.0);
    mpl::Matrix::scaleRowCoefficients(row, 0.5);
    // The mean goes from 3 through 1.5 and 3 back to 1.5. Three scalings changed the same
    // coefficient, yet it is listed once; the factor 1 before them listed nothing.
    EXPECT_EQ(mpl::Matrix::meanRowCoefficient(row), 1.5);
    EXPECT_EQ(a->changedCoefficientCount(), 1);
}

} // namespace
