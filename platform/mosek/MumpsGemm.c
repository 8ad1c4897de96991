/* MUMPS's solve multiplies its fronts' blocks by the right-hand side with
 * dgemm even for one column, and OpenBLAS's dgemm copies both operands into
 * its packed buffers first: on the Fixed-edge case's late rounds at target 4000 those copies were
 * two thirds of each solve. This library is opened first in MUMPS's
 * namespace, so that MUMPS's dgemm_ is this one: while a solve runs, a
 * product of one column goes to OpenBLAS's dgemv_; everything else, and every
 * call outside a solve (the factorisation), to OpenBLAS's dgemm_. */
#include <stddef.h>

typedef void (*Gemm)(const char*, const char*, const int*, const int*, const int*, const double*,
                     const double*, const int*, const double*, const int*, const double*, double*,
                     const int*, size_t, size_t);
typedef void (*Gemv)(const char*, const int*, const int*, const double*, const double*, const int*,
                     const double*, const int*, const double*, double*, const int*, size_t);

static Gemm gemm;
static Gemv gemv;
/* One barrier solves at a time. */
static int solving;

/* Called once MUMPS's namespace is open: OpenBLAS's entries. */
int zelk_gemm_forward(void* matrixProduct, void* vectorProduct)
{
    gemm = (Gemm)matrixProduct;
    gemv = (Gemv)vectorProduct;
    return gemm && gemv;
}

void zelk_gemm_solving(int on)
{
    solving = on;
}

void dgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const double* alpha, const double* a, const int* lda, const double* b, const int* ldb,
            const double* beta, double* c, const int* ldc, size_t transaLength, size_t transbLength)
{
    if (solving && *n == 1 && *m > 0 && *k > 0) {
        /* c = alpha op(a) op(b) + beta c, op(b) one column: b's column, or
         * its row of stride ldb. */
        const int one = 1;
        const int* step = (*transb == 'N' || *transb == 'n') ? &one : ldb;
        if (*transa == 'N' || *transa == 'n')
            gemv("N", m, k, alpha, a, lda, b, step, beta, c, &one, 1);
        else
            gemv("T", k, m, alpha, a, lda, b, step, beta, c, &one, 1);
        return;
    }
    gemm(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, transaLength, transbLength);
}

