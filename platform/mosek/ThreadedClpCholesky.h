#pragma once

#include <ClpCholeskyBase.hpp>

#include <vector>

namespace mosek {

// Clp's own Cholesky with the normal equations A D A' (plus Clp's
// regularisation) formed on OpenMP's threads. Each entry is summed by one
// thread in the order Clp's own sums it, the rows dropped and the diagonal
// handled as Clp's own handles them, so the factor is Clp's own to the bit,
// and so are the barrier's iterates and the adaptive rounds that follow
// them: those are a draw that any change of rounding moves (the sample at
// target 4000 takes 4 rounds with Clp's own and 4 to 9 with its last digits
// moved). Ordering, factorising and solving are Clp's own.
//
// A matrix with dense columns or in the augmented (KKT) form, and one too
// small to share out, is left to Clp's own factorize as it stands.
class ThreadedClpCholesky : public ClpCholeskyBase {
public:
    ThreadedClpCholesky();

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

private:
    // Forms row iRow of the permuted upper triangle into the factor's
    // storage, summing with the given work row (zero on entry and on
    // return); the largest magnitude it wrote, and whether it met a NaN.
    void formRow(int iRow, const CoinWorkDouble* diagonal, CoinWorkDouble delta2, double* work,
                 CoinWorkDouble& largest, bool& nan);
    // Clp's own fold of the largest entry over the formed matrix, in its
    // order (where a NaN makes the order matter).
    CoinWorkDouble largestInOrder() const;
    // Clp's own factorizePart2: the sparse rows as Clp's own factorises
    // them, then the update of the dense rows and their factorisation on
    // the threads, each entry in Clp's own order.
    void factorizeRows(int* rowsDropped, int threads);
    void updateDenseRows(const longDouble* d, const int* first, int threads);
    void factorizeDenseRows(int* rowsDropped, CoinWorkDouble& largest, CoinWorkDouble& smallest, double dropValue,
                            int firstPositive, int threads);

    // Each thread's work row, kept between factorisations.
    std::vector<std::vector<double>> work_;
};

} // namespace mosek
