// Follows Clp's own Cholesky (ClpCholeskyBase, ClpCholeskyDense) step by
// step so as to keep its bits: a work derived from Clp, under Clp's licence,
// the Eclipse Public License 1.0.
#include "platform/mosek/ThreadedClpCholesky.h"

#include <ClpCholeskyDense.hpp>
#include <ClpInterior.hpp>
#include <ClpMatrixBase.hpp>
#include <CoinHelperFunctions.hpp>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <vector>

namespace mosek {

namespace {

// Below this many entries of the factor the threads cost more than they
// save: the sample at target 1000 (0.14-0.22 million entries) took 0.1-0.2 s
// longer with them, at 2000 (0.28-0.45 million) 0.4-1.0 s less.
const int threadedFromEntries = 250000;
// Rows handed to a thread at a time: the rows' costs differ widely.
const int rowsPerChunk = 128;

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

} // namespace

ThreadedClpCholesky::ThreadedClpCholesky() : ClpCholeskyBase(-1) {}

ClpCholeskyBase* ThreadedClpCholesky::clone() const { return new ThreadedClpCholesky; }

void ThreadedClpCholesky::setThreaded(bool threaded) { threadedOn = threaded; }

bool ThreadedClpCholesky::threaded() { return threadedOn.load(); }

void ThreadedClpCholesky::setThreadedFrom(int entries) { threadedFrom = std::max(0, entries); }

int ThreadedClpCholesky::threadedFromDefault() { return threadedFromEntries; }

void ThreadedClpCholesky::formRow(int iRow, const CoinWorkDouble* diagonal, CoinWorkDouble delta2, double* work,
                                  CoinWorkDouble& largest, bool& nan)
{
    const CoinBigIndex* columnStart = model_->clpMatrix()->getVectorStarts();
    const int* columnLength = model_->clpMatrix()->getVectorLengths();
    const int* row = model_->clpMatrix()->getIndices();
    const double* element = model_->clpMatrix()->getElements();
    const CoinBigIndex* rowStart = rowCopy_->getVectorStarts();
    const int* rowLength = rowCopy_->getVectorLengths();
    const int* column = rowCopy_->getIndices();
    const double* elementByRow = rowCopy_->getElements();
    const CoinWorkDouble* diagonalSlack = diagonal + model_->clpMatrix()->getNumCols();

    longDouble* put = sparseFactor_ + choleskyStart_[iRow];
    const int* which = choleskyRow_ + indexStart_[iRow];
    const int originalRow = permute_[iRow];
    const int number = choleskyStart_[iRow + 1] - choleskyStart_[iRow];
    // An empty row is only ever this row's own: no column reaches it, so no
    // other thread reads its mark.
    if (!rowLength[originalRow])
        rowsDropped_[originalRow] = 1;
    if (rowsDropped_[originalRow]) {
        // As Clp's own: the first entry is left as it is.
        diagonal_[iRow] = 1.0;
        for (int j = 1; j < number; ++j)
            put[j] = 0.0;
        return;
    }
    work[iRow] = diagonalSlack[originalRow] + delta2;
    for (CoinBigIndex k = rowStart[originalRow]; k < rowStart[originalRow] + rowLength[originalRow]; ++k) {
        const int iColumn = column[k];
        const CoinWorkDouble multiplier = diagonal[iColumn] * elementByRow[k];
        for (CoinBigIndex j = columnStart[iColumn]; j < columnStart[iColumn] + columnLength[iColumn]; ++j) {
            const int jRow = row[j];
            const int jNewRow = permuteInverse_[jRow];
            if (jNewRow >= iRow && !rowsDropped_[jRow]) {
                const CoinWorkDouble value = element[j] * multiplier;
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

void ThreadedClpCholesky::factorizeRows(int* rowsDropped, int threads)
{
    CoinWorkDouble largest = 0.0;
    CoinWorkDouble smallest = COIN_DBL_MAX;
    const double dropValue = doubleParameters_[10];
    const int firstPositive = integerParameters_[34];
    // The pivots, where diagonal_ takes their inverses.
    std::vector<longDouble> d(diagonal_, diagonal_ + numberRows_);
    longDouble* work = workDouble_;
    int* first = workInteger_;
    for (int iRow = 0; iRow < numberRows_; ++iRow) {
        link_[iRow] = -1;
        work[iRow] = 0.0;
        first[iRow] = choleskyStart_[iRow];
    }
    // A pivot of the wrong sign or too small drops its row.
    const auto pivot = [&](int iRow, CoinWorkDouble value) {
        const int originalRow = permute_[iRow];
        if (originalRow < firstPositive ? value <= -dropValue : value >= dropValue) {
            smallest = CoinMin(smallest, CoinAbs(value));
            largest = CoinMax(largest, CoinAbs(value));
            d[iRow] = value;
            return 1.0 / value;
        }
        rowsDropped[originalRow] = 2;
        d[iRow] = originalRow < firstPositive ? -1.0e100 : 1.0e100;
        integerParameters_[20]++;
        return CoinWorkDouble(0.0);
    };

    // Clp's own left-looking sparse factorisation, rows of a clique (rows
    // with the same pattern below) updated as one.
    const int minimumClique = 3;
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
        if (endClique) {
            // The clique just updated: its block pivot.
            for (int jRow = lastRow; jRow < iRow; ++jRow) {
                int jCount = jRow - lastRow;
                CoinWorkDouble diagonalValue = diagonal_[jRow];
                const int start = choleskyStart_[jRow];
                const int end = choleskyStart_[jRow + 1];
                for (int kRow = lastRow; kRow < jRow; ++kRow) {
                    jCount--;
                    int get = choleskyStart_[kRow] + jCount;
                    const CoinWorkDouble a_jk = sparseFactor_[get];
                    const CoinWorkDouble value1 = d[kRow] * a_jk;
                    diagonalValue -= a_jk * value1;
                    for (int j = start; j < end; ++j)
                        sparseFactor_[j] -= value1 * sparseFactor_[++get];
                }
                diagonalValue = pivot(jRow, diagonalValue);
                diagonal_[jRow] = diagonalValue;
                for (int j = start; j < end; ++j)
                    sparseFactor_[j] *= diagonalValue;
            }
            if (nextRow2 >= 0) {
                for (int jRow = lastRow; jRow < iRow - 1; ++jRow)
                    link_[jRow] = jRow + 1;
                link_[iRow - 1] = link_[nextRow2];
                link_[nextRow2] = lastRow;
            }
        }
        if (iRow == firstDense_)
            break;
        if (newClique)
            lastRow = iRow;
        // Every earlier column with an entry in this row updates it.
        CoinWorkDouble diagonalValue = diagonal_[iRow];
        int nextRow = link_[iRow];
        while (nextRow >= 0) {
            const int kRow = nextRow;
            nextRow = link_[kRow];
            int k = first[kRow];
            const int end = choleskyStart_[kRow + 1];
            const CoinWorkDouble a_ik = sparseFactor_[k++];
            const CoinWorkDouble value1 = d[kRow] * a_ik;
            first[kRow] = k;
            diagonalValue -= value1 * a_ik;
            const int offset = indexStart_[kRow] - choleskyStart_[kRow];
            if (k >= end)
                continue;
            const int jRow = choleskyRow_[k + offset];
            if (clique_[kRow] < minimumClique) {
                link_[kRow] = link_[jRow];
                link_[jRow] = kRow;
                for (; k < end; ++k)
                    work[choleskyRow_[k + offset]] += sparseFactor_[k] * value1;
            } else {
                int currentIndex = k + offset;
                const int linkSave = link_[jRow];
                link_[jRow] = kRow;
                work[kRow] = value1;
                const int last = kRow + clique_[kRow];
                for (int kkRow = kRow + 1; kkRow < last; ++kkRow) {
                    const int j = first[kkRow];
                    const CoinWorkDouble a = sparseFactor_[j];
                    const CoinWorkDouble dValue = d[kkRow] * a;
                    diagonalValue -= a * dValue;
                    work[kkRow] = dValue;
                    first[kkRow]++;
                    link_[kkRow - 1] = kkRow;
                }
                nextRow = link_[last - 1];
                link_[last - 1] = linkSave;
                const int length = end - k;
                for (int i = 0; i < length; ++i) {
                    const int lRow = choleskyRow_[currentIndex++];
                    CoinWorkDouble t0 = work[lRow];
                    for (int kkRow = kRow; kkRow < last; ++kkRow)
                        t0 += work[kkRow] * sparseFactor_[first[kkRow] + i];
                    work[lRow] = t0;
                }
            }
        }
        const int start = choleskyStart_[iRow];
        const int end = choleskyStart_[iRow + 1];
        if (inClique) {
            diagonal_[iRow] = diagonalValue;
            int currentIndex = indexStart_[iRow];
            nextRow2 = -1;
            const int get = start + clique_[iRow] - 1;
            if (get < end) {
                nextRow2 = choleskyRow_[currentIndex + get - start];
                first[iRow] = get;
            }
            for (int j = start; j < end; ++j) {
                const int kRow = choleskyRow_[currentIndex++];
                sparseFactor_[j] -= work[kRow];
                work[kRow] = 0.0;
            }
        } else {
            diagonalValue = pivot(iRow, diagonalValue);
            diagonal_[iRow] = diagonalValue;
            const int offset = indexStart_[iRow] - choleskyStart_[iRow];
            if (start < end) {
                const int next = choleskyRow_[start + offset];
                link_[iRow] = link_[next];
                link_[next] = iRow;
                for (int j = start; j < end; ++j) {
                    const int jRow = choleskyRow_[j + offset];
                    const CoinWorkDouble value = sparseFactor_[j] - work[jRow];
                    work[jRow] = 0.0;
                    sparseFactor_[j] = diagonalValue * value;
                }
            }
        }
    }
    if (firstDense_ < numberRows_) {
        updateDenseRows(d.data(), first, threads);
        factorizeDenseRows(rowsDropped, largest, smallest, dropValue, firstPositive, threads);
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
    const int threads = omp_get_max_threads();
    if (!threadedOn.load() || doKKT_ || whichDense_ || dense_ || threads < 2 || sizeFactor_ < threadedFrom.load())
        return ClpCholeskyBase::factorize(diagonal, rowsDropped);

    // What follows is Clp's own factorize of the normal equations, step by
    // step, with only the forming of each row shared out.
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
    CoinWorkDouble largest2 = 1.0e-20;
    bool nan = false;
#pragma omp parallel num_threads(threads) reduction(max : largest2) reduction(|| : nan)
    {
        double* work = work_[omp_get_thread_num()].data();
#pragma omp for schedule(dynamic, rowsPerChunk)
        for (int iRow = 0; iRow < numberRows_; ++iRow)
            formRow(iRow, diagonal, delta2, work, largest2, nan);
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
