/*
 * Serves the C-style MSK_ calls by forwarding them to a mosek::Task held behind an opaque handle,
 * and keeps the task's exceptions from reaching the caller. MSK_makeenv comes first, because
 * MSK_maketask refuses a null environment; the task handle it yields is then passed to the calls
 * that load, solve and read a programme. Those calls go through withTask, which checks the handle
 * and turns exceptions into result codes, while checks on pointers and counts made here run before
 * it. MSK_deletetask and MSK_deleteenv free the two kinds of handle.
 */
#include "platform/mosek/MosekApi.h"

#include "platform/mosek/Task.h"

#include <cstdarg>
#include <memory>
#include <new>

// The handles behind the opaque types of the interface.
struct MskEnvironment {
    // Set together by MSK_linkfunctoenvstream; the handle is the caller's own pointer, which this
    // layer does not own or free.
    MSKstreamfunc logFunction = nullptr;
    MSKuserhandle_t logHandle = nullptr;
};

// Owns the task, so deleting the handle destroys the task with it. MSK_maketask hands a handle out
// only once the pointer is filled.
struct MskTaskHandle {
    std::unique_ptr<mosek::Task> task;
};

namespace {

// Version reported by this layer.
const MSKint32t versionMajor = 9;
const MSKint32t versionMinor = 3;
const MSKint32t versionRevision = 0;

// Runs a call on the task behind a handle; no exception crosses the interface.
template <typename Call>
MSKrescodee withTask(MSKtask_t handle, Call call)
{
    // Both levels are tested, the handle and the task in it, so that the reference made below is
    // never taken from a null pointer.
    if (!handle || !handle->task)
        return MSK_RES_ERR_NULL_HANDLE;
    // Call must give something that converts to MSKrescodee, and its result is passed on
    // unchanged. The bad_alloc handler has to stand before the catch-all, or running out of memory
    // would be reported as MSK_RES_ERR_OPTIMIZER instead of MSK_RES_ERR_SPACE.
    try {
        return call(*handle->task);
    } catch (const std::bad_alloc&) {
        return MSK_RES_ERR_SPACE;
    } catch (...) {
        return MSK_RES_ERR_OPTIMIZER;
    }
}

// Shared loop of the two bound-list calls; Put selects columns or rows. The first failing entry
// ends the loop and its code is returned, with no rollback: if the second of three entries fails,
// the first has already been put and the third is not tried.
template <typename Put>
MSKrescodee putBoundList(MSKtask_t task, MSKint32t count, const MSKint32t* subscripts, const MSKboundkeye* keys,
                         const MSKrealt* lower, const MSKrealt* upper, Put put)
{
    // Null arrays are accepted for an empty list. This test comes before the handle's, so a count
    // of -1 on a null task gives MSK_RES_ERR_ARGUMENT, not MSK_RES_ERR_NULL_HANDLE.
    if (count < 0 || (count > 0 && (!subscripts || !keys || !lower || !upper)))
        return MSK_RES_ERR_ARGUMENT;
    return withTask(task, [&](mosek::Task& t) {
        for (MSKint32t k = 0; k < count; ++k) {
            const MSKrescodee result = put(t, subscripts[k], keys[k], lower[k], upper[k]);
            if (result != MSK_RES_OK)
                return result;
        }
        // The cast gives both returns of the lambda the type int; the bare enumerator has its
        // enum's type, and the two would not deduce to one return type.
        return static_cast<MSKrescodee>(MSK_RES_OK);
    });
}

} // namespace

extern "C" {

MSKrescodee MSK_makeenv(MSKenv_t* env, const char*)
{
    // The non-throwing new keeps a failed allocation inside the interface: it leaves a null handle
    // in *env, which becomes an error code.
    if (!env)
        return MSK_RES_ERR_ARGUMENT;
    *env = new (std::nothrow) MskEnvironment;
    return *env ? MSK_RES_OK : MSK_RES_ERR_OPTIMIZER;
}

MSKrescodee MSK_deleteenv(MSKenv_t* env)
{
    if (!env)
        return MSK_RES_ERR_ARGUMENT;
    // Deleting null does nothing, so a second call through the same variable also succeeds. Other
    // copies of the handle are not reset and must not be used afterwards.
    delete *env;
    *env = nullptr;
    return MSK_RES_OK;
}

MSKrescodee MSK_maketask(MSKenv_t env, MSKint32t maxRows, MSKint32t maxColumns, MSKtask_t* task)
{
    // The output is cleared before the other arguments are tested, so a failed call leaves a null
    // task rather than an old value. For example, maxRows = -1 with a valid environment returns
    // MSK_RES_ERR_ARGUMENT with *task null.
    if (!task)
        return MSK_RES_ERR_ARGUMENT;
    *task = nullptr;
    // The environment is only tested for null; the task's handle keeps no pointer to it.
    if (!env)
        return MSK_RES_ERR_NULL_HANDLE;
    if (maxRows < 0 || maxColumns < 0)
        return MSK_RES_ERR_ARGUMENT;
    // This call has no task yet and so cannot use withTask; its own handler reports exceptions,
    // running out of memory included, as MSK_RES_ERR_OPTIMIZER.
    try {
        auto handle = std::make_unique<MskTaskHandle>();
        handle->task = mosek::Task::make();
        if (!handle->task)
            return MSK_RES_ERR_OPTIMIZER;
        // The unique_ptr still owns the handle here, so an exception from resize frees handle and
        // task. Ownership passes to the caller only at the release that follows.
        handle->task->resize(maxRows, maxColumns, 0);
        *task = handle.release();
        return MSK_RES_OK;
    } catch (...) {
        return MSK_RES_ERR_OPTIMIZER;
    }
}

MSKrescodee MSK_deletetask(MSKtask_t* task)
{
    if (!task)
        return MSK_RES_ERR_ARGUMENT;
    // Destroys the mosek::Task through the handle's unique_ptr. As with the environment, only the
    // caller's variable is reset, and a null task is accepted.
    delete *task;
    *task = nullptr;
    return MSK_RES_OK;
}

MSKrescodee MSK_getversion(MSKint32t* major, MSKint32t* minor, MSKint32t* revision)
{
    if (!major || !minor || !revision)
        return MSK_RES_ERR_ARGUMENT;
    *major = versionMajor;
    *minor = versionMinor;
    *revision = versionRevision;
    return MSK_RES_OK;
}

MSKrescodee MSK_linkfunctoenvstream(MSKenv_t env, MSKstreamtypee, MSKuserhandle_t handle, MSKstreamfunc function)
{
    if (!env)
        return MSK_RES_ERR_NULL_HANDLE;
    // Replaces whatever was linked before, so a null function unlinks it. The stream type is
    // ignored: there is one function for an environment.
    env->logFunction = function;
    env->logHandle = handle;
    return MSK_RES_OK;
}

MSKrescodee MSK_putintparam(MSKtask_t task, MSKiparame parameter, MSKint32t value)
{
    return withTask(task, [&](mosek::Task& t) { return t.putIntParameter(parameter, value); });
}

MSKrescodee MSK_getintparam(MSKtask_t task, MSKiparame parameter, MSKint32t* value)
{
    return withTask(task, [&](mosek::Task& t) { return t.intParameter(parameter, value); });
}

MSKrescodee MSK_linkfiletotaskstream(MSKtask_t task, MSKstreamtypee, const char* path, MSKint32t append)
{
    // Any non-zero append counts as true; the stream type is ignored.
    return withTask(task, [&](mosek::Task& t) { return t.linkLogFile(path, append != 0); });
}

MSKrescodee MSK_echotask(MSKtask_t task, MSKstreamtypee, const char* format, ...)
{
    // The argument list is captured by reference and read inside the call. Because withTask lets
    // no exception out, va_end is reached on every path, also when the handle is null and the
    // format is never looked at.
    va_list arguments;
    va_start(arguments, format);
    const MSKrescodee result = withTask(task, [&](mosek::Task& t) { return t.echo(format, arguments); });
    va_end(arguments);
    return result;
}

MSKrescodee MSK_resizetask(MSKtask_t task, MSKint32t maxRows, MSKint32t maxColumns, MSKint32t maxCones,
                           MSKint64t maxNonZeros, MSKint64t maxQuadraticNonZeros)
{
    // Cones and quadratic entries have no counterpart in Task::resize: their sizes are tested for
    // sign here and then dropped. The other three are passed on as given.
    if (maxCones < 0 || maxQuadraticNonZeros < 0)
        return MSK_RES_ERR_ARGUMENT;
    return withTask(task, [&](mosek::Task& t) { return t.resize(maxRows, maxColumns, maxNonZeros); });
}

MSKrescodee MSK_inputdata(MSKtask_t task, MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows,
                          MSKint32t columns, const MSKrealt* cost, MSKrealt fixedTerm,
                          const MSKint32t* columnBegin, const MSKint32t* columnEnd, const MSKint32t* rowIndex,
                          const MSKrealt* value, const MSKboundkeye* rowKeys, const MSKrealt* rowLower,
                          const MSKrealt* rowUpper, const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                          const MSKrealt* columnUpper)
{
    // Nothing is tested here beyond the handle; the result is that of Task::inputData.
    return withTask(task, [&](mosek::Task& t) {
        return t.inputData(maxRows, maxColumns, rows, columns, cost, fixedTerm, columnBegin, columnEnd, rowIndex,
                           value, rowKeys, rowLower, rowUpper, columnKeys, columnLower, columnUpper);
    });
}

MSKrescodee MSK_getnumcon(MSKtask_t task, MSKint32t* rows)
{
    if (!rows)
        return MSK_RES_ERR_ARGUMENT;
    // The count is written inside the call, so *rows keeps its old value when the handle is null.
    return withTask(task, [&](mosek::Task& t) {
        *rows = t.rowCount();
        return static_cast<MSKrescodee>(MSK_RES_OK);
    });
}

MSKrescodee MSK_getnumvar(MSKtask_t task, MSKint32t* columns)
{
    if (!columns)
        return MSK_RES_ERR_ARGUMENT;
    return withTask(task, [&](mosek::Task& t) {
        *columns = t.columnCount();
        return static_cast<MSKrescodee>(MSK_RES_OK);
    });
}

MSKrescodee MSK_appendvars(MSKtask_t task, MSKint32t count)
{
    return withTask(task, [&](mosek::Task& t) { return t.appendColumns(count); });
}

MSKrescodee MSK_appendcons(MSKtask_t task, MSKint32t count)
{
    return withTask(task, [&](mosek::Task& t) { return t.appendRows(count); });
}

MSKrescodee MSK_appendbarvars(MSKtask_t task, MSKint32t count, const MSKint32t* dimensions)
{
    return withTask(task, [&](mosek::Task& t) { return t.appendBarColumns(count, dimensions); });
}

MSKrescodee MSK_appendsparsesymmat(MSKtask_t task, MSKint32t dimension, MSKint64t count, const MSKint32t*,
                                   const MSKint32t*, const MSKrealt*, MSKint64t* index)
{
    // Only the dimension and the number of entries reach the task; the subscripts and values are
    // not passed on.
    return withTask(task, [&](mosek::Task& t) { return t.appendSymmetricMatrix(dimension, count, index); });
}

MSKrescodee MSK_putbarcj(MSKtask_t task, MSKint32t barColumn, MSKint64t count, const MSKint64t*, const MSKrealt*)
{
    // Shares putBarEntry with MSK_putbaraij; row -1 marks the entry as belonging to the objective
    // instead of a constraint. Of the matrix list only its length is passed.
    return withTask(task, [&](mosek::Task& t) { return t.putBarEntry(-1, barColumn, count); });
}

MSKrescodee MSK_putbaraij(MSKtask_t task, MSKint32t row, MSKint32t barColumn, MSKint64t count, const MSKint64t*,
                          const MSKrealt*)
{
    return withTask(task, [&](mosek::Task& t) { return t.putBarEntry(row, barColumn, count); });
}

MSKrescodee MSK_putvartype(MSKtask_t task, MSKint32t column, MSKvariabletypee type)
{
    return withTask(task, [&](mosek::Task& t) { return t.putColumnType(column, type); });
}

MSKrescodee MSK_putvarbound(MSKtask_t task, MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper)
{
    return withTask(task, [&](mosek::Task& t) { return t.putColumnBound(column, key, lower, upper); });
}

MSKrescodee MSK_putconbound(MSKtask_t task, MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper)
{
    return withTask(task, [&](mosek::Task& t) { return t.putRowBound(row, key, lower, upper); });
}

MSKrescodee MSK_putvarboundlist(MSKtask_t task, MSKint32t count, const MSKint32t* columns, const MSKboundkeye* keys,
                                const MSKrealt* lower, const MSKrealt* upper)
{
    // The lambda fixes the target as column bounds; argument tests and the stop at the first
    // failure are putBoundList's.
    return putBoundList(task, count, columns, keys, lower, upper,
                        [](mosek::Task& t, MSKint32t j, MSKboundkeye key, MSKrealt l, MSKrealt u) {
                            return t.putColumnBound(j, key, l, u);
                        });
}

MSKrescodee MSK_putconboundlist(MSKtask_t task, MSKint32t count, const MSKint32t* rows, const MSKboundkeye* keys,
                                const MSKrealt* lower, const MSKrealt* upper)
{
    return putBoundList(task, count, rows, keys, lower, upper,
                        [](mosek::Task& t, MSKint32t i, MSKboundkeye key, MSKrealt l, MSKrealt u) {
                            return t.putRowBound(i, key, l, u);
                        });
}

MSKrescodee MSK_chgconbound(MSKtask_t task, MSKint32t row, MSKint32t lower, MSKint32t finite, MSKrealt value)
{
    // The two integer flags become booleans here, so any non-zero value, not just 1, counts as
    // set.
    return withTask(task, [&](mosek::Task& t) { return t.changeRowBound(row, lower != 0, finite != 0, value); });
}

MSKrescodee MSK_putaij(MSKtask_t task, MSKint32t row, MSKint32t column, MSKrealt value)
{
    return withTask(task, [&](mosek::Task& t) { return t.putEntry(row, column, value); });
}

MSKrescodee MSK_putaijlist(MSKtask_t task, MSKint32t count, const MSKint32t* rows, const MSKint32t* columns,
                           const MSKrealt* values)
{
    // As for the bound lists, an empty list may come with null arrays, and this test runs before
    // the handle's.
    if (count < 0 || (count > 0 && (!rows || !columns || !values)))
        return MSK_RES_ERR_ARGUMENT;
    return withTask(task, [&](mosek::Task& t) {
        // Entries are written in order, so a later duplicate wins.
        for (MSKint32t k = 0; k < count; ++k) {
            // Entries before a failing one are not undone, so after an error the matrix may hold
            // part of the list.
            const MSKrescodee result = t.putEntry(rows[k], columns[k], values[k]);
            if (result != MSK_RES_OK)
                return result;
        }
        return static_cast<MSKrescodee>(MSK_RES_OK);
    });
}

MSKrescodee MSK_putclist(MSKtask_t task, MSKint32t count, const MSKint32t* columns, const MSKrealt* values)
{
    if (count < 0 || (count > 0 && (!columns || !values)))
        return MSK_RES_ERR_ARGUMENT;
    // Same pattern as MSK_putaijlist: costs are put one by one and the first error ends the list,
    // leaving the earlier ones put.
    return withTask(task, [&](mosek::Task& t) {
        for (MSKint32t k = 0; k < count; ++k) {
            const MSKrescodee result = t.putCost(columns[k], values[k]);
            if (result != MSK_RES_OK)
                return result;
        }
        return static_cast<MSKrescodee>(MSK_RES_OK);
    });
}

MSKrescodee MSK_putobjsense(MSKtask_t task, MSKobjsensee sense)
{
    return withTask(task, [&](mosek::Task& t) { return t.putObjectiveSense(sense); });
}

MSKrescodee MSK_writedata(MSKtask_t task, const char* path)
{
    return withTask(task, [&](mosek::Task& t) { return t.writeData(path); });
}

MSKrescodee MSK_putcallbackfunc(MSKtask_t task, MSKcallbackfunc function, MSKuserhandle_t handle)
{
    return withTask(task, [&](mosek::Task& t) {
        // Null removes the callback: the task gets an empty check instead of a wrapper that would
        // call through a null pointer.
        if (!function)
            return t.putStopCheck({});
        // The inner lambda captures by value because the check is called after this function has
        // returned, when references to its parameters would dangle. The callback gets the same
        // task handle, so that handle must stay alive while the check is in use. Caller code 0 and
        // null arrays are passed each time, and a non-zero result means stop.
        return t.putStopCheck([=] { return function(task, handle, 0, nullptr, nullptr, nullptr) != 0; });
    });
}

MSKrescodee MSK_optimize(MSKtask_t task)
{
    // Termination codes such as MSK_RES_TRM_USER_CALLBACK come back through this return value too,
    // so a result other than MSK_RES_OK need not be an error.
    return withTask(task, [&](mosek::Task& t) { return t.optimize(); });
}

MSKrescodee MSK_solutionsummary(MSKtask_t task, MSKstreamtypee)
{
    return withTask(task, [&](mosek::Task& t) { return t.writeSummary(); });
}

MSKrescodee MSK_optimizersummary(MSKtask_t task, MSKstreamtypee)
{
    // Writes nothing; the call succeeds on any valid task, and withTask still reports a null
    // handle.
    return withTask(task, [&](mosek::Task&) { return static_cast<MSKrescodee>(MSK_RES_OK); });
}

MSKrescodee MSK_getsolsta(MSKtask_t task, MSKsoltypee solution, MSKsolstae* status)
{
    return withTask(task, [&](mosek::Task& t) { return t.solutionStatus(solution, status); });
}

MSKrescodee MSK_getprimalobj(MSKtask_t task, MSKsoltypee solution, MSKrealt* value)
{
    return withTask(task, [&](mosek::Task& t) { return t.primalObjective(solution, value); });
}

MSKrescodee MSK_getsolutioninfo(MSKtask_t task, MSKsoltypee solution, MSKrealt* primalObjective,
                                MSKrealt* primalRowViolation, MSKrealt* primalColumnViolation,
                                MSKrealt* primalBarViolation, MSKrealt* primalConeViolation,
                                MSKrealt* primalIntegerViolation, MSKrealt* dualObjective,
                                MSKrealt* dualRowViolation, MSKrealt* dualColumnViolation,
                                MSKrealt* dualBarViolation, MSKrealt* dualConeViolation)
{
    // The order here must match the order in which Task::solutionInfo fills its array, since the
    // two are joined by position alone: slot 0 is the primal objective, slot 6 the dual one.
    MSKrealt* outputs[11] = {primalObjective, primalRowViolation, primalColumnViolation, primalBarViolation,
                             primalConeViolation, primalIntegerViolation, dualObjective, dualRowViolation,
                             dualColumnViolation, dualBarViolation, dualConeViolation};
    // The task fills a local array first, so the caller's variables stay untouched on failure, and
    // a null pointer skips a value the caller does not want.
    return withTask(task, [&](mosek::Task& t) {
        MSKrealt values[11] = {};
        const MSKrescodee result = t.solutionInfo(solution, values);
        if (result == MSK_RES_OK)
            for (int k = 0; k < 11; ++k)
                if (outputs[k])
                    *outputs[k] = values[k];
        return result;
    });
}

MSKrescodee MSK_getsolutionslice(MSKtask_t task, MSKsoltypee solution, MSKsoliteme item, MSKint32t first,
                                 MSKint32t last, MSKrealt* values)
{
    return withTask(task, [&](mosek::Task& t) { return t.solutionSlice(solution, item, first, last, values); });
}

MSKrescodee MSK_getbarxj(MSKtask_t task, MSKsoltypee solution, MSKint32t barColumn, MSKrealt* values)
{
    // The flag alone separates this call from MSK_getbarsj: false asks for the primal values, true
    // for the dual ones.
    return withTask(task, [&](mosek::Task& t) { return t.barValues(solution, barColumn, false, values); });
}

MSKrescodee MSK_getbarsj(MSKtask_t task, MSKsoltypee solution, MSKint32t barColumn, MSKrealt* values)
{
    return withTask(task, [&](mosek::Task& t) { return t.barValues(solution, barColumn, true, values); });
}

} // extern "C"
