// Follows Clp's own Cholesky (ClpCholeskyBase, ClpCholeskyDense) step by
// step so as to keep its bits: a work derived from Clp, under Clp's licence,
// the Eclipse Public License 1.0.
#include "platform/mosek/ThreadedClpCholesky.h"

#include "platform/system/System.h"

// Defines COIN_RESTRICT, which ClpCholeskyDense.hpp uses but does not define.
#include <CoinHelperFunctions.hpp>

#include <ClpCholeskyDense.hpp>
#include <ClpInterior.hpp>
#include <ClpMatrixBase.hpp>

#include <omp.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace mosek {

namespace {

// Below this many entries of the factor the threads cost more than they
// save: the sample at target 1000 (0.14-0.22 million entries) took 0.1-0.2 s
// longer with them, at 2000 (0.28-0.45 million) 0.4-1.0 s less.
const int threadedFromEntries = 250000;
// Rows handed to a thread at a time: the rows' costs differ widely.
const int rowsPerChunk = 128;
// Clp's own: a clique of fewer rows updates the later rows one row at a time.
const int minimumClique = 3;
// A clique whose updates by the earlier rows come to this many products and
// more has its rows shared out among the threads.
const double sharedCliqueFrom = 100000.0;
// The columns below a shared clique that a thread takes at a time.
const int cliqueColumnsPerItem = 16;

// A thread without work waits a moment this many times in a row, then
// sleeps until there is work.
const int idleSpins = 16;

// A moment's wait, which lets others run on a busy machine.
void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    for (int i = 0; i < 64; ++i)
        __builtin_ia32_pause();
#endif
    std::this_thread::yield();
}

// Clp's dense factorisation (ClpCholeskyDense) works on blocks of 16 x 16
// entries, stored by block columns of the lower triangle, through leaves
// that each update, solve or factorise one block. Its recursion gives every
// block the updates by the earlier block columns in ascending order, then
// its solve (or, on the diagonal, its factorisation). The same leaves in
// that same order per block, block column after block column, with a
// column's updates shared out, give every entry Clp's own operations in
// Clp's own order: the factor is Clp's own to the bit.
const int denseBlock = 16;
// Fewer block columns than this are Clp's own recursion on one thread: the
// threads' meeting after each column costs more than they save.
const int denseThreadedFrom = 8;

int blocksOf(int rows) { return (rows + denseBlock - 1) / denseBlock; }

// Address space a thread of a team takes beyond its stack.
const double threadOverheadBytes = 1024.0 * 1024.0;

// The threads of the given count whose stacks still fit under an
// address-space limit (a run started by `prlimit --as`): where OpenMP cannot
// create a thread it ends the process ("Thread creation failed", exit code 1).
// A capped run's first barrier, its programme filling the address space to
// within 2 MB of the limit, ended so as its worker thread started its first
// team. Without a limit, every thread asked for.
int threadsThatFit(int threads)
{
    rlimit limit{};
    if (threads < 2 || ::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return threads;
    std::size_t stack = std::size_t(8) << 20;
    pthread_attr_t defaults;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        ::pthread_attr_getstacksize(&defaults, &stack);
        ::pthread_attr_destroy(&defaults);
    }
    const double free = static_cast<double>(platform::availableMemoryBytes());
    const double perThread = static_cast<double>(stack) + threadOverheadBytes;
    // The calling thread is one of the team: a thread's worth stays free.
    return std::clamp(static_cast<int>(free / perThread), 1, threads);
}

// Factorises the n rows of the blocks from a (Clp's ClpCholeskyCfactor).
void denseFactor(ClpCholeskyDenseC* info, longDouble* a, int n, longDouble* diagonal, longDouble* work,
                 int* rowsDropped, int threads)
{
    const int blocks = blocksOf(n);
    if (threads < 2 || blocks < denseThreadedFrom) {
        ClpCholeskyCfactor(info, a, n, blocks, diagonal, work, rowsDropped);
        return;
    }
    const auto block = [a, blocks](int row, int column) {
        return a + (column * blocks - column * (column - 1) / 2 + row - column) * denseBlock * denseBlock;
    };
    const auto rowsIn = [n](int row) { return std::min(denseBlock, n - row * denseBlock); };
    // A block column whose updates are all in: its diagonal block
    // factorised, the blocks under it solved.
    const auto finish = [&](int column) {
        const int first = column * denseBlock;
        ClpCholeskyCfactorLeaf(info, block(column, column), rowsIn(column), diagonal + first, work + first,
                               rowsDropped);
        for (int row = column + 1; row < blocks; ++row)
            ClpCholeskyCtriRecLeaf(block(column, column), block(row, column), diagonal + first, work + first,
                                   rowsIn(row));
    };
    // The update of a later block column by a finished one.
    const auto update = [&](int by, int column) {
        longDouble* d = work + by * denseBlock;
        ClpCholeskyCrecTriLeaf(block(column, by), block(column, column), d, rowsIn(column));
        for (int row = column + 1; row < blocks; ++row)
            ClpCholeskyCrecRecLeaf(block(column, by), block(row, by), block(row, column), d, rowsIn(row));
    };
    finish(0);
#pragma omp parallel num_threads(threads)
    for (int by = 0; by + 1 < blocks; ++by) {
        // The next column is finished as soon as its update is in, beside
        // the updates of the others.
#pragma omp for schedule(dynamic, 1)
        for (int column = by + 1; column < blocks; ++column) {
            update(by, column);
            if (column == by + 1)
                finish(column);
        }
    }
}

// The dense rows' update by the sparse rows, each dense row by one of the
// threads (its part of them); a clique's first rows (one to four) update
// together, each entry's terms summed in Clp's own order.
struct DenseUpdate {
    const longDouble* d;
    const int* first;
    const int* choleskyStart;
    const int* choleskyRow;
    longDouble* factor;
    longDouble* diagonal;
    int part;
    int parts;

    template <int rows>
    void by(int iRow, int start, int end, int offset) const
    {
        CoinWorkDouble pivot[rows];
        int shift[rows];
        for (int r = 0; r < rows; ++r) {
            pivot[r] = d[iRow + r];
            shift[r] = first[iRow + r] - start;
        }
        for (int k = start; k < end; ++k) {
            const int kRow = choleskyRow[k + offset];
            if (kRow % parts != part)
                continue;
            CoinWorkDouble value[rows];
            CoinWorkDouble term[rows];
            for (int r = 0; r < rows; ++r) {
                const CoinWorkDouble a = factor[k + shift[r]];
                value[r] = pivot[r] * a;
                term[r] = value[r] * a;
            }
            if constexpr (rows == 3) {
                diagonal[kRow] = diagonal[kRow] - term[0] - term[1] - term[2];
            } else {
                CoinWorkDouble sum = term[0];
                for (int r = 1; r < rows; ++r)
                    sum += term[r];
                diagonal[kRow] -= sum;
            }
            const int base = choleskyStart[kRow] - kRow - 1;
            for (int j = k + 1; j < end; ++j) {
                CoinWorkDouble sum = factor[j] * value[0];
                for (int r = 1; r < rows; ++r)
                    sum += factor[j + shift[r]] * value[r];
                factor[base + choleskyRow[j + offset]] -= sum;
            }
        }
    }
};

std::atomic<bool> threadedOn{true};
std::atomic<int> threadedFrom{threadedFromEntries};
std::atomic<double> sharedFrom{sharedCliqueFrom};

} // namespace

ThreadedClpCholesky::ThreadedClpCholesky() : ClpCholeskyBase(-1) {}

ClpCholeskyBase* ThreadedClpCholesky::clone() const { return new ThreadedClpCholesky; }

int ThreadedClpCholesky::symbolic()
{
    sparsePlanned_ = false;
    return ClpCholeskyBase::symbolic();
}

void ThreadedClpCholesky::setThreaded(bool threaded) { threadedOn = threaded; }

bool ThreadedClpCholesky::threaded() { return threadedOn.load(); }

void ThreadedClpCholesky::setThreadedFrom(int entries) { threadedFrom = std::max(0, entries); }

int ThreadedClpCholesky::threadedFromDefault() { return threadedFromEntries; }

void ThreadedClpCholesky::setSharedCliqueFrom(double products) { sharedFrom = std::max(0.0, products); }

double ThreadedClpCholesky::sharedCliqueFromDefault() { return sharedCliqueFrom; }

void ThreadedClpCholesky::formRow(int iRow, const NormalMatrixArrays& a, const CoinWorkDouble* diagonal,
                                  CoinWorkDouble delta2, double* work, CoinWorkDouble& largest, bool& nan)
{
    const CoinWorkDouble* diagonalSlack = diagonal + a.columns;

    longDouble* put = sparseFactor_ + choleskyStart_[iRow];
    const int* which = choleskyRow_ + indexStart_[iRow];
    const int originalRow = permute_[iRow];
    const int number = choleskyStart_[iRow + 1] - choleskyStart_[iRow];
    // An empty row is only ever this row's own: no column reaches it, so no
    // other thread reads its mark.
    if (!a.rowLength[originalRow])
        rowsDropped_[originalRow] = 1;
    if (rowsDropped_[originalRow]) {
        // As Clp's own: the first entry is left as it is.
        diagonal_[iRow] = 1.0;
        for (int j = 1; j < number; ++j)
            put[j] = 0.0;
        return;
    }
    work[iRow] = diagonalSlack[originalRow] + delta2;
    for (CoinBigIndex k = a.rowStart[originalRow]; k < a.rowStart[originalRow] + a.rowLength[originalRow]; ++k) {
        const int iColumn = a.column[k];
        const CoinWorkDouble multiplier = diagonal[iColumn] * a.elementByRow[k];
        for (CoinBigIndex j = a.columnStart[iColumn]; j < a.columnStart[iColumn] + a.columnLength[iColumn]; ++j) {
            const int jRow = a.row[j];
            const int jNewRow = permuteInverse_[jRow];
            if (jNewRow >= iRow && !rowsDropped_[jRow]) {
                const CoinWorkDouble value = a.element[j] * multiplier;
                work[jNewRow] += value;
            }
        }
    }
    diagonal_[iRow] = work[iRow];
    nan = nan || std::isnan(work[iRow]);
    largest = CoinMax(largest, CoinAbs(work[iRow]));
    work[iRow] = 0.0;
    for (int j = 0; j < number; ++j) {
        const int jRow = which[j];
        put[j] = work[jRow];
        nan = nan || std::isnan(work[jRow]);
        largest = CoinMax(largest, CoinAbs(work[jRow]));
        work[jRow] = 0.0;
    }
}

void ThreadedClpCholesky::planSparseRows()
{
    // Clp's own factorizePart2 with its arithmetic left out: only its
    // linked lists, which hand each row the earlier rows with an entry in
    // it, and the positions it reads.
    sparsePlanned_ = true;
    visitStart_.assign(firstDense_ + 1, 0);
    visitRow_.clear();
    visitAt_.clear();
    unitStart_.clear();
    linkAfter_.assign(numberRows_, -1);
    firstAfter_.assign(choleskyStart_, choleskyStart_ + numberRows_);
    int* link = linkAfter_.data();
    int* first = firstAfter_.data();
    int lastClique = -1;
    bool inClique = false;
    bool newClique = false;
    int lastRow = 0;
    int nextRow2 = -1;
    for (int iRow = 0; iRow < firstDense_ + 1; ++iRow) {
        bool endClique = false;
        if (iRow < firstDense_) {
            if (clique_[iRow] > 0) {
                inClique = true;
                newClique = clique_[iRow] > lastClique;
                endClique = newClique && lastClique > 0;
            } else {
                inClique = false;
                newClique = false;
                endClique = lastClique > 0;
            }
            lastClique = clique_[iRow];
        } else if (inClique) {
            endClique = true;
        } else {
            break;
        }
        if (endClique && nextRow2 >= 0) {
            for (int jRow = lastRow; jRow < iRow - 1; ++jRow)
                link[jRow] = jRow + 1;
            link[iRow - 1] = link[nextRow2];
            link[nextRow2] = lastRow;
        }
        if (iRow == firstDense_)
            break;
        if (newClique)
            lastRow = iRow;
        if (!inClique || newClique)
            unitStart_.push_back(iRow);
        visitStart_[iRow] = static_cast<int>(visitRow_.size());
        int nextRow = link[iRow];
        while (nextRow >= 0) {
            const int kRow = nextRow;
            nextRow = link[kRow];
            int k = first[kRow];
            const int end = choleskyStart_[kRow + 1];
            visitRow_.push_back(kRow);
            visitAt_.push_back(k);
            first[kRow] = ++k;
            if (k >= end)
                continue;
            const int jRow = choleskyRow_[k + indexStart_[kRow] - choleskyStart_[kRow]];
            if (clique_[kRow] < minimumClique) {
                link[kRow] = link[jRow];
                link[jRow] = kRow;
            } else {
                const int linkSave = link[jRow];
                link[jRow] = kRow;
                const int last = kRow + clique_[kRow];
                for (int kkRow = kRow + 1; kkRow < last; ++kkRow) {
                    visitRow_.push_back(kkRow);
                    visitAt_.push_back(first[kkRow]++);
                    link[kkRow - 1] = kkRow;
                }
                nextRow = link[last - 1];
                link[last - 1] = linkSave;
            }
        }
        const int start = choleskyStart_[iRow];
        const int end = choleskyStart_[iRow + 1];
        if (inClique) {
            nextRow2 = -1;
            const int get = start + clique_[iRow] - 1;
            if (get < end) {
                nextRow2 = choleskyRow_[indexStart_[iRow] + get - start];
                first[iRow] = get;
            }
        } else if (start < end) {
            const int next = choleskyRow_[indexStart_[iRow]];
            link[iRow] = link[next];
            link[next] = iRow;
        }
    }
    visitStart_[firstDense_] = static_cast<int>(visitRow_.size());
    unitStart_.push_back(firstDense_);
    planUnitTree();
}

void ThreadedClpCholesky::planUnitTree()
{
    // A unit waits for the unit of the first row after it in its pattern
    // (its parent), and that one for its own: the elimination tree, in
    // which every row that updates another lies under it, as a check below
    // makes sure. Where it does not hold, the units run in order.
    const int units = static_cast<int>(unitStart_.size()) - 1;
    std::vector<int> unitOf(firstDense_);
    for (int unit = 0; unit < units; ++unit)
        std::fill(unitOf.begin() + unitStart_[unit], unitOf.begin() + unitStart_[unit + 1], unit);
    unitParent_.assign(units, -1);
    std::vector<int> children(units + 1, 0);
    for (int unit = 0; unit < units; ++unit) {
        const int after = unitStart_[unit + 1];
        int parentRow = firstDense_;
        for (int iRow = unitStart_[unit]; iRow < after; ++iRow) {
            const int* index = choleskyRow_ + indexStart_[iRow];
            const int length = choleskyStart_[iRow + 1] - choleskyStart_[iRow];
            const int* past = std::lower_bound(index, index + length, after);
            if (past < index + length)
                parentRow = std::min(parentRow, *past);
        }
        if (parentRow < firstDense_) {
            unitParent_[unit] = unitOf[parentRow];
            children[unitOf[parentRow]]++;
        }
    }
    unitChildren_.assign(children.begin(), children.end() - 1);
    leaves_.clear();
    for (int unit = 0; unit < units; ++unit)
        if (!unitChildren_[unit])
            leaves_.push_back(unit);

    // Each unit's place in a depth-first walk and the size of its subtree:
    // a unit lies under another when its place falls within the other's.
    for (int unit = units; unit > 0; --unit)
        children[unit] = children[unit - 1];
    children[0] = 0;
    for (int unit = 0; unit < units; ++unit)
        children[unit + 1] += children[unit];
    std::vector<int> childList(units);
    std::vector<int> filled(children.begin(), children.end() - 1);
    for (int unit = 0; unit < units; ++unit)
        if (unitParent_[unit] >= 0)
            childList[filled[unitParent_[unit]]++] = unit;
    std::vector<int> place(units), size(units, 1), stack;
    int next = 0;
    for (int root = units - 1; root >= 0; --root) {
        if (unitParent_[root] >= 0)
            continue;
        stack.push_back(root);
        while (!stack.empty()) {
            const int unit = stack.back();
            stack.pop_back();
            place[unit] = next++;
            for (int c = children[unit]; c < children[unit + 1]; ++c)
                stack.push_back(childList[c]);
        }
    }
    // A parent's number is above its children's.
    for (int unit = 0; unit < units; ++unit)
        if (unitParent_[unit] >= 0)
            size[unitParent_[unit]] += size[unit];
    // The large cliques, where the rows' updates are shared out; their
    // rows' patterns run on into the same columns below the clique.
    unitJob_.assign(units, -1);
    sharedUnits_ = 0;
    for (int unit = 0; unit < units; ++unit) {
        const int firstRow = unitStart_[unit];
        const int endRow = unitStart_[unit + 1];
        if (clique_[firstRow] <= 0 || endRow - firstRow < 2)
            continue;
        const int below = choleskyStart_[endRow] - choleskyStart_[endRow - 1];
        double products = 0.0;
        bool even = true;
        for (int iRow = firstRow; iRow < endRow; ++iRow) {
            even = even && choleskyStart_[iRow + 1] - choleskyStart_[iRow] == endRow - 1 - iRow + below;
            for (int v = visitStart_[iRow]; v < visitStart_[iRow + 1]; ++v) {
                const int kRow = visitRow_[v];
                const int length = choleskyStart_[kRow + 1] - visitAt_[v];
                const int members = length > 1 && clique_[kRow] >= minimumClique ? clique_[kRow] : 1;
                products += static_cast<double>(length) * members;
                v += members - 1;
            }
        }
        if (even && products >= sharedFrom.load())
            unitJob_[unit] = 2 * sharedUnits_++;
    }
    // Each shared clique's two jobs, with room for its block pivot's
    // products and inverse pivots: nothing is allocated on the threads.
    cliqueJobs_ = std::make_unique<CliqueJob[]>(2 * sharedUnits_);
    size_t scratch = 0;
    for (int unit = 0; unit < units; ++unit)
        if (unitJob_[unit] >= 0) {
            const size_t rows = unitStart_[unit + 1] - unitStart_[unit];
            scratch += rows * rows + rows;
        }
    cliqueScratch_.assign(scratch, 0.0);
    scratch = 0;
    for (int unit = 0; unit < units; ++unit) {
        if (unitJob_[unit] < 0)
            continue;
        const int firstRow = unitStart_[unit];
        const int endRow = unitStart_[unit + 1];
        const int below = choleskyStart_[endRow] - choleskyStart_[endRow - 1];
        CliqueJob& rows = cliqueJobs_[unitJob_[unit]];
        rows.firstRow = firstRow;
        rows.endRow = endRow;
        rows.items = endRow - firstRow;
        CliqueJob& columns = cliqueJobs_[unitJob_[unit] + 1];
        columns.firstRow = firstRow;
        columns.endRow = endRow;
        columns.items = (below + cliqueColumnsPerItem - 1) / cliqueColumnsPerItem;
        columns.columns = true;
        columns.value = cliqueScratch_.data() + scratch;
        scratch += static_cast<size_t>(rows.items) * rows.items;
        columns.inverse = cliqueScratch_.data() + scratch;
        scratch += rows.items;
    }
    sparseTree_ = true;
    for (int iRow = 0; iRow < firstDense_ && sparseTree_; ++iRow) {
        const int unit = unitOf[iRow];
        for (int v = visitStart_[iRow]; v < visitStart_[iRow + 1]; ++v) {
            const int from = unitOf[visitRow_[v]];
            if (from == unit || place[from] <= place[unit] || place[from] >= place[unit] + size[unit]) {
                sparseTree_ = false;
                break;
            }
        }
    }
}

CoinWorkDouble ThreadedClpCholesky::pivotOf(int iRow, CoinWorkDouble value, longDouble* d, int* rowsDropped,
                                            PivotRange& range) const
{
    // A pivot of the wrong sign or too small drops its row.
    const double dropValue = doubleParameters_[10];
    const int firstPositive = integerParameters_[34];
    const int originalRow = permute_[iRow];
    if (originalRow < firstPositive ? value <= -dropValue : value >= dropValue) {
        range.smallest = CoinMin(range.smallest, CoinAbs(value));
        range.largest = CoinMax(range.largest, CoinAbs(value));
        d[iRow] = value;
        return 1.0 / value;
    }
    rowsDropped[originalRow] = 2;
    d[iRow] = originalRow < firstPositive ? -1.0e100 : 1.0e100;
    range.dropped++;
    return 0.0;
}

CoinWorkDouble ThreadedClpCholesky::updateRow(int iRow, const longDouble* d, double* work) const
{
    // Every earlier row with an entry in this one updates it, in the order
    // Clp's own lists give them.
    CoinWorkDouble diagonalValue = diagonal_[iRow];
    for (int v = visitStart_[iRow]; v < visitStart_[iRow + 1]; ++v) {
        const int kRow = visitRow_[v];
        int k = visitAt_[v];
        const int end = choleskyStart_[kRow + 1];
        const CoinWorkDouble a_ik = sparseFactor_[k++];
        const CoinWorkDouble value1 = d[kRow] * a_ik;
        diagonalValue -= value1 * a_ik;
        if (k >= end)
            continue;
        const int* index = choleskyRow_ + indexStart_[kRow] - choleskyStart_[kRow];
        if (clique_[kRow] < minimumClique) {
            for (; k < end; ++k)
                work[index[k]] += sparseFactor_[k] * value1;
            continue;
        }
        // A clique's rows update together, each entry summing their terms
        // in row order; each row's entry here is its visit's.
        const int members = clique_[kRow];
        const int* at = visitAt_.data() + v;
        work[kRow] = value1;
        for (int m = 1; m < members; ++m) {
            const CoinWorkDouble a = sparseFactor_[at[m]];
            const CoinWorkDouble dValue = d[kRow + m] * a;
            diagonalValue -= a * dValue;
            work[kRow + m] = dValue;
        }
        v += members - 1;
        for (int i = 0; i < end - k; ++i) {
            const int lRow = index[k + i];
            CoinWorkDouble t0 = work[lRow];
            for (int m = 0; m < members; ++m)
                t0 += work[kRow + m] * sparseFactor_[at[m] + 1 + i];
            work[lRow] = t0;
        }
        for (int m = 0; m < members; ++m)
            work[kRow + m] = 0.0;
    }
    return diagonalValue;
}

void ThreadedClpCholesky::updateCliqueRow(int iRow, const longDouble* d, double* work)
{
    diagonal_[iRow] = updateRow(iRow, d, work);
    const int* index = choleskyRow_ + indexStart_[iRow] - choleskyStart_[iRow];
    for (int j = choleskyStart_[iRow]; j < choleskyStart_[iRow + 1]; ++j) {
        const int kRow = index[j];
        sparseFactor_[j] -= work[kRow];
        work[kRow] = 0.0;
    }
}

void ThreadedClpCholesky::factorizeUnit(int unit, longDouble* d, double* work, int* rowsDropped,
                                        PivotRange& range, bool shareOut)
{
    const int firstRow = unitStart_[unit];
    const int endRow = unitStart_[unit + 1];
    if (clique_[firstRow] <= 0) {
        // A row of its own.
        const CoinWorkDouble diagonalValue = pivotOf(firstRow, updateRow(firstRow, d, work), d, rowsDropped, range);
        diagonal_[firstRow] = diagonalValue;
        const int* index = choleskyRow_ + indexStart_[firstRow] - choleskyStart_[firstRow];
        for (int j = choleskyStart_[firstRow]; j < choleskyStart_[firstRow + 1]; ++j) {
            const int jRow = index[j];
            const CoinWorkDouble value = sparseFactor_[j] - work[jRow];
            work[jRow] = 0.0;
            sparseFactor_[j] = diagonalValue * value;
        }
        return;
    }
    if (!shareOut || unitJob_[unit] < 0) {
        for (int iRow = firstRow; iRow < endRow; ++iRow)
            updateCliqueRow(iRow, d, work);
        pivotClique(firstRow, endRow, d, rowsDropped, range);
        return;
    }
    // A large clique near the tree's top, where few units are left to share
    // out: its rows' updates are independent of each other, and any free
    // thread takes them one at a time.
    runCliqueJob(cliqueJobs_[unitJob_[unit]], work);
    // Clp's block pivot, each entry updated by the clique's earlier rows in
    // order and then scaled, as in pivotClique, in two steps: the entries in
    // the clique's own columns with the pivots, on this thread; then the
    // columns below the clique, which each row shares with the others, a
    // few at a time on any free thread.
    CliqueJob& columns = cliqueJobs_[unitJob_[unit] + 1];
    pivotCliqueInside(firstRow, endRow, columns.value, columns.inverse, d, rowsDropped, range);
    runCliqueJob(columns, work);
    if (sharedLeft_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Taken and let go, so that no thread is between its check and its sleep.
        idleMutex_.lock();
        idleMutex_.unlock();
        idleWake_.notify_all();
    }
}

void ThreadedClpCholesky::runCliqueJob(CliqueJob& job, double* work)
{
    job.posted.store(true, std::memory_order_release);
    {
        const std::lock_guard<std::mutex> lock(idleMutex_);
        postings_.fetch_add(1, std::memory_order_release);
    }
    idleWake_.notify_all();
    int done = 0;
    for (int item; (item = job.next.fetch_add(1, std::memory_order_relaxed)) < job.items; ++done)
        doCliqueItem(job, item, work);
    if (done)
        job.finished.fetch_add(done, std::memory_order_acq_rel);
    while (job.finished.load(std::memory_order_acquire) < job.items)
        pause();
}

bool ThreadedClpCholesky::helpCliqueJob(double* work)
{
    bool helped = false;
    for (int j = 0; j < 2 * sharedUnits_; ++j) {
        CliqueJob& job = cliqueJobs_[j];
        if (!job.posted.load(std::memory_order_acquire) || job.next.load(std::memory_order_relaxed) >= job.items)
            continue;
        const int item = job.next.fetch_add(1, std::memory_order_relaxed);
        if (item >= job.items)
            continue;
        doCliqueItem(job, item, work);
        job.finished.fetch_add(1, std::memory_order_acq_rel);
        helped = true;
    }
    return helped;
}

void ThreadedClpCholesky::doCliqueItem(const CliqueJob& job, int item, double* work)
{
    if (!job.columns) {
        updateCliqueRow(job.firstRow + item, pivots_, work);
        return;
    }
    const int below = choleskyStart_[job.endRow] - choleskyStart_[job.endRow - 1];
    const int from = item * cliqueColumnsPerItem;
    pivotCliqueColumns(job.firstRow, job.endRow, job.value, job.inverse, from,
                       std::min(below, from + cliqueColumnsPerItem));
}

void ThreadedClpCholesky::pivotClique(int firstRow, int endRow, longDouble* d, int* rowsDropped, PivotRange& range)
{
    for (int jRow = firstRow; jRow < endRow; ++jRow) {
        int jCount = jRow - firstRow;
        CoinWorkDouble diagonalValue = diagonal_[jRow];
        const int start = choleskyStart_[jRow];
        const int end = choleskyStart_[jRow + 1];
        for (int kRow = firstRow; kRow < jRow; ++kRow) {
            jCount--;
            int get = choleskyStart_[kRow] + jCount;
            const CoinWorkDouble a_jk = sparseFactor_[get];
            const CoinWorkDouble value1 = d[kRow] * a_jk;
            diagonalValue -= a_jk * value1;
            for (int j = start; j < end; ++j)
                sparseFactor_[j] -= value1 * sparseFactor_[++get];
        }
        diagonalValue = pivotOf(jRow, diagonalValue, d, rowsDropped, range);
        diagonal_[jRow] = diagonalValue;
        for (int j = start; j < end; ++j)
            sparseFactor_[j] *= diagonalValue;
    }
}

void ThreadedClpCholesky::pivotCliqueInside(int firstRow, int endRow, CoinWorkDouble* value, CoinWorkDouble* inverse,
                                            longDouble* d, int* rowsDropped, PivotRange& range)
{
    // value1 of row k for row j at [j * size + k] (counted from the
    // clique's first row), and each row's inverse pivot.
    const int size = endRow - firstRow;
    for (int jRow = firstRow; jRow < endRow; ++jRow) {
        const int inside = endRow - 1 - jRow;
        CoinWorkDouble diagonalValue = diagonal_[jRow];
        const int start = choleskyStart_[jRow];
        for (int kRow = firstRow; kRow < jRow; ++kRow) {
            int get = choleskyStart_[kRow] + jRow - kRow - 1;
            const CoinWorkDouble a_jk = sparseFactor_[get];
            const CoinWorkDouble value1 = d[kRow] * a_jk;
            value[static_cast<size_t>(jRow - firstRow) * size + kRow - firstRow] = value1;
            diagonalValue -= a_jk * value1;
            for (int j = start; j < start + inside; ++j)
                sparseFactor_[j] -= value1 * sparseFactor_[++get];
        }
        diagonalValue = pivotOf(jRow, diagonalValue, d, rowsDropped, range);
        diagonal_[jRow] = diagonalValue;
        inverse[jRow - firstRow] = diagonalValue;
        for (int j = start; j < start + inside; ++j)
            sparseFactor_[j] *= diagonalValue;
    }
}

void ThreadedClpCholesky::pivotCliqueColumns(int firstRow, int endRow, const CoinWorkDouble* value,
                                             const CoinWorkDouble* inverse, int from, int to)
{
    const int size = endRow - firstRow;
    for (int jRow = firstRow; jRow < endRow; ++jRow) {
        longDouble* row = sparseFactor_ + choleskyStart_[jRow] + (endRow - 1 - jRow);
        const CoinWorkDouble* valueOf = value + static_cast<size_t>(jRow - firstRow) * size;
        for (int kRow = firstRow; kRow < jRow; ++kRow) {
            const CoinWorkDouble value1 = valueOf[kRow - firstRow];
            const longDouble* by = sparseFactor_ + choleskyStart_[kRow] + (endRow - 1 - kRow);
            for (int c = from; c < to; ++c)
                row[c] -= value1 * by[c];
        }
        const CoinWorkDouble diagonalValue = inverse[jRow - firstRow];
        for (int c = from; c < to; ++c)
            row[c] *= diagonalValue;
    }
}

void ThreadedClpCholesky::factorizeRows(int* rowsDropped, int threads)
{
    // The pivots, where diagonal_ takes their inverses.
    std::vector<longDouble> d(diagonal_, diagonal_ + numberRows_);
    if (!sparsePlanned_)
        planSparseRows();
    PivotRange range;
    const int units = static_cast<int>(unitStart_.size()) - 1;
    if (sparseTree_ && threads > 1) {
        // Each unit is finished by the thread that finishes the last of its
        // children; the leaves are handed out in order, and a thread left
        // without leaves helps with the large cliques near the top.
        if (pendingUnits_ < units) {
            pending_ = std::make_unique<std::atomic<int>[]>(units);
            pendingUnits_ = units;
        }
        for (int unit = 0; unit < units; ++unit)
            pending_[unit].store(unitChildren_[unit], std::memory_order_relaxed);
        std::atomic<int> nextLeaf{0};
        const int leaves = static_cast<int>(leaves_.size());
        // Each job runs once a factorisation.
        for (int j = 0; j < 2 * sharedUnits_; ++j) {
            cliqueJobs_[j].posted.store(false, std::memory_order_relaxed);
            cliqueJobs_[j].next.store(0, std::memory_order_relaxed);
            cliqueJobs_[j].finished.store(0, std::memory_order_relaxed);
        }
        pivots_ = d.data();
        sharedLeft_.store(sharedUnits_, std::memory_order_relaxed);
#pragma omp parallel num_threads(threads)
        {
            double* work = work_[omp_get_thread_num()].data();
            PivotRange own;
            for (int idle = 0;;) {
                const int leaf = nextLeaf.load(std::memory_order_relaxed) < leaves
                                     ? nextLeaf.fetch_add(1, std::memory_order_relaxed)
                                     : leaves;
                if (leaf < leaves) {
                    for (int unit = leaves_[leaf];;) {
                        factorizeUnit(unit, d.data(), work, rowsDropped, own, true);
                        const int parent = unitParent_[unit];
                        if (parent < 0 || pending_[parent].fetch_sub(1, std::memory_order_acq_rel) != 1)
                            break;
                        unit = parent;
                    }
                    continue;
                }
                // The rest is the work of the threads that hold units.
                if (!sharedLeft_.load(std::memory_order_acquire))
                    break;
                const int postings = postings_.load(std::memory_order_acquire);
                if (helpCliqueJob(work)) {
                    idle = 0;
                } else if (++idle < idleSpins) {
                    pause();
                } else {
                    // Asleep until a job is posted or the last large clique is done.
                    std::unique_lock<std::mutex> lock(idleMutex_);
                    idleWake_.wait(lock, [&] {
                        return postings_.load(std::memory_order_acquire) != postings ||
                               !sharedLeft_.load(std::memory_order_acquire);
                    });
                    idle = 0;
                }
            }
#pragma omp critical
            {
                range.largest = CoinMax(range.largest, own.largest);
                range.smallest = CoinMin(range.smallest, own.smallest);
                range.dropped += own.dropped;
            }
        }
    } else {
        for (int unit = 0; unit < units; ++unit)
            factorizeUnit(unit, d.data(), work_[0].data(), rowsDropped, range, false);
    }
    integerParameters_[20] += range.dropped;
    // Clp's own lists as Clp's own leaves them.
    std::copy(firstAfter_.begin(), firstAfter_.end(), workInteger_);
    std::copy(linkAfter_.begin(), linkAfter_.end(), link_);
    CoinWorkDouble largest = range.largest;
    CoinWorkDouble smallest = range.smallest;
    if (firstDense_ < numberRows_) {
        updateDenseRows(d.data(), workInteger_, threads);
        factorizeDenseRows(rowsDropped, largest, smallest, doubleParameters_[10], integerParameters_[34], threads);
    }
    doubleParameters_[3] = largest;
    doubleParameters_[4] = smallest;
}

void ThreadedClpCholesky::updateDenseRows(const longDouble* d, const int* first, int threads)
{
    // Each dense row is updated by one thread, by the sparse rows in Clp's
    // own order, a clique's rows (up to four) at once as Clp's own does.
#pragma omp parallel num_threads(threads)
    {
        const DenseUpdate update{d,           first,          choleskyStart_,       choleskyRow_,
                                 sparseFactor_, diagonal_,    omp_get_thread_num(), omp_get_num_threads()};
        for (int iRow = 0; iRow < firstDense_; ++iRow) {
            const int start = first[iRow];
            const int end = choleskyStart_[iRow + 1];
            if (start >= end)
                continue;
            const int offset = indexStart_[iRow] - choleskyStart_[iRow];
            const int rows = clique_[iRow] < 2 ? 1 : std::min(clique_[iRow], 4);
            switch (rows) {
            case 1:
                update.by<1>(iRow, start, end, offset);
                break;
            case 2:
                update.by<2>(iRow, start, end, offset);
                break;
            case 3:
                update.by<3>(iRow, start, end, offset);
                break;
            default:
                update.by<4>(iRow, start, end, offset);
                break;
            }
            iRow += rows - 1;
        }
    }
}

void ThreadedClpCholesky::factorizeDenseRows(int* rowsDropped, CoinWorkDouble& largest, CoinWorkDouble& smallest,
                                             double dropValue, int firstPositive, int threads)
{
    // The last rows, stored as a full triangle at the end of the factor,
    // copied into Clp's blocks as ClpCholeskyDense copies them.
    const int rows = numberRows_ - firstDense_;
    longDouble* packed = sparseFactor_ + (sizeFactor_ - ClpCholeskyDense().space(rows));
    longDouble* denseDiagonal = diagonal_ + firstDense_;
    longDouble* denseWork = workDouble_ + firstDense_;
    const int blockSquare = denseBlock * denseBlock;
    const int numberBlocks = blocksOf(rows);
    longDouble* a = packed + blockSquare * numberBlocks;
    int n = rows;
    int nRound = rows & ~(denseBlock - 1);
    if (nRound == n)
        nRound -= denseBlock;
    const int sizeLastBlock = n - nRound;
    int get = n * (n - 1) / 2;
    int block = numberBlocks * (numberBlocks + 1) / 2;
    int ifOdd = 0;
    int rowLast = rows - 1;
    if (sizeLastBlock != denseBlock) {
        longDouble* aa = &a[(block - 1) * blockSquare];
        rowLast = nRound - 1;
        ifOdd = 1;
        int put = blockSquare - (denseBlock - sizeLastBlock) * (denseBlock + 1);
        for (int iColumn = rows - 1; iColumn >= nRound; --iColumn) {
            int put2 = put;
            put -= denseBlock;
            for (int iRow = rows - 1; iRow > iColumn; --iRow)
                aa[--put2] = packed[--get];
            aa[--put2] = denseDiagonal[iColumn];
        }
        n = nRound;
        block--;
    }
    for (int nBlock = 0; n > 0; n -= denseBlock) {
        longDouble* aa = &a[(block - 1) * blockSquare];
        longDouble* aaLast = nullptr;
        int put = blockSquare;
        int putLast = 0;
        if (ifOdd) {
            aaLast = &a[(block - 1) * blockSquare];
            aa = aaLast - blockSquare;
            putLast = blockSquare - denseBlock + sizeLastBlock;
        }
        for (int iColumn = n - 1; iColumn >= n - denseBlock; --iColumn) {
            if (aaLast) {
                for (int iRow = rows - 1; iRow > rowLast; --iRow)
                    aaLast[--putLast] = packed[--get];
                putLast -= denseBlock - sizeLastBlock;
            }
            longDouble* aPut = aa;
            int j = rowLast;
            for (int jBlock = 0; jBlock <= nBlock; ++jBlock) {
                int put2 = put;
                const int last = CoinMax(j - denseBlock, iColumn);
                for (int iRow = j; iRow > last; --iRow)
                    aPut[--put2] = packed[--get];
                if (j - denseBlock < iColumn)
                    aPut[--put2] = denseDiagonal[iColumn];
                j -= denseBlock;
                aPut -= blockSquare;
            }
            put -= denseBlock;
        }
        nBlock++;
        block -= nBlock + ifOdd;
    }

    ClpCholeskyDenseC info{};
    info.diagonal_ = denseDiagonal;
    info.doubleParameters_[0] = dropValue;
    info.integerParameters_[0] = firstPositive;
    std::vector<int> dropped(rows, 0);
    denseFactor(&info, a, rows, denseDiagonal, denseWork, dropped.data(), threads);

    double largestDense = 0.0;
    double smallestDense = COIN_DBL_MAX;
    int numberDropped = 0;
    for (int i = 0; i < rows; ++i) {
        if (denseDiagonal[i]) {
            largestDense = CoinMax(largestDense, CoinAbs(denseDiagonal[i]));
            smallestDense = CoinMin(smallestDense, CoinAbs(denseDiagonal[i]));
        } else {
            numberDropped++;
        }
    }
    largest = CoinMax(static_cast<double>(largest), 1.0 / smallestDense);
    smallest = CoinMin(static_cast<double>(smallest), 1.0 / largestDense);
    integerParameters_[20] += numberDropped;
    for (int iRow = firstDense_; iRow < numberRows_; ++iRow)
        rowsDropped[permute_[iRow]] = dropped[iRow - firstDense_];
}

CoinWorkDouble ThreadedClpCholesky::largestInOrder() const
{
    CoinWorkDouble largest = 1.0e-20;
    for (int iRow = 0; iRow < numberRows_; ++iRow) {
        if (rowsDropped_[permute_[iRow]])
            continue;
        largest = CoinMax(largest, CoinAbs(static_cast<CoinWorkDouble>(diagonal_[iRow])));
        const longDouble* put = sparseFactor_ + choleskyStart_[iRow];
        for (int j = 0; j < choleskyStart_[iRow + 1] - choleskyStart_[iRow]; ++j)
            largest = CoinMax(largest, CoinAbs(static_cast<CoinWorkDouble>(put[j])));
    }
    return largest;
}

int ThreadedClpCholesky::factorize(const CoinWorkDouble* diagonal, int* rowsDropped)
{
    const int threads = threadsThatFit(omp_get_max_threads());
    if (!threadedOn.load() || doKKT_ || whichDense_ || dense_ || threads < 2 || sizeFactor_ < threadedFrom.load())
        return ClpCholeskyBase::factorize(diagonal, rowsDropped);

    // What follows is Clp's own factorize of the normal equations, step by
    // step: each row formed on a thread here, then factorizeRows().
    CoinWorkDouble perturbation = model_->diagonalPerturbation() * model_->diagonalNorm();
    if (perturbation > 1.0)
        perturbation = 1.0;
    CoinZeroN(workDouble_, numberRows_);
    CoinWorkDouble delta2 = model_->delta();
    delta2 *= delta2;

    if (work_.size() != static_cast<size_t>(threads))
        work_.assign(threads, std::vector<double>());
    for (std::vector<double>& work : work_)
        if (work.size() != static_cast<size_t>(numberRows_))
            work.assign(numberRows_, 0.0);
    const NormalMatrixArrays a(model_, rowCopy_);
    CoinWorkDouble largest2 = 1.0e-20;
    bool nan = false;
#pragma omp parallel num_threads(threads) reduction(max : largest2) reduction(|| : nan)
    {
        double* work = work_[omp_get_thread_num()].data();
#pragma omp for schedule(dynamic, rowsPerChunk)
        for (int iRow = 0; iRow < numberRows_; ++iRow)
            formRow(iRow, a, diagonal, delta2, work, largest2, nan);
    }
    // Clp's own fold meets the entries in row order; only a NaN makes that
    // order matter.
    if (nan)
        largest2 = largestInOrder();

    largest2 *= 1.0e-20;
    const CoinWorkDouble largest = CoinMin(largest2, static_cast<CoinWorkDouble>(CHOL_SMALL_VALUE));
    int numberDroppedBefore = 0;
    // As Clp's own, which reads the marks here by the permuted row.
    for (int iRow = 0; iRow < numberRows_; ++iRow) {
        const int dropped = rowsDropped_[iRow];
        rowsDropped[iRow] = dropped;
        if (!dropped) {
            const CoinWorkDouble value = diagonal_[iRow];
            diagonal_[iRow] = value + perturbation;
            if (!(value > largest2)) {
                rowsDropped[iRow] = 2;
                numberDroppedBefore++;
            }
        }
    }
    doubleParameters_[10] = CoinMax(1.0e-20, static_cast<double>(largest));
    integerParameters_[20] = 0;
    doubleParameters_[3] = 0.0;
    doubleParameters_[4] = COIN_DBL_MAX;
    integerParameters_[34] = 0; // every pivot must be positive
    factorizeRows(rowsDropped, threads);
    int newDropped = integerParameters_[20] + numberDroppedBefore;
    const CoinWorkDouble largestPivot = doubleParameters_[3];
    const CoinWorkDouble smallestPivot = doubleParameters_[4];
    if (model_->messageHandler()->logLevel() > 1)
        std::cout << "Cholesky - largest " << largestPivot << " smallest " << smallestPivot << std::endl;
    choleskyCondition_ = largestPivot / smallestPivot;
    if (model_->numberIterations() < 2000) {
        // The rows dropped this time are returned, and none is kept dropped.
        if (newDropped || numberRowsDropped_) {
            newDropped = 0;
            for (int i = 0; i < numberRows_; ++i) {
                const char dropped = static_cast<char>(rowsDropped[i]);
                rowsDropped_[i] = 0;
                if (dropped == 2)
                    rowsDropped[newDropped++] = i;
            }
            numberRowsDropped_ = newDropped;
            newDropped = -(2 + newDropped);
        }
    } else {
        if (newDropped) {
            newDropped = 0;
            for (int i = 0; i < numberRows_; ++i) {
                const char dropped = static_cast<char>(rowsDropped[i]);
                rowsDropped_[i] = dropped;
                if (dropped == 2) {
                    rowsDropped[newDropped++] = i;
                    rowsDropped_[i] = 1;
                }
            }
        }
        numberRowsDropped_ += newDropped;
    }
    status_ = 0;
    return newDropped;
}

} // namespace mosek
