// Calculation points: one equality row per component of the mask, their
// values read back per problem, their force rows taking load right-hand
// sides, and rows of a freed matrix counting as absent.
#include "UltMatrix.h"

#include "ult/CalculationPoint.h"
#include "ult/LimitAnalysisClasses.h"

#include "mpl/Problem.h"

#include "kernelObj/Prototype.h"
#include "obj/BaseLoad.h"

#include <gtest/gtest.h>

#include <QDomDocument>

using ulttest::FreshMatrix;

// Each case builds a point with one mask and compares the kinds of its rows, in order, with the
// bits of that mask. For example, 56 is 8 + 16 + 32 and gives three rows, none of them for the
// third term.
TEST(UltCalculationPoint, MaskBuildsOneRowPerBitInBitOrder)
{
    const struct {
        unsigned int mask;
        std::vector<int> kinds;
        bool third;
    } cases[] = {
        {7, {1, 2, 4}, true},
        {3, {1, 2}, false},
        {56, {8, 16, 32}, false},
        {0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        // A new matrix state for each case, declared before the point. The zero mask relies on it,
        // as it checks that no matrix exists after the point was made.
        FreshMatrix fresh(4);
        ult::CalculationPoint point(1.0, 2.0, 0.0, c.mask);
        if (c.mask == 0) {
            // No call on the matrix, not even one that makes it.
            EXPECT_EQ(ult::Matrix::existing(), nullptr);
            EXPECT_TRUE(point.constraints().empty());
            continue;
        }
        const ult::Matrix* matrix = ult::Matrix::existing();
        ASSERT_NE(matrix, nullptr);
        std::vector<int> kinds;
        for (const mpl::Constraint* row : point.constraints()) {
            kinds.push_back(row->kind());
            EXPECT_EQ(row->type(), 'E');
            EXPECT_EQ(row->rhs(), 0.0);
            // A row has to take part in every problem of the matrix, not just in the one that is
            // current.
            for (const mpl::Problem* problem : matrix->problems())
                EXPECT_TRUE(row->isActive(problem));
            // The point and the matrix list the same row object, and the matrix holds it exactly
            // once.
            EXPECT_EQ(std::count(matrix->constraints().begin(), matrix->constraints().end(), row), 1);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(point.xTerms(), static_cast<int>(c.mask));
        if (c.mask == 7) {
            EXPECT_EQ(point.firstTermRow(), point.constraints()[0]);
            EXPECT_EQ(point.secondTermRow(), point.constraints()[1]);
            EXPECT_EQ(point.thirdTermRow(), point.constraints()[2]);
        }
        // Without bit 4 the third term has neither row nor stored value, so its accessors answer
        // null and 0.
        if (!c.third) {
            EXPECT_EQ(point.thirdTermRow(), nullptr);
            EXPECT_EQ(point.thirdTermValue(), 0.0);
        }
    }
}

// A mask with a gap: the term accessors answer the row of their own bit.
TEST(UltCalculationPoint, TermAccessorsFollowTheBitNotThePosition)
{
    FreshMatrix fresh(4);
    ult::CalculationPoint point(0.0, 0.0, 0.0, 5);
    ASSERT_EQ(point.constraints().size(), 2u);
    EXPECT_EQ(point.firstTermRow(), point.constraint(1));
    EXPECT_EQ(point.secondTermRow(), nullptr);
    EXPECT_EQ(point.thirdTermRow(), point.constraint(4));
    EXPECT_EQ(point.thirdTermRow()->kind(), 4);
}

// One row holds a separate dual value for each problem, and the getters answer for the problem
// that is current in the matrix. Components without a row fall back to the value stored in the
// point.
TEST(UltCalculationPoint, ValuesComeFromTheActivatedProblemOrTheStoredValue)
{
    FreshMatrix fresh(4);
    ult::CalculationPoint point(0.0, 0.0, 0.0, 7);
    ult::Matrix* matrix = ult::Matrix::instance();
    mpl::Problem* first = matrix->firstProblem();
    mpl::Problem* second = matrix->addProblem();
    point.constraint(1)->setDualValue(0.5, first);
    point.constraint(1)->setDualValue(-0.25, second);
    // Only the second problem gets a value on row 4, so valueFZ() must still answer 0 while the
    // first one is current.
    point.constraint(4)->setDualValue(2.0, second);

    matrix->setCurrentProblem(first);
    EXPECT_EQ(point.valueFX(), 0.5);
    EXPECT_EQ(point.firstTermValue(), 0.5);
    EXPECT_EQ(point.valueFZ(), 0.0);
    // Switching the current problem is enough to change the answers; the point is not rebuilt or
    // told of it.
    matrix->setCurrentProblem(second);
    EXPECT_EQ(point.valueFX(), -0.25);
    EXPECT_EQ(point.thirdTermValue(), 2.0);
    EXPECT_EQ(point.value(4), 2.0);

    // No MX or MY row: the stored values.
    point.setValueMX(3.5);
    point.setValueMY(-1.5);
    EXPECT_EQ(point.valueMX(), 3.5);
    EXPECT_EQ(point.value(16), -1.5);
    // The argument must be the bit of one component. 0 has no bit, 3 and 7 combine several, and 64
    // lies above the highest component bit, so each is answered with 1e30 instead of a value.
    for (unsigned int notOneComponent : {0u, 3u, 64u, 7u})
        EXPECT_EQ(point.value(notOneComponent), 1e30) << notOneComponent;
}

TEST(UltCalculationPoint, LoadRightHandSidesAddUpOnTheForceRowsOnly)
{
    FreshMatrix fresh(4);
    ult::CalculationPoint point(0.0, 0.0, 0.0, 15);
    // The first three numbers are the force components and the next three belong to the moments.
    // Applied twice, the forces give 2, 4 and 6, while the row of bit 8 stays at 0 although the
    // load carries 7 for it.
    clf::BaseLoad load(1.0, 2.0, 3.0, 7.0, 8.0, 9.0, 1);
    point.setLoadCaseRhs(load);
    point.setLoadCaseRhs(load);
    EXPECT_EQ(point.constraint(1)->rhs(), 2.0);
    EXPECT_EQ(point.constraint(2)->rhs(), 4.0);
    EXPECT_EQ(point.constraint(4)->rhs(), 6.0);
    EXPECT_EQ(point.constraint(8)->rhs(), 0.0);
    // Setting a right-hand side also marks the row as changed.
    EXPECT_EQ(point.constraint(1)->state(), mpl::Constraint::RhsChanged);
}

// The rows went with their matrix: the getters answer the stored values and
// a rebuild starts a fresh list in the new matrix.
TEST(UltCalculationPoint, RowsOfAFreedMatrixCountAsAbsent)
{
    FreshMatrix fresh(4);
    ult::CalculationPoint point(0.0, 0.0, 0.0, 3);
    // This value lives in the row only. It is lost with the matrix, so firstTermValue() answers 0
    // further down and not 9.
    point.constraint(1)->setDualValue(9.0);
    // Stored in the point itself although a row for this component exists, which is why it can
    // still be read once the row is gone.
    point.setValueFY(1.25);
    ult::Matrix::deleteInstance();
    EXPECT_TRUE(point.constraints().empty());
    EXPECT_EQ(point.constraint(1), nullptr);
    EXPECT_EQ(point.firstTermRow(), nullptr);
    EXPECT_EQ(point.firstTermValue(), 0.0);
    EXPECT_EQ(point.valueFY(), 1.25);
    // With no rows left the load has nowhere to go, and the call must not bring a new matrix into
    // being.
    point.setLoadCaseRhs(clf::BaseLoad(1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 1));
    EXPECT_EQ(ult::Matrix::existing(), nullptr);

    point.rebuildConstraints();
    ASSERT_EQ(point.constraints().size(), 2u);
    // clear() keeps the matrix object but drops its rows. The point has to notice this as well,
    // not only the deletion of the matrix.
    ult::Matrix::instance()->clear();
    EXPECT_TRUE(point.constraints().empty());
}

// A calculation point exists only in memory: it gives a null element when written, and although
// its class is found in the registry, creating one by name answers null.
TEST(UltCalculationPoint, NeitherWrittenNorCreatedWhenReading)
{
    ult::registerLimitAnalysisClasses();
    ult::CalculationPoint point;
    QDomDocument document;
    EXPECT_TRUE(point.writeXml(document, QDomElement(), false).isNull());
    EXPECT_NE(clf::Prototype::find(QStringLiteral("ult::CalculationPoint")), nullptr);
    EXPECT_EQ(clf::Prototype::createByClassName(QStringLiteral("ult::CalculationPoint")), nullptr);
}
