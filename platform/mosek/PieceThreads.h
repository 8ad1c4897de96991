#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mosek {

// A loop over pieces of work shared out among the calling thread and a few
// threads of its own, for loops short enough (a fraction of a millisecond)
// that waiting for every thread would cost more than the loop: the caller
// starts on the pieces at once, each thread takes the next piece left, and
// the caller waits only for pieces taken, never for a thread that has not
// woken yet (on a busy machine one may not run for milliseconds; an OpenMP
// loop waits for it). Its threads sleep between loops.
class PieceThreads {
public:
    // Starts threads - 1 threads of its own.
    explicit PieceThreads(int threads);
    // Stops and joins them.
    ~PieceThreads();
    PieceThreads(const PieceThreads&) = delete;
    PieceThreads& operator=(const PieceThreads&) = delete;

    // Calls work(piece) once for each piece of 0..pieces - 1, on the caller
    // and the threads, and returns when every call has returned. One loop at
    // a time.
    void run(int pieces, const std::function<void(int)>& work);

    int threads() const { return static_cast<int>(threads_.size()) + 1; }

private:
    void serve();
    // Takes and does pieces of the loop `generation` while any are left.
    void takePieces(std::uint32_t generation, int pieces, const std::function<void(int)>& work);

    std::mutex mutex_;
    std::condition_variable wake_;
    // The loop now given (under mutex_): its number, pieces and work.
    std::uint32_t generation_ = 0;
    int pieces_ = 0;
    const std::function<void(int)>* work_ = nullptr;
    bool stopping_ = false;
    // The loop's number above the next piece to take, so that a thread late
    // for one loop cannot take a piece of the next.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> done_{0};
    std::vector<std::thread> threads_;
};

} // namespace mosek
