#include "platform/mosek/ThreadedClpCholesky.h"

#include <ClpInterior.hpp>
#include <ClpMatrixBase.hpp>
#include <CoinHelperFunctions.hpp>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <iostream>

namespace mosek {

namespace {

// Below this many entries of the factor, forming on one thread costs less
// than waking the others (the sample at target 4000 has 0.56-0.94 million,
// formed in some 2.5 ms on one thread).
const int threadedFromEntries = 50000;
// Rows handed to a thread at a time: the rows' costs differ widely.
const int rowsPerChunk = 128;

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
    factorizePart2(rowsDropped);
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
