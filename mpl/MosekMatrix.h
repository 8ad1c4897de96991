#pragma once

#include "mpl/SolverBackEnd.h"

#include "platform/mosek/MosekApi.h"

#include <string>

namespace mpl {

// Back-end of solver code 2: one optimiser environment and task kept in line
// with the matrix from solve to solve and optimised by the interior-point
// optimiser; its solution status and duality gap give the problem status.
class MosekMatrix : public SolverBackEnd {
public:
    explicit MosekMatrix(Matrix* matrix);
    ~MosekMatrix() override;

    double solve() override;
    // Optimiser parameters by level (0 to 3) and the running application's name.
    void presetParameters(int level);
    void setSolverLogRequest(bool request) { solverLogRequest_ = request; }
    bool logging() const { return logging_; }

private:
    // Asked by the task during an optimisation: whether the user stopped the solve.
    static MSKint32t stopCallback(MSKtask_t task, MSKuserhandle_t handle, MSKcallbackcodee caller,
                                  const MSKrealt* doubleInfo, const MSKint32t* intInfo, const MSKint64t* longInfo);
    // The steps of a solve; a result other than MSK_RES_OK ends it or stands
    // as its optimisation result.
    MSKrescodee handOverEverything(int& barColumns);
    MSKrescodee appendNewRowsAndColumns();
    MSKrescodee updateHandedOverColumns();
    MSKrescodee removeAndChangeRhs(MSKrescodee running);
    void setParametersAndActivity(bool madeBarVariables);
    // Status, values, duals and reduced costs; answers the last read's result.
    MSKrescodee readSolution(MSKrescodee result, int barColumns, double& primal, bool& primalRead);
    void reportError(const char* routine, int line, MSKrescodee result);
    // A failed hand-over before optimising: nothing solved.
    double endBeforeOptimising(MSKrescodee result);

    bool solverLogRequest_ = false;
    MSKenv_t environment_ = nullptr;
    MSKtask_t task_ = nullptr;
    bool logging_ = false;
    std::string csvPath_;
    int logCount_ = 0;
    // Columns and rows that a partly failed append added to the task beyond
    // the matrix's counts, so that they are never appended twice.
    int pendingColumns_ = 0;
    int pendingRows_ = 0;
};

} // namespace mpl
