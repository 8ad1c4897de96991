/*
 * Keeps one ClpSimplex model in step with the matrix and solves it with the dual simplex. When no
 * row has been handed over yet, solve() builds the whole model. Otherwise it appends new rows and
 * then new columns, replays changed coefficients, and rewrites whatever depends on the current
 * problem. Removals and changed right-hand sides follow, then the dual simplex runs and
 * readOutcome() copies the results back. A row or column keeps its Clp number for good, because
 * erased positions stay in the lists as null.
 */
#include "mpl/ClpMatrix.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/EventHandler.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/Matrix.h"
#include "mpl/Problem.h"
#include "mpl/Variable.h"

#include <ClpDualRowSteepest.hpp>
#include <ClpSimplex.hpp>

#include <cstdio>
#include <limits>
#include <vector>

namespace mpl {

namespace {

void say(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Coefficients are never written into rows that a solve took out of the matrix.
bool writable(const Coefficient* coefficient)
{
    return coefficient->row() && !coefficient->row()->isRemoved();
}

} // namespace

ClpMatrix::ClpMatrix(Matrix* matrix) : SolverBackEnd(matrix)
{
    matrix_->setSolverText("Using CLP Optimiser \n");
    // This is the variable shared by the whole mpl namespace, so making this back-end changes the
    // value other matrices see. rowBounds() and solve() use it to mark a side as unbounded.
    infinity = std::numeric_limits<double>::max();
    model_ = std::make_unique<ClpSimplex>();
    model_->messageHandler()->setLogLevel(0);
    // The handler is tied to the model, so the model has to exist first. Clp keeps its own copy,
    // made through EventHandler::clone().
    eventHandler_ = std::make_unique<EventHandler>(model_.get());
    model_->passInEventHandler(eventHandler_.get());
}

// Defined here because the unique_ptr members need the complete ClpSimplex and EventHandler types
// to delete them, and the header only declares those forward.
ClpMatrix::~ClpMatrix() = default;

int ClpMatrix::iterationCount() const { return model_->numberIterations(); }

bool ClpMatrix::severalProblems() const { return matrix_->problems().size() >= 2; }

bool ClpMatrix::freedInCurrentProblem(const Constraint* row) const
{
    return severalProblems() && (row->state() & Constraint::InactiveSomewhere)
           && !row->isActive(matrix_->matrixProblem());
}

// An 'L' row with right-hand side 5 and hand-over unit 2 gets [-infinity, 10]. For other types the
// answer is false unless the row is being appended, but lower and upper are overwritten either
// way.
bool ClpMatrix::rowBounds(const Constraint* row, bool appended, double& lower, double& upper) const
{
    switch (row->type()) {
    case 'G':
        lower = row->rhsHandedOver();
        upper = infinity;
        return true;
    case 'L':
        lower = -infinity;
        upper = row->rhsHandedOver();
        return true;
    case 'E':
        lower = upper = row->rhsHandedOver();
        return true;
    default:
        lower = upper = row->rhsHandedOver();
        return appended;
    }
}

// Repeating the last start gives a column without entries: after one column with two entries
// starts is {0, 2}, and an empty column makes it {0, 2, 2}.
void ClpMatrix::ColumnBlock::addEmpty()
{
    lower.push_back(0.0);
    upper.push_back(0.0);
    cost.push_back(0.0);
    starts.push_back(static_cast<CoinBigIndex>(rows.size()));
}

// starts begins with 0 and gains one value per column, so it has the one extra element Clp needs
// to find the end of the last column.
void ClpMatrix::ColumnBlock::addTo(ClpSimplex& model) const
{
    if (!lower.empty())
        model.addColumns(static_cast<int>(lower.size()), lower.data(), upper.data(), cost.data(), starts.data(),
                         rows.data(), values.data());
}

// Appends one column to the block and marks its coefficients as handed over. Its rows must already
// exist in the model, since the entries name them by index.
void ClpMatrix::buildColumn(Variable* column, ColumnBlock& block) const
{
    // A binary column is handed over as a continuous one between 0 and 1, so the solution may hold
    // a fraction.
    if (column->kind() == Variable::Binary) {
        column->setLowerBound(0.0);
        column->setUpperBound(1.0);
    }
    double cost = 0.0;
    for (const Coefficient* coefficient : column->coefficients()) {
        if (!writable(coefficient))
            continue;
        // The objective row is not a row of the Clp model; its coefficient becomes the column's
        // cost. If a column has several such entries, the last one counts.
        if (coefficient->row()->type() == 'N') {
            cost = column->handedOver(*coefficient);
        } else {
            block.rows.push_back(coefficient->row()->index());
            block.values.push_back(column->handedOver(*coefficient));
        }
    }
    double lower = column->handedOverBound(column->lowerBound());
    double upper = column->handedOverBound(column->upperBound());
    // A column inactive in the current problem is fixed at 0 instead of being left out, so the
    // numbering is the same for all problems.
    if (severalProblems() && (column->flags() & Variable::InactiveSomewhere)
        && !column->isActive(matrix_->matrixProblem()))
        lower = upper = 0.0;
    block.lower.push_back(lower);
    block.upper.push_back(upper);
    block.cost.push_back(cost);
    block.starts.push_back(static_cast<CoinBigIndex>(block.rows.size()));
    // Everything the column holds is in the block now. Without this the next solve would write the
    // same entries again one by one.
    column->setNewCoefficientCount(0);
    column->clearChangedCoefficients();
}

// Changes one entry of a column already in the model. The final false tells Clp that it need not
// keep an entry that becomes zero.
void ClpMatrix::writeCoefficient(int index, const Variable* column, const Coefficient* coefficient)
{
    if (!writable(coefficient))
        return;
    if (coefficient->row()->type() == 'N')
        model_->setObjectiveCoefficient(index, column->handedOver(*coefficient));
    else
        model_->modifyCoefficient(coefficient->row()->index(), index, column->handedOver(*coefficient), false);
}

double ClpMatrix::solve()
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    const int rowsBefore = matrix_->rowsInSolver();
    const int columnsBefore = matrix_->columnsInSolver();
    Problem* problem = matrix_->matrixProblem();

    // The interval grows with the model by integer division: 1000 rows give 1000 / 50 + 100 = 120
    // iterations between factorizations.
    model_->setFactorizationFrequency(rowCount / 50 + 100);
    model_->setPrimalTolerance(1e-8);
    model_->setDualTolerance(1e-8);
    // Mode 1 is full steepest edge pricing. Clp clones the object, so it may be a local.
    ClpDualRowSteepest steepest(1);
    model_->setDualRowPivotAlgorithm(steepest);

    // Zero rows in the solver means a full build, as on the first solve or after
    // Matrix::clearSolver(). Resizing to zero columns drops columns from an earlier pass that had
    // no rows.
    if (rowsBefore == 0) {
        model_->scaling(0);
        model_->resize(rowCount, 0);
        for (int k = 0; k < rowCount; ++k) {
            Constraint* row = rows[k];
            double lower = -infinity, upper = infinity;
            // An empty position (a row taken out before the solver was cleared) stays free.
            if (row && rowBounds(row, false, lower, upper) && !freedInCurrentProblem(row))
                model_->setRowBounds(k, lower, upper);
            else
                model_->setRowBounds(k, -infinity, infinity);
            if (row && row->state() == Constraint::RhsChanged)
                row->setState(Constraint::InStep);
        }
        matrix_->setRhsChanged(false);
        ColumnBlock block;
        for (int k = 0; k < columnCount; ++k) {
            if (columns[k])
                buildColumn(columns[k], block);
            else
                block.addEmpty(); // an empty position keeps its number as a column fixed at 0
        }
        block.addTo(*model_);
    } else {
        // New rows go in before new columns, because buildColumn() refers to rows by index and a
        // new column may have entries in a new row.
        if (columnsBefore < columnCount || rowsBefore < rowCount) {
            const int added = rowCount - rowsBefore;
            if (added > 0) {
                std::vector<double> lower(added), upper(added);
                for (int k = rowsBefore; k < rowCount; ++k) {
                    Constraint* row = rows[k];
                    double& low = lower[k - rowsBefore];
                    double& up = upper[k - rowsBefore];
                    low = -infinity;
                    up = infinity;
                    if (row && !freedInCurrentProblem(row))
                        rowBounds(row, true, low, up);
                    if (row && row->state() == Constraint::RhsChanged)
                        row->setState(Constraint::InStep);
                }
                // The rows arrive empty; their entries come with the columns.
                const std::vector<CoinBigIndex> starts(added + 1, 0);
                // All row starts are 0, so Clp reads no element; these two only provide valid
                // addresses.
                const int noColumn = 0;
                const double noElement = 0.0;
                model_->addRows(added, lower.data(), upper.data(), starts.data(), &noColumn, &noElement);
            }
            ColumnBlock block;
            for (int k = columnsBefore; k < columnCount; ++k) {
                if (columns[k])
                    buildColumn(columns[k], block);
                else
                    block.addEmpty();
            }
            block.addTo(*model_);
        }
        // Columns that were in the model before this solve are updated entry by entry. Columns
        // appended above are complete and are skipped.
        for (int k = 0; k < columnsBefore; ++k) {
            Variable* column = columns[k];
            if (!column)
                continue;
            const int fresh = column->newCoefficientCount();
            if (fresh > 0) {
                const std::vector<Coefficient*>& coefficients = column->coefficients();
                // New coefficients sit at the end of the list: with 7 coefficients of which 2 are
                // new, positions 5 and 6 are written.
                for (int i = column->coefficientCount() - fresh; i < column->coefficientCount(); ++i)
                    writeCoefficient(k, column, coefficients[i]);
                column->setNewCoefficientCount(0);
            }
            for (const Coefficient* coefficient : column->changedCoefficients())
                writeCoefficient(k, column, coefficient);
            column->clearChangedCoefficients();
        }
        // With several problems the current one may have changed since the last solve, so the
        // parts that depend on it are written again each time: bounds of columns and rows inactive
        // somewhere, and factored coefficients.
        if (severalProblems()) {
            for (int k = 0; k < columnsBefore; ++k) {
                Variable* column = columns[k];
                if (!column)
                    continue;
                if (column->flags() & Variable::InactiveSomewhere) {
                    if (column->isActive(problem))
                        model_->setColumnBounds(k, column->handedOverBound(column->lowerBound()),
                                                column->handedOverBound(column->upperBound()));
                    else
                        model_->setColumnBounds(k, 0.0, 0.0);
                }
                if (column->flags() & Variable::HasFactoredCoefficients)
                    for (const Coefficient* coefficient : column->coefficients())
                        if (dynamic_cast<const FactoredCoefficient*>(coefficient))
                            writeCoefficient(k, column, coefficient);
            }
            for (int k = 0; k < rowsBefore; ++k) {
                Constraint* row = rows[k];
                if (!row || !(row->state() & Constraint::InactiveSomewhere))
                    continue;
                double lower = -infinity, upper = infinity;
                if (row->isActive(problem))
                    rowBounds(row, false, lower, upper);
                model_->setRowBounds(k, lower, upper);
            }
        }
        // After new columns the solve starts from the all-slack basis. Otherwise the basis of the
        // previous solve stays and gives the dual simplex a warm start.
        if (columnsBefore < columnCount)
            model_->allSlackBasis(false);
    }

    // A removed column is fixed at 0 rather than deleted from Clp, so later columns keep their
    // numbers. eraseVariable() deletes the object, so its flags must be read first.
    if (matrix_->columnsRemoved()) {
        for (int k = 0; k < columnCount; ++k) {
            if (columns[k] && columns[k]->flags() == Variable::MarkedForRemoval) {
                matrix_->eraseVariable(k);
                model_->setColumnBounds(k, 0.0, 0.0);
            }
        }
    }
    if (matrix_->rowsRemoved()) {
        for (int k = 0; k < rowCount; ++k) {
            if (rows[k] && rows[k]->state() == Constraint::MarkedForRemoval) {
                matrix_->eraseConstraint(k);
                model_->setRowBounds(k, 0.0, 0.0);
                // With bounds [0, 0] the row would still restrict the columns. Zeroing its entries
                // turns it into 0 = 0, which always holds.
                for (int l = 0; l < columnCount; ++l)
                    model_->modifyCoefficient(k, l, 0.0, false);
            }
        }
    }
    matrix_->setColumnsRemoved(false);
    matrix_->setRowsRemoved(false);

    // Only rows that were in the model before need this, since appended rows came with their
    // current right-hand side. Rows erased just above are null by now and are skipped.
    if (matrix_->rhsChanged()) {
        for (int k = 0; k < rowsBefore; ++k) {
            Constraint* row = rows[k];
            if (!row || row->state() != Constraint::RhsChanged)
                continue;
            double lower = -infinity, upper = infinity;
            if (rowBounds(row, false, lower, upper))
                model_->setRowBounds(k, lower, upper);
            row->setState(Constraint::InStep);
        }
        matrix_->setRhsChanged(false);
    }

    // Recorded before the solver runs, so a failed solve does not make the next one append the
    // same rows and columns again.
    matrix_->setRowsInSolver(rowCount);
    matrix_->setColumnsInSolver(columnCount);

    // Without columns Clp is not called and the problem's status stays as it was.
    if (model_->getNumCols() == 0)
        return 0.0;
    try {
        model_->dual();
    } catch (...) {
        problem->setStatus(SolverError);
        say("mpl::clp Is Abandoned\n");
        return 0.0;
    }
    return readOutcome();
}

// Translates Clp's status into the problem's status. Values, reduced costs and duals are stored
// only for an optimal result; otherwise the earlier ones remain. Since several failures answer 0,
// which is also a possible optimum, callers must look at the status.
double ClpMatrix::readOutcome()
{
    Problem* problem = matrix_->matrixProblem();
    // Clp's own status numbers (ClpModel::status).
    enum ClpStatus { ClpOptimal = 0, ClpInfeasible = 1, ClpUnbounded = 2, ClpIterationLimit = 3, ClpAbandoned = 4,
                     ClpStopped = 5 };
    switch (model_->status()) {
    case ClpOptimal: {
        problem->setStatus(Optimal);
        const std::vector<Variable*>& columns = matrix_->variables();
        const std::vector<Constraint*>& rows = matrix_->constraints();
        const double* values = model_->primalColumnSolution();
        const double* reducedCosts = model_->dualColumnSolution();
        const double* duals = model_->dualRowSolution();
        for (size_t k = 0; k < columns.size(); ++k) {
            if (!columns[k])
                continue;
            columns[k]->setValue(columns[k]->valueReadBack(values[k]), problem);
            columns[k]->setReducedCost(columns[k]->reducedCostReadBack(reducedCosts[k]), problem);
        }
        // A row handed over with unit 4 and a Clp dual of 0.5 reads back as 2; setDualValue() then
        // applies the problem's dual scale.
        for (size_t k = 0; k < rows.size(); ++k)
            if (rows[k])
                rows[k]->setDualValue(rows[k]->dualReadBack(duals[k]), problem);
        return model_->objectiveValue();
    }
    case ClpInfeasible:
        problem->setStatus(Infeasible);
        return 0.0;
    case ClpUnbounded:
        problem->setStatus(Unbounded);
        return 1e30;
    case ClpIterationLimit:
        problem->setStatus(SolverError);
        say("mpl::clp Iteration Limit Reached\n");
        return 0.0;
    case ClpAbandoned:
        problem->setStatus(SolverError);
        say("mpl::clp Is Abandoned\n");
        return 0.0;
    // Clp reports this status when EventHandler::event() has answered 5.
    case ClpStopped:
        problem->setStatus(StoppedByUser);
        say("mpl::clp solver was terminated\n");
        return 0.0;
    default:
        problem->setStatus(SolverError);
        say("mpl::clp Unknown error!\n");
        return 0.0;
    }
}

} // namespace mpl
