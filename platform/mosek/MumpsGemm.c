/* MUMPS's dgemm_. This library is opened first in MUMPS's namespace, so that
 * MUMPS's calls of dgemm_ come here; OpenBLAS does the products, always on
 * the calling thread (set to one thread of its own).
 *
 * A factorisation's large products are shared out among a small pool of our
 * own threads: OpenBLAS's own threads take every call above a small size,
 * and MUMPS makes many small ones, so that on eight of them a factorisation
 * of the Fixed-edge case's late rounds at target 4000 took twice as long as
 * on one. A product of this many operations or more is cut into blocks of
 * C's columns (or rows, where C has more rows than columns) whose number and
 * width follow from the call's shape alone, never from the threads, and each
 * block is one call of OpenBLAS's dgemm_ on one thread: so a factorisation
 * on any number of threads gives the same bits, as does one made on a single
 * thread, where the blocks run in turn on the caller.
 *
 * While a solve runs, a product of one column goes to OpenBLAS's dgemv_:
 * MUMPS multiplies its fronts' blocks by the right-hand side with dgemm_ even
 * for one column, and OpenBLAS's dgemm_ copies both operands into its packed
 * buffers first, two thirds of each solve on those late rounds. */
#define _GNU_SOURCE
#include <math.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stddef.h>
#include <time.h>

typedef void (*Gemm)(const char*, const char*, const int*, const int*, const int*, const double*,
                     const double*, const int*, const double*, const int*, const double*, double*,
                     const int*, size_t, size_t);
typedef void (*Gemv)(const char*, const int*, const int*, const double*, const double*, const int*,
                     const double*, const int*, const double*, double*, const int*, size_t);

static Gemm gemm;
static Gemv gemv;
/* One barrier solves at a time. */
static int solving;

/* Products of fewer operations (2 m n k) are one call: the blocks of one
 * (some 1e6 operations, 25 us on one core) are worth a thread's hand-over.
 * A block's width is a multiple of eight (OpenBLAS's widest unrolling); at
 * most maxBlocks blocks. */
static const double sharedFrom = 3e6;
static const double blockOperations = 1.5e6;
static const int maxBlocks = 16;

/* Our pool's threads wait busily this long for the next product before they
 * sleep: MUMPS's own panel work between a front's large products takes
 * microseconds, the solves and the barrier's work between factorisations
 * milliseconds. */
static const long spinNanoseconds = 50000;
enum { maxWorkers = 63 };

static pthread_t workers[maxWorkers];
static int started;
/* Workers that take part from now on (the threads asked for less one). */
static atomic_int active;

/* A product cut into blocks of C: `rows` blocks down, each of `height` rows
 * (the last fewer), by blocks of `width` columns. */
typedef struct {
    char transa, transb;
    int m, n, k, lda, ldb, ldc;
    int rows, height, width;
    double alpha, beta;
    const double* a;
    const double* b;
    double* c;
} Product;

/* The product being shared out, written before its ticket is published. */
static Product job;
/* The product's number (high 32 bits), its blocks (next 16) and the next
 * block to take (low 16): a worker takes blocks of the product it woke for
 * and never one of the next. */
static _Atomic unsigned long long ticket;
static atomic_int finished;
static atomic_int sleeping;
static atomic_flag sharing = ATOMIC_FLAG_INIT;
static pthread_mutex_t sleepLock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t wake = PTHREAD_COND_INITIALIZER;
static pthread_cond_t wanted = PTHREAD_COND_INITIALIZER;
/* Products shared out since the library was opened, for tests. */
static atomic_long sharedProducts;

static int transposed(char trans) { return trans == 'T' || trans == 't' || trans == 'C' || trans == 'c'; }

static long long nanoseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void runBlock(const Product* product, int block)
{
    const int one = 1;
    const char ta[2] = {product->transa, 0}, tb[2] = {product->transb, 0};
    const int row = block % product->rows * product->height, column = block / product->rows * product->width;
    const int m = product->m - row < product->height ? product->m - row : product->height;
    const int n = product->n - column < product->width ? product->n - column : product->width;
    /* Rows of C are rows of op(a), its columns columns of op(b). */
    const double* a = transposed(product->transa) ? product->a + (size_t)row * product->lda : product->a + row;
    const double* b = transposed(product->transb) ? product->b + column : product->b + (size_t)column * product->ldb;
    gemm(ta, tb, &m, &n, &product->k, &product->alpha, a, &product->lda, b, &product->ldb, &product->beta,
         product->c + row + (size_t)column * product->ldc, &product->ldc, one, one);
}

/* The next block of product `number`, or -1 where it has none left. */
static int take(unsigned number)
{
    unsigned long long now = atomic_load_explicit(&ticket, memory_order_acquire);
    for (;;) {
        const unsigned blocks = (unsigned)(now >> 16) & 0xffffu, next = (unsigned)now & 0xffffu;
        if ((unsigned)(now >> 32) != number || next >= blocks)
            return -1;
        if (atomic_compare_exchange_weak_explicit(&ticket, &now, now + 1, memory_order_acq_rel,
                                                  memory_order_acquire))
            return (int)next;
    }
}

static void work(unsigned number)
{
    for (int block; (block = take(number)) >= 0;) {
        runBlock(&job, block);
        atomic_fetch_add_explicit(&finished, 1, memory_order_release);
    }
}

static void* worker(void* argument)
{
    const int index = (int)(size_t)argument;
    unsigned seen = (unsigned)(atomic_load(&ticket) >> 32);
    for (;;) {
        if (index >= atomic_load(&active)) {
            /* Not wanted now: asleep until more threads are. */
            pthread_mutex_lock(&sleepLock);
            while (index >= atomic_load(&active))
                pthread_cond_wait(&wanted, &sleepLock);
            pthread_mutex_unlock(&sleepLock);
            seen = (unsigned)(atomic_load(&ticket) >> 32);
        }
        unsigned number = seen;
        const long long until = nanoseconds() + spinNanoseconds;
        for (int spins = 0; number == seen; ++spins) {
            if ((spins & 63) == 63 && nanoseconds() >= until) {
                pthread_mutex_lock(&sleepLock);
                atomic_fetch_add(&sleeping, 1);
                while ((number = (unsigned)(atomic_load(&ticket) >> 32)) == seen)
                    pthread_cond_wait(&wake, &sleepLock);
                atomic_fetch_sub(&sleeping, 1);
                pthread_mutex_unlock(&sleepLock);
                break;
            }
            __builtin_ia32_pause();
            number = (unsigned)(atomic_load_explicit(&ticket, memory_order_acquire) >> 32);
        }
        seen = number;
        work(number);
    }
    return NULL;
}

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

/* Threads for the products from now on, the caller's own among them; the
 * threads the pool could start. */
int zelk_gemm_threads(int threads)
{
    if (threads > maxWorkers + 1)
        threads = maxWorkers + 1;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    while (started < threads - 1
           && pthread_create(&workers[started], &attributes, worker, (void*)(size_t)started) == 0)
        ++started;
    pthread_attr_destroy(&attributes);
    int workers = threads - 1 < started ? threads - 1 : started;
    if (workers < 0)
        workers = 0;
    pthread_mutex_lock(&sleepLock);
    if (atomic_exchange(&active, workers) < workers)
        pthread_cond_broadcast(&wanted);
    pthread_mutex_unlock(&sleepLock);
    return workers + 1;
}

long zelk_gemm_shared_products(void)
{
    return atomic_load(&sharedProducts);
}

/* Runs a product cut into blocks: on the pool where it is free (one caller
 * at a time), else in turn here. */
static void share(const Product* product, int blocks)
{
    if (atomic_flag_test_and_set_explicit(&sharing, memory_order_acquire)) {
        for (int block = 0; block < blocks; ++block)
            runBlock(product, block);
        return;
    }
    job = *product;
    atomic_store_explicit(&finished, 0, memory_order_relaxed);
    const unsigned number = (unsigned)(atomic_load(&ticket) >> 32) + 1;
    atomic_store(&ticket, ((unsigned long long)number << 32) | ((unsigned long long)blocks << 16));
    if (atomic_load(&sleeping) > 0) {
        pthread_mutex_lock(&sleepLock);
        pthread_cond_broadcast(&wake);
        pthread_mutex_unlock(&sleepLock);
    }
    work(number);
    while (atomic_load_explicit(&finished, memory_order_acquire) < blocks)
        __builtin_ia32_pause();
    atomic_fetch_add_explicit(&sharedProducts, 1, memory_order_relaxed);
    atomic_flag_clear_explicit(&sharing, memory_order_release);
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
    const double operations = 2.0 * *m * *n * *k;
    if (operations >= sharedFrom) {
        /* Blocks from the shape alone, near square: each packs its rows of
         * op(a) and its columns of op(b). */
        int pieces = (int)(operations / blockOperations);
        if (pieces > maxBlocks)
            pieces = maxBlocks;
        int rows = (int)(sqrt((double)pieces * *m / *n) + 0.5);
        if (rows > *m / 16)
            rows = *m / 16;
        if (rows < 1)
            rows = 1;
        int columns = pieces / rows;
        if (columns > *n / 16)
            columns = *n / 16;
        if (columns < 1)
            columns = 1;
        Product product = {*transa, *transb, *m, *n, *k, *lda, *ldb, *ldc, 0, 0, 0, *alpha, *beta, a, b, c};
        product.height = ((*m + rows - 1) / rows + 7) / 8 * 8;
        product.width = ((*n + columns - 1) / columns + 7) / 8 * 8;
        product.rows = (*m + product.height - 1) / product.height;
        const int blocks = product.rows * ((*n + product.width - 1) / product.width);
        if (blocks > 1) {
            share(&product, blocks);
            return;
        }
    }
    gemm(transa, transb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, transaLength, transbLength);
}
