#pragma once

#include "platform/mosek/MosekApi.h"

#include <cstdarg>
#include <functional>
#include <memory>

namespace mosek {

// What an optimiser task answers to the MSK_ calls that take a task. The calls
// are forwarded to the task made by the current factory, so a test can serve
// them by a scripted task of its own.
class Task {
public:
    virtual ~Task();

    virtual MSKrescodee putIntParameter(MSKiparame parameter, MSKint32t value) = 0;
    virtual MSKrescodee intParameter(MSKiparame parameter, MSKint32t* value) const = 0;
    virtual MSKrescodee linkLogFile(const char* path, bool append) = 0;
    virtual MSKrescodee echo(const char* format, va_list arguments) = 0;

    virtual MSKrescodee resize(MSKint32t maxRows, MSKint32t maxColumns, MSKint64t maxNonZeros) = 0;
    virtual MSKrescodee inputData(MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows, MSKint32t columns,
                                  const MSKrealt* cost, MSKrealt fixedTerm, const MSKint32t* columnBegin,
                                  const MSKint32t* columnEnd, const MSKint32t* rowIndex, const MSKrealt* value,
                                  const MSKboundkeye* rowKeys, const MSKrealt* rowLower, const MSKrealt* rowUpper,
                                  const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                                  const MSKrealt* columnUpper) = 0;
    virtual MSKint32t rowCount() const = 0;
    virtual MSKint32t columnCount() const = 0;

    virtual MSKrescodee appendColumns(MSKint32t count) = 0;
    virtual MSKrescodee appendRows(MSKint32t count) = 0;
    virtual MSKrescodee appendBarColumns(MSKint32t count, const MSKint32t* dimensions) = 0;
    virtual MSKrescodee appendSymmetricMatrix(MSKint32t dimension, MSKint64t count, MSKint64t* index) = 0;
    virtual MSKrescodee putBarEntry(MSKint32t row, MSKint32t barColumn, MSKint64t count) = 0;
    virtual MSKrescodee putColumnType(MSKint32t column, MSKvariabletypee type) = 0;

    virtual MSKrescodee putColumnBound(MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper) = 0;
    virtual MSKrescodee putRowBound(MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper) = 0;
    virtual MSKrescodee changeRowBound(MSKint32t row, bool lower, bool finite, MSKrealt value) = 0;
    virtual MSKrescodee putEntry(MSKint32t row, MSKint32t column, MSKrealt value) = 0;
    virtual MSKrescodee putCost(MSKint32t column, MSKrealt value) = 0;
    virtual MSKrescodee putObjectiveSense(MSKobjsensee sense) = 0;
    virtual MSKrescodee writeData(const char* path) = 0;

    // Asked now and then during an optimisation; true stops it (an empty check
    // removes it). A task that cannot stop midway refuses it.
    virtual MSKrescodee putStopCheck(std::function<bool()> check);
    virtual MSKrescodee optimize() = 0;
    virtual MSKrescodee writeSummary() = 0;

    virtual MSKrescodee solutionStatus(MSKsoltypee solution, MSKsolstae* status) const = 0;
    virtual MSKrescodee primalObjective(MSKsoltypee solution, MSKrealt* value) const = 0;
    // values: primal objective, row, column, bar, cone and integer violations, dual
    // objective, row, column, bar and cone violations (the order of the call).
    virtual MSKrescodee solutionInfo(MSKsoltypee solution, MSKrealt values[11]) const = 0;
    virtual MSKrescodee solutionSlice(MSKsoltypee solution, MSKsoliteme item, MSKint32t first, MSKint32t last,
                                      MSKrealt* values) const = 0;
    virtual MSKrescodee barValues(MSKsoltypee solution, MSKint32t barColumn, bool dual, MSKrealt* values) const = 0;

    using Factory = std::function<std::unique_ptr<Task>()>;
    // Makes the tasks of MSK_maketask; an empty factory restores the Clp-served task.
    static void setFactory(Factory factory);
    static std::unique_ptr<Task> make();
};

} // namespace mosek
