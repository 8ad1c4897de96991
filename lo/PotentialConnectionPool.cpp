#include "lo/PotentialConnectionPool.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under AddressSanitizer every object keeps its own allocation, so that a use
// after free is still found.
#if defined(__SANITIZE_ADDRESS__)
#define ZELK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_POOL_OFF 1
#endif
#endif

namespace lo {

namespace {

// Two huge pages: a block always holds one whole huge page, wherever the
// kernel places it.
constexpr std::size_t poolBlockBytes = std::size_t(4) << 20;
// Slots handed between threads at a time.
constexpr std::size_t poolBatchSlots = 4096;

struct PoolFreeSlot {
    PoolFreeSlot* next;
};

struct PoolBatch {
    PoolFreeSlot* head;
    std::size_t count;
};

// What every thread shares: batches of freed slots and the blocks, under one
// lock taken once per batch or block. Never destroyed: slots may be freed
// while the program's statics are destroyed.
struct PoolShared {
    std::mutex lock;
    std::vector<PoolBatch> batches;
    // batches.size(), read without the lock.
    std::atomic<std::size_t> batchCount{0};
    std::vector<void*> blocks;
};

// maybe_unused: AddressSanitizer builds turn the pool off.
[[maybe_unused]] PoolShared& poolShared()
{
    static PoolShared* const instance = new PoolShared;
    return *instance;
}

// A thread's own slots: freed ones, and the rest of its current block. Plain
// data, so that it is valid to the thread's very end; what a thread still
// holds when it ends stays unused.
struct PoolThreadSlots {
    PoolFreeSlot* head;
    std::size_t count;
    char* next;
    char* end;
};

thread_local PoolThreadSlots poolThreadSlots = {nullptr, 0, nullptr, nullptr};

[[maybe_unused]] void* newPoolBlock()
{
#if defined(__linux__)
    // Mapped directly: an aligned heap allocation would reserve twice the
    // address space, which a run under an address-space limit counts.
    void* block = mmap(nullptr, poolBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
    madvise(block, poolBlockBytes, MADV_HUGEPAGE);
#endif
#else
    void* block = std::malloc(poolBlockBytes);
    if (!block)
        throw std::bad_alloc();
#endif
    return block;
}

} // namespace

void* PotentialConnectionPool::allocate(std::size_t size)
{
#if defined(ZELK_POOL_OFF)
    return ::operator new(size);
#else
    if (size > slotSize)
        return ::operator new(size);
    PoolThreadSlots& mine = poolThreadSlots;
    // Freed slots go before fresh ones, so that the memory held stays that
    // of the most entries ever alive at once.
    PoolShared& all = poolShared();
    if (!mine.head && (mine.next == mine.end || all.batchCount.load(std::memory_order_relaxed) > 0)) {
        const std::lock_guard<std::mutex> guard(all.lock);
        if (!all.batches.empty()) {
            mine.head = all.batches.back().head;
            mine.count = all.batches.back().count;
            all.batches.pop_back();
            all.batchCount.store(all.batches.size(), std::memory_order_relaxed);
        } else if (mine.next == mine.end) {
            if (all.blocks.size() == all.blocks.capacity())
                all.blocks.reserve(2 * all.blocks.size() + 16);
            void* block = newPoolBlock();
            all.blocks.push_back(block);
            mine.next = static_cast<char*>(block);
            mine.end = mine.next + poolBlockBytes;
        }
    }
    if (PoolFreeSlot* slot = mine.head) {
        mine.head = slot->next;
        --mine.count;
        return slot;
    }
    void* slot = mine.next;
    mine.next += slotSize;
    return slot;
#endif
}

void PotentialConnectionPool::release(void* slot, std::size_t size) noexcept
{
#if defined(ZELK_POOL_OFF)
    ::operator delete(slot);
    (void)size;
#else
    if (!slot)
        return;
    if (size > slotSize) {
        ::operator delete(slot);
        return;
    }
    PoolThreadSlots& mine = poolThreadSlots;
    auto* freed = static_cast<PoolFreeSlot*>(slot);
    freed->next = mine.head;
    mine.head = freed;
    if (++mine.count < 2 * poolBatchSlots)
        return;
    // The surplus goes to the threads that make connections.
    PoolBatch batch{mine.head, poolBatchSlots};
    PoolFreeSlot* last = mine.head;
    for (std::size_t k = 1; k < poolBatchSlots; ++k)
        last = last->next;
    mine.head = last->next;
    last->next = nullptr;
    mine.count -= poolBatchSlots;
    PoolShared& all = poolShared();
    try {
        const std::lock_guard<std::mutex> guard(all.lock);
        all.batches.push_back(batch);
        all.batchCount.store(all.batches.size(), std::memory_order_relaxed);
    } catch (...) {
        // No room to list the batch: the thread keeps it.
        last->next = mine.head;
        mine.head = batch.head;
        mine.count += poolBatchSlots;
    }
#endif
}

} // namespace lo
