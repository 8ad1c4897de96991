/*
 * Checks how a project solves its load cases in turn and reports them: the answer, the index of
 * the governing case, the rows, log lines and messages. problems() builds one tiny linear program
 * per load case whose result is known beforehand, project->solveProblems() or solve() runs them,
 * and the tests read back what the recording application and form received. VoverZone sits among
 * the project's parts to steer the iteration and log deformations. Matrix and settings are shared
 * instances, so SetUp() and problems() bring them to a known state first.
 */
#include "SolveRecorder.h"

#include "eng/Solution.h"
#include "kernel/Settings.h"
#include "mpl/Constraint.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"
#include "ult/LoadCase.h"
#include "ult/Matrix.h"
#include "ult/Settings.h"
#include "ult/Solver.h"
#include "ult/Zone.h"

namespace {

using ulttest::SolveTest;

// A zone whose vover points stay violated by 5 % and which records the
// deformation it is shown.
class VoverZone : public ult::Zone {
public:
    // The ratio 1.05 is set even while violated is false, so the returned flag alone tells the
    // caller whether points are violated. A row shows the ratio as 5, the percentage above 1.
    bool checkVoverPoints() override
    {
        setViolation(1.05);
        return violated;
    }
    void markVoverPoints() override { ++marks; }
    void deformShapes(const double* deformation) override { calls << QStringLiteral("deform %1").arg(*deformation); }
    void deformationChanged(double deformation) override { calls << QStringLiteral("changed %1").arg(deformation); }
    bool violated = false;
    int marks = 0;
    QStringList calls;
};

// Every load case's problem answers minus the load factor it is given:
// a number, "locked" (unbounded) or "unstable" (infeasible).
class DirectSolveTest : public SolveTest {
protected:
    // Both markers are compared with == in problems(), so they must be passed exactly as they
    // stand.
    static constexpr double locked = 1e300;
    static constexpr double unstable = -1e300;

    // start() comes first because the lines after it use project. Iteration information is off,
    // which gives compact rows of six cells, and the precision of 4 is what turns 1.23456789 into
    // 1.235 in StatusWords.
    void SetUp() override
    {
        start(new ult::Project(4));
        mpl::defaultSolverCode = mpl::Clp;
        zone = new VoverZone;
        project->parts()->add(zone);
        ult::Settings::instance()->setDisplayIterationInformation(false);
        ult::Settings::instance()->setMaxNumIterations(100);
        clf::Settings::instance()->setSolveAnswerPrecision(4);
    }
    void TearDown() override
    {
        // The settings object outlives the test, so the switch that one test turns on goes back
        // off here.
        ult::Settings::instance()->setDisplayIterationInformation(false);
        SolveTest::TearDown();
    }
    // Starts from a fresh matrix on each call, so a test can call it repeatedly without solving
    // the problems of an earlier round again. For factor 3 the single column is fixed at -3 and
    // enters the work equation with coefficient 1, which the solve reports as 3.
    void problems(const std::vector<double>& factors)
    {
        project->deleteMatrix();
        project->setLoadCaseCount(static_cast<unsigned int>(factors.size()));
        ult::Matrix* matrix = ult::Matrix::instance();
        for (std::size_t k = 0; k < factors.size(); ++k) {
            // Load cases are numbered from 1 while k counts from 0.
            ult::LoadCase* loadCase = project->loadCase(static_cast<int>(k) + 1);
            loadCase->setName(QStringLiteral("LC%1").arg(k + 1));
            loadCase->attachProblem();
            mpl::Problem* problem = loadCase->problem();
            const double factor = factors[k];
            // Locked leaves the column free in both directions, so nothing bounds the result.
            // Unstable gives it a lower bound of 1, which only the row added below makes
            // impossible to meet.
            mpl::Variable* column = factor == locked     ? matrix->addVariable(-mpl::infinity, mpl::infinity, 0, false)
                                    : factor == unstable ? matrix->addVariable(1.0, mpl::infinity, 0, false)
                                                         : matrix->addVariable(-factor, -factor, 0, false);
            column->activate(problem);
            matrix->addCoefficient(column, matrix->workEquation(problem), 1.0);
            // The row demands a column of at most 0 while its lower bound is 1, so no value fits.
            if (factor == unstable) {
                mpl::Constraint* row = matrix->addConstraint('L', 0.0, 0, false);
                row->activate(problem);
                matrix->addCoefficient(column, row, 1.0);
            }
        }
    }
    VoverZone* zone = nullptr;
};

TEST_F(DirectSolveTest, NoProblemsGiveTheHeaderOnly)
{
    // Starts at 7 so that the 1 expected below proves the index is written even with nothing to
    // solve.
    unsigned int index = 7;
    project->deleteMatrix();
    EXPECT_EQ(project->solveProblems(1, &index), 1e30);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(ult::Solver::instance()->solution()->resultValue(), 1e30);
    EXPECT_TRUE(application->rows.empty());
    EXPECT_EQ(application->header.size(), 6);
    EXPECT_EQ(application->logLines.last(), "\nLoadcase    Solution\n" + QString(63, '='));
}

TEST_F(DirectSolveTest, TheSmallestSolvedResultIsTheAnswer)
{
    struct Case {
        const char* name;
        std::vector<double> factors;
        double answer;
        unsigned int index;
    };
    // With {3, 2, 2} the minimum occurs twice and index 2, counted from 1, names the earlier one.
    // An unstable case counts as 0, below 3 and 4, so it becomes the answer.
    const Case cases[] = {
        {"equal results keep the first case", {3.0, 2.0, 2.0}, 2.0, 2},
        {"a locked case is no answer", {3.0, 2.0, locked}, 2.0, 2},
        {"an unstable case lowers the answer and is named", {3.0, unstable, 4.0}, 0.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        problems(c.factors);
        unsigned int index = 0;
        EXPECT_EQ(project->solveProblems(1, &index), c.answer);
        EXPECT_EQ(index, c.index);
    }
    // The compact row of the locked case.
    problems({3.0, 2.0, locked});
    project->solveProblems(1, nullptr);
    ASSERT_EQ(application->rows.size(), 3u);
    EXPECT_EQ(application->rows[2], QStringList({"3", "LC3", "", "", "0", "(locked)"}));
    EXPECT_EQ(application->rows[0][5], "3");
}

TEST_F(DirectSolveTest, StatusWords)
{
    problems({1.0});
    ult::Matrix* matrix = ult::Matrix::instance();
    // statusWord() receives only the result, so the status it words has to come from the problem
    // made current here, the one whose status the loop sets.
    matrix->setCurrentProblem(project->loadCase(1)->problem());
    struct Case {
        int status;
        double result;
        const char* word;
    };
    const Case cases[] = {
        {1, 1.23456789, "1.235"}, {2, 1.0, "(locked)"}, {4, 1.0, "(unstable)"}, {32, 1.0, "(slow progress)"},
        {8, 1.0, "(unknown)"},    {0, 1.0, "(unknown)"}, {1, -1e30, "(unknown)"},
    };
    for (const Case& c : cases) {
        matrix->matrixProblem()->setStatus(c.status);
        EXPECT_EQ(project->statusWord(c.result), c.word) << c.status;
    }
}

TEST_F(DirectSolveTest, TheIterationLimitGivesAnUnknownResultThatIsNeverTheAnswer)
{
    ult::Settings::instance()->setDisplayIterationInformation(true);
    ult::Settings::instance()->setMaxNumIterations(1);
    // The zone stays violated after every iteration, so only the limit ends a case. Its result
    // then counts as unknown, although the row still prints the 3 that was found.
    zone->violated = true;
    problems({3.0, 2.0});
    unsigned int index = 0;
    EXPECT_EQ(project->solveProblems(1, &index), 1e30);
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(application->rows.size(), 2u);
    // With iteration information on, a row has eight cells; the last three are iteration 1, its
    // result 3 and the violation of 5 percent.
    EXPECT_EQ(application->rows[0], QStringList({"1", "LC1", "", "", "0", "1", "3", "5"}));
    EXPECT_EQ(project->loadCase(2)->resultText(), "(unknown)");

    // Later iterations leave the case's cells blank.
    ult::Settings::instance()->setMaxNumIterations(2);
    problems({3.0});
    project->solveProblems(1, nullptr);
    ASSERT_EQ(application->rows.size(), 2u);
    EXPECT_EQ(application->rows[1], QStringList({" ", " ", " ", " ", " ", "2", "3", "5"}));
    // One mark for four iterations over both solves: points are marked when another iteration
    // follows, not when the limit ends the case.
    EXPECT_EQ(zone->marks, 1);
}

TEST_F(DirectSolveTest, AStopKeepsTheRowsSoFarAndAnswersZero)
{
    problems({3.0, 2.0});
    // The slot runs during the solve, when the first case is output, so the stop request arrives
    // before the second case and that one gets no row.
    QObject::connect(project, &ult::Project::output_result, [this](int n, int, double, double) {
        if (n == 1)
            application->setCancelled(true);
    });
    EXPECT_EQ(project->solveProblems(0, nullptr), 0.0);
    EXPECT_EQ(application->rows.size(), 1u);
    EXPECT_EQ(application->lines.last(), "Solving was terminated by the user");
    EXPECT_EQ(ult::Solver::instance()->solution()->resultValue(), 0.0);
    EXPECT_FALSE(application->isCancelled());
    EXPECT_EQ(form->messages.back(), std::make_pair(QStringLiteral("Solver was stopped"), 5000));
}

TEST_F(DirectSolveTest, SolveShowsTheAnswerAndProblemsBeyondTheLoadCasesAreSkipped)
{
    problems({3.0, 2.0});
    // Cutting the load cases after building leaves two problems in the matrix for one case. The
    // answer 3 rather than 2 shows that the second problem took no part.
    project->setLoadCaseCount(1);
    project->solve();
    EXPECT_EQ(form->messages.back(), std::make_pair(QStringLiteral("The answer is : 3"), 3000));
    EXPECT_EQ(application->rows.size(), 1u);
}

TEST_F(DirectSolveTest, ADeformationReachesEveryZoneThenItsHook)
{
    project->update_display(0.5);
    EXPECT_EQ(project->deformation(), 0.5);
    // Both hooks append to one list, which makes their order visible: deformShapes() has run
    // before deformationChanged() is called.
    EXPECT_EQ(zone->calls, QStringList({"deform 0.5", "changed 0.5"}));
}

} // namespace
