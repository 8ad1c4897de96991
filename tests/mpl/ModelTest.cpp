// The programme model: coefficients, activity, values and factors per problem.
#include "Programmes.h"

#include "mpl/Coefficient.h"
#include "mpl/CoefficientResetter.h"
#include "mpl/ConstraintList.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/MatrixCoefficient.h"
#include "mpl/ProblemFactors.h"
#include "mpl/SemiDefiniteVariable.h"
#include "mpl/SubMatrix.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace mpltest;

namespace {

// Classes that own what they point to are never copied; value types are.
static_assert(!std::is_copy_constructible_v<mpl::Matrix> && !std::is_copy_assignable_v<mpl::Matrix>);
// These rules are checked at compile time, so breaking one stops the build. A member-wise copy of
// an owning class would leave two objects responsible for the same pointers.
static_assert(!std::is_copy_constructible_v<mpl::Variable> && !std::is_copy_assignable_v<mpl::Variable>);
static_assert(!std::is_copy_constructible_v<mpl::SemiDefiniteVariable>);
static_assert(!std::is_copy_constructible_v<mpl::Constraint> && !std::is_copy_assignable_v<mpl::Constraint>);
static_assert(!std::is_copy_constructible_v<mpl::ProblemFactors> && !std::is_copy_assignable_v<mpl::ProblemFactors>);
static_assert(std::is_copy_constructible_v<mpl::Coefficient> && std::is_copy_assignable_v<mpl::FactoredCoefficient>);
static_assert(std::is_copy_constructible_v<mpl::Factors> && std::is_copy_constructible_v<mpl::Problem>);
static_assert(std::is_copy_constructible_v<mpl::ConstraintList> && std::is_copy_assignable_v<mpl::SubMatrix>);

TEST(ProgrammeModel, CoefficientsAreSummedPerRowAndCountedWhenNew)
{
    mpl::Matrix m;
    mpl::Constraint* row = m.addConstraint('L', 1);
    mpl::Variable* c = m.addVariable(0, 1);
    // A zero coefficient creates no entry, so the call answers null and the column's count stays
    // 0.
    EXPECT_EQ(m.addCoefficient(c, row, 0.0), nullptr);
    EXPECT_EQ(c->coefficientCount(), 0);
    mpl::Coefficient* first = m.addCoefficient(c, row, 3.0);
    ASSERT_NE(first, nullptr);
    // Null here does not mean failure: the row already had a coefficient, so 2 was added to 3 in
    // place. Only a newly created entry is returned, and callers must not dereference the result
    // unchecked.
    EXPECT_EQ(m.addCoefficient(c, row, 2.0), nullptr);
    EXPECT_EQ(c->coefficientCount(), 1);
    EXPECT_EQ(first->value(), 5.0);
    EXPECT_EQ(c->changedCoefficientCount(), 1);
    EXPECT_EQ(c->newCoefficientCount(), 1);
    {
        // While this object lives, new coefficients are created with the value 0 in place of the
        // one passed. The entry itself still comes into being and is counted, unlike when 0.0 is
        // passed. After the block ends, 7.0 is stored as given.
        mpl::CoefficientResetter resetting;
        mpl::Coefficient* zeroed = m.addCoefficient(c, m.objectiveRow(), 7.0);
        ASSERT_NE(zeroed, nullptr);
        EXPECT_EQ(zeroed->value(), 0.0);
        EXPECT_EQ(c->newCoefficientCount(), 2);
    }
    EXPECT_EQ(m.addCoefficient(c, m.addConstraint('G', 0), 7.0)->value(), 7.0);
}

TEST(ProgrammeModel, ActivityPerProblem)
{
    mpl::Matrix m;
    mpl::Problem* first = m.firstProblem();
    mpl::Variable* inactive = m.addVariable(0, 1, 0, false);
    EXPECT_EQ(inactive->flags(), mpl::Variable::InactiveSomewhere);
    EXPECT_FALSE(inactive->isActive(first));
    inactive->activate(first);
    EXPECT_TRUE(inactive->isActive(first));
    // This problem was never added to the matrix. Asking a variable about it is allowed and
    // answers inactive and 0, with no record created by the caller beforehand.
    mpl::Problem stranger;
    EXPECT_FALSE(inactive->isActive(&stranger));
    EXPECT_EQ(inactive->value(&stranger), 0.0);

    // The DoNotRegister flag wins over the active argument: the variable is unknown to the problem
    // until addAllProblems registers it.
    mpl::Variable* unregistered = m.addVariable(0, 1, mpl::Variable::DoNotRegister, true);
    EXPECT_FALSE(unregistered->isActive(first));
    unregistered->addAllProblems();
    EXPECT_TRUE(unregistered->isActive(first));

    mpl::Constraint* row = m.addConstraint('L', 1, 0, false);
    EXPECT_EQ(row->state(), mpl::Constraint::InactiveSomewhere);
    m.setConstraintRhs(row, 2);
    // The comparison is for equality, so after the new right-hand side the state is RhsChanged
    // alone, without the earlier InactiveSomewhere.
    EXPECT_EQ(row->state(), mpl::Constraint::RhsChanged);
}

TEST(ProgrammeModel, ValuesFollowTheScaleFactorOfTheirProblem)
{
    mpl::Matrix m;
    mpl::Problem* first = m.firstProblem();
    mpl::Problem* second = m.addProblem();
    mpl::Variable* c = m.addVariable(0, 1);
    second->setScaleFactor(4);
    // The value is stored divided by the problem's scale factor, 10 / 4 = 2.5, and multiplied
    // again when read. Changing the factor to 2 later therefore changes what is read to 5, without
    // a new setValue.
    c->setValue(10, second);
    EXPECT_EQ(c->properties(second)->value(), 2.5);
    EXPECT_EQ(c->value(second), 10.0);
    second->setScaleFactor(2);
    EXPECT_EQ(c->value(second), 5.0);
    // The current problem is the first: explicit problems are used as given.
    c->setValue(3);
    EXPECT_EQ(c->value(first), 3.0);
    EXPECT_EQ(c->value(second), 5.0);
}

TEST(ProgrammeModel, ProblemFactorsForAnUnknownProblem)
{
    mpl::Matrix m;
    mpl::ProblemFactors factors;
    // A list with only the factor 0 counts as all zero; one factor of 2 for another problem is
    // enough to end that.
    factors.addFactor(m.firstProblem(), 0.0);
    EXPECT_TRUE(factors.allZero());
    factors.addFactor(m.addProblem(), 2.0);
    EXPECT_FALSE(factors.allZero());
    mpl::Problem stranger;
    testing::internal::CaptureStdout();
    // For a problem without an entry the answer is 1, a neutral factor, and not the 0.0 passed as
    // second argument. The error goes to standard output and the call returns normally.
    EXPECT_EQ(factors.factor(&stranger, 0.0), 1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "clf::Error: Could not find factor in ProblemFactors (problem passed to function not recognised) in "
              "function mpl::ProblemFactors::factor in line 90 of file .\\ProblemFactors\n");
}

TEST(ProgrammeModel, SemiDefinitePackedValues)
{
    mpl::Matrix m;
    mpl::SemiDefiniteVariable s(3);
    // A symmetric matrix of order 3 is stored as one triangle: 3 * 4 / 2 = 6 entries.
    EXPECT_EQ(s.entryCount(), 6);
    // The triangle is packed column by column from the diagonal down: (0,0), (1,0), (2,0), (1,1),
    // (2,1), (2,2).
    const double values[] = {1, 0, 2, 3, 0, 4};
    s.setPrimalMatrix(values);
    auto* record = dynamic_cast<mpl::SemiDefiniteVariable::Properties*>(s.properties(m.firstProblem()));
    ASSERT_NE(record, nullptr);
    // The key is row * 3 + column, so the 2 at (2,0) is found under 6 and the 3 at (1,1) under 4.
    // The two zeros are left out of the map.
    const std::map<int, double> expected = {{0, 1}, {6, 2}, {4, 3}, {8, 4}};
    EXPECT_EQ(record->primalMatrix, expected);

    mpl::MatrixCoefficient entries(3);
    entries.setEntry(2, 1, 5.0);
    entries.setEntry(0, 0, 1.0);
    // The caller provides the arrays, and they must have room for every entry set, here two.
    int rows[2], columns[2];
    double stored[2];
    // The entries come out in order of position, not of insertion: (0,0) was set last and is
    // written first, followed by (2,1) with its value 5.
    entries.triplets(rows, columns, stored);
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[1], 2);
    EXPECT_EQ(columns[1], 1);
    EXPECT_EQ(stored[1], 5.0);
}

} // namespace
