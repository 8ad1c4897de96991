/*
 * Forwards the calls of a solve to ClpTask and bends what comes back to a Script. A ScriptedTasks
 * must be alive when a matrix chooses the MOSEK back-end; the task made then is reached through
 * last, and its script is read at each call, so a test can change it between solves. Refusals of
 * inputData and the appends come before the base call and leave the Clp programme untouched.
 * Scripted outcomes of optimize and the solution queries are laid over the base call's own answer,
 * and the records grow until a test clears them.
 */
#pragma once

// A task of our optimiser layer whose outcome is scripted: it solves through
// Clp as usual, then answers the result code, solution status, objectives and
// failures given in advance, and records the parameters, bounds and costs it
// receives. Installed as the task factory for one test.
#include "platform/mosek/ClpTask.h"

#include <limits>
#include <utility>
#include <vector>

namespace mpltest {

// Tests fill this by position, as in {MSK_RES_OK, 0, 1.0, 0.5, 802}, so the order of the first
// five fields must stay. A default Script changes nothing.
struct Script {
    MSKrescodee optimizeResult = MSK_RES_OK;
    int solutionStatus = -1;  // -1: as solved
    double primal = std::numeric_limits<double>::quiet_NaN();  // NaN: as solved
    double dual = std::numeric_limits<double>::quiet_NaN();
    MSKrescodee infoResult = MSK_RES_OK;
    MSKrescodee appendColumnsResult = MSK_RES_OK;
    MSKrescodee appendRowsResult = MSK_RES_OK;
    MSKrescodee inputDataResult = MSK_RES_OK;
};

struct BoundCall {
    int index;
    MSKboundkeye key;
    double lower, upper;
};

class ScriptedTask : public mosek::ClpTask {
public:
    Script script;
    std::vector<std::pair<int, int>> parameters;
    std::vector<BoundCall> columnBounds, rowBounds;
    std::vector<std::pair<int, double>> costs;
    int inputCount = 0;

    MSKrescodee putIntParameter(MSKiparame parameter, MSKint32t value) override
    {
        parameters.emplace_back(parameter, value);
        return ClpTask::putIntParameter(parameter, value);
    }
    MSKrescodee putColumnBound(MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper) override
    {
        columnBounds.push_back({column, key, lower, upper});
        return ClpTask::putColumnBound(column, key, lower, upper);
    }
    MSKrescodee putRowBound(MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper) override
    {
        rowBounds.push_back({row, key, lower, upper});
        return ClpTask::putRowBound(row, key, lower, upper);
    }
    MSKrescodee putCost(MSKint32t column, MSKrealt value) override
    {
        costs.emplace_back(column, value);
        return ClpTask::putCost(column, value);
    }
    MSKrescodee inputData(MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows, MSKint32t columns,
                          const MSKrealt* cost, MSKrealt fixedTerm, const MSKint32t* columnBegin,
                          const MSKint32t* columnEnd, const MSKint32t* rowIndex, const MSKrealt* value,
                          const MSKboundkeye* rowKeys, const MSKrealt* rowLower, const MSKrealt* rowUpper,
                          const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                          const MSKrealt* columnUpper) override
    {
        // Counted before the refusal, so a hand-over refused once and then repeated shows as 2.
        ++inputCount;
        if (script.inputDataResult != MSK_RES_OK)
            return script.inputDataResult;
        return ClpTask::inputData(maxRows, maxColumns, rows, columns, cost, fixedTerm, columnBegin, columnEnd,
                                  rowIndex, value, rowKeys, rowLower, rowUpper, columnKeys, columnLower,
                                  columnUpper);
    }
    MSKrescodee appendColumns(MSKint32t count) override
    {
        if (script.appendColumnsResult != MSK_RES_OK)
            return script.appendColumnsResult;
        return ClpTask::appendColumns(count);
    }
    MSKrescodee appendRows(MSKint32t count) override
    {
        if (script.appendRowsResult != MSK_RES_OK)
            return script.appendRowsResult;
        return ClpTask::appendRows(count);
    }
    MSKrescodee optimize() override
    {
        // The real solve runs even when a code is scripted, so that the queries afterwards have
        // its outcome to start from. A script of MSK_RES_OK lets a genuine failure code through.
        const MSKrescodee solved = ClpTask::optimize();
        return script.optimizeResult != MSK_RES_OK ? script.optimizeResult : solved;
    }
    MSKrescodee solutionStatus(MSKsoltypee solution, MSKsolstae* status) const override
    {
        const MSKrescodee result = ClpTask::solutionStatus(solution, status);
        if (script.solutionStatus >= 0)
            *status = script.solutionStatus;
        return result;
    }
    MSKrescodee primalObjective(MSKsoltypee solution, MSKrealt* value) const override
    {
        const MSKrescodee result = ClpTask::primalObjective(solution, value);
        // NaN is not equal to itself, so this holds just when a value was scripted.
        if (script.primal == script.primal)
            *value = script.primal;
        return result;
    }
    MSKrescodee solutionInfo(MSKsoltypee solution, MSKrealt values[11]) const override
    {
        const MSKrescodee result = ClpTask::solutionInfo(solution, values);
        // The primal objective is replaced here as well as in primalObjective, so that both
        // queries agree. With a primal of 1 and a dual of 0.996 the caller sees a gap of 0.004.
        if (script.primal == script.primal)
            values[0] = script.primal;
        if (script.dual == script.dual)
            values[6] = script.dual;
        return script.infoResult != MSK_RES_OK ? script.infoResult : result;
    }
};

// Makes scripted tasks while it lives; last is the task made last.
class ScriptedTasks {
public:
    // The factory captures this object's address, so the object must stay where it was made until
    // its destructor resets the factory.
    ScriptedTasks()
    {
        mosek::Task::setFactory([this] {
            auto task = std::make_unique<ScriptedTask>();
            // The pointer does not own the task and is valid only as long as the owner keeps it.
            last = task.get();
            return std::unique_ptr<mosek::Task>(std::move(task));
        });
    }
    ~ScriptedTasks() { mosek::Task::setFactory(nullptr); }
    ScriptedTask* last = nullptr;
};

} // namespace mpltest
