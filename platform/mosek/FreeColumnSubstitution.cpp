#include "platform/mosek/FreeColumnSubstitution.h"

#include <ClpSimplex.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <cmath>

namespace mosek {

namespace {

// Clp's own threshold for an infinite bound.
const double clpInfinite = 1e30;
// Rows with more terms bring more fill-in than they take out.
const int longestRow = 3;
// The substituted column's share of its row's largest coefficient, at least:
// the other terms are divided by it.
const double pivotShare = 0.1;
// The same for a column set from its row, whose value is the row's other
// terms divided by it.
const double settledPivotShare = 1e-3;

bool isFree(const ClpSimplex& model, int column)
{
    return model.columnLower()[column] < -clpInfinite && model.columnUpper()[column] > clpInfinite;
}

} // namespace

FreeColumnSubstitution::FreeColumnSubstitution(const ClpSimplex& model)
{
    // Duals are read as c - A'y below, Clp's sign for a minimisation.
    if (model.optimizationDirection() != 1.0)
        return;
    const int rows = model.numberRows();
    const int columns = model.numberColumns();
    const CoinPackedMatrix& byColumn = *model.matrix();
    CoinPackedMatrix byRow;
    byRow.reverseOrderedCopyOf(byColumn);

    // A row qualifies with exactly one free column, not already taken out:
    // every column taken out is then free and in no other chosen row, so the
    // substitutions do not touch each other's rows.
    std::vector<bool> taken(columns, false);
    for (int i = 0; i < rows; ++i) {
        if (model.rowLower()[i] != 0.0 || model.rowUpper()[i] != 0.0)
            continue;
        const CoinShallowPackedVector row = byRow.getVector(i);
        int freeColumn = -1, freeCount = 0, terms = 0;
        double pivot = 0.0, largest = 0.0;
        for (int k = 0; k < row.getNumElements(); ++k) {
            const double value = row.getElements()[k];
            if (value == 0.0)
                continue;
            ++terms;
            largest = std::max(largest, std::fabs(value));
            if (isFree(model, row.getIndices()[k])) {
                ++freeCount;
                freeColumn = row.getIndices()[k];
                pivot = value;
            }
        }
        if (freeCount != 1 || taken[freeColumn])
            continue;
        Substitution substitution{freeColumn, i, pivot, model.objective()[freeColumn], {}, {}};
        const CoinShallowPackedVector column = byColumn.getVector(freeColumn);
        for (int k = 0; k < column.getNumElements(); ++k)
            if (column.getIndices()[k] != i && column.getElements()[k] != 0.0)
                substitution.columnTerms.push_back({column.getIndices()[k], column.getElements()[k]});
        const bool settle = terms > longestRow;
        // A longer row is kept, and only a column in no other row is set
        // from it after the solve.
        if (settle ? !substitution.columnTerms.empty() || std::fabs(pivot) < settledPivotShare * largest
                   : std::fabs(pivot) < pivotShare * largest)
            continue;
        taken[freeColumn] = true;
        for (int k = 0; k < row.getNumElements(); ++k)
            if (row.getIndices()[k] != freeColumn && row.getElements()[k] != 0.0)
                substitution.rowTerms.push_back({row.getIndices()[k], row.getElements()[k]});
        (settle ? settled_ : substitutions_).push_back(std::move(substitution));
    }
    if (substitutions_.empty())
        return;

    reducedRow_.assign(rows, 0);
    reducedColumn_.assign(columns, 0);
    std::vector<int> substitutionAt(rows, -1);
    for (size_t s = 0; s < substitutions_.size(); ++s) {
        reducedRow_[substitutions_[s].row] = -1;
        reducedColumn_[substitutions_[s].column] = -1;
        substitutionAt[substitutions_[s].row] = static_cast<int>(s);
    }
    int keptRows = 0, keptColumns = 0;
    for (int& index : reducedRow_)
        index = index < 0 ? -1 : keptRows++;
    for (int& index : reducedColumn_)
        index = index < 0 ? -1 : keptColumns++;

    // Each kept column with its terms in a chosen row replaced by that row's
    // column times -term/pivot.
    std::vector<double> cost, columnLower, columnUpper, rowLower, rowUpper;
    std::vector<double> elements;
    std::vector<int> indices;
    std::vector<CoinBigIndex> starts{0};
    std::vector<double> sum(keptRows, 0.0);
    std::vector<bool> touched(keptRows, false);
    std::vector<int> touchedRows;
    auto add = [&](int row, double value) {
        const int reducedRow = reducedRow_[row];
        if (!touched[reducedRow]) {
            touched[reducedRow] = true;
            touchedRows.push_back(reducedRow);
        }
        sum[reducedRow] += value;
    };
    for (int j = 0; j < columns; ++j) {
        if (reducedColumn_[j] < 0)
            continue;
        double columnCost = model.objective()[j];
        const CoinShallowPackedVector column = byColumn.getVector(j);
        for (int k = 0; k < column.getNumElements(); ++k) {
            const int row = column.getIndices()[k];
            const double value = column.getElements()[k];
            if (substitutionAt[row] < 0) {
                add(row, value);
                continue;
            }
            const Substitution& substitution = substitutions_[substitutionAt[row]];
            const double factor = -value / substitution.pivot;
            for (const Term& term : substitution.columnTerms)
                add(term.index, factor * term.value);
            columnCost += factor * substitution.cost;
        }
        std::sort(touchedRows.begin(), touchedRows.end());
        for (int row : touchedRows) {
            if (sum[row] != 0.0) {
                indices.push_back(row);
                elements.push_back(sum[row]);
            }
            sum[row] = 0.0;
            touched[row] = false;
        }
        touchedRows.clear();
        starts.push_back(static_cast<CoinBigIndex>(elements.size()));
        cost.push_back(columnCost);
        columnLower.push_back(model.columnLower()[j]);
        columnUpper.push_back(model.columnUpper()[j]);
    }
    for (int i = 0; i < rows; ++i) {
        if (reducedRow_[i] >= 0) {
            rowLower.push_back(model.rowLower()[i]);
            rowUpper.push_back(model.rowUpper()[i]);
        }
    }
    std::vector<int> lengths(keptColumns);
    for (int j = 0; j < keptColumns; ++j)
        lengths[j] = static_cast<int>(starts[j + 1] - starts[j]);
    const CoinPackedMatrix matrix(true, keptRows, keptColumns, starts.back(), elements.data(), indices.data(),
                                  starts.data(), lengths.data());
    reduced_ = std::make_unique<ClpSimplex>();
    reduced_->passInMessageHandler(model.messageHandler());
    reduced_->loadProblem(matrix, columnLower.data(), columnUpper.data(), cost.data(), rowLower.data(),
                          rowUpper.data());
    reduced_->setObjectiveOffset(model.objectiveOffset());
    reduced_->setPrimalTolerance(model.primalTolerance());
    reduced_->setDualTolerance(model.dualTolerance());
    reduced_->setMaximumIterations(model.maximumIterations());
}

FreeColumnSubstitution::~FreeColumnSubstitution() = default;

void FreeColumnSubstitution::restore(ClpSimplex& model) const
{
    const int rows = model.numberRows();
    const int columns = model.numberColumns();
    double* x = model.primalColumnSolution();
    if (reduced_) {
        const ClpSimplex& reduced = *reduced_;
        if (!model.statusExists())
            model.createStatus();
        double* d = model.dualColumnSolution();
        double* y = model.dualRowSolution();
        for (int j = 0; j < columns; ++j) {
            if (reducedColumn_[j] >= 0) {
                x[j] = reduced.primalColumnSolution()[reducedColumn_[j]];
                d[j] = reduced.dualColumnSolution()[reducedColumn_[j]];
                model.setColumnStatus(j, reduced.getColumnStatus(reducedColumn_[j]));
            }
        }
        for (int i = 0; i < rows; ++i) {
            if (reducedRow_[i] >= 0) {
                y[i] = reduced.dualRowSolution()[reducedRow_[i]];
                model.setRowStatus(i, reduced.getRowStatus(reducedRow_[i]));
            }
        }
        // The row's other columns and the column's other rows are all kept.
        for (const Substitution& substitution : substitutions_) {
            x[substitution.column] = fromRow(substitution, x);
            double dualSum = substitution.cost;
            for (const Term& term : substitution.columnTerms)
                dualSum -= term.value * y[term.index];
            y[substitution.row] = dualSum / substitution.pivot;
            d[substitution.column] = 0.0;
            // Basic beside its row's slack at the bound: still a basis.
            model.setColumnStatus(substitution.column, ClpSimplex::basic);
            model.setRowStatus(substitution.row, ClpSimplex::atLowerBound);
        }
        model.setObjectiveValue(reduced.objectiveValue());
        model.setProblemStatus(reduced.status());
        model.setSecondaryStatus(reduced.secondaryStatus());
        model.setNumberIterations(reduced.numberIterations());
    } else if (settled_.empty()) {
        return;
    }
    // The barrier leaves a residual in every row, and one of thousands of
    // terms (the internal work) was missed by a few millionths where the
    // check allows one: its free column takes up the residual exactly.
    for (const Substitution& settled : settled_)
        x[settled.column] = fromRow(settled, x);
    // From the matrix as given: a model solved before keeps Clp's scaling,
    // which its own product would apply.
    model.matrix()->times(x, model.primalRowSolution());
}

double FreeColumnSubstitution::fromRow(const Substitution& substitution, const double* x)
{
    double sum = 0.0;
    for (const Term& term : substitution.rowTerms)
        sum += term.value * x[term.index];
    return -sum / substitution.pivot;
}

std::vector<int> FreeColumnSubstitution::modelRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < static_cast<int>(reducedRow_.size()); ++i)
        if (reducedRow_[i] >= 0)
            rows.push_back(i);
    return rows;
}

} // namespace mosek
