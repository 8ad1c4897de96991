#pragma once

#include "platform/mosek/OrderingHistory.h"
#include "platform/mosek/Task.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ClpSimplex;
class ClpSolve;
class CoinMessageHandler;
class CoinPackedMatrix;

namespace mosek {

// A task served by COIN-OR Clp. The task keeps the programme itself (bounds,
// costs and column-wise entries) and one persistent Clp model that it brings
// in line before each optimisation, carrying the basis over, so that small
// additions between solves re-solve from the previous optimum.
//
// Rules of this layer: a new column has cost 0, no entries and is fixed at 0;
// a new row is free with no entries; bounds of magnitude 1e30 or more are
// infinite. The interior-point and conic optimisers are served by Clp: a
// programme without a basis (the first, or one after a failure or a stop) is
// presolved, solved by the barrier with crossover and postsolved to a basis
// (see SolvePlan); later programmes re-solve warm from the last basis (the
// primal simplex from a primal feasible start, the dual simplex otherwise),
// unless a round added a large share of the columns. Large programmes
// (SolvePlan::interiorFrom) are solved afresh every time by the presolved
// barrier without crossover, to an interior point with central duals, on
// rows scaled to a largest coefficient of about 1 and with the column bounds
// the rows imply; one that fails is tried again in other ways (the way that
// saved the last failed round first, see solveAfresh()), then crossed over to a
// vertex. A barrier that Clp reports stalled is postsolved and judged by the
// task's own check as an optimal one is. Where every try failed, the
// crossover is given as long as the tries took (at least 30 s) if a try left
// a point that is dual feasible and nearly primal feasible; past that the
// best such point is the answer, with solution status unknown.
// Or every programme by Clp's barrier with crossover, unpresolved (see
// setInteriorPointMethod). All but the interior points give a basic
// solution; every solution is read back for MSK_SOL_ITR and MSK_SOL_BAS alike.
// An optimum, interior point or vertex, is accepted only when it is feasible
// both ways within 1e-6 (relative to the bounds and costs involved; a row
// also within 1e-11 of its largest term, the rounding of its sum) and its
// primal and dual objectives agree within 2e-6 (relative). One that Clp
// reports on its scaled model but that fails this is taken on by the primal
// simplex on the unscaled model, and if that still does not verify it reads
// as solution status unknown.
// Why the barrier first (bench_slab on the sample, CPU seconds of the first
// programme, busy machine): 0.27 s at 384 nodes and 0.84 s at 664 nodes,
// where the presolved dual simplex took 5.1 s and 6.6 s and the dual without
// presolve 24.7 s at 664 nodes.
// A primal or dual infeasibility certificate reads as primal and dual
// objective 0 with all values 0. Every Clp solve is held to a work limit of
// simplex iterations for the programme's size (SolvePlan) and of 800 barrier
// iterations (Clp's own 200 where lower). A simplex that reaches it has run
// far past what the programme needs (a stall no retry of the round would
// end): the optimisation answers MSK_RES_TRM_MAX_ITERATIONS with no solution
// and drops the basis. A limit of the caller's (setIterationLimit) reached at
// a primal feasible iterate answers MSK_RES_TRM_STALL with solution status
// MSK_SOL_STA_PRIM_FEAS (any other stop is an error code); the dual objective
// is computed from the multipliers, and is -1e30 when they are not dual
// feasible. A stop check (putStopCheck) is
// asked every 20 ms or so while Clp iterates; a stop answers
// MSK_RES_TRM_USER_CALLBACK with no solution and drops the basis. A
// programme solved afresh is solved on a thread of its own while the
// calling thread asks the check (Clp's presolve and the barrier's ordering
// raise no events, and took up to 2 s at 4000 nodes): a stop there is
// answered at once, and the abandoned solve is waited for before the task is
// next used or destroyed. The check is only ever asked on the calling
// thread. The task never throws.
class ClpTask : public Task {
public:
    enum class InteriorPointMethod { Simplex, Barrier };
    // Which Clp method serves interior-point requests in tasks made from now on.
    static void setInteriorPointMethod(InteriorPointMethod method);
    static InteriorPointMethod interiorPointMethod();
    // How programmes are solved, for tasks optimising from now on (benchmarks compare plans).
    enum class ColdMethod { Dual, Barrier, Interior };
    struct SolvePlan {
        // A programme without a basis: presolved (unless the task's presolve
        // parameter is 0 or presolve is off here), solved by this method,
        // postsolved to a basis.
        ColdMethod cold = ColdMethod::Barrier;
        bool presolve = true;
        // A warm round that adds more than this share of the columns it had
        // is solved afresh as a cold one (0: never, the default). At 1280 nodes
        // the sample's rounds add 10-20 % of the columns each: afresh they took
        // 6, 14, 16, 28 and 64 s of CPU, warm by the primal simplex 5, 27, 41,
        // 119 and 215 s (bench_slab, busy machine). But at the sample's own 664
        // nodes a share of 0.05 made the whole `zelk -x` run take 77 s where
        // warm rounds alone take 2.7 s, so fresh solves stay off until the
        // dense rounds are understood.
        double freshShare = 0.0;
        // Programmes of at least this many columns are solved afresh every round
        // by the presolved barrier without crossover (0: never; ColdMethod::Interior:
        // every programme). The adaptive rounds check every potential vover line
        // against the duals; a vertex of these degenerate programmes gives extreme
        // duals that many lines violate, the barrier's central ones far fewer. At
        // 1280 nodes the sample's warm vertex rounds still found 2000-7000
        // violated lines in each of rounds 2-8 (25 minutes, no answer); interior
        // rounds found 410, 16, 18 and finished in 8 rounds and 24 s of CPU.
        // At 664 nodes the sample took 7 vertex rounds (2.7 s) or 3 interior ones
        // (1.9 s), the sample with Fixed edges 116 s or 12 s of CPU (bench_slab,
        // busy machine). Small programmes keep their basic solution.
        int interiorFrom = 5000;
        // A warm round whose start (the last optimum, new columns at their
        // bounds or 0) is primal feasible goes on by the primal simplex, any
        // other by the dual; false: the primal only where columns alone were added.
        bool primalWhenFeasible = true;
        // Interior solves take the rows that depend on others out from the
        // first try, not only after a failed barrier (see solveAfresh()).
        bool dropDependentRows = false;
        // The work limit: the simplex iterations one Clp solve may take, per
        // row and column of the programme, and at least. Ten times the most
        // that a solve of an accepted round took (bench_slab, 17 December
        // 2026): 0.38 in the presets (the Fixed-edge case's warm primal
        // rounds at 664 nodes with interior points off), 1.17 in a crossover
        // of 44,083 iterations of the 5 x 3 m rectangle turned by 30 degrees
        // far from the origin at 670 nodes. Below 1000 Clp's presolved solve
        // takes the limit for its barrier's and lifts the simplex's.
        double simplexIterationsPerRowAndColumn = 12.0;
        int leastSimplexIterations = 1000;
    };
    static void setSolvePlan(const SolvePlan& plan);
    static SolvePlan solvePlan();
    // What factorises the barrier's normal equations in tasks optimising from
    // now on: MUMPS on OpenBLAS (ParallelCholesky) for the barriers whose
    // factors are large and Clp's own serial Cholesky for the rest (Large,
    // the default); MUMPS for every factorisation large enough for its
    // bookkeeping (Parallel); or Clp's own solve throughout (Clp). Clp's own
    // also takes over where MUMPS cannot be opened, has not the memory, or
    // fails.
    enum class Factorisation { Large, Parallel, Clp };
    static void setFactorisation(Factorisation factorisation);
    static Factorisation factorisationInUse();
    // The relative gap at which a barrier that MUMPS serves ends (tests give
    // one so loose that the task's check refuses the point).
    static void setLargeBarrierGap(double relativeGap);
    static double largeBarrierGapDefault();

    ClpTask();
    ~ClpTask() override;
    ClpTask(const ClpTask&) = delete;
    ClpTask& operator=(const ClpTask&) = delete;

    MSKrescodee putIntParameter(MSKiparame parameter, MSKint32t value) override;
    MSKrescodee intParameter(MSKiparame parameter, MSKint32t* value) const override;
    MSKrescodee linkLogFile(const char* path, bool append) override;
    MSKrescodee echo(const char* format, va_list arguments) override;

    MSKrescodee resize(MSKint32t maxRows, MSKint32t maxColumns, MSKint64t maxNonZeros) override;
    MSKrescodee inputData(MSKint32t maxRows, MSKint32t maxColumns, MSKint32t rows, MSKint32t columns,
                          const MSKrealt* cost, MSKrealt fixedTerm, const MSKint32t* columnBegin,
                          const MSKint32t* columnEnd, const MSKint32t* rowIndex, const MSKrealt* value,
                          const MSKboundkeye* rowKeys, const MSKrealt* rowLower, const MSKrealt* rowUpper,
                          const MSKboundkeye* columnKeys, const MSKrealt* columnLower,
                          const MSKrealt* columnUpper) override;
    MSKint32t rowCount() const override { return static_cast<MSKint32t>(rowLower_.size()); }
    MSKint32t columnCount() const override { return static_cast<MSKint32t>(columnLower_.size()); }

    MSKrescodee appendColumns(MSKint32t count) override;
    MSKrescodee appendRows(MSKint32t count) override;
    MSKrescodee appendBarColumns(MSKint32t count, const MSKint32t* dimensions) override;
    MSKrescodee appendSymmetricMatrix(MSKint32t dimension, MSKint64t count, MSKint64t* index) override;
    MSKrescodee putBarEntry(MSKint32t row, MSKint32t barColumn, MSKint64t count) override;
    MSKrescodee putColumnType(MSKint32t column, MSKvariabletypee type) override;

    MSKrescodee putColumnBound(MSKint32t column, MSKboundkeye key, MSKrealt lower, MSKrealt upper) override;
    MSKrescodee putRowBound(MSKint32t row, MSKboundkeye key, MSKrealt lower, MSKrealt upper) override;
    MSKrescodee changeRowBound(MSKint32t row, bool lower, bool finite, MSKrealt value) override;
    MSKrescodee putEntry(MSKint32t row, MSKint32t column, MSKrealt value) override;
    MSKrescodee putCost(MSKint32t column, MSKrealt value) override;
    MSKrescodee putObjectiveSense(MSKobjsensee sense) override;
    MSKrescodee writeData(const char* path) override;

    MSKrescodee putStopCheck(std::function<bool()> check) override;
    MSKrescodee optimize() override;
    MSKrescodee writeSummary() override;

    MSKrescodee solutionStatus(MSKsoltypee solution, MSKsolstae* status) const override;
    MSKrescodee primalObjective(MSKsoltypee solution, MSKrealt* value) const override;
    MSKrescodee solutionInfo(MSKsoltypee solution, MSKrealt values[11]) const override;
    MSKrescodee solutionSlice(MSKsoltypee solution, MSKsoliteme item, MSKint32t first, MSKint32t last,
                              MSKrealt* values) const override;
    MSKrescodee barValues(MSKsoltypee solution, MSKint32t barColumn, bool dual, MSKrealt* values) const override;

    // Simplex iterations of the last optimisation (for benchmarks).
    int lastIterationCount() const { return lastIterations_; }

    // Rows held at 0 that depend, to rounding, on the others (ascending).
    static std::vector<int> dependentRows(const ClpSimplex& model);
    // How the last optimisation went: afresh (presolved), or warm from the basis before by
    // the primal or the dual simplex (Other: empty programmes, the barrier of every round).
    enum class Route { Other, Cold, Primal, Dual, Crossed };
    Route lastRoute() const { return lastRoute_; }
    // Whether a barrier of this task that ended at the large barriers' gap
    // failed the check, so that its barriers go on to Clp's own target.
    bool barrierGapDropped() const { return barrierGapFailed_; }

protected:
    // Ends each optimisation after this many simplex iterations (0: the work limit).
    void setIterationLimit(int limit) { iterationLimit_ = limit; }

private:
    struct Entry {
        int row;
        double value;
    };
    struct Solution {
        bool available = false;
        MSKsolstae status = MSK_SOL_STA_UNKNOWN;
        std::vector<double> columnValues, rowActivities, rowDuals, reducedCosts;
        std::array<double, 11> info{};
        // The multipliers are dual feasible (info[6] is then their objective).
        bool dualFeasible = false;
    };

    static MSKrescodee boundsFromKey(MSKboundkeye key, double lower, double upper, double& low, double& up);
    bool validColumn(MSKint32t column) const { return column >= 0 && column < columnCount(); }
    bool validRow(MSKint32t row) const { return row >= 0 && row < rowCount(); }
    void setEntry(int row, int column, double value);
    // The programme's matrix, each row times rowScale (if given).
    CoinPackedMatrix packedMatrix(const std::vector<double>* rowScale = nullptr) const;
    // Brings the Clp model in line with the programme; rows scaled for the barrier.
    void loadModel(bool scaleRows);
    // A programme without a usable basis: presolved, solved, postsolved to a
    // basis; barrierOptions are Clp's (ClpSolve special option 4). A presolved
    // interior solve goes through Clp's own presolve and clean-up where
    // clpCleanUp, else through solveInteriorPresolved().
    // False when it was stopped before Clp returned (see watched()).
    bool solveCold(bool presolve, ColdMethod method, int barrierOptions = 0, bool clpCleanUp = false,
                   bool dropDependentRows = false, bool fullPresolve = false);
    // A programme without a basis, or a large one in every round: the first
    // try, the retries, then the crossover. A value is what optimize()
    // answers at once (a stop, or the best interior point where the crossover
    // ran out of time); none: the model's status tells.
    std::optional<MSKrescodee> solveAfresh(bool interior);
    // The presolved barrier without crossover, postsolved with no clean-up
    // simplex: the interior point goes to the task's own check as it is.
    // With dropDependentRows, without the rows that depend on others. The
    // solution goes back into given.
    // givenRows: the programme's row of each of given's.
    void solveInteriorPresolved(ClpSimplex& given, const std::vector<int>& givenRows, ClpSolve options,
                                const std::function<bool()>* check, bool dropDependentRows, bool fullPresolve);
    // Runs Clp's solve on a thread of its own, asking the stop check on this
    // one; false when a stop came first: the solve is then left to end at
    // Clp's next event, and the model goes with it (settleAbandonedSolve()).
    bool watched(const std::function<void()>& solve);
    // The barrier without crossover on the model as it is, by the chosen
    // factorisation; a factorisation that fails says so in the log.
    // rowOrigins: the programme's row of each of the model's (empty: unknown).
    void solveByBarrier(ClpSimplex& model, ClpSolve& options, const std::function<bool()>* check,
                        std::vector<int> rowOrigins = {});
    bool askStop() const;
    // Waits for a solve left running by a stop, and drops its model.
    void settleAbandonedSolve();
    // What an optimisation stopped by the caller answers.
    MSKrescodee stoppedByCaller();
    // Whether Clp's optimal interior point verifies (stores it); one that
    // does not may be kept as the round's fallback.
    bool acceptedInteriorPoint();
    double fallbackScore() const;
    void keepFallback();
    bool presolveAllowed() const;
    // Whether the last optimum, extended by the columns added since at their
    // nonbasic values, satisfies every bound of the programme as it is now.
    bool primalFeasibleStart(const std::vector<double>& lastValues) const;
    // The simplex iterations a Clp solve of the programme may take.
    int workLimit() const;
    // What an optimisation whose simplex reached the work limit answers.
    MSKrescodee workLimitReached();
    void storeSolution(MSKsolstae status);
    void computeInfo();
    // Whether the stored solution is primal and dual feasible within 1e-6,
    // relative to the size of the bounds and costs involved, with primal and
    // dual objectives within 2e-6 of each other.
    bool verifiedOptimum() const;
    // The stored solution's worst miss of a row or column bound, in multiples
    // of the feasibility tolerance at the bound's size, a row's widened by the
    // rounding of its largest term (at most 1 passes).
    double boundViolation() const;

    std::vector<double> rowLower_, rowUpper_;
    std::vector<double> columnLower_, columnUpper_, cost_;
    std::vector<std::vector<Entry>> columns_;
    double fixedTerm_ = 0.0;
    std::map<int, int> intParameters_;

    // Clp's progress goes to the linked log, else nowhere; declared before
    // the model, which borrows them, so that they outlive it.
    std::unique_ptr<CoinMessageHandler> logHandler_;
    std::unique_ptr<CoinMessageHandler> quietHandler_;
    std::unique_ptr<ClpSimplex> model_;
    // Sizes the Clp model had at its last optimisation, whose basis is carried over.
    // What the model's rows were multiplied by (loadModel).
    std::vector<double> rowScale_;
    // Per row, the power of two at or below its largest coefficient as of
    // the last loadModel: an entry below negligibleEntry of it is neither
    // given to Clp nor judged (see negligible()).
    std::vector<double> rowMagnitude_;
    bool negligible(const Entry& entry) const;
    int modelRows_ = 0;
    int modelColumns_ = 0;
    bool hasBasis_ = false;
    int lastIterations_ = 0;
    Route lastRoute_ = Route::Other;
    std::function<bool()> stopCheck_;
    // Raised by the calling thread for a watched solve; what its handlers ask.
    std::shared_ptr<std::atomic<bool>> stopRaised_;
    std::function<bool()> raisedCheck_;
    // Set by a barrier-only solve's handler when the simplex went on too long.
    bool simplexStopped_ = false;
    // Set where an interior solve handed a programme that presolve found
    // infeasible or unbounded to the simplex: its verdict stands.
    bool simplexVerdict_ = false;
    // Set where an interior solve that failed left its point postsolved in
    // the model (a candidate fallback, never an optimum).
    bool failedPointKept_ = false;
    // Which of solveAfresh()'s retries last brought a failed interior round to
    // an accepted point (-1: none yet).
    int savedBy_ = -1;
    // A round of this task failed its first try: later rounds' first tries
    // go through Clp's presolve in full (see solveAfresh()).
    bool presolveInFull_ = false;
    // Whether the last barrier MUMPS served ended at largeBarrierGap, and
    // whether one that did failed the check: the task's later barriers then
    // go on to Clp's own target (see solveByBarrier()).
    bool lastBarrierAtGap_ = false;
    bool barrierGapFailed_ = false;
    std::thread abandoned_;
    int iterationLimit_ = 0;
    InteriorPointMethod method_;
    // Why the parallel factorisation last handed a barrier to Clp's own, as
    // the log has it: the same reason again (MUMPS not opened, at every
    // round) is not written again.
    std::string factorisationFallback_;
    // A barrier's matrices needed scaling to a unit diagonal (rows that
    // depend on others only to rounding): the next barriers' are scaled from
    // their first factorisation.
    bool scaledFactorisation_ = false;
    // What the task's last barriers leave for the next one's factorisation.
    OrderingHistory orderingHistory_;

    Solution solution_;
    // The best point the round's tries rejected (status unknown), and how far
    // it is from passing (fallbackScore()).
    Solution fallback_;
    double fallbackScore_ = 0.0;
    using Clock = std::chrono::steady_clock;
    // Where set, the last-resort crossover ends there (see solveAfresh()).
    Clock::time_point crossoverDeadline_;
    bool crossoverOverrun_ = false;
    std::FILE* log_ = nullptr;
};

} // namespace mosek
