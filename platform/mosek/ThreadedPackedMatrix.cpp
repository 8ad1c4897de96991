#include "platform/mosek/ThreadedPackedMatrix.h"

#include "platform/mosek/PieceThreads.h"

#include <ClpModel.hpp>
#include <CoinPackedMatrix.hpp>

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <typeinfo>

namespace mosek {

namespace {

// None by default: on a shared machine (load 5-11 on eight cores) the
// products on the threads took as long as Clp's own or longer, as a thread
// held up for a time slice while it has a piece holds up the product (see
// the README's performance notes).
const CoinBigIndex productsThreadedFromEntries = std::numeric_limits<CoinBigIndex>::max();
std::atomic<CoinBigIndex> productsThreadedFrom{productsThreadedFromEntries};

// The rows (or columns) of each piece a thread takes at a time: about
// this many entries, so that a few long rows or columns do not leave one
// thread with most of the work.
const CoinBigIndex productEntriesPerPiece = 8192;

// Splits 0..count into pieces of about productEntriesPerPiece entries, given
// the entries of each.
template <typename Length>
std::vector<int> productPiecesOf(int count, Length length)
{
    std::vector<int> bounds(1, 0);
    CoinBigIndex entries = 0;
    for (int i = 0; i < count; ++i) {
        entries += length(i);
        if (entries >= productEntriesPerPiece) {
            bounds.push_back(i + 1);
            entries = 0;
        }
    }
    if (bounds.back() != count)
        bounds.push_back(count);
    return bounds;
}

} // namespace

ThreadedPackedMatrix::ThreadedPackedMatrix(const ClpPackedMatrix& own) : ClpPackedMatrix(own.matrix())
{
    numberActiveColumns_ = own.numberActiveColumns();
    // Whether it holds zeros and gaps; none of Clp's special copies.
    flags_ = own.flags() & (1 + 2);
    const CoinPackedMatrix& matrix = *matrix_;
    const int rows = matrix.getNumRows();
    const int* row = matrix.getIndices();
    const CoinBigIndex* columnStart = matrix.getVectorStarts();
    const int* columnLength = matrix.getVectorLengths();
    const double* element = matrix.getElements();
    // Columns in ascending order, each column's entries in stored order: the
    // order in which Clp's own A x adds them into a row.
    rowStart_.assign(static_cast<size_t>(rows) + 1, 0);
    for (int column = 0; column < numberActiveColumns_; ++column)
        for (CoinBigIndex j = columnStart[column]; j < columnStart[column] + columnLength[column]; ++j)
            ++rowStart_[row[j] + 1];
    for (int i = 0; i < rows; ++i)
        rowStart_[i + 1] += rowStart_[i];
    rowColumn_.resize(rowStart_[rows]);
    rowElement_.resize(rowStart_[rows]);
    std::vector<CoinBigIndex> next(rowStart_.begin(), rowStart_.end() - 1);
    for (int column = 0; column < numberActiveColumns_; ++column)
        for (CoinBigIndex j = columnStart[column]; j < columnStart[column] + columnLength[column]; ++j) {
            const CoinBigIndex to = next[row[j]]++;
            rowColumn_[to] = column;
            rowElement_[to] = element[j];
        }
    rowPieces_ = productPiecesOf(rows, [this](int i) { return rowStart_[i + 1] - rowStart_[i]; });
    columnPieces_ = productPiecesOf(numberActiveColumns_, [columnLength](int j) { return columnLength[j] + 1; });
    threads_ = std::make_unique<PieceThreads>(omp_get_max_threads());
}

ThreadedPackedMatrix::~ThreadedPackedMatrix()
{
    // The storage is the model's own.
    matrix_ = nullptr;
}

ClpMatrixBase* ThreadedPackedMatrix::clone() const { return new ClpPackedMatrix(*this); }

void ThreadedPackedMatrix::times(double scalar, const double* x, double* y) const
{
    const CoinBigIndex* start = rowStart_.data();
    const int* column = rowColumn_.data();
    const double* element = rowElement_.data();
    // Clp's own: value = x[column] (skipped where it is zero), value *= scalar,
    // then y[row] += value * element for each entry of the column.
    threads_->run(static_cast<int>(rowPieces_.size()) - 1, [&](int piece) {
        for (int i = rowPieces_[piece]; i < rowPieces_[piece + 1]; ++i) {
            double sum = y[i];
            for (CoinBigIndex k = start[i]; k < start[i + 1]; ++k) {
                const double value = x[column[k]];
                if (value)
                    sum += (value * scalar) * element[k];
            }
            y[i] = sum;
        }
    });
}

void ThreadedPackedMatrix::times(double scalar, const double* x, double* y, const double* rowScale,
                                 const double* columnScale) const
{
    if (rowScale)
        ClpPackedMatrix::times(scalar, x, y, rowScale, columnScale);
    else
        times(scalar, x, y);
}

void ThreadedPackedMatrix::transposeTimes(double scalar, const double* x, double* y) const
{
    const int* row = matrix_->getIndices();
    const CoinBigIndex* columnStart = matrix_->getVectorStarts();
    const int* columnLength = matrix_->getVectorLengths();
    const double* element = matrix_->getElements();
    // Clp's own without gaps subtracts each term from y where the scalar is
    // -1, else (and with gaps) adds the column's sum times the scalar to y.
    const bool subtract = !(flags_ & 2) && scalar == -1.0;
    threads_->run(static_cast<int>(columnPieces_.size()) - 1, [&](int piece) {
        for (int j = columnPieces_[piece]; j < columnPieces_[piece + 1]; ++j) {
            const CoinBigIndex end = columnStart[j] + columnLength[j];
            if (subtract) {
                double value = y[j];
                for (CoinBigIndex k = columnStart[j]; k < end; ++k)
                    value -= x[row[k]] * element[k];
                y[j] = value;
            } else {
                double value = 0.0;
                for (CoinBigIndex k = columnStart[j]; k < end; ++k)
                    value += x[row[k]] * element[k];
                y[j] += value * scalar;
            }
        }
    });
}

void ThreadedPackedMatrix::transposeTimes(double scalar, const double* x, double* y, const double* rowScale,
                                          const double* columnScale, double* spare) const
{
    if (rowScale)
        ClpPackedMatrix::transposeTimes(scalar, x, y, rowScale, columnScale, spare);
    else
        transposeTimes(scalar, x, y);
}

void ThreadedPackedMatrix::setThreadedFrom(CoinBigIndex entries) { productsThreadedFrom = entries; }

CoinBigIndex ThreadedPackedMatrix::threadedFromDefault() { return productsThreadedFromEntries; }

ThreadedPackedMatrix::InPlace::InPlace(ClpModel& model) : model_(model)
{
    auto* packed = dynamic_cast<ClpPackedMatrix*>(model.clpMatrix());
    // A subclass of Clp's may have products of its own.
    if (!packed || typeid(*packed) != typeid(ClpPackedMatrix) || !packed->matrix() ||
        !packed->matrix()->isColOrdered() || packed->getNumElements() < productsThreadedFrom ||
        omp_get_max_threads() < 2)
        return;
    threaded_ = std::make_unique<ThreadedPackedMatrix>(*packed);
    own_ = packed;
    // Clp takes a replaced matrix for a change of everything; nothing changed.
    const int changed = model.whatsChanged();
    model.replaceMatrix(threaded_.get(), false);
    model.setWhatsChanged(changed);
}

ThreadedPackedMatrix::InPlace::~InPlace() { restore(); }

void ThreadedPackedMatrix::InPlace::restore()
{
    if (!threaded_)
        return;
    if (model_.clpMatrix() == threaded_.get()) {
        const int changed = model_.whatsChanged();
        model_.replaceMatrix(own_, false);
        model_.setWhatsChanged(changed);
    }
    threaded_.reset();
    own_ = nullptr;
}

} // namespace mosek
