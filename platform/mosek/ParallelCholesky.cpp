#include "platform/mosek/ParallelCholesky.h"

#include "platform/mosek/NormalMatrixArrays.h"
#include "platform/mosek/ThreadedClpCholesky.h"
#include "platform/system/System.h"

#include <ClpInterior.hpp>
#include <ClpMatrixBase.hpp>

#include <dmumps_c.h>

#include <dlfcn.h>
#include <link.h>
#include <omp.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>

namespace mosek {

namespace {

// MUMPS's sequential library takes this for its own stand-in communicator.
const int useCommWorld = -987654;
// Workspace MUMPS adds to its estimate (percent), and how often it is
// doubled when the factorisation finds it too small (delayed pivots).
const int workspaceRelaxation = 20;
const int workspaceRetries = 3;
const double workspaceShareOfEstimate = 1.0 + workspaceRelaxation / 100.0;
// Pivots under this share of the matrix's norm count as null: the row
// depends on others (a supported boundary node's extra point repeats the
// node's rows), and its component of every solve is 0, as Clp's own Cholesky
// drops pivots under 1e-20 of the largest entry and, late in a barrier, under
// 1e-11 (thousands of rows there: 5700-7700 of 33204 in the sample's first
// round at target 4000). Where the barrier ends on the optimal face, and so
// the vover lines the next round finds violated, follows from the rows
// dropped: at 1e-20 the sample at target 4000 takes 9-12 adaptive rounds
// where Clp's own takes 4, at 1e-16 it takes 5. But the Fixed-edge case's
// fourth round at target 4000 (44454 rows) can fail every barrier and cross
// over for ten minutes and more: twice of twice at 1e-16, once of twice at
// 1e-20, all on a loaded machine. 1e-20 is the share the whole case was
// measured with on a quiet machine (16 rounds, 109 s), and the hard slabs are
// where this factorisation pays. At 1e-13 the Fixed-edge case's late
// iterations at 1280 nodes dropped half the rows (1500-1800 of 3330) and
// every round needed retries.
const double nullPivotShare = 1e-20;
// Rows that depend on others only to rounding (the 64-sided circle's skew
// edges: 250-350 of its 5000 rows after presolve at target 2000) leave
// pivots of some 1e-16 of their diagonal, of either sign, far above 1e-20 of
// the norm: MUMPS took them as pivots, 51-94 of them negative, and gave up on
// nearly every barrier there. A matrix with that many negative pivots is
// factorised again scaled to a unit diagonal, where a pivot row whose
// entries all fall under this (a row that depends on those pivoted before it
// to this share of its own diagonal) counts as null; the rest of the barrier
// stays scaled. There the circle's barriers are all served, with 0-4
// negative pivots a factorisation; at 1e-14 rounding still passed it (54-74
// negative); at 1e-10 the Fixed-edge case's rounds at target 2000 needed
// retries (329 iterations in a round where 1e-11 takes 78). Scaled from the
// start, the Fixed-edge case's barriers at target 4000 failed in every round
// (their iterate's objective went to 0), so only dependent rows turn it on.
const double nullPivotTolerance = 1e-11;
// MUMPS's threshold for taking a pivot (its own default 0.01 of the largest
// entry of its column) on the matrices scaled to a unit diagonal. At 0.01
// the circle's late iterations at target 4000 delayed 1000-3300 of its 9437
// pivots to fronts higher up (most of them near-null rows), which took a
// factorisation from 9.3e8 operations to 1.3-1.4e9: its rounds 10, 13 and
// 16, replayed, factorised in 2.9-5.5 s, at 1e-4 in 2.7-3.4 s. There some
// 1000 are delayed (1.0e9 operations), with 0-9 negative pivots and 450 null
// rows where 0.01 gave 0-2 and 530, and the same answers; at 1e-5 40-85
// pivots were negative, near the share that gives up, and at 0 every
// near-null pivot is taken, of either sign, and the barrier went to Clp's
// own. The matrix is definite but for those rows: its pivots need no
// threshold for their stability.
const double scaledPivotThreshold = 1e-4;
// A factorisation estimated at fewer operations than this is left to Clp's
// own: MUMPS spends some 25 ms a factorisation on its own bookkeeping
// (bench_slab, eight threads, load 24: the sample at target 2000, factors of
// 0.25 million entries, 41 ms a factorisation against Clp's own 28 ms; the
// Fixed-edge case there, 1.2 million entries and 4e8 operations, 62 ms
// against 134 ms).
const double parallelFromOperations = 1e8;
// Where MUMPS serves only large factors (the program's default), a barrier
// whose factor as Clp's own orders it has fewer entries than this is Clp's
// own to the bit, so that its rounds are Clp's own too. MUMPS's points lie
// elsewhere on the programmes' degenerate optimal faces, and the round count
// that follows is a draw: the sample at target 4000 took 9-12 rounds with
// MUMPS where Clp's own takes 4. Its factors have at most 1.0 million entries
// (MUMPS estimates 2.5-2.9e8 operations), the Fixed-edge case's and the
// circle's at target 2000 at most 1.3 and 1.14 million (4.4e8 and 4.5e8),
// and at target 4000 their late rounds, where the time goes, 1.7-2.9 million
// (5e8-1.4e9). Clp's own orders first, so a small barrier costs no MUMPS
// analysis (0.1-0.7 s for the Fixed-edge case's at target 4000).
const int largeFactorEntries = 1500000;
// Rounding leaves a few pivots of rows that depend on others slightly
// negative (0-4 a factorisation at 1280 nodes, with the answers unchanged);
// more than this share of the rows negative is a matrix that is not
// positive definite.
const int negativePivotRowsPer = 100;
// Matrices of fewer rows are formed on one thread.
const int parallelFormFrom = 5000;
// Matrices of this many rows or more are ordered by SCOTCH's nested
// dissection; smaller ones by MUMPS's automatic choice. That choice takes
// the approximate minimum fill for fewer than 10,000 rows, as the hard
// slabs' late rounds at target 4000 have after Clp's full presolve (9400-9840),
// and its factors there took twice the operations (1.5e9 against 8e8 on the
// Fixed-edge case's round 10): a factorisation of that case's round 13 took
// 0.09 s with SCOTCH or PORD and 0.26-0.28 s with AMF, AMD or QAMD, of the
// circle's round 15 0.11 s against 0.20-0.32 s (one thread, load 6-8).
const int scotchFrom = 5000;
// A barrier whose rows after presolve are those of the task's last one that
// MUMPS analysed, but for one in this many (new ones, or ones gone), takes
// its pivot order from that one, new rows placed just after a neighbour:
// SCOTCH takes 0.4-0.6 s of a late round of the hard slabs at target 4000,
// MUMPS's analysis on a given order 0.03 s, and a late round adds a few vover
// lines to 161,000 columns (a retry none).
const int newRowsPer = 50;
// But where MUMPS estimates this much more work on the order so taken than
// on SCOTCH's last, SCOTCH orders again: 540 columns more made the Fixed-edge
// case's last order cost 1.25 times SCOTCH's, rounds of 11,250 columns more
// up to 7 times. A tenth of a late round's factorising is about SCOTCH's time.
const double reorderGrowth = 1.1;
// On such rows Clp's own ordering (0.1-0.14 s), made only to learn whether
// its factor is large, is skipped where the last one's was this many times
// the size from which MUMPS serves a barrier.
const double knownLargeMargin = 1.2;

// OpenBLAS runs on the calling thread alone (below), but the threads it
// starts as it loads wait busily for 2^28 cycles (about 0.1 s) before they
// sleep; 2^16 cycles (some 25 us) make that nothing. OpenBLAS reads this as
// it loads, from the environment as it is then; it is set before main, while
// the process has one thread, and a user's own setting stands.
[[maybe_unused]] const bool blasThreadTimeoutSet = ::setenv("OPENBLAS_THREAD_TIMEOUT", "16", 0) == 0;

// MUMPS orders by SCOTCH (below), whose threads (one per core unless this
// says otherwise) share the ordering out in an order that follows their
// timing: the same matrix got orderings of 5.5e8-5.9e8 operations run by
// run, so that no two runs of a hard slab took the same rounds (the circle at
// target 4000 13, 16, 17 and 18). On one thread the ordering is the same
// every time and took as long (0.43-0.53 s against 0.4-0.5 s). Read as
// SCOTCH loads, in MUMPS's namespace; a user's own setting stands.
[[maybe_unused]] const bool scotchThreadsSet = ::setenv("SCOTCH_PTHREAD_NUMBER", "1", 0) == 0;

std::atomic<long long> factorNanoseconds{0};
std::atomic<long long> orderNanoseconds{0};
std::atomic<long> factorizationCount{0};
std::atomic<long> mumpsCount{0};
std::atomic<int> memoryLimit{0};
std::atomic<double> parallelFrom{parallelFromOperations};
std::atomic<int> largeFactorFrom{largeFactorEntries};
std::atomic<double> workspaceShare{workspaceShareOfEstimate};

class Timer {
public:
    explicit Timer(std::atomic<long long>& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~Timer()
    {
        total_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_)
                      .count();
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    std::atomic<long long>& total_;
    std::chrono::steady_clock::time_point start_;
};

using MumpsEntry = void (*)(DMUMPS_STRUC_C*);
using ThreadSetter = void (*)(int);
using Switch = void (*)(int);
using Reset = void (*)();

// MUMPS and the threaded OpenBLAS it runs on live in a link-map namespace of
// their own (dlmopen), opened at the first factorisation that asks for them:
// the rest of the program keeps the system's BLAS and LAPACK (Debian's
// reference ones, which CoinUtils loads), and OpenBLAS never sets itself up
// at a start. OpenBLAS goes in first (after our own dgemm_, MumpsGemm.c), by
// its full path, so that MUMPS's libblas.so.3 and liblapack.so.3 are the ones
// already in that namespace.
// Under an address-space limit (a run started by `prlimit --as`) nothing is
// opened, and Clp's own factorises: OpenBLAS's set-up of its threads' buffers
// never returned there.
struct Loaded {
    MumpsEntry entry = nullptr;
    Switch solving = nullptr; // our dgemm_'s switch for a solve (none where not opened)
    Reset orderingReset = nullptr; // SCOTCH's random generator back to its start
    std::string blas; // the file MUMPS's dgemm_ comes from
    std::string reason; // why nothing was opened
};

std::string openError(const char* what)
{
    const char* error = ::dlerror();
    return std::string("not opened: ") + (error ? error : what);
}

const Loaded& loaded()
{
    static std::once_flag once;
    static Loaded result;
    std::call_once(once, [] {
        if (!ParallelCholesky::namespaceOpens) {
            result.reason = "not opened in an AddressSanitizer build";
            return;
        }
        rlimit limit{};
        if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
            result.reason = "not opened under an address-space limit";
            return;
        }
        const int flags = RTLD_NOW | RTLD_LOCAL;
        // Our dgemm_ goes first, so that MUMPS's calls come to it (see
        // MumpsGemm.c); where it cannot be opened, MUMPS takes OpenBLAS's.
        void* gemm = ::dlmopen(LM_ID_NEWLM, ZELK_MUMPS_GEMM, flags);
        Lmid_t space = LM_ID_NEWLM;
        if (gemm && ::dlinfo(gemm, RTLD_DI_LMID, &space) != 0) {
            result.reason = openError("the namespace of " ZELK_MUMPS_GEMM);
            return;
        }
        void* openblas = ::dlmopen(space, ZELK_OPENBLAS_DIR "/libopenblas.so.0", flags);
        if (!openblas) {
            result.reason = openError(ZELK_OPENBLAS_DIR "/libopenblas.so.0");
            return;
        }
        if (::dlinfo(openblas, RTLD_DI_LMID, &space) != 0) {
            result.reason = openError("the namespace of OpenBLAS");
            return;
        }
        for (const char* library : {ZELK_OPENBLAS_DIR "/libblas.so.3", ZELK_OPENBLAS_DIR "/liblapack.so.3"})
            if (!::dlmopen(space, library, flags)) {
                result.reason = openError(library);
                return;
            }
        void* mumps = ::dlmopen(space, ZELK_MUMPS_LIBRARY, flags);
        if (!mumps) {
            result.reason = openError(ZELK_MUMPS_LIBRARY);
            return;
        }
        // MUMPS on any other BLAS is slower than Clp's own.
        Dl_info own{}, taken{};
        void* ownGemm = ::dlsym(openblas, "dgemm_");
        void* takenGemm = ::dlsym(mumps, "dgemm_");
        if (gemm) {
            using Forward = int (*)(void*, void*);
            const auto forward = reinterpret_cast<Forward>(::dlsym(gemm, "zelk_gemm_forward"));
            result.solving = reinterpret_cast<Switch>(::dlsym(gemm, "zelk_gemm_solving"));
            if (!forward || !result.solving || !forward(ownGemm, ::dlsym(openblas, "dgemv_"))) {
                result.reason = "not opened: " ZELK_MUMPS_GEMM " lacks an entry, or OpenBLAS does";
                return;
            }
        }
        if (!ownGemm || !takenGemm || !::dladdr(ownGemm, &own) || !::dladdr(takenGemm, &taken)
            || own.dli_fbase != taken.dli_fbase) {
            result.reason = "not opened: MUMPS does not take its BLAS from OpenBLAS";
            return;
        }
        result.blas = own.dli_fname ? own.dli_fname : "";
        const auto setThreads = reinterpret_cast<ThreadSetter>(::dlsym(openblas, "openblas_set_num_threads"));
        result.orderingReset = reinterpret_cast<Reset>(::dlsym(mumps, "SCOTCH_randomReset"));
        result.entry = reinterpret_cast<MumpsEntry>(::dlsym(mumps, "dmumps_c"));
        if (!result.entry || !setThreads) {
            result.entry = nullptr;
            result.reason = "not opened: " ZELK_MUMPS_LIBRARY " or OpenBLAS lacks an entry";
            return;
        }
        // OpenBLAS's own threads take every call above a small size, and
        // MUMPS makes many small ones: on eight of them a factorisation of
        // the Fixed-edge case's late rounds at target 4000 took 0.16 s
        // against 0.075 s on one, and no thread count paid even on an idle
        // machine (nor did sharing out only the large products among threads
        // of our own: the README's performance notes).
        setThreads(1);
    });
    return result;
}

// Null when MUMPS is not there; *why says why.
MumpsEntry mumpsEntry(std::string* why)
{
    const Loaded& library = loaded();
    *why = library.reason;
    return library.entry;
}

std::string mumpsError(int code)
{
    switch (code) {
    case -13:
        return "out of memory";
    case -19:
        return "out of memory (working memory limit)";
    case -10:
        return "numerically singular";
    default:
        return "MUMPS error " + std::to_string(code);
    }
}

} // namespace

struct ParallelCholesky::Mumps {
    explicit Mumps(MumpsEntry entry) : call(entry) {}
    Mumps(const Mumps&) = delete;
    Mumps& operator=(const Mumps&) = delete;
    ~Mumps()
    {
        if (initialised) {
            id.job = -2;
            call(&id);
        }
    }
    // Runs the job set in id.
    void run() { call(&id); }

    // MUMPS factorises in a workspace of ours, kept from one factorisation
    // to the next. Its own it allocates afresh at every factorisation, above
    // the C library's mapping threshold as new memory, faulted in and cleared
    // page by page: a late round of the Fixed-edge case at target 4000 took
    // 650,000 page faults and factorised up to 2.5 times slower, and the
    // run's peak was 970 MB against 700. One larger than MUMPS can be told
    // of (2^31 entries) is left to MUMPS's own.
    bool reserve(double entries)
    {
        if (entries <= static_cast<double>(id.lwk_user))
            return true;
        workspace.reset();
        id.wk_user = nullptr;
        id.lwk_user = 0;
        if (entries > static_cast<double>(std::numeric_limits<MUMPS_INT>::max()))
            return true;
        const auto size = static_cast<MUMPS_INT>(entries);
        workspace.reset(new (std::nothrow) double[static_cast<size_t>(size)]);
        if (!workspace)
            return false;
        id.wk_user = workspace.get();
        id.lwk_user = size;
        return true;
    }

    MumpsEntry call;
    DMUMPS_STRUC_C id{};
    bool initialised = false;
    std::vector<MUMPS_INT> rows, columns;
    std::unique_ptr<double[]> workspace;

    // Error code of the last call (0: none).
    int error() const { return id.infog[0] < 0 ? id.infog[0] : 0; }
};

ParallelCholesky::ParallelCholesky(Serves serves) : ClpCholeskyBase(-1), serves_(serves) {}

ParallelCholesky::~ParallelCholesky() = default;

ClpCholeskyBase* ParallelCholesky::clone() const { return new ParallelCholesky(serves_); }

double ParallelCholesky::factorSeconds() { return factorNanoseconds.load() * 1e-9; }

double ParallelCholesky::orderSeconds() { return orderNanoseconds.load() * 1e-9; }

long ParallelCholesky::factorizations() { return factorizationCount.load(); }

long ParallelCholesky::mumpsFactorizations() { return mumpsCount.load(); }

void ParallelCholesky::setMemoryLimit(int megabytes) { memoryLimit = std::max(0, megabytes); }

void ParallelCholesky::setParallelFrom(double operations) { parallelFrom = operations; }

double ParallelCholesky::parallelFromDefault() { return parallelFromOperations; }

void ParallelCholesky::setLargeFactorFrom(int entries) { largeFactorFrom = std::max(0, entries); }

int ParallelCholesky::largeFactorFromDefault() { return largeFactorEntries; }

void ParallelCholesky::setWorkspaceShare(double share) { workspaceShare = std::max(0.0, share); }

double ParallelCholesky::workspaceShareDefault() { return workspaceShareOfEstimate; }

std::string ParallelCholesky::blasLibrary()
{
    std::string why;
    return mumpsEntry(&why) ? loaded().blas : std::string();
}

int ParallelCholesky::order(ClpInterior* model)
{
    Timer timer(orderNanoseconds);
    model_ = model;
    numberRows_ = model->numberRows();
    delete[] rowsDropped_;
    rowsDropped_ = new char[numberRows_]();
    numberRowsDropped_ = 0;
    // Never MUMPS: Clp's own factorises from the start, timed (benchmarks).
    if (std::isinf(parallelFrom.load()))
        return fallBack(std::string()) ? 0 : -1;
    if (serves_ == Serves::Large && !knownLarge()) {
        if (!fallBack(std::string()))
            return -1;
        if (history_)
            history_->ownSize = own_->size();
        if (own_->size() < largeFactorFrom.load())
            return 0;
        // Kept for a fallback while MUMPS is made ready.
        ordered_ = std::move(own_);
    }
    try {
        formPattern();
        if (const std::optional<std::string> reason = readyMumps())
            return fallBack(*reason) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return fallBack("out of memory") ? 0 : -1;
    }
    ordered_.reset();
    if (scaledFromStart_)
        scaleToUnitDiagonal();
    return 0;
}

void ParallelCholesky::formPattern()
{
    delete rowCopy_;
    rowCopy_ = model_->clpMatrix()->reverseOrderedCopy();
    const CoinBigIndex* columnStart = model_->clpMatrix()->getVectorStarts();
    const int* columnLength = model_->clpMatrix()->getVectorLengths();
    const int* row = model_->clpMatrix()->getIndices();
    const CoinBigIndex* rowStart = rowCopy_->getVectorStarts();
    const int* rowLength = rowCopy_->getVectorLengths();
    const int* column = rowCopy_->getIndices();
    const int rows = numberRows_;
    start_.assign(rows + 1, 0);
    index_.clear();
    emptyRow_.assign(rows, 0);
    std::vector<int> mark(rows, -1);
    for (int i = 0; i < rows; ++i) {
        start_[i] = static_cast<long>(index_.size());
        index_.push_back(i);
        mark[i] = i;
        emptyRow_[i] = rowLength[i] == 0;
        for (CoinBigIndex k = rowStart[i]; k < rowStart[i] + rowLength[i]; ++k) {
            const int j = column[k];
            for (CoinBigIndex p = columnStart[j]; p < columnStart[j] + columnLength[j]; ++p) {
                const int r = row[p];
                if (r > i && mark[r] != i) {
                    mark[r] = i;
                    index_.push_back(r);
                }
            }
        }
    }
    start_[rows] = static_cast<long>(index_.size());
    values_.assign(index_.size(), 0.0);
    scale_.assign(rows, 1.0);
    sizeFactor_ = static_cast<int>(std::min<size_t>(index_.size(), 2147483647));
}

std::optional<std::string> ParallelCholesky::readyMumps()
{
    const int rows = numberRows_;
    std::string why;
    const MumpsEntry entry = mumpsEntry(&why);
    if (!entry)
        return why;
    mumps_ = std::make_unique<Mumps>(entry);
    DMUMPS_STRUC_C& id = mumps_->id;
    id.job = -1;
    id.par = 1;
    id.sym = 2; // symmetric, not taken as definite: null pivots are detected only so
    id.comm_fortran = useCommWorld;
    mumps_->run();
    if (mumps_->error() != 0)
        return mumpsError(mumps_->error());
    mumps_->initialised = true;
    id.icntl[0] = -1; // no messages
    id.icntl[1] = -1;
    id.icntl[2] = -1;
    id.icntl[3] = 0;
    id.icntl[5] = 0; // the ordering on the pattern alone, so that it holds for every factorisation
    id.icntl[7] = 0; // no scaling of its own: null pivots are judged on the matrix given
    id.icntl[11] = 1;
    id.icntl[13] = workspaceRelaxation;
    id.icntl[22] = memoryLimit.load();
    id.icntl[23] = 1; // null pivots detected
    id.cntl[2] = nullPivotShare;
    mumps_->rows.resize(index_.size());
    mumps_->columns.resize(index_.size());
    for (int i = 0; i < rows; ++i)
        for (long p = start_[i]; p < start_[i + 1]; ++p) {
            mumps_->rows[p] = i + 1;
            mumps_->columns[p] = index_[p] + 1;
        }
    id.n = rows;
    id.nnz = static_cast<MUMPS_INT8>(index_.size());
    id.irn = mumps_->rows.data();
    id.jcn = mumps_->columns.data();
    id.a = values_.data();
    id.job = 1;
    const auto analyse = [&](std::vector<int>& order) {
        id.icntl[6] = !order.empty() ? 1 : rows >= scotchFrom ? 3 : 7;
        id.perm_in = order.empty() ? nullptr : order.data();
        // Each ordering from SCOTCH's first random numbers, so that it
        // follows from the matrix alone, not from the orderings before it.
        if (order.empty() && loaded().orderingReset)
            loaded().orderingReset();
        mumps_->run();
    };
    // The pivot order: the last barrier's where the rows are nearly the
    // same, else SCOTCH's (from 5000 rows) or MUMPS's own choice.
    std::vector<int> pivotOrder = historicOrder();
    const bool historic = !pivotOrder.empty();
    analyse(pivotOrder);
    if (historic && (mumps_->error() != 0 || id.rinfog[0] > reorderGrowth * history_->freshOperations)) {
        pivotOrder.clear();
        analyse(pivotOrder);
        remember(true);
    } else if (mumps_->error() == 0) {
        remember(!historic);
    }
    if (mumps_->error() != 0)
        return "analysis: " + mumpsError(mumps_->error());
    if (id.rinfog[0] < parallelFrom.load())
        return std::string();
    // Only memory the machine has free: where it has less, Clp's own
    // factorises, as under an address-space limit (MUMPS's factors and
    // work space took the Fixed-edge case's peak at target 4000 from
    // 620-750 MB to 1.2 GB).
    const double megabyte = 1024.0 * 1024.0;
    const double free = static_cast<double>(platform::availableMemoryBytes()) / megabyte;
    if (id.infog[16] > free)
        return "out of memory: it needs about " + std::to_string(id.infog[16]) + " MB, "
               + std::to_string(static_cast<long long>(free)) + " MB are free";
    // MUMPS's estimate (negative: in millions), relaxed as its own would be.
    const double estimate = id.info[7] >= 0 ? id.info[7] : -1e6 * id.info[7];
    if (!mumps_->reserve(std::max(1.0, estimate * workspaceShare.load())))
        return std::string("out of memory");
    return std::nullopt;
}

int ParallelCholesky::lastPlace(int row) const
{
    const int origin = origins_[row];
    const int size = static_cast<int>(history_->position.size());
    return origin >= 0 && origin < size ? history_->position[origin] : -1;
}

bool ParallelCholesky::nearlyLastRows() const
{
    if (!history_ || history_->position.empty() || static_cast<int>(origins_.size()) != numberRows_)
        return false;
    int known = 0;
    for (int i = 0; i < numberRows_; ++i)
        known += lastPlace(i) >= 0;
    return numberRows_ - known <= numberRows_ / newRowsPer && history_->rows - known <= history_->rows / newRowsPer;
}

bool ParallelCholesky::knownLarge() const
{
    return history_ && history_->ownSize >= knownLargeMargin * largeFactorFrom.load() && nearlyLastRows();
}

std::vector<int> ParallelCholesky::historicOrder() const
{
    const int rows = numberRows_;
    if (rows < scotchFrom || !nearlyLastRows())
        return {};
    // Twice the place in the last order; a new row takes the place of the
    // latest of its neighbours plus one, so that it comes just after it.
    std::vector<long long> key(rows, -1);
    int known = 0;
    for (int i = 0; i < rows; ++i)
        if (const int place = lastPlace(i); place >= 0) {
            key[i] = 2LL * place;
            ++known;
        }
    // A new row whose neighbours are all new waits for them; one with none
    // placed goes last.
    for (bool placed = known < rows; placed;) {
        placed = false;
        std::vector<long long> latest(rows, -1);
        for (int i = 0; i < rows; ++i)
            for (long p = start_[i] + 1; p < start_[i + 1]; ++p) {
                const int j = index_[p];
                if (key[i] < 0 && key[j] >= 0)
                    latest[i] = std::max(latest[i], key[j]);
                if (key[j] < 0 && key[i] >= 0)
                    latest[j] = std::max(latest[j], key[i]);
            }
        for (int i = 0; i < rows; ++i)
            if (key[i] < 0 && latest[i] >= 0) {
                key[i] = latest[i] | 1;
                placed = true;
            }
    }
    std::vector<int> byPlace(rows);
    for (int i = 0; i < rows; ++i)
        byPlace[i] = i;
    std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) {
        const long long ka = key[a] < 0 ? LLONG_MAX : key[a];
        const long long kb = key[b] < 0 ? LLONG_MAX : key[b];
        return ka != kb ? ka < kb : origins_[a] != origins_[b] ? origins_[a] < origins_[b] : a < b;
    });
    std::vector<int> order(rows);
    for (int k = 0; k < rows; ++k)
        order[byPlace[k]] = k + 1;
    return order;
}

void ParallelCholesky::remember(bool fresh)
{
    if (!history_ || static_cast<int>(origins_.size()) != numberRows_)
        return;
    const DMUMPS_STRUC_C& id = mumps_->id;
    int largest = -1;
    for (const int origin : origins_)
        largest = std::max(largest, origin);
    history_->position.assign(largest + 1, -1);
    for (int i = 0; i < numberRows_; ++i)
        if (origins_[i] >= 0)
            history_->position[origins_[i]] = id.sym_perm[i] - 1;
    history_->rows = numberRows_;
    if (fresh)
        history_->freshOperations = id.rinfog[0];
}

int ParallelCholesky::symbolic()
{
    // Clp's own, where it serves, was ordered and factorised symbolically as
    // it took over (fallBack()): its symbolic() allocates its arrays afresh,
    // and a second call would lose those of the first.
    return 0;
}

void ParallelCholesky::formNormalMatrix(const CoinWorkDouble* diagonal)
{
    const NormalMatrixArrays a(model_, rowCopy_);
    const CoinWorkDouble* slackDiagonal = diagonal + a.columns;
    // As Clp's own: the dual regularisation delta squared on every row, and
    // its small perturbation.
    const CoinWorkDouble delta = model_->delta();
    const CoinWorkDouble delta2 = delta * delta;
    CoinWorkDouble perturbation = model_->diagonalPerturbation() * model_->diagonalNorm();
    if (perturbation > 1.0)
        perturbation = 1.0;
    const int rows = numberRows_;
    // Each row of the upper triangle is summed on its own, in the same order
    // on any number of threads, so MUMPS is given the same matrix. Each
    // thread's row of work is left zero for the next.
    const int threads = rows >= parallelFormFrom ? std::max(1, omp_get_max_threads()) : 1;
    if (static_cast<int>(work_.size()) < threads)
        work_.resize(threads);
    for (int t = 0; t < threads; ++t)
        if (static_cast<int>(work_[t].size()) != rows)
            work_[t].assign(rows, 0.0);
#pragma omp parallel for num_threads(threads) schedule(dynamic, 256) if (threads > 1)
    for (int i = 0; i < rows; ++i) {
        if (emptyRow_[i]) {
            values_[start_[i]] = 1.0;
            for (long p = start_[i] + 1; p < start_[i + 1]; ++p)
                values_[p] = 0.0;
            continue;
        }
        double* work = work_[omp_get_thread_num()].data();
        work[i] = slackDiagonal[i] + delta2;
        for (CoinBigIndex k = a.rowStart[i]; k < a.rowStart[i] + a.rowLength[i]; ++k) {
            const int j = a.column[k];
            const CoinWorkDouble multiplier = diagonal[j] * a.elementByRow[k];
            for (CoinBigIndex p = a.columnStart[j]; p < a.columnStart[j] + a.columnLength[j]; ++p)
                if (a.row[p] >= i)
                    work[a.row[p]] += a.element[p] * multiplier;
        }
        values_[start_[i]] = work[i] + perturbation;
        work[i] = 0.0;
        for (long p = start_[i] + 1; p < start_[i + 1]; ++p) {
            values_[p] = work[index_[p]];
            work[index_[p]] = 0.0;
        }
    }
    if (!scaled_)
        return;
    // To a unit diagonal, so that the null pivots are judged row by row.
    for (int i = 0; i < rows; ++i) {
        const double entry = std::abs(values_[start_[i]]);
        scale_[i] = entry > 0.0 && std::isfinite(entry) ? 1.0 / std::sqrt(entry) : 1.0;
    }
#pragma omp parallel for num_threads(threads) schedule(static) if (threads > 1)
    for (int i = 0; i < rows; ++i)
        for (long p = start_[i]; p < start_[i + 1]; ++p)
            values_[p] *= scale_[i] * scale_[index_[p]];
}

ParallelCholesky::Outcome ParallelCholesky::mumpsFactorize()
{
    DMUMPS_STRUC_C& id = mumps_->id;
    id.a = values_.data();
    for (int attempt = 0;; ++attempt) {
        id.job = 2;
        mumps_->run();
        const int error = mumps_->error();
        // -8, -9: the workspace estimated before pivots were delayed is short.
        if ((error == -8 || error == -9) && attempt < workspaceRetries) {
            id.icntl[13] *= 2;
            if (error == -9 && id.lwk_user > 0 && !mumps_->reserve(2.0 * id.lwk_user)) {
                fallBack("out of memory");
                return Outcome::Failed;
            }
            continue;
        }
        if (error != 0) {
            fallBack(mumpsError(error));
            return Outcome::Failed;
        }
        if (id.infog[11] > numberRows_ / negativePivotRowsPer) {
            if (!scaled_)
                return Outcome::Dependent;
            fallBack("not positive definite after regularisation (" + std::to_string(id.infog[11])
                     + " negative pivots)");
            return Outcome::Failed;
        }
        ++mumpsCount;
        return Outcome::Factorised;
    }
}

int ParallelCholesky::factorize(const CoinWorkDouble* diagonal, int* rowsDropped)
{
    Timer timer(factorNanoseconds);
    ++factorizationCount;
    if (stopCheck_ && *stopCheck_ && (*stopCheck_)()) {
        // The barrier's next event ends it; the point it reaches is discarded.
        stopped_ = true;
        return 0;
    }
    if (own_)
        return factorizeOwn(diagonal, rowsDropped);
    try {
        const int total = model_->clpMatrix()->getNumCols() + numberRows_;
        lastDiagonal_.assign(diagonal, diagonal + total);
        formNormalMatrix(diagonal);
    } catch (const std::bad_alloc&) {
        if (!fallBack("out of memory"))
            return -1;
        return factorizeOwn(diagonal, rowsDropped);
    }
    Outcome outcome = mumpsFactorize();
    if (outcome == Outcome::Dependent) {
        scaleToUnitDiagonal();
        try {
            formNormalMatrix(diagonal);
            outcome = mumpsFactorize();
        } catch (const std::bad_alloc&) {
            fallBack("out of memory");
            outcome = Outcome::Failed;
        }
    }
    if (outcome != Outcome::Factorised)
        return own_ ? factorizeOwn(diagonal, rowsDropped) : -1;
    if (!factored_ && onServing_)
        onServing_();
    factored_ = true;
    choleskyCondition_ = 1.0;
    std::fill(rowsDropped_, rowsDropped_ + numberRows_, 0);
    const DMUMPS_STRUC_C& id = mumps_->id;
    const int dropped = id.infog[27];
    numberRowsDropped_ = dropped;
    nullRows_.clear();
    for (int k = 0; k < dropped && id.pivnul_list; ++k) {
        rowsDropped[k] = id.pivnul_list[k] - 1;
        nullRows_.push_back(id.pivnul_list[k] - 1);
    }
    for (int i = 0; i < numberRows_; ++i)
        if (emptyRow_[i])
            rowsDropped_[i] = 1;
    // Clp's own returns -(2 + n) where rows were dropped.
    return dropped > 0 ? -(2 + dropped) : 0;
}

void ParallelCholesky::scaleToUnitDiagonal()
{
    scaled_ = true;
    mumps_->id.cntl[2] = -nullPivotTolerance; // absolute: the diagonal is 1
    mumps_->id.cntl[0] = scaledPivotThreshold;
}

int ParallelCholesky::factorizeOwn(const CoinWorkDouble* diagonal, int* rowsDropped)
{
    const int result = own_->factorize(diagonal, rowsDropped);
    syncFromOwn();
    return result;
}

void ParallelCholesky::solve(CoinWorkDouble* region)
{
    if (stopped_ || (!factored_ && !own_)) {
        // No step: a solve by a factorisation skipped by a stop (or by an
        // older one) sent the barrier's iterate off to infinity, where Clp
        // aborts the program.
        std::fill(region, region + numberRows_, 0.0);
        return;
    }
    if (own_) {
        own_->solve(region);
        return;
    }
    DMUMPS_STRUC_C& id = mumps_->id;
    lastRegion_.assign(region, region + numberRows_);
    for (int i = 0; i < numberRows_; ++i)
        region[i] *= scale_[i];
    id.rhs = region;
    id.nrhs = 1;
    id.lrhs = numberRows_;
    id.job = 3;
    // Products of one column as such (MumpsGemm.c).
    const Switch solving = loaded().solving;
    if (solving)
        solving(1);
    mumps_->run();
    if (solving)
        solving(0);
    if (mumps_->error() != 0) {
        // Clp's own factorises the same matrix again and solves in its place.
        std::copy(lastRegion_.begin(), lastRegion_.end(), region);
        std::vector<int> dropped(numberRows_);
        if (fallBack("solve: " + mumpsError(mumps_->error()))) {
            factorizeOwn(lastDiagonal_.data(), dropped.data());
            own_->solve(region);
        } else {
            std::fill(region, region + numberRows_, 0.0);
        }
        return;
    }
    for (int i = 0; i < numberRows_; ++i)
        region[i] = emptyRow_[i] ? 0.0 : region[i] * scale_[i];
    for (const int i : nullRows_)
        region[i] = 0.0;
}

bool ParallelCholesky::fallBack(const std::string& reason)
{
    if (own_)
        return true;
    fallbackReason_ = reason;
    mumps_.reset();
    if (ordered_) {
        own_ = std::move(ordered_);
        syncFromOwn();
        return true;
    }
    try {
        own_ = std::make_unique<ThreadedClpCholesky>();
        if (own_->order(model_) != 0 || own_->symbolic() != 0) {
            own_.reset();
            return false;
        }
    } catch (const std::bad_alloc&) {
        own_.reset();
        return false;
    }
    syncFromOwn();
    return true;
}

void ParallelCholesky::syncFromOwn()
{
    numberRowsDropped_ = own_->numberRowsDropped();
    choleskyCondition_ = own_->choleskyCondition();
    status_ = own_->status();
    if (own_->rowsDropped())
        std::copy(own_->rowsDropped(), own_->rowsDropped() + numberRows_, rowsDropped_);
}

} // namespace mosek
