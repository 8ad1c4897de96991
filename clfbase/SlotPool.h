#pragma once

#include <cstddef>

// Under AddressSanitizer every object keeps its own allocation, so that a use
// after free is still found.
#if defined(__SANITIZE_ADDRESS__)
#define ZELK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELK_POOL_OFF 1
#endif
#endif

namespace clf {

// Storage for the small objects a solve makes by the million and by the ten
// thousand: the ground structure's potential connections (about 10 million
// at 4477 nodes, made on the pairing's worker threads) and the first
// programme's vover lines with their columns, rows and coefficients. One
// heap allocation each spent a third of the pairing's CPU, and half the
// making of the first programme, in the allocator and its first touches of
// fresh pages. Here they take fixed slots (a size class per 16 bytes up to
// largestSlot) from large blocks handed to the kernel for huge pages; a freed
// slot is kept for the next object of its size, in the freeing thread's own
// list, whose surplus goes back in batches to all threads. Blocks are kept
// for the process's life: the next solve reuses them, so the memory held is
// the largest solve's. Larger objects go to the heap as usual.
//
// A class takes its objects from here by its own operator new and sized
// operator delete (a polymorphic class's deleting destructor passes the
// size of the object's own class).
class SlotPool {
public:
    // The size classes' step and the largest slot.
    static constexpr std::size_t granularity = 16;
    static constexpr std::size_t largestSlot = 512;
#if defined(ZELK_POOL_OFF)
    // False where the pool is compiled out: every object goes to the heap.
    static constexpr bool pooling = false;
#else
    static constexpr bool pooling = true;
#endif

    // A slot for an object of `size` bytes; std::bad_alloc when no memory is left.
    static void* allocate(std::size_t size);
    // Gives back what allocate gave for that size.
    static void release(void* slot, std::size_t size) noexcept;
};

} // namespace clf
