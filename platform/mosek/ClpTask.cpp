#include "platform/mosek/ClpTask.h"

#include "platform/mosek/ClpBarrier.h"
#include "platform/mosek/FreeColumnSubstitution.h"
#include "platform/mosek/ParallelCholesky.h"
#include "platform/mosek/PointStatus.h"
#include "platform/mosek/StopHandler.h"
#include "platform/mosek/TaskFileWriter.h"

#include <ClpPresolve.hpp>
#include <ClpSimplex.hpp>
#include <ClpSolve.hpp>
#include <CoinMessageHandler.hpp>
#include <CoinFactorization.hpp>
#include <CoinFinite.hpp>
#include <CoinPackedMatrix.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <future>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <string>

namespace mosek {

namespace {

ClpTask::InteriorPointMethod defaultMethod = ClpTask::InteriorPointMethod::Simplex;
// MUMPS for large factors only: it made the Fixed-edge case and the circle
// at target 4000 faster, but its interior points led the sample at target
// 4000 to 9-12 adaptive rounds where Clp's own needs 4. See the README's
// performance notes.
ClpTask::Factorisation factorisation = ClpTask::Factorisation::Large;
ClpTask::SolvePlan plan;

const double clpInfinity = COIN_DBL_MAX;

bool isInfinite(double value) { return std::fabs(value) >= MSK_INFINITY; }

// Tolerance under which an iterate counts as primal feasible.
const double feasibilityTolerance = 1e-6;
// Relative distance of the primal and dual objectives of an accepted optimum
// (an interior point or a vertex). Clp's barrier stops on a gap of its own measure: the Fixed-edge
// sample's rounds 8 and 9 at 4477 nodes ended at 1.02e-6 and 1.4e-6, feasible
// both ways, and each such rejection costs a whole barrier again (388 s of
// CPU for that run at 1e-6, 304 s at 2e-6, the circle at 4357 nodes 286 and
// 240 s; every case kept its rounds). The answer moves by no more than this
// share.
const double gapTolerance = 2e-6;
// Whether a violation exceeds the feasibility tolerance, relative to the
// size of the bound, cost or sum it is measured against.
bool beyondTolerance(double violation, double size) { return violation > feasibilityTolerance * (1 + size); }
// Share of a row's largest term a point may miss the row by beyond the
// feasibility tolerance at its bound: the rounding a barrier's point carries
// in the sum of its terms. In a programme of a strip bent into legs at 8000
// nodes the row that sums the objective (102,107 terms, the largest 3.1e7,
// held at 0) was met to 6.5e-5 by the optimum, 2e-12 of its largest term,
// and every try was refused; a row missed by 1e-10 of terms of 1e6 stays
// refused.
const double termRounding = 1e-11;
// A point the tries rejected may stand in for a crossover that goes on too
// long only where it misses no bound by more than this many times the
// feasibility tolerance.
const double fallbackViolation = 10.0;
// The least time a crossover is given where a rejected point could stand in.
const auto crossoverAllowance = std::chrono::seconds(30);
// Distance to a bound under which a value is taken as on the bound.
const double boundSnap = 1e-9;
// Clp's barrier options (ClpSolve special option 4): more aggressive gamma and
// delta (both 1e-5), and a larger dual regularisation (delta 1e-3).
const int aggressiveCentring = 32;
const int dualRegularisation = 192;
// The relative gap between the primal and dual objectives at which a
// barrier that MUMPS serves ends (Clp's own target is 1e-12, and its dual
// tolerance, 1e-8, ends it at that absolute gap). Replayed late rounds at
// target 4000 (full presolve, eight threads): the Fixed-edge case's rounds
// 6-14 took 341 barrier iterations in place of 379, the circle's rounds 7-16
// 261 in place of 311, each objective within 1e-8 of Clp's own end. Whole
// runs draw their number of rounds anew (the order of operations changes),
// so they gain or lose by more than that. Stopped sooner, the duals are less
// central and the adaptive rounds find more lines (the sample at target 4000
// took 6-7 rounds in place of 4 at an absolute gap of 2.5e-5 to 1e-4).
// But a barrier can end there short of dual feasibility: the circle's late
// rounds at target 4000 on another machine ended with dual infeasibilities
// of 0.5-12 after postsolve, and every retry ended the same way (three to
// five barriers and a simplex a round, 24-77 s); Clp's own target solved
// each at the first try (5-6 s). So once a barrier that ended at this gap
// fails the task's check, the task's barriers go on to Clp's own target.
const double largeBarrierGap = 1e-8;
double barrierGap = largeBarrierGap;
// The barrier's iterations where Clp's own limit is higher (1000 above 10,000
// rows and columns): ten times the most of an accepted round's barrier (81).
const int barrierIterationLimit = 800;
// How often the calling thread asks the stop check while a solve runs on its own thread.
const auto stopPollInterval = std::chrono::milliseconds(20);
// What is left of a row, scaled to a largest coefficient of 1, after the rows
// before it are taken out, under which it counts as dependent on them. The
// circle's boundary rows are left with 1e-16-1e-13 (rounding of sines and
// cosines); at 1e-13 a few of them stayed in and the barrier still stalled.
const double dependencyTolerance = 1e-11;

// Share of a row's largest coefficient (its power of two) under which an
// entry is rounding: Clp's presolve drops an element under 1e-12 of a row
// scaled to a largest coefficient of 1, and a point solved without one was
// then refused on it. A slab with a corner moved by a millimetre had a line's
// work of 2.7e-12 (rounding, 0 for the exact corners) against the work row's
// 33; times the row's multiplier of 1.2e6 it left that line's free rotation
// a reduced cost of 3.3e-6, every try was refused on it, and the round
// crossed over for 9 s where the point found first was the optimum.
const double negligibleEntry = 1e-12;

// Puts a solve of the programme without its dependent rows back into the
// programme as presolved: a dropped row has no multiplier, and its activity
// is computed from the columns.
void restoreDroppedRows(const ClpSimplex& reduced, ClpSimplex& whole, const std::vector<int>& dropped)
{
    const int rows = whole.numberRows();
    const int columns = whole.numberColumns();
    if (!whole.statusExists())
        whole.createStatus();
    std::copy(reduced.primalColumnSolution(), reduced.primalColumnSolution() + columns, whole.primalColumnSolution());
    std::copy(reduced.dualColumnSolution(), reduced.dualColumnSolution() + columns, whole.dualColumnSolution());
    for (int j = 0; j < columns; ++j)
        whole.setColumnStatus(j, reduced.getColumnStatus(j));
    double* activity = whole.primalRowSolution();
    std::fill(activity, activity + rows, 0.0);
    whole.times(1.0, whole.primalColumnSolution(), activity);
    auto next = dropped.begin();
    for (int i = 0, k = 0; i < rows; ++i) {
        if (next != dropped.end() && *next == i) {
            ++next;
            whole.dualRowSolution()[i] = 0.0;
            whole.setRowStatus(i, ClpSimplex::basic);
        } else {
            whole.dualRowSolution()[i] = reduced.dualRowSolution()[k];
            whole.setRowStatus(i, reduced.getRowStatus(k));
            ++k;
        }
    }
    whole.setObjectiveValue(reduced.objectiveValue());
}

// A model lent to Clp's barrier for a solve, handed back when the loan ends,
// also on an exception (memory that runs out in a late round): the barrier
// frees every array it still holds when it goes, the borrowed model's too,
// and the model would free them again (a heap freed twice, the process
// ended by the C library).
class ModelLoan {
public:
    ModelLoan(ClpInterior& borrower, ClpSimplex& model) : borrower_(borrower), model_(model)
    {
        try {
            borrower_.borrowModel(model_);
        } catch (...) {
            borrower_.returnModel(model_);
            throw;
        }
    }
    ~ModelLoan()
    {
        if (!returned_)
            borrower_.returnModel(model_);
    }
    ModelLoan(const ModelLoan&) = delete;
    ModelLoan& operator=(const ModelLoan&) = delete;

    void giveBack()
    {
        returned_ = true;
        borrower_.returnModel(model_);
    }

private:
    ClpInterior& borrower_;
    ClpSimplex& model_;
    bool returned_ = false;
};

// Clp's own steps are not safe against an exception: one that runs out of
// memory part way can leave an object holding arrays it already freed (a
// presolve's postsolve, which takes the model's solution arrays; a copy of
// the messages as a barrier borrows its model), and destroying it frees them
// a second time, which ends the process. So a Clp object that an exception
// passes is given up, not destroyed: the solve ends as out of memory with
// what it held lost, never on a signal.
template <typename Object>
class GivenUpOnException {
public:
    explicit GivenUpOnException(std::unique_ptr<Object>& owner)
        : owner_(owner), exceptions_(std::uncaught_exceptions())
    {
    }
    ~GivenUpOnException()
    {
        if (std::uncaught_exceptions() > exceptions_)
            static_cast<void>(owner_.release());
    }
    GivenUpOnException(const GivenUpOnException&) = delete;
    GivenUpOnException& operator=(const GivenUpOnException&) = delete;

private:
    std::unique_ptr<Object>& owner_;
    int exceptions_;
};

// Whether every value and multiplier of the model's point is finite.
bool finitePoint(const ClpSimplex& model)
{
    const auto finite = [](const double* values, int count) {
        return values && std::all_of(values, values + count, [](double v) { return std::isfinite(v); });
    };
    const int rows = model.numberRows();
    const int columns = model.numberColumns();
    return finite(model.getColSolution(), columns) && finite(model.getReducedCost(), columns)
           && finite(model.getRowPrice(), rows) && finite(model.getRowActivity(), rows);
}

} // namespace

void ClpTask::setInteriorPointMethod(InteriorPointMethod method) { defaultMethod = method; }

ClpTask::InteriorPointMethod ClpTask::interiorPointMethod() { return defaultMethod; }

void ClpTask::setSolvePlan(const SolvePlan& newPlan) { plan = newPlan; }

void ClpTask::setFactorisation(Factorisation chosen) { factorisation = chosen; }

ClpTask::Factorisation ClpTask::factorisationInUse() { return factorisation; }

void ClpTask::setLargeBarrierGap(double relativeGap) { barrierGap = relativeGap; }

double ClpTask::largeBarrierGapDefault() { return largeBarrierGap; }

ClpTask::SolvePlan ClpTask::solvePlan() { return plan; }

ClpTask::ClpTask()
    : quietHandler_(std::make_unique<CoinMessageHandler>())
    , method_(defaultMethod)
{
    quietHandler_->setLogLevel(0);
}

ClpTask::~ClpTask()
{
    settleAbandonedSolve();
    if (log_)
        std::fclose(log_);
}

MSKrescodee ClpTask::putIntParameter(MSKiparame parameter, MSKint32t value)
{
    intParameters_[parameter] = value;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::intParameter(MSKiparame parameter, MSKint32t* value) const
{
    if (!value)
        return MSK_RES_ERR_ARGUMENT;
    auto found = intParameters_.find(parameter);
    *value = found == intParameters_.end() ? 0 : found->second;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::linkLogFile(const char* path, bool append)
{
    settleAbandonedSolve();
    if (model_)
        model_->passInMessageHandler(quietHandler_.get());
    logHandler_.reset();
    if (log_) {
        std::fclose(log_);
        log_ = nullptr;
    }
    if (!path)
        return MSK_RES_ERR_ARGUMENT;
    log_ = std::fopen(path, append ? "a" : "w");
    if (!log_)
        return MSK_RES_ERR_FILE;
    logHandler_ = std::make_unique<CoinMessageHandler>(log_);
    logHandler_->setLogLevel(1);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::echo(const char* format, va_list arguments)
{
    if (!format)
        return MSK_RES_ERR_ARGUMENT;
    if (log_) {
        std::vfprintf(log_, format, arguments);
        std::fflush(log_);
    }
    return MSK_RES_OK;
}

MSKrescodee ClpTask::boundsFromKey(MSKboundkeye key, double lower, double upper, double& low, double& up)
{
    if (std::isnan(lower) || std::isnan(upper))
        return MSK_RES_ERR_NOT_FINITE;
    const double l = isInfinite(lower) ? (lower < 0 ? -clpInfinity : clpInfinity) : lower;
    const double u = isInfinite(upper) ? (upper < 0 ? -clpInfinity : clpInfinity) : upper;
    switch (key) {
    case MSK_BK_LO:
        low = l;
        up = clpInfinity;
        break;
    case MSK_BK_UP:
        low = -clpInfinity;
        up = u;
        break;
    case MSK_BK_FX:
        if (isInfinite(lower))
            return MSK_RES_ERR_ARGUMENT;
        low = l;
        up = l;
        break;
    case MSK_BK_FR:
        low = -clpInfinity;
        up = clpInfinity;
        break;
    case MSK_BK_RA:
        low = l;
        up = u;
        break;
    default:
        return MSK_RES_ERR_BOUND_KEY;
    }
    // A lower bound at +infinity or an upper bound at -infinity bounds nothing sensible.
    if (low == clpInfinity || up == -clpInfinity)
        return MSK_RES_ERR_ARGUMENT;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::resize(MSKint32t maxRows, MSKint32t maxColumns, MSKint64t maxNonZeros)
{
    // Capacities only: the programme keeps its size.
    if (maxRows < 0 || maxColumns < 0 || maxNonZeros < 0)
        return MSK_RES_ERR_ARGUMENT;
    const size_t rows = std::max<size_t>(maxRows, rowLower_.size());
    const size_t columns = std::max<size_t>(maxColumns, columnLower_.size());
    rowLower_.reserve(rows);
    rowUpper_.reserve(rows);
    columnLower_.reserve(columns);
    columnUpper_.reserve(columns);
    cost_.reserve(columns);
    columns_.reserve(columns);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::inputData(MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows, MSKint32t columns,
                               const MSKrealt* cost, MSKrealt fixedTerm, const MSKint32t* columnBegin,
                               const MSKint32t* columnEnd, const MSKint32t* rowIndex, const MSKrealt* value,
                               const MSKboundkeye* rowKeys, const MSKrealt* rowLower, const MSKrealt* rowUpper,
                               const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                               const MSKrealt* columnUpper)
{
    if (rows < 0 || columns < 0 || !std::isfinite(fixedTerm))
        return MSK_RES_ERR_ARGUMENT;
    if ((rows > 0 && (!rowKeys || !rowLower || !rowUpper))
        || (columns > 0 && (!cost || !columnBegin || !columnEnd || !columnKeys || !columnLower || !columnUpper)))
        return MSK_RES_ERR_ARGUMENT;

    // Everything is checked before the task changes, so a refused hand-over leaves it as it was.
    std::vector<double> newRowLower(rows), newRowUpper(rows);
    for (int i = 0; i < rows; ++i) {
        const MSKrescodee result = boundsFromKey(rowKeys[i], rowLower[i], rowUpper[i], newRowLower[i], newRowUpper[i]);
        if (result != MSK_RES_OK)
            return result;
    }
    std::vector<double> newColumnLower(columns), newColumnUpper(columns), newCost(columns);
    std::vector<std::vector<Entry>> newColumns(columns);
    for (int j = 0; j < columns; ++j) {
        const MSKrescodee result =
            boundsFromKey(columnKeys[j], columnLower[j], columnUpper[j], newColumnLower[j], newColumnUpper[j]);
        if (result != MSK_RES_OK)
            return result;
        if (!std::isfinite(cost[j]))
            return MSK_RES_ERR_NOT_FINITE;
        newCost[j] = cost[j];
        if (columnEnd[j] < columnBegin[j] || columnBegin[j] < 0)
            return MSK_RES_ERR_ARGUMENT;
        if (columnEnd[j] > columnBegin[j] && (!rowIndex || !value))
            return MSK_RES_ERR_ARGUMENT;
        std::vector<Entry>& entries = newColumns[j];
        for (MSKint32t k = columnBegin[j]; k < columnEnd[j]; ++k) {
            if (rowIndex[k] < 0 || rowIndex[k] >= rows)
                return MSK_RES_ERR_INDEX;
            if (!std::isfinite(value[k]))
                return MSK_RES_ERR_NOT_FINITE;
            auto same = std::find_if(entries.begin(), entries.end(),
                                     [&](const Entry& entry) { return entry.row == rowIndex[k]; });
            if (same != entries.end())
                same->value = value[k];
            else if (value[k] != 0.0)
                entries.push_back({rowIndex[k], value[k]});
        }
    }

    rowLower_.swap(newRowLower);
    rowUpper_.swap(newRowUpper);
    columnLower_.swap(newColumnLower);
    columnUpper_.swap(newColumnUpper);
    cost_.swap(newCost);
    columns_.swap(newColumns);
    fixedTerm_ = fixedTerm;
    resize(maxRows, maxColumns, 0);
    // A new programme starts from a fresh model and basis.
    settleAbandonedSolve();
    model_.reset();
    hasBasis_ = false;
    modelRows_ = modelColumns_ = 0;
    solution_ = Solution();
    // Its rows are not the last programme's.
    orderingHistory_ = OrderingHistory();
    return MSK_RES_OK;
}

MSKrescodee ClpTask::appendColumns(MSKint32t count)
{
    if (count < 0)
        return MSK_RES_ERR_ARGUMENT;
    const size_t size = columnLower_.size() + count;
    columnLower_.resize(size, 0.0);
    columnUpper_.resize(size, 0.0);
    cost_.resize(size, 0.0);
    columns_.resize(size);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::appendRows(MSKint32t count)
{
    if (count < 0)
        return MSK_RES_ERR_ARGUMENT;
    const size_t size = rowLower_.size() + count;
    rowLower_.resize(size, -clpInfinity);
    rowUpper_.resize(size, clpInfinity);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::appendBarColumns(MSKint32t count, const MSKint32t*)
{
    if (count < 0)
        return MSK_RES_ERR_ARGUMENT;
    return count == 0 ? MSK_RES_OK : MSK_RES_ERR_UNSUPPORTED;
}

MSKrescodee ClpTask::appendSymmetricMatrix(MSKint32t, MSKint64t, MSKint64t*) { return MSK_RES_ERR_UNSUPPORTED; }

MSKrescodee ClpTask::putBarEntry(MSKint32t, MSKint32t, MSKint64t) { return MSK_RES_ERR_UNSUPPORTED; }

MSKrescodee ClpTask::putColumnType(MSKint32t column, MSKvariabletypee type)
{
    if (!validColumn(column))
        return MSK_RES_ERR_INDEX;
    return type == MSK_VAR_TYPE_CONT ? MSK_RES_OK : MSK_RES_ERR_UNSUPPORTED;
}

MSKrescodee ClpTask::putColumnBound(MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper)
{
    if (!validColumn(column))
        return MSK_RES_ERR_INDEX;
    double low = 0.0, up = 0.0;
    const MSKrescodee result = boundsFromKey(key, lower, upper, low, up);
    if (result != MSK_RES_OK)
        return result;
    columnLower_[column] = low;
    columnUpper_[column] = up;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::putRowBound(MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper)
{
    if (!validRow(row))
        return MSK_RES_ERR_INDEX;
    double low = 0.0, up = 0.0;
    const MSKrescodee result = boundsFromKey(key, lower, upper, low, up);
    if (result != MSK_RES_OK)
        return result;
    rowLower_[row] = low;
    rowUpper_[row] = up;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::changeRowBound(MSKint32t row, bool lower, bool finite, MSKrealt value)
{
    if (!validRow(row))
        return MSK_RES_ERR_INDEX;
    if (finite && !std::isfinite(value))
        return MSK_RES_ERR_NOT_FINITE;
    double bound = lower ? -clpInfinity : clpInfinity;
    if (finite && !isInfinite(value))
        bound = value;
    else if (finite)
        bound = value < 0 ? -clpInfinity : clpInfinity;
    (lower ? rowLower_ : rowUpper_)[row] = bound;
    return MSK_RES_OK;
}

void ClpTask::setEntry(int row, int column, double value)
{
    std::vector<Entry>& entries = columns_[column];
    auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) { return entry.row == row; });
    if (same == entries.end()) {
        if (value != 0.0)
            entries.push_back({row, value});
    } else if (value != 0.0) {
        same->value = value;
    } else {
        entries.erase(same);
    }
}

MSKrescodee ClpTask::putEntry(MSKint32t row, MSKint32t column, MSKrealt value)
{
    if (!validRow(row) || !validColumn(column))
        return MSK_RES_ERR_INDEX;
    if (!std::isfinite(value))
        return MSK_RES_ERR_NOT_FINITE;
    setEntry(row, column, value);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::putCost(MSKint32t column, MSKrealt value)
{
    if (!validColumn(column))
        return MSK_RES_ERR_INDEX;
    if (!std::isfinite(value))
        return MSK_RES_ERR_NOT_FINITE;
    cost_[column] = value;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::putObjectiveSense(MSKobjsensee sense)
{
    return sense == MSK_OBJECTIVE_SENSE_MINIMIZE ? MSK_RES_OK : MSK_RES_ERR_UNSUPPORTED;
}

MSKrescodee ClpTask::writeData(const char* path)
{
    if (!path)
        return MSK_RES_ERR_ARGUMENT;
    TaskFileWriter::Programme programme;
    programme.rowLower = rowLower_;
    programme.rowUpper = rowUpper_;
    programme.columnLower = columnLower_;
    programme.columnUpper = columnUpper_;
    programme.cost = cost_;
    programme.fixedTerm = fixedTerm_;
    programme.columns.resize(columns_.size());
    for (std::size_t j = 0; j < columns_.size(); ++j)
        for (const Entry& entry : columns_[j])
            programme.columns[j].push_back({entry.row, entry.value});
    MSKint32t precision = 0;
    intParameter(MSK_IPAR_WRITE_PRECISION, &precision);
    try {
        return TaskFileWriter(programme, precision).write(path);
    } catch (...) {
        return MSK_RES_ERR_FILE;
    }
}

MSKrescodee ClpTask::putStopCheck(std::function<bool()> check)
{
    stopCheck_ = std::move(check);
    return MSK_RES_OK;
}

CoinPackedMatrix ClpTask::packedMatrix(const std::vector<double>* rowScale) const
{
    const int rows = rowCount();
    const int columns = columnCount();
    std::vector<CoinBigIndex> starts(columns + 1, 0);
    for (int j = 0; j < columns; ++j)
        starts[j + 1] = starts[j] + static_cast<CoinBigIndex>(columns_[j].size());
    std::vector<int> indices(starts[columns]);
    std::vector<double> elements(starts[columns]);
    // Packed without the negligible entries: each column starts where the
    // last one ended.
    for (int j = 0; j < columns; ++j) {
        CoinBigIndex k = starts[j];
        for (const Entry& entry : columns_[j]) {
            if (negligible(entry))
                continue;
            indices[k] = entry.row;
            elements[k] = rowScale ? entry.value * (*rowScale)[entry.row] : entry.value;
            ++k;
        }
        starts[j + 1] = k;
    }
    std::vector<int> lengths(columns);
    for (int j = 0; j < columns; ++j)
        lengths[j] = static_cast<int>(starts[j + 1] - starts[j]);
    return CoinPackedMatrix(true, rows, columns, starts[columns], elements.data(), indices.data(), starts.data(),
                            lengths.data());
}

void ClpTask::loadModel(bool scaleRows)
{
    const int rows = rowCount();
    const int columns = columnCount();
    // For the barrier each row is divided by its largest coefficient (a power
    // of two, so that nothing is rounded): Clp scales only for the simplex.
    // The external-work row of a slab runs from 1e-8 to 40 with a right-hand
    // side of 100; unscaled, the barrier lost that row's feasibility and
    // stalled (at 2385 nodes in round 9 of the sample, and after it; scaled,
    // the sample at 2385 nodes takes 4 rounds and 4 s of LP). The simplex
    // keeps the rows as given (scaled twice it ended a badly scaled small
    // programme unverified).
    rowScale_.assign(rows, 1.0);
    rowMagnitude_.assign(rows, 0.0);
    {
        std::vector<double> largest(rows, 0.0);
        for (const std::vector<Entry>& entries : columns_)
            for (const Entry& entry : entries)
                largest[entry.row] = std::max(largest[entry.row], std::fabs(entry.value));
        for (int i = 0; i < rows; ++i)
            if (largest[i] > 0.0 && std::isfinite(largest[i])) {
                rowMagnitude_[i] = std::ldexp(1.0, std::ilogb(largest[i]));
                if (scaleRows)
                    rowScale_[i] = 1.0 / rowMagnitude_[i];
            }
    }
    const CoinPackedMatrix matrix = packedMatrix(&rowScale_);
    std::vector<double> rowLower(rowLower_), rowUpper(rowUpper_);
    for (int i = 0; i < rows; ++i) {
        if (rowLower[i] > -clpInfinity)
            rowLower[i] *= rowScale_[i];
        if (rowUpper[i] < clpInfinity)
            rowUpper[i] *= rowScale_[i];
    }

    // Carry the basis over: old columns and rows keep their status, new rows enter
    // basic (their slacks) and new columns non-basic at a finite bound.
    std::vector<unsigned char> status;
    if (model_ && hasBasis_) {
        const unsigned char* old = model_->statusArray();
        status.resize(columns + rows);
        for (int j = 0; j < columns; ++j) {
            if (j < modelColumns_)
                status[j] = old[j];
            else if (columnLower_[j] > -clpInfinity)
                status[j] = ClpSimplex::atLowerBound;
            else if (columnUpper_[j] < clpInfinity)
                status[j] = ClpSimplex::atUpperBound;
            else
                status[j] = ClpSimplex::isFree;
        }
        for (int i = 0; i < rows; ++i)
            status[columns + i] = i < modelRows_ ? old[modelColumns_ + i] : static_cast<unsigned char>(ClpSimplex::basic);
    }

    if (!model_) {
        model_ = std::make_unique<ClpSimplex>();
        // As tight as the Clp back-end's, so that both back-ends agree closely.
        model_->setPrimalTolerance(1e-8);
        model_->setDualTolerance(1e-8);
    }
    model_->passInMessageHandler(logHandler_ ? logHandler_.get() : quietHandler_.get());
    model_->loadProblem(matrix, columnLower_.data(), columnUpper_.data(), cost_.data(), rowLower.data(),
                        rowUpper.data());
    model_->setObjectiveOffset(-fixedTerm_);
    if (!status.empty())
        model_->copyinStatus(status.data());
    modelRows_ = rows;
    modelColumns_ = columns;
}

bool ClpTask::negligible(const Entry& entry) const
{
    return entry.row < static_cast<int>(rowMagnitude_.size()) &&
           std::fabs(entry.value) < negligibleEntry * rowMagnitude_[static_cast<std::size_t>(entry.row)];
}

bool ClpTask::presolveAllowed() const
{
    // Presolve is on unless the caller turned it off (0); unset means on.
    auto found = intParameters_.find(MSK_IPAR_PRESOLVE_USE);
    return plan.presolve && (found == intParameters_.end() || found->second != 0);
}

bool ClpTask::solveCold(bool presolve, ColdMethod method, int barrierOptions, bool clpCleanUp,
                        bool dropDependentRows, bool fullPresolve)
{
    ClpSolve options;
    options.setPresolveType(presolve ? ClpSolve::presolveOn : ClpSolve::presolveOff);
    options.setSolveType(method == ColdMethod::Barrier    ? ClpSolve::useBarrier
                         : method == ColdMethod::Interior ? ClpSolve::useBarrierNoCross
                                                          : ClpSolve::useDual);
    if (barrierOptions != 0)
        options.setSpecialOption(4, barrierOptions);
    // Where its barrier fails, Clp goes on by the simplex from the point
    // reached, which took 16-90 s at 1280 nodes and ends at a vertex: such a
    // run is ended after a few hundred iterations, and the point it left is
    // offered to the task's own check (Clp's status 0) before the next way.
    simplexStopped_ = false;
    simplexVerdict_ = false;
    failedPointKept_ = false;
    const bool interior = method == ColdMethod::Interior;
    // The way to solve is captured by value: a solve abandoned by a stop may
    // still be running when the caller goes on.
    const bool drop = dropDependentRows || plan.dropDependentRows;
    crossoverOverrun_ = false;
    const bool bounded = method == ColdMethod::Barrier && crossoverDeadline_ != Clock::time_point();
    const Clock::time_point deadline = crossoverDeadline_;
    const bool ended = watched([this, options, interior, presolve, clpCleanUp, drop, fullPresolve, bounded,
                                deadline]() mutable {
        const std::function<bool()>* check = stopCheck_ ? &raisedCheck_ : nullptr;
        // The free rotations go out before Clp's presolve, which keeps them:
        // with them out (bench_slab, one thread) every round of the Fixed-edge
        // sample at 2385 nodes solved at the first barrier (46 s in all where
        // failed barriers and a crossover took 754 s), the circle at 2236
        // nodes took 52 s (1388 s) and the sample at 4477 nodes 10 s (31 s).
        std::unique_ptr<FreeColumnSubstitution> substitution;
        const GivenUpOnException<FreeColumnSubstitution> keep(substitution);
        if (presolve)
            substitution = std::make_unique<FreeColumnSubstitution>(*model_);
        ClpSimplex& given = substitution && substitution->active() ? substitution->reduced() : *model_;
        if (interior && presolve && !clpCleanUp) {
            std::vector<int> givenRows;
            if (substitution && substitution->active()) {
                givenRows = substitution->modelRows();
            } else {
                givenRows.resize(given.numberRows());
                std::iota(givenRows.begin(), givenRows.end(), 0);
            }
            solveInteriorPresolved(given, givenRows, options, check, drop, fullPresolve);
        } else {
            StopHandler handler = interior  ? StopHandler(check, &simplexStopped_)
                                  : bounded ? StopHandler(check, &crossoverOverrun_, deadline)
                                            : StopHandler(check);
            given.passInEventHandler(&handler);
            given.initialSolve(options);
        }
        // A later try's simplex starts from the model's statuses (the dual that
        // judges a programme presolve found infeasible): the barrier's flags are none.
        if (interior)
            setStatusFromPoint(given);
        if (substitution)
            substitution->restore(*model_);
    });
    if (!ended)
        return false;
    StopHandler handler(&stopCheck_);
    model_->passInEventHandler(&handler);
    if (simplexStopped_)
        model_->setProblemStatus(0);
    return true;
}

// Only rows held at 0 are candidates: a dependent row with a right-hand side
// would have to agree with the rows it depends on, which a rounding-level
// dependency cannot show; dropping the work row, for one, leaves a programme
// whose optimum is 0. The rows are factorised as the columns of the
// transpose, each scaled to a largest coefficient of 1; those the
// factorisation finds no pivot for depend on the others.
std::vector<int> ClpTask::dependentRows(const ClpSimplex& model)
{
    const int rows = model.numberRows();
    const int columns = model.numberColumns();
    std::vector<int> candidates;
    for (int i = 0; i < rows; ++i)
        if (model.rowLower()[i] == 0.0 && model.rowUpper()[i] == 0.0)
            candidates.push_back(i);
    if (candidates.size() < 2)
        return {};
    CoinPackedMatrix byRow;
    byRow.reverseOrderedCopyOf(*model.matrix());
    CoinPackedMatrix transpose(true, 0, 0);
    transpose.setDimensions(columns, 0);
    std::vector<double> scaled;
    for (int i : candidates) {
        const CoinShallowPackedVector row = byRow.getVector(i);
        scaled.assign(row.getElements(), row.getElements() + row.getNumElements());
        double largest = 0.0;
        for (double value : scaled)
            largest = std::max(largest, std::fabs(value));
        if (largest > 0.0)
            for (double& value : scaled)
                value /= largest;
        transpose.appendCol(row.getNumElements(), row.getIndices(), scaled.data());
    }
    CoinFactorization factorization;
    factorization.zeroTolerance(dependencyTolerance);
    std::vector<int> rowIsBasic(columns, -1);
    std::vector<int> columnIsBasic(candidates.size(), 1);
    if (factorization.factorize(transpose, rowIsBasic.data(), columnIsBasic.data()) != -1)
        return {};
    std::vector<int> dependent;
    for (size_t k = 0; k < candidates.size(); ++k)
        if (columnIsBasic[k] < 0)
            dependent.push_back(candidates[k]);
    return dependent;
}

// Clp's own presolved barrier postsolves an interior point and, when the
// point is not a vertex complementary within its simplex tolerances ("full
// model needs cleaning up"), goes on by the primal simplex from it. On the
// sample's third round at 4477 nodes (38919 x 73910) the barrier ended at
// the optimum (252.35045, the first round's) with 94 columns slightly off
// complementarity after postsolve; the clean-up then wandered to an
// objective of 130488 within 100 iterations, both barriers were rejected and
// the crossover ran for over 10 minutes. The postsolved point itself passes
// the task's own check (feasible to 3e-10, A'y + d = c to 2e-13, no reduced
// cost of a wrong sign, primal and dual objectives equal): so the interior
// point is postsolved here and handed to that check as it is.
void ClpTask::solveInteriorPresolved(ClpSimplex& given, const std::vector<int>& givenRows, ClpSolve options,
                                     const std::function<bool()>* check, bool dropDependentRows, bool fullPresolve)
{
    StopHandler handler(check, &simplexStopped_);
    auto presolve = std::make_unique<ClpPresolve>();
    const GivenUpOnException<ClpPresolve> keepPresolve(presolve);
    std::unique_ptr<ClpSimplex> small(
        presolve->presolvedModel(given, 1e-8, false, fullPresolve ? 5 : options.getPresolvePasses()));
    const GivenUpOnException<ClpSimplex> keepSmall(small);
    // Column bounds implied by the rows, slightly loosened, as Clp's own
    // presolved barrier sets them: with them the barrier solved at the first
    // try 4 of the 7 rounds of the Fixed-edge sample at 664 nodes that before
    // needed two to eight tries (its 11 rounds' programmes: 40 s of CPU
    // before, 12 s with them); the sample's rounds are unchanged.
    if (!small || small->tightenPrimalBounds(0.0, 0) != 0) {
        // Presolve, or bounds that conflict, found the programme infeasible
        // or unbounded: the dual simplex on the programme as given says
        // which, with a certificate that no barrier retry would improve on
        // (Clp's own solve ran its barrier on such a programme, and every
        // retry again: a locked slab's 87 programmes took 110 s).
        ClpSolve simplex;
        simplex.setSolveType(ClpSolve::useDual);
        simplex.setPresolveType(ClpSolve::presolveOff);
        StopHandler simplexHandler(check);
        given.passInEventHandler(&simplexHandler);
        given.initialSolve(simplex);
        simplexVerdict_ = true;
        return;
    }
    options.setPresolveType(ClpSolve::presolveOff);
    // Rows that depend on the others (a supported boundary node's extra point
    // repeats the node's rows) make the barrier's normal equations singular;
    // where the dependency is exact the Cholesky drops them, where it holds
    // only to rounding (skew edges) the barrier stalls and the crossover takes
    // minutes. Where asked, they are taken out here and put back after the solve.
    const std::vector<int> dropped = dropDependentRows ? dependentRows(*small) : std::vector<int>();
    // Which row of the programme each row of the barrier's is, so that its
    // factorisation can start from the last one's ordering.
    std::vector<int> origins;
    const int* original = presolve->originalRows();
    for (int i = 0, d = 0; i < small->numberRows(); ++i) {
        if (d < static_cast<int>(dropped.size()) && dropped[d] == i) {
            ++d;
            continue;
        }
        origins.push_back(original && original[i] < static_cast<int>(givenRows.size()) ? givenRows[original[i]] : -1);
    }
    int status = 0;
    if (dropped.empty()) {
        small->passInMessageHandler(given.messageHandler());
        small->passInEventHandler(&handler);
        solveByBarrier(*small, options, check, origins);
        status = simplexStopped_ ? 0 : small->status();
    } else {
        auto reduced = std::make_unique<ClpSimplex>(*small);
        const GivenUpOnException<ClpSimplex> keepReduced(reduced);
        reduced->deleteRows(static_cast<int>(dropped.size()), dropped.data());
        reduced->passInMessageHandler(given.messageHandler());
        reduced->passInEventHandler(&handler);
        solveByBarrier(*reduced, options, check, origins);
        status = simplexStopped_ ? 0 : reduced->status();
        if (status != 5 && finitePoint(*reduced))
            restoreDroppedRows(*reduced, *small, dropped);
    }
    // A barrier that stalled is postsolved too: its point is no optimum, but
    // may stand in for a crossover that goes on too long (see solveAfresh()).
    if (status == 5 || !finitePoint(*small)) {
        presolve->destroyPresolve();
        given.setProblemStatus(status);
        return;
    }
    small->setProblemStatus(0);
    presolve->postsolve(true);
    given.setProblemStatus(status);
    failedPointKept_ = status != 0;
}

// Clp's own solve, or what it does for an unpresolved barrier without
// crossover with the parallel factorisation in place of the Cholesky Clp's
// solve always makes (ClpSolve has no way to be given another).
void ClpTask::solveByBarrier(ClpSimplex& model, ClpSolve& options, const std::function<bool()>* check,
                             std::vector<int> rowOrigins)
{
    if (factorisation == Factorisation::Clp) {
        model.initialSolve(options);
        return;
    }
    if (!model.statusExists())
        model.allSlackBasis();
    auto borrower = std::make_unique<ClpBarrier>();
    const GivenUpOnException<ClpBarrier> keep(borrower);
    ClpBarrier& barrier = *borrower;
    ModelLoan loan(barrier, model);
    barrier.eventHandler()->setSimplex(nullptr);
    if (barrier.numberRows() + barrier.numberColumns() > 10000)
        barrier.setMaximumBarrierIterations(barrierIterationLimit);
    if (model.maximumIterations() < 1000)
        barrier.setMaximumBarrierIterations(model.maximumIterations());
    auto* cholesky = new ParallelCholesky(factorisation == Factorisation::Large ? ParallelCholesky::Serves::Large
                                                                                : ParallelCholesky::Serves::Every);
    cholesky->setStopCheck(check);
    cholesky->setScaledFromStart(scaledFactorisation_);
    cholesky->setHistory(&orderingHistory_, std::move(rowOrigins));
    // A barrier MUMPS serves (the hard slabs' late rounds) ends once its
    // objectives agree to largeBarrierGap, where Clp's own target goes on to
    // an absolute gap of 1e-8 (2e-11 of those rounds' objectives); the
    // sample's barriers, Clp's own, keep their path and their rounds.
    lastBarrierAtGap_ = false;
    if (!barrierGapFailed_)
        cholesky->setOnServing([this, &barrier] {
            barrier.setTargetGap(barrierGap);
            lastBarrierAtGap_ = true;
        });
    barrier.setCholesky(cholesky);
    // ClpSolve's special option 4, bits 32-128.
    switch ((options.getSpecialOption(4) & (32 + 64 + 128)) >> 5) {
    case 1:
        barrier.setGamma(1e-5);
        barrier.setDelta(1e-5);
        break;
    case 2:
        barrier.setGamma(1e-7);
        break;
    case 3:
        barrier.setDelta(1e-5);
        break;
    case 4:
        barrier.setGamma(1e-3);
        barrier.setDelta(1e-3);
        break;
    case 5:
        barrier.setGamma(1e-3);
        break;
    case 6:
        barrier.setDelta(1e-3);
        break;
    default:
        break;
    }
    barrier.scaling(0);
    barrier.primalDual();
    // Values at fixed bounds are put on them, the bounds kept as they were.
    const int rows = barrier.numberRows();
    const int columns = barrier.numberColumns();
    std::vector<double> lower, upper;
    if (barrier.numberFixed()) {
        lower.assign(barrier.columnLower(), barrier.columnLower() + columns);
        lower.insert(lower.end(), barrier.rowLower(), barrier.rowLower() + rows);
        upper.assign(barrier.columnUpper(), barrier.columnUpper() + columns);
        upper.insert(upper.end(), barrier.rowUpper(), barrier.rowUpper() + rows);
        barrier.fixFixed(false);
    }
    const std::string fallback = cholesky->fallbackReason();
    scaledFactorisation_ = scaledFactorisation_ || cholesky->scaled();
    const int iterations = barrier.numberIterations();
    loan.giveBack();
    model.setNumberIterations(model.numberIterations() + iterations);
    if (!lower.empty()) {
        std::copy(lower.begin(), lower.begin() + columns, model.columnLower());
        std::copy(lower.begin() + columns, lower.end(), model.rowLower());
        std::copy(upper.begin(), upper.begin() + columns, model.columnUpper());
        std::copy(upper.begin() + columns, upper.end(), model.rowUpper());
    }
    if (!fallback.empty() && fallback != factorisationFallback_ && log_) {
        factorisationFallback_ = fallback;
        std::fprintf(log_, "The parallel factorisation failed (%s): Clp's own Cholesky went on.\n",
                     fallback.c_str());
        std::fflush(log_);
    }
}

bool ClpTask::watched(const std::function<void()>& solve)
{
    if (!stopCheck_) {
        solve();
        return true;
    }
    // A stop already asked for is answered before Clp starts.
    if (askStop())
        return false;
    stopRaised_ = std::make_shared<std::atomic<bool>>(false);
    raisedCheck_ = [raised = stopRaised_] { return raised->load(); };
    std::promise<void> finished;
    std::future<void> done = finished.get_future();
    std::thread worker([solve, finished = std::move(finished)]() mutable {
        try {
            solve();
            finished.set_value();
        } catch (...) {
            finished.set_exception(std::current_exception());
        }
    });
    while (done.wait_for(stopPollInterval) != std::future_status::ready) {
        if (askStop()) {
            stopRaised_->store(true);
            // A solve that ends within the wait is taken as stopped by Clp;
            // else it is left to end at Clp's next event, and waited for
            // when the task is next used.
            if (done.wait_for(stopPollInterval) == std::future_status::ready)
                break;
            abandoned_ = std::move(worker);
            return false;
        }
    }
    worker.join();
    done.get();
    return true;
}

bool ClpTask::askStop() const
{
    try {
        return stopCheck_ && stopCheck_();
    } catch (...) {
        // A check that fails cannot say go on.
        return true;
    }
}

void ClpTask::settleAbandonedSolve()
{
    if (!abandoned_.joinable())
        return;
    abandoned_.join();
    model_.reset();
    hasBasis_ = false;
}

MSKrescodee ClpTask::stoppedByCaller()
{
    // The basis reached is no start for the next programme.
    hasBasis_ = false;
    solution_ = Solution();
    return MSK_RES_TRM_USER_CALLBACK;
}

bool ClpTask::primalFeasibleStart(const std::vector<double>& lastValues) const
{
    const int columns = columnCount();
    std::vector<double> x(columns, 0.0);
    for (int j = 0; j < columns; ++j) {
        if (j < static_cast<int>(lastValues.size()))
            x[j] = lastValues[j];
        else if (columnLower_[j] > -clpInfinity)
            x[j] = columnLower_[j];
        else if (columnUpper_[j] < clpInfinity)
            x[j] = columnUpper_[j];
    }
    auto outside = [](double value, double lower, double upper) {
        return value < lower - feasibilityTolerance * (1 + std::fabs(lower))
               || value > upper + feasibilityTolerance * (1 + std::fabs(upper));
    };
    std::vector<double> activity(rowCount(), 0.0);
    for (int j = 0; j < columns; ++j) {
        if (outside(x[j], columnLower_[j], columnUpper_[j]))
            return false;
        if (x[j] != 0.0)
            for (const Entry& entry : columns_[j])
                activity[entry.row] += entry.value * x[j];
    }
    for (int i = 0; i < rowCount(); ++i)
        if (outside(activity[i], rowLower_[i], rowUpper_[i]))
            return false;
    return true;
}

std::optional<MSKrescodee> ClpTask::solveAfresh(bool interior)
{
    lastRoute_ = Route::Cold;
    const Clock::time_point roundStart = Clock::now();
    // Once a round of this task failed its first try, the programmes are of the hard kind (the
    // Fixed-edge case's and the circle's first rounds fail at every target): every later first try
    // goes through Clp's presolve in full, as the first retry below does. Their late rounds at
    // target 4000 failed their first try in the presolve that only takes out empty rows (10480
    // rows, where the full presolve leaves 9828) and were saved by the full one; tried first, it
    // solved every round after the first at the first try. The sample's rounds never fail, so its
    // path stays as it was.
    const bool firstInFull = interior && presolveInFull_;
    if (!solveCold(presolveAllowed(), interior ? ColdMethod::Interior : plan.cold, 0, false, false,
                   firstInFull))
        return stoppedByCaller();
    // A barrier that fails is tried again in these ways, and crossed over to a vertex after them.
    // On the 64-sided circle the barrier stalls on rows that depend on others only to rounding (a
    // supported boundary node's extra point repeats the node's rows along skew edges); without
    // them, and with Clp's dual regularisation raised (delta 1e-3) where the duals still came out
    // at 1e12, its rounds solve: 624 nodes in 17-23 s, 1189 nodes in 356 s (before: no answer
    // within 600 s). Clp's own presolved barrier, with its clean-up simplex (stopped after 100
    // iterations), solved every round of the Fixed-edge sample at 664 nodes (11 rounds, 20-34 s)
    // that failed all other ways and crossed over (no answer within 400 s). The aggressive centring
    // (gamma and delta 1e-5) solved the Fixed-edge sample's third round at 1280 nodes in 1.2 s
    // where crossing over took 20-46 s. The last three combine them: with them the Fixed-edge
    // sample at 1280 nodes crossed over once and answered in 231 s, without them every third round
    // crossed over (29-129 s each) and it gave no answer within 400 s; each costs a barrier where
    // it is reached, a crossover far more. Tried first, Clp's clean-up cost the circle its answer
    // at 1189 nodes.
    //
    // The dependent rows are not looked for in the first try: the factorisation costs more than the
    // barrier on the sample (2.9 s at 4477 nodes), and a programme without them has duals that are
    // no longer central, which cost the sample rounds.
    //
    // The first retry goes through Clp's presolve in full (five passes; the first try's presolve
    // makes none and takes out only the rows left empty) and hands its postsolved point to the
    // task's check, with no clean-up: the Fixed-edge sample's late rounds at 4477 nodes presolve to
    // 9819-9828 rows in place of 10480, and their barriers end at gaps of 1e-9 where the first
    // tries stalled. Clp's own presolved barrier reached the same points, but its clean-up simplex
    // took them to objectives of 1e7-1e8 within 100 iterations, every other way failed too, and the
    // crossover ran for minutes. Replayed alone (bench_replay, one thread), those rounds took 10.2
    // s (4), 10.9 s (5) and 21.5 s (7, Clp's own Cholesky) where the retries before took 13.5, 13.7
    // and 101.8 s.
    const struct {
        bool clpCleanUp;
        bool dropDependentRows;
        int options;
        bool fullPresolve = false;
    } retries[] = {{false, false, 0, true},
                   {false, true, 0},
                   {false, true, dualRegularisation},
                   {true, false, 0},
                   {false, false, aggressiveCentring},
                   {false, true, aggressiveCentring},
                   {true, false, aggressiveCentring},
                   {true, false, dualRegularisation}};
    // The way that last saved a round goes first: a slab's rounds fail alike (the Fixed-edge
    // sample's are mostly saved by Clp's clean-up, the circle's without the dependent rows), and
    // each way tried in vain costs a barrier. Clp's clean-up put first for every programme took the
    // Fixed-edge sample at 1280 nodes from 72 to 18 s but doubled the circle's times; in this order
    // the circle at 1189 nodes answered in 100 s, where in the fixed one its round 8 crossed over
    // for more than 19 minutes.
    constexpr int retryCount = static_cast<int>(std::size(retries));
    constexpr int fullPresolveRetry = 0;
    int order[retryCount];
    int next = 0;
    if (savedBy_ >= 0)
        order[next++] = savedBy_;
    for (int k = 0; k < retryCount; ++k)
        if (k != savedBy_)
            order[next++] = k;
    // Each point is checked once: stopped, accepted, or not interior at all. One refused that ended
    // at the large barriers' gap drops it.
    const auto settled = [&] {
        const bool done =
            !interior || model_->status() == 5 || simplexVerdict_ || acceptedInteriorPoint();
        if (!done && lastBarrierAtGap_)
            barrierGapFailed_ = true;
        return done;
    };
    bool done = settled();
    if (!done && interior)
        presolveInFull_ = true;
    for (int k : order) {
        if (done)
            break;
        // The first try was that retry already.
        if (firstInFull && k == fullPresolveRetry)
            continue;
        const auto& retry = retries[k];
        lastIterations_ += model_->numberIterations();
        if (!solveCold(presolveAllowed(), ColdMethod::Interior, retry.options, retry.clpCleanUp,
                       retry.dropDependentRows, retry.fullPresolve))
            return stoppedByCaller();
        done = settled();
        if (done && model_->status() == 0)
            savedBy_ = k;
    }
    if (!done) {
        // Crossed over to a vertex: the presolved barrier with crossover. Where a try left a point
        // that is dual feasible and misses no bound by more than ten tolerances, the crossover may
        // take as long as the round took so far (at least crossoverAllowance): crossovers of the
        // Fixed-edge sample at 4477 nodes ran for 8 to over 20 minutes, and one of its round 7
        // (Clp's own Cholesky, the retries as before) was at an objective of -1.8e19 after 112 s.
        // Past that the best such point stands, not as an optimum: the caller judges it by its gap.
        lastIterations_ += model_->numberIterations();
        if (fallback_.available) {
            const Clock::time_point now = Clock::now();
            crossoverDeadline_ = now + std::max<Clock::duration>(crossoverAllowance, now - roundStart);
        }
        const bool ended = solveCold(presolveAllowed(), ColdMethod::Barrier);
        crossoverDeadline_ = Clock::time_point();
        if (!ended)
            return stoppedByCaller();
        lastRoute_ = Route::Crossed;
        if (crossoverOverrun_) {
            lastIterations_ += model_->numberIterations();
            hasBasis_ = false;
            solution_ = fallback_;
            if (log_) {
                std::fprintf(log_, "The crossover was stopped after %.0f s: the best interior point stands "
                                   "(primal objective %.12g, dual objective %.12g), not as an optimum.\n",
                             std::chrono::duration<double>(Clock::now() - roundStart).count(),
                             solution_.info[0], solution_.info[6]);
                std::fflush(log_);
            }
            return MSK_RES_OK;
        }
    }
    return std::nullopt;
}

MSKrescodee ClpTask::optimize()
{
    const bool lastOptimal = solution_.available && solution_.status == MSK_SOL_STA_OPTIMAL
                             && static_cast<int>(solution_.columnValues.size()) == modelColumns_;
    const std::vector<double> lastValues = lastOptimal ? solution_.columnValues : std::vector<double>();
    solution_ = Solution();
    fallback_ = Solution();
    fallbackScore_ = 0.0;
    lastIterations_ = 0;
    lastRoute_ = Route::Other;
    try {
        settleAbandonedSolve();
        // Interior points are no basis: such programmes are solved afresh.
        const bool interior =
            plan.cold == ColdMethod::Interior || (plan.interiorFrom > 0 && columnCount() >= plan.interiorFrom);
        const bool warm = model_ && hasBasis_ && !interior;
        const bool onlyColumnsAdded = warm && rowCount() == modelRows_ && columnCount() > modelColumns_;
        // The primal simplex goes on from a start that satisfies every bound;
        // from any other the dual does (it asks the start to price out instead).
        const bool primalStart = warm && (plan.primalWhenFeasible ? lastOptimal && primalFeasibleStart(lastValues)
                                                                  : onlyColumnsAdded);
        const bool manyColumnsAdded =
            warm && plan.freshShare > 0.0 && columnCount() - modelColumns_ > plan.freshShare * modelColumns_;
        // An interior round starts from a model of its own: one that has been
        // through earlier solves keeps state of theirs (bench_slab: the Fixed-edge
        // sample's third round at 1280 nodes failed on the model carried over and
        // solved in 1 s on a new one).
        if (interior)
            model_.reset();
        loadModel(interior);
        // A fresh handler each time: one that stopped stays stopped.
        StopHandler handler(&stopCheck_);
        model_->passInEventHandler(&handler);
        model_->setMaximumIterations(iterationLimit_ > 0 ? iterationLimit_ : workLimit());
        MSKint32t optimizer = MSK_OPTIMIZER_INTPNT;
        intParameter(MSK_IPAR_OPTIMIZER, &optimizer);
        const bool interiorPoint = optimizer == MSK_OPTIMIZER_INTPNT || optimizer == MSK_OPTIMIZER_CONIC;
        if (rowCount() == 0 || columnCount() == 0) {
            model_->primal();
        } else if (interiorPoint && method_ == InteriorPointMethod::Barrier) {
            model_->barrier(true);
        } else if ((!warm || manyColumnsAdded) && iterationLimit_ == 0) {
            // (A limited task counts simplex iterations from the slack basis: no presolve, no barrier.)
            if (const std::optional<MSKrescodee> answer = solveAfresh(interior))
                return *answer;
        } else if (primalStart) {
            lastRoute_ = Route::Primal;
            model_->primal();
        } else {
            lastRoute_ = Route::Dual;
            model_->dual();
        }
        lastIterations_ += model_->numberIterations();
        hasBasis_ = !(lastRoute_ == Route::Cold && interior);
        if (model_->status() == 5)
            return stoppedByCaller();
        // Clp judges optimality on its scaled model, where a column may price
        // out that does not unscaled (a nonbasic free column, typically). The
        // primal simplex on the unscaled model goes on from the basis reached.
        if (model_->status() == 0) {
            storeSolution(MSK_SOL_STA_OPTIMAL);
            if (!verifiedOptimum()) {
                const int scaling = model_->scalingFlag();
                model_->scaling(0);
                model_->primal();
                model_->scaling(scaling);
                lastIterations_ += model_->numberIterations();
            }
        }

        switch (model_->status()) {
        case 0:
            storeSolution(MSK_SOL_STA_OPTIMAL);
            // Clp's verdict is checked against the programme: the barrier, for one,
            // can call an unbounded programme optimal at a point its own internal
            // bounds stopped. Such a solution is kept but not called optimal.
            if (!verifiedOptimum())
                solution_.status = MSK_SOL_STA_UNKNOWN;
            return MSK_RES_OK;
        case 1:
            storeSolution(MSK_SOL_STA_PRIM_INFEAS_CER);
            return MSK_RES_OK;
        case 2:
            storeSolution(MSK_SOL_STA_DUAL_INFEAS_CER);
            return MSK_RES_OK;
        case 3:
            if (iterationLimit_ == 0)
                return workLimitReached();
            storeSolution(MSK_SOL_STA_PRIM_FEAS);
            if (solution_.info[1] <= feasibilityTolerance && solution_.info[2] <= feasibilityTolerance)
                return MSK_RES_TRM_STALL;
            solution_ = Solution();
            return MSK_RES_ERR_OPTIMIZER;
        case 5:
            hasBasis_ = false;
            return MSK_RES_TRM_USER_CALLBACK;
        default:
            hasBasis_ = false;
            return MSK_RES_ERR_OPTIMIZER;
        }
    } catch (...) {
        // A failed optimisation leaves no trustworthy basis behind, and its
        // model is given up (see GivenUpOnException).
        static_cast<void>(model_.release());
        hasBasis_ = false;
        solution_ = Solution();
        try {
            throw;
        } catch (const std::bad_alloc&) {
            return MSK_RES_ERR_SPACE;
        } catch (...) {
            return MSK_RES_ERR_OPTIMIZER;
        }
    }
}

int ClpTask::workLimit() const
{
    const double limit = plan.simplexIterationsPerRowAndColumn * (static_cast<double>(rowCount()) + columnCount());
    return static_cast<int>(std::clamp(limit, static_cast<double>(plan.leastSimplexIterations),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

MSKrescodee ClpTask::workLimitReached()
{
    if (log_) {
        std::fprintf(log_, "The optimiser stopped at its limit of %d simplex iterations for %d rows and %d columns: "
                           "no solution.\n",
                     workLimit(), rowCount(), columnCount());
        std::fflush(log_);
    }
    hasBasis_ = false;
    solution_ = Solution();
    return MSK_RES_TRM_MAX_ITERATIONS;
}

void ClpTask::storeSolution(MSKsolstae status)
{
    const int rows = rowCount();
    const int columns = columnCount();
    solution_.available = true;
    solution_.status = status;
    solution_.columnValues.assign(columns, 0.0);
    solution_.rowActivities.assign(rows, 0.0);
    solution_.rowDuals.assign(rows, 0.0);
    solution_.reducedCosts.assign(columns, 0.0);
    if (status == MSK_SOL_STA_OPTIMAL || status == MSK_SOL_STA_PRIM_FEAS) {
        std::copy(model_->primalColumnSolution(), model_->primalColumnSolution() + columns,
                  solution_.columnValues.begin());
        // Back to the rows as given.
        for (int i = 0; i < rows; ++i) {
            solution_.rowActivities[i] = model_->primalRowSolution()[i] / rowScale_[i];
            solution_.rowDuals[i] = model_->dualRowSolution()[i] * rowScale_[i];
        }
        std::copy(model_->dualColumnSolution(), model_->dualColumnSolution() + columns,
                  solution_.reducedCosts.begin());
        // Values within rounding of a bound sit on it, so that a large cost on a
        // column at 0 adds nothing to the objective.
        for (int j = 0; j < columns; ++j) {
            double& x = solution_.columnValues[j];
            if (columnLower_[j] > -clpInfinity && std::fabs(x - columnLower_[j]) <= boundSnap * (1 + std::fabs(columnLower_[j])))
                x = columnLower_[j];
            else if (columnUpper_[j] < clpInfinity && std::fabs(x - columnUpper_[j]) <= boundSnap * (1 + std::fabs(columnUpper_[j])))
                x = columnUpper_[j];
        }
    }
    computeInfo();
}

// Primal and dual objectives and violations from the stored solution, as the
// dual of min c'x, l_c <= Ax <= u_c, l_x <= x <= u_x: the dual objective sums the
// finite bounds times their multipliers; a multiplier on an infinite bound
// counts as a violation. Multipliers that are not dual feasible within 1e-6
// (relative to the costs and sums involved, the measure verifiedOptimum()
// asks of an optimum) give a dual objective of -1e30, no lower bound. The
// two once measured apart (1e-7 absolute here): a vertex whose multipliers
// passed the relative test and failed the absolute one was accepted as
// optimal with a dual objective of -1e30.
void ClpTask::computeInfo()
{
    std::array<double, 11>& info = solution_.info;
    info.fill(0.0);
    solution_.dualFeasible = false;
    if (solution_.status == MSK_SOL_STA_PRIM_INFEAS_CER || solution_.status == MSK_SOL_STA_DUAL_INFEAS_CER)
        return;
    const int rows = rowCount();
    const int columns = columnCount();
    double primal = fixedTerm_;
    double dual = fixedTerm_;
    double rowViolation = 0.0, columnViolation = 0.0, dualRowViolation = 0.0, dualColumnViolation = 0.0;
    bool dualFeasible = true;

    for (int i = 0; i < rows; ++i) {
        const double activity = solution_.rowActivities[i];
        rowViolation = std::max({rowViolation, rowLower_[i] - activity, activity - rowUpper_[i]});
        const double y = solution_.rowDuals[i];
        const double lowerMultiplier = std::max(y, 0.0), upperMultiplier = std::max(-y, 0.0);
        if (rowLower_[i] > -clpInfinity)
            dual += lowerMultiplier * rowLower_[i];
        else
            dualRowViolation = std::max(dualRowViolation, lowerMultiplier);
        if (rowUpper_[i] < clpInfinity)
            dual -= upperMultiplier * rowUpper_[i];
        else
            dualRowViolation = std::max(dualRowViolation, upperMultiplier);
    }
    dualFeasible = !beyondTolerance(dualRowViolation, 0.0);
    for (int j = 0; j < columns; ++j) {
        const double x = solution_.columnValues[j];
        primal += cost_[j] * x;
        columnViolation = std::max({columnViolation, columnLower_[j] - x, x - columnUpper_[j]});
        const double d = solution_.reducedCosts[j];
        const double c = std::fabs(cost_[j]);
        const double lowerMultiplier = std::max(d, 0.0), upperMultiplier = std::max(-d, 0.0);
        if (columnLower_[j] > -clpInfinity) {
            dual += lowerMultiplier * columnLower_[j];
        } else {
            dualColumnViolation = std::max(dualColumnViolation, lowerMultiplier);
            dualFeasible = dualFeasible && !beyondTolerance(lowerMultiplier, c);
        }
        if (columnUpper_[j] < clpInfinity) {
            dual -= upperMultiplier * columnUpper_[j];
        } else {
            dualColumnViolation = std::max(dualColumnViolation, upperMultiplier);
            dualFeasible = dualFeasible && !beyondTolerance(upperMultiplier, c);
        }
        // The dual constraint A'y + d = c.
        double sum = d;
        double largest = 0.0;
        for (const Entry& entry : columns_[j]) {
            if (negligible(entry))
                continue;
            sum += entry.value * solution_.rowDuals[entry.row];
            largest = std::max(largest, std::fabs(entry.value * solution_.rowDuals[entry.row]));
        }
        const double residual = std::fabs(cost_[j] - sum);
        dualColumnViolation = std::max(dualColumnViolation, residual);
        // As a row's sum, a column's carries the rounding of its largest
        // term: a slab far from the origin may hold multipliers of 1e10 on
        // the rows of nodes whose lines differ in their last digits, which
        // sum to the cost to 1e-6 and leave the answer as at the origin.
        dualFeasible =
            dualFeasible && residual <= feasibilityTolerance * (1 + c + std::fabs(sum)) + termRounding * largest;
    }
    solution_.dualFeasible = dualFeasible && std::isfinite(dual);
    info[0] = primal;
    info[1] = std::max(rowViolation, 0.0);
    info[2] = std::max(columnViolation, 0.0);
    info[6] = solution_.dualFeasible ? dual : -MSK_INFINITY;
    info[7] = dualRowViolation;
    info[8] = dualColumnViolation;
}

// A barrier that Clp reports stalled is judged by the task's own check too:
// Clp stops on measures of its own, and on the Fixed-edge sample at 4477
// nodes (round 7, 55704 x 123757, Clp's own Cholesky) its stalled first try
// was feasible both ways and within 3e-7 of its dual objective, where every
// retry failed and the round took 102 s (with the point taken, 11.5 s).
bool ClpTask::acceptedInteriorPoint()
{
    if (model_->status() != 0 && !failedPointKept_)
        return false;
    storeSolution(MSK_SOL_STA_OPTIMAL);
    if (verifiedOptimum()) {
        model_->setProblemStatus(0);
        return true;
    }
    keepFallback();
    solution_ = Solution();
    return false;
}

// How far a rejected point is from passing, in multiples of the tolerances
// (the worse of its primal violation and its gap); infinity where its
// multipliers are not dual feasible or it misses a bound by more than ten
// times the tolerance.
double ClpTask::fallbackScore() const
{
    if (!solution_.dualFeasible || !std::isfinite(solution_.info[0]))
        return std::numeric_limits<double>::infinity();
    const double worst = boundViolation();
    if (worst > fallbackViolation)
        return std::numeric_limits<double>::infinity();
    const double primal = solution_.info[0];
    return std::max(worst, std::fabs(primal - solution_.info[6]) / (gapTolerance * (1 + std::fabs(primal))));
}

void ClpTask::keepFallback()
{
    const double score = fallbackScore();
    if (!std::isfinite(score) || (fallback_.available && score >= fallbackScore_))
        return;
    fallback_ = solution_;
    fallback_.status = MSK_SOL_STA_UNKNOWN;
    fallbackScore_ = score;
}

// Every optimum, vertex or interior point, is held to the same: feasible
// both ways, and (as an interior point need not be complementary, and a
// vertex's multipliers may be off by rounding) with primal and dual
// objectives that agree.
bool ClpTask::verifiedOptimum() const
{
    if (!solution_.dualFeasible)
        return false;
    const double primal = solution_.info[0];
    const double dual = solution_.info[6];
    if (!std::isfinite(primal) || std::fabs(primal - dual) > gapTolerance * (1 + std::fabs(primal)))
        return false;
    return boundViolation() <= 1.0;
}

double ClpTask::boundViolation() const
{
    double worst = 0.0;
    const auto measure = [&worst](double violation, double tolerance) {
        worst = std::max(worst, violation / tolerance);
    };
    const auto atBound = [](double bound) { return feasibilityTolerance * (1 + std::fabs(bound)); };
    std::vector<double> largestTerm(rowCount(), 0.0);
    for (int j = 0; j < columnCount(); ++j) {
        const double x = solution_.columnValues[j];
        if (x != 0.0)
            for (const Entry& entry : columns_[j])
                largestTerm[entry.row] = std::max(largestTerm[entry.row], std::fabs(entry.value * x));
    }
    for (int i = 0; i < rowCount(); ++i) {
        const double activity = solution_.rowActivities[i];
        const double rounding = termRounding * largestTerm[i];
        if (rowLower_[i] > -clpInfinity)
            measure(rowLower_[i] - activity, atBound(rowLower_[i]) + rounding);
        if (rowUpper_[i] < clpInfinity)
            measure(activity - rowUpper_[i], atBound(rowUpper_[i]) + rounding);
    }
    for (int j = 0; j < columnCount(); ++j) {
        const double x = solution_.columnValues[j];
        if (columnLower_[j] > -clpInfinity)
            measure(columnLower_[j] - x, atBound(columnLower_[j]));
        if (columnUpper_[j] < clpInfinity)
            measure(x - columnUpper_[j], atBound(columnUpper_[j]));
    }
    return worst;
}

MSKrescodee ClpTask::writeSummary()
{
    if (log_) {
        std::fprintf(log_, "Solution status: %d\nPrimal objective: %.12g\nDual objective: %.12g\n",
                     solution_.status, solution_.info[0], solution_.info[6]);
        std::fflush(log_);
    }
    return MSK_RES_OK;
}

MSKrescodee ClpTask::solutionStatus(MSKsoltypee solution, MSKsolstae* status) const
{
    if (!status)
        return MSK_RES_ERR_ARGUMENT;
    if (solution == MSK_SOL_ITG)
        return MSK_RES_ERR_UNSUPPORTED;
    if (solution != MSK_SOL_ITR && solution != MSK_SOL_BAS)
        return MSK_RES_ERR_ARGUMENT;
    *status = solution_.available ? solution_.status : MSK_SOL_STA_UNKNOWN;
    return MSK_RES_OK;
}

MSKrescodee ClpTask::primalObjective(MSKsoltypee solution, MSKrealt* value) const
{
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    const MSKrescodee result = solutionStatus(solution, &status);
    if (result != MSK_RES_OK)
        return result;
    if (!value)
        return MSK_RES_ERR_ARGUMENT;
    if (!solution_.available)
        return MSK_RES_ERR_NO_SOLUTION;
    *value = solution_.info[0];
    return MSK_RES_OK;
}

MSKrescodee ClpTask::solutionInfo(MSKsoltypee solution, MSKrealt values[11]) const
{
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    const MSKrescodee result = solutionStatus(solution, &status);
    if (result != MSK_RES_OK)
        return result;
    if (!solution_.available)
        return MSK_RES_ERR_NO_SOLUTION;
    std::copy(solution_.info.begin(), solution_.info.end(), values);
    return MSK_RES_OK;
}

MSKrescodee ClpTask::solutionSlice(MSKsoltypee solution, MSKsoliteme item, MSKint32t first, MSKint32t last,
                                   MSKrealt* values) const
{
    MSKsolstae status = MSK_SOL_STA_UNKNOWN;
    const MSKrescodee result = solutionStatus(solution, &status);
    if (result != MSK_RES_OK)
        return result;
    if (!solution_.available)
        return MSK_RES_ERR_NO_SOLUTION;
    const std::vector<double>* source = nullptr;
    int sign = 0; // 1: positive part, -1: negative part, 0: as it is
    switch (item) {
    case MSK_SOL_ITEM_XC: source = &solution_.rowActivities; break;
    case MSK_SOL_ITEM_XX: source = &solution_.columnValues; break;
    case MSK_SOL_ITEM_Y: source = &solution_.rowDuals; break;
    case MSK_SOL_ITEM_SLC: source = &solution_.rowDuals; sign = 1; break;
    case MSK_SOL_ITEM_SUC: source = &solution_.rowDuals; sign = -1; break;
    case MSK_SOL_ITEM_SLX: source = &solution_.reducedCosts; sign = 1; break;
    case MSK_SOL_ITEM_SUX: source = &solution_.reducedCosts; sign = -1; break;
    default: return MSK_RES_ERR_ARGUMENT;
    }
    if (first < 0 || last < first || last > static_cast<MSKint32t>(source->size()))
        return MSK_RES_ERR_INDEX;
    if (last > first && !values)
        return MSK_RES_ERR_ARGUMENT;
    for (MSKint32t k = first; k < last; ++k) {
        const double v = (*source)[k];
        values[k - first] = sign == 0 ? v : std::max(sign * v, 0.0);
    }
    return MSK_RES_OK;
}

MSKrescodee ClpTask::barValues(MSKsoltypee, MSKint32t, bool, MSKrealt*) const { return MSK_RES_ERR_UNSUPPORTED; }

} // namespace mosek
