/*
 * Carries a Matrix into one MOSEK task, optimises it and writes the results back. While the matrix
 * counts no rows in the solver, a solve loads the whole programme; afterwards it appends new rows
 * and columns and sends only new or changed coefficients. Removals, changed right-hand sides,
 * parameters and the activity of the current problem follow in that order before the optimiser
 * runs. The outcome becomes a status on the current problem, and values, duals and reduced costs
 * go to the columns and rows. Positions in the matrix double as numbers in the task, so a removed
 * row or column leaves a placeholder instead of shifting the others. Logs and task files are
 * extras whose failure is reported but does not end the solve.
 */
#include "mpl/MosekMatrix.h"

#include "mpl/Coefficient.h"
#include "mpl/Constraint.h"
#include "mpl/FactoredCoefficient.h"
#include "mpl/Matrix.h"
#include "mpl/MatrixCoefficient.h"
#include "mpl/Problem.h"
#include "mpl/SemiDefiniteVariable.h"
#include "mpl/Variable.h"

#include "kernel/Application.h"
#include "kernelObj/Product.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace mpl {

namespace {

// MOSEK takes a bound of this size or beyond as infinite, so the comparisons in columnBounds use
// it as the limit.
const double mosekInfinity = 1e30;
// Objective coefficient that prices a removed column out of any minimum.
const double removedColumnCost = 999999999.0;
// Relative distance of the primal and dual objectives under which an optimum
// stands (the optimiser layer's own is 2e-6).
const double optimalGap = 1e-5;

// A bound as MOSEK wants it: the key says which of the two numbers count, and MOSEK ignores the
// number on a side that the key leaves open.
struct Bounds {
    MSKboundkeye key;
    double lower;
    double upper;
};

// If rhsHandedOver answers 5, an 'L' row runs from -1e30 to 5, a 'G' row from 5 to 1e30, and an
// 'E' row is fixed with 5 on both sides.
Bounds rowBounds(const Constraint* row)
{
    switch (row->type()) {
    case 'L':
        return {MSK_BK_UP, -mosekInfinity, row->rhsHandedOver()};
    case 'E':
        return {MSK_BK_FX, row->rhsHandedOver(), row->rhsHandedOver()};
    case 'G':
        return {MSK_BK_LO, row->rhsHandedOver(), mosekInfinity};
    default:
        // Only the objective row has another type; it is never among the rows.
        return {MSK_BK_FR, -mosekInfinity, mosekInfinity};
    }
}

// Changes the column as well as reading it: a binary column gets the bounds 0 and 1 whatever was
// set before. Infinity is tested on the column's own bounds, and handedOverBound is applied only
// to a side found finite, so the 1e30 marker itself is never converted. Bounds of 0 and 1e30 give
// a lower bound only; two finite bounds give a range, even when they are equal.
Bounds columnBounds(Variable* column)
{
    if (column->kind() == Variable::Binary) {
        column->setLowerBound(0.0);
        column->setUpperBound(1.0);
    }
    const double l = column->lowerBound();
    const double u = column->upperBound();
    if (l <= -mosekInfinity && u >= mosekInfinity)
        return {MSK_BK_FR, -mosekInfinity, mosekInfinity};
    if (u >= mosekInfinity)
        return {MSK_BK_LO, column->handedOverBound(l), mosekInfinity};
    if (l <= -mosekInfinity)
        return {MSK_BK_UP, -mosekInfinity, column->handedOverBound(u)};
    return {MSK_BK_RA, column->handedOverBound(l), column->handedOverBound(u)};
}

// An empty position keeps its number as a column fixed at 0.
const Bounds placeholderColumn = {MSK_BK_RA, 0.0, 0.0};
// An empty row position keeps its number as a free row.
const Bounds placeholderRow = {MSK_BK_FR, -mosekInfinity, mosekInfinity};

// Coefficients are never written into rows that a solve took out of the matrix.
bool writable(const Coefficient* coefficient)
{
    // A coefficient that belongs to no row is passed over too, so callers may use row() without a
    // further test once this has answered true.
    return coefficient->row() && !coefficient->row()->isRemoved();
}

// Both kinds are declared to MOSEK as MSK_VAR_TYPE_INT; a binary column differs only by the bounds
// that columnBounds forces on it.
bool isIntegerKind(const Variable* column)
{
    return column->kind() == Variable::Binary || column->kind() == Variable::Integer;
}

// A sink for log text: readSolution links it to the environment's log stream when it has finished,
// so what MOSEK writes there afterwards is dropped.
void ignoreText(MSKuserhandle_t, const char*) {}

// Changes the finite sides of a row's bounds to its right-hand side.
MSKrescodee changeRhs(MSKtask_t task, int position, const Constraint* row)
{
    // In MSK_chgconbound the third argument selects the lower side with 1 and the upper side with
    // 0, and the fourth says that the new bound is finite. An equality has two sides to move,
    // hence two calls; the side that an 'L' or 'G' row leaves open is not touched.
    switch (row->type()) {
    case 'G':
        return MSK_chgconbound(task, position, 1, 1, row->rhsHandedOver());
    case 'L':
        return MSK_chgconbound(task, position, 0, 1, row->rhsHandedOver());
    case 'E':
        MSK_chgconbound(task, position, 1, 1, row->rhsHandedOver());
        return MSK_chgconbound(task, position, 0, 1, row->rhsHandedOver());
    default:
        return MSK_RES_OK;
    }
}

} // namespace

// Sets the shared infinity first, which changes the limit for unbounded columns for every matrix,
// not just this one. If no task can be made the object still exists with a null task_:
// presetParameters then does nothing and solve ends with MSK_RES_ERR_NULL_HANDLE. Presets and
// callback need the task and therefore come last.
MosekMatrix::MosekMatrix(Matrix* matrix) : SolverBackEnd(matrix)
{
    infinity = mosekInfinity;
    MSK_makeenv(&environment_, nullptr);
    const MSKrescodee made = MSK_maketask(environment_, 0, 0, &task_);
    if (made != MSK_RES_OK) {
        task_ = nullptr;
        matrix_->reportSolverError("MSK_makeenv", 450, made);
        return;
    }
    MSKint32t major = 0, minor = 0, revision = 0;
    // The text has four parts with a constant 0 in third place, so major 9, minor 3 and revision
    // 20 read as 9.3.0.20.
    if (MSK_getversion(&major, &minor, &revision) == MSK_RES_OK)
        matrix_->setSolverText("Using Mosek Optimiser API version " + std::to_string(major) + "."
                               + std::to_string(minor) + ".0." + std::to_string(revision) + "\n");
    presetParameters(0);
    MSK_putcallbackfunc(task_, &MosekMatrix::stopCallback, nullptr);
}

// MOSEK calls this repeatedly while it optimises. A result other than 0 makes MSK_optimize return
// MSK_RES_TRM_USER_CALLBACK, which solve turns into StoppedByUser. Because queued events are
// handled here, their handlers run in the middle of an optimisation and must not change the matrix
// or the task.
MSKint32t MosekMatrix::stopCallback(MSKtask_t, MSKuserhandle_t, MSKcallbackcodee, const MSKrealt*, const MSKint32t*,
                                    const MSKint64t*)
{
    // The window's Stop is a queued click: let it in, then answer it.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // The conditional operator binds last, so 1 needs both an existing application and its
    // cancelled state; without an application the solve cannot be stopped this way.
    return clf::Application::exists() && clf::Application::instance()->isCancelled() ? 1 : 0;
}

// The task was made inside the environment, so it has to be deleted first.
MosekMatrix::~MosekMatrix()
{
    if (task_)
        MSK_deletetask(&task_);
    if (environment_)
        MSK_deleteenv(&environment_);
}

// The product selects a table and the level a row in it, whose pairs of parameter number and value
// are written from left to right. A level outside 0 to 3 changes nothing, and a parameter that the
// chosen row does not list keeps its present value. The constructor applies level 0, so a task has
// presets before anybody asks for another level.
void MosekMatrix::presetParameters(int level)
{
    if (!task_ || level < 0 || level > 3)
        return;
    using Settings = std::vector<std::pair<int, int>>;
    const clf::Product::SolverPresets presets = clf::product().solverPresets;
    // Parameter 28 is always set last.
    static const Settings vorn[4] = {{{108, 1}, {28, 2}}, {{108, 1}, {28, 2}}, {{108, 1}, {28, 2}}, {{108, 1}, {28, 2}}};
    static const Settings tarno[4] = {{{108, 0}, {28, 2}},
                                      {{108, 1}, {101, 0}, {105, 0}, {28, 0}},
                                      {{108, 1}, {101, 0}, {105, 0}, {28, 2}},
                                      {{108, 1}, {28, 2}}};
    static const Settings zelk[4] = {{{108, 1}, {28, 2}},
                                     {{108, 0}, {28, 2}},
                                     {{108, 1}, {105, 0}, {28, 0}},
                                     {{108, 1}, {101, 0}, {105, 0}, {28, 0}}};
    static const Settings other[4] = {{{108, 1}, {28, 0}},
                                      {{108, 1}, {101, 0}, {28, 0}},
                                      {{108, 0}, {28, 0}},
                                      {{108, 1}, {105, 0}, {28, 0}}};
    const Settings* table = other;
    if (presets == clf::Product::SolverPresets::Vorn)
        table = vorn;
    else if (presets == clf::Product::SolverPresets::Tarno)
        table = tarno;
    else if (presets == clf::Product::SolverPresets::Zelk)
        table = zelk;
    for (const auto& setting : table[level])
        MSK_putintparam(task_, setting.first, setting.second);
}

void MosekMatrix::reportError(const char* routine, int line, MSKrescodee result)
{
    matrix_->reportSolverError(routine, line, result);
}

// The common exit for failures ahead of the optimiser: the code is stored in the matrix, the
// current problem, if there is one, is marked SolverError, and the objective is answered as 0.
// Lack of memory leaves by exception instead, before either is recorded.
double MosekMatrix::endBeforeOptimising(MSKrescodee result)
{
    // Out of memory the solve ends as a whole, wherever it ran out.
    if (result == MSK_RES_ERR_SPACE)
        throw std::bad_alloc();
    matrix_->setSolverResult(result);
    if (Problem* problem = matrix_->matrixProblem())
        problem->setStatus(SolverError);
    return 0.0;
}

// Answers the raw primal objective without the problem's scale factor, or 0 if none could be read,
// so a caller has to look at the status to tell a true 0 from a failure. Throws std::bad_alloc
// when MOSEK runs out of memory.
double MosekMatrix::solve()
{
    Problem* problem = matrix_->matrixProblem();
    if (!task_)
        return endBeforeOptimising(MSK_RES_ERR_NULL_HANDLE);
    int barColumns = 0;
    MSKrescodee running = MSK_RES_OK;
    // The row count alone decides. A programme without rows leaves the count at 0 and is therefore
    // loaded whole at each solve.
    if (matrix_->rowsInSolver() == 0) {
        const MSKrescodee handedOver = handOverEverything(barColumns);
        if (handedOver != MSK_RES_OK)
            return endBeforeOptimising(handedOver);
    } else {
        // A failed append ends the solve before anything is handed over.
        const MSKrescodee appended = appendNewRowsAndColumns();
        if (appended != MSK_RES_OK)
            return endBeforeOptimising(appended);
        running = updateHandedOverColumns();
    }
    // Whichever branch ran, the task now has the full size of the matrix. The counts may rise only
    // here, because the append and update steps above use the old ones to tell new columns from
    // known ones. Removals below empty positions without closing them, so the counts stay right.
    matrix_->setRowsInSolver(matrix_->constraintCount());
    matrix_->setColumnsInSolver(matrix_->variableCount());
    running = removeAndChangeRhs(running);

    // An error code from the steps above skips the optimisation and is sorted by the same status
    // tests as an optimiser result.
    MSKrescodee result = running;
    if (running == MSK_RES_OK) {
        setParametersAndActivity(barColumns > 0);
        try {
            result = MSK_optimize(task_);
            MSK_solutionsummary(task_, MSK_STREAM_LOG);
            MSK_optimizersummary(task_, MSK_STREAM_LOG);
        } catch (...) {
            if (clf::Application::exists())
                clf::Application::instance()->messageBox(
                    "Solver crashed, to generate a log file please rerun the application with system variable "
                    "QM_SOLVER_LOG=1",
                    clf::Application::Critical, clf::Application::Ok, clf::Application::NoButton);
            problem->setStatus(SolverError);
            return 0.0;
        }
    }

    double primal = 0.0;
    bool primalRead = false;
    MSKrescodee last = result;
    if (result == MSK_RES_ERR_SPACE)
        throw std::bad_alloc();
    // Only a normal end or a stall leads to readSolution. The other ends get their status here and
    // leave primalRead false, so the method answers 0 for them.
    if (result == MSK_RES_TRM_USER_CALLBACK)
        problem->setStatus(StoppedByUser);
    else if (result == MSK_RES_TRM_MAX_ITERATIONS)
        // Far past what the programme needs, with no verdict: another preset may reach one.
        problem->setStatus(UnknownStatus);
    else if (result != MSK_RES_OK && result != MSK_RES_TRM_STALL)
        problem->setStatus(SolverError);
    else
        last = readSolution(result, barColumns, primal, primalRead);

    // A failed read outranks the optimiser's code. If all reads went well the optimiser's code is
    // kept, so a stall with a readable solution is still stored as MSK_RES_TRM_STALL.
    matrix_->setSolverResult(last != MSK_RES_OK ? last : result);
    // The factor only goes into the log text here. With a factor of 100 and a raw objective of
    // 0.25 the log shows 25, while the method answers 0.25; multiplying again here would apply the
    // factor twice, as Matrix::solve does it.
    const double f = problem->scaleFactor();
    if (f != 1.0)
        MSK_echotask(task_, MSK_STREAM_LOG,
                     "\n### IMPORTANT: Scale factor to multiply raw MOSEK solution above by = %12f ###"
                     "                             \n###                                         "
                     "i.e. corrected solution = %12f ###\n\n\n",
                     f, f * (primalRead ? primal : 0.0));
    return primalRead ? primal : 0.0;
}

// Loads the programme from nothing. Scalar columns go over in one MSK_inputdata call as compressed
// sparse columns; semidefinite ones are appended afterwards as bar variables, with one symmetric
// matrix per coefficient. A step that fails returns its code at once, and barColumns is written
// only after the bar variables went in.
MSKrescodee MosekMatrix::handOverEverything(int& barColumns)
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    // Has to precede the first MSK_echotask, since it links the log file that receives the text.
    startLogging();
    // These remember positions from an append that succeeded only in part. The task is about to be
    // filled anew, so they no longer apply.
    pendingColumns_ = pendingRows_ = 0;
    std::vector<MSKboundkeye> rowKeys(rowCount);
    std::vector<double> rowLower(rowCount), rowUpper(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        const Bounds b = rows[i] ? rowBounds(rows[i]) : placeholderRow;
        rowKeys[i] = b.key;
        rowLower[i] = b.lower;
        rowUpper[i] = b.upper;
    }

    MSK_echotask(task_, MSK_STREAM_LOG, "Adding variables\n");
    std::vector<int> barDimensions;
    std::vector<SemiDefiniteVariable*> barVariables;
    std::vector<Variable*> scalarColumns;
    std::vector<MSKboundkeye> columnKeys;
    std::vector<double> columnLower, columnUpper;
    // An upper limit for the entries: it also counts objective coefficients and those that
    // writable turns down, which never reach rowIndex.
    long long nonZeros = 0;
    for (int j = 0; j < columnCount; ++j) {
        Variable* column = columns[j];
        if (column && column->isSemiDefinite()) {
            auto* bar = dynamic_cast<SemiDefiniteVariable*>(column);
            // A failed cast still adds a dimension and a null pointer, which keeps both lists
            // equally long. Semidefinite columns take no scalar place: in the order scalar,
            // semidefinite, scalar, the matrix columns 0 and 2 become scalar columns 0 and 1.
            barDimensions.push_back(bar ? bar->dimension() : 0);
            barVariables.push_back(bar);
            continue;
        }
        const Bounds b = column ? columnBounds(column) : placeholderColumn;
        scalarColumns.push_back(column);
        columnKeys.push_back(b.key);
        columnLower.push_back(b.lower);
        columnUpper.push_back(b.upper);
        if (column)
            nonZeros += column->coefficientCount();
    }

    MSK_echotask(task_, MSK_STREAM_LOG, "Adding coefficients\n");
    const int scalarCount = static_cast<int>(scalarColumns.size());
    std::vector<double> cost(scalarCount, 0.0);
    std::vector<MSKint32t> begin(scalarCount), end(scalarCount), rowIndex;
    std::vector<double> values;
    rowIndex.reserve(nonZeros);
    values.reserve(nonZeros);
    for (int j = 0; j < scalarCount; ++j) {
        Variable* column = scalarColumns[j];
        // begin and end mark each column's stretch in rowIndex and values. Two columns with 3 and
        // 2 constraint entries get begin 0 and 3, end 3 and 5; an empty position gets two equal
        // marks and so no entries.
        begin[j] = static_cast<MSKint32t>(rowIndex.size());
        if (column) {
            for (const Coefficient* coefficient : column->coefficients()) {
                if (!writable(coefficient))
                    continue;
                // The objective is not among the constraints, so its coefficient becomes the
                // column's cost. Costs are assigned, not added: if a column had several objective
                // coefficients, the last would stand.
                if (coefficient->row()->type() == 'N') {
                    cost[j] = column->handedOver(*coefficient);
                } else {
                    rowIndex.push_back(coefficient->row()->index());
                    values.push_back(column->handedOver(*coefficient));
                }
            }
            // Everything in the column is now in the arrays. Without this reset
            // updateHandedOverColumns would send the same coefficients again at the next solve.
            column->setNewCoefficientCount(0);
            column->clearChangedCoefficients();
        }
        end[j] = static_cast<MSKint32t>(rowIndex.size());
    }

    // Reserves room for later appends: 100 rows, 200 scalar columns and 1000 counted coefficients
    // ask for 200, 800 and 5000 places. Cones and quadratic terms get none.
    const MSKrescodee resized =
        MSK_resizetask(task_, 2 * rowCount, 4 * scalarCount, 0, 5 * nonZeros, 0);
    if (resized != MSK_RES_OK)
        return resized;
    // A refused programme would leave the task's old one in place.
    const MSKrescodee input = MSK_inputdata(
        task_, 2 * rowCount, 4 * scalarCount, rowCount, scalarCount, cost.data(), 0.0, begin.data(), end.data(),
        rowIndex.data(), values.data(), rowKeys.data(), rowLower.data(), rowUpper.data(), columnKeys.data(),
        columnLower.data(), columnUpper.data());
    if (input != MSK_RES_OK)
        return input;

    // MOSEK numbers bar variables from 0 in the order of appending. The calls below and those in
    // readSolution address them by tag(), so the tags have to follow the order in which the
    // semidefinite columns stand in the matrix.
    MSKrescodee appended = MSK_appendbarvars(task_, static_cast<MSKint32t>(barDimensions.size()),
                                             barDimensions.data());
    for (SemiDefiniteVariable* bar : barVariables) {
        if (!bar)
            continue;
        for (const Coefficient* coefficient : bar->coefficients()) {
            const auto* matrixCoefficient = dynamic_cast<const MatrixCoefficient*>(coefficient);
            if (!matrixCoefficient || !writable(coefficient))
                continue;
            const int count = matrixCoefficient->entryCount();
            std::vector<int> subI(count), subJ(count);
            std::vector<double> entries(count);
            // The triplets hold the lower triangle, the only half MSK_appendsparsesymmat accepts.
            // The matrix is stored in the task first, and the index it answers then places it,
            // with weight 1, in the objective or in a row.
            matrixCoefficient->triplets(subI.data(), subJ.data(), entries.data());
            MSKint64t index = 0;
            appended = MSK_appendsparsesymmat(task_, bar->dimension(), count, subI.data(), subJ.data(),
                                              entries.data(), &index);
            const double weight = 1.0;
            if (coefficient->row()->type() == 'N')
                MSK_putbarcj(task_, static_cast<MSKint32t>(bar->tag()), 1, &index, &weight);
            else
                MSK_putbaraij(task_, coefficient->row()->index(), static_cast<MSKint32t>(bar->tag()), 1, &index,
                              &weight);
        }
        bar->setNewCoefficientCount(0);
        bar->clearChangedCoefficients();
    }
    if (appended != MSK_RES_OK)
        return appended;
    // The count makes solve ask for the conic optimiser, and lets readSolution separate scalar
    // from semidefinite columns.
    barColumns = static_cast<int>(barDimensions.size());

    if (matrix_->integerProblem() == 1)
        for (int j = 0; j < columnCount; ++j)
            if (columns[j] && isIntegerKind(columns[j]))
                MSK_putvartype(task_, j, MSK_VAR_TYPE_INT);
    return MSK_RES_OK;
}

// Extends the task from the old counts to the present size of the matrix. Both appends come before
// any bound or coefficient is written, because a new column may have entries in new rows and MOSEK
// refuses positions that do not exist yet.
MSKrescodee MosekMatrix::appendNewRowsAndColumns()
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    const int rowsBefore = matrix_->rowsInSolver();
    const int columnsBefore = matrix_->columnsInSolver();
    if (rowsBefore >= rowCount && columnsBefore >= columnCount)
        return MSK_RES_OK;
    // A failed append ends the solve before anything is handed over;
    // what a partial success appended is remembered, never appended again.
    MSKrescodee appended = MSK_appendvars(task_, columnCount - columnsBefore - pendingColumns_);
    if (appended == MSK_RES_OK) {
        // If 3 new columns went in but the rows failed, this stays at 3. Should the next solve
        // find 5 new columns, it appends 5 - 3 = 2 and then records 5.
        pendingColumns_ = columnCount - columnsBefore;
        appended = MSK_appendcons(task_, rowCount - rowsBefore - pendingRows_);
        if (appended == MSK_RES_OK)
            pendingRows_ = rowCount - rowsBefore;
    }
    if (appended != MSK_RES_OK)
        return appended;
    // Both appends succeeded and solve will raise the counts, so nothing is left over to subtract
    // next time.
    pendingColumns_ = pendingRows_ = 0;

    const int newColumns = columnCount - columnsBefore;
    std::vector<MSKint32t> subscripts(newColumns);
    std::vector<MSKboundkeye> keys(newColumns);
    std::vector<double> lower(newColumns), upper(newColumns);
    for (int j = columnsBefore; j < columnCount; ++j) {
        const Bounds b = columns[j] ? columnBounds(columns[j]) : placeholderColumn;
        subscripts[j - columnsBefore] = j;
        keys[j - columnsBefore] = b.key;
        lower[j - columnsBefore] = b.lower;
        upper[j - columnsBefore] = b.upper;
        if (matrix_->integerProblem() == 1 && columns[j] && isIntegerKind(columns[j]))
            MSK_putvartype(task_, j, MSK_VAR_TYPE_INT);
    }
    MSK_putvarboundlist(task_, newColumns, subscripts.data(), keys.data(), lower.data(), upper.data());

    const int newRows = rowCount - rowsBefore;
    // The arrays of the columns are used again. Resizing may keep old numbers, but the loop below
    // overwrites every element.
    subscripts.resize(newRows);
    keys.resize(newRows);
    lower.resize(newRows);
    upper.resize(newRows);
    for (int i = rowsBefore; i < rowCount; ++i) {
        const Bounds b = rows[i] ? rowBounds(rows[i]) : placeholderRow;
        subscripts[i - rowsBefore] = i;
        keys[i - rowsBefore] = b.key;
        lower[i - rowsBefore] = b.lower;
        upper[i - rowsBefore] = b.upper;
    }
    MSK_putconboundlist(task_, newRows, subscripts.data(), keys.data(), lower.data(), upper.data());

    // These lists take the new columns only, with their entries in old and new rows alike. What
    // older columns have in the new rows is sent by updateHandedOverColumns, which solve calls
    // next.
    std::vector<MSKint32t> entryRows, entryColumns, costColumns;
    std::vector<double> entryValues, costValues;
    for (int j = columnsBefore; j < columnCount; ++j) {
        Variable* column = columns[j];
        if (!column || column->coefficientCount() == 0)
            continue;
        double cost = 0.0;
        for (const Coefficient* coefficient : column->coefficients()) {
            if (!writable(coefficient))
                continue;
            if (coefficient->row()->type() == 'N') {
                cost = column->handedOver(*coefficient);
            } else {
                entryRows.push_back(coefficient->row()->index());
                entryColumns.push_back(j);
                entryValues.push_back(column->handedOver(*coefficient));
            }
        }
        // A new column with coefficients gets a cost in any case, 0 if none of them is in the
        // objective row.
        costColumns.push_back(j);
        costValues.push_back(cost);
        column->setNewCoefficientCount(0);
        column->clearChangedCoefficients();
    }
    MSK_putaijlist(task_, static_cast<MSKint32t>(entryRows.size()), entryRows.data(), entryColumns.data(),
                   entryValues.data());
    MSK_putclist(task_, static_cast<MSKint32t>(costColumns.size()), costColumns.data(), costValues.data());
    return MSK_RES_OK;
}

MSKrescodee MosekMatrix::updateHandedOverColumns()
{
    const std::vector<Variable*>& columns = matrix_->variables();
    const int columnCount = static_cast<int>(columns.size());
    // Still the count from before this solve, because solve raises it later. Columns just appended
    // lie beyond it and are left out, having been sent whole.
    const int columnsBefore = matrix_->columnsInSolver();
    std::vector<MSKint32t> entryRows, entryColumns, costColumns;
    std::vector<double> entryValues, costValues;
    // Sorts one coefficient into the cost list or the entry list. Both the new and the changed
    // coefficients pass through it, so they are filtered and converted alike, and MOSEK gets them
    // in at most two calls.
    auto collect = [&](int j, const Variable* column, const Coefficient* coefficient) {
        if (!writable(coefficient))
            return;
        if (coefficient->row()->type() == 'N') {
            costColumns.push_back(j);
            costValues.push_back(column->handedOver(*coefficient));
        } else {
            entryRows.push_back(coefficient->row()->index());
            entryColumns.push_back(j);
            entryValues.push_back(column->handedOver(*coefficient));
        }
    };
    for (int j = 0; j < columnsBefore && j < columnCount; ++j) {
        Variable* column = columns[j];
        if (!column)
            continue;
        // New coefficients stand at the end of the column's list: with 7 coefficients of which 2
        // are new, places 5 and 6 are sent. The test for k >= 0 covers a count of new ones larger
        // than the list.
        const int fresh = column->newCoefficientCount();
        const std::vector<Coefficient*>& coefficients = column->coefficients();
        for (int k = column->coefficientCount() - fresh; k < column->coefficientCount(); ++k)
            if (k >= 0)
                collect(j, column, coefficients[k]);
        for (const Coefficient* coefficient : column->changedCoefficients())
            collect(j, column, coefficient);
        column->setNewCoefficientCount(0);
        column->clearChangedCoefficients();
    }
    if (!entryRows.empty())
        MSK_putaijlist(task_, static_cast<MSKint32t>(entryRows.size()), entryRows.data(), entryColumns.data(),
                       entryValues.data());
    if (!costColumns.empty())
        return MSK_putclist(task_, static_cast<MSKint32t>(costColumns.size()), costColumns.data(),
                            costValues.data());
    return MSK_RES_OK;
}

// Takes rows and columns out of play without renumbering, since coefficients elsewhere address the
// task by position. The code passed in is handed back unless a step here replaces it.
MSKrescodee MosekMatrix::removeAndChangeRhs(MSKrescodee running)
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    if (matrix_->columnsRemoved()) {
        for (int j = 0; j < columnCount; ++j) {
            if (!columns[j] || columns[j]->flags() != Variable::MarkedForRemoval)
                continue;
            // MSK_BK_LO ignores the upper number, so the column may take any value from 0 upwards.
            // Its entries stay in the task; it is the high cost, under minimisation, that works
            // against a positive value.
            MSK_putvarbound(task_, j, MSK_BK_LO, 0.0, 10.0);
            const MSKint32t column = j;
            running = MSK_putclist(task_, 1, &column, &removedColumnCost);
            // Deletes the column and empties its position, so it has to follow the last use of the
            // column. The loop may go on because the vector keeps its length.
            matrix_->eraseVariable(j);
        }
    }
    if (matrix_->rowsRemoved()) {
        for (int i = 0; i < rowCount; ++i) {
            if (!rows[i] || rows[i]->state() != Constraint::MarkedForRemoval)
                continue;
            // With MSK_BK_FR both numbers are ignored: the row stays in the task but restrains
            // nothing.
            running = MSK_putconbound(task_, i, MSK_BK_FR, 0.0, 0.0);
            matrix_->eraseConstraint(i);
        }
    }
    if (matrix_->rhsChanged()) {
        for (int i = 0; i < rowCount; ++i) {
            Constraint* row = rows[i];
            if (!row || row->state() != Constraint::RhsChanged)
                continue;
            const MSKrescodee changed = changeRhs(task_, i, row);
            // For another row type changeRhs writes nothing and answers MSK_RES_OK, which must not
            // cover up an earlier code.
            if (row->type() == 'G' || row->type() == 'L' || row->type() == 'E')
                running = changed;
            row->setState(Constraint::InStep);
        }
        // Only this flag ends here. Those for removed rows and columns stay set until
        // setParametersAndActivity has used them to switch presolve on.
        matrix_->setRhsChanged(false);
    }

    return running;
}

// Fits the task to the current problem right before optimising. Problems share the rows and
// columns of the matrix, so activity is written again at each solve, whichever problem was solved
// before.
void MosekMatrix::setParametersAndActivity(bool madeBarVariables)
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    Problem* problem = matrix_->matrixProblem();
    MSK_putobjsense(task_, MSK_OBJECTIVE_SENSE_MINIMIZE);
    // Integer columns take precedence over semidefinite ones; a programme with neither goes to the
    // interior-point optimiser.
    int optimizer = MSK_OPTIMIZER_INTPNT;
    if (matrix_->integerProblem() == 1)
        optimizer = MSK_OPTIMIZER_MIXED_INT;
    else if (madeBarVariables)
        optimizer = MSK_OPTIMIZER_CONIC;
    MSK_putintparam(task_, MSK_IPAR_OPTIMIZER, optimizer);
    MSK_putintparam(task_, MSK_IPAR_INTPNT_SOLVE_FORM, 1);
    if (matrix_->rowsRemoved() || matrix_->columnsRemoved()) {
        // Removals leave free rows in the task, which presolve can drop before the optimiser works
        // on them. The flags have then served their purpose and are cleared.
        MSK_putintparam(task_, MSK_IPAR_PRESOLVE_USE, 1);
        matrix_->setRowsRemoved(false);
        matrix_->setColumnsRemoved(false);
    }
    // Method 5 asks for a basic solution as well, and readSolution then reads its values from
    // MSK_SOL_BAS. The two tests of the method have to stay in step.
    MSK_putintparam(task_, MSK_IPAR_INTPNT_BASIS, matrix_->method() == 5 ? 1 : 0);
    for (int j = 0; j < columnCount; ++j) {
        Variable* column = columns[j];
        if (!column)
            continue;
        // A column that some problem leaves out is fixed at 0 where it is inactive, and its own
        // bounds are put back where it is active. Columns without the flag keep the bounds from
        // their hand-over.
        if (column->flags() & Variable::InactiveSomewhere) {
            if (column->isActive(problem))
                MSK_putvarbound(task_, j, MSK_BK_RA, column->handedOverBound(column->lowerBound()),
                                column->handedOverBound(column->upperBound()));
            else
                MSK_putvarbound(task_, j, MSK_BK_RA, 0.0, 0.0);
        }
        // Entries with factors are written again before each optimisation, whether or not the
        // column lists them as changed. Those in the objective row are not part of this.
        if (column->flags() & Variable::HasFactoredCoefficients)
            for (const Coefficient* coefficient : column->coefficients())
                if (writable(coefficient) && coefficient->row()->type() != 'N'
                    && dynamic_cast<const FactoredCoefficient*>(coefficient))
                    MSK_putaij(task_, coefficient->row()->index(), j, column->handedOver(*coefficient));
    }
    for (int i = 0; i < rowCount; ++i) {
        Constraint* row = rows[i];
        if (!row || !(row->state() & Constraint::InactiveSomewhere))
            continue;
        // An inactive row becomes a range as wide as infinity allows and so restrains nothing.
        // When the row is active again, changeRhs restores its finite sides from the right-hand
        // side.
        if (row->isActive(problem))
            changeRhs(task_, i, row);
        else
            MSK_putconbound(task_, i, MSK_BK_RA, -infinity, infinity);
    }
    MSK_putintparam(task_, MSK_IPAR_AUTO_SORT_A_BEFORE_OPT, 1);
    // Comes last so that the files show the bounds, coefficients and parameters the optimiser is
    // about to get.
    if (solverLogRequest_ || matrix_->dumpTask() == 1)
        writeTaskFiles();
}

// Decides the status first, then fetches values, duals and reduced costs. From the scalar values
// on, the slice reads are chained through last: the first failure skips the remaining ones and is
// the code returned. The primal objective is reported separately through primalRead, so it can be
// valid although a later read failed.
MSKrescodee MosekMatrix::readSolution(MSKrescodee result, int barColumns, double& primal, bool& primalRead)
{
    const std::vector<Constraint*>& rows = matrix_->constraints();
    const std::vector<Variable*>& columns = matrix_->variables();
    const int rowCount = static_cast<int>(rows.size());
    const int columnCount = static_cast<int>(columns.size());
    Problem* problem = matrix_->matrixProblem();
    // Has to match the optimiser and basis setting chosen in setParametersAndActivity; another
    // solution type would not be defined in the task.
    const MSKsoltypee solution =
        matrix_->integerProblem() == 1 ? MSK_SOL_ITG : (matrix_->method() == 5 ? MSK_SOL_BAS : MSK_SOL_ITR);
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    MSK_getsolsta(task_, solution, &status);
    MSKrescodee last = MSK_getprimalobj(task_, solution, &primal);
    if (last == MSK_RES_OK)
        primalRead = true;
    else
        reportError("Error outputting Mosek data! ", 1724, last);

    double gap = 0.0;
    // An optimum of a continuous programme stands only with a finite dual
    // objective close to the primal one: the adaptive rounds read its
    // multipliers. One without is judged by its gap as any other outcome
    // (a dual objective of -1e30 leaves no usable gap).
    bool optimal = status == MSK_SOL_STA_INTEGER_OPTIMAL;
    if (status == MSK_SOL_STA_OPTIMAL) {
        // With p = 100 the dual objective may differ by up to 1e-5 * 101 = 0.00101. The added 1
        // keeps a usable tolerance when p is close to 0.
        double p = 0.0, d = 0.0, unused = 0.0;
        optimal = MSK_getsolutioninfo(task_, solution, &p, &unused, &unused, &unused, &unused, &unused, &d, &unused,
                                      &unused, &unused, &unused)
                      == MSK_RES_OK
                  && std::fabs(d) < MSK_INFINITY && std::fabs(p - d) <= optimalGap * (1 + std::fabs(p));
    }
    if (optimal) {
        problem->setStatus(Optimal);
    } else if (status == MSK_SOL_STA_PRIM_INFEAS_CER) {
        problem->setStatus(Infeasible);
    } else if (status == MSK_SOL_STA_DUAL_INFEAS_CER) {
        problem->setStatus(Unbounded);
    } else {
        double p = 0.0, d = 0.0, unused = 0.0;
        last = MSK_getsolutioninfo(task_, solution, &p, &unused, &unused, &unused, &unused, &unused, &d, &unused,
                                   &unused, &unused, &unused);
        if (last != MSK_RES_OK)
            reportError("Error getting Mosek solution info! ", 1749, last);
        const double f = problem->scaleFactor();
        // A relative gap: p = 2 and d = 1.99 give 0.005, below the limit of 0.01. A scaled
        // objective under smallestAnswer, or a dual that is infinite or not a number, gets 1e30
        // and so fails the comparisons below. The negated comparison is what catches a NaN, as
        // every comparison with one is false.
        gap = f * p < problem->smallestAnswer() || !(std::fabs(d) < MSK_INFINITY) ? 1e30 : std::fabs((p - d) / p);
        // The order of the tests matters. After a stall a small gap is accepted before the
        // solution status is considered; after a normal end a status other than unknown or optimal
        // means SolverError, however small the gap.
        if (last == 802)
            problem->setStatus(SolutionInfoFailed);
        else if (result == MSK_RES_TRM_STALL && gap < 0.01)
            problem->setStatus(NearOptimal);
        else if (status != MSK_SOL_STA_UNKNOWN && status != MSK_SOL_STA_OPTIMAL)
            problem->setStatus(SolverError);
        else if (gap < 0.01)
            problem->setStatus(NearOptimal);
        else
            problem->setStatus(UnknownStatus);
    }

    // Needs the status set above, because the row it writes contains it.
    if (logging_)
        appendCsvRow(solution, status, gap);

    const int scalarColumns = columnCount - barColumns;
    std::vector<double> read(scalarColumns > 0 ? scalarColumns : 0);
    if (last != MSK_RES_OK) {
        // An information call that answered 802 has its own status, which the report would hide.
        if (last != 802)
            reportError("Error outputting Mosek data! ", 1842, last);
    } else {
        last = MSK_getsolutionslice(task_, solution, MSK_SOL_ITEM_XX, 0, scalarColumns, read.data());
        if (last != MSK_RES_OK)
            reportError("Error outputting Mosek data! ", 1842, last);
    }
    const bool valuesRead = last == MSK_RES_OK;
    // Counts through the scalar values while j counts through the matrix: with scalar,
    // semidefinite, scalar, read[0] belongs to column 0 and read[1] to column 2. An emptied
    // position still uses up a value, since the task keeps a column for it.
    int next = 0;
    for (int j = 0; j < columnCount; ++j) {
        Variable* column = columns[j];
        if (column && column->isSemiDefinite() && barColumns > 0) {
            auto* bar = dynamic_cast<SemiDefiniteVariable*>(column);
            if (!bar || !valuesRead)
                continue;
            // MOSEK delivers the lower triangle stacked by columns, so entryCount has to be d * (d
            // + 1) / 2, which is 6 for order 3. The primal and the dual matrix share this buffer
            // one after the other.
            std::vector<double> packed(bar->entryCount());
            if (MSK_getbarxj(task_, solution, static_cast<MSKint32t>(bar->tag()), packed.data()) == MSK_RES_OK)
                bar->setPrimalMatrix(packed.data(), problem);
            if (MSK_getbarsj(task_, solution, static_cast<MSKint32t>(bar->tag()), packed.data()) == MSK_RES_OK)
                bar->setDualMatrix(packed.data(), problem);
            continue;
        }
        if (valuesRead && column && next < scalarColumns)
            column->setValue(column->valueReadBack(read[next]), problem);
        ++next;
    }

    // An integer solution has no multipliers. For continuous programmes they are taken from the
    // interior-point solution, also when the values above came from the basic one.
    if (matrix_->integerProblem() != 1) {
        const int rowsRead = matrix_->rowsInSolver();
        std::vector<double> lower(rowsRead), upper(rowsRead);
        if (last == MSK_RES_OK)
            last = MSK_getsolutionslice(task_, MSK_SOL_ITR, MSK_SOL_ITEM_SLC, 0, rowsRead, lower.data());
        if (last == MSK_RES_OK)
            last = MSK_getsolutionslice(task_, MSK_SOL_ITR, MSK_SOL_ITEM_SUC, 0, rowsRead, upper.data());
        // MOSEK keeps one non-negative multiplier for each side of a row. Lower 3 and upper 0 give
        // a dual of 3, lower 0 and upper 3 give -3, so the sign tells which side is binding.
        if (last == MSK_RES_OK)
            for (int i = 0; i < rowsRead && i < rowCount; ++i)
                if (rows[i])
                    rows[i]->setDualValue(rows[i]->dualReadBack(lower[i] - upper[i]), problem);
        // The two arrays now serve the column bounds, whose multipliers are subtracted in the same
        // way to give the reduced costs.
        lower.assign(scalarColumns, 0.0);
        upper.assign(scalarColumns, 0.0);
        if (last == MSK_RES_OK)
            last = MSK_getsolutionslice(task_, MSK_SOL_ITR, MSK_SOL_ITEM_SLX, 0, scalarColumns, lower.data());
        if (last == MSK_RES_OK)
            last = MSK_getsolutionslice(task_, MSK_SOL_ITR, MSK_SOL_ITEM_SUX, 0, scalarColumns, upper.data());
        if (last == MSK_RES_OK)
            for (int j = 0; j < scalarColumns && j < columnCount; ++j)
                if (columns[j])
                    columns[j]->setReducedCost(columns[j]->reducedCostReadBack(lower[j] - upper[j]), problem);
    }
    if (last != MSK_RES_OK && last != 802)
        reportError("Error outputting Mosek data! ", 1929, last);
    MSK_linkfunctoenvstream(environment_, MSK_STREAM_LOG, nullptr, ignoreText);
    return last;
}

// Gives the text for the status column of the CSV file; a value outside the list gets the closing
// text instead of an error.
const char* MosekMatrix::solutionStatusName(int status)
{
    switch (status) {
    case MSK_SOL_STA_UNKNOWN:
        return "MSK_SOL_STA_UNKNOWN";
    case MSK_SOL_STA_OPTIMAL:
        return "MSK_SOL_STA_OPTIMAL";
    case MSK_SOL_STA_PRIM_FEAS:
        return "MSK_SOL_STA_PRIM_FEAS";
    case MSK_SOL_STA_DUAL_FEAS:
        return "MSK_SOL_STA_DUAL_FEAS";
    case MSK_SOL_STA_PRIM_AND_DUAL_FEAS:
        return "MSK_SOL_STA_PRIM_AND_DUAL_FEAS";
    case MSK_SOL_STA_PRIM_INFEAS_CER:
        return "MSK_SOL_STA_PRIM_INFEAS_CER";
    case MSK_SOL_STA_DUAL_INFEAS_CER:
        return "MSK_SOL_STA_DUAL_INFEAS_CER";
    case MSK_SOL_STA_INTEGER_OPTIMAL:
        return "MSK_SOL_STA_INTEGER_OPTIMAL";
    default:
        return "Not Mosek error!";
    }
}

// True only for the number 1: "1", "+1", "01" and "1abc" count as a request, while "-1", "10", an
// empty text and an unset variable do not.
bool MosekMatrix::loggingRequested()
{
    // Read as a decimal integer: leading blanks, a sign, the digits up to
    // the first other character.
    const char* text = std::getenv("QM_SOLVER_LOG");
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long value = 0;
    // Stops once the value reaches 10, as it can no longer be 1; a long row of digits therefore
    // cannot overflow.
    for (; std::isdigit(static_cast<unsigned char>(*text)) && value < 10; ++text)
        value = value * 10 + (*text - '0');
    return !negative && value == 1;
}

// Called when a programme is loaded whole, so the files start afresh then and the incremental
// solves that follow add to them.
void MosekMatrix::startLogging()
{
    logging_ = false;
    // Beside the project file, named after it; without one, in the working folder.
    const QString project = clf::Application::exists() ? clf::Application::instance()->currentFileName() : QString();
    const QString prefix = project.isEmpty() ? QString() : project + QLatin1Char('.');
    // Set even when no log is wanted, because the dump flag of the matrix can ask for task files
    // alone. For the project work/beam.dat the folder is work/ and the CSV file
    // work/beam.dat.MOSEK.csv.
    taskFileFolder_ =
        project.isEmpty() ? std::string() : QFile::encodeName(QFileInfo(project).path() + QLatin1Char('/')).toStdString();
    if (!loggingRequested() && !solverLogRequest_)
        return;

    const QString csv = prefix + QStringLiteral("MOSEK.csv");
    csvPath_ = csv.toStdString();
    logging_ = true;
    logCount_ = 0;
    // Truncates the file and writes its head. The file is closed again on return, and appendCsvRow
    // reopens it for each row, so finished rows are on disk even if a later solve breaks off.
    QFile file(csv);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write((QStringLiteral("Header data\n\n") + csv
                    + QStringLiteral("\nIteration, MPL_status, intsolsta, primalobj, dualobj, ratio, ratio2, "
                                     "scaleFactor, primalobjScaled, dualobjScaled, pviolcon, pviolvar, dviolcon, "
                                     "dviolvar\n"))
                       .toUtf8());
    else
        reportUnwritable(csvPath_);

    // A log asked for through solverLogRequest_ has a fixed name in the working folder; one asked
    // for by the environment variable alone stands beside the project. The final 0 in the call
    // overwrites an older file.
    const QString text = solverLogRequest_ ? QStringLiteral("MOSEK.txt") : prefix + QStringLiteral("MOSEK.txt");
    if (MSK_linkfiletotaskstream(task_, MSK_STREAM_LOG, QFile::encodeName(text).constData(), 0) != MSK_RES_OK)
        reportUnwritable(text.toStdString());
}

// Adds one line per solution read, numbered from 1 since the last startLogging. The objectives and
// violations are fetched again here, as readSolution keeps only the gap. Without a current problem
// the line is still written, with a factor of 1 and a limit of 1e-6.
void MosekMatrix::appendCsvRow(MSKsoltypee solution, MSKsolstae status, double gap)
{
    ++logCount_;
    double p = 0.0, d = 0.0, primalRows = 0.0, primalColumns = 0.0, dualRows = 0.0, dualColumns = 0.0;
    double unused = 0.0;
    const MSKrescodee result = MSK_getsolutioninfo(task_, solution, &p, &primalRows, &primalColumns, &unused,
                                                   &unused, &unused, &d, &dualRows, &dualColumns, &unused, &unused);
    if (result != MSK_RES_OK)
        reportError("Error getting Mosek solution info! ", 1805, result);
    const Problem* problem = matrix_->matrixProblem();
    const int mplStatus = problem ? problem->status() : NotSolved;
    const double f = problem ? problem->scaleFactor() : 1.0;
    // A firm verdict makes the gap irrelevant, so 0 is written for it.
    const double ratio = mplStatus == Optimal || mplStatus == Unbounded || mplStatus == Infeasible ? 0.0 : gap;
    // Unlike the gap of readSolution this keeps its sign: p = 2 and d = 2.02 give -0.01, which
    // shows a dual objective above the primal one.
    const double ratio2 = f * p < (problem ? problem->smallestAnswer() : 1e-6) ? 1e30 : (p - d) / p;
    auto g = [](double value, int digits) { return QString::number(value, 'g', digits); };
    const QStringList row = {QString::number(logCount_), QString::number(mplStatus),
                             QLatin1String(solutionStatusName(status)), g(p, 12), g(d, 12), g(ratio, 6),
                             g(ratio2, 6), g(f, 12), g(f * p, 12), g(f * d, 12), g(primalRows, 6),
                             g(primalColumns, 6), g(dualRows, 6), g(dualColumns, 6)};
    QFile file(QString::fromStdString(csvPath_));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((row.join(QStringLiteral(", ")) + QLatin1Char('\n')).toUtf8());
    else
        reportUnwritable(csvPath_);
}

// Writes the same task under several fixed names, replacing the files of the solve before. MOSEK
// chooses the format from the ending of the name.
void MosekMatrix::writeTaskFiles()
{
    MSK_putintparam(task_, MSK_IPAR_WRITE_PRECISION, 15);
    MSK_putintparam(task_, MSK_IPAR_WRITE_GENERIC_NAMES, 1);
    // The binary task format has no public description: the layer refuses
    // it, and free MPS, which every LP solver reads, stands in its place.
    for (const char* name : {"LP_mosek.jtask", "LP_mosek.task", "LP_mosek.cbf", "LP_mosek.mps"}) {
        const std::string path = taskFileFolder_ + name;
        const MSKrescodee written = MSK_writedata(task_, path.c_str());
        // An unsupported format is expected and passes silently. Any other failure is reported,
        // and the loop goes on to the next format.
        if (written != MSK_RES_OK && written != MSK_RES_ERR_UNSUPPORTED)
            reportUnwritable(QFile::decodeName(path.c_str()).toStdString());
    }
}

void MosekMatrix::reportUnwritable(const std::string& path)
{
    // The insertion fails for a path already in the set, so a file that cannot be written at each
    // of many solves is reported once.
    if (!unwritable_.insert(path).second)
        return;
    const QString line = QCoreApplication::translate("mpl::MosekMatrix", "Cannot write %1; the solve goes on without it.")
                             .arg(QString::fromStdString(path));
    if (clf::Application::exists())
        clf::Application::instance()->output(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace mpl
