#pragma once

#include "platform/mosek/OrderingHistory.h"

#include <ClpCholeskyBase.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mosek {

// The barrier's normal equations, A D A' plus Clp's regularisation, factorised
// by MUMPS (sequential library, CeCILL-C) in place of Clp's own Cholesky,
// which runs on one core: MUMPS's multifrontal factorisation does its large
// fronts in the BLAS, here OpenBLAS (BSD) on one thread. Both are opened in a
// link-map namespace of their own, so the rest of the program keeps the
// system's BLAS.
//
// It keeps the contract of Clp's own: a pivot that vanishes (a row that
// depends on others) is dropped, its component of every solve 0, and the
// number dropped is returned as Clp's own returns it. Where rows depend on
// others only to rounding (many negative pivots), the barrier's matrices are
// factorised scaled to a unit diagonal, where such rows vanish. A matrix it
// cannot factor (many negative pivots even so: not positive definite after
// regularisation; memory; any other MUMPS error) goes to Clp's own Cholesky
// for the rest of the barrier, and fallbackReason() says why, so that the
// caller writes one line in the solver log; the barrier's answer is then
// Clp's own.
// A small matrix (fewer operations than MUMPS's own bookkeeping pays for)
// is left to Clp's own from the start; so is, where it serves only large
// factors, every barrier whose factor as Clp's own orders it is small, and
// every one whose factorisation needs more memory than the machine has free.
class ParallelCholesky : public ClpCholeskyBase {
public:
    // Which barriers MUMPS serves: Large, those whose factor as Clp's own
    // orders it has at least the entries setLargeFactorFrom() gives (the hard
    // slabs' late rounds; the rest are Clp's own to the bit); Every, every one
    // whose factorisation MUMPS estimates at the operations setParallelFrom()
    // gives or more.
    enum class Serves { Large, Every };
    explicit ParallelCholesky(Serves serves = Serves::Every);
    ~ParallelCholesky() override;
    ParallelCholesky(const ParallelCholesky&) = delete;
    ParallelCholesky& operator=(const ParallelCholesky&) = delete;

    int order(ClpInterior* model) override;
    int symbolic() override;
    int factorize(const CoinWorkDouble* diagonal, int* rowsDropped) override;
    void solve(CoinWorkDouble* region) override;
    // A fresh instance in the same mode: the barrier orders it again.
    ClpCholeskyBase* clone() const override;

    // The barrier's rows as rows of the task's programme (origins[i] of row i),
    // and the task's history, which this barrier reads and brings up to date.
    void setHistory(OrderingHistory* history, std::vector<int> origins)
    {
        history_ = history;
        origins_ = std::move(origins);
    }

    // A stop asked while the barrier runs: factorisations are then skipped
    // (the barrier's next event ends it, and its point is discarded).
    void setStopCheck(const std::function<bool()>* check) { stopCheck_ = check; }
    // Called once, at MUMPS's first factorisation of the barrier (never
    // where Clp's own serves it from the start).
    void setOnServing(std::function<void()> hook) { onServing_ = std::move(hook); }
    // Why Clp's own Cholesky took over (empty while MUMPS factorises).
    const std::string& fallbackReason() const { return fallbackReason_; }
    bool stopped() const { return stopped_; }
    // Scaled to a unit diagonal from the first factorisation, where an
    // earlier barrier of the same programmes' kind was: its first
    // factorisation would only find the rows dependent again.
    void setScaledFromStart(bool scaled) { scaledFromStart_ = scaled; }
    // Whether MUMPS factorised this barrier's matrices scaled.
    bool scaled() const { return scaled_ && !own_; }

    // Caps MUMPS's working memory (megabytes, 0: none, the default); a
    // factorisation that needs more goes to Clp's own as out of memory.
    static void setMemoryLimit(int megabytes);
    // The estimated operations of a factorisation from which MUMPS takes it
    // (tests give 0 to have it take every one; infinity leaves every one to
    // Clp's own, which is then timed as MUMPS is).
    static void setParallelFrom(double operations);
    static double parallelFromDefault();
    // The entries of Clp's own factor from which MUMPS serves a barrier
    // where it serves only large factors (tests give 0).
    static void setLargeFactorFrom(int entries);
    static int largeFactorFromDefault();
    // The workspace a factorisation starts from, as a share of MUMPS's
    // estimate (tests give less, to have it grow).
    static void setWorkspaceShare(double share);
    static double workspaceShareDefault();
    // Whether MUMPS can be opened in a namespace of its own: not in an
    // AddressSanitizer build, whose runtime must come first among the
    // libraries of every namespace and ends the process where it does not.
    // There Clp's own factorises every barrier.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool namespaceOpens = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool namespaceOpens = false;
#else
    static constexpr bool namespaceOpens = true;
#endif
#else
    static constexpr bool namespaceOpens = true;
#endif
    // The file MUMPS takes its BLAS from, opening it if it is not yet (empty
    // where it cannot be opened).
    static std::string blasLibrary();

    // Wall seconds spent ordering and factorising in this process (both
    // modes), for benchmarks.
    static double factorSeconds();
    static double orderSeconds();
    static long factorizations();
    // Of those, the ones MUMPS made.
    static long mumpsFactorizations();

private:
    struct Mumps;
    // Hands the rest of the barrier to Clp's own Cholesky; false when even
    // that has no memory.
    bool fallBack(const std::string& reason);
    void syncFromOwn();
    int factorizeOwn(const CoinWorkDouble* diagonal, int* rowsDropped);
    // The pattern of the upper triangle of A A', row by row.
    void formPattern();
    // MUMPS set up, its analysis made and its workspace reserved; else a
    // reason to hand the barrier to Clp's own (empty: too small to pay).
    std::optional<std::string> readyMumps();
    // Fills the values of the upper triangle of A D A' + regularisation.
    void formNormalMatrix(const CoinWorkDouble* diagonal);
    enum class Outcome { Factorised, Failed, Dependent };
    // Dependent: too many negative pivots for the unscaled matrix (nothing
    // handed to Clp's own yet); Failed: handed to Clp's own.
    Outcome mumpsFactorize();
    // From now on the matrices are scaled to a unit diagonal.
    void scaleToUnitDiagonal();

    // The pivot order for MUMPS from the history (positions 1-based by row),
    // where the rows are nearly the same as last time; empty otherwise.
    std::vector<int> historicOrder() const;
    // The place of a row of the barrier in the history's pivot order (-1: none).
    int lastPlace(int row) const;
    // Whether the barrier's rows are the history's but for a few.
    bool nearlyLastRows() const;
    // Whether the history says Clp's own factor is large without ordering it.
    bool knownLarge() const;
    void remember(bool fresh);

    Serves serves_;
    OrderingHistory* history_ = nullptr;
    std::vector<int> origins_;
    std::unique_ptr<Mumps> mumps_;
    std::unique_ptr<ClpCholeskyBase> own_;
    // Clp's own, ordered to measure its factor, while MUMPS is made ready.
    std::unique_ptr<ClpCholeskyBase> ordered_;
    const std::function<bool()>* stopCheck_ = nullptr;
    std::function<void()> onServing_;
    std::string fallbackReason_;
    bool stopped_ = false;
    bool factored_ = false;
    // Upper triangle of the normal matrix, row by row (0-based column
    // indices; the diagonal first in each row).
    std::vector<long> start_;
    std::vector<int> index_;
    std::vector<double> values_;
    std::vector<char> emptyRow_;
    // A row of work for each thread forming the normal matrix, kept zero.
    std::vector<std::vector<double>> work_;
    // Scaled to a unit diagonal once rows that depend on others only to
    // rounding showed (scale_ 1 before).
    bool scaled_ = false;
    bool scaledFromStart_ = false;
    std::vector<double> scale_;
    std::vector<int> nullRows_;
    // The last diagonal factorised, for a fallback that must factorise again.
    std::vector<CoinWorkDouble> lastDiagonal_;
    std::vector<CoinWorkDouble> lastRegion_;
};

} // namespace mosek
