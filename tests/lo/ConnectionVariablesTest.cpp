// Connection variable sets: what each kind puts into the live matrix, the
// lookups by type, marking for removal, and a table that outgrew the set.
#include "lo/ConnectionVariableTable.h"
#include "lo/ConnectionVariables.h"

#include "ult/Matrix.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Variable.h"

#include <gtest/gtest.h>

namespace {

// Walks the column's entries for the one in the given row. A missing entry reads as 0.0, just like
// a stored zero, so callers that care must check the coefficient count as well.
double coefficientIn(const mpl::Variable* column, const mpl::Constraint* row)
{
    for (const mpl::Coefficient* coefficient : column->coefficients())
        if (coefficient->row() == row)
            return coefficient->value();
    return 0.0;
}

// The matrix is a single shared instance, so it is dropped both before and after each test to keep
// columns and rows from leaking between them. The table numbers the flags 4, 8 and 16 as positions
// 0, 1 and 2.
class ConnectionVariablesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ult::Matrix::deleteInstance();
        table.build(4 + 8 + 16);
    }
    void TearDown() override { ult::Matrix::deleteInstance(); }

    lo::ConnectionVariableTable table;
};

// The kind is a pair of bits: 1 makes columns, 2 makes rows, 3 makes both. Kinds 0 and 4 have
// neither bit set and make nothing.
TEST_F(ConnectionVariablesTest, KindsMakeColumnsRowsAndTheirUnitCoefficients)
{
    const struct {
        int kind;
        bool columns;
        bool rows;
    } cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {0, false, false}, {4, false, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.kind);
        ult::Matrix::deleteInstance();
        mpl::Matrix* matrix = ult::Matrix::instance();
        // Counts are compared as differences, so the test does not depend on a new matrix starting
        // out empty.
        const int columnsBefore = matrix->variableCount();
        const int rowsBefore = matrix->constraintCount();
        lo::ConnectionVariables set;
        set.create(table, row.kind);
        EXPECT_EQ(matrix->variableCount() - columnsBefore, row.columns ? 3 : 0);
        EXPECT_EQ(matrix->constraintCount() - rowsBefore, row.rows ? 3 : 0);
        const int types[] = {4, 8, 16};
        for (int index = 0; index < 3; ++index) {
            mpl::Variable* column = set.variable(table, types[index]);
            mpl::Constraint* equality = set.constraint(table, types[index]);
            EXPECT_EQ(column != nullptr, row.columns);
            EXPECT_EQ(equality != nullptr, row.rows);
            if (column) {
                // Columns are appended in flag order: type 8 has position 1 and is found at
                // columnsBefore + 1.
                EXPECT_EQ(column, matrix->variables()[static_cast<size_t>(columnsBefore + index)]);
                // The column is free in both directions; the default of many solvers, a lower
                // bound of 0, would shut out negative values.
                EXPECT_EQ(column->lowerBound(), -mpl::infinity);
                EXPECT_EQ(column->upperBound(), mpl::infinity);
            }
            if (equality) {
                EXPECT_EQ(equality->type(), 'E');
                EXPECT_EQ(equality->rhs(), 0.0);
            }
            if (column && equality) {
                // Exactly one entry, so the column appears in its own row and in no other.
                ASSERT_EQ(column->coefficientCount(), 1);
                EXPECT_EQ(coefficientIn(column, equality), 1.0);
            } else if (column) {
                EXPECT_EQ(column->coefficientCount(), 0);
            }
        }
        // The flags 1, 2 and 32 are valid but not in this table, 3 combines two flags, and 64 and
        // -1 are no known flag. All of them must give null rather than a neighbour's entry.
        for (int absent : {1, 2, 32, 3, 64, -1}) {
            EXPECT_EQ(set.variable(table, absent), nullptr);
            EXPECT_EQ(set.constraint(table, absent), nullptr);
        }
    }
}

TEST_F(ConnectionVariablesTest, MarkingTouchesOnlyWhatTheSetMade)
{
    mpl::Matrix* matrix = ult::Matrix::instance();
    lo::ConnectionVariables never;
    // The mask uses the same bits as create: 1 for columns, 2 for rows. On a set that was never
    // created, marking has nothing to work on and must be harmless.
    never.markForRemoval(table, 1 | 2);
    EXPECT_FALSE(never.hasVariables());

    const int columnsBefore = matrix->variableCount();
    lo::ConnectionVariables rowsOnly;
    rowsOnly.create(table, 2);
    // Asks for columns from a set that has only rows, so there is nothing to mark.
    rowsOnly.markForRemoval(table, 1);
    EXPECT_EQ(matrix->variableCount(), columnsBefore);

    lo::ConnectionVariables both;
    both.create(table, 3);
    both.markForRemoval(table, 1);
    for (int type : {4, 8, 16})
        EXPECT_EQ(both.variable(table, type)->flags(), mpl::Variable::MarkedForRemoval);
    // Only bit 1 was passed, so the rows stay although their columns are marked.
    for (int type : {4, 8, 16})
        EXPECT_FALSE(both.constraint(table, type)->isRemoved());
}

TEST_F(ConnectionVariablesTest, AnEmptyTableMakesNothingAndAGrownTableReadsNothingBeyondTheSet)
{
    mpl::Matrix* matrix = ult::Matrix::instance();
    const int columnsBefore = matrix->variableCount();
    const int rowsBefore = matrix->constraintCount();
    lo::ConnectionVariableTable empty;
    lo::ConnectionVariables none;
    none.create(empty, 3);
    EXPECT_EQ(matrix->variableCount(), columnsBefore);
    EXPECT_EQ(matrix->constraintCount(), rowsBefore);
    // The table knows type 4 at position 0, but the set holds nothing, so the lookup has to check
    // the set's own size too.
    EXPECT_EQ(none.variable(table, 4), nullptr);

    // Made from one entry, then the zone's table is rebuilt with three.
    lo::ConnectionVariableTable small;
    small.build(16);
    lo::ConnectionVariables set;
    set.create(small, 3);
    EXPECT_NE(set.variable(small, 16), nullptr);
    // The small table puts 16 at position 0, the larger one at position 2. The set holds one
    // entry, so position 2 lies past its end and must give null.
    EXPECT_EQ(set.variable(table, 16), nullptr);
    EXPECT_EQ(set.constraint(table, 16), nullptr);
    // Marking still reaches the one column the set holds, even though this table has three
    // entries.
    set.markForRemoval(table, 1 | 2);
    EXPECT_EQ(set.variable(small, 16)->flags(), mpl::Variable::MarkedForRemoval);
}

} // namespace
