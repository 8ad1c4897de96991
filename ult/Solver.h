#pragma once

#include "eng/Solver.h"
#include "ult/SolveTable.h"

#include <QString>

#include <map>

namespace clf {
class Application;
} // namespace clf

namespace eng {
class Solution;
} // namespace eng

namespace ult {

class AdaptiveLoop;
class LoadCase;
class Project;
class SolveObserver;

// The process's one adaptive solver. Made on first use and kept until the
// limit-analysis project that used it is destroyed; a test may install a
// solver of its own in its place.
class Solver : public eng::Solver {
    Q_OBJECT

public:
    ~Solver() override;

    // The solver, made when there is none.
    static Solver* instance();
    // The solver, or null; never makes one.
    static Solver* existing();
    // Deletes the solver; the next instance() makes a new one.
    static void deleteInstance();
    // Takes the solver as the one of the process, deleting the previous one.
    static void setInstance(Solver* solver);

    // The summary of the model check before the last solve.
    QString messageText() const { return messageText_; }
    void setMessageText(const QString& text) { messageText_ = text; }
    // The solve table names the load case (the product's choice, taken at construction).
    bool isZelk() const { return isZelk_; }

    // Geometry passes started in this solve.
    int passNumber() const { return passCount_; }
    // Rescaling retries not yet shown in a status text.
    int pendingRescales() const { return table_.pendingRescales(); }
    void setPendingRescales(int count) { table_.setPendingRescales(count); }
    // True while the project is unlocked between two evolving passes.
    bool betweenPasses() const { return betweenPasses_; }
    void setBetweenPasses(bool between) { betweenPasses_ = between; }
    // Whether the zones may add connections from their connectivity list.
    bool useConnectivityList() const { return useConnectivityList_; }
    void setUseConnectivityList(bool use) { useConnectivityList_ = use; }

    // Makes sure there is a scenario, checks the model and shows its
    // messages; false refuses the solve.
    bool preSolveCheck();
    // Locks the project, makes a fresh matrix with a problem per load case
    // and prepares the zones; false (state 2) when a zone could not be.
    bool prepare();
    // Leaves the solved state: zones reset and load-case results cleared,
    // except between evolving passes. The state goes back to 1.
    void clearResults();

    // Solver states (eng::Solver::status); a start that caught an exception
    // leaves eng::Solver::failedStatus.
    enum State {
        runningState = eng::Solver::initialStatus,
        preparationFailedState = 2,
        preparingState = 4,
        finishedState = 8,
        refusedState = 16
    };
    // Load factors outside these count as unstable and locked.
    static constexpr double smallestLoadFactor = 1e-6;
    static constexpr double largestLoadFactor = 1e9;
    // The smallest load factor of the project's slab: on a slab k times
    // larger than 1000 units, area loads give factors k² smaller, line loads
    // k times smaller and point loads the same, so the smallest is divided by
    // k to the power of its loads' work (Project::loadWorkPower).
    static double smallestLoadFactorOf(const Project* project);
    // Set by the zones when a filtering pass changed their connections.
    static inline bool connectionsChanged = false;

    // Never called.
    virtual void reservedHook() {}
    // The solve table: banner and header, then per iteration a row start,
    // its result cells and its progress cells, or per scenario one compact
    // row. Each goes to the table writer; a row start then processes the
    // pending events.
    virtual void outputSolveHeader(bool compact);
    virtual void outputRowStart(bool compact, int scenario, const QString& name, const QString& factorSetName,
                                const QString& iterationText, int columns, int rows);
    virtual void outputIterationValues(bool compact, double loadValue, double strengthValue, int status,
                                       int strengthStatus, const QString& message, bool linkStrength);
    virtual void outputIterationProgress(bool compact, double violationPercent, int addedColumns, int addedRows,
                                         double seconds);
    virtual void outputScenarioRow(bool compact, int scenario, const QString& name, const QString& factorSetName,
                                   double loadValue, double strengthValue, int status, int strengthStatus,
                                   const QString& message);

    // The cell text of a load factor and its solve status; shows and clears
    // the pending rescales.
    QString statusText(double value, int status, bool linked, bool fullMessage)
    {
        return table_.statusText(value, status, linked, fullMessage);
    }
    // The cell text of a factor on strength and its search status.
    static QString strengthStatusText(double value, int status, const QString& message, bool linked, bool withMore,
                                      bool fullMessage)
    {
        return SolveTable::strengthStatusText(value, status, message, linked, withMore, fullMessage);
    }
    SolveTable& table() { return table_; }
    // A size outside the doubles' range as QString::number writes a number,
    // to one significant digit: "1e+316", "4e-599".
    static QString sizeText(long double size);
    // The scenario has no answer, for the reason given (in plain words).
    void refuseScenario(int scenario, const QString& why) { refusals_[scenario] = why; }

protected:
    Solver();
    // The adaptive solve of the current limit-analysis project.
    void run() override;

    int passCount_ = 0;
    bool betweenPasses_ = false;

private:
    struct Run;
    // After the check: the prepared zones and the programme every scenario
    // grows from; false (reported) when the model could not be prepared.
    bool startProgramme(Run& solve);
    static void refineFirstCase(Project& project);
    // The geometry passes of one scenario; its last status.
    int solveScenario(Run& solve, LoadCase& loadCase, int scenario);
    // The zones and the load cases without what a programme gave them, for
    // a new one.
    static void clearProgrammeResults(Project& project);
    // A new programme for an evolved geometry; false when it cannot be had.
    bool rebuildProgramme(Run& solve, LoadCase& loadCase);
    void announcePass(clf::Application& application, int evolvingNo) const;
    // The scenario's row and read-back; true when another pass follows.
    bool finishPass(Run& solve, const AdaptiveLoop& loop, LoadCase& loadCase, int scenario);
    // Whether the scenario's answer stands: false when the solve goes again
    // with a lower floor. Else the value and status it reports, lowered to
    // the mechanism's under the capacities as written where the floor
    // carried more of it than it may, or refused where that leaves nothing.
    bool answerStandsAboveFloor(Run& solve, const AdaptiveLoop& loop, LoadCase& loadCase, int scenario,
                                double& value, int& status);
    // The solved state and the closing text.
    void finishSolve(Run& solve);
    // What the solve reports: the solution or an adequacy factor on loads or strengths.
    static QString resultLabel(bool strength);
    // Why each scenario without a result has none, in plain words.
    QString failureReasons(Project* project, eng::Solution* solution, bool strength);
    // The minimum over the scenarios, the critical one and the closing text.
    void reportMinimum(Project* project, eng::Solution* solution, bool strength, SolveObserver& observer);

    QString messageText_;
    bool isZelk_ = false;
    SolveTable table_;
    bool useConnectivityList_ = true;
    // Scenarios refused after their solve, with why, for the closing text.
    std::map<int, QString> refusals_;
};

} // namespace ult
