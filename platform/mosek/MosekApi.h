/*
 * Declares the C interface, its handle types and its numeric codes, through which a programme is
 * built, solved and read back. A caller makes an environment, makes a task from it, loads rows,
 * columns, bounds and costs, calls MSK_optimize, and then asks for status and values before
 * deleting both handles. Functions report through an MSKrescodee and return their data through
 * pointers, so the result has to be looked at before the data is used. The C linkage keeps the
 * function names unmangled.
 */
#pragma once

// The optimiser interface that the programming layer calls for solver code 2.
// Our own declarations of the calls, types and numbers the back-end relies on;
// the calls are served by the task implementation of this folder (Task.h).

#include <cstdint>

typedef int32_t MSKint32t;
typedef int64_t MSKint64t;
typedef double MSKrealt;
// The code types from here to MSKoptimizertypee are plain int, so the compiler does not notice a
// bound key passed where a solution type belongs, nor a number outside the enums below.
typedef int MSKrescodee;
typedef int MSKboundkeye;
typedef int MSKsoltypee;
typedef int MSKsoliteme;
typedef int MSKsolstae;
typedef int MSKstreamtypee;
typedef int MSKiparame;
typedef int MSKobjsensee;
typedef int MSKvariabletypee;
typedef int MSKoptimizertypee;
// A pointer of the caller's, handed back unchanged to its callback; whatever it points to must
// live as long as the callback can be called.
typedef void* MSKuserhandle_t;
typedef void (*MSKstreamfunc)(MSKuserhandle_t handle, const char* text);

// The structs are only named here, so callers can hold and pass these pointers but not look
// inside. Their definitions are in MosekApi.cpp, which can change them without touching callers.
typedef struct MskEnvironment* MSKenv_t;
typedef struct MskTaskHandle* MSKtask_t;
typedef int MSKcallbackcodee;
// Called now and then during an optimisation; a result other than 0 stops it.
// This layer passes no information arrays (null pointers).
typedef MSKint32t (*MSKcallbackfunc)(MSKtask_t task, MSKuserhandle_t handle, MSKcallbackcodee caller,
                                     const MSKrealt* doubleInfo, const MSKint32t* intInfo,
                                     const MSKint64t* longInfo);

// The numbers are part of the interface and are written out for that reason. Code that tests only
// for a non-zero result would take the terminations from 10000 up for failures.
enum {
    MSK_RES_OK = 0,
    // The optimisation reached its iteration limit, with no solution.
    MSK_RES_TRM_MAX_ITERATIONS = 10000,
    MSK_RES_TRM_STALL = 10006,
    // The optimisation was stopped by the task's callback.
    MSK_RES_TRM_USER_CALLBACK = 10007,
    // Failures of this layer; any value other than the three above is an error.
    MSK_RES_ERR_NULL_HANDLE = 1000,
    // Returned by this layer for a null output pointer, a negative count or size, or a null array
    // with a positive count.
    MSK_RES_ERR_ARGUMENT = 1001,
    MSK_RES_ERR_INDEX = 1002,
    MSK_RES_ERR_BOUND_KEY = 1003,
    MSK_RES_ERR_NOT_FINITE = 1004,
    MSK_RES_ERR_UNSUPPORTED = 1005,
    MSK_RES_ERR_NO_SOLUTION = 1006,
    // Also the code for any exception other than lack of memory, and for an environment or task
    // that could not be made.
    MSK_RES_ERR_OPTIMIZER = 1007,
    MSK_RES_ERR_FILE = 1008,
    // Given when a call on an existing task runs out of memory; MSK_maketask reports that case as
    // MSK_RES_ERR_OPTIMIZER.
    MSK_RES_ERR_SPACE = 1051
};

// Key 0 is MSK_BK_LO, so an array of keys left zeroed does not mean free: MSK_BK_FR is 3.
enum { MSK_BK_LO = 0, MSK_BK_UP = 1, MSK_BK_FX = 2, MSK_BK_FR = 3, MSK_BK_RA = 4 };
enum { MSK_SOL_ITR = 0, MSK_SOL_BAS = 1, MSK_SOL_ITG = 2 };
// Selects what MSK_getsolutionslice copies out.
enum {
    MSK_SOL_ITEM_XC = 0,
    MSK_SOL_ITEM_XX = 1,
    MSK_SOL_ITEM_Y = 2,
    MSK_SOL_ITEM_SLC = 3,
    MSK_SOL_ITEM_SUC = 4,
    MSK_SOL_ITEM_SLX = 5,
    MSK_SOL_ITEM_SUX = 6
};
enum { MSK_STREAM_LOG = 0 };
enum { MSK_OBJECTIVE_SENSE_MINIMIZE = 0, MSK_OBJECTIVE_SENSE_MAXIMIZE = 1 };
enum { MSK_VAR_TYPE_CONT = 0, MSK_VAR_TYPE_INT = 1 };
enum { MSK_OPTIMIZER_CONIC = 0, MSK_OPTIMIZER_INTPNT = 4, MSK_OPTIMIZER_MIXED_INT = 5 };
// The values have a gap, 7 and 8 having no name here, so they cannot serve as indices into a table
// of eight.
enum {
    MSK_SOL_STA_UNKNOWN = 0,
    MSK_SOL_STA_OPTIMAL = 1,
    MSK_SOL_STA_PRIM_FEAS = 2,
    MSK_SOL_STA_DUAL_FEAS = 3,
    MSK_SOL_STA_PRIM_AND_DUAL_FEAS = 4,
    MSK_SOL_STA_PRIM_INFEAS_CER = 5,
    MSK_SOL_STA_DUAL_INFEAS_CER = 6,
    // A separate code from MSK_SOL_STA_OPTIMAL: a test for that one alone misses an integer
    // optimum.
    MSK_SOL_STA_INTEGER_OPTIMAL = 9
};
// Integer parameters by number.
enum {
    MSK_IPAR_AUTO_SORT_A_BEFORE_OPT = 2,
    MSK_IPAR_INTPNT_BASIS = 16,
    MSK_IPAR_INTPNT_SCALING = 28,
    MSK_IPAR_INTPNT_SOLVE_FORM = 29,
    MSK_IPAR_OPTIMIZER = 97,
    MSK_IPAR_PRESOLVE_ELIMINATOR_MAX_NUM_TRIES = 101,
    MSK_IPAR_PRESOLVE_LINDEP_USE = 105,
    MSK_IPAR_PRESOLVE_USE = 108,
    MSK_IPAR_WRITE_GENERIC_NAMES = 159,
    MSK_IPAR_WRITE_PRECISION = 172
};

// Bounds at or beyond this magnitude are infinite.
#define MSK_INFINITY 1.0e30

extern "C" {

// The debug file name is accepted and ignored. The caller owns the result and frees it with
// MSK_deleteenv.
MSKrescodee MSK_makeenv(MSKenv_t* env, const char* debugFile);
MSKrescodee MSK_deleteenv(MSKenv_t* env);
// Sets *task to null on failure, provided task itself is not null. Free the result with
// MSK_deletetask.
MSKrescodee MSK_maketask(MSKenv_t env, MSKint32t maxRows, MSKint32t maxColumns, MSKtask_t* task);
MSKrescodee MSK_deletetask(MSKtask_t* task);
MSKrescodee MSK_getversion(MSKint32t* major, MSKint32t* minor, MSKint32t* revision);
MSKrescodee MSK_linkfunctoenvstream(MSKenv_t env, MSKstreamtypee stream, MSKuserhandle_t handle,
                                    MSKstreamfunc function);

MSKrescodee MSK_putintparam(MSKtask_t task, MSKiparame parameter, MSKint32t value);
MSKrescodee MSK_getintparam(MSKtask_t task, MSKiparame parameter, MSKint32t* value);
MSKrescodee MSK_linkfiletotaskstream(MSKtask_t task, MSKstreamtypee stream, const char* path,
                                     MSKint32t append);
// The arguments after the format are passed on as a va_list, so their types must be the ones the
// format names.
MSKrescodee MSK_echotask(MSKtask_t task, MSKstreamtypee stream, const char* format, ...);

MSKrescodee MSK_resizetask(MSKtask_t task, MSKint32t maxRows, MSKint32t maxColumns, MSKint32t maxCones,
                           MSKint64t maxNonZeros, MSKint64t maxQuadraticNonZeros);
MSKrescodee MSK_inputdata(MSKtask_t task, MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows,
                          MSKint32t columns, const MSKrealt* cost, MSKrealt fixedTerm,
                          const MSKint32t* columnBegin, const MSKint32t* columnEnd, const MSKint32t* rowIndex,
                          const MSKrealt* value, const MSKboundkeye* rowKeys, const MSKrealt* rowLower,
                          const MSKrealt* rowUpper, const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                          const MSKrealt* columnUpper);
MSKrescodee MSK_getnumcon(MSKtask_t task, MSKint32t* rows);
MSKrescodee MSK_getnumvar(MSKtask_t task, MSKint32t* columns);

MSKrescodee MSK_appendvars(MSKtask_t task, MSKint32t count);
MSKrescodee MSK_appendcons(MSKtask_t task, MSKint32t count);
MSKrescodee MSK_appendbarvars(MSKtask_t task, MSKint32t count, const MSKint32t* dimensions);
// The matrix's number comes back through index, for use in the lists of MSK_putbarcj and
// MSK_putbaraij.
MSKrescodee MSK_appendsparsesymmat(MSKtask_t task, MSKint32t dimension, MSKint64t count, const MSKint32t* rows,
                                   const MSKint32t* columns, const MSKrealt* values, MSKint64t* index);
MSKrescodee MSK_putbarcj(MSKtask_t task, MSKint32t barColumn, MSKint64t count, const MSKint64t* matrices,
                         const MSKrealt* weights);
MSKrescodee MSK_putbaraij(MSKtask_t task, MSKint32t row, MSKint32t barColumn, MSKint64t count,
                          const MSKint64t* matrices, const MSKrealt* weights);
MSKrescodee MSK_putvartype(MSKtask_t task, MSKint32t column, MSKvariabletypee type);

MSKrescodee MSK_putvarbound(MSKtask_t task, MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper);
MSKrescodee MSK_putconbound(MSKtask_t task, MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper);
// Stops at the first entry refused, with the earlier ones already put; the arrays may be null only
// when count is 0.
MSKrescodee MSK_putvarboundlist(MSKtask_t task, MSKint32t count, const MSKint32t* columns,
                                const MSKboundkeye* keys, const MSKrealt* lower, const MSKrealt* upper);
MSKrescodee MSK_putconboundlist(MSKtask_t task, MSKint32t count, const MSKint32t* rows, const MSKboundkeye* keys,
                                const MSKrealt* lower, const MSKrealt* upper);
// lower and finite are flags, true for any non-zero value; only value is a number for the bound.
MSKrescodee MSK_chgconbound(MSKtask_t task, MSKint32t row, MSKint32t lower, MSKint32t finite, MSKrealt value);
MSKrescodee MSK_putaij(MSKtask_t task, MSKint32t row, MSKint32t column, MSKrealt value);
// Triplets in any order; the three arrays run in parallel and each needs count entries.
MSKrescodee MSK_putaijlist(MSKtask_t task, MSKint32t count, const MSKint32t* rows, const MSKint32t* columns,
                           const MSKrealt* values);
MSKrescodee MSK_putclist(MSKtask_t task, MSKint32t count, const MSKint32t* columns, const MSKrealt* values);
MSKrescodee MSK_putobjsense(MSKtask_t task, MSKobjsensee sense);
MSKrescodee MSK_writedata(MSKtask_t task, const char* path);

// One call sets both the function and its handle; a null function takes the callback away. The
// task passed here is the one the callback receives.
MSKrescodee MSK_putcallbackfunc(MSKtask_t task, MSKcallbackfunc function, MSKuserhandle_t handle);
// Returns MSK_RES_OK, one of the three terminations or an error; the quality of what was found is
// asked for separately with MSK_getsolsta.
MSKrescodee MSK_optimize(MSKtask_t task);
MSKrescodee MSK_solutionsummary(MSKtask_t task, MSKstreamtypee stream);
MSKrescodee MSK_optimizersummary(MSKtask_t task, MSKstreamtypee stream);

MSKrescodee MSK_getsolsta(MSKtask_t task, MSKsoltypee solution, MSKsolstae* status);
MSKrescodee MSK_getprimalobj(MSKtask_t task, MSKsoltypee solution, MSKrealt* value);
// Any of the eleven output pointers may be null, and none is written unless the result is
// MSK_RES_OK.
MSKrescodee MSK_getsolutioninfo(MSKtask_t task, MSKsoltypee solution, MSKrealt* primalObjective,
                                MSKrealt* primalRowViolation, MSKrealt* primalColumnViolation,
                                MSKrealt* primalBarViolation, MSKrealt* primalConeViolation,
                                MSKrealt* primalIntegerViolation, MSKrealt* dualObjective,
                                MSKrealt* dualRowViolation, MSKrealt* dualColumnViolation,
                                MSKrealt* dualBarViolation, MSKrealt* dualConeViolation);
MSKrescodee MSK_getsolutionslice(MSKtask_t task, MSKsoltypee solution, MSKsoliteme item, MSKint32t first,
                                 MSKint32t last, MSKrealt* values);
// Takes no length, so the caller must size values from the dimension it gave that variable in
// MSK_appendbarvars.
MSKrescodee MSK_getbarxj(MSKtask_t task, MSKsoltypee solution, MSKint32t barColumn, MSKrealt* values);
MSKrescodee MSK_getbarsj(MSKtask_t task, MSKsoltypee solution, MSKint32t barColumn, MSKrealt* values);

} // extern "C"
