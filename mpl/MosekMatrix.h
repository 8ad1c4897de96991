#pragma once

#include "mpl/SolverBackEnd.h"

#include "platform/mosek/MosekApi.h"

#include <set>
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

    // The name of a solution status in the CSV log ("MSK_SOL_STA_OPTIMAL"),
    // "Not Mosek error!" for a number that is none.
    static const char* solutionStatusName(int status);
    // Whether QM_SOLVER_LOG reads as the integer 1 ("1", "01", " +1", "1x").
    static bool loggingRequested();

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
    // Logs beside the project file (its name with ".MOSEK.txt", ".MOSEK.csv"),
    // or "MOSEK.txt" and "MOSEK.csv" in the working folder without one.
    void startLogging();
    void appendCsvRow(MSKsoltypee solution, MSKsolstae status, double gap);
    // "LP_mosek.jtask", ".mps" and ".cbf" beside the project file.
    void writeTaskFiles();
    // One output line per file that cannot be written; the solve goes on.
    void reportUnwritable(const std::string& utf8Path);
    // A failed hand-over before optimising: nothing solved.
    double endBeforeOptimising(MSKrescodee result);

    bool solverLogRequest_ = false;
    MSKenv_t environment_ = nullptr;
    MSKtask_t task_ = nullptr;
    bool logging_ = false;
    // The CSV log's path (UTF-8) and the task files' folder with its
    // separator, in the platform's file-name encoding (empty: the working folder).
    std::string csvPath_;
    std::string taskFileFolder_;
    std::set<std::string> unwritable_;
    int logCount_ = 0;
    // Columns and rows that a partly failed append added to the task beyond
    // the matrix's counts, so that they are never appended twice.
    int pendingColumns_ = 0;
    int pendingRows_ = 0;
};

} // namespace mpl
