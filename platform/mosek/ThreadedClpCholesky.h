#pragma once

#include "platform/mosek/NormalMatrixArrays.h"

#include <ClpCholeskyBase.hpp>
#include <CoinFinite.hpp>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace mosek {

// Clp's own Cholesky on OpenMP's threads: the normal equations A D A' (plus
// Clp's regularisation) formed, the sparse rows factorised, the dense rows
// updated by them and their triangle factorised. Every entry gets Clp's own
// operations in Clp's own order, on whichever thread, and the rows dropped
// and the diagonal are handled as Clp's own handles them, so the factor is
// Clp's own to the bit, and so are the barrier's iterates and the adaptive
// rounds that follow them: those are a draw that any change of rounding
// moves (the sample at target 4000 takes 4 rounds with Clp's own and 4 to 9
// with its last digits moved). Ordering and solving are Clp's own.
//
// A matrix with dense columns or in the augmented (KKT) form, and one too
// small to share out, is left to Clp's own factorize as it stands.
class ThreadedClpCholesky : public ClpCholeskyBase {
public:
    ThreadedClpCholesky();

    // Clp's own; the sparse rows' plan is made again at the next factorize.
    int symbolic() override;
    int factorize(const CoinWorkDouble* diagonal, int* rowsDropped) override;
    // A fresh instance: the barrier orders it again.
    ClpCholeskyBase* clone() const override;

    // Off: every instance factorises as Clp's own does on one thread (for
    // comparison); on by default.
    static void setThreaded(bool threaded);
    static bool threaded();
    // The entries of the factor from which the forming is shared out (tests
    // give 0 to share out the smallest).
    static void setThreadedFrom(int entries);
    static int threadedFromDefault();
    // The products of a clique's updates from which its rows are shared out
    // among the threads (tests give 0 to share out every clique).
    static void setSharedCliqueFrom(double products);
    static double sharedCliqueFromDefault();

private:
    // Forms row iRow of the permuted upper triangle into the factor's
    // storage, summing with the given work row (zero on entry and on
    // return); the largest magnitude it wrote, and whether it met a NaN.
    void formRow(int iRow, const NormalMatrixArrays& a, const CoinWorkDouble* diagonal, CoinWorkDouble delta2,
                 double* work, CoinWorkDouble& largest, bool& nan);
    // Clp's own fold of the largest entry over the formed matrix, in its
    // order (where a NaN makes the order matter).
    CoinWorkDouble largestInOrder() const;
    // The largest and smallest pivot kept and the number of rows dropped.
    struct PivotRange {
        CoinWorkDouble largest = 0.0;
        CoinWorkDouble smallest = COIN_DBL_MAX;
        int dropped = 0;
    };

    // Clp's own factorizePart2 on the threads, each entry in Clp's own
    // order: the sparse rows, then the update of the dense rows and their
    // factorisation.
    void factorizeRows(int* rowsDropped, int threads);
    // The order in which Clp's own linked lists hand each sparse row the
    // earlier rows that update it follows from the factor's pattern alone
    // (a pivot that drops its row leaves the lists as they are), so it is
    // worked out once per symbolic factorisation, with the units (a row, or
    // a clique: rows of one pattern that Clp pivots as one block).
    void planSparseRows();
    // The tree in which each unit waits only for the units under it.
    void planUnitTree();
    // A share of a large clique's work that any free thread takes item by
    // item: the clique's rows' updates, or its columns below the clique a
    // few at a time.
    struct CliqueJob {
        int firstRow = 0;
        int endRow = 0;
        int items = 0;
        bool columns = false;
        CoinWorkDouble* value = nullptr;
        CoinWorkDouble* inverse = nullptr;
        std::atomic<bool> posted{false};
        std::atomic<int> next{0};
        std::atomic<int> finished{0};
    };

    // One unit's rows updated and pivoted as Clp's own does, with the given
    // thread's work row (zero on entry and on return); a large clique's
    // work shared out where asked.
    void factorizeUnit(int unit, longDouble* d, double* work, int* rowsDropped, PivotRange& range, bool shareOut);
    // The updates of row iRow by the earlier rows: its diagonal so updated
    // is returned, the updates of its other entries summed in work.
    CoinWorkDouble updateRow(int iRow, const longDouble* d, double* work) const;
    // A clique's row updated, its pivot left for the clique's block pivot.
    void updateCliqueRow(int iRow, const longDouble* d, double* work);
    // Clp's block pivot of the clique of the rows from firstRow to endRow;
    // and the same in two steps: the clique's own columns with its pivots,
    // keeping each row's products by the earlier rows (value) and its
    // inverse pivot; then the columns below the clique from and to.
    void pivotClique(int firstRow, int endRow, longDouble* d, int* rowsDropped, PivotRange& range);
    void pivotCliqueInside(int firstRow, int endRow, CoinWorkDouble* value, CoinWorkDouble* inverse, longDouble* d,
                           int* rowsDropped, PivotRange& range);
    void pivotCliqueColumns(int firstRow, int endRow, const CoinWorkDouble* value, const CoinWorkDouble* inverse,
                            int from, int to);
    // Posts the job, takes its items until none is left and waits for the
    // others' to finish.
    void runCliqueJob(CliqueJob& job, double* work);
    // Takes an item of any job posted; whether there was one.
    bool helpCliqueJob(double* work);
    void doCliqueItem(const CliqueJob& job, int item, double* work);
    // The inverse of row iRow's pivot, 0 where the row drops.
    CoinWorkDouble pivotOf(int iRow, CoinWorkDouble value, longDouble* d, int* rowsDropped, PivotRange& range) const;
    void updateDenseRows(const longDouble* d, const int* first, int threads);
    void factorizeDenseRows(int* rowsDropped, CoinWorkDouble& largest, CoinWorkDouble& smallest, double dropValue,
                            int firstPositive, int threads);

    // Each thread's work row, kept between factorisations.
    std::vector<std::vector<double>> work_;

    // The sparse rows' plan: per row, its visits (the earlier row and the
    // position of its entry in this row, a clique's rows one after another)
    // in Clp's order; the units by their first rows, each unit's parent in
    // the tree (-1 at a root) and number of children, and the leaves.
    bool sparsePlanned_ = false;
    // Whether every row's updates come from the units under its own; if not,
    // the units run in order on one thread.
    bool sparseTree_ = false;
    std::vector<int> visitStart_;
    std::vector<int> visitRow_;
    std::vector<int> visitAt_;
    std::vector<int> unitStart_;
    std::vector<int> unitParent_;
    std::vector<int> unitChildren_;
    std::vector<int> leaves_;
    // Per unit, the first of its two jobs where it is a clique large enough
    // to share out, -1 where not.
    std::vector<int> unitJob_;
    int sharedUnits_ = 0;
    // Clp's own lists (link_ and first) as its factorisation leaves them.
    std::vector<int> linkAfter_;
    std::vector<int> firstAfter_;
    // The shared cliques' jobs, and the pivots during a factorisation.
    std::unique_ptr<CliqueJob[]> cliqueJobs_;
    std::vector<CoinWorkDouble> cliqueScratch_;
    longDouble* pivots_ = nullptr;
    // The large cliques not yet done, the jobs posted so far, and where the
    // threads without work sleep until either changes.
    std::atomic<int> sharedLeft_{0};
    std::atomic<int> postings_{0};
    std::mutex idleMutex_;
    std::condition_variable idleWake_;
    // Each unit's children still to finish, during a factorisation.
    std::unique_ptr<std::atomic<int>[]> pending_;
    int pendingUnits_ = 0;
};

} // namespace mosek
