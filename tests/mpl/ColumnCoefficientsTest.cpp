// Setting a column's coefficients: to one value, or to one magnitude with
// each coefficient's sign kept.
#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/Matrix.h"
#include "mpl/Variable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads a column's values back in the order the column lists them, so that two static setters of
// the matrix can be compared with whole vectors. The test gives one column three coefficients of
// mixed sign, then overwrites them first by magnitude and then by plain value, the second step
// starting from the result of the first.
std::vector<double> values(const mpl::Variable* column)
{
    std::vector<double> result;
    for (const mpl::Coefficient* coefficient : column->coefficients())
        result.push_back(coefficient->value());
    return result;
}

TEST(MplColumnCoefficients, ValueOrMagnitudeWithTheSignKept)
{
    mpl::Matrix matrix;
    mpl::Variable* column = matrix.addVariable(0.0, 1.0);
    mpl::Constraint* first = matrix.addConstraint('L', 1.0);
    mpl::Constraint* second = matrix.addConstraint('L', 1.0);
    // The objective row's coefficient is in the column's list like those of the constraints, so
    // both setters change it too.
    matrix.addCoefficient(column, matrix.objectiveRow(), 2.0);
    matrix.addCoefficient(column, first, -0.5);
    matrix.addCoefficient(column, second, 3.0);

    mpl::Matrix::setColumnCoefficientMagnitudes(column, 4.0);
    // Only the sign of the old value survives: -0.5 becomes -4, while 2 and 3 both become 4.
    EXPECT_EQ(values(column), (std::vector<double>{4.0, -4.0, 4.0}));
    mpl::Matrix::setColumnCoefficients(column, 0.25);
    EXPECT_EQ(values(column), (std::vector<double>{0.25, 0.25, 0.25}));
    // A null column is ignored by both setters; reaching the end of the test is the check.
    mpl::Matrix::setColumnCoefficients(nullptr, 1.0);
    mpl::Matrix::setColumnCoefficientMagnitudes(nullptr, 1.0);
}

} // namespace
