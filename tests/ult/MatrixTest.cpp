// The limit-analysis matrix: one load-factor column (and work equation) per
// problem, switched on in that problem only, found again by problem.
#include "UltMatrix.h"

#include "mpl/Problem.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <limits>
#include <string>

using ulttest::coefficientIn;
using ulttest::FreshMatrix;

namespace {

// Writes the pointer as 0x followed by unpadded lowercase hexadecimal digits.
// LookupsWithoutAnEntryReportAndAnswerNull matches the lookups' error lines against this text, so
// the two forms have to agree.
std::string addressOf(const mpl::Problem* problem)
{
    return (QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(problem), 16)).toStdString();
}

// Runs the lookup and answers what it wrote to standard output.
template <class Lookup>
std::string errorLineOf(Lookup lookup)
{
    // Google Test allows one capture of standard output at a time, so the lookup must not start
    // its own. An expectation that fails inside the lookup prints there too, and its message then
    // becomes part of the returned text.
    testing::internal::CaptureStdout();
    lookup();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(UltMatrix, TypeFourGivesEveryProblemItsOwnLoadFactorAndWorkEquation)
{
    FreshMatrix fresh(4);
    // Has to be set before instance(), because the first problem's load factor is made in there
    // and takes its bounds from this value.
    mpl::infinity = 1e30;
    ult::Matrix* m = ult::Matrix::instance();
    // The matrix comes with a first problem already set up, so two additions make three.
    m->addProblem();
    m->addProblem();
    ASSERT_EQ(m->problems().size(), 3u);
    ASSERT_EQ(m->lambdas().size(), 3u);
    ASSERT_EQ(m->workEquations().size(), 3u);
    EXPECT_TRUE(m->unitColumns().empty());
    for (mpl::Problem* problem : m->problems()) {
        SCOPED_TRACE(addressOf(problem));
        mpl::Variable* own = m->lambda(problem);
        mpl::Constraint* ownRow = m->workEquation(problem);
        ASSERT_NE(own, nullptr);
        ASSERT_NE(ownRow, nullptr);
        // Counts over the columns and rows of all three problems. A count of 1, together with the
        // problem's own entry being active, proves that the entries of the other two are switched
        // off here.
        int activeColumns = 0;
        int activeRows = 0;
        for (const auto& entry : m->lambdas())
            activeColumns += entry.second->isActive(problem) ? 1 : 0;
        for (const auto& entry : m->workEquations())
            activeRows += entry.second->isActive(problem) ? 1 : 0;
        EXPECT_EQ(activeColumns, 1);
        EXPECT_EQ(activeRows, 1);
        EXPECT_TRUE(own->isActive(problem));
        EXPECT_TRUE(ownRow->isActive(problem));
        // With coefficient -1 in an equality row whose right-hand side is 0, the load factor
        // equals the sum of the other terms in that row, and the objective takes it with weight 1.
        EXPECT_EQ(coefficientIn(own, m->objectiveRow()), 1.0);
        EXPECT_EQ(coefficientIn(own, ownRow), -1.0);
        EXPECT_EQ(ownRow->type(), 'E');
        EXPECT_EQ(ownRow->rhs(), 0.0);
        EXPECT_EQ(own->lowerBound(), -1e30);
        EXPECT_EQ(own->upperBound(), 1e30);
        // No other problem's load factor counts in this problem's work row.
        for (const auto& entry : m->lambdas()) {
            if (entry.first != problem) {
                EXPECT_EQ(coefficientIn(entry.second, ownRow), 0.0);
            }
        }
    }
}

TEST(UltMatrix, LoadFactorBoundsAreTheInfinityWhenTheColumnIsMade)
{
    FreshMatrix fresh(4);
    mpl::infinity = 1e30;
    ult::Matrix* m = ult::Matrix::instance();
    // Choosing this solver changes mpl::infinity to the largest double. It happens after
    // instance(), so the first problem's column was made under 1e30 and keeps that bound, while
    // the column added below gets the new one.
    m->setSolver(mpl::Clp);
    const double clpInfinity = std::numeric_limits<double>::max();
    ASSERT_EQ(mpl::infinity, clpInfinity);
    mpl::Variable* later = m->lambda(m->addProblem());
    EXPECT_EQ(m->lambda(m->firstProblem())->upperBound(), 1e30);
    EXPECT_EQ(later->lowerBound(), -clpInfinity);
    EXPECT_EQ(later->upperBound(), clpInfinity);
}

// Problem 1's load factor is the work a column fixed at 1 does with
// coefficient 3; the other problems' columns and rows stay out of it.
TEST(UltMatrix, ProblemSolvesToItsWorkOnBothBackEnds)
{
    // Four runs, two back ends by two scale factors, each on its own matrix because the
    // FreshMatrix lives inside the inner loop.
    for (int code : {mpl::Mosek, mpl::Clp}) {
        for (double scale : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(code) + " scale " + std::to_string(scale));
            FreshMatrix fresh(4);
            ult::Matrix* m = ult::Matrix::instance();
            m->setSolver(code);
            mpl::Problem* first = m->firstProblem();
            m->addProblem();
            m->addProblem();
            // Equal bounds fix the column at 1, so the work row reads 3 * 1 - load factor = 0 and
            // the load factor must be 3.
            mpl::Variable* unit = m->addVariable(1.0, 1.0);
            m->addCoefficient(unit, m->workEquation(first), 3.0);
            first->setScaleFactor(scale);
            m->setCurrentProblem(first);
            const double answer = m->solve();
            EXPECT_EQ(first->status(), mpl::Optimal);
            // The scale factor reaches only the returned answer: at scale 2 solve() gives 6, while
            // the problem's stored objective stays -3, with the opposite sign, and the column's
            // value stays 3.
            EXPECT_NEAR(answer, 3.0 * scale, 1e-7);
            EXPECT_NEAR(first->objectiveValue(), -3.0, 1e-7);
            EXPECT_NEAR(m->lambda(first)->value(first), 3.0, 1e-7);
        }
    }
}

TEST(UltMatrix, TypeTwoGivesALoadFactorAndAUnitColumnWithoutWorkEquation)
{
    FreshMatrix fresh(2);
    ult::Matrix* m = ult::Matrix::instance();
    mpl::Problem* second = m->addProblem();
    ASSERT_EQ(m->lambdas().size(), 2u);
    ASSERT_EQ(m->unitColumns().size(), 2u);
    EXPECT_TRUE(m->workEquations().empty());
    // The objective row exists all the same, as the coefficient check below uses it, so it is not
    // part of this count.
    EXPECT_EQ(m->constraintCount(), 0);
    mpl::Variable* lambda = m->lambda(second);
    ASSERT_NE(lambda, nullptr);
    EXPECT_EQ(coefficientIn(lambda, m->objectiveRow()), 1.0);
    // Entries are kept in the order in which problems were added, so the last one belongs to the
    // second problem. The size assertion above guarantees that there is a last entry.
    const mpl::Variable* unit = m->unitColumns().back().second;
    EXPECT_EQ(m->unitColumns().back().first, second);
    EXPECT_EQ(unit->lowerBound(), 1.0);
    EXPECT_EQ(unit->upperBound(), 1.0);
    EXPECT_TRUE(unit->isActive(second));
    EXPECT_FALSE(unit->isActive(m->firstProblem()));
    EXPECT_FALSE(lambda->isActive(m->firstProblem()));
}

// Lookups that find nothing write the error line naming the lookup and the
// problem, answer null and change nothing.
TEST(UltMatrix, LookupsWithoutAnEntryReportAndAnswerNull)
{
    const std::string lambdaText = "clf::Error: Could not find lambda variable for the problem ";
    const std::string workText = "clf::Error: Could not find eork equation constraint for the problem ";
    // Made outside any matrix and kept alive through all the cases, so its address can't coincide
    // with that of a problem owned by the matrix under test.
    mpl::Problem foreign;
    struct Case {
        const char* name;
        int type;
        bool foreignProblem;
        bool lambdaFound;
        bool workFound;
    };
    // Only type 2 with its own problem finds a load factor, and no case finds a work equation,
    // which is why the work line is checked below without a condition.
    const Case cases[] = {
        {"type 4, another matrix's problem", 4, true, false, false},
        {"type 2, own problem", 2, false, true, false},
        {"type 2, another matrix's problem", 2, true, false, false},
        {"type 1, own problem", 1, false, false, false},
        {"type 0, own problem", 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMatrix fresh(c.type);
        ult::Matrix* m = ult::Matrix::instance();
        const mpl::Problem* problem = c.foreignProblem ? &foreign : m->firstProblem();
        // Taken before the lookups, so that a lookup which added a column or row in place of the
        // absent one would show in the comparison at the end.
        const int columns = m->variableCount();
        const int rows = m->constraintCount();
        const std::string lambdaLine = errorLineOf([&] { EXPECT_EQ(m->lambda(problem) != nullptr, c.lambdaFound); });
        const std::string workLine = errorLineOf([&] { EXPECT_EQ(m->workEquation(problem) != nullptr, c.workFound); });
        if (c.lambdaFound) {
            EXPECT_EQ(lambdaLine, "");
        } else {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the line begins with this text. Whatever follows the function name is left
            // open.
            EXPECT_EQ(lambdaLine.rfind(lambdaText + addressOf(problem) + " in function ult::Matrix::lambda ", 0), 0u)
                << lambdaLine;
        }
        EXPECT_EQ(workLine.rfind(workText + addressOf(problem) + " in function ult::Matrix::workEquation ", 0), 0u)
            << workLine;
        EXPECT_EQ(m->variableCount(), columns);
        EXPECT_EQ(m->constraintCount(), rows);
    }
}

TEST(UltMatrix, OtherTypesSetUpNothing)
{
    FreshMatrix fresh(3);
    ult::Matrix* m = ult::Matrix::instance();
    // The added problem is handed to the set-up explicitly, so the null answer comes from the type
    // and not from the set-up having been skipped.
    EXPECT_EQ(m->setUpProblem(m->addProblem()), nullptr);
    EXPECT_EQ(m->variableCount(), 0);
    EXPECT_EQ(m->constraintCount(), 0);
    EXPECT_TRUE(m->lambdas().empty());
}

TEST(UltMatrix, DeletedMatrixIsMadeAfreshWithItsFirstProblemSetUp)
{
    FreshMatrix fresh(4);
    ult::Matrix* old = ult::Matrix::instance();
    old->addProblem();
    // Read before the deletion, since old must not be used afterwards. Generations are compared
    // instead of pointers because the new matrix may be given the same address.
    const int oldGeneration = old->generation();
    ult::Matrix::deleteInstance();
    // existing() answers without making a matrix, so it has to be asked before instance() builds
    // the next one.
    EXPECT_EQ(ult::Matrix::existing(), nullptr);
    EXPECT_EQ(mpl::Matrix::current(), nullptr);
    ult::Matrix* m = ult::Matrix::instance();
    EXPECT_EQ(ult::Matrix::existing(), m);
    EXPECT_GT(m->generation(), oldGeneration);
    ASSERT_EQ(m->problems().size(), 1u);
    // One column and one row are what a single type 4 problem needs; the problem added to the old
    // matrix is not carried over.
    EXPECT_EQ(m->variableCount(), 1);
    EXPECT_EQ(m->constraintCount(), 1);
    EXPECT_NE(m->lambda(m->firstProblem()), nullptr);
    EXPECT_NE(m->workEquation(m->firstProblem()), nullptr);
    EXPECT_EQ(ult::Matrix::instance(), m);
}

TEST(UltMatrix, ResetObjectiveKeepsTheRowAsAnEmptyObjective)
{
    FreshMatrix fresh(4);
    ult::Matrix* m = ult::Matrix::instance();
    mpl::Constraint* objective = m->objectiveRow();
    // Turns the objective into an equality with right-hand side 7 first, so that the reset has
    // both a type and a value to undo.
    objective->setType('E');
    objective->setRhs(7.0);
    EXPECT_EQ(m->resetObjective(), objective);
    EXPECT_EQ(m->objectiveRow(), objective);
    EXPECT_EQ(objective->type(), 'N');
    EXPECT_EQ(objective->rhs(), 0.0);
    // The load factor stays in the objective.
    EXPECT_EQ(coefficientIn(m->lambda(m->firstProblem()), objective), 1.0);
}

// Clearing deletes every problem, column and row: nothing may still be found
// through the lists, and rows held elsewhere count as gone.
TEST(UltMatrix, ClearForgetsTheDeletedColumnsAndRows)
{
    FreshMatrix fresh(4);
    ult::Matrix* m = ult::Matrix::instance();
    // After clear() this pointer refers to a deleted problem and serves only as a key for the
    // lookup; it must not be read through.
    const mpl::Problem* first = m->firstProblem();
    const int generation = m->generation();
    m->clear();
    EXPECT_TRUE(m->lambdas().empty());
    EXPECT_TRUE(m->workEquations().empty());
    EXPECT_GT(m->generation(), generation);
    const std::string line = errorLineOf([&] { EXPECT_EQ(m->lambda(first), nullptr); });
    EXPECT_NE(line.find("Could not find lambda variable"), std::string::npos) << line;
    // Clearing empties the matrix but keeps the object, so instance() still answers the same one.
    EXPECT_EQ(ult::Matrix::instance(), m);
}
