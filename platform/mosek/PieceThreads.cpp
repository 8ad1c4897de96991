#include "platform/mosek/PieceThreads.h"

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace mosek {

namespace {

// How long a thread stays awake after a loop, waiting for the next.
const std::chrono::microseconds awake(100);

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

} // namespace

PieceThreads::PieceThreads(int threads)
{
    for (int i = 1; i < threads; ++i)
        threads_.emplace_back([this] { serve(); });
}

PieceThreads::~PieceThreads()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void PieceThreads::run(int pieces, const std::function<void(int)>& work)
{
    std::uint32_t generation = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        generation = ++generation_;
        pieces_ = pieces;
        work_ = &work;
        done_.store(0, std::memory_order_relaxed);
        next_.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
    }
    if (!threads_.empty() && pieces > 1)
        wake_.notify_all();
    takePieces(generation, pieces, work);
    // Only pieces a thread took are left: it is running them.
    while (done_.load(std::memory_order_acquire) < pieces)
        std::this_thread::yield();
}

void PieceThreads::takePieces(std::uint32_t generation, int pieces, const std::function<void(int)>& work)
{
    std::uint64_t next = next_.load(std::memory_order_acquire);
    for (;;) {
        if (static_cast<std::uint32_t>(next >> 32) != generation)
            return;
        const int piece = static_cast<int>(next & 0xffffffffu);
        if (piece >= pieces)
            return;
        // A piece taken keeps its loop's caller waiting, so work and its
        // data live until it is done.
        if (!next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel))
            continue;
        work(piece);
        done_.fetch_add(1, std::memory_order_acq_rel);
        next = next_.load(std::memory_order_acquire);
    }
}

void PieceThreads::serve()
{
    std::uint32_t seen = 0;
    for (;;) {
        std::uint32_t generation = 0;
        int pieces = 0;
        const std::function<void(int)>* work = nullptr;
        // A barrier asks for its products a few at a time, some tens of
        // microseconds apart: the next is awaited awake for a while.
        const auto awakeUntil = std::chrono::steady_clock::now() + awake;
        while (static_cast<std::uint32_t>(next_.load(std::memory_order_acquire) >> 32) == seen &&
               std::chrono::steady_clock::now() < awakeUntil)
            for (int i = 0; i < 64; ++i)
                pause();
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_)
                return;
            generation = seen = generation_;
            pieces = pieces_;
            work = work_;
        }
        takePieces(generation, pieces, *work);
    }
}

} // namespace mosek
