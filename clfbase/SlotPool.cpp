#include "clfbase/SlotPool.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace clf {

namespace {

// Two huge pages: a block always holds one whole huge page, wherever the
// kernel places it.
constexpr std::size_t poolBlockBytes = std::size_t(4) << 20;
// Slots handed between threads at a time.
constexpr std::size_t poolBatchSlots = 4096;
constexpr std::size_t poolClasses = SlotPool::largestSlot / SlotPool::granularity;

// The size class of an object of `size` bytes (1 to largestSlot) and its
// slot's bytes. maybe_unused: AddressSanitizer builds turn the pool off.
[[maybe_unused]] std::size_t classOf(std::size_t size)
{
    return (size - 1) / SlotPool::granularity;
}
[[maybe_unused]] std::size_t slotBytesOf(std::size_t sizeClass)
{
    return (sizeClass + 1) * SlotPool::granularity;
}

struct PoolFreeSlot {
    PoolFreeSlot* next;
};

struct PoolBatch {
    PoolFreeSlot* head;
    std::size_t count;
};

// What every thread shares, per size class: batches of freed slots and the
// blocks, under one lock taken once per batch or block. Never destroyed:
// slots may be freed while the program's statics are destroyed.
struct PoolShared {
    std::mutex lock;
    std::vector<PoolBatch> batches;
    // batches.size(), read without the lock.
    std::atomic<std::size_t> batchCount{0};
    std::vector<void*> blocks;
};

// maybe_unused: AddressSanitizer builds turn the pool off.
[[maybe_unused]] PoolShared& poolShared(std::size_t sizeClass)
{
    static PoolShared* const instances = new PoolShared[poolClasses];
    return instances[sizeClass];
}

// A thread's own slots of one size class: freed ones, and the rest of its
// current block. Plain data, so that it is valid to the thread's very end;
// what a thread still holds when it ends stays unused.
struct PoolThreadSlots {
    PoolFreeSlot* head;
    std::size_t count;
    char* next;
    char* end;
};

#if !defined(ZELK_POOL_OFF)
thread_local PoolThreadSlots poolThreadSlots[poolClasses] = {};
#endif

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

void* SlotPool::allocate(std::size_t size)
{
#if defined(ZELK_POOL_OFF)
    return ::operator new(size);
#else
    if (size > largestSlot)
        return ::operator new(size);
    const std::size_t sizeClass = classOf(size == 0 ? 1 : size);
    const std::size_t slotBytes = slotBytesOf(sizeClass);
    PoolThreadSlots& mine = poolThreadSlots[sizeClass];
    // Freed slots go before fresh ones, so that the memory held stays that
    // of the most objects ever alive at once.
    PoolShared& all = poolShared(sizeClass);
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
            mine.end = mine.next + poolBlockBytes / slotBytes * slotBytes;
        }
    }
    if (PoolFreeSlot* slot = mine.head) {
        mine.head = slot->next;
        --mine.count;
        return slot;
    }
    void* slot = mine.next;
    mine.next += slotBytes;
    return slot;
#endif
}

void SlotPool::release(void* slot, std::size_t size) noexcept
{
#if defined(ZELK_POOL_OFF)
    ::operator delete(slot);
    (void)size;
#else
    if (!slot)
        return;
    if (size > largestSlot) {
        ::operator delete(slot);
        return;
    }
    const std::size_t sizeClass = classOf(size == 0 ? 1 : size);
    PoolThreadSlots& mine = poolThreadSlots[sizeClass];
    auto* freed = static_cast<PoolFreeSlot*>(slot);
    freed->next = mine.head;
    mine.head = freed;
    if (++mine.count < 2 * poolBatchSlots)
        return;
    // The surplus goes to the threads that make objects of this size.
    PoolBatch batch{mine.head, poolBatchSlots};
    PoolFreeSlot* last = mine.head;
    for (std::size_t k = 1; k < poolBatchSlots; ++k)
        last = last->next;
    mine.head = last->next;
    last->next = nullptr;
    mine.count -= poolBatchSlots;
    PoolShared& all = poolShared(sizeClass);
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

} // namespace clf
