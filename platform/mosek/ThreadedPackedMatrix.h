#pragma once

#include <ClpPackedMatrix.hpp>

#include <memory>
#include <vector>

class ClpModel;

namespace mosek {

class PieceThreads;

// Clp's packed matrix whose products by a vector, y + A x and y + A' x, run
// on threads of its own (PieceThreads) and give Clp's own result to the
// bit: each entry of the result is summed by one thread, term by term in the
// order Clp's own sums it, and a column whose multiplier is zero is skipped as Clp skips it
// (so a signed zero stays as Clp leaves it). A' x is one sum per column,
// shared out by columns; A x, which Clp scatters into the rows column after
// column, is summed row by row from a row-wise copy whose entries stand in
// ascending column order, made once. The barrier's iterates, and so the
// adaptive rounds that follow them, stay Clp's own (see ThreadedClpCholesky).
//
// It shares the storage of the matrix it is made from, which must outlive it
// and not change while it lives. Products with scaling are Clp's own.
// InPlace puts it in a barrier only from the size setThreadedFrom() gives,
// none by default: on a busy machine the threads cost more than they save.
class ThreadedPackedMatrix : public ClpPackedMatrix {
public:
    explicit ThreadedPackedMatrix(const ClpPackedMatrix& own);
    ~ThreadedPackedMatrix() override;
    ThreadedPackedMatrix(const ThreadedPackedMatrix&) = delete;
    ThreadedPackedMatrix& operator=(const ThreadedPackedMatrix&) = delete;

    void times(double scalar, const double* x, double* y) const override;
    void times(double scalar, const double* x, double* y, const double* rowScale,
               const double* columnScale) const override;
    void transposeTimes(double scalar, const double* x, double* y) const override;
    void transposeTimes(double scalar, const double* x, double* y, const double* rowScale,
                        const double* columnScale, double* spare) const override;
    // A copy is Clp's own packed matrix, with storage of its own.
    ClpMatrixBase* clone() const override;

    // The entries from which a model's products are shared out: none by
    // default (benchmarks give comparedFrom, tests 0 to share out the
    // smallest).
    static void setThreadedFrom(CoinBigIndex entries);
    static CoinBigIndex threadedFromDefault();
    // Where benchmarks share them out: a product of fewer entries takes a
    // few microseconds, about what waking the threads costs.
    static constexpr CoinBigIndex comparedFrom = 20000;

    // Puts a ThreadedPackedMatrix in place of a model's own packed matrix
    // while it lives, where the matrix is large enough to pay and more than
    // one thread may run; restore(), or the end of its life, whichever comes
    // first, gives the model its own matrix back.
    class InPlace {
    public:
        explicit InPlace(ClpModel& model);
        ~InPlace();
        InPlace(const InPlace&) = delete;
        InPlace& operator=(const InPlace&) = delete;

        void restore();
        bool active() const { return threaded_ != nullptr; }

    private:
        ClpModel& model_;
        ClpMatrixBase* own_ = nullptr;
        std::unique_ptr<ThreadedPackedMatrix> threaded_;
    };

private:
    // The row-wise copy: each row's columns and elements, in ascending
    // column order (a column's own entries in the row in stored order).
    std::vector<CoinBigIndex> rowStart_;
    std::vector<int> rowColumn_;
    std::vector<double> rowElement_;
    // Where each piece a thread takes at a time starts, rows and columns.
    std::vector<int> rowPieces_;
    std::vector<int> columnPieces_;
    // As many as OpenMP is given (OMP_NUM_THREADS).
    std::unique_ptr<PieceThreads> threads_;
};

} // namespace mosek
